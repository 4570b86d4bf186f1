// Where the messages of the saturation and phase-boundary routines appear, the message switch they keep, and their
// edge cases: the bounds of SATT and SATP, the ancillary state near TC and with refinement off, the
// Clausius-Clapeyron liquid, SATH's survey and two vapour states, SATS.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "solv_helpers.h"
#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"

namespace {

using solvtest::load;
using solvtest::Screen;

TEST(SatMessages, OutOfRangeInputs) {
    load("R134a");
    const int i = FS.IFLUID;
    struct Case {
        const char* what;
        int kind;  // 0 SATT, 1 SATP, 2 SATD
        double x;
        const char* line;
    } cases[] = {
        {"below TTRP", 0, FS.TTRP[i] - 0.01, " ***   SATT: INPUT TEMPERATURE < TTRP ***\n"},
        {"above TC", 0, FS.TC[i] + 0.01, " ***   SATT: INPUT TEMPERATURE > TC ***\n"},
        {"below PTRP", 1, 0.9 * FS.PLTRP[i], " ***   SATP: INPUT PRESSURE < PTRP ***\n"},
        {"above PC", 1, 1.01 * FS.PC[i], " ***   SATP: INPUT PRESSURE > PC ***\n"},
        {"thin vapour", 2, 0.5 * FS.DVTRP[i], " ***   SATD: D < DTRP VAPOR ***\n"},
        {"dense liquid", 2, 1.01 * FS.DLTRP[i], " ***   SATD: INPUT DENSITY > DTRP LIQUID ***\n"},
    };
    for (bool msgon : {true, false}) {  // printed whatever the message switch holds
        for (const auto& c : cases) {
            FS.MSGON = msgon;
            Screen screen;
            double a = -1, b = -1, d = -1, e = -1;
            if (c.kind == 0) SATT(a, b, d, e, 0, c.x);
            if (c.kind == 1) SATP(a, b, d, e, 0, c.x);
            if (c.kind == 2) SATD(a, b, d, 0, c.x);
            EXPECT_EQ(screen.text(), c.line) << c.what;
            EXPECT_EQ(FS.IERR, 1) << c.what;
            EXPECT_EQ(a, 0.0);
            EXPECT_EQ(d, 0.0);
            EXPECT_EQ(FS.MSGON, msgon);
        }
    }
    FS.MSGON = false;
}

TEST(SatMessages, QuietSearchesAndTheSwitchRestored) {
    load("Methane");
    const int i = FS.IFLUID;
    for (bool msgon : {true, false}) {
        FS.MSGON = msgon;
        Screen screen;
        double PV, PL, DV, DL, TV, TL, T, P, D2;
        for (double tr : {0.6, 0.9, 0.99, 0.9999}) {
            SATT(PV, PL, DV, DL, 0, tr * FS.TC[i]);
            EXPECT_EQ(FS.MSGON, msgon);
            SATP(TV, TL, DV, DL, 0, PV);
            EXPECT_EQ(FS.MSGON, msgon);
            SATD(T, P, D2, 0, DL);
            EXPECT_EQ(FS.MSGON, msgon);
        }
        EXPECT_EQ(screen.text(), "");
    }
    FS.MSGON = false;
}

TEST(Satt, BoundsAreInclusiveAndNearTcTheStateIsTheEquations) {
    load("Oxygen");
    const int i = FS.IFLUID;
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, FS.TTRP[i]);
    EXPECT_EQ(FS.IERR, 0);
    EXPECT_GT(DL, 0.0);
    // At TC itself the state is the equation's too. Oxygen's and methane's equations have their critical points
    // 18 and 0.003 mK above the TC that reduces them: their two phases still differ there (the curve stays
    // continuous). R14's lies 0.11 K below TC: at TC the phases have merged at the equation's critical density.
    for (const char* fluid : {"Oxygen", "Methane", "R14"}) {
        load(fluid);
        const auto sa = solvtest::superancillary(fluid);
        const double T = FS.TC[i];
        SATT(PV, PL, DV, DL, 0, T);
        EXPECT_EQ(FS.IERR, 0) << fluid;
        if (sa.tmax > T) {
            // Within 1e-7 of its critical temperature (methane) the equilibrium is drawn in by a power law from
            // 1e-7 below it: to some 1e-5.
            const double tol = sa.tmax - T < 1e-7 * T ? 1e-5 : 1e-6;
            EXPECT_NEAR(PV, sa.P(T), 1e-9 * PV) << fluid;
            EXPECT_NEAR(DL, sa.DL(T), tol * DL) << fluid;
            EXPECT_NEAR(DV, sa.DV(T), tol * DV) << fluid;
            EXPECT_GT(DL, DV) << fluid;
        } else {
            EXPECT_EQ(DL, DV) << fluid;
            EXPECT_NEAR(DL, sa.DL(sa.tmax), 1e-4 * DL) << fluid;  // the expansions' end is the critical point
            EXPECT_NEAR(PV, PFNDA(T, DL), 1e-12 * PV) << fluid;
        }
    }
    load("Oxygen");
    const auto sa = solvtest::superancillary("Oxygen");
    // Above 0.9997 TC, where the ancillary state is some 1e-3 off, the phases are the equation's.
    for (double tr : {0.9998, 0.99995}) {
        const double T = tr * FS.TC[i];
        SATT(PV, PL, DV, DL, 0, T);
        EXPECT_EQ(FS.IERR, 0);
        EXPECT_EQ(PV, PL);
        EXPECT_NEAR(PV, sa.P(T), 1e-9 * PV) << T;
        EXPECT_NEAR(DL, sa.DL(T), 1e-8 * DL) << T;
        EXPECT_NEAR(DV, sa.DV(T), 1e-8 * DV) << T;
    }
}

