// Saturation within 1e-6 of the equation's own critical temperature TCE, where the Gibbs energies of the two
// phases agree to some 1e-9 of themselves and rounding limits how well the equilibrium resolves: a state SATT
// gives there must be the equation's (equal pressures and Gibbs energies of the phases, each phase mechanically
// stable, and the superancillary expansions' state wherever the expansions themselves are the equation's).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/props.h"
#include "fluid/state.h"
#include "solv_helpers.h"
#include "solvers/saturation.h"

namespace {

using solvtest::load;
using solvtest::Screen;
using solvtest::superancillary;

struct NearFluid {
    const char* file;
    const char* fixture;
};
const NearFluid NEAR_FLUIDS[] = {
    {"Co2", "CarbonDioxide"},
    {"D5", "D5"},
    {"DimethylCarbonate", "DimethylCarbonate"},
    {"R1234ze(E)", "R1234ze(E)"},
    {"R1243zf", "R1243zf"},
    {"R161", "R161"},
    {"R245fa", "R245fa"},
    {"m-Xylene", "m-Xylene"},
    {"n-Dodecane", "n-Dodecane"},
};

// GL - GV (kJ/mol) along the isotherm T from DV to DL: PL/DL - PV/DV plus the integral of P/D^2, the pressures
// relative to the vapour's (Simpson's rule on 400 steps), free of the rounding of the Gibbs energies themselves.
double gibbs_gap(double T, double DL, double DV) {
    const double PV = PFNDA(T, DV), PL = PFNDA(T, DL);
    const int n = 400;
    const double h = (DL - DV) / n;
    double sum = 0.0;
    for (int k = 0; k <= n; ++k) {
        const double d = DV + k * h;
        const double w = (k == 0 || k == n) ? 1.0 : (k % 2 ? 4.0 : 2.0);
        sum += w * (PFNDA(T, d) - PV) / (d * d);
    }
    return (PL - PV) / DL + sum * h / 3.0;
}

// Both phases at equal pressure and Gibbs energy to rounding, each with dP/dD > 0.
void expect_equilibrium(double T, double DL, double DV, const std::string& what) {
    const double PL = PFNDA(T, DL), PV = PFNDA(T, DV), RT = FS.R[FS.IFLUID] * T;
    EXPECT_GT(DL, DV) << what;
    EXPECT_NEAR(PL, PV, 1e-12 * PV) << what;
    EXPECT_LT(std::fabs(gibbs_gap(T, DL, DV)), 1e-13 * RT) << what;
    EXPECT_GT(DPDD1(T, DL), 0.0) << what;
    EXPECT_GT(DPDD1(T, DV), 0.0) << what;
}

// From 1e-6 to 1e-8 below TCE the states must be the equation's; the drawn-in approximation there is 4e-4 to
// 4e-3 off (its pressures 1e-10 apart, R161's vapour 3.8e-3 off at 1e-8). The expansions lose their digits just as
// close to TCE (their own phases are 1e-11 to 1e-10 apart in pressure at 1e-8 of it): they check the states
// where their phases are at one pressure to 1e-13. n-Dodecane's TCE lies above TC: SATT refuses the
// temperatures above TC with its message.
TEST(SattNearTce, TheEquationsPhaseEquilibrium) {
    for (const auto& f : NEAR_FLUIDS) {
        load(f.file);
        const auto sa = superancillary(f.fixture);
        ASSERT_TRUE(sa.present) << f.file;
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        for (double x : {1e-6, 1e-7, 3e-8, 1e-8}) {
            const double T = TCE * (1.0 - x);
            const std::string what = std::string(f.file) + " x " + std::to_string(x);
            double PV, PL, DV, DL;
            Screen screen;
            SATT(PV, PL, DV, DL, 0, T);
            if (FS.IERR != 0) {
                EXPECT_GT(T, FS.TC[FS.IFLUID]) << what;
                EXPECT_EQ(DL, 0.0) << what;
                EXPECT_EQ(DV, 0.0) << what;
                EXPECT_NE(screen.text(), "") << what;
                continue;
            }
            EXPECT_EQ(screen.text(), "") << what;
            expect_equilibrium(T, DL, DV, what);
            EXPECT_EQ(PV, PL) << what;
            EXPECT_NEAR(PV, PFNDA(T, DV), 1e-12 * PV) << what;
            const double sl = sa.DL(T), sv = sa.DV(T), psl = PFNDA(T, sl), psv = PFNDA(T, sv);
            if (std::fabs(psl - psv) <= 1e-13 * psv) {
                EXPECT_NEAR(DL, sl, 1e-6 * DL) << what;
                EXPECT_NEAR(DV, sv, 1e-6 * DV) << what;
                EXPECT_NEAR(PV, sa.P(T), 1e-9 * PV) << what;
            }
        }
    }
}

// SATTEQ's coexisting densities from 1e-6 to 1e-8 below TCE are the equation's.
TEST(SatteqNearTce, TheEquationsCoexistingDensities) {
    for (const auto& f : NEAR_FLUIDS) {
        load(f.file);
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        for (double x : {1e-6, 3e-7, 1e-7, 3e-8, 1e-8}) {
            const double T = TCE * (1.0 - x);
            if (T > FS.TC[FS.IFLUID]) continue;
            double DL = 0.0, DV = 0.0;
            const std::string what = std::string(f.file) + " SATTEQ x " + std::to_string(x);
            ASSERT_TRUE(SATTEQ(T, DL, DV)) << what;
            expect_equilibrium(T, DL, DV, what);
        }
    }
}

}  // namespace
