// The term-based forms of the residual Helmholtz energy: the general sum, the methane form and the ammonia form.
//
// All three share one work area and one way of differentiating a term. A term is
//   N * P(delta, tau) * exp(u_d(delta) + u_t(tau)),
// with P a product of powers (delta^d tau^t, or rho^d x^t for ammonia) and u_d, u_t the exponent pieces
// (c_d s^l and c_t w^m, s and w the distances from the centre of a Gaussian bell, or delta itself). With the
// scaled derivatives of each factor,
//   P_k = delta^k d^k P / d delta^k / P             (falling factorials of the exponent),
//   B_j = delta^j d^j exp(u) / d delta^j / exp(u)   (complete Bell polynomials of delta^i d^i u / d delta^i),
// Leibniz's rule gives the factor of order n as  sum_k C(n,k) P_k B_(n-k),  and the same in tau. The factor of the
// power part is an exact small integer for the common integer exponents, so the sum carries no cancellation even
// at the vanishing densities of the virial coefficients.
#include "eos/fundeq.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "eos/fundext.h"
#include "eos/fundwork.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"

FundWork FUNDWAREA = {};
static FundWork& W = FUNDWAREA;

// Marks every saved result invalid and the per-term values stale. Delta and tau are always positive, so the next
// call recomputes whatever state it asks for.
static void dropsaved() { std::memset(W.ARFLAG, '0', sizeof W.ARFLAG); }

void FUNDRESET() {
    dropsaved();
    W.NOTPIECE = 0;
    W.DOLD = 0.0;
    W.TOLD = 0.0;
    W.IOLD = 0;
}

// A condition that cannot be continued: the line on the screen and on the output unit, then the program stops.
[[noreturn]] static void fundstop(std::string_view message) {
    OUTWRITE(message);
    STOPRUN(message);
}

static const double BINOM[7][7] = {
    {1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0},   {1, 2, 1, 0, 0, 0, 0},    {1, 3, 3, 1, 0, 0, 0},
    {1, 4, 6, 4, 1, 0, 0}, {1, 5, 10, 10, 5, 1, 0}, {1, 6, 15, 20, 15, 6, 1},
};

// x^n for a small integer n by multiplication (the exponents of the exponential pieces are small).
static inline double ipow(double x, int n) {
    if (n < 0 || n > 16) return std::pow(x, n);
    double r = 1.0;
    while (n-- > 0) r *= x;
    return r;
}

// Scaled derivative factor of order n (1 to 6) of one term's factor  p-power * exp(c * s^l),  in the variable
// x (delta or tau), with s = x - centre and U = c * s^l the piece's current value. ratio is x d(ln base)/dx of the
// power's base (1 for x itself). c = 0 or l = 0: there is no piece to differentiate.
//
// With P_k the power part's factors and u_j = x^j d^j(c s^l)/dx^j, the piece's factors are the complete Bell
// polynomials B_0 = 1, B_(m+1) = sum_i C(m,i) B_(m-i) u_(i+1), and the term's factor is sum_k C(n,k) P_k B_(n-k).
// Orders up to 3 (every property function) are written out; 4 to 6 use the recursions.
// l is an integer for the density pieces and a real for the temperature pieces (the exponent m of a double
// exponential need not be an integer); the template keeps the integer arithmetic of the density side.
template <class L>
[[gnu::always_inline]] static inline double factor(int n, double p, double ratio, L l, double c, double s, double x,
                                                   double U) {
    const double P1 = p * ratio, P2 = P1 * (p - 1.0) * ratio;
    const bool piece = c != 0.0 && l != 0;
    if (n <= 3 && !piece) return n == 1 ? P1 : n == 2 ? P2 : P2 * (p - 2.0) * ratio;

    // u_j = l(l-1)..(l-j+1) c s^(l-j) x^j. Where s = x that is the falling factorial times U; at the exact centre
    // of a bell (s = 0) only j = l survives, which keeps the factors finite and exact there.
    double u[7] = {};
    if (piece) {
        double fall = 1.0, xj = 1.0, rj = 1.0;
        const double r = (s != 0.0 && s != x) ? x / s : 1.0;
        for (int j = 1; j <= n; ++j) {
            fall *= l - (j - 1);
            xj *= x;
            rj *= r;
            u[j] = s != 0.0 ? fall * U * rj : (j == l ? fall * c * xj : 0.0);
        }
    }
    if (n == 1) return P1 + u[1];
    const double B2 = u[1] * u[1] + u[2];
    if (n == 2) return P2 + 2.0 * P1 * u[1] + B2;
    const double P3 = P2 * (p - 2.0) * ratio;
    if (n == 3) return P3 + 3.0 * (P2 * u[1] + P1 * B2) + u[1] * (u[1] * u[1] + 3.0 * u[2]) + u[3];

    double P[7], B[7];
    P[0] = 1.0;
    for (int k = 1; k <= n; ++k) P[k] = P[k - 1] * (p - (k - 1)) * ratio;
    B[0] = 1.0;
    for (int m = 0; m < n; ++m) {
        double b = 0.0;
        for (int i = 0; i <= m; ++i) b += BINOM[m][i] * B[m - i] * u[i + 1];
        B[m + 1] = b;
    }
    double F = 0.0;
    for (int k = 0; k <= n; ++k) F += BINOM[n][k] * P[k] * B[n - k];
    return F;
}

