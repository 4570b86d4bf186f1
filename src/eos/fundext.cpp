// The extended form: the general terms and the exponential extra terms run on the common term engine (they are all
// N delta^d tau^t exp(u) with u the sum of a density and a temperature piece); only the non-analytic terms, which
// are not of that shape, are differentiated here.
#include "eos/fundext.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "eos/fundwork.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"

// The scaled derivatives (without n) of each non-analytic term at the state of the work area. Column c holds the
// order ORDER7[c]; column 0 is formed with the other per-term values, the others when first asked for.
static double CRDER[MAXEXT + 1][7];

// Column of CRDER for an order pair, -1 when the form does not provide it.
static int column(int IDEL, int ITAU) {
    // By 4 IDEL + ITAU: (0,0) 0, (0,1) 4, (0,2) 5, (1,0) 1, (1,1) 6, (2,0) 2, (3,0) 3.
    static constexpr signed char COL[16] = {0, 4, 5, -1, 1, 6, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1};
    return unsigned(IDEL) <= 3u && unsigned(ITAU) <= 3u ? COL[4 * IDEL + ITAU] : -1;
}

namespace {

// A whole exponent from 0 to 16, formed by multiplication (the conversion to int is exact in that range, and needs
// no call to floor).
inline bool whole16(double e) { return e >= 0.0 && e <= 16.0 && e == static_cast<double>(static_cast<int>(e)); }

// |x|^e at one state for the exponents the non-analytic terms use, each formed once (the terms of a fluid share
// their exponents 1/beta and 2a; a whole 2a by multiplication), and Delta^b from ln Delta, formed once for the
// terms that share their Delta.
struct XPOWERS {
    double ax = 0.0;
    int n = 0;
    double e[2 * MAXEXT], v[2 * MAXEXT];
    double dl = -1.0, ldl = 0.0;
    bool haspsi = false;  // psi of the last (C, D): the terms of a fluid mostly share them
    double pc = 0.0, pdd = 0.0, pv = 0.0;
    double psi(double C, double D, double x, double y) {
        if (!(haspsi && C == pc && D == pdd)) {
            haspsi = true;
            pc = C;
            pdd = D;
            pv = std::exp(-C * x * x - D * y * y);
        }
        return pv;
    }
    double delta_b(double d, double b) {
        if (d != dl) {
            dl = d;
            ldl = std::log(d);
        }
        return std::exp(b * ldl);
    }
    double of(double ex) {
        for (int k = 0; k < n; ++k)
            if (e[k] == ex) return v[k];
        double r = 1.0;
        if (whole16(ex))
            for (int j = 0; j < static_cast<int>(ex); ++j) r *= ax;
        else
            r = std::pow(ax, ex);
        if (n < 2 * MAXEXT) {
            e[n] = ex;
            v[n++] = r;
        }
        return r;
    }
};

// What the orders of one non-analytic term are formed from, kept from its value at the state of the work area:
// A |x|^(1/beta), B |x|^(2a), theta, Delta, Delta^b and psi.
struct CRVALS {
    double th0, bx0, theta, dl, g, psi;
};

}  // namespace
static CRVALS CRV[MAXEXT + 1];
static bool CRCOLS = false;  // CRDER holds every order of the state, not only its column 0

// The value of  Delta^b delta psi,  with x = delta - 1 and y = tau - 1:
//   theta = -y + A |x|^(1/beta),  Delta = theta^2 + B |x|^(2a),  psi = exp(-C x^2 - D y^2).
static double critical_value(int i, int k, double TAU, double DEL, XPOWERS& xp, CRVALS& v) {
    const double A = FS.CRAA[i][k], B = FS.CRBB[i][k], C = FS.CRC[i][k], D = FS.CRD[i][k];
    const double b = FS.CRB[i][k], e1 = 1.0 / FS.CRBETA[i][k], e2 = 2.0 * FS.CRA[i][k];
    const double x = DEL - 1.0, y = TAU - 1.0;
    v.th0 = A * (x != 0.0 ? xp.of(e1) : std::pow(0.0, e1));
    v.bx0 = B * (x != 0.0 ? xp.of(e2) : std::pow(0.0, e2));
    v.theta = -y + v.th0;
    v.dl = v.theta * v.theta + v.bx0;
    if (v.dl == 0.0) return 0.0;  // the critical point: the limit 0 for every order (see fundext.h)
    v.g = xp.delta_b(v.dl, b);
    v.psi = xp.psi(C, D, x, y);
    return DEL * (v.g * v.psi);
}

