// Property functions: thermodynamic identities and the derivative relations between them, the ideal-gas limits,
// the virial coefficients from the coefficients of the equation, the derived properties and the reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

#include "eos/props.h"
#include "eos_helpers.h"
#include "fluid/idgas.h"

using namespace eostest;

static_assert(std::is_same_v<decltype(&PFNDA), PROPFN> && std::is_same_v<decltype(&HFNDA), PROPFN> &&
              std::is_same_v<decltype(&SFNDA), PROPFN> && std::is_same_v<decltype(&UFNDA), PROPFN>);

namespace {

struct Fluid {
    const char* name;
    double states[4][2];  // T K, D mol/dm3: gas, liquid, supercritical, dense supercritical
};
const Fluid FLUIDS[] = {
    {"eos_methane", {{200.0, 1.0}, {120.0, 26.5}, {300.0, 8.0}, {250.0, 22.0}}},
    {"eos_oxygen", {{200.0, 1.0}, {90.0, 36.5}, {300.0, 10.0}, {180.0, 25.0}}},
};

// d f(T, D) / dT or dD by the fourth-order central difference with a relative step.
double dT(PROPFN f, double T, double D, double h = 1e-4) {
    const double s = T * h;
    return (-f(T + 2 * s, D) + 8 * f(T + s, D) - 8 * f(T - s, D) + f(T - 2 * s, D)) / (12 * s);
}
double dD(PROPFN f, double T, double D, double h = 1e-4) {
    const double s = D * h;
    return (-f(T, D + 2 * s) + 8 * f(T, D + s) - 8 * f(T, D - s) + f(T, D - 2 * s)) / (12 * s);
}

void near_rel(double a, double b, double rtol, const char* what) {
    EXPECT_NEAR(a, b, rtol * (std::fabs(b) + 1e-12)) << what;
}

}  // namespace

TEST(Properties, EnergyIdentities) {
    for (const Fluid& f : FLUIDS) {
        load(f.name);
        for (const auto& st : f.states) {
            const double T = st[0], D = st[1];
            SCOPED_TRACE(std::string(f.name) + " T " + std::to_string(T) + " D " + std::to_string(D));
            const double G = GFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D), U = UFNDA(T, D), A = AFNDA(T, D);
            const double scale = std::fabs(H) + std::fabs(T * S);
            EXPECT_NEAR(G - H + T * S, 0.0, 1e-13 * scale);
            EXPECT_NEAR(A - (U - T * S), 0.0, 1e-13 * scale);
            EXPECT_NEAR(H - U, 1000.0 * PFNDA(T, D) / D, 1e-13 * scale);  // H = U + P v
            EXPECT_NEAR(ZFNDA(T, D), PFNDA(T, D) / (D * FS.R[1] * T), 1e-14);
        }
    }
}