// The factors of orders 1 to N (N up to 3) of the same term at once, F[n] = factor(n, ...) to the last bit: the
// same expressions, with the pieces they share formed once.
template <int N, class L>
[[gnu::always_inline]] static inline void factors(double p, double ratio, L l, double c, double s, double x, double U,
                                                  double* F) {
    static_assert(N == 2 || N == 3);
    const double P1 = p * ratio, P2 = P1 * (p - 1.0) * ratio;
    if (c == 0.0 || l == 0) {
        F[1] = P1;
        F[2] = P2;
        if constexpr (N == 3) F[3] = P2 * (p - 2.0) * ratio;
        return;
    }
    // factor()'s recursion for u_1 .. u_N written out, operation for operation. For an ordinary term (s = x) its
    // ratio r is 1 and the products with it are exact, so they are left out.
    const double f1 = 1.0 * (l - 0), f2 = f1 * (l - 1);
    double u1, u2, u3 = 0.0;
    if (s == x) {
        u1 = f1 * U;
        u2 = f2 * U;
        if constexpr (N == 3) u3 = f2 * (l - 2) * U;
    } else if (s != 0.0) {
        const double r = x / s, r2 = r * r;
        u1 = f1 * U * r;
        u2 = f2 * U * r2;
        if constexpr (N == 3) u3 = f2 * (l - 2) * U * (r2 * r);
    } else {
        const double x2 = x * x;
        u1 = 1 == l ? f1 * c * x : 0.0;
        u2 = 2 == l ? f2 * c * x2 : 0.0;
        if constexpr (N == 3) u3 = 3 == l ? f2 * (l - 2) * c * (x2 * x) : 0.0;
    }
    const double B2 = u1 * u1 + u2;
    F[1] = P1 + u1;
    F[2] = P2 + 2.0 * P1 * u1 + B2;
    if constexpr (N == 3) {
        const double P3 = P2 * (p - 2.0) * ratio;
        F[3] = P3 + 3.0 * (P2 * u1 + P1 * B2) + u1 * (u1 * u1 + 3.0 * u2) + u3;
    }
}

// The delta factor of order 1, factor(1, ...) of a density piece to the last bit: d + u_1, u_1 = l U (x/s).
[[gnu::always_inline]] static inline double factor1(int p, int l, double c, double s, double x, double U) {
    if (c == 0.0 || l == 0) return p;
    const double fall = 1.0 * l;
    if (s == x) return p + fall * U;
    if (s != 0.0) return p + fall * U * (x / s);
    return p + (1 == l ? fall * c * x : 0.0);
}

// DTERM(base + k) = TERM(base + k) times the delta factor of order ND and the tau factor of order NT, for the n
// terms with exponents d[k], t[k] (k from 1) that the work area holds from element base + 1 on.
template <int ND, int NT>
static void termloop(int base, int n, const int* __restrict d, const double* __restrict t) {
    const double del = W.DOLD, tau = W.TOLD, tratio = W.TRATIO;
    for (int k = 1; k <= n; ++k) {
        const int w = base + k;
        double f = 1.0;
        if constexpr (ND == 1) f = factor1(d[k], W.DLEXP[w], W.DCOEF[w], W.DELS[w], del, W.EXPT[w]);
        if constexpr (ND > 1) f = factor(ND, d[k], 1.0, W.DLEXP[w], W.DCOEF[w], W.DELS[w], del, W.EXPT[w]);
        if constexpr (NT != 0) f *= factor(NT, t[k], tratio, W.TLEXP[w], W.TCOEF[w], W.TAUS[w], tau, W.EXPTS[w]);
        W.DTERM[w] = f * W.TERM[w];
    }
}

// One loop per order pair, so that the factors are written out for their orders.
static void (*const LOOPS[7][4])(int, int, const int*, const double*) = {
    {termloop<0, 0>, termloop<0, 1>, termloop<0, 2>, termloop<0, 3>},
    {termloop<1, 0>, termloop<1, 1>, termloop<1, 2>, termloop<1, 3>},
    {termloop<2, 0>, termloop<2, 1>, termloop<2, 2>, termloop<2, 3>},
    {termloop<3, 0>, termloop<3, 1>, termloop<3, 2>, termloop<3, 3>},
    {termloop<4, 0>, termloop<4, 1>, termloop<4, 2>, termloop<4, 3>},
    {termloop<5, 0>, termloop<5, 1>, termloop<5, 2>, termloop<5, 3>},
    {termloop<6, 0>, termloop<6, 1>, termloop<6, 2>, termloop<6, 3>},
};

double FUNDSUMT(int ITAU, int IDEL, int base, int n, const double* an, const int* d, const double* t) {
    LOOPS[IDEL][ITAU](base, n, d, t);
    double sum = 0.0;
    for (int k = 1; k <= n; ++k) sum += an[k] * W.DTERM[base + k];
    return sum;
}