TEST(Satt, RefinementOffGivesTheAncillaryStateWithTheEquationsCaloricValues) {
    load("R134a");
    const int i = FS.IFLUID;
    const double keep = FS.MAXWFL[i];
    FS.MAXWFL[i] = -2.0;
    const double T = 0.7 * FS.TC[i];
    double PV, PL, DV, DL, TV, TL;
    SATT(PV, PL, DV, DL, 0, T);
    double p = 0, dl = 0, dv = 0;
    P2PEQ(1, T, p);
    D2PEQ(1, T, dl);
    D2PEQ(2, T, dv);
    EXPECT_EQ(PL, p);
    EXPECT_EQ(DL, dl);
    EXPECT_EQ(DV, dv);
    EXPECT_EQ(FS.HLSAT, HFNDA(T, dl));
    EXPECT_EQ(FS.SVSAT, SFNDA(T, dv));
    SATP(TV, TL, DV, DL, 0, p);
    EXPECT_EQ(TL, TOFP2P(1, p));
    FS.MAXWFL[i] = keep;
}

TEST(Satt, AirBubbleAndDewPressuresDiffer) {
    load("Air");
    const int i = FS.IFLUID;
    for (double tr : {0.5, 0.7, 0.9}) {
        const double T = tr * FS.TC[i];
        double PV, PL, DV, DL, pb = 0, pd = 0;
        SATT(PV, PL, DV, DL, 0, T);
        P2PEQ(1, T, pb);
        P2PEQ(2, T, pd);
        EXPECT_EQ(PL, pb);  // air's flag refines the densities only
        EXPECT_EQ(PV, pd);
        EXPECT_GT(PL, PV);
        EXPECT_NEAR(PFNDA(T, DL), PL, 1e-9 * PL + 5e-10);
        EXPECT_NEAR(PFNDA(T, DV), PV, 1e-9 * PV + 5e-10);
        // At one pressure the bubble point is colder than the dew point.
        double TV, TL;
        SATP(TV, TL, DV, DL, 0, PL);
        EXPECT_LT(TL, TV);
        EXPECT_NEAR(TL, T, 1e-6 * T);
    }
}

