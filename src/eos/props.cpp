// Property functions of the Helmholtz energy. Each one asks FUNDEQ for the derivatives of its formula, in the
// formula's order; FUNDEQ's saved results make the repeated requests of one report line free.
#include "eos/props.h"

#include <cmath>
#include <string>
#include <string_view>

#include "eos/fundeq.h"
#include "eos/fundwork.h"
#include "fluid/idgas.h"
#include "fluid/state.h"
#include "platform/console.h"

// tau = TC/T and delta = D/DC of the active slot. The functions of one state ask for them a few dozen times, so the
// quotients of the last (T, D) and critical constants are kept (the same quotients, so the same bits).
struct REDUCED {
    double T = 0.0, D = 0.0, TC = 0.0, DC = 0.0, tau = 0.0, del = 0.0;
};
static REDUCED RD;

static const REDUCED& reduced(double T, double D) {
    const int i = FS.IFLUID;
    if (T != RD.T || D != RD.D || FS.TC[i] != RD.TC || FS.DC[i] != RD.DC || RD.TC == 0.0)
        RD = {T, D, FS.TC[i], FS.DC[i], FS.TC[i] / T, D / FS.DC[i]};
    return RD;
}

// A(IDEL, ITAU) at (T, D) of the active slot.
static double ar(int IDEL, int ITAU, double T, double D) {
    const REDUCED& r = reduced(T, D);
    double res;
    if (!FUNDSAVED(res, ITAU, IDEL, r.tau, r.del)) FUNDEQ(res, 1, ITAU, IDEL, r.tau, r.del);
    return res;
}

static double rj() { return 1000.0 * FS.R[FS.IFLUID]; }

// tau = TC/T: the kept quotient where T is the temperature of the last state.
static double taux(double T) {
    const double TC = FS.TC[FS.IFLUID];
    return T == RD.T && TC == RD.TC && RD.TC != 0.0 ? RD.tau : TC / T;
}

// delta = D/DC: the kept quotient where D is the density of the last state.
static double delx(double D) {
    const double DC = FS.DC[FS.IFLUID];
    return D == RD.D && DC == RD.DC && RD.TC != 0.0 ? RD.del : D / DC;
}

// The ideal-gas functions take tau and work at T = TC/tau; the quotient of the last (TC, tau) is kept.
struct TEMPOF {
    bool ok = false;
    double TC = 0.0, TAU = 0.0, T = 0.0;
};
static TEMPOF TT;

static double tempof(double TAU) {
    const double TC = FS.TC[FS.IFLUID];
    if (!TT.ok || TAU != TT.TAU || TC != TT.TC) TT = {true, TC, TAU, TC / TAU};
    return TT.T;
}

// The last results of DALP01 and DALP02 with every value they were formed from: the functions of one state ask
// for them several times (the heat capacities through the speed of sound), and a repeated request with the same
// inputs gives the same bits without its divisions.
struct DALPMEMO {
    bool ok = false;
    double TAU = 0.0, TC = 0.0, H0 = 0.0, IG = 0.0, value = 0.0;
};
static DALPMEMO M01, M02;

double ALPHA0(double TAU, double DEL) {
    const int i = FS.IFLUID;
    const double T = tempof(TAU), D = DEL * FS.DC[i];
    if (D <= 0.0 || T <= 0.0) {
        SCRWRITE(" *** ALPHA0: DEL OR TAU IS ZERO ***");
        FS.IERR = 1;
        return 0.0;
    }
    double h, s;
    if (!IDGSAVED(1, T, h)) IDGAS(1, T, h);
    if (!IDGSAVED(2, T, s)) IDGAS(2, T, s);
    return (FS.H0[i] + h) / T - (FS.S0[i] + s) + std::log(D * FS.R[i] * T / FS.P0[i]) + FS.SMIX[i] - 1.0;
}

double DALP01(double TAU) {
    if (TAU < 0.0) {
        SCRWRITE(" *** DALP01: TAU IS LESS THAN ZERO ***");
        FS.IERR = 1;
        return 0.0;
    }
    const int i = FS.IFLUID;
    const double T = tempof(TAU), TC = FS.TC[i], H0 = FS.H0[i];
    double h;
    if (!IDGSAVED(1, T, h)) IDGAS(1, T, h);
    if (!(M01.ok && TAU == M01.TAU && TC == M01.TC && H0 == M01.H0 && h == M01.IG))
        M01 = {true, TAU, TC, H0, h, (H0 + h - T) / TC};
    return M01.value;
}

double DALP02(double TAU) {
    const double T = tempof(TAU);
    double cp;
    if (!IDGSAVED(0, T, cp)) IDGAS(0, T, cp);
    if (!(M02.ok && TAU == M02.TAU && cp == M02.IG)) M02 = {true, TAU, 0.0, 0.0, cp, (1.0 - cp) / (TAU * TAU)};
    return M02.value;
}

void PROPSET(double T, double D, bool THIRD) {
    const int i = FS.IFLUID;
    if (T <= 0.0) return;
    const double tau = FS.TC[i] / T;
    // The reduced state as the property functions form it, kept for them.
    RD = {T, D, FS.TC[i], FS.DC[i], tau, D / FS.DC[i]};
    FUNDSET(tau, RD.del, THIRD);
    // The ideal-gas functions take tau and go back to the temperature TC/tau, which need not be T to the last bit:
    // the set is formed where they will look for it.
    IDGSET(FS.TC[i] / tau);
}

