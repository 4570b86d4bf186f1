# Single-phase inversions: a (T, D) grid over the range, each single-phase T,D line inverted through P,T, P,D, P,H,
# P,S, T,S, D,H and D,S; counts of failures and of states off by more than 1e-8 (1e-6 near the critical point).
# Usage: python3 tools/audit/inv.py NLIST FLUID...   (NLIST: how many faults to list per fluid)
import sys, math
from lib import *
from sat import ident
def main(fluid, nT=24, nD=24):
    c = refdata(fluid)
    tl, th, dh = c['TLOW'], c['THIGH'], c['DHIGH']
    Ts = sorted(set([tl * (th / tl) ** (k / nT) for k in range(nT + 1)] + [c['TC'] * f for f in (0.9, 0.98, 0.999, 1.0, 1.001, 1.02, 1.1)] + [tl * 1.0001]))
    Ts = [t for t in Ts if tl <= t <= th]
    Ds = sorted(set([dh * 10 ** (-6 * (1 - k / nD)) for k in range(nD + 1)] + [c['DC'] * f for f in (0.5, 0.9, 1.0, 1.1, 1.5, 2.0)] + [dh, dh * 0.999]))
    Ds = [d for d in Ds if d <= dh]
    grid = [(t, d) for t in Ts for d in Ds]
    rows, err = run(fluid, 'T,D', grid)
    states = []
    out = []
    for (t, d), rr in zip(grid, rows):
        if len(rr) == 1 and 'error' not in rr[0]:
            r = rr[0]
            ident(r, f'T,D {t!r} {d!r}', out)
            states.append(r)
    pairs = [('P,T', 'P', 'T'), ('P,D', 'P', 'D'), ('P,H', 'P', 'H'), ('P,S', 'P', 'S'), ('T,S', 'T', 'S'), ('D,H', 'D', 'H'), ('D,S', 'D', 'S')]
    counts = {}
    for pair, a, b in pairs:
        rows, err = run(fluid, pair, [[s[a], s[b]] for s in states])
        nf = nbad = 0
        for s, rr in zip(states, rows):
            near = abs(s['T'] / c['TC'] - 1) < 0.01 and abs(s['D'] / c['DC'] - 1) < 0.3
            if 'error' in rr[0]:
                nf += 1
                out.append(f'{pair} {s[a]!r} {s[b]!r} (T {s["T"]!r} D {s["D"]!r}): {rr[0]["error"]}{" [near crit]" if near else ""}')
                continue
            if len(rr) != 1:
                nbad += 1; out.append(f'{pair} {s[a]!r} {s[b]!r} (T {s["T"]!r} D {s["D"]!r}): {len(rr)} lines {[x["phase"] for x in rr]}'); continue
            r = rr[0]
            e = max(rel(r['T'], s['T']), rel(r['D'], s['D']))
            if e > (1e-6 if near else 1e-8):
                nbad += 1; out.append(f'{pair} {s[a]!r} {s[b]!r}: T {r["T"]!r} D {r["D"]!r} expected T {s["T"]!r} D {s["D"]!r} ({e:.1e}){" [near crit]" if near else ""}')
            ident(r, f'{pair} {s[a]!r} {s[b]!r}', out)
        counts[pair] = (nf, nbad)
    print(fluid, len(states), 'states', counts)
    for o in out[:int(sys.argv[1]) if sys.argv[1].isdigit() else 30]: print('  ', o)
    return out
if __name__ == '__main__':
    for f in sys.argv[2:]: main(f)