// Every property against derivatives of the others: P = D^2 dA/dD, S = -dA/dT, Cv = dU/dT, the pressure
// derivatives, Cp = (dH/dT)_P, the speed of sound from (dP/dD)_S and the Joule-Thomson coefficient (dT/dP)_H.
TEST(Properties, DerivativeRelations) {
    for (const Fluid& f : FLUIDS) {
        load(f.name);
        for (const auto& st : f.states) {
            const double T = st[0], D = st[1];
            SCOPED_TRACE(std::string(f.name) + " T " + std::to_string(T) + " D " + std::to_string(D));
            const double P = PFNDA(T, D);
            near_rel(P, D * D * dD(AFNDA, T, D) / 1000.0, 1e-8, "P from A");
            near_rel(SFNDA(T, D), -dT(AFNDA, T, D), 1e-8, "S from A");
            near_rel(CVFNDA(T, D), dT(UFNDA, T, D), 1e-7, "Cv from U");
            near_rel(CVFNDA(T, D), T * dT(SFNDA, T, D), 1e-7, "Cv from S");
            const double pd = DPDD1(T, D), pt = DPDT(T, D);
            near_rel(pd, dD(PFNDA, T, D), 1e-8, "dP/dD");
            near_rel(pt, dT(PFNDA, T, D), 1e-8, "dP/dT");
            near_rel(DPDD2(T, D), dD(DPDD1, T, D), 1e-6, "d2P/dD2");
            const double hd = dD(HFNDA, T, D), cp = CPFNDA(T, D);
            near_rel(cp, dT(HFNDA, T, D) - hd * pt / pd, 1e-7, "Cp");
            near_rel(cp - CVFNDA(T, D), 1000.0 * T * pt * pt / (D * D * pd), 1e-12, "Cp - Cv");
            const double dtds = -dD(SFNDA, T, D) / dT(SFNDA, T, D);  // (dT/dD)_S
            const double w = std::sqrt((pd + pt * dtds) * 1.0e6 / FS.WM[1]);
            near_rel(WFNDA(T, D), w, 1e-7, "w");
            double bt, ct, bs, cs, beta, et, es, jt;
            PROPERTY(bt, ct, bs, cs, beta, et, es, jt, T, D);
            near_rel(bt, D * pd, 1e-13, "isothermal bulk modulus");
            near_rel(ct, 1.0 / (D * pd), 1e-13, "isothermal compressibility");
            near_rel(bs, D * (pd + pt * dtds), 1e-7, "adiabatic bulk modulus");
            near_rel(cs, 1.0 / (D * (pd + pt * dtds)), 1e-7, "adiabatic compressibility");
            near_rel(beta, dT(PFNDA, T, D) / dD(PFNDA, T, D) / D, 1e-8, "expansivity");
            near_rel(et, D * pd / P, 1e-13, "isothermal expansion coefficient");
            near_rel(es, bs / P, 1e-7, "isentropic expansion coefficient");
            near_rel(jt, -hd / pd / cp, 1e-7, "Joule-Thomson coefficient");
        }
    }
}

// ln(phi) is the Gibbs energy less that of the ideal gas at the same T and P.
TEST(Properties, FugacityCoefficientFromGibbsEnergy) {
    for (const Fluid& f : FLUIDS) {
        load(f.name);
        for (const auto& st : f.states) {
            const double T = st[0], D = st[1], P = PFNDA(T, D), G = GFNDA(T, D);
            const double phi = FUGCOE(T, D);
            FS.IDEALG = true;
            const double Gig = GFNDA(T, P / (FS.R[1] * T));
            FS.IDEALG = false;
            EXPECT_NEAR(std::log(phi), (G - Gig) / (1000.0 * FS.R[1] * T), 1e-11) << f.name << " " << T << " " << D;
        }
    }
}

TEST(Properties, IdealGasMode) {
    load("eos_oxygen");
    FS.IDEALG = true;
    const double Rj = 1000.0 * FS.R[1];
    for (double T : {60.0, 298.15, 900.0})
        for (double D : {1e-3, 1.0, 30.0}) {
            double cp0;
            IDGAS(0, T, cp0);
            EXPECT_DOUBLE_EQ(PFNDA(T, D), D * FS.R[1] * T);
            EXPECT_EQ(ZFNDA(T, D), 1.0);
            EXPECT_NEAR(CPFNDA(T, D) - CVFNDA(T, D), Rj, 1e-12 * Rj);
            EXPECT_NEAR(CPFNDA(T, D), Rj * cp0, 1e-12 * Rj * cp0);
            EXPECT_EQ(FUGCOE(T, D), 1.0);
            EXPECT_EQ(DPDD2(T, D), 0.0);
            EXPECT_NEAR(WFNDA(T, D), std::sqrt(cp0 / (cp0 - 1.0) * FS.R[1] * T * 1e6 / FS.WM[1]), 1e-12 * 300);
        }
    EXPECT_EQ(VIR2(300.0), 0.0);
    EXPECT_EQ(VIR3(300.0), 0.0);
    FS.IDEALG = false;
}

