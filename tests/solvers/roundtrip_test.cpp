// Round trips on library fluids over the liquid, vapour and supercritical regions: a state (T, D) gives P, H and S,
// and every solver that takes two of them must come back to the same state. Plus the phase decision of DOFPT and
// DNEWT's refusal to cross the critical density.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solv_helpers.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/solve.h"
#include "solvers/tofd.h"

namespace {

using solvtest::load;
using solvtest::Screen;

const char* const FLUIDS[] = {"Methane", "Oxygen", "R134a", "Ammonia", "Air"};

struct State {
    const char* region;
    double T, D;
};

// States of the loaded fluid: compressed liquid and superheated vapour at two temperatures below TC (off the
// saturated densities by a few per cent), and gas-like and liquid-like supercritical states.
std::vector<State> states() {
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], DC = FS.DC[i];
    std::vector<State> out;
    for (double f : {0.3, 0.75}) {
        const double T = FS.TTRP[i] + f * (TC - FS.TTRP[i]);
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        out.push_back({"liquid", T, 1.02 * DL});
        out.push_back({"vapour", T, 0.5 * DV});
    }
    // Above TC the states stay below PHIGH as well (the density there bounds them).
    const double span = FS.THIGH[i] - TC;
    auto below_phigh = [&](double T, double D) { return std::min(D, 0.8 * DOFPT(0, T, FS.PHIGH[i])); };
    double T = TC + 0.4 * span;
    out.push_back({"supercritical gas", T, below_phigh(T, 0.3 * DC)});
    T = TC + 0.1 * span;
    out.push_back({"supercritical dense", T, below_phigh(T, std::min(1.8 * DC, 0.9 * FS.DHIGH[i]))});
    T = TC + 0.9 * span;
    out.push_back({"hot gas", T, below_phigh(T, DC)});
    return out;
}

// The target of a search is met to the tolerance convention (with a margin of rounding for the last step).
void expect_on_target(double got, double want, const std::string& what) {
    EXPECT_LE(std::fabs(got - want), 2.0 * SOLVTOL(want)) << what;
}

TEST(RoundTrip, DensityFromPressure) {
    for (const char* fluid : FLUIDS) {
        load(fluid);
        for (const auto& s : states()) {
            const double P = PFNDA(s.T, s.D);
            const std::string what = std::string(fluid) + " " + s.region;
            for (int kph : {0, s.D > FS.DC[FS.IFLUID] ? 1 : 2}) {
                const double D = DOFPT(kph, s.T, P);
                EXPECT_EQ(FS.IERR, 0) << what;
                EXPECT_NEAR(D, s.D, 1e-7 * s.D) << what << " KPH " << kph;
                expect_on_target(PFNDA(s.T, D), P, what);
            }
            const double D = DNEWT(s.D * 1.03, s.T, P);
            EXPECT_NEAR(D, s.D, 1e-8 * s.D) << what << " DNEWT";
        }
    }
}

TEST(RoundTrip, EnthalpyAndEntropyInputs) {
    for (const char* fluid : FLUIDS) {
        load(fluid);
        for (const auto& s : states()) {
            const std::string what = std::string(fluid) + " " + s.region;
            const double P = PFNDA(s.T, s.D), H = HFNDA(s.T, s.D), S = SFNDA(s.T, s.D);
            double T = 0, D = 0;
            DTOFHP(T, D, P, H);
            EXPECT_NEAR(T, s.T, 1e-7 * s.T) << what << " DTOFHP";
            EXPECT_NEAR(D, s.D, 1e-6 * s.D) << what << " DTOFHP";
            expect_on_target(HFNDA(T, D), H, what + " DTOFHP");
            DTOFPS(T, D, S, P);
            EXPECT_NEAR(T, s.T, 1e-7 * s.T) << what << " DTOFPS";
            EXPECT_NEAR(D, s.D, 1e-6 * s.D) << what << " DTOFPS";
            expect_on_target(SFNDA(T, D), S, what + " DTOFPS");
            T = TOFDH(H, s.D);
            EXPECT_NEAR(T, s.T, 1e-8 * s.T) << what << " TOFDH";
            T = TOFDS(S, s.D);
            EXPECT_NEAR(T, s.T, 1e-8 * s.T) << what << " TOFDS";
            T = TOFDP(P, s.D);
            EXPECT_NEAR(T, s.T, 1e-8 * s.T) << what << " TOFDP";
            D = DOFST(s.T, S);
            EXPECT_NEAR(D, s.D, 1e-6 * s.D) << what << " DOFST";
            expect_on_target(SFNDA(s.T, D), S, what + " DOFST");
        }
    }
}

