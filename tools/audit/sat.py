# Saturation audit: TSAT over 211 temperatures from TLOW to TC (crowded at both ends), then PSAT at each printed
# pressure, DSAT at both printed densities, T,x and P,x at x = 0.3, with the identities of every line (G - H + TS,
# U = H - Pv, Cp >= Cv > 0, W > 0, GL = GV) and the worst deviation from the superancillary expansions in three bands
# (below 0.999 Tc, to 0.99999 Tc, above). Usage: python3 tools/audit/sat.py FLUID...  (NOUT=n: faults listed)
import sys, math
from lib import *
MAP = {'Co2': 'CarbonDioxide', 'iButane': 'i-Butane', 'nButane': 'n-Butane', 'R152a': 'R152A', 'Parahyd': 'Parahydrogen',
       'Cyclohex': 'Cyclohexane', 'Propylne': 'Propylene'}
TCRIT = [False]
def ident(r, tag, out):
    T, D, P, U, H, S, G, A = r['T'], r['D'], r['P'], r['U'], r['H'], r['S'], r['G'], r['A']
    scale = max(abs(H), abs(T * S), 1.0)
    for k, v in r.items():
        if isinstance(v, float) and not math.isfinite(v): out.append(f'{tag} {k}={v}')
    for k in ('P', 'T', 'D'):
        if r.get(k) is None or not (r[k] > 0): out.append(f'{tag} {k}={r.get(k)}')
    if r['phase'] == 'two-phase':
        if H is None or S is None or U is None: out.append(f'{tag} missing H/S/U {H} {S} {U}')
        return
    if G is None or H is None or S is None or U is None: out.append(f'{tag} missing G/H/S/U {G} {H} {S} {U}'); return
    if abs(G - H + T * S) > 1e-9 * scale: out.append(f'{tag} G-H+TS={G-H+T*S}')
    if r['phase'] != 'two-phase':
        if abs(U - (H - 1000 * P / D)) > 1e-9 * max(abs(H), 1000 * P / D, 1) + 1e-6: out.append(f'{tag} U-H+Pv={U - (H - 1000 * P / D):.3g}')
        cv, cp, w = r['Cv'], r['Cp'], r['W']
        if cv is None or cp is None or not (cv > 0 and cp >= cv * (1 - 1e-12)):
            if not TCRIT[0]: out.append(f'{tag} Cv={cv} Cp={cp}')
        if w is None or not (w > 0): out.append(f'{tag} W={w}')