TEST(Clap, LiquidFromTheVapourAndTheVapourPressureSlope) {
    load("Oxygen");
    const int i = FS.IFLUID;
    for (double tr : {0.45, 0.7, 0.9}) {
        // With the upper density bound pulled below the liquid, the liquid's caloric values come from the
        // Clausius-Clapeyron equation; the ancillary vapour-pressure slope is close to the equation's.
        const double T = tr * FS.TC[i];
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        const double HL = FS.HLSAT, SL = FS.SLSAT, HV = FS.HVSAT;
        const double keep = FS.DHIGH[i];
        FS.DHIGH[i] = 0.99 * DL;
        SATT(PV, PL, DV, DL, 0, T);
        FS.DHIGH[i] = keep;
        EXPECT_EQ(FS.HVSAT, HV);
        EXPECT_NEAR(FS.HLSAT, HL, 2e-3 * (HV - HL)) << T;
        EXPECT_NEAR(FS.SLSAT, SL, 2e-3 * (HV - HL) / T) << T;
        double P0 = 0;  // the slope's own pressure, the ancillary one
        P2PEQ(1, T, P0);
        EXPECT_NEAR(FS.HLSAT - FS.ULSAT, 1000.0 * P0 / DL, 1e-9 * std::fabs(FS.HLSAT));
    }
}

TEST(Clap, OneSidedSlopesAtTheEndsOfTheRange) {
    load("Oxygen");
    const int i = FS.IFLUID;
    // Near TLOW and TC the difference formulas stay inside [TLOW, TC]: the values stay finite and no warning of the
    // vapour-pressure equation appears. Above TC only the console line.
    for (double T : {FS.TLOW[i] + 0.01, FS.TC[i] - 0.01, 0.8 * FS.TC[i]}) {
        Screen screen;
        double SL, HL, UL;
        CLAP(SL, HL, UL, 100.0, 5000.0, 1.0, 30.0, T);
        EXPECT_TRUE(std::isfinite(HL));
        EXPECT_LT(HL, 5000.0);
        EXPECT_EQ(screen.text(), "");
    }
    Screen screen;
    double SL = -1, HL = -1, UL = -1;
    CLAP(SL, HL, UL, 100.0, 5000.0, 1.0, 30.0, 160.0);
    EXPECT_EQ(HL, 0.0);
    EXPECT_EQ(screen.text(), "  *** CLAP:  TSAT  160.0000 > TC  154.5810 for Oxygen   ***\n");
}

TEST(PhaseBoundary, EnthalpyAndEntropyOnTheCurves) {
    load("Methane");
    const int i = FS.IFLUID;
    const double T = 0.8 * FS.TC[i];
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    const double HL = FS.HLSAT, HV = FS.HVSAT, SL = FS.SLSAT, SV = FS.SVSAT;
    EXPECT_EQ(H2PEQ(1, T), HL);
    EXPECT_EQ(H2PEQ(2, T), HV);
    EXPECT_EQ(S2PEQ(1, T), SL);
    EXPECT_EQ(S2PEQ(2, T), SV);
    double D = 0, PM = 0;
    D2PEQ(3, T, D);
    EXPECT_EQ(H2PEQ(3, T), HFNDA(T, D));
    P2PEQ(3, T, PM);
    EXPECT_NEAR(PFNDA(T, D), PM, 1e-9 * PM);
    Screen screen;
    EXPECT_EQ(H2PEQ(4, T), 0.0);
    EXPECT_EQ(S2PEQ(0, T), 0.0);
    EXPECT_EQ(screen.text(),
              " ***  H2PEQ: IPHASE NOT SET TO 1, 2, OR 3 *** \n ***  S2PEQ: IPHASE NOT SET TO 1, 2, OR 3 *** \n");
}

TEST(PhaseBoundary, NoMeltingLineGivesZero) {
    load("R134a");  // its bounds found no usable melting equation
    EXPECT_FALSE(FS.MELTOK[FS.IFLUID]);
    EXPECT_EQ(H2PEQ(3, 200.0), 0.0);
    EXPECT_EQ(S2PEQ(3, 200.0), 0.0);
}

