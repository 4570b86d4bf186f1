// DOFPT at and near the critical temperature, where the isotherm is flat (a pressure met to 5e-10 of itself says
// little about the density) and, just below the equation's own critical temperature, carries loops whose unstable
// middle must never be returned. Every density found is checked against the equation itself: its pressure, its
// slope and, for states given by (T, D), the density found by an independent scan of the whole isotherm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/state.h"
#include "solv_helpers.h"
#include "solvers/density.h"
#include "solvers/saturation.h"

namespace {

using solvtest::load;

// The largest relative pressure deviation from P on the densities between DA and DB: zero-width in pressure means
// the two densities are the same state to what the equation's rounding can tell.
double pressure_spread(double T, double P, double DA, double DB) {
    double worst = 0.0;
    for (int k = 0; k <= 8; ++k) worst = std::fmax(worst, std::fabs(PFNDA(T, DA + (DB - DA) * k / 8.0) - P) / P);
    return worst;
}

// The roots of P(T, D) = P where the isotherm rises, found by a scan from 0.4 to 2.5 DC (steps of 1e-3 of the density)
// and bisection of each upward crossing to adjacent doubles.
std::vector<double> rising_roots(double T, double P) {
    const int i = FS.IFLUID;
    const double lo = 0.4 * FS.DC[i], hi = std::fmin(2.5 * FS.DC[i], FS.DHIGH[i]);
    std::vector<double> roots;
    const int n = 1000;
    double xa = lo, fa = PFNDA(T, xa) - P;
    for (int k = 1; k <= n; ++k) {
        const double xb = lo * std::pow(hi / lo, double(k) / n), fb = PFNDA(T, xb) - P;
        if (fa < 0.0 && fb >= 0.0) {
            double a = xa, b = xb;
            for (int j = 0; j < 200; ++j) {
                const double m = 0.5 * (a + b);
                if (m <= a || m >= b) break;
                (PFNDA(T, m) - P < 0.0 ? a : b) = m;
            }
            roots.push_back(0.5 * (a + b));
        }
        xa = xb;
        fa = fb;
    }
    return roots;
}

struct Case {
    const char* fluid;
    double P, T, D;  // D: the density whose pressure P is at T
};

// States printed wrongly before: a density on the unstable branch (dP/dD < 0) just below the equation's critical
// temperature of dimethyl carbonate, and densities 1e-4 off on the flat critical isotherm of chlorine.
TEST(DofptCritical, FlatIsothermsGiveTheEquationsState) {
    const Case cases[] = {
        {"DimethylCarbonate", 4.908754939287171, 557.0, 3.9813075741519874},
        {"Chlorine", 7.642384849427625, 416.8654, 7.87407137381926},
    };
    for (const Case& c : cases) {
        load(c.fluid);
        const double D = DOFPT(0, c.T, c.P);
        ASSERT_EQ(FS.IERR, 0) << c.fluid;
        EXPECT_LE(std::fabs(PFNDA(c.T, D) - c.P), 1e-10 * c.P) << c.fluid;
        EXPECT_GT(DPDD1(c.T, D), 0.0) << c.fluid;
        EXPECT_LE(pressure_spread(c.T, c.P, D, c.D), 1e-12) << c.fluid << " D " << D << " expected " << c.D;
    }
}

// At TC, the equation's own critical temperature and within 1e-3 of either, states (T, D) on the rising parts of
// the isotherm between 0.5 and 2 PC come back from their pressure: the density of the scan (the lowest Gibbs
// energy where the isotherm reaches P more than once), its pressure to 1e-10 and a positive slope. Where the
// pressure says nothing more about the density, the two densities need only be the same state in pressure: to
// 1e-12 (some ten times the rounding of the pressure of the longer equations) within 1e-3 of the equation's
// critical temperature, to the search's 1e-10 farther off (at the TC of an equation reduced by other values).
// Air and the blend take their phase from the bubble and dew lines: any of their rising roots will do.
TEST(DofptCritical, NearCriticalStatesComeBackOnEveryForm) {
    const char* const names[] = {
        "R134a",    "R22", "R13",   "Methane",         "Argon", "Co2",       "Water", "Chlorine", "DimethylCarbonate",
        "Nitrogen", "Air", "R410A", "CarbonylSulfide", "D4",    "R1234ze(E)"};
    for (const std::string name : names) {
        load(name);
        const int i = FS.IFLUID;
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        const bool own_equilibrium = FS.MAXWFL[i] > 0.0;
        int checked = 0;
        for (double base : {FS.TC[i], TCE}) {
            for (double off : {-1e-3, -1e-5, -1e-7, 0.0, 1e-7, 1e-5, 1e-3}) {
                const double T = base * (1.0 + off);
                for (int k = 0; k <= 20; ++k) {
                    const double D0 = FS.DC[i] * (0.5 + 1.5 * k / 20.0);
                    if (!(DPDD1(T, D0) > 0.0)) continue;
                    const double P = PFNDA(T, D0);
                    if (P < 0.5 * FS.PC[i] || P > 2.0 * FS.PC[i]) continue;
                    const std::vector<double> roots = rising_roots(T, P);
                    ASSERT_FALSE(roots.empty());
                    const std::string where = name + " T=" + std::to_string(T) + " D=" + std::to_string(D0);
                    const double D = DOFPT(0, T, P);
                    ASSERT_EQ(FS.IERR, 0) << where;
                    ++checked;
                    EXPECT_LE(std::fabs(PFNDA(T, D) - P), 1e-10 * P) << where;
                    EXPECT_GT(DPDD1(T, D), 0.0) << where;
                    double best = roots[0], spread = 1.0;
                    for (double r : roots) {
                        if (GFNDA(T, r) < GFNDA(T, best)) best = r;
                        spread = std::fmin(spread, pressure_spread(T, P, D, r));
                    }
                    if (own_equilibrium || roots.size() == 1) spread = pressure_spread(T, P, D, best);
                    EXPECT_LE(spread, std::fabs(T / TCE - 1.0) <= 1e-3 ? 1e-12 : 1e-10)
                        << where << ": " << D << " expected " << best;
                }
            }
        }
        EXPECT_GT(checked, 40) << name;
    }
}

}  // namespace

