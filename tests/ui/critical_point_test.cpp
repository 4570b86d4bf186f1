// The single-point screen at and next to the critical point, driven as a user types the inputs: the critical state
// by pressure and enthalpy, pressure and entropy, and temperature and entropy, and near-critical single-phase states
// by pressure and enthalpy or entropy. Every line printed is checked against the equation evaluated here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../solvers/solv_helpers.h"
#include "../support/report_lines.h"
#include "../support/tempdir.h"
#include "eos/props.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "solvers/saturation.h"

namespace {

// A run of the program on a library fluid in a folder of its own, titles off, results to out.txt.
struct Session {
    TempDir tmp{false};
    std::string screen, out;
    int status = -1;
    void run(const std::string& fluid, const std::string& points) {
        status = run_program(tmp.path(), "nul\n\n" + fluid + "\n2\n2\n2\nout.txt\n2\n7\n2\n1\n1\n" + points + "0\n5\n",
                             screen);
        out = slurp(tmp.path() + "/out.txt");
    }
};

using solvtest::load;

// P,H, P,S and T,S of the state (T, D), each followed by the key that ends its pause.
std::string caloric_inputs(double T, double D) {
    const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
    return "3\n" + exact(P) + "\n" + exact(H) + "\n\n" + "4\n" + exact(P) + "\n" + exact(S) + "\n\n" + "6\n" +
           exact(T) + "\n" + exact(S) + "\n\n";
}

}  // namespace

// Where the equation's critical pressure lies a rounding or a little above PC (methane, argon) or below it
// (helium), the critical state (TC, DC) was refused ("OUT OF BOUNDS") by one or more of the three pairs. The
// equation's critical temperature lies a little above TC for methane and helium, so that (TC, DC) lies inside its
// two-phase region: the answer is then the saturated liquid, the mixture and the vapour, whose densities are the
// equation's coexisting ones at TC (methane's 1.1e-3 either side of DC); argon's region there is a rounding wide.
// Every line lies at TC, between the coexisting densities, and a mixture line has the enthalpy or entropy typed.
TEST(CriticalPoint, TheCriticalStateByPHPSAndTS) {
    for (const char* fluid : {"Methane", "Argon", "Helium"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double T = FS.TC[i], D = FS.DC[i];
        const double H = HFNDA(T, D), S = SFNDA(T, D);
        double DL = 0.0, DV = 0.0;
        ASSERT_TRUE(SATTEQ(T, DL, DV)) << fluid << ": the case needs the equation's two phases at TC";
        ASSERT_TRUE(DV < D && D < DL) << fluid;
        Session run;
        run.run(fluid, caloric_inputs(T, D));
        ASSERT_EQ(run.status, 0) << run.screen;
        EXPECT_EQ(run.screen.find("OUT OF BOUNDS"), std::string::npos) << fluid << "\n" << run.screen;
        EXPECT_EQ(run.screen.find("***"), std::string::npos) << fluid << "\n" << run.screen;
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_GE(lines.size(), 3u) << fluid << "\n" << run.out;  // one line at least for each pair
        int mixtures = 0;
        for (const Line& l : lines) {
            ASSERT_GE(l.v.size(), 5u) << fluid;
            EXPECT_NEAR(l.v[1], T, 1.0e-6 * T) << fluid << "\n" << run.out;
            EXPECT_GE(l.v[2], DV - printed(DV)) << fluid << "\n" << run.out;
            EXPECT_LE(l.v[2], DL + printed(DL)) << fluid << "\n" << run.out;
            // the phases of a two-phase answer are the equation's coexisting ones at TC
            if (l.label == " Liquid") {
                EXPECT_NEAR(l.v[2], DL, 2.0 * printed(DL)) << fluid << "\n" << run.out;
            }
            if (l.label == " Vapor") {
                EXPECT_NEAR(l.v[2], DV, 2.0 * printed(DV)) << fluid << "\n" << run.out;
            }
            if (l.label.find("X=") != std::string::npos) {
                ++mixtures;
                const bool h = std::fabs(l.v[3] - H) <= printed(H), s = std::fabs(l.v[4] - S) <= printed(S);
                EXPECT_TRUE(h || s) << fluid << ": a mixture line of another enthalpy and entropy\n" << run.out;
            }
        }
        if (std::string(fluid) != "Argon") {
            EXPECT_EQ(mixtures, 3) << fluid << "\n" << run.out;
        }
    }
}

// Single-phase states a little off the critical point, where the isotherm is flat: the searches along the isobar
// lost them ("OUT OF BOUNDS" for water just above TC and PC, nitrogen and argon on the critical isotherm just above
// DC, helium's liquid-like state on its critical isotherm). Each comes back as one line, the state itself.
TEST(CriticalPoint, NearCriticalSinglePhaseStatesByPHAndPS) {
    struct Case {
        const char* fluid;
        double tr, dr;  // T/TC, D/DC
    } cases[] = {{"Water", 1.00001, 0.999}, {"Nitrogen", 1.0, 1.001}, {"Nitrogen", 1.0, 1.02},
                 {"Argon", 1.0, 1.001},     {"Helium", 1.0, 1.02},    {"Co2", 1.0, 1.02}};
    for (const Case& c : cases) {
        load(c.fluid);
        const int i = FS.IFLUID;
        const double T = c.tr * FS.TC[i], D = c.dr * FS.DC[i];
        ASSERT_GT(DPDD1(T, D), 0.0) << c.fluid;
        const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
        Session run;
        run.run(c.fluid, "3\n" + exact(P) + "\n" + exact(H) + "\n\n" + "4\n" + exact(P) + "\n" + exact(S) + "\n\n");
        ASSERT_EQ(run.status, 0) << run.screen;
        EXPECT_EQ(run.screen.find("***"), std::string::npos) << c.fluid << " " << c.tr << " " << c.dr << "\n"
                                                             << run.screen;
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 2u) << c.fluid << " " << c.tr << " " << c.dr << "\n" << run.out;
        for (const Line& l : lines) {
            ASSERT_GE(l.v.size(), 5u);
            EXPECT_EQ(l.label, "") << c.fluid;
            EXPECT_NEAR(l.v[0], P, printed(P)) << c.fluid;
            EXPECT_NEAR(l.v[1], T, printed(T)) << c.fluid;
            EXPECT_NEAR(l.v[2], D, printed(D)) << c.fluid;
            EXPECT_NEAR(l.v[3], H, printed(H)) << c.fluid;
            EXPECT_NEAR(l.v[4], S, printed(S)) << c.fluid;
        }
    }
}
