// The derived range of validity: its corners for library fluids checked against the equation itself, and the
// edge cases of a vapour-only range, a file without a melting equation and a Maxwell flag of -3.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

#include "../support/screen.h"
#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/bounds.h"
#include "solvers/saturation.h"
#include "state/load.h"

namespace {

std::string fixture(const char* name) { return std::string(VELD_TEST_DIR) + "fixtures/" + name; }

// With the solver messages on, as the program loads a fluid.
void load(std::string name) {
    FS.IDEALG = false;
    const bool msgon = FS.MSGON;
    FS.MSGON = true;
    READREF(1, name);
    FS.MSGON = msgon;
}

// The oxygen fixture with texts replaced (each edit a pair applied to its first occurrence) and cut before a
// marker, loaded into slot 1.
void load_oxygen(std::initializer_list<std::pair<std::string, std::string>> edits, const std::string& cut = "") {
    std::ifstream in(fixture("bounds_oxygen"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    if (!cut.empty()) text = text.substr(0, text.find(cut));
    const std::string path = "/tmp/bounds_oxygen_" + std::to_string(getpid());
    std::ofstream(path) << text;
    load(path);
    std::remove(path.c_str());
}

using Screen = ScreenCapture;

// The upper corners: (THIGH, DTHPH) and (TDHPH, DHIGH) are at PHIGH, within the range's temperatures and density.
void expect_upper_corners(const std::string& f) {
    const int i = FS.IFLUID;
    EXPECT_NEAR(PFNDA(FS.THIGH[i], FS.DTHPH[i]), FS.PHIGH[i], 1e-9 * FS.PHIGH[i]) << f;
    EXPECT_EQ(FS.HTHPH[i], HFNDA(FS.THIGH[i], FS.DTHPH[i])) << f;
    EXPECT_NEAR(PFNDA(FS.TDHPH[i], FS.DHIGH[i]), FS.PHIGH[i], 1e-9 * FS.PHIGH[i]) << f;
    EXPECT_EQ(FS.SDHPH[i], SFNDA(FS.TDHPH[i], FS.DHIGH[i])) << f;
    EXPECT_EQ(FS.HDHPH[i], HFNDA(FS.TDHPH[i], FS.DHIGH[i])) << f;
    EXPECT_LE(FS.DTHPH[i], FS.DHIGH[i]) << f;
    EXPECT_GE(FS.TDHPH[i], FS.TLOW[i]) << f;
    EXPECT_LE(FS.TDHPH[i], FS.THIGH[i]) << f;
}

const char* const RANGE = "42.24 80.0 2000.0 54.361";

TEST(Bounds, LibraryCornersLieOnTheirCurves) {
    for (const char* fluid : {"Methane", "Oxygen", "R134a", "Ammonia", "Air", "Argon", "OrthoHydrogen"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const std::string f = fluid;
        // The low-temperature saturation state is SATT's at TLOW.
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, FS.TLOW[i]);
        EXPECT_EQ(FS.DLTRP[i], DL) << f;
        EXPECT_EQ(FS.DVTRP[i], DV) << f;
        EXPECT_EQ(FS.PLTRP[i], PL) << f;
        EXPECT_EQ(FS.PVTRP[i], PV) << f;
        EXPECT_EQ(FS.HLTRP[i], FS.HLSAT) << f;
        EXPECT_EQ(FS.SVTRP[i], SFNDA(FS.TLOW[i], DV)) << f;
        expect_upper_corners(f);
        EXPECT_DOUBLE_EQ(FS.DMINTH[i], FS.PLOW[i] / (FS.R[i] * FS.THIGH[i])) << f;
        EXPECT_DOUBLE_EQ(FS.DMINTL[i], FS.PLOW[i] / (FS.R[i] * FS.TLOW[i])) << f;
        EXPECT_EQ(FS.PLOW[i], std::min(1.0e-6, FS.PLTRP[i])) << f;
        if (FS.MELTOK[i]) {
            // The densest state is on the melting line at PHIGH, or lower down it where DHIGH meets it.
            double PM = 0;
            P2PEQ(3, FS.TMELTH[i], PM);
            EXPECT_NEAR(PM, FS.PMELTH[i], 1e-9 * PM) << f;
            EXPECT_EQ(FS.DMELTH[i], FS.DHIGH[i]) << f;
            EXPECT_NEAR(PFNDA(FS.TMELTH[i], FS.DMELTH[i]), FS.PMELTH[i], 1e-8 * FS.PMELTH[i]) << f;
            EXPECT_LE(FS.SMELTL[i], FS.SLTRP[i]) << f;
        } else {
            EXPECT_EQ(FS.DHIGH[i], FS.DLTRP[i]) << f;
            EXPECT_EQ(FS.TMELTH[i], FS.TLOW[i]) << f;
        }
        EXPECT_EQ(FS.TLIQL[i], FS.TLOW[i]) << f;
        EXPECT_GE(FS.MAXWFL[i], -1.0) << f;
    }
}

TEST(Bounds, AirKeepsItsTwoLowPressures) {
    load("Air");
    const int i = FS.IFLUID;
    double pb = 0, pd = 0;
    P2PEQ(1, FS.TLOW[i], pb);
    P2PEQ(2, FS.TLOW[i], pd);
    // Air's Maxwell flag leaves the ancillary pressures as they are.
    EXPECT_EQ(FS.PLTRP[i], pb);
    EXPECT_EQ(FS.PVTRP[i], pd);
    EXPECT_GT(FS.PLTRP[i], FS.PVTRP[i]);
}

TEST(Bounds, NoMeltingEquationCapsTheDensityAtTheSaturatedLiquid) {
    load_oxygen({}, "PM\n");
    const int i = FS.IFLUID;
    EXPECT_FALSE(FS.MELTOK[i]);
    EXPECT_EQ(FS.DHIGH[i], FS.DLTRP[i]);
    EXPECT_EQ(FS.DMELTH[i], FS.DLTRP[i]);
    EXPECT_EQ(FS.HMELTL[i], FS.HLTRP[i]);
}

TEST(Bounds, DensityBoundReachingThighBelowPhigh) {
    // Without a melting equation the density stops at the saturated liquid at TLOW, and at 300 K that isochore is
    // still far below 5000 MPa: the highest pressure of the range is the isochore's at THIGH, where the two upper
    // corners meet. The load says nothing.
    Screen screen;
    load_oxygen({{RANGE, "42.24 5000.0 300.0 54.361"}}, "PM\n");
    EXPECT_EQ(screen.text(), "");
    const int i = FS.IFLUID;
    EXPECT_FALSE(FS.MELTOK[i]);
    EXPECT_EQ(FS.DHIGH[i], FS.DLTRP[i]);
    EXPECT_LT(FS.PHIGH[i], 5000.0);
    EXPECT_EQ(FS.DTHPH[i], FS.DHIGH[i]);
    EXPECT_EQ(FS.TDHPH[i], 300.0);
    expect_upper_corners("oxygen to 300 K");
    // Every temperature of the range reaches the density bound at or below PHIGH.
    for (double T : {100.0, 200.0, 299.0}) EXPECT_LT(PFNDA(T, FS.DHIGH[i]), FS.PHIGH[i]) << T;
}

TEST(Bounds, WithAMeltingEquationTheDensityStopsAtTheMeltingLine) {
    load_oxygen({{RANGE, "60.0 80.0 2000.0 54.361"}});
    const int i = FS.IFLUID;
    EXPECT_TRUE(FS.MELTOK[i]);
    double TM = FS.TMELTH[i], PM = 0;
    P2PEQ(3, TM, PM);
    EXPECT_NEAR(PM, 80.0, 1e-7);
    EXPECT_NEAR(PFNDA(TM, FS.DHIGH[i]), 80.0, 1e-7);
}

TEST(Bounds, VapourOnlyRange) {
    // DHIGH below DC and THIGH below TC: the equation covers the vapour up to 140 K only. The file's Maxwell flag
    // still asks for the liquid, which the range leaves out; the load succeeds, and says nothing of a liquid it
    // was never meant to find, even with the solver messages on.
    Screen screen;
    load_oxygen({{RANGE, "5.0 80.0 140.0 60.0"}});
    EXPECT_EQ(screen.text(), "");
    const int i = FS.IFLUID;
    const double TLIQL = FS.TLIQL[i], PLIQL = FS.PLIQL[i];
    double PV, PL, DV, DL;
    FS.TLIQL[i] = 0.0;  // the saturation state at THIGH, as the bounds saw it
    SATT(PV, PL, DV, DL, 0, 140.0);
    EXPECT_LE(FS.PHIGH[i], PV);
    EXPECT_LE(FS.DHIGH[i], DV);
    EXPECT_LE(FS.MAXWFL[i], -1.0);
    // The bounds of such a range: the dew point at THIGH caps density and pressure, and is the saturation state
    // at the density bound; the melting line, which at that pressure lies below TLOW, bounds nothing.
    EXPECT_DOUBLE_EQ(FS.DHIGH[i], DV);
    EXPECT_DOUBLE_EQ(FS.PHIGH[i], PV);
    EXPECT_NEAR(TLIQL, 140.0, 1e-6);
    EXPECT_NEAR(PLIQL, PV, 1e-6 * PV);
    EXPECT_GT(FS.DMELTH[i], 0.0);
    EXPECT_TRUE(std::isfinite(FS.SMELTL[i]) && std::isfinite(FS.HMELTL[i]));
}

TEST(Bounds, LowPressureBoundFollowsTheTriplePoint) {
    // At 54.361 K oxygen's vapour pressure is 1.5e-4 MPa, above 1e-6 MPa; moving TLOW (and the triple point) to 42 K
    // drops it below.
    load_oxygen({});
    EXPECT_EQ(FS.PLOW[FS.IFLUID], 1.0e-6);
    load_oxygen({{"54.361 1.0 1", "41.0 1.0 1"}, {RANGE, "44.0 80.0 2000.0 42.0"}});
    const int i = FS.IFLUID;
    EXPECT_LT(FS.PLTRP[i], 1.0e-6);
    EXPECT_EQ(FS.PLOW[i], FS.PLTRP[i]);
}

TEST(Bounds, MaxwellFlagMinusThreeDerivesNothing) {
    load_oxygen({{"54.361 1.0 1", "54.361 -3 1"}});
    const int i = FS.IFLUID;
    for (double v :
         {FS.DLTRP[i], FS.PLTRP[i], FS.HLTRP[i], FS.TLIQL[i], FS.TMELTH[i], FS.DTHPH[i], FS.TDHPH[i], FS.DMINTH[i]})
        EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(FS.MELTOK[i]);
    EXPECT_EQ(FS.DHIGH[i], 42.24);
    EXPECT_EQ(FS.PLOW[i], 1.0e-6);
}

TEST(Dhigh2, HeliumBelowFifteenKelvin) {
    load_oxygen({});
    const int i = FS.IFLUID;
    const std::string keep = FS.FLNAME[i];
    double dh = 0;
    DHIGH2(10.0, 1.0, dh);
    EXPECT_EQ(dh, FS.DHIGH[i]);  // only the fluid named Helium is special
    FS.FLNAME[i] = "Helium";
    struct Case {
        double T, P, DH;
    } cases[] = {{10.0, 1.0, 47.0},
                 {10.0, 4.0, 47.0},
                 {10.0, 10.0, 36.0 * std::pow(10.0, 0.161683) + 2.0},
                 {20.0, 10.0, FS.DHIGH[i]}};
    for (const auto& c : cases) {
        DHIGH2(c.T, c.P, dh);
        EXPECT_DOUBLE_EQ(dh, c.DH) << c.T << " " << c.P;
    }
    FS.FLNAME[i] = keep;
}

}  // namespace
