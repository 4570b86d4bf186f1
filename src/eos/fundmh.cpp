// The pressure-explicit forms, integrated in closed form to residual Helmholtz energies: the Martin-Hou equation
// and the Peng-Robinson and Soave-Redlich-Kwong cubic equations. They keep no per-term values: every call
// computes its order from scratch.
//
// Both work in a volume v = 1/rho. With x = delta d/ddelta = -v d/dv the scaled density derivatives follow from the
// volume derivatives:
//   A(1,0) = -v a_v,   A(2,0) = v^2 a_vv - 2 A(1,0),   A(3,0) = -v^3 a_vvv - 6 A(2,0) - 6 A(1,0).
#include <cmath>
#include <string>
#include <string_view>

#include "eos/fundeq.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"

[[noreturn]] static void formstop(std::string_view message) {
    OUTWRITE(message);
    STOPRUN(message);
}

static bool supported(int IDEL, int ITAU) {
    if (ITAU == 0) return IDEL >= 0 && IDEL <= 3;
    if (IDEL == 0) return ITAU == 1 || ITAU == 2;
    return IDEL == 1 && ITAU == 1;
}

// The fluid name compared as a blank-padded text field.
static bool named(const std::string& name, std::string_view want) {
    std::string_view n = name;
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    return n == want;
}

// Martin-Hou:  P = R'T/(v-b) + sum(i=2..8) F_i/(v-b)^i + F_1 exp(-alpha v),
// F_i(T) = A_i + B_i T + C_i exp(-k T/TC), in the scaled volume v = 1/(D MHC1) with R' = R/MHC1. Its residual
// Helmholtz energy is
//   alpha_r = ln v - ln(v-b) + [sum F_i/((i-1)(v-b)^(i-1)) + F_1 exp(-alpha v)/alpha] / (R'T),
// the last part present only while 0 < alpha v < 250 (alpha v = 0 or large: no exponential term at all). Every
// order below is the exact derivative of this one function, so A(1,0) reproduces the pressure equation.
void FUNDMH(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL) {
    (void)ISUM;
    RES = 0.0;
    FS.IERR = 0;
    if (!supported(IDEL, ITAU)) formstop(" *** FUNDMH: IDEL OR ITAU IS OUT OF RANGE ***");
    const int sl = FS.IFLUID;
    const double TC = FS.TC[sl], T = TC / TAU, D = DEL * FS.DC[sl];
    const double v = 1.0 / (D * FS.MHC1), rho = 1.0 / v, Rp = FS.R[sl] / FS.MHC1, RT = Rp * T;
    const double s = v - FS.MHB, al = FS.MHC2, k = FS.MHK;
    const double ek = std::exp(-k / TAU);
    double F[MAXMH + 1], G[MAXMH + 1], H[MAXMH + 1];
    for (int i = 1; i <= MAXMH; ++i) {
        F[i] = FS.MHA[i] + FS.MHBT[i] * T + FS.MHCE[i] * ek;
        G[i] = FS.MHA[i] + FS.MHCE[i] * ek * (1.0 + k / TAU);
        H[i] = FS.MHCE[i] * ek * k * k / (TAU * TAU * TAU);
    }
    const double av = al * v;
    const double eav = (av != 0.0 && av < 250.0) ? std::exp(-av) : 0.0;

    // Sums over i = 2..8 of c_i / s^p for the powers each order needs.
    auto sum = [&](const double* c, auto weight, int shift) {
        double r = 0.0;
        for (int i = 2; i <= MAXMH; ++i) r += weight(i) * c[i] / std::pow(s, i + shift);
        return r;
    };
    auto integ = [](int i) { return 1.0 / (i - 1); };
    auto one = [](int) { return 1.0; };

    auto a10 = [&] { return (RT / s + sum(F, one, 0) + F[1] * eav) / (rho * RT) - 1.0; };
    auto a20 = [&](double A10) {
        return v * v *
                   (-1.0 / (v * v) + 1.0 / (s * s) +
                    (sum(
                         F, [](int i) { return double(i); }, 1) +
                     al * F[1] * eav) /
                        RT) -
               2.0 * A10;
    };

    if (ITAU == 0 && IDEL == 0) {
        RES = std::log(v) - std::log(s) + sum(F, integ, -1) / RT;
        if (eav != 0.0) RES += F[1] * eav / (al * RT);
    } else if (ITAU == 1 && IDEL == 0) {
        RES = sum(G, integ, -1) / RT;
        if (eav != 0.0) RES += G[1] * eav / (al * RT);
    } else if (ITAU == 2) {
        RES = sum(H, integ, -1) * TAU * TAU / (Rp * TC);
        if (eav != 0.0) RES += H[1] * eav * TAU * TAU / (al * Rp * TC);
    } else if (ITAU == 1) {
        RES = (sum(G, one, 0) + G[1] * eav) / (rho * RT);
    } else if (IDEL == 1) {
        RES = a10();
    } else if (IDEL == 2) {
        RES = a20(a10());
    } else {
        if (named(FS.FLNAME[sl], "R-114")) return;
        const double A10 = a10(), A20 = a20(A10);
        const double D3 = 2.0 / (v * v * v) - 2.0 / (s * s * s) -
                          (sum(
                               F, [](int i) { return double(i * (i + 1)); }, 2) +
                           al * al * F[1] * eav) /
                              RT;
        RES = -v * v * v * D3 - 6.0 * A20 - 6.0 * A10;
    }
}