// The derivatives of Delta (as ratios to Delta) and of psi (as ratios to psi) of the last term, with the constants
// they depend on: terms that share (A, B, beta, a) share the first, terms that share (C, D) the second.
struct CRPARTS {
    bool hasd = false, hasp = false;
    double A = 0.0, B = 0.0, beta = 0.0, a = 0.0, C = 0.0, D = 0.0;
    double r1 = 0.0, r2 = 0.0, r3 = 0.0, rt = 0.0, rtt = 0.0, rdt = 0.0;
    double p1 = 0.0, p2 = 0.0, p3 = 0.0, pt = 0.0, ptt = 0.0, pdt = 0.0;
};

// The x-derivatives of Delta and its tau-derivatives, as ratios to Delta (which keeps the products finite close to
// Delta = 0), of a term with the constants A, B, 1/beta = e1, 2a = e2 and the kept values v.
static void delta_ratios(double A, double B, double e1, double e2, double x, const CRVALS& v, CRPARTS& cp) {
    const double theta = v.theta, dl = v.dl;
    // The first three x-derivatives of  c |x|^e  (p[0]).
    auto slopes = [x](double c, double e, double* p) {
        if (x != 0.0) {
            p[1] = e * p[0] / x;
            p[2] = (e - 1.0) * p[1] / x;
            p[3] = (e - 2.0) * p[2] / x;
        } else {
            p[1] = c * e * std::pow(0.0, e - 1.0);
            p[2] = c * e * (e - 1.0) * std::pow(0.0, e - 2.0);
            p[3] = c * e * (e - 1.0) * (e - 2.0) * std::pow(0.0, e - 3.0);
        }
    };
    double th[4] = {v.th0}, bx[4] = {v.bx0};
    slopes(A, e1, th);
    slopes(B, e2, bx);
    cp.r1 = (2.0 * theta * th[1] + bx[1]) / dl;
    cp.r2 = (2.0 * th[1] * th[1] + 2.0 * theta * th[2] + bx[2]) / dl;
    cp.r3 = (6.0 * th[1] * th[2] + 2.0 * theta * th[3] + bx[3]) / dl;
    cp.rt = -2.0 * theta / dl, cp.rtt = 2.0 / dl, cp.rdt = -2.0 * th[1] / dl;
}