void FUNDSUM7(int base, int n, const double* an, const int* d, const double* t, double* sums) {
    const double del = W.DOLD, tau = W.TOLD, tratio = W.TRATIO;
    // First the factors of every term, then the seven sums in one loop that keeps them all in registers.
    static double FD[4][MAXWTRM + 1], FT[3][MAXWTRM + 1];
    for (int k = 1; k <= n; ++k) {
        const int w = base + k;
        double fd[4], ft[3];
        factors<3>(d[k], 1.0, W.DLEXP[w], W.DCOEF[w], W.DELS[w], del, W.EXPT[w], fd);
        factors<2>(t[k], tratio, W.TLEXP[w], W.TCOEF[w], W.TAUS[w], tau, W.EXPTS[w], ft);
        FD[1][k] = fd[1];
        FD[2][k] = fd[2];
        FD[3][k] = fd[3];
        FT[1][k] = ft[1];
        FT[2][k] = ft[2];
    }
    double s00 = 0.0, s10 = 0.0, s20 = 0.0, s30 = 0.0, s01 = 0.0, s02 = 0.0, s11 = 0.0;
    for (int k = 1; k <= n; ++k) {
        // Each product as the pass of its own order forms it: the factor (or the product of the two), times TERM.
        const double term = W.TERM[base + k], a = an[k];
        s00 += a * term;
        s10 += a * (FD[1][k] * term);
        s20 += a * (FD[2][k] * term);
        s30 += a * (FD[3][k] * term);
        s01 += a * (FT[1][k] * term);
        s02 += a * (FT[2][k] * term);
        s11 += a * ((FD[1][k] * FT[1][k]) * term);
    }
    sums[0] = s00;
    sums[1] = s10;
    sums[2] = s20;
    sums[3] = s30;
    sums[4] = s01;
    sums[5] = s02;
    sums[6] = s11;
}

void FUNDSAVE7(const double* sums, bool THIRD) {
    for (int c = 0; c < 7; ++c) {
        if (c == 3 && !THIRD) continue;
        const int s = 4 * ORDER7[c][0] + ORDER7[c][1] + 1;
        W.ARSAVE[s] = sums[c];
        W.ARFLAG[s - 1] = '1';
    }
}

static bool plansum(int ITAU, int IDEL, double& sum);

// Common end of the term-based forms, once the per-term values describe the state: the saved result, or the
// per-term values DTERM of the order and their sum, saved for IDEL up to 3. For the general form (general) a sum
// alone (ISUM 1) comes from the plan of the equation where it has the order, without DTERM.
static void sumterms(double& RES, int ISUM, int ITAU, int IDEL, bool general = false) {
    const int s = 4 * IDEL + ITAU + 1;
    if (ISUM != 0 && IDEL <= 3 && W.ARFLAG[s - 1] == '1') {
        RES = W.ARSAVE[s];
        return;
    }
    const int i = FS.IFLUID;
    const int nt = FS.NTERM[i];
    double sum = 0.0;
    if (!(ISUM != 0 && general && plansum(ITAU, IDEL, sum))) {
        LOOPS[IDEL][ITAU](0, nt, FS.IDEXP[i], FS.TEXP[i]);
        RES = 0.0;
        if (ISUM == 0) return;
        const double* an = FS.AN[i];
        for (int k = 1; k <= nt; ++k) sum += an[k] * W.DTERM[k];
    }
    RES = sum;
    if (IDEL <= 3) {
        W.ARSAVE[s] = sum;
        W.ARFLAG[s - 1] = '1';
    }
}

static bool current(double TAU, double DEL) { return FUNDCUR(TAU, DEL); }

static void newstate(double TAU, double DEL) {
    dropsaved();
    W.DOLD = DEL;
    W.TOLD = TAU;
    W.IOLD = FS.IFLUID;
    W.TRATIO = 1.0;
    W.LOGS = false;
    ++W.NEWSTATE;
}

