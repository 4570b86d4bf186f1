// Saturation of the pseudo-pure fluids (air and the refrigerant blends) up to TC: the published bubble and dew
// pressures with the equation's liquid at the first and vapour at the second, each on its own branch of the
// isotherm, continuous and with the liquid the denser; where the equation has no liquid at the bubble pressure
// (just below its own critical temperature, for R410A and R507A) a failure with its message, never a state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solv_helpers.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"

namespace {

using solvtest::load;
using solvtest::Screen;

double bubble(double T) {
    double P = 0.0;
    P2PEQ(1, T, P);
    return P;
}

double dew(double T) {
    double P = 0.0;
    P2PEQ(2, T, P);
    return P;
}

double satt_dv(double T) {
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    return DV;
}

// The lowest pressure of the isotherm's dense branch (where it rises with the density) above DFROM, sampled.
double dense_branch_minimum(double T, double DFROM) {
    double low = INFINITY;
    for (int k = 0; k <= 4000; ++k) {
        const double D = DFROM * (1.0 + 2.0 * k / 4000.0);
        if (DPDD1(T, D) > 0.0) low = std::fmin(low, PFNDA(T, D));
    }
    return low;
}

// From 0.97 TC to TC (its last 1e-4 densely): each phase at its own pressure to 1e-9, mechanically stable, the
// liquid denser and lower in enthalpy, the liquid line falling and the vapour line rising in T without a step
// larger than the neighbouring ones allow, and both lines ending at TC in one state at PC.
TEST(BubbleDew, AirUpToTcIsTheEquationAtThePublishedPressures) {
    load("Air");
    const int i = FS.IFLUID;
    const double TC = FS.TC[i];
    std::vector<double> ts;
    for (int k = 0; k <= 60; ++k) ts.push_back(TC * (0.97 + 0.0299 * k / 60.0));
    for (double x : {1e-4, 5e-5, 2e-5, 1e-5, 5e-6, 2e-6, 1e-6, 1e-7, 1e-9, 0.0}) ts.push_back(TC * (1.0 - x));
    double dlprev = INFINITY, dvprev = 0.0;
    for (double T : ts) {
        const std::string what = "T " + std::to_string(T);
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        ASSERT_EQ(FS.IERR, 0) << what;
        EXPECT_EQ(PL, bubble(T)) << what;
        EXPECT_EQ(PV, dew(T)) << what;
        EXPECT_NEAR(PFNDA(T, DL), PL, 1e-9 * PL) << what;
        EXPECT_NEAR(PFNDA(T, DV), PV, 1e-9 * PV) << what;
        EXPECT_GT(DPDD1(T, DL), 0.0) << what;
        EXPECT_GT(DPDD1(T, DV), 0.0) << what;
        if (T < TC) {
            EXPECT_GT(DL, DV) << what;
            EXPECT_LT(FS.HLSAT, FS.HVSAT) << what;
        }
        EXPECT_LE(DL, dlprev) << what;
        EXPECT_GE(DV, dvprev) << what;
        dlprev = DL;
        dvprev = DV;
    }
    // At TC both lines end at PC in one state.
    EXPECT_EQ(dlprev, dvprev);
    EXPECT_NEAR(PFNDA(TC, dlprev), FS.PC[i], 1e-9 * FS.PC[i]);
}

// Each density of both lines near TC gives its state back through SATD (the liquid's down to the density at which
// the lines meet, below DC for air), and each pressure through SATP: T to 1e-8, the phase's pressure and density.
TEST(BubbleDew, AirNearTcComesBackThroughItsDensityAndPressure) {
    load("Air");
    const int i = FS.IFLUID;
    const double TC = FS.TC[i];
    for (double x : {0.02, 0.005, 1e-3, 3e-4, 1e-4, 3e-5, 1e-5}) {
        const double T = TC * (1.0 - x);
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        ASSERT_EQ(FS.IERR, 0);
        for (int phase : {1, 2}) {
            const std::string what = "T " + std::to_string(T) + " phase " + std::to_string(phase);
            const double D = phase == 1 ? DL : DV, P = phase == 1 ? PL : PV;
            EXPECT_EQ(SATDPH(D), phase) << what;
            double TS, PS, D2;
            SATD(TS, PS, D2, 0, D);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_NEAR(TS, T, 1e-8 * T) << what;
            EXPECT_NEAR(PS, P, 1e-8 * P) << what;
            EXPECT_EQ(D2, 0.0) << what;
            if (P > FS.PC[i]) continue;  // air's bubble line rises above PC close below TC; SATP stops at PC
            double TV, TL, DVP, DLP;
            SATP(TV, TL, DVP, DLP, 0, P);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_NEAR(phase == 1 ? TL : TV, T, 1e-8 * T) << what;
            EXPECT_NEAR(phase == 1 ? DLP : DVP, D, 1e-7 * D) << what;
        }
    }
    // DC itself lies above the density at which the lines meet: a liquid's, found close below TC.
    double PV, PL, DV, DL, T, P, D2;
    SATT(PV, PL, DV, DL, 0, TC);
    ASSERT_LT(DL, FS.DC[i]);
    EXPECT_EQ(SATDPH(FS.DC[i]), 1);
    SATD(T, P, D2, 0, FS.DC[i]);
    ASSERT_EQ(FS.IERR, 0);
    EXPECT_LT(T, TC);
    EXPECT_NEAR(PFNDA(T, FS.DC[i]), bubble(T), 1e-8 * P);
    EXPECT_NE(FS.HLSAT, 0.0);
    EXPECT_EQ(FS.HVSAT, 0.0);
}

// Along the bubble and dew lines of the blends and air below 0.97 TC (R410A at 207 K among them), each phase's
// density gives its temperature and its own line's pressure back through SATD to 1e-8: the steep liquid asks
// for its density to far better than the pressure.
TEST(BubbleDew, BothLinesComeBackThroughTheirDensities) {
    for (const char* fluid : {"R410A", "R404A", "R407C", "R507A", "Air"}) {
        load(fluid);
        const int i = FS.IFLUID;
        std::vector<double> ts = {207.0};
        for (int k = 0; k <= 40; ++k) ts.push_back(FS.TTRP[i] + (0.97 * FS.TC[i] - FS.TTRP[i]) * k / 40.0);
        for (double T : ts) {
            if (T < FS.TTRP[i] || T > 0.97 * FS.TC[i]) continue;
            double PV, PL, DV, DL;
            SATT(PV, PL, DV, DL, 0, T);
            ASSERT_EQ(FS.IERR, 0) << fluid << " " << T;
            for (int phase : {1, 2}) {
                const std::string what =
                    std::string(fluid) + " T " + std::to_string(T) + " phase " + std::to_string(phase);
                const double D = phase == 1 ? DL : DV, P = phase == 1 ? PL : PV;
                double TS, PS, D2;
                SATD(TS, PS, D2, 0, D);
                ASSERT_EQ(FS.IERR, 0) << what;
                EXPECT_NEAR(TS, T, 1e-8 * T) << what;
                EXPECT_NEAR(PS, P, 1e-8 * P) << what;
                EXPECT_NEAR(PFNDA(TS, D), P, 1e-8 * P) << what;
            }
        }
    }
}

// SES36's bubble and dew lines are one (equal pressures at each temperature): near TC, where each phase is found on
// its own branch, SATD of either saturated density gives the temperature, the pressure and the other phase's
// density of the state, both phases' records with them, as below 0.97 TC.
TEST(BubbleDew, OneLineGivesTheOtherPhaseThroughSatd) {
    load("SES36");
    const int i = FS.IFLUID;
    const double TC = FS.TC[i];
    ASSERT_EQ(FS.PLTRP[i], FS.PVTRP[i]);
    for (double f : {0.96, 0.9701, 0.9724, 0.98, 0.987}) {
        const double T = f * TC;
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        ASSERT_EQ(FS.IERR, 0) << f;
        ASSERT_EQ(PL, PV) << f;
        ASSERT_NEAR(PFNDA(T, DL), PL, 1e-9 * PL) << f;
        ASSERT_NEAR(PFNDA(T, DV), PV, 1e-9 * PV) << f;
        for (int phase : {1, 2}) {
            const std::string what = std::to_string(f) + " phase " + std::to_string(phase);
            const double D = phase == 1 ? DL : DV, other = phase == 1 ? DV : DL;
            double TS, PS, D2;
            SATD(TS, PS, D2, 0, D);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_NEAR(TS, T, 1e-8 * T) << what;
            EXPECT_NEAR(PS, PL, 1e-8 * PL) << what;
            EXPECT_NEAR(D2, other, 1e-8 * other) << what;
            EXPECT_NE(FS.HLSAT, 0.0) << what;
            EXPECT_NE(FS.HVSAT, 0.0) << what;
        }
    }
}

// Just below their equations' own critical temperatures the bubble pressures of R410A and R507A lie below the
// lowest pressure of the isotherm's liquid branch: no liquid of the equation has them. SATT fails with its message
// there and gives no state; SATD finds the dew line's vapour all the same, and the isochore through DC, whose
// liquid no bubble state has (R507A), is searched above TC.
TEST(BubbleDew, NoLiquidAtTheBubblePressureIsAFailure) {
    struct Case {
        const char* fluid;
        double below;  // K below the equation's critical temperature
    } cases[] = {{"R410A", 0.01}, {"R507A", 0.01}};
    for (const auto& c : cases) {
        load(c.fluid);
        const int i = FS.IFLUID;
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        ASSERT_LT(TCE, FS.TC[i]) << c.fluid;
        const double T = TCE - c.below;
        ASSERT_LT(bubble(T), dense_branch_minimum(T, DCE)) << c.fluid;
        double PV = 1, PL = 1, DV = 1, DL = 1;
        Screen screen;
        SATT(PV, PL, DV, DL, 0, T);
        EXPECT_EQ(FS.IERR, 2) << c.fluid;
        EXPECT_EQ(PV + PL + DV + DL, 0.0) << c.fluid;
        // the message says why: the equation has no saturation state there
        EXPECT_NE(screen.text().find(" ***   SATT: THE EQUATION HAS NO LIQUID AT THE BUBBLE PRESSURE ***"),
                  std::string::npos)
            << c.fluid;
        // The vapour at the dew pressure exists and comes back through its density.
        const double P = dew(T);
        double lo = 0.5 * DCE, hi = DCE;  // the dilute branch: bisection below the vapour spinodal
        for (int k = 0; k < 200 && DPDD1(T, hi) <= 0.0; ++k) hi *= 0.999;
        for (int k = 0; k < 100; ++k) (PFNDA(T, 0.5 * (lo + hi)) < P ? lo : hi) = 0.5 * (lo + hi);
        double TS, PS, D2;
        SATD(TS, PS, D2, 0, lo);
        ASSERT_EQ(FS.IERR, 0) << c.fluid;
        EXPECT_NEAR(TS, T, 1e-8 * T) << c.fluid;
        EXPECT_NEAR(PS, P, 1e-8 * P) << c.fluid;
    }
    // R507A's isochore DC above TC: P,D gives the temperature back.
    load("R507A");
    const int i = FS.IFLUID;
    for (double r : {1.002, 1.02, 1.1}) {
        const double T = r * FS.TC[i], D = FS.DC[i];
        Screen screen;
        EXPECT_NEAR(TOFDP(PFNDA(T, D), D), T, 1e-9 * T) << r;
        EXPECT_EQ(FS.IERR, 0) << r;
        EXPECT_EQ(screen.text(), "") << r;
    }
}

// R404A's dew pressure falls with the 0.2 power of TC - T: within 1e-12 K of TC its vapour density steps by up
// to 1.5e-3 from one double of T to the next. A density in such a step is the state at the nearer of the two
// temperatures, at the equation's pressure there: R404A's DC among them, whose isochore above TC then comes back
// through P,D.
TEST(BubbleDew, TheVapourStepsAtTcAreStatesToOneRoundingOfT) {
    load("R404A");
    const int i = FS.IFLUID;
    const double TC = FS.TC[i];
    double PV, PL, DV0, DL, DV1;
    SATT(PV, PL, DV1, DL, 0, TC);
    SATT(PV, PL, DV0, DL, 0, std::nextafter(TC, 0.0));
    ASSERT_GT(DV1 - DV0, 1e-3 * DV1);  // the last step
    std::vector<double> ds;
    for (double f : {0.2, 0.5, 0.8}) ds.push_back(DV0 + f * (DV1 - DV0));
    ds.push_back(FS.DC[i]);
    for (double D : ds) {
        const std::string what = "D " + std::to_string(D);
        double T, P, D2;
        SATD(T, P, D2, 0, D);
        ASSERT_EQ(FS.IERR, 0) << what;
        EXPECT_LE(TC - T, 1e-11 * TC) << what;
        EXPECT_EQ(P, PFNDA(T, D)) << what;
        // The vapour lines at T and at its neighbour on the side of D straddle D.
        const double other = std::nextafter(T, satt_dv(T) < D ? TC + 1.0 : 0.0);
        EXPECT_LE((satt_dv(T) - D) * (satt_dv(other) - D), 0.0) << what;
    }
    const double T = 1.01 * TC, D = FS.DC[i];
    EXPECT_NEAR(TOFDP(PFNDA(T, D), D), T, 1e-9 * T);
}

}  // namespace
