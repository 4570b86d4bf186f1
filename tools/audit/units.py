# Unit systems: SI mass, engineering and reduced against SI molar at the same states, with conversion factors
# written here (psi, lbm/ft3, the 1055.06 J Btu of the units table, ft, F and C, reduction by the critical
# constants). Usage: python3 tools/audit/units.py FLUID...
import sys
from lib import *
PSI = 0.006894757293168361; LBFT3 = 16.018463373960138; BTU = 1.05506 / 0.45359237; BTUR = BTU * 1.8; FT = 0.3048
def conv(sysname, k, v, c):
    WM, R, TC, PC, DC = c['WM'], c['R'], c['TC'], c['PC'], c['DC']
    if v is None: return None
    if sysname == 'si-mass':
        f = {'P': 1, 'D': WM, 'V': 1 / WM, 'U': 1 / WM, 'H': 1 / WM, 'S': 1 / WM, 'Cv': 1 / WM, 'Cp': 1 / WM, 'W': 1, 'A': 1 / WM, 'G': 1 / WM,
             'B': 1 / WM, 'C': 1 / WM ** 2, 'dP/dT': 1, 'JT': 1, 'Beta': 1, 'BetaS': 1, 'BulkModS': 1, 'Kappa': 1, 'BulkModT': 1, 'VIS': 1, 'THCND': 1, 'ST': 1, 'dP/dD': 1 / WM}
        if k == 'T': return v - 273.15
        return v * f[k] if k in f else None
    if sysname == 'engineering':
        if k == 'T': return v * 1.8 - 459.67
        f = {'P': 1 / PSI, 'D': WM / LBFT3, 'V': LBFT3 / WM, 'U': 1 / WM / BTU, 'H': 1 / WM / BTU, 'A': 1 / WM / BTU, 'G': 1 / WM / BTU,
             'S': 1 / WM / BTUR, 'Cv': 1 / WM / BTUR, 'Cp': 1 / WM / BTUR, 'W': 1 / FT, 'B': LBFT3 / WM, 'C': (LBFT3 / WM) ** 2,
             'dP/dT': 1 / PSI / 1.8, 'JT': PSI * 1.8, 'Beta': 1 / 1.8, 'BetaS': PSI, 'Kappa': PSI, 'BulkModS': 1 / PSI, 'BulkModT': 1 / PSI,
             'VIS': 1 / 1.4881639435695537, 'dP/dD': LBFT3 / WM / PSI, 'THCND': 1e-3 / (4.4482216152605 / 0.3048 * 1.8 * 0.3048), 'ST': 1e-3 / 14.593902937206364}
        return v * f[k] if k in f else None
    if sysname == 'reduced':
        f = {'P': 1 / PC, 'T': 1 / TC, 'D': 1 / DC, 'V': DC, 'U': 1 / (1000 * R * TC), 'H': 1 / (1000 * R * TC), 'A': 1 / (1000 * R * TC), 'G': 1 / (1000 * R * TC),
             'S': 1 / (1000 * R), 'Cv': 1 / (1000 * R), 'Cp': 1 / (1000 * R), 'B': DC, 'C': DC ** 2, 'dP/dT': TC / PC, 'JT': PC / TC, 'Beta': TC,
             'BetaS': PC, 'Kappa': PC, 'BulkModS': 1 / PC, 'BulkModT': 1 / PC, 'VIS': 1, 'dP/dD': DC / PC, 'THCND': 1, 'ST': 1}
        return v * f[k] if k in f else None
PR = 'P,T,D,V,U,H,S,CV,CP,W,A,G,B,C,PT,PD1,VIS,THC,ST,23,26,27,28,29,30'
def main(fluid):
    c = refdata(fluid)
    out = []
    base_in = [[c['TC'] * 0.8], [c['TC'] * 0.95]]
    states = []
    rows, _ = run(fluid, 'TSAT', base_in, props=PR)
    for rr in rows: states += [r for r in rr if 'error' not in r]
    r2, _ = run(fluid, 'T,D', [[c['TC'] * 1.3, c['DC'] * 0.7], [min(c['THIGH'], c['TC'] * 2), c['DC'] * 0.01]], props=PR)
    for rr in r2: states += [r for r in rr if 'error' not in r]
    for u in ('si-mass', 'engineering', 'reduced'):
        # same inputs converted to the system
        ins = [[conv(u, 'T', s[0], c)] for s in base_in]
        rows, err = run(fluid, 'TSAT', ins, units=u, props=PR)
        got = [r for rr in rows for r in rr if 'error' not in r]
        ins2 = [[conv(u, 'T', c['TC'] * 1.3, c), conv(u, 'D', c['DC'] * 0.7, c)], [conv(u, 'T', min(c['THIGH'], c['TC'] * 2), c), conv(u, 'D', c['DC'] * 0.01, c)]]
        rows, err = run(fluid, 'T,D', ins2, units=u, props=PR)
        got += [r for rr in rows for r in rr if 'error' not in r]
        if len(got) != len(states): out.append(f'{u}: {len(got)} rows vs {len(states)} {err}'); continue
        for s, g in zip(states, got):
            for k, v in s.items():
                if k in ('line', 'phase', 'quality', 'units'): continue
                want = conv(u, k, v, c)
                if want is None or g.get(k) is None:
                    if (want is None) != (g.get(k) is None) and k != 'W': out.append(f'{u} {k}: got {g.get(k)} want {want}')
                    continue
                if abs(g[k] - want) > 2e-7 * max(abs(want), 1e-30) + 1e-12:
                    out.append(f'{u} {s["phase"]} T={s["T"]:.6g} {k}: got {g[k]!r} {g["units"].get(k)} want {want!r} (ratio {g[k]/want if want else 0:.9g})')
    print(fluid, 'unit faults', len(out))
    for o in out[:30]: print('   ', o)
if __name__ == '__main__':
    for f in sys.argv[1:]: main(f)