// The reference state of the file (H0, S0 at T0, P0) comes back from the ideal gas there, and the real fluid
// tends to the ideal gas as the density vanishes.
TEST(Properties, IdealGasLimitAndReferenceState) {
    load("eos_general");  // H0 1000 J/mol, S0 10 J/(mol K) at 300 K and 0.101325 MPa
    const double T0 = 300.0, D0 = 0.101325 / (FS.R[1] * T0);
    FS.IDEALG = true;
    const double hig = HFNDA(T0, D0), sig = SFNDA(T0, D0), cvig = CVFNDA(350.0, 0.5), uig = UFNDA(350.0, 0.5);
    const double hig350 = HFNDA(350.0, 0.5);
    EXPECT_NEAR(hig, 1000.0, 1e-10);
    EXPECT_NEAR(sig, 10.0, 1e-12);
    FS.IDEALG = false;
    EXPECT_NEAR(HFNDA(350.0, 1e-10), hig350, 1e-7);
    EXPECT_NEAR(UFNDA(350.0, 1e-10), uig, 1e-7);
    EXPECT_NEAR(CVFNDA(350.0, 1e-10), cvig, 1e-9);
    EXPECT_NEAR(ZFNDA(350.0, 1e-10), 1.0, 1e-9);
}

// B and C from the terms that survive at zero density: B DC = sum of N tau^t over the d = 1 terms, C DC^2 = twice
// the sum over the d = 2 terms (the exponentials of this fixture start at delta^3 for d = 2).
TEST(Properties, VirialCoefficientsFromTheTerms) {
    load("eos_general");
    for (double T : {150.0, 300.0, 700.0}) {
        const double tau = FS.TC[1] / T, dc = FS.DC[1];
        const double b = (0.5 * std::pow(tau, 0.25) - 0.8 * std::pow(tau, 1.5)) / dc;
        const double c = 2.0 * (0.3 * std::pow(tau, -0.5) + 0.02 * std::pow(tau, 6.0)) / (dc * dc);
        EXPECT_NEAR(VIR2(T), b, 1e-8 * std::fabs(b));
        EXPECT_NEAR(VIR3(T), c, 1e-8 * std::fabs(c));
    }
}

TEST(Properties, SpeedOfSoundNegativeRadicand) {
    load("eos_methane");
    const double T = 130.0, D = 5.0;  // inside the two-phase region, between the spinodals
    ASSERT_LT(DPDD1(T, D) * CPFNDA(T, D) / CVFNDA(T, D), 0.0);
    Screen screen;
    screen.begin();
    const double w = WFNDA(T, D);
    EXPECT_EQ(screen.end(), " WFNDA: NEGATIVE ARGUMENT.\n");
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(FS.IERR, 0);
}

TEST(Properties, SecondPressureDerivativeReports) {
    load("eos_general");
    Screen screen;
    screen.begin();
    EXPECT_EQ(DPDD2(300.0, 0.0), 0.0);
    const std::string text = screen.end();
    EXPECT_EQ(FS.IERR, 1);
    const std::string line = " *** DPDD2: DENSITY IS ZERO ***\n";
    ASSERT_GE(text.size(), line.size());
    EXPECT_EQ(text.substr(text.size() - line.size()), line);
    // The Martin-Hou fluid named R-114 has no third density derivative.
    load("eos_martinhou");
    EXPECT_NE(DPDD2(300.0, 5.0), 0.0);
    FS.FLNAME[1] = "R-114";
    EXPECT_EQ(DPDD2(300.0, 5.0), 0.0);
}

TEST(Properties, IdealGasPartReports) {
    load("eos_general");
    Screen screen;
    screen.begin();
    EXPECT_EQ(ALPHA0(1.0, 0.0), 0.0);
    EXPECT_EQ(FS.IERR, 1);
    FS.IERR = 0;
    EXPECT_EQ(DALP01(-1.0), 0.0);
    EXPECT_EQ(FS.IERR, 1);
    EXPECT_EQ(screen.end(), " *** ALPHA0: DEL OR TAU IS ZERO ***\n *** DALP01: TAU IS LESS THAN ZERO ***\n");
    // alpha0 against its own tau derivatives.
    const double tau = 1.3, del = 0.4, h = 1e-4;
    const double d1 = (ALPHA0(tau + h, del) - ALPHA0(tau - h, del)) / (2 * h);
    const double d2 = (DALP01(tau + h) - DALP01(tau - h)) / (2 * h);
    EXPECT_NEAR(DALP01(tau), d1, 1e-7);
    EXPECT_NEAR(DALP02(tau), d2, 1e-7);
}
