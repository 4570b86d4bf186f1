# Shared pieces of the state audit: runs of the built program's command line (batch, point and table, JSON rows),
# the constants of a reference file, and the superancillary saturation expansions of the published fluid data,
# evaluated here independently of the program.
#
# VELDORAN_BIN names the program (default: build/veldoran of this source tree); VELDORAN_DATA the published data
# (default: ../shared/fluid-data beside the source tree).
import json, subprocess, math, os
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
B = os.environ.get('VELDORAN_BIN', os.path.join(ROOT, 'build', 'veldoran'))
def _data_dir():
    if 'VELDORAN_DATA' in os.environ: return os.environ['VELDORAN_DATA']
    here = os.path.normpath(os.path.join(ROOT, '..', 'shared', 'fluid-data'))
    if os.path.isdir(here): return here
    # a worktree: beside the main checkout
    try:
        common = subprocess.run(['git', '-C', ROOT, 'rev-parse', '--git-common-dir'], capture_output=True, text=True).stdout.strip()
        main = os.path.dirname(os.path.abspath(os.path.join(ROOT, common)))
        return os.path.normpath(os.path.join(main, '..', 'shared', 'fluid-data'))
    except OSError:
        return here
FD = _data_dir()
FLUIDS = os.path.join(ROOT, 'fluids')
PROPS = 'P,T,D,U,H,S,CV,CP,W,A,G'

# The rows of a batch run of `pair` over `lines` (one list of values each), grouped by input line; or, with
# `table` (kind, [fixed,] start, end, step), the rows of one table. Non-finite numbers in the JSON are read as such.
def run(fluid, pair, lines, units='si-molar', props=PROPS, table=None):
    if table is None:
        args = [B, 'batch', fluid, pair, '--format', 'json', '--props', props, '--units', units]
        inp = '\n'.join(' '.join(repr(float(v)) for v in l) for l in lines) + '\n'
    else:
        args = [B, 'table', fluid] + [str(a) for a in table] + ['--format', 'json', '--props', props, '--units', units]
        inp = ''
    r = subprocess.run(args, input=inp, capture_output=True, text=True)
    rows = [json.loads(x.replace(':nan', ':NaN').replace(':-nan', ':NaN').replace(':inf', ':Infinity').replace(':-inf', ':-Infinity')) for x in r.stdout.splitlines() if x.strip()]
    if table is not None:
        return rows, r.stderr
    by = {}
    for row in rows:
        by.setdefault(row['line'], []).append(row)
    return [by.get(k + 1, []) for k in range(len(lines))], r.stderr

def refdata(fluid):
    """constants from the reference file"""
    L = [l for l in open(os.path.join(FLUIDS, fluid)) if not l.startswith('#')]
    dc, pc, tc = map(float, L[2].split()[:3])
    ptrp, ttrp, maxw, form = map(float, L[3].split()[:4])
    wm, R = map(float, L[4].split()[:2])
    dh, ph, th, tl = map(float, L[5].split()[:4])
    return dict(DC=dc, PC=pc, TC=tc, PTRP=ptrp, TTRP=ttrp, MAXW=maxw, WM=wm, R=R, DHIGH=dh, PHIGH=ph, THIGH=th, TLOW=tl)

def jsonfile(name):
    for d in (FD, FD + '/more'):
        p = os.path.join(d, name + '.json')
        if os.path.exists(p):
            return json.load(open(p))
    return None

def cheb(exps, T):
    for e in exps:
        if e['xmin'] <= T <= e['xmax']:
            x = (2 * T - (e['xmax'] + e['xmin'])) / (e['xmax'] - e['xmin'])
            c = e['coef']
            # Clenshaw
            b1 = b2 = 0.0
            for ck in reversed(c[1:]):
                b1, b2 = 2 * x * b1 - b2 + ck, b1
            return x * b1 - b2 + c[0]
    return None

class Super:
    def __init__(self, js):
        e = js['EOS'][0] if isinstance(js['EOS'], list) else js['EOS']
        s = e.get('SUPERANCILLARY')
        self.ok = s is not None
        if self.ok:
            self.s = s
            self.Tmin = s['jexpansions_p'][0]['xmin']
            self.Tmax = s['jexpansions_p'][-1]['xmax']
    def p(self, T): v = cheb(self.s['jexpansions_p'], T); return None if v is None else v / 1e6
    def dl(self, T): v = cheb(self.s['jexpansions_rhoL'], T); return None if v is None else v / 1e3
    def dv(self, T): v = cheb(self.s['jexpansions_rhoV'], T); return None if v is None else v / 1e3

def rel(a, b):
    return abs(a - b) / max(abs(b), 1e-300)
