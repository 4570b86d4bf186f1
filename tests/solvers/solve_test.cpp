// The root finder on analytic functions: where it stops, what it returns and reports, how many evaluations it
// spends, and the failure line of a named solver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/screen.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/solve.h"

namespace {

// Every evaluation is recorded, so the tests can count them and look at where the search went.
std::vector<double> visited;
double (*shape)(double) = nullptr;
int fail_at_call = 0;  // the evaluation (from 1) at which the function reports an error, 0 for never

double record(double x) {
    visited.push_back(x);
    if (fail_at_call == int(visited.size())) {
        FS.IERR = 1;
        return 0.0;
    }
    FS.IERR = 0;
    return shape(x);
}

double by_selector(int isel, double x) { return isel * record(x); }  // mode 0: the selector scales the function
double fixed_first(double a, double x) { return a + record(x); }     // mode 1: x is the second argument
double fixed_second(double x, double a) { return record(x) - a; }    // mode 2: x is the first argument

double cubic(double x) { return x * x * x - 2.0; }                // root 2^(1/3)
double steep(double x) { return std::exp(40.0 * x); }             // target 1e8 at ln(1e8)/40, far up a steep wall
double flat_root(double x) { return std::cbrt(x - 0.9) * 1e-3; }  // infinite slope at the root near an end
double step_up(double x) { return x < 0.3 ? -1.0 : 1.0; }
double step_down(double x) { return x < 0.7 ? -1.0 : 1.0; }
double jump(double x) { return x < 0.4 ? -1e-3 * (1.0 + x) : 1.0 + x; }  // changes sign without a zero

using Capture = ScreenCapture;

class Solve : public ::testing::Test {
  protected:
    void SetUp() override {
        visited.clear();
        fail_at_call = 0;
        FS.IERR = 0;
    }
    static double mode2(double (*f)(double), double yt, double x2, double x1, double tol) {
        shape = f;
        return SOLVY(yt, x2, x1, 0.0, tol, fixed_second);
    }
};

TEST_F(Solve, ConvergesInEitherOrderOfTheEnds) {
    struct Case {
        double (*f)(double);
        double target, lo, hi, root;
    } cases[] = {
        {cubic, 0.0, 0.0, 3.0, std::cbrt(2.0)},
        {steep, 1.0e8, 0.0, 1.0, std::log(1.0e8) / 40.0},
        {flat_root, 0.0, 0.0, 1.0, 0.9},
    };
    for (const auto& c : cases) {
        for (bool swap : {false, true}) {
            visited.clear();
            const double tol = c.target == 0.0 ? 1.0e-12 : SOLVTOL(c.target);
            const double y = c.target;
            const double x = swap ? mode2(c.f, y, c.lo, c.hi, tol) : mode2(c.f, y, c.hi, c.lo, tol);
            EXPECT_EQ(FS.IERR, 0);
            EXPECT_LE(std::fabs(c.f(x) - y), tol) << "root " << c.root;
            EXPECT_NEAR(x, c.root, 1e-6);
            EXPECT_LE(visited.size(), 102u);
        }
    }
}

TEST_F(Solve, RootAtAnEndCostsOneOrTwoEvaluations) {
    shape = cubic;
    const double r = std::cbrt(2.0);
    EXPECT_EQ(SOLVY(0.0, 5.0, r, 0.0, 1e-12, fixed_second), r);
    EXPECT_EQ(visited.size(), 1u);
    visited.clear();
    EXPECT_EQ(SOLVY(0.0, r, 0.0, 0.0, 1e-12, fixed_second), r);
    EXPECT_EQ(visited.size(), 2u);
    EXPECT_EQ(FS.IERR, 0);
}

TEST_F(Solve, UnbracketedEndsGiveZeroSilently) {
    Capture screen;
    shape = cubic;
    FS.MSGON = true;
    EXPECT_EQ(SOLVY(0.0, 3.0, 2.0, 0.0, 1e-12, fixed_second), 0.0);
    EXPECT_EQ(FS.IERR, 1);
    EXPECT_EQ(visited.size(), 2u);
    EXPECT_EQ(screen.text(), "");
}

TEST_F(Solve, AnErrorAtAnEndStopsTheSearch) {
    shape = cubic;
    for (int call : {1, 2}) {
        visited.clear();
        fail_at_call = call;
        EXPECT_EQ(SOLVY(0.0, 3.0, 0.0, 0.0, 1e-12, fixed_second), 0.0);
        EXPECT_EQ(FS.IERR, 1);
        EXPECT_EQ(int(visited.size()), call);
    }
    // Inside the loop an error does not stop the search: the next evaluation clears it.
    visited.clear();
    fail_at_call = 3;
    const double x = SOLVY(0.0, 3.0, 0.0, 0.0, 1e-12, fixed_second);
    EXPECT_EQ(FS.IERR, 0);
    EXPECT_LE(std::fabs(cubic(x)), 1e-12);
}

TEST_F(Solve, EqualResidualsAwayFromTheRootAreAFailure) {
    struct Case {
        double (*f)(double);
        bool prints;
    } cases[] = {{step_up, true}, {step_down, false}};  // the line only for a positive residual
    const bool msgon = FS.MSGON;
    for (bool on : {true, false}) {  // and only while solver messages are on
        FS.MSGON = on;
        for (const auto& c : cases) {
            visited.clear();
            Capture screen;
            // The regula-falsi point 0.5 has a residual of 1: no root, whatever the equal residuals say.
            EXPECT_EQ(mode2(c.f, 0.0, 1.0, 0.0, 1e-12), 0.0);
            EXPECT_EQ(FS.IERR, 2);
            EXPECT_EQ(visited.size(), 3u);
            const std::string text = screen.text();
            EXPECT_EQ(text.find("Solve: Function values equal, final root:") != std::string::npos, c.prints && on)
                << text;
        }
    }
    FS.MSGON = msgon;
}

TEST_F(Solve, NoZeroGivesFailureAfterFiftyPasses) {
    EXPECT_EQ(mode2(jump, 0.0, 1.0, 0.0, 1e-12), 0.0);
    EXPECT_EQ(FS.IERR, 2);
    EXPECT_EQ(visited.size(), 102u);
}

TEST_F(Solve, EverySixthPassBisectsTowardsTheFarEnd) {
    // On a root with infinite slope the interpolations creep in from one side; the sixth pass's second point is
    // the midpoint between its regula-falsi point and a point visited earlier (an end of the bracket).
    mode2(flat_root, 0.0, 1.0, 0.0, 1e-14);
    ASSERT_GE(visited.size(), 14u);
    for (size_t pass : {6u, 12u}) {
        if (visited.size() < 2 * pass + 2) break;
        const double x3 = visited[2 * pass], x = visited[2 * pass + 1];
        bool midpoint = false;
        for (size_t k = 0; k < 2 * pass; ++k) midpoint |= x == (visited[k] + x3) / 2.0;
        EXPECT_TRUE(midpoint) << "pass " << pass;
    }
}

TEST_F(Solve, ModesHandTheVariableToTheRightArgument) {
    shape = cubic;
    const double r = std::cbrt(2.0);
    // mode 0: 3 (x^3 - 2) = 0; mode 1: 5 + x^3 - 2 = 5; mode 2: x^3 - 2 - 1 = -1.
    EXPECT_NEAR(SOLV1(0.0, 3.0, 0.0, 1e-13, 3, by_selector), r, 1e-12);
    EXPECT_NEAR(SOLVX(5.0, 5.0, 3.0, 0.0, 1e-13, fixed_first), r, 1e-12);
    EXPECT_NEAR(SOLVY(-1.0, 3.0, 0.0, 1.0, 1e-13, fixed_second), r, 1e-12);
    EXPECT_NEAR(SOLVE(0.0, 3.0, 0.0, 1.0, 1e-13, 2, 0, fixed_second), std::cbrt(3.0), 1e-12);
}

TEST(SolveTolerance, AbsoluteUpToHalfThenRelative) {
    struct Case {
        double y, tol;
    } cases[] = {{0.0, 5e-10}, {0.5, 5e-10}, {-0.5, 5e-10}, {0.8, 4e-10}, {-2.0, 1e-9}, {1.0e4, 5e-6}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(SOLVTOL(c.y), c.tol) << c.y;
}

TEST(Errorfnc, PrintsOnlyForItsTwoCodesWhileMessagesAreOn) {
    struct Case {
        bool msgon;
        int ierr;
        const char* line;
    } cases[] = {
        {true, 1, "  ***  DOFPT: THE ROOT IS NOT BOUNDED ***\n"},
        {true, 2, "  ***  DOFPT: FAILED TO CONVERGE ***\n"},
        {true, 0, ""},
        {true, 3, ""},
        {false, 1, ""},
        {false, 2, ""},
    };
    for (const auto& c : cases) {
        Capture screen;
        FS.MSGON = c.msgon;
        FS.IERR = c.ierr;
        ERRORFNC(" DOFPT");
        EXPECT_EQ(screen.text(), c.line);
        EXPECT_EQ(FS.IERR, c.ierr);
        EXPECT_EQ(FS.MSGON, c.msgon);
    }
    Capture screen;
    FS.MSGON = true;
    FS.IERR = 2;
    ERRORFNC("TOFP2P");
    EXPECT_EQ(screen.text(), "  *** TOFP2P: FAILED TO CONVERGE ***\n");
    FS.MSGON = false;
    FS.IERR = 0;
}

}  // namespace
