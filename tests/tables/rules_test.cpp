// The end rules of the tables and the inputs they refuse, each with the input that would otherwise go wrong.
#include "table_helpers.h"

#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"

using namespace tabtest;

namespace {

// A row is written once, at the end when the range ends there, and never beyond the end.
TEST(TableEnds, RowsUpToTheEndAndNoneTwice) {
    use("R134a");
    double TV, TL, DV, DL;
    SATP(TV, TL, DV, DL, 0, 1.0);
    ASSERT_GT(TL, 310.0);
    SATD(TV, TL, DV, 0, 0.1);
    ASSERT_LT(TV, 300.0);  // the isochore 0.1 mol/dm3 is single-phase at 300 K
    struct {
        const char* keys;
        std::vector<Want> want;
    } cases[] = {
        {"1\n1\n300 300 10\n", {single(300.0, DOFPT(1, 300.0, 1.0))}},  // start = end: one row
        // A range shorter than one increment below the saturation temperature: the end, and no saturated rows.
        {"1\n1\n300 310 50\n", {single(300.0, DOFPT(1, 300.0, 1.0)), single(310.0, DOFPT(1, 310.0, 1.0))}},
        {"3\n0.1\n300 300 10\n", {single(300.0, 0.1)}},  // the isochore's first row at the end: one row
    };
    for (const auto& c : cases) {
        const Visit v(c.keys);
        expect_rows(v.rows, c.want, c.keys);
    }
}

// The isobar crosses the saturation line once, even when its end lies less than one step above the crossing.
TEST(TableEnds, IsobarCrossesOnceBeforeAnEndWithinOneStep) {
    use("R134a");
    const double P = 1.0;
    double TV, TL, DV, DL;
    SATP(TV, TL, DV, DL, 0, P);
    ASSERT_GT(TL, 305.0);
    ASSERT_LT(TL, 320.0);
    std::vector<Want> want{single(300.0, DOFPT(1, 300.0, P))};
    want.push_back(saturated(true, TL, DL, P));
    want.push_back(saturated(false, TV, DV, P));
    for (double T : {320.0, 325.0}) want.push_back(single(T, DOFPT(2, T, P)));
    const Visit v("1\n1\n300 325 20\n");
    expect_rows(v.rows, want, "R134a at 1 MPa to 325 K");
}

// An isenthalp whose saturated row lies below the end goes on to the end, even where the next grid pressure lies
// beyond it.
TEST(TableEnds, IsenthalpReachesItsEndAfterTheSaturatedRow) {
    use("R134a");
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, 250.0);
    const double H = FS.HLSAT;
    int IPHASE = 0;
    double T2, T1, P2, P1, D2, D1, T, D;
    SATH(IPHASE, T2, T1, P2, P1, D2, D1, H);
    ASSERT_LT(P1, 0.3);
    SATT(PV, PL, DV, DL, 0, T1);
    std::vector<Want> want{saturated(true, T1, D1, P1)};
    DTOFHP(T, D, 0.3, H);
    want.push_back(single(T, D));
    const Visit v("4\n" + num(H) + "\n0.05 0.3 0.5\n");
    expect_rows(v.rows, want, "the end between the saturated row and the next grid pressure");
}

// An isentrope whose saturation temperature lies above THIGH: the mixture rows up to THIGH, and no saturated row
// there, where the isentrope is still two-phase.
TEST(TableEnds, IsentropeSaturatedAboveThigh) {
    TempDir tmp(false);
    use(variant(tmp.path(), "R134a", {{"16.28 70.0 455.0 169.85", "16.28 70.0 350.0 169.85"}}));
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, 360.0);
    const double S = FS.SLSAT;
    std::vector<Want> want;
    for (double T : {320.0, 335.0, 350.0}) {
        SATT(PV, PL, DV, DL, 0, T);
        want.push_back(mixture((S - FS.SLSAT) / (FS.SVSAT - FS.SLSAT), T, PV, DL, DV));
    }
    const Visit v("5\n" + num(S) + "\n320 350 15\n");
    expect_rows(v.rows, want, "R134a variant to 350 K");
}