// The seven scaled derivatives (without n) of the same term, from its kept values. The derivatives of |x|^e in x
// are e (e-1) .. |x|^e / x^j; at x = 0 they are 0 for j < e (the exponents of the published terms are all above
// 3), which pow(0, e - j) gives exactly.
static void critical_orders(int i, int k, double TAU, double DEL, const CRVALS& v, double* out, CRPARTS& cp) {
    const double A = FS.CRAA[i][k], B = FS.CRBB[i][k], C = FS.CRC[i][k], D = FS.CRD[i][k];
    const double b = FS.CRB[i][k], e1 = 1.0 / FS.CRBETA[i][k], e2 = 2.0 * FS.CRA[i][k];
    const double x = DEL - 1.0, y = TAU - 1.0;
    if (v.dl == 0.0) {
        for (int c = 0; c < 7; ++c) out[c] = 0.0;
        return;
    }
    if (!(cp.hasd && A == cp.A && B == cp.B && FS.CRBETA[i][k] == cp.beta && FS.CRA[i][k] == cp.a)) {
        delta_ratios(A, B, e1, e2, x, v, cp);
        cp.hasd = true;
        cp.A = A, cp.B = B, cp.beta = FS.CRBETA[i][k], cp.a = FS.CRA[i][k];
    }
    const double r1 = cp.r1, r2 = cp.r2, r3 = cp.r3, rt = cp.rt, rtt = cp.rtt, rdt = cp.rdt;
    // g = Delta^b and its derivatives.
    const double g = v.g, b1 = b * (b - 1.0), b2 = b1 * (b - 2.0);
    const double g1 = g * b * r1;
    const double g2 = g * (b * r2 + b1 * r1 * r1);
    const double g3 = g * (b * r3 + 3.0 * b1 * r1 * r2 + b2 * r1 * r1 * r1);
    const double gt = g * b * rt;
    const double gtt = g * (b * rtt + b1 * rt * rt);
    const double gdt = g * (b * rdt + b1 * r1 * rt);
    // psi and its derivatives, as ratios to psi.
    const double psi = v.psi;
    if (!(cp.hasp && C == cp.C && D == cp.D)) {
        cp.p1 = -2.0 * C * x, cp.p2 = 4.0 * C * C * x * x - 2.0 * C;
        cp.p3 = (12.0 * C * C - 8.0 * C * C * C * x * x) * x;
        cp.pt = -2.0 * D * y, cp.ptt = 4.0 * D * D * y * y - 2.0 * D, cp.pdt = 4.0 * C * D * x * y;
        cp.hasp = true;
        cp.C = C, cp.D = D;
    }
    const double p1 = cp.p1, p2 = cp.p2, p3 = cp.p3, pt = cp.pt, ptt = cp.ptt, pdt = cp.pdt;
    // h = g psi and its derivatives.
    const double h = g * psi;
    const double hd = psi * (g1 + g * p1);
    const double hdd = psi * (g2 + 2.0 * g1 * p1 + g * p2);
    const double hddd = psi * (g3 + 3.0 * g2 * p1 + 3.0 * g1 * p2 + g * p3);
    const double ht = psi * (gt + g * pt);
    const double htt = psi * (gtt + 2.0 * gt * pt + g * ptt);
    const double hdt = psi * (gdt + g1 * pt + gt * p1 + g * pdt);
    // The term is delta h.
    const double d2 = DEL * DEL;
    out[0] = DEL * h;
    out[1] = DEL * (h + DEL * hd);
    out[2] = d2 * (2.0 * hd + DEL * hdd);
    out[3] = d2 * DEL * (3.0 * hdd + DEL * hddd);
    out[4] = TAU * DEL * ht;
    out[5] = TAU * TAU * DEL * htt;
    out[6] = DEL * TAU * (ht + DEL * hdt);
}

// Every order of the non-analytic terms at the state of the work area, formed when one is first asked for there: a
// solver's new state needs the values alone.
static void crcolumns() {
    if (CRCOLS) return;
    const FundWork& W = FUNDWA();
    const int i = FS.IFLUID;
    CRPARTS parts;
    for (int j = 1; j <= FS.NCRTRM[i]; ++j) critical_orders(i, j, W.TOLD, W.DOLD, CRV[j], CRDER[j], parts);
    CRCOLS = true;
}

// w^m of a temperature piece: by multiplication for a whole m (the bells' squares, the double exponentials' small
// powers), from the state's ln tau where w is tau itself, otherwise by pow.
static double tpower(double w, double m, double TAU, double LTAU) {
    if (whole16(m)) {
        double r = 1.0;
        for (int n = 0; n < static_cast<int>(m); ++n) r *= w;
        return r;
    }
    return w == TAU ? std::exp(m * LTAU) : std::pow(w, m);
}

