# Tables: isobars, isotherms, isochores, isenthalps, isentropes, saturation tables, the melting line and lines of
# constant quality; each row against the identities, its fixed quantity, the T,D point at its state and, for
# saturated rows, TSAT at its temperature. Usage: python3 tools/audit/tab.py NLIST FLUID...
import sys, math
from lib import *
from sat import ident
def check_rows(fluid, kind, args, fixedkey, fixedval, c, out, units='si-molar'):
    rows, err = run(fluid, None, None, table=[kind] + args, units=units)
    if not rows: out.append(f'{kind} {args}: no rows; {err.strip()[:200]}'); return
    errs = [l for l in err.splitlines() if l.strip()]
    single = [r for r in rows if r['phase'] == 'single']
    for r in rows:
        ident(r, f'{kind} {args} T={r["T"]!r} {r["phase"]}', out)
        if fixedkey and r['phase'] in ('single', 'two-phase') and r.get(fixedkey) is not None:
            if abs(r[fixedkey] - fixedval) > 1e-7 * max(abs(fixedval), 1.0):
                out.append(f'{kind} {args} row T={r["T"]!r} {r["phase"]}: {fixedkey}={r[fixedkey]!r} not {fixedval}')
    # single rows against the point pair T,D (P, H, S must agree)
    if single:
        pts, _ = run(fluid, 'T,D', [[r['T'], r['D']] for r in single])
        for r, p in zip(single, pts):
            if len(p) == 1 and 'error' in p[0] and abs(r['P'] / c['PHIGH'] - 1) < 1e-9: continue
            if len(p) == 3 and p[1].get('quality') in (0, 1): continue  # a row on the saturation boundary itself
            if len(p) != 1 or 'error' in p[0]: out.append(f'{kind} {args} row T={r["T"]!r} D={r["D"]!r}: T,D point gives {p}'); continue
            for k in ('P', 'H', 'S'):
                if abs(p[0][k] - r[k]) > 1e-9 * max(abs(r[k]), 1.0): out.append(f'{kind} {args} row T={r["T"]!r}: {k} {r[k]!r} vs point {p[0][k]!r}')
    sat = [r for r in rows if r['phase'] in ('liquid', 'vapor')]
    if sat and c['MAXW'] > 0:
        pts, _ = run(fluid, 'TSAT', [[r['T']] for r in sat])
        for r, p in zip(sat, pts):
            if len(p) != 2 or 'error' in p[0]: out.append(f'{kind} {args} sat row T={r["T"]!r}: TSAT gives {p}'); continue
            q = p[0] if r['phase'] == 'liquid' else p[1]
            for k in ('P', 'D', 'H', 'S'):
                if abs(q[k] - r[k]) > 1e-7 * max(abs(r[k]), 1.0): out.append(f'{kind} {args} {r["phase"]} row T={r["T"]!r}: {k} {r[k]!r} vs TSAT {q[k]!r}')
    return rows, errs
def main(fluid):
    c = refdata(fluid)
    out = []
    tl, th, tc, pc, dc = c['TLOW'], c['THIGH'], c['TC'], c['PC'], c['DC']
    n = 0
    for P in [p for p in (pc * 1e-3, pc * 0.3, pc * 0.999, pc, pc * 1.001, pc * 3, c['PHIGH']) if p <= c['PHIGH']]:
        r = check_rows(fluid, 'PT', [P, tl, th, (th - tl) / 37], 'P', P, c, out); n += 1
    for T in [t for t in (tl, tl * 1.0001, tc * 0.7, tc * 0.999, tc, tc * 1.001, tc * 1.5, th) if t <= th]:
        check_rows(fluid, 'TP', [T, 0.0, c['PHIGH'], c['PHIGH'] / 41], 'T', T, c, out)
    for D in (dc * 1e-3, dc * 0.5, dc, dc * 1.01, dc * 2):
        check_rows(fluid, 'DT', [D, tl, th, (th - tl) / 37], 'D', D, c, out)
    # isenthalps / isentropes through states of a few isobars
    ref, _ = run(fluid, 'P,T', [[pc * 0.3, tc * 0.8], [pc * 2, tc * 1.2], [pc * 0.01, tc * 1.1]])
    for rr in ref:
        if 'error' in rr[0]: continue
        check_rows(fluid, 'HP', [rr[0]['H'], c['PTRP'] * 2, c['PHIGH'], c['PHIGH'] / 29], 'H', rr[0]['H'], c, out)
        check_rows(fluid, 'ST', [rr[0]['S'], tl, th, (th - tl) / 31], 'S', rr[0]['S'], c, out)
    check_rows(fluid, 'TSAT', [tl, tc, (tc - tl) / 23], None, None, c, out)
    check_rows(fluid, 'PSAT', [c['PTRP'], pc, pc / 23], None, None, c, out)
    check_rows(fluid, 'MELT', [tl, th, (th - tl) / 23], None, None, c, out)
    for q in (0.0, 0.5, 1.0):
        check_rows(fluid, 'Q', [q, c['PTRP'], pc, pc / 19], None, None, c, out)
    print(fluid, 'table faults', len(out))
    for o in out[:int(sys.argv[1])]: print('   ', o)
if __name__ == '__main__':
    for f in sys.argv[2:]: main(f)