// The general terms share their transcendental functions: the exponents t of tau are mostly multiples of 1/8 and
// recur from term to term, and the density pieces gamma delta^l take only a few pairs (gamma, l). A plan of the
// active equation lists, for each term, its entry in the distinct values of tau^t and in the distinct exponentials
// exp(gamma delta^l), so that a new state forms each of them once and every term is their product with delta^d:
// a few exponentials per state instead of one per term. A power tau^(q + r/8) is tau^q (by multiplication) times
// tau^(r/8) (from square roots); a term whose exponent lies off that grid keeps its single exponential of the sum
// of the logarithms, with which the products agree to a few units of the last place.
namespace {

constexpr int MAXPOW = 64;  // largest |q| and delta exponent formed by multiplication (water has tau^50)

struct GeneralPlan {
    int slot = -1, n = 0;
    double t[MAXTRM + 1];  // the terms' exponents, as the plan was made for them
    double g[MAXTRM + 1];
    int l[MAXTRM + 1];
    int d[MAXTRM + 1];
    int it[MAXTRM + 1];  // entry of the term in the distinct powers of tau
    int ie[MAXTRM + 1];  // entry of the term in the distinct exponentials (0: none, the value 1; -1: the term
                         // lies off the grid and has its own exponential)
    int nt = 0, ne = 0;  // numbers of distinct powers and of distinct exponentials
    int ngrid = 0;       // the distinct powers on the grid, by their entries
    int grid[MAXTRM + 1];
    double dd[MAXTRM + 1];  // the delta exponents as reals
    double tv[MAXTRM + 1];  // the distinct exponents t
    int tq[MAXTRM + 1];     // t = q + r/8 with 0 <= r < 8 ...
    int tr[MAXTRM + 1];     // ... or r = -1: an exponent off the grid
    double eg[MAXTRM + 1];  // the distinct (gamma, l) of the exponentials
    int el[MAXTRM + 1];
    int qmin = 0;           // the lowest q on the grid
    int dmax = 0;           // the largest power of delta in the table (d and l up to MAXPOW)
    int root = 0;           // the finest root of tau the grid needs: 0 none, 1 square, 2 fourth, 3 eighth
    int non = 0, noff = 0;  // the terms whose t lies on the grid, and the others, which keep one exponential
    int on[MAXTRM + 1], off[MAXTRM + 1];  // each of their own
    bool intable = true;                  // every d and l lies in 0 .. dmax
    double gd[MAXTRM + 1];                // gamma where the term has a density piece, 0 where it has none
    int nq = 0;          // the powers tau^q (q >= 2) the grid needs, with those they are formed from, in
    int qs[MAXPOW + 1];  // ascending order
    // The parts of each term's scaled factors that are constants of the equation, each as factors() forms it:
    // the power parts P_1 .. P_3 of delta^d and P_1, P_2 of tau^t, and the falling factorials l, l(l-1),
    // l(l-1)(l-2) that give u_j = fl_j U of the density piece (0 where the term has none).
    double fd1[MAXTRM + 1], fd2[MAXTRM + 1], fd3[MAXTRM + 1];
    double ft1[MAXTRM + 1], ft2[MAXTRM + 1];
    double fl1[MAXTRM + 1], fl2[MAXTRM + 1], fl3[MAXTRM + 1];
    double fdt[MAXTRM + 1];  // P_1 of delta^d times P_1 of tau^t (the mixed factor of a term without a piece)
    // Runs of successive terms all with or all without a density piece, in ascending order: run r holds the
    // terms runk[r] to runk[r + 1] - 1.
    int nrun = 0;
    int runk[MAXTRM + 2];
    bool runpiece[MAXTRM + 1];
};
GeneralPlan GP;

// The plan is made for the terms as they stand in the slot; the new state checks each term against it.
void makeplan(int i) {
    GeneralPlan& p = GP;
    W.NOTPIECE = 0;  // the work area's constants of the terms are those of the old plan
    p.slot = i;
    p.n = FS.NTERM[i];
    p.nt = p.ne = 0;
    p.qmin = p.dmax = p.root = 0;
    p.non = p.noff = 0;
    p.ngrid = 0;
    p.nrun = 0;
    p.intable = true;
    bool need[MAXPOW + 1] = {};
    for (int k = 1; k <= p.n; ++k) {
        const double t = FS.TEXP[i][k], g = FS.GAMMA[i][k];
        const int l = FS.LEXP[i][k];
        p.t[k] = t;
        p.g[k] = g;
        p.l[k] = l;
        p.d[k] = FS.IDEXP[i][k];
        p.dd[k] = p.d[k];
        p.gd[k] = l != 0 ? g : 0.0;
        const double pd = p.d[k];
        p.fd1[k] = pd * 1.0;
        p.fd2[k] = p.fd1[k] * (pd - 1.0) * 1.0;
        p.fd3[k] = p.fd2[k] * (pd - 2.0) * 1.0;
        p.ft1[k] = t * 1.0;
        p.ft2[k] = p.ft1[k] * (t - 1.0) * 1.0;
        const bool piece = g != 0.0 && l != 0;
        p.fl1[k] = piece ? 1.0 * (l - 0) : 0.0;
        p.fl2[k] = piece ? p.fl1[k] * (l - 1) : 0.0;
        p.fl3[k] = piece ? p.fl2[k] * (l - 2) : 0.0;
        p.fdt[k] = p.fd1[k] * p.ft1[k];
        if (k == 1 || piece != p.runpiece[p.nrun - 1]) {
            p.runk[p.nrun] = k;
            p.runpiece[p.nrun++] = piece;
        }
        for (const int e : {l, p.d[k]}) {
            if (e <= MAXPOW) p.dmax = std::max(p.dmax, e);
            p.intable = p.intable && e >= 0 && e <= MAXPOW;
        }
        int j = 0;
        while (j < p.nt && !(p.tv[j] == t)) ++j;
        if (j == p.nt) {
            const double e = 8.0 * t, q = std::floor(t);
            const bool grid = e == std::floor(e) && std::fabs(t) <= MAXPOW;
            p.tv[j] = t;
            p.tq[j] = grid ? static_cast<int>(q) : 0;
            p.tr[j] = grid ? static_cast<int>(e - 8.0 * q) : -1;
            if (grid) {
                p.grid[p.ngrid++] = j;
                p.qmin = std::min(p.qmin, p.tq[j]);
                if (p.tq[j] >= 2) need[p.tq[j]] = true;
                const int r = p.tr[j];
                p.root = std::max(p.root, r == 0 ? 0 : r % 2 != 0 ? 3 : r % 4 != 0 ? 2 : 1);
            }
            ++p.nt;
        }
        p.it[k] = j;
        p.ie[k] = 0;
        if (p.tr[j] < 0) {
            p.ie[k] = -1;
            p.off[p.noff++] = k;
            continue;
        }
        p.on[p.non++] = k;
        if (l == 0) continue;
        int m = 1;
        while (m <= p.ne && !(p.eg[m] == g && p.el[m] == l)) ++m;
        if (m > p.ne) {
            p.eg[m] = g;
            p.el[m] = l;
            p.ne = m;
        }
        p.ie[k] = m;
    }
    p.runk[p.nrun] = p.n + 1;
    // Each power tau^q is formed from tau^(q/2) and tau^(q - q/2): those are needed too.
    for (int q = MAXPOW; q >= 2; --q)
        if (need[q]) need[q / 2] = need[q - q / 2] = true;
    p.nq = 0;
    for (int q = 2; q <= MAXPOW; ++q)
        if (need[q]) p.qs[p.nq++] = q;
}

// The plan holds copies of the terms' exponents, compared bit for bit.
bool planfits(int i) {
    const size_t n = static_cast<size_t>(GP.n);
    return GP.slot == i && GP.n == FS.NTERM[i] && std::memcmp(GP.t + 1, FS.TEXP[i] + 1, n * sizeof(double)) == 0 &&
           std::memcmp(GP.g + 1, FS.GAMMA[i] + 1, n * sizeof(double)) == 0 &&
           std::memcmp(GP.l + 1, FS.LEXP[i] + 1, n * sizeof(int)) == 0 &&
           std::memcmp(GP.d + 1, FS.IDEXP[i] + 1, n * sizeof(int)) == 0;
}

// x^n for 0 <= n <= top from a table of successive powers, or by pow beyond it.
inline double tabpow(const double* pw, int top, double x, int n) { return n >= 0 && n <= top ? pw[n] : std::pow(x, n); }

}  // namespace