TEST(Sath, SurveysOncePerFluidAndFindsTheStates) {
    for (const char* fluid : {"Oxygen", "R134a"}) {
        load(fluid);
        const int i = FS.IFLUID;
        double T2, T1, P2, P1, D2, D1;
        int iph = 1;
        std::string first, second;
        const double TL = 0.7 * FS.TC[i];
        const double HL = H2PEQ(1, TL), HV = H2PEQ(2, TL);
        {
            Screen screen;
            SATH(iph, T2, T1, P2, P1, D2, D1, HL);
            first = screen.text();
        }
        EXPECT_EQ(first, " Working ...\n") << fluid;
        EXPECT_EQ(iph, 1);
        EXPECT_NEAR(T1, TL, 1e-6 * TL);
        {
            Screen screen;
            iph = 1;
            SATH(iph, T2, T1, P2, P1, D2, D1, HV);
            second = screen.text();
        }
        EXPECT_EQ(second, "") << fluid;
        // A saturated-vapour enthalpy: one state below the maximum of the vapour enthalpy, and, when it lies between
        // the top value and the maximum, one above it as well.
        EXPECT_TRUE(iph == 1 || iph == 2);
        const double TV = T2 != 0.0 ? T2 : T1;
        EXPECT_NEAR(TV, TL, 1e-6 * TL) << fluid;
        EXPECT_NEAR(H2PEQ(2, TV), HV, 1e-6) << fluid;
        iph = 1;
        SATH(iph, T2, T1, P2, P1, D2, D1, 1.0e9);
        EXPECT_EQ(iph, 0);
        EXPECT_EQ(T1, 0.0);
    }
}

TEST(Sats, FindsTheSaturationStateOfAnEntropy) {
    load("Methane");
    const int i = FS.IFLUID;
    for (int side : {1, 2}) {
        const double T0 = 0.75 * FS.TC[i];
        const double S = S2PEQ(side, T0);
        int iph = 0;
        double T, D;
        SATS(iph, T, D, S);
        EXPECT_EQ(iph, side);
        EXPECT_NEAR(T, T0, 1e-6 * T0);
        EXPECT_NEAR(SFNDA(T, D), S, 1e-5);
    }
    int iph = 1;
    double T, D;
    SATS(iph, T, D, FS.SVTRP[i] + 1.0);
    EXPECT_EQ(iph, 0);
}

TEST(Tofp2p, TriplePointRules) {
    load("Oxygen");
    const int i = FS.IFLUID;
    EXPECT_EQ(TOFP2P(1, FS.PLTRP[i]), FS.TTRP[i]);
    EXPECT_EQ(FS.IERR, 0);
    double PM = 0;
    P2PEQ(3, FS.TTRP[i], PM);
    EXPECT_EQ(TOFP2P(3, 0.5 * PM), FS.TTRP[i]);
    EXPECT_EQ(FS.IERR, 0);
    const double T = 0.8 * FS.TC[i];
    double P = 0;
    P2PEQ(1, T, P);
    EXPECT_NEAR(TOFP2P(1, P), T, 1e-9 * T);
    double D = 0;
    D2PEQ(2, T, D);
    EXPECT_NEAR(TOFD2P(2, D), T, 1e-8 * T);
    load("R134a");
    EXPECT_EQ(TOFP2P(3, 100.0), FS.TLOW[FS.IFLUID]);  // no usable melting line
}

TEST(Tofdp, InsideTheDomeBelowTheSaturationPressureIsNotBounded) {
    load("Methane");
    const int i = FS.IFLUID;
    double PV, PL, DV, DL;
    const double T = 0.8 * FS.TC[i];
    SATT(PV, PL, DV, DL, 0, T);
    FS.MSGON = true;
    Screen screen;
    EXPECT_EQ(TOFDP(0.5 * PV, 0.5 * (DL + DV)), 0.0);
    EXPECT_EQ(FS.IERR, 1);
    EXPECT_EQ(screen.text(), "  ***  TOFDP: THE ROOT IS NOT BOUNDED ***\n");
    FS.MSGON = false;
}

}  // namespace