double PFNDA(double T, double D) { return D * FS.R[FS.IFLUID] * T * (1.0 + ar(1, 0, T, D)); }

double ZFNDA(double T, double D) { return 1.0 + ar(1, 0, T, D); }

double AFNDA(double T, double D) {
    const double tau = taux(T), a0 = ALPHA0(tau, delx(D));
    return rj() * T * (a0 + ar(0, 0, T, D));
}

double GFNDA(double T, double D) {
    const double tau = taux(T), a0 = ALPHA0(tau, delx(D));
    const double a00 = ar(0, 0, T, D);
    return rj() * T * (1.0 + a0 + a00 + ar(1, 0, T, D));
}

double UFNDA(double T, double D) {
    const double tau = taux(T), a0t = DALP01(tau);
    return rj() * T * (tau * a0t + ar(0, 1, T, D));
}

double HFNDA(double T, double D) {
    const double tau = taux(T), a0t = DALP01(tau);
    const double a01 = ar(0, 1, T, D);
    return rj() * T * (1.0 + tau * a0t + a01 + ar(1, 0, T, D));
}

double SFNDA(double T, double D) {
    const double tau = taux(T), a0t = DALP01(tau);
    const double a01 = ar(0, 1, T, D);
    const double a0 = ALPHA0(tau, delx(D));
    return rj() * (tau * a0t + a01 - a0 - ar(0, 0, T, D));
}

double CVFNDA(double T, double D) {
    const double tau = taux(T), a0tt = DALP02(tau);
    return -rj() * (tau * tau * a0tt + ar(0, 2, T, D));
}

// Cp from Cv at the same state.
static double cpof(double cv, double T, double D) {
    const double a10 = ar(1, 0, T, D), a11 = ar(1, 1, T, D), a20 = ar(2, 0, T, D);
    const double x = 1.0 + a10 - a11;
    return cv + rj() * x * x / (1.0 + 2.0 * a10 + a20);
}

double CPFNDA(double T, double D) { return cpof(CVFNDA(T, D), T, D); }

double DPDD1(double T, double D) {
    const double a10 = ar(1, 0, T, D), a20 = ar(2, 0, T, D);
    return FS.R[FS.IFLUID] * T * (1.0 + 2.0 * a10 + a20);
}

double WFNDA(double T, double D) {
    const double cv = CVFNDA(T, D), cp = cpof(cv, T, D), pd = DPDD1(T, D);
    const double x = pd * 1.0e6 * (cp / cv) / FS.WM[FS.IFLUID];
    if (x < 0.0) {
        MESSAGE(" WFNDA: NEGATIVE ARGUMENT.");
        return 0.0;
    }
    return std::sqrt(x);
}

static bool isr114() {
    std::string_view n = FS.FLNAME[FS.IFLUID];
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    return n == "R-114";
}

double DPDD2(double T, double D) {
    const double a10 = ar(1, 0, T, D), a20 = ar(2, 0, T, D), a30 = ar(3, 0, T, D);
    if (D == 0.0) {
        SCRWRITE(" *** DPDD2: DENSITY IS ZERO ***");
        FS.IERR = 1;
        return 0.0;
    }
    if (a30 == 0.0 && isr114()) return 0.0;
    return T * FS.R[FS.IFLUID] * (2.0 * a10 + 4.0 * a20 + a30) / D;
}

double DPDT(double T, double D) {
    const double a10 = ar(1, 0, T, D), a11 = ar(1, 1, T, D);
    return FS.R[FS.IFLUID] * D * (1.0 + a10 - a11);
}

double FUGCOE(double T, double D) {
    const double a00 = ar(0, 0, T, D), a10 = ar(1, 0, T, D);
    return std::exp(a00 + a10) / (1.0 + a10);
}

// The virial coefficients come from the residual derivatives at a vanishing density of 1e-9 mol/dm3.
double VIR2(double T) { return ar(1, 0, T, 1.0e-9) * 1.0e9; }

double VIR3(double T) { return ar(2, 0, T, 1.0e-9) / (1.0e-9 * 1.0e-9); }

void PROPERTY(double& BULKT, double& COMPT, double& BULKS, double& COMPS, double& BETA, double& EXPT, double& EXPS,
              double& AJT, double T, double D) {
    const double P = PFNDA(T, D), W = WFNDA(T, D), PD = DPDD1(T, D), PT = DPDT(T, D), CP = CPFNDA(T, D);
    EXPT = D * PD / P;
    BULKT = EXPT * P;
    COMPT = 1.0 / (EXPT * P);
    EXPS = W * W / (1.0e6 * (P / D) / FS.WM[FS.IFLUID]);
    BULKS = EXPS * P;
    COMPS = BULKS == 0.0 ? 0.0 : 1.0 / (EXPS * P);
    BETA = PT / PD / D;
    AJT = 1000.0 * (T * BETA - 1.0) / (D * CP);
}