TEST(RoundTrip, TwoPhaseInputsGiveZeroWithoutAMessage) {
    for (const char* fluid : {"Methane", "R134a"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double T = 0.8 * FS.TC[i];
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        const double HM = 0.5 * (FS.HLSAT + FS.HVSAT), SM = 0.5 * (FS.SLSAT + FS.SVSAT);
        double TV, TL, DVP, DLP;
        SATP(TV, TL, DVP, DLP, 0, PV);
        const double HV = FS.HVSAT;
        FS.MSGON = true;
        Screen screen;
        double TT = -1, DD = -1;
        DTOFHP(TT, DD, PV, HM);
        EXPECT_EQ(TT, 0.0);
        EXPECT_EQ(DD, 0.0);
        DTOFHP(TT, DD, PV, HV);  // exactly saturated vapour: both comparisons are strict
        EXPECT_EQ(TT, 0.0);
        DTOFPS(TT, DD, SM, PV);
        EXPECT_EQ(TT, 0.0);
        EXPECT_EQ(DOFST(T, SM), 0.0);
        // Along a liquid isochore inside the dome: an enthalpy below the saturated liquid's is two-phase.
        double TS, PS, D2;
        const double D = 0.5 * (DL + FS.DC[i]) + 0.4 * (DL - FS.DC[i]);
        SATD(TS, PS, D2, 0, D);
        EXPECT_EQ(TOFDH(FS.HLSAT - 100.0, D), 0.0);
        EXPECT_EQ(TOFDS(FS.SLSAT - 1.0, D), 0.0);
        FS.MSGON = false;
        EXPECT_EQ(screen.text(), "");
    }
}

// Isochores denser than the liquid at the low end of the melting line enter the range on the melting line: the
// states the sweep found not coming back (helium at 93 mol/dm3 and 373 MPa, hydrogen at 81 mol/dm3 and 1.4 GPa,
// whose entropy the equations turn back below the melting temperature) come back through D,S, D,H and P,D.
TEST(RoundTrip, DenseIsochoresFromTheMeltingLine) {
    struct Case {
        const char* fluid;
        double T, D;
    } cases[] = {{"Helium", 37.61994845, 93.21895378},
                 {"Helium", 124.8929551, 100.624191},
                 {"Hydrogen", 162.0779329, 81.15029945},
                 {"Parahyd", 256.8267872, 85.98159302}};
    for (const auto& c : cases) {
        load(c.fluid);
        const std::string what = std::string(c.fluid) + " T " + std::to_string(c.T);
        ASSERT_GT(c.D, FS.DMELTL[FS.IFLUID]) << what;
        EXPECT_NEAR(TOFDS(SFNDA(c.T, c.D), c.D), c.T, 1e-9 * c.T) << what;
        EXPECT_NEAR(TOFDH(HFNDA(c.T, c.D), c.D), c.T, 1e-9 * c.T) << what;
        EXPECT_NEAR(TOFDP(PFNDA(c.T, c.D), c.D), c.T, 1e-9 * c.T) << what;
    }
}

// Liquid isochores of water and heavy water through their density maxima, whose pressure falls from the triple
// point and rises again. Between DLTRP and the density maximum the isochore passes through the two phases between
// its two saturation temperatures: a cold-stretch state whose pressure the warm stretch does not reach comes back
// itself (P,D), and D,H and D,S between the two saturation states are two-phase (0, no message). Denser isochores
// stay liquid through their pressure minimum: a pressure on both stretches gives the warmer state, the same
// pressure at the same density above the minimum, and a warm-stretch state comes back itself.
TEST(RoundTrip, IsochoresThroughTheDensityMaximum) {
    struct Case {
        const char* fluid;
        double T, D;
        bool warm_too;  // the warm stretch reaches the state's pressure as well
    } cases[] = {{"Water", 273.7641813, 55.49905735, false},     {"Water", 273.7641813, 55.52680108, true},
                 {"Water", 275.5728068, 55.5536861, true},       {"Water", 285.0, 55.49905735, false},
                 {"Water", 285.0, 55.52680108, false},           {"HeavyWater", 277.5617484, 55.22050696, true},
                 {"HeavyWater", 279.3361492, 55.20399794, false}};
    for (const auto& c : cases) {
        load(c.fluid);
        const int i = FS.IFLUID;
        const std::string what = std::string(c.fluid) + " T " + std::to_string(c.T) + " D " + std::to_string(c.D);
        ASSERT_GT(c.D, FS.DLTRP[i]) << what;
        const double P = PFNDA(c.T, c.D);
        Screen screen;
        const double T = TOFDP(P, c.D);
        ASSERT_EQ(FS.IERR, 0) << what;
        EXPECT_EQ(screen.text(), "") << what;
        if (c.warm_too) {
            ASSERT_LT(DPDT(c.T, c.D), 0.0) << what;  // the state on the falling cold stretch
            EXPECT_GT(T, c.T + 1.0) << what;
            EXPECT_GT(DPDT(T, c.D), 0.0) << what;
            EXPECT_NEAR(PFNDA(T, c.D), P, 1e-9 * c.D * FS.R[i] * T) << what;
        } else {
            EXPECT_NEAR(T, c.T, 1e-9 * c.T) << what;
        }
        EXPECT_NEAR(TOFDH(HFNDA(c.T, c.D), c.D), c.T, 1e-9 * c.T) << what;
        EXPECT_NEAR(TOFDS(SFNDA(c.T, c.D), c.D), c.T, 1e-9 * c.T) << what;
    }
    // Inside the two phases of water's isochore 55.5 (its saturation temperatures lie either side of 277 K).
    load("Water");
    const double D = 55.5, T = 277.0;
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    ASSERT_GT(DL, D);
    Screen screen;
    EXPECT_EQ(TOFDH(HFNDA(T, D), D), 0.0);
    EXPECT_EQ(FS.IERR, 0);
    EXPECT_EQ(TOFDS(SFNDA(T, D), D), 0.0);
    EXPECT_EQ(FS.IERR, 0);
    EXPECT_EQ(screen.text(), "");
}

// The critical isochore above TC and above the equation's own critical temperature (below TC for R14, R123, RC318
// and hydrogen, above it for cyclopropane, R40 and n-heptane): SATD's state at DC starts the isochore searches,
// and D,H, D,S and P,D give the temperature back, within 5e-4 of TC as far out as 1.1 TC.
TEST(RoundTrip, CriticalIsochoreAboveTc) {
    for (const char* fluid : {"R14", "R123", "RC318", "Hydrogen", "CycloPropane", "R40", "n-Heptane"}) {
        load(fluid);
        const int i = FS.IFLUID;
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        const double D = FS.DC[i];
        for (double r : {1.0005, 1.002, 1.02, 1.1}) {
            const double T = r * std::fmax(FS.TC[i], TCE);
            if (T > FS.THIGH[i] || PFNDA(T, D) > FS.PHIGH[i]) continue;
            const std::string what = std::string(fluid) + " T/TC " + std::to_string(r);
            Screen screen;
            EXPECT_NEAR(TOFDH(HFNDA(T, D), D), T, 1e-9 * T) << what;
            EXPECT_NEAR(TOFDS(SFNDA(T, D), D), T, 1e-9 * T) << what;
            EXPECT_NEAR(TOFDP(PFNDA(T, D), D), T, 1e-9 * T) << what;
            EXPECT_EQ(screen.text(), "") << what;
        }
    }
}

// Isobars just below PC (and below the equation's own critical pressure) start P,H and P,S at SATP's state: the
// compressed liquid well below TC and the gas above it come back to 1e-8 in T and D.
TEST(RoundTrip, IsobarsJustBelowPc) {
    for (const char* fluid : {"Methane", "Co2", "R134a", "Water", "Propane", "R410A", "R13"}) {
        load(fluid);
        const int i = FS.IFLUID;
        for (double fp : {0.991, 0.995, 0.9995}) {
            const double P = fp * FS.PC[i];
            ASSERT_LT(P, PSATMX()) << fluid;
            for (double rt : {0.8, 0.95, 1.02, 1.1}) {
                const double T = rt * FS.TC[i];
                const double D = DOFPT(0, T, P);
                const std::string what =
                    std::string(fluid) + " P/PC " + std::to_string(fp) + " T/TC " + std::to_string(rt);
                ASSERT_EQ(FS.IERR, 0) << what;
                ASSERT_NEAR(PFNDA(T, D), P, 1e-9 * P) << what;
                double Tg = 0.0, Dg = 0.0;
                DTOFHP(Tg, Dg, P, HFNDA(T, D));
                EXPECT_EQ(FS.IERR, 0) << what;
                EXPECT_NEAR(Tg, T, 1e-8 * T) << what;
                EXPECT_NEAR(Dg, D, 1e-8 * D) << what;
                Tg = Dg = 0.0;
                DTOFPS(Tg, Dg, SFNDA(T, D), P);
                EXPECT_EQ(FS.IERR, 0) << what;
                EXPECT_NEAR(Tg, T, 1e-8 * T) << what;
                EXPECT_NEAR(Dg, D, 1e-8 * D) << what;
            }
        }
    }
}

// Below TC the stable phase is decided at the equation's own saturation pressure (the superancillary's), not at
// the vapour-pressure equation's, which lies up to some 3 % off it near TC (R13): 1e-8 either side of it gives the
// vapour and the liquid, each beyond its saturated density; the phase asked for is found on the other side too.
TEST(Dofpt, PhaseDecidedAtTheEquationsSaturationPressure) {
    struct Case {
        const char* fluid;
        const char* fixture;
        double TR;  // T / TC
    } cases[] = {{"Methane", "Methane", 0.7},   {"Oxygen", "Oxygen", 0.7}, {"R134a", "R134a", 0.7},
                 {"Methane", "Methane", 0.998}, {"R13", "R13", 0.998},     {"R13", "R13", 0.99}};
    for (const auto& c : cases) {
        load(c.fluid);
        const auto sa = solvtest::superancillary(c.fixture);
        const int i = FS.IFLUID;
        const double T = c.TR * FS.TC[i], PS = sa.P(T), DL = sa.DL(T), DV = sa.DV(T);
        const std::string what = std::string(c.fluid) + " T " + std::to_string(T);
        const double dv = DOFPT(0, T, PS * (1.0 - 1e-8));
        const double dl = DOFPT(0, T, PS * (1.0 + 1e-8));
        EXPECT_LT(dv, DV) << what;
        EXPECT_NEAR(dv, DV, 1e-5 * DV) << what;
        EXPECT_GT(dl, DL) << what;
        EXPECT_NEAR(dl, DL, 1e-5 * DL) << what;
        // Forced liquid and vapour on the other side of the saturation pressure: the metastable phases.
        const double ml = DOFPT(1, T, PS * (1.0 - 1e-8)), mv = DOFPT(2, T, PS * (1.0 + 1e-8));
        EXPECT_LT(ml, DL) << what;
        EXPECT_NEAR(ml, DL, 1e-5 * DL) << what;
        EXPECT_GT(mv, DV) << what;
        EXPECT_NEAR(mv, DV, 1e-5 * DV) << what;
    }
}

// The state a user typed: R13 at 301.27624 K and 3.81753429725 MPa lies 3.5e-4 below the equation's saturation
// pressure and 2.9 % above the vapour-pressure equation's: the stable state is the vapour.
TEST(Dofpt, NearTcTheVapourBelowTheEquationsSaturationPressure) {
    load("R13");
    const auto sa = solvtest::superancillary("R13");
    const double T = 301.27624, P = 3.81753429725;
    ASSERT_LT(P, sa.P(T));
    const double D = DOFPT(0, T, P);
    ASSERT_EQ(FS.IERR, 0);
    EXPECT_LT(D, sa.DV(T));
    EXPECT_NEAR(PFNDA(T, D), P, 1e-9 * P);
    EXPECT_GT(DPDD1(T, D), 0.0);
}

// Pressures far below 5e-10 MPa (propane's and propylene's triple points lie at 1.7e-10 and 7.5e-10 MPa) are
// met relative to their size: the density is the ideal gas's to within the second virial coefficient's share,
// and the temperature of the isochore comes back; densities below DLOW are found too.
TEST(Dofpt, PressuresBelowTheAbsoluteToleranceAreMetRelatively) {
    struct Case {
        const char* fluid;
        double T, P;
    } cases[] = {{"Propane", 266.78, 1.74e-9},
                 {"Propane", 300.0, 2.0e-10},
                 {"Propane", 90.0, 2.0e-10},
                 {"Propylne", 200.0, 1.0e-9},
                 {"Propylne", 100.0, 8.0e-10}};
    for (const auto& c : cases) {
        load(c.fluid);
        const int i = FS.IFLUID;
        ASSERT_GE(c.P, FS.PLOW[i]) << c.fluid;
        const std::string what = std::string(c.fluid) + " T " + std::to_string(c.T) + " P " + std::to_string(c.P);
        const double D = DOFPT(0, c.T, c.P);
        ASSERT_EQ(FS.IERR, 0) << what;
        EXPECT_NEAR(PFNDA(c.T, D), c.P, 1e-9 * c.P) << what;
        const double ideal = c.P / (FS.R[i] * c.T);
        EXPECT_NEAR(D, ideal, 1e-6 * ideal) << what;  // B P / (R T) is below 1e-7 here
        EXPECT_NEAR(TOFDP(c.P, D), c.T, 1e-8 * c.T) << what;
        EXPECT_NEAR(DNEWT(1.05 * D, c.T, c.P), D, 1e-9 * D) << what;
    }
}

// Between TC and the equation's own critical temperature (R13: 301.88 and 303.05 K, R134a: 374.18 and 374.212 K)
// the isotherm still has two phases: a pressure above the equation's saturation pressure gives the liquid, one
// below it the vapour, each stable and beyond the superancillaries' saturated density.
TEST(Dofpt, AboveTcBelowTheEquationsCriticalPointTheSaturationPressureDecides) {
    struct Case {
        const char* fluid;
        double T;
    } cases[] = {{"R13", 302.5}, {"R13", 303.0}, {"R134a", 374.2}};
    for (const auto& c : cases) {
        load(c.fluid);
        const auto sa = solvtest::superancillary(c.fluid);
        ASSERT_GT(c.T, FS.TC[FS.IFLUID]);
        ASSERT_LT(c.T, sa.tmax);
        const double PS = sa.P(c.T);
        for (double f : {1.002, 0.9999}) {  // just below PS the critical isochore alone would pick the liquid
            const std::string what = std::string(c.fluid) + " T " + std::to_string(c.T) + " P/PS " + std::to_string(f);
            const double D = DOFPT(0, c.T, f * PS);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_NEAR(PFNDA(c.T, D), f * PS, 1e-9 * PS) << what;
            EXPECT_GT(DPDD1(c.T, D), 0.0) << what;
            if (f > 1.0) {
                EXPECT_GT(D, sa.DL(c.T)) << what;
            } else {
                EXPECT_LT(D, sa.DV(c.T)) << what;
            }
        }
    }
}

TEST(Dofpt, JustAboveTcTheCriticalIsochoreDecides) {
    load("Methane");
    const int i = FS.IFLUID;
    const double T = FS.TC[i] * 1.001, PCI = PFNDA(T, FS.DC[i]);
    EXPECT_LT(DOFPT(0, T, PCI * 0.999), FS.DC[i]);
    EXPECT_GT(DOFPT(0, T, PCI * 1.001), FS.DC[i]);
}

TEST(Dofpt, IdealGasModeIsPOverRT) {
    load("Oxygen");
    const int i = FS.IFLUID;
    FS.IDEALG = true;
    for (int kph : {0, 1, 2}) EXPECT_DOUBLE_EQ(DOFPT(kph, 100.0, 1.0), 1.0 / (FS.R[i] * 100.0));
    EXPECT_DOUBLE_EQ(DNEWT(30.0, 100.0, 1.0), 1.0 / (FS.R[i] * 100.0));
    EXPECT_DOUBLE_EQ(TOFDP(1.0, 2.0), 1.0 / (FS.R[i] * 2.0));
    FS.IDEALG = false;
}

TEST(Dnewt, RefusesARootAcrossTheCriticalDensity) {
    load("R134a");
    const int i = FS.IFLUID;
    const double T = 0.7 * FS.TC[i];
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    // From a vapour-side start at a compressed-liquid pressure the steps end on the liquid root.
    FS.MSGON = true;
    Screen screen;
    EXPECT_EQ(DNEWT(0.9 * FS.DC[i], T, 10.0), 0.0);
    EXPECT_EQ(FS.IERR, 1);
    EXPECT_EQ(screen.text(), "  ***  DNEWT: THE ROOT IS NOT BOUNDED ***\n");
    // Above TC the same crossing is allowed.
    const double TS = 1.2 * FS.TC[i];
    EXPECT_NEAR(DNEWT(0.9 * FS.DC[i], TS, PFNDA(TS, 1.5 * FS.DC[i])), 1.5 * FS.DC[i], 1e-9 * FS.DC[i]);
    EXPECT_EQ(FS.IERR, 0);
    FS.MSGON = false;
}

TEST(Dofpt, FailureMessagesOnlyWhileMessagesAreOn) {
    load("R134a");
    const int i = FS.IFLUID;
    for (bool on : {true, false}) {
        FS.MSGON = on;
        Screen screen;
        // Far above any density the equation reaches: neither the bracket nor the Newton steps find it.
        EXPECT_EQ(DOFPT(1, 0.7 * FS.TC[i], 1.0e6), 0.0);
        EXPECT_NE(FS.IERR, 0);
        const std::string text = screen.text();
        EXPECT_EQ(text.find(" DNEWT: ") != std::string::npos, on) << text;
        EXPECT_EQ(text.find(" DOFPT: ") != std::string::npos, on) << text;
    }
    FS.MSGON = false;
}

}  // namespace