namespace {

// Away from the critical temperature the search still stops at 5e-10 of the pressure; the result meets it to
// 1e-10 (R13 at its TC, 0.4 % below its equation's critical temperature, was 4e-10 off). Air's compressed liquid
// 1 % below its critical temperature lies outside the bracket of its ancillary liquid density: the isotherm's own
// liquid branch gives it (DOFPT failed there).
TEST(DofptCritical, PressureMetTo1e10AndTheLiquidTheBracketMisses) {
    const Case cases[] = {
        {"R13", 4.7411371855193201, 301.84981199999999, 8.6350190000000069},
        {"R13", 6.8055657368951801, 301.84981199999999, 9.6099404999999933},
        {"Air", 3.5872093095153352, 131.30488800000001, 14.887972500000096},
        {"Air", 3.4871246422815139, 130.54607777347729, 16.193934999999946},
    };
    for (const Case& c : cases) {
        load(c.fluid);
        const double D = DOFPT(0, c.T, c.P);
        ASSERT_EQ(FS.IERR, 0) << c.fluid << " " << c.T;
        EXPECT_LE(std::fabs(PFNDA(c.T, D) - c.P), 1e-10 * c.P) << c.fluid << " " << c.T;
        EXPECT_GT(DPDD1(c.T, D), 0.0) << c.fluid;
        EXPECT_LE(pressure_spread(c.T, c.P, D, c.D), 1e-10) << c.fluid << " D " << D << " expected " << c.D;
    }
}

}  // namespace

namespace {

// At the published critical point (TC, DC), with the pressure the equation gives there. Where the isotherm rises
// through DC, DC is the root, but the rounding of the pressure hides it within some 5e-5 of itself (water): the
// root is the middle of that band, within 2e-6 of DC. Where the equation's critical temperature lies a little
// above TC, DC is in the unstable middle of the loop (dP/dD < 0) and the root is the stable one on a rising branch.
TEST(DofptCritical, ThePublishedCriticalPoint) {
    int rising = 0, looped = 0;
    for (const char* fluid : {"Water", "Nitrogen", "Chlorine", "D4", "Methane", "Argon", "Co2", "CarbonylSulfide",
                              "DimethylCarbonate", "Ethane", "Propane", "R125"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double T = FS.TC[i], DC = FS.DC[i], P = PFNDA(T, DC);
        const double D = DOFPT(0, T, P);
        ASSERT_EQ(FS.IERR, 0) << fluid;
        EXPECT_LE(std::fabs(PFNDA(T, D) - P), 1e-10 * P) << fluid;
        EXPECT_GT(DPDD1(T, D), 0.0) << fluid;
        if (DPDD1(T, DC) > 0.0) {
            ++rising;
            EXPECT_NEAR(D, DC, 2e-6 * DC) << fluid;
        } else {
            ++looped;
            EXPECT_GT(std::fabs(D - DC), 1e-6 * DC) << fluid;
        }
    }
    EXPECT_GE(rising, 3);
    EXPECT_GE(looped, 3);
}

}  // namespace

namespace {

// The vapour asked for (KPH 2) just below dimethyl carbonate's equation critical temperature: its bracket ends at
// the coexisting vapour density drawn towards the critical density, on the unstable middle of the loop, where the
// pressure already met the search's tolerance. The vapour branch's own root comes back.
TEST(DofptCritical, APhaseAskedForIsNeverTheUnstableMiddle) {
    load("DimethylCarbonate");
    const double P = 4.908754939287171, T = 557.0, DV = 3.9813075741519874;
    const double D = DOFPT(2, T, P);
    ASSERT_EQ(FS.IERR, 0);
    EXPECT_GT(DPDD1(T, D), 0.0);
    EXPECT_LE(std::fabs(PFNDA(T, D) - P), 1e-10 * P);
    EXPECT_LE(pressure_spread(T, P, D, DV), 1e-12) << D;
}

}  // namespace
