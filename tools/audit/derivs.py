# Derivative properties against finite differences and identities: dP/dT, dP/dD, Cv, Cp, W, Kappa, Beta, BetaS,
# JT, A and G; equal fugacities at saturation; B from (Z - 1)/D. Usage: python3 tools/audit/derivs.py FLUID...
import sys, subprocess, json, math
from lib import *
ALL = 'P,T,D,V,U,H,S,CV,CP,W,Z,A,G,B,C,F,PT,PD1,PD2,23,24,25,26,27,28,29,30'
def pts(fluid, lines, pair='T,D'):
    r, _ = run(fluid, pair, lines, props=ALL)
    return r
def main(fluid):
    c = refdata(fluid); WM = c['WM']; R = c['R']
    Ts = [c['TC'] * f for f in (0.7, 0.9, 1.1, 1.5, 2.5)]
    Ts = [t for t in Ts if c['TLOW'] < t < c['THIGH']]
    Ds = [c['DC'] * f for f in (0.01, 0.3, 1.0, 2.0)]
    out = []
    for T in Ts:
        for D in Ds:
            h = 1e-5
            rr = pts(fluid, [[T, D], [T * (1 + h), D], [T * (1 - h), D], [T, D * (1 + h)], [T, D * (1 - h)]])
            if any(len(x) != 1 or 'error' in x[0] for x in rr): continue
            s, tp, tm, dp, dm = [x[0] for x in rr]
            fd_pt = (tp['P'] - tm['P']) / (2 * h * T)
            fd_pd = (dp['P'] - dm['P']) / (2 * h * D)
            fd_pd2 = (dp['P'] - 2 * s['P'] + dm['P']) / (h * D) ** 2
            chk = [('dP/dT', s['dP/dT'], fd_pt, 1e-6), ('dP/dD', s['dP/dD'], fd_pd, 1e-6), ('d2P/dD2', s['d2P/dD2'], fd_pd2, 1e-3),
                   ('Z', s['Z'], s['P'] / (D * R * T), 1e-12), ('V', s['V'], 1 / D, 1e-14),
                   ('Cv', s['Cv'], (tp['U'] - tm['U']) / (2 * h * T), 1e-6),
                   ('Kappa', s['Kappa'], 1 / (D * s['dP/dD']), 1e-10), ('BulkModT', s['BulkModT'], D * s['dP/dD'], 1e-10),
                   ('Cp', s['Cp'], s['Cv'] + T * s['dP/dT'] ** 2 / (D ** 2 * s['dP/dD']) * 1000, 1e-9),
                   ('Beta', s['Beta'], s['dP/dT'] / (D * s['dP/dD']), 1e-9),
                   ('W', s['W'], math.sqrt(s['Cp'] / s['Cv'] * s['dP/dD'] * 1e6 / WM), 1e-9),
                   ('BetaS', s['BetaS'], s['Cv'] / s['Cp'] / (D * s['dP/dD']), 1e-9),
                   ('JT', s['JT'], (T * s['dP/dT'] / (D * s['dP/dD']) - 1) / D / s['Cp'] * 1000, 1e-8),
                   ('A', s['A'], s['U'] - T * s['S'], 1e-9), ('G', s['G'], s['H'] - T * s['S'], 1e-9)]
            for name, a, b, tol in chk:
                if a is None or b is None: out.append(f'{name} None at {T} {D}'); continue
                if abs(a - b) > tol * max(abs(b), 1e-30) + 1e-12 * max(abs(s['H']), 1): out.append(f'{name} T={T:.6g} D={D:.6g}: {a!r} vs {b!r} ({abs(a-b)/abs(b):.1e})')
    # fugacity equality at saturation
    r, _ = run(fluid, 'TSAT', [[c['TC'] * 0.7], [c['TC'] * 0.95]], props=ALL)
    for rr in r:
        if len(rr) == 2 and c['MAXW'] > 0 and rr[0].get('F') and rr[1].get('F'):
            if abs(rr[0]['F'] * rr[0]['P'] - rr[1]['F'] * rr[1]['P']) > 1e-8 * rr[0]['F'] * rr[0]['P']: out.append(f'fugacity L {rr[0]["F"]} V {rr[1]["F"]} at {rr[0]["T"]}')
    # second virial from (Z-1)/D at small D
    T = c['TC'] * 1.5
    if T < c['THIGH']:
        rr = pts(fluid, [[T, 1e-4], [T, 2e-4]])
        if all(len(x) == 1 and 'error' not in x[0] for x in rr):
            b1 = (rr[0][0]['Z'] - 1) / 1e-4; b2 = (rr[1][0]['Z'] - 1) / 2e-4
            Bx = 2 * b1 - b2  # Richardson
            if abs(rr[0][0]['B'] - Bx) > 1e-4 * abs(Bx): out.append(f'B {rr[0][0]["B"]} vs (Z-1)/D {Bx}')
    print(fluid, 'derivative faults', len(out))
    for o in out[:12]: print('   ', o)
if __name__ == '__main__':
    for f in sys.argv[1:]: main(f)