// General form: N delta^d tau^t exp(gamma delta^l), the exponential only when l is not 0.
static void newgeneral(double TAU, double DEL) {
    newstate(TAU, DEL);
    const int i = FS.IFLUID, nt = FS.NTERM[i];
    if (!planfits(i)) makeplan(i);
    const GeneralPlan& p = GP;
    double pd[MAXPOW + 1], pt[MAXPOW + 1], pi[MAXPOW + 1];
    pd[0] = pt[0] = pi[0] = 1.0;
    for (int j = 1; j <= p.dmax; ++j) pd[j] = pd[j - 1] * DEL;
    // Each power from two of half its size, which keeps its rounding to a few units of the last place; only the
    // powers the exponents need.
    pt[1] = TAU;
    for (int n = 0; n < p.nq; ++n) {
        const int j = p.qs[n];
        pt[j] = pt[j / 2] * pt[j - j / 2];
    }
    if (p.qmin < 0) {
        const double inv = 1.0 / TAU;
        pi[1] = inv;
        for (int j = 2; j <= -p.qmin; ++j) pi[j] = pi[j / 2] * pi[j - j / 2];
    }
    // tau^(r/8) for r = 0 to 7.
    const double s2 = p.root >= 1 ? std::sqrt(TAU) : 1.0, s4 = p.root >= 2 ? std::sqrt(s2) : 1.0;
    const double s8 = p.root >= 3 ? std::sqrt(s4) : 1.0;
    const double fr[8] = {1.0, s8, s4, s4 * s8, s2, s2 * s8, s2 * s4, s2 * (s4 * s8)};
    double tv[MAXTRM + 1], ev[MAXTRM + 1];
    for (int n = 0; n < p.ngrid; ++n) {
        const int j = p.grid[n], q = p.tq[j];
        tv[j] = (q >= 0 ? pt[q] : pi[-q]) * fr[p.tr[j]];
    }
    ev[0] = 1.0;
    for (int m = 1; m <= p.ne; ++m) ev[m] = std::exp(p.eg[m] * tabpow(pd, p.dmax, DEL, p.el[m]));
    if (p.intable) {
        // The common case in one loop: every exponent in the tables; a term whose exponent lies off the grid
        // takes its own exponential of the sum of the logarithms.
        double lt = 0.0, ld = 0.0;
        if (p.noff > 0) {
            lt = std::log(TAU);
            ld = std::log(DEL);
            W.LTAU = lt;
            W.LDEL = ld;
            W.LOGS = true;
        }
        // The arguments of the terms' own exponentials first, TERM holding them, then the exponentials in a loop
        // of their own (the calls keep nothing else alive).
        for (int k = 1; k <= nt; ++k) {
            const double u = p.gd[k] * pd[p.l[k]];
            W.EXPT[k] = u;
            const int e = p.ie[k];
            W.TERM[k] = e < 0 ? p.t[k] * lt + p.dd[k] * ld + u : tv[p.it[k]] * (pd[p.d[k]] * ev[e]);
            W.DELS[k] = DEL;
            W.TAUS[k] = TAU;
        }
        for (int n = 0; n < p.noff; ++n) {
            double& t = W.TERM[p.off[n]];
            t = std::exp(t);
        }
    } else {
        if (p.intable) {
            for (int k = 1; k <= nt; ++k) W.EXPT[k] = p.gd[k] * pd[p.l[k]];
        } else {
            for (int k = 1; k <= nt; ++k) W.EXPT[k] = p.l[k] != 0 ? p.g[k] * tabpow(pd, p.dmax, DEL, p.l[k]) : 0.0;
        }
        for (int n = 0; n < p.non; ++n) {
            const int k = p.on[n];
            W.TERM[k] = tv[p.it[k]] * (tabpow(pd, p.dmax, DEL, p.d[k]) * ev[p.ie[k]]);
        }
        // An exponent off the grid: the term's own exponential of the sum of the logarithms.
        if (p.noff > 0) {
            const double lt = std::log(TAU), ld = std::log(DEL);
            W.LTAU = lt;
            W.LDEL = ld;
            W.LOGS = true;
            for (int n = 0; n < p.noff; ++n) {
                const int k = p.off[n];
                W.TERM[k] = std::exp(p.t[k] * lt + p.d[k] * ld + W.EXPT[k]);
            }
        }
        for (int k = 1; k <= nt; ++k) {
            W.DELS[k] = DEL;
            W.TAUS[k] = TAU;
        }
    }
    // The constants of the terms (their density pieces' coefficients and exponents, no temperature piece) stay
    // from one state to the next while the plan does.
    if (W.NOTPIECE < nt) {
        for (int k = 1; k <= nt; ++k) {
            W.DCOEF[k] = p.gd[k];
            W.DLEXP[k] = p.l[k];
            W.EXPTS[k] = 0.0;
            W.TCOEF[k] = 0.0;
            W.TLEXP[k] = 0;
        }
        W.NOTPIECE = nt;
    }
}