// Cubic equations  P = RT/(v-b) - a/(v^2 + u b v + w b^2),  a = ac alpha(T), alpha = (1 + m (1 - sqrt(T/TC)))^2,
// with the constants of Peng-Robinson (IEOS 10) or Soave-Redlich-Kwong (otherwise). Integrated,
//   alpha_r = ln v - ln(v-b) + a/(R T) ln(Y)/Delta,  Y = (2v + ub - Delta)/(2v + ub + Delta).
//   alpha_r = ln v - ln(v-b) + a/(R T) G(v),  G' = 1/Q,  G'' = -Q1/Q^2,  G''' = 2 Q1^2/Q^3 - 2/Q^2,
// with Q = v^2 + u b v + w b^2 and Q1 = 2v + u b. Every order, the third density derivative included, is the
// exact derivative of this function, so that the second pressure derivative is exact as well.
void FUNDPR(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL) {
    (void)ISUM;
    RES = 0.0;
    FS.IERR = 0;
    if (!supported(IDEL, ITAU)) formstop(" *** FUNDPR: IDEL OR ITAU IS OUT OF RANGE ***");
    const int sl = FS.IFLUID;
    const double R = FS.R[sl], TC = FS.TC[sl], PC = FS.PC[sl], om = FS.ACEN[sl];
    double u, w, b, ac, m;
    if (FS.IEOS[sl] == 10) {
        u = 2.0;
        w = -1.0;
        b = 0.0778 * R * TC / PC;
        ac = 0.45724 * R * R * TC * TC / PC;
        m = 0.37464 + 1.54226 * om - 0.26992 * om * om;
    } else {
        u = 1.0;
        w = 0.0;
        b = 0.08664 * R * TC / PC;
        ac = 0.42748 * R * R * TC * TC / PC;
        m = 0.48 + double(1.574f) * om - 0.176 * om * om;
    }
    const double T = TC / TAU, v = 1.0 / (DEL * FS.DC[sl]);
    const double sq = 1.0 + m * (1.0 - std::sqrt(1.0 / TAU));
    const double alpha = sq * sq, a = ac * alpha;
    const double Delta = std::sqrt(u * b * u * b - 4.0 * w * b * b);
    const double pp = 2.0 * v + u * b + Delta, pm = 2.0 * v + u * b - Delta;
    const double Y = pm / pp, Q = v * v + u * b * v + w * b * b;
    const double lnYD = std::log(Y) / Delta;
    const double W1 = alpha + m * ((1.0 + m) / std::sqrt(TAU) - m / TAU);
    const double W2 =
        m * std::sqrt(alpha / (TAU * TAU * TAU)) + m * (m / (TAU * TAU) - 0.5 * (1.0 + m) / std::pow(TAU, 1.5));
    const double A10 = v / (v - b) - 1.0 - a * v / (R * T * Q);
    auto a20 = [&] {
        return v * v *
                   (-1.0 / (v * v) + 1.0 / ((v - b) * (v - b)) +
                    a / (R * T * Delta) * (4.0 / (pp * pp) - 4.0 / (pm * pm))) -
               2.0 * A10;
    };
    if (ITAU == 0 && IDEL == 0)
        RES = std::log(v) - std::log(v - b) + a / (R * T) * lnYD;
    else if (ITAU == 0 && IDEL == 1)
        RES = A10;
    else if (ITAU == 0 && IDEL == 2)
        RES = a20();
    else if (ITAU == 0) {
        const double Q1 = 2.0 * v + u * b, s = v - b;
        const double G3 = 2.0 * Q1 * Q1 / (Q * Q * Q) - 2.0 / (Q * Q);
        RES = -v * v * v * (2.0 / (v * v * v) - 2.0 / (s * s * s) + a / (R * T) * G3) - 6.0 * a20() - 6.0 * A10;
    } else if (ITAU == 1 && IDEL == 0)
        RES = TAU * (ac / (R * TC)) * lnYD * W1;
    else if (ITAU == 2)
        RES = TAU * TAU * (ac / (R * TC)) * lnYD * W2;
    else
        RES = -TAU * (ac / (R * TC)) * (v / Q) * W1;
}
