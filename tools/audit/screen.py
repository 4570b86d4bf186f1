# The screen against the command line: the thirteen pairs typed through a prepared input stream (start-up answer
# nul, output to a file) in the four unit systems, the output file's lines against `veldoran point --format text`.
# Usage: python3 tools/audit/screen.py FLUID...
import sys, subprocess, os, tempfile, shutil
from lib import *
from units import conv
SYS = {'si-molar': '1', 'si-mass': '2', 'engineering': '3', 'reduced': '4'}
def screen_run(fluid, usys, pairs):
    d = tempfile.mkdtemp()
    keys = f'nul\n\n{fluid}\n2\n2\n2\nout.txt\n2\n7\n2\n2\n3\n{SYS[usys]}\n1\n1\n'
    for p, vals in pairs:
        keys += f'{p}\n' + ''.join(f'{v!r}\n' for v in vals) + '\n'  # the extra line answers a pause after a message
    keys += '0\n5\n'
    r = subprocess.run([B], input=keys, capture_output=True, text=True, cwd=d)
    out = open(os.path.join(d, 'out.txt')).read().splitlines()[1:]
    shutil.rmtree(d, ignore_errors=True)
    return [l for l in out if not l.startswith(' ***')], r.returncode
def cli_text(fluid, usys, pair, vals):
    r = subprocess.run([B, 'point', fluid, pair, *[repr(v) for v in vals], '--format', 'text', '--units', usys], capture_output=True, text=True)
    lines = r.stdout.splitlines()
    return [l for l in lines[5:] if l.strip()] if lines else []
NAMES = {1: 'P,T', 2: 'P,D', 3: 'P,H', 4: 'P,S', 5: 'T,D', 6: 'T,S', 7: 'D,H', 8: 'D,S', 9: 'TSAT', 10: 'PSAT', 11: 'T,x', 12: 'P,x', 13: 'DSAT'}
def main(fluid):
    c = refdata(fluid)
    # states: a liquid, a vapour, a supercritical state and a two-phase state, from si-molar outputs
    base, _ = run(fluid, 'TSAT', [[c['TC'] * 0.75]])
    L, V = base[0][0], base[0][1]
    sc, _ = run(fluid, 'T,D', [[c['TC'] * 1.2, c['DC'] * 1.1]])
    S = sc[0][0]
    for u in SYS:
        cv = lambda k, v: conv(u, k, v, c) if u != 'si-molar' else v
        pairs = []
        for st in (L, V, S):
            pairs += [(1, [cv('P', st['P'] * (1.001 if st is L else 0.999 if st is V else 1)), cv('T', st['T'])]),
                      (2, [cv('P', st['P']), cv('D', st['D'])]), (3, [cv('P', st['P']), cv('H', st['H'])]), (4, [cv('P', st['P']), cv('S', st['S'])]),
                      (5, [cv('T', st['T']), cv('D', st['D'])]), (6, [cv('T', st['T']), cv('S', st['S'])]), (7, [cv('D', st['D']), cv('H', st['H'])]),
                      (8, [cv('D', st['D']), cv('S', st['S'])])]
        hm = 0.4 * V['H'] + 0.6 * L['H']
        pairs += [(9, [cv('T', L['T'])]), (10, [cv('P', L['P'])]), (11, [cv('T', L['T']), 0.4]), (12, [cv('P', L['P']), 0.4]), (13, [cv('D', L['D'])]), (13, [cv('D', V['D'])]),
                  (3, [cv('P', L['P']), cv('H', hm)]), (5, [cv('T', L['T']), cv('D', 1 / (0.4 / V['D'] + 0.6 / L['D']))])]
        scr, rc = screen_run(fluid, u, pairs)
        scr = [l.rstrip() for l in scr]
        cli = []
        counts = []
        for p, vals in pairs:
            t = cli_text(fluid, u, NAMES[p], vals); cli += [l.rstrip() for l in t]; counts.append(len(t))
        COUNTS.setdefault(fluid, {})[u] = (counts, pairs)
        bad = [l for l in scr if '*' in l]
        same = scr == cli
        print(fluid, u, 'screen lines', len(scr), 'cli lines', len(cli), 'identical' if same else 'DIFFER', 'rc', rc, 'asterisk lines', len(bad))
        if not same:
            for a, b in zip(scr, cli):
                if a != b: print('   screen:', a); print('   cli   :', b); break
COUNTS = {}
for f in (sys.argv[1:] if __name__ == '__main__' else []):
    try: main(f)
    except Exception as e: print(f, 'skipped', e)
    cs = COUNTS.get(f, {})
    if 'si-molar' in cs:
        base = cs['si-molar'][0]
        for u, (cnt, pairs) in cs.items():
            for k, (a, b) in enumerate(zip(base, cnt)):
                if a != b: print('   ', f, u, 'input', k, NAMES[pairs[k][0]], pairs[k][1], 'lines', b, 'vs si-molar', a)