void FUNDNEWG(double TAU, double DEL) { newgeneral(TAU, DEL); }

// FUNDSUM7 for the general terms of the state newgeneral formed last, from the plan's constant factors: the same
// operations on the same values, so the same sums to the last bit. Every general term is an ordinary one (its
// density piece in delta itself, no temperature piece, tau d/dtau of its power t), so the factors need no branch:
// a term without a density piece has U = 0 and fl_j = 0, and adding the zeros leaves its power factors exact.
template <bool THIRD>
static void sum7general(const double* an, double* sums) {
    const GeneralPlan& p = GP;
    double s00 = 0.0, s10 = 0.0, s20 = 0.0, s30 = 0.0, s01 = 0.0, s02 = 0.0, s11 = 0.0;
    for (int r = 0; r < p.nrun; ++r) {
        const int k0 = p.runk[r], k1 = p.runk[r + 1];
        if (!p.runpiece[r]) {
            // Terms without a density piece: their delta factors are the power factors themselves (the zeros a
            // piece would add change nothing), so the same products with fewer operations.
            for (int k = k0; k < k1; ++k) {
                const double term = W.TERM[k], a = an[k];
                s00 += a * term;
                s10 += a * (p.fd1[k] * term);
                s20 += a * (p.fd2[k] * term);
                if constexpr (THIRD) s30 += a * (p.fd3[k] * term);
                s01 += a * (p.ft1[k] * term);
                s02 += a * (p.ft2[k] * term);
                s11 += a * (p.fdt[k] * term);
            }
            continue;
        }
        for (int k = k0; k < k1; ++k) {
            const double U = W.EXPT[k], term = W.TERM[k], a = an[k];
            const double P1 = p.fd1[k], P2 = p.fd2[k];
            const double u1 = p.fl1[k] * U, u2 = p.fl2[k] * U;
            const double B2 = u1 * u1 + u2;
            const double F1 = P1 + u1;
            const double F2 = P2 + 2.0 * P1 * u1 + B2;
            const double T1 = p.ft1[k], T2 = p.ft2[k];
            s00 += a * term;
            s10 += a * (F1 * term);
            s20 += a * (F2 * term);
            if constexpr (THIRD) {
                const double u3 = p.fl3[k] * U, P3 = p.fd3[k];
                const double F3 = P3 + 3.0 * (P2 * u1 + P1 * B2) + u1 * (u1 * u1 + 3.0 * u2) + u3;
                s30 += a * (F3 * term);
            }
            s01 += a * (T1 * term);
            s02 += a * (T2 * term);
            s11 += a * ((F1 * T1) * term);
        }
    }
    sums[0] = s00;
    sums[1] = s10;
    sums[2] = s20;
    sums[3] = s30;
    sums[4] = s01;
    sums[5] = s02;
    sums[6] = s11;
}