TEST(TableEnds, IsochoreBelowItsMeltingTemperatureThroughoutWritesNothing) {
    use("Argon");
    ASSERT_GT(TOFD2P(3, 40.0), 120.0);
    const Visit v("3\n40\n90 120 10\n");
    EXPECT_TRUE(v.rows.empty()) << v.out;
}

// A dense methane isochore whose saturation search may fail: whatever SATD returns, a single-phase row is a state
// outside the two-phase region at its temperature, a mixture row one inside it, and every grid value above the
// saturation temperature has its row.
TEST(TableEnds, IsochoreNeverReportsTheTwoPhaseRegionAsSinglePhase) {
    use("Methane");
    const double D = 27.8607;
    const Visit v("3\n27.8607\n91 120 5\n");
    int above = 0, singles = 0;
    for (double T : {91.0, 96.0, 101.0, 106.0, 111.0, 116.0, 120.0}) {  // the grid and the end
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        if (D > DL) ++above;
    }
    ASSERT_GE(above, 5);
    for (const Line& r : v.rows) {
        const double T = r.v[1];
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        if (r.label.empty()) {
            ++singles;
            EXPECT_GT(D, DL) << "single-phase row inside the dome at " << T;
            EXPECT_NEAR(r.v[0], PFNDA(T, D), tol(PFNDA(T, D))) << T;
            EXPECT_NEAR(r.v[3], HFNDA(T, D), tol(HFNDA(T, D)) + 1e-3) << T;
        } else if (r.label.rfind(" X=", 0) == 0) {
            EXPECT_LT(D, DL) << T;
            EXPECT_NEAR(r.v[0], PV, tol(PV)) << T;
        } else {
            EXPECT_EQ(r.label, " Liquid");
            EXPECT_NEAR(r.v[2], D, tol(D));
            EXPECT_NE(r.v[3], 0.0);  // caloric values of a saturation state that was found
        }
    }
    EXPECT_EQ(singles, above) << v.out;
}

// A pressure factor of at most 1 would never reach the end of a table that only ends rising.
TEST(TableRefusals, PressureFactorNotAboveOne) {
    use("R134a");
    for (const char* keys : {"M\n7\n0.01 1 0.5\n\n", "M\n9\n0.5\n0.01 1 0.5\n\n", "M\n4\n42500\n0.01 1 0.5\n\n"}) {
        const Visit v(keys);
        EXPECT_TRUE(v.rows.empty()) << keys << v.out;
        EXPECT_NE(v.screen.find(" *** PRESSURE FACTOR MUST BE ABOVE 1 ***\n"), std::string::npos) << keys;
    }
    // A rising factor in the same tables runs.
    const Visit v("M\n7\n0.01 1 10\n");
    EXPECT_EQ(v.rows.size(), 6u) << v.out;
}

// Air's bubble and dew temperatures differ at every pressure: no state of one quality has one temperature.
TEST(TableRefusals, ConstantQualityOfAFluidWithTwoSaturationLines) {
    use("Air");
    const Visit v("9\n0.5\n0.01 1 0.5\n\n");
    EXPECT_TRUE(v.rows.empty()) << v.out;
    EXPECT_NE(v.screen.find(" *** BUBBLE AND DEW TEMPERATURES DIFFER: NO ROWS OF CONSTANT QUALITY ***\n"),
              std::string::npos)
        << v.screen;
}

// The program itself, reached through its menus: the calculate menu's Tables entry leads to the tables menu.
TEST(TablesProgram, ScriptedTableFromTheMainMenu) {
    TempDir tmp(false);
    std::string screen;
    const int rc =
        run_program(tmp.path(), "nul\n\nR134a\n2\n2\n2\nout.txt\n2\n7\n2\n1\n2\n1\n1\n250 300 50\n0\n5\n", screen);
    EXPECT_EQ(rc, 0);
    use("R134a");
    std::vector<Want> want{single(250.0, DOFPT(1, 250.0, 1.0)), single(300.0, DOFPT(1, 300.0, 1.0))};
    expect_rows(report_lines(slurp(tmp.path() + "/out.txt")), want, "the scripted run");
}

}  // namespace