def main(fluid, n=200):
    c = refdata(fluid)
    js = jsonfile(MAP.get(fluid, fluid))
    sa = Super(js) if js else None
    out = []
    tc = c['TC']
    top = tc
    Ts = [c['TLOW'] + (top - c['TLOW']) * k / n for k in range(n + 1)]
    # crowd near the top and the bottom
    Ts += [tc * (1 - e) for e in (1e-3, 3e-4, 1e-4, 3e-5, 1e-5, 1e-6, 1e-7, 0)] + [c['TLOW'] * (1 + e) for e in (1e-9, 1e-6, 1e-4)]
    Ts = sorted(set(t for t in Ts if c['TLOW'] <= t <= min(tc, c['THIGH'])))
    rows, err = run(fluid, 'TSAT', [[t] for t in Ts])
    worst = {}
    sat = []
    for t, rr in zip(Ts, rows):
        if len(rr) != 2 or 'error' in rr[0]:
            out.append(f'TSAT {t!r}: {rr[0].get("error", rr) if rr else rr}'); continue
        L, V = rr
        TCRIT[0] = t == tc
        for r in rr: ident(r, f'TSAT {t} {r["phase"]}', out)
        TCRIT[0] = False
        if t == tc: continue
        if not (L['D'] > V['D']): out.append(f'TSAT {t}: DL {L["D"]} <= DV {V["D"]}')
        if c['MAXW'] > 0 and abs(L['G'] - V['G']) > 1e-7 * max(abs(L['G']), 1e3 * c['R'] * t): out.append(f'TSAT {t}: GL {L["G"]} GV {V["G"]}')
        sat.append((t, L, V))
        if sa and sa.ok and t <= sa.Tmax and t >= sa.Tmin:
            tr = t / sa.Tmax
            band = 'lo' if tr < 0.999 else ('mid' if tr <= 0.99999 else 'top')
            for k, a, b in (('P', L['P'], sa.p(t)), ('DL', L['D'], sa.dl(t)), ('DV', V['D'], sa.dv(t))):
                e = rel(a, b)
                if e > worst.get((band, k), (0,))[0]: worst[(band, k)] = (e, t)
    print(fluid, 'TSAT', len(Ts), 'states; worst vs superanc:', {f'{b}:{k}': f'{v[0]:.2e}@{v[1]:.6g}' for (b, k), v in sorted(worst.items())})
    # PSAT, DSAT (both), T,x, P,x on the found states
    ps = [[L['P']] for t, L, V in sat]
    rows, err = run(fluid, 'PSAT', ps)
    wt = (0, 0); 
    for (t, L, V), rr in zip(sat, rows):
        if len(rr) != 2 or 'error' in rr[0]: out.append(f'PSAT {L["P"]} (T {t}): {rr}'); continue
        e = max(rel(rr[0]['T'], t), rel(rr[0]['D'], L['D']), rel(rr[1]['D'], V['D']))
        if e > wt[0]: wt = (e, t)
        for r in rr: ident(r, f'PSAT {L["P"]} {r["phase"]}', out)
    print(fluid, 'PSAT worst rel (T,DL,DV) vs TSAT', f'{wt[0]:.2e}@{wt[1]}')
    for which in ('L', 'V'):
        ds = [[(L if which == 'L' else V)['D']] for t, L, V in sat]
        rows, err = run(fluid, 'DSAT', ds)
        wt = (0, 0)
        for (t, L, V), rr in zip(sat, rows):
            dd = (L if which == 'L' else V)['D']
            if c['MAXW'] <= 0:
                if len(rr) != 1 or 'error' in rr[0]: out.append(f'DSAT{which} {dd!r} (T {t}): {rr}'); continue
                e = rel(rr[0]['T'], t)
                if e > wt[0]: wt = (e, t)
                if e > 1e-6 and t < 0.999 * tc: out.append(f'DSAT{which} D={dd!r} T {t}: got T {rr[0]["T"]}')
                continue
            if len(rr) != 2 or 'error' in rr[0]: out.append(f'DSAT{which} {dd!r} (T {t}): {rr[0].get("error", rr)}'); continue
            e = max(rel(rr[0]['T'], t), rel(rr[0]['D'], L['D']), rel(rr[1]['D'], V['D']))
            if e > wt[0]: wt = (e, t)
            if e > 1e-6 and t < 0.999 * tc: out.append(f'DSAT{which} D={(L if which=="L" else V)["D"]!r} T {t}: got T {rr[0]["T"]} DL {rr[0]["D"]} DV {rr[1]["D"]} ; TSAT DL {L["D"]} DV {V["D"]}')
            for r in rr: ident(r, f'DSAT {r["phase"]}', out)
        print(fluid, 'DSAT' + which, 'worst rel vs TSAT', f'{wt[0]:.2e}@{wt[1]}')
    for pair in ('T,x', 'P,x'):
        q = 0.3
        ins = [[t if pair == 'T,x' else L['P'], q] for t, L, V in sat]
        rows, err = run(fluid, pair, ins)
        for (t, L, V), rr in zip(sat, rows):
            if 'error' in rr[0]: out.append(f'{pair} {t!r}: {rr[0]["error"]}'); continue
            if c['MAXW'] <= 0: continue
            if len(rr) != 3: out.append(f'{pair} T {t}: {len(rr)} lines'); continue
            M = rr[1]
            dm = 1 / (q / V['D'] + (1 - q) / L['D'])
            hm = q * V['H'] + (1 - q) * L['H']
            if rel(M['D'], dm) > 1e-7 or abs(M['H'] - hm) > 1e-7 * max(abs(hm), 1e3): out.append(f'{pair} T {t}: mix D {M["D"]} vs {dm} H {M["H"]} vs {hm}')
            for r in rr: ident(r, f'{pair} {t} {r["phase"]}', out)
    for o in out[:int(os.environ.get('NOUT', '40'))]: print('  FAULT', o)
    print(fluid, 'faults', len(out))
if __name__ == '__main__':
    for f in sys.argv[1:]:
        main(f)