// The sum of one order (ND, NT) of the general terms from the plan's constant factors: FUNDSUMT's sum for that
// order to the last bit (the factors as factor1, factor and factors form them for an ordinary term; a term
// without a density piece adds exact zeros to its power factors).
template <int ND, int NT>
static double sumgeneral(int n, const double* an) {
    const GeneralPlan& p = GP;
    double sum = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double U = W.EXPT[k];
        double f = 1.0;
        if constexpr (ND == 1) f = p.fd1[k] + p.fl1[k] * U;
        if constexpr (ND >= 2) {
            const double P1 = p.fd1[k], P2 = p.fd2[k];
            const double u1 = p.fl1[k] * U, u2 = p.fl2[k] * U, B2 = u1 * u1 + u2;
            if constexpr (ND == 2) f = P2 + 2.0 * P1 * u1 + B2;
            if constexpr (ND == 3) {
                const double u3 = p.fl3[k] * U;
                f = p.fd3[k] + 3.0 * (P2 * u1 + P1 * B2) + u1 * (u1 * u1 + 3.0 * u2) + u3;
            }
        }
        if constexpr (NT == 1) f *= p.ft1[k];
        if constexpr (NT == 2) f *= p.ft2[k];
        sum += an[k] * (f * W.TERM[k]);
    }
    return sum;
}

// Whether the plan describes the general terms of the state in the work area (newgeneral made or checked it there).
static bool planned() {
    const int i = FS.IFLUID;
    return GP.slot == i && GP.n == FS.NTERM[i] && W.TRATIO == 1.0;
}

// The general terms' sum of (IDEL, ITAU) from the plan, for the orders the property functions use; false for the
// others and where the plan does not describe the state.
static bool plansum(int ITAU, int IDEL, double& sum) {
    if (!planned()) return false;
    const int n = FS.NTERM[FS.IFLUID];
    const double* an = FS.AN[FS.IFLUID];
    switch (4 * IDEL + ITAU) {
    case 0: sum = sumgeneral<0, 0>(n, an); return true;
    case 1: sum = sumgeneral<0, 1>(n, an); return true;
    case 2: sum = sumgeneral<0, 2>(n, an); return true;
    case 4: sum = sumgeneral<1, 0>(n, an); return true;
    case 5: sum = sumgeneral<1, 1>(n, an); return true;
    case 8: sum = sumgeneral<2, 0>(n, an); return true;
    case 12: sum = sumgeneral<3, 0>(n, an); return true;
    default: return false;
    }
}

double FUNDSUMG(int ITAU, int IDEL) {
    double sum;
    if (plansum(ITAU, IDEL, sum)) return sum;
    const int i = FS.IFLUID;
    return FUNDSUMT(ITAU, IDEL, 0, FS.NTERM[i], FS.AN[i], FS.IDEXP[i], FS.TEXP[i]);
}

void FUNDSUM7G(double* sums, bool THIRD) {
    const int i = FS.IFLUID;
    if (planned())
        (THIRD ? sum7general<true> : sum7general<false>)(FS.AN[i], sums);
    else
        FUNDSUM7(0, FS.NTERM[i], FS.AN[i], FS.IDEXP[i], FS.TEXP[i], sums);
}

void FUNDEQ(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL) {
    // A result already saved at the current state of a term-based form (only those set IOLD): nothing to check
    // that could fail, since the state was valid when it was saved.
    if (ISUM != 0 && FUNDSAVED(RES, ITAU, IDEL, TAU, DEL)) return;
    FS.IERR = 0;
    RES = 0.0;
    if (FS.IDEALG) {
        W.IOLD = -1;
        return;
    }
    if (DEL <= 0.0) {
        MESSAGE(" *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***");
        FS.IERR = 1;
        return;
    }
    if (TAU <= 0.0) {
        MESSAGE(" *** FUNDEQ: TAU IS ZERO OR NEGATIVE ***");
        FS.IERR = 1;
        return;
    }
    switch (const int ieos = FS.IEOS[FS.IFLUID]) {
    case 2: FUNDMH(RES, ISUM, ITAU, IDEL, TAU, DEL); return;
    case 3: FUNDCH4(RES, ISUM, ITAU, IDEL, TAU, DEL); return;
    case 4: FUNDNH3(RES, ISUM, ITAU, IDEL, TAU, DEL); return;
    case 5: FUNDEXT(RES, ISUM, ITAU, IDEL, TAU, DEL); return;
    default:
        if (ieos >= 10) {
            FUNDPR(RES, ISUM, ITAU, IDEL, TAU, DEL);
            return;
        }
    }
    if (!current(TAU, DEL)) newgeneral(TAU, DEL);
    if (IDEL < 0 || IDEL > 6) fundstop(" *** FUNDEQ: IDEL IS OUT OF RANGE ***");
    if (ITAU < 0 || ITAU > 3) fundstop(" *** FUNDEQ: ITAU IS OUT OF RANGE ***");
    sumterms(RES, ISUM, ITAU, IDEL, true);
}