// A new state: the general terms, then the exponential extra terms in the elements after them, then the values of
// the non-analytic terms (their other orders when they are asked for).
static void newextended(double TAU, double DEL) {
    FUNDNEWG(TAU, DEL);
    FundWork& W = FUNDWK();
    const int i = FS.IFLUID, base = FS.NTERM[i], nx = FS.NXTRM[i];
    if (!W.LOGS) {
        W.LDEL = std::log(DEL);
        W.LTAU = std::log(TAU);
        W.LOGS = true;
    }
    const double ld = W.LDEL, lt = W.LTAU;
    W.NOTPIECE = std::min(W.NOTPIECE, base);
    for (int j = 1; j <= nx; ++j) {
        const int k = base + j, l = FS.XDL[i][j];
        const double s = DEL - FS.XDE[i][j], w = TAU - FS.XTG[i][j], m = FS.XTM[i][j];
        double sl = 1.0;
        for (int n = 0; n < l; ++n) sl *= s;
        const double ed = FS.XDC[i][j] * sl;
        const double et = FS.XTC[i][j] * tpower(w, m, TAU, lt);
        W.EXPT[k] = ed;
        W.EXPTS[k] = et;
        W.DELS[k] = s;
        W.TAUS[k] = w;
        W.DCOEF[k] = FS.XDC[i][j];
        W.TCOEF[k] = FS.XTC[i][j];
        W.DLEXP[k] = l;
        W.TLEXP[k] = m;
        W.TERM[k] = std::exp(FS.XD[i][j] * ld + FS.XT[i][j] * lt + ed + et);
    }
    XPOWERS xp;
    xp.ax = std::fabs(DEL - 1.0);
    for (int j = 1; j <= FS.NCRTRM[i]; ++j) {
        CRDER[j][0] = critical_value(i, j, TAU, DEL, xp, CRV[j]);
        W.TERM[base + nx + j] = CRDER[j][0];
    }
    CRCOLS = false;
}

void FUNDEXT(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL) {
    RES = 0.0;
    FS.IERR = 0;
    const int c = column(IDEL, ITAU);
    if (c < 0) {
        OUTWRITE(" *** FUNDEXT: IDEL OR ITAU IS OUT OF RANGE ***");
        STOPRUN(" *** FUNDEXT: IDEL OR ITAU IS OUT OF RANGE ***");
    }
    if (!FUNDCUR(TAU, DEL)) newextended(TAU, DEL);
    FundWork& W = FUNDWK();
    const int s = 4 * IDEL + ITAU + 1;
    if (ISUM != 0 && W.ARFLAG[s - 1] == '1') {
        RES = W.ARSAVE[s];
        return;
    }
    if (c != 0) crcolumns();
    const int i = FS.IFLUID, nt = FS.NTERM[i], nx = FS.NXTRM[i];
    // A sum alone takes the general terms' sum from the plan, without their per-term values.
    double sum = ISUM != 0 ? FUNDSUMG(ITAU, IDEL) : FUNDSUMT(ITAU, IDEL, 0, nt, FS.AN[i], FS.IDEXP[i], FS.TEXP[i]);
    sum += FUNDSUMT(ITAU, IDEL, nt, nx, FS.XN[i], FS.XD[i], FS.XT[i]);
    for (int j = 1; j <= FS.NCRTRM[i]; ++j) {
        W.DTERM[nt + nx + j] = CRDER[j][c];
        sum += FS.CRN[i][j] * CRDER[j][c];
    }
    if (ISUM == 0) return;
    RES = sum;
    W.ARSAVE[s] = sum;
    W.ARFLAG[s - 1] = '1';
}

void FUNDEXTSET(double TAU, double DEL, bool THIRD) {
    if (!FUNDCUR(TAU, DEL)) newextended(TAU, DEL);
    crcolumns();
    const int i = FS.IFLUID, nt = FS.NTERM[i], nx = FS.NXTRM[i];
    double sums[7], extra[7];
    FUNDSUM7G(sums, THIRD);
    FUNDSUM7(nt, nx, FS.XN[i], FS.XD[i], FS.XT[i], extra);
    for (int c = 0; c < 7; ++c) {
        // Summed in FUNDEXT's order: the general terms, the exponential extra terms, then each non-analytic term.
        double sum = sums[c];
        sum += extra[c];
        for (int j = 1; j <= FS.NCRTRM[i]; ++j) sum += FS.CRN[i][j] * CRDER[j][c];
        sums[c] = sum;
    }
    FUNDSAVE7(sums, THIRD);
}