// Methane form. Every term carries exp(GAMMA delta^LEXP) (a constant factor exp(GAMMA) when LEXP is 0); a term
// whose GAMMA is exactly -20 or -40 is a Gaussian bell centred at (SPT2, SPT1) of the next special-terms row.
static void newmethane(double TAU, double DEL) {
    newstate(TAU, DEL);
    W.NOTPIECE = 0;
    const int i = FS.IFLUID, nt = FS.NTERM[i];
    const double ld = std::log(DEL), lt = std::log(TAU);
    int m = 0;
    for (int k = 1; k <= nt; ++k) {
        const int l = FS.LEXP[i][k];
        const double g = FS.GAMMA[i][k];
        double s = DEL, w = TAU, ct = 0.0, et = 0.0;
        if (g == -20.0 || g == -40.0) {
            ++m;
            const bool row = m <= MAXSPT;
            s = DEL - (row ? FS.SPT2[m] : 0.0);
            w = TAU - (row ? FS.SPT1[m] : 0.0);
            ct = row ? FS.SPT3[m] : 0.0;
            et = ct * ipow(w, l);
        }
        const double e = g * ipow(s, l);
        W.EXPT[k] = e;
        W.EXPTS[k] = et;
        W.DELS[k] = s;
        W.TAUS[k] = w;
        W.DCOEF[k] = g;
        W.TCOEF[k] = ct;
        W.DLEXP[k] = l;
        W.TLEXP[k] = l;
        W.TERM[k] = std::exp(FS.IDEXP[i][k] * ld + FS.TEXP[i][k] * lt + e + et);
    }
}

void FUNDCH4(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL) {
    RES = 0.0;
    FS.IERR = 0;
    if (!current(TAU, DEL)) newmethane(TAU, DEL);
    if (IDEL < 0 || IDEL > 3) fundstop(" *** FUNDCH4: IDEL IS OUT OF RANGE ***");
    if (ITAU < 0 || ITAU > 2) fundstop(" *** FUNDCH4: ITAU IS OUT OF RANGE ***");
    sumterms(RES, ISUM, ITAU, IDEL);
}

// Ammonia form: N rho^d x^t with rho = D WM/1000 in g/cm3 and x = 500/T - 1.2333498, the shift of a critical
// temperature of 405.4 K. tau d/dtau x^t = t x^t tau_h/x = t x^t / q with q = 1 - T/405.4.
static void newammonia(double TAU, double DEL) {
    newstate(TAU, DEL);
    W.NOTPIECE = 0;
    const int i = FS.IFLUID, nt = FS.NTERM[i];
    const double T = FS.TC[i] / TAU;
    const double rho = DEL * FS.DC[i] * FS.WM[i] / 1000.0;
    const double x = 500.0 / T - 1.2333498;
    const double sx = x >= 0.0 ? 1.0 : -1.0, ax = std::fabs(x);
    W.TRATIO = 1.0 / (1.0 - T * 0.0024666996);
    for (int k = 1; k <= nt; ++k) {
        const double t = FS.TEXP[i][k];
        double v = std::pow(rho, FS.IDEXP[i][k]) * std::pow(ax, t);
        if (std::fmod(t, 2.0) == 1.0) v *= sx;
        W.TERM[k] = v;
        W.EXPT[k] = 0.0;
        W.EXPTS[k] = 0.0;
        W.DELS[k] = DEL;
        W.TAUS[k] = TAU;
        W.DCOEF[k] = 0.0;
        W.TCOEF[k] = 0.0;
        W.DLEXP[k] = 0;
        W.TLEXP[k] = 0;
    }
}

void FUNDNH3(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL) {
    RES = 0.0;
    FS.IERR = 0;
    if (!current(TAU, DEL)) newammonia(TAU, DEL);
    if (IDEL < 0 || IDEL > 3) fundstop(" *** FUNDEQ: IDEL IS OUT OF RANGE ***");
    if (ITAU < 0 || ITAU > 3) fundstop(" *** FUNDEQ: ITAU IS OUT OF RANGE ***");
    sumterms(RES, ISUM, ITAU, IDEL);
}

void FUNDSET(double TAU, double DEL, bool THIRD) {
    if (FS.IDEALG || DEL <= 0.0 || TAU <= 0.0) return;
    const int i = FS.IFLUID;
    double sums[7];
    switch (FS.IEOS[i]) {
    case 1:
        if (!current(TAU, DEL)) newgeneral(TAU, DEL);
        FUNDSUM7G(sums, THIRD);
        FUNDSAVE7(sums, THIRD);
        return;
    case 3:
        if (!current(TAU, DEL)) newmethane(TAU, DEL);
        break;
    case 4:
        if (!current(TAU, DEL)) newammonia(TAU, DEL);
        break;
    case 5: FUNDEXTSET(TAU, DEL, THIRD); return;
    default: return;
    }
    FUNDSUM7(0, FS.NTERM[i], FS.AN[i], FS.IDEXP[i], FS.TEXP[i], sums);
    FUNDSAVE7(sums, THIRD);
}

void FUNDOF(int SLOT, double TAU, double DEL, double A[7]) {
    const int active = FS.IFLUID, ierr = FS.IERR;
    // The term engine works on the active slot's equation: it is given SLOT for this one evaluation, which calls
    // nothing outside the engine and cannot stop or report (the state and the orders are valid).
    FS.IFLUID = SLOT;
    FUNDSET(TAU, DEL, false);
    for (int c = 0; c < 7; ++c) {
        A[c] = 0.0;
        if (c != 3) FUNDEQ(A[c], 1, ORDER7[c][1], ORDER7[c][0], TAU, DEL);
    }
    FS.IFLUID = active;
    FS.IERR = ierr;
}
