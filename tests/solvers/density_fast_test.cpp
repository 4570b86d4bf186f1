// DOFPT reaches a single-phase root by Newton steps from the ideal-gas or the ancillary density and falls back on
// the bracketed search: both ways must give the root on the same branch, the Newton one to rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/fundwork.h"
#include "eos/props.h"
#include "fluid/state.h"
#include "solv_helpers.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "solvers/solve.h"
#include "solvers/seams.h"

namespace {

using solvtest::load;

struct Found {
    double D = 0.0;
    int ierr = 0;
    long states = 0;
};

Found density(bool newton, int KPH, double T, double P) {
    NEWTONPT = newton;
    const long before = FUNDWA().NEWSTATE;
    Found f;
    f.D = DOFPT(KPH, T, P);
    f.ierr = FS.IERR;
    f.states = FUNDWA().NEWSTATE - before;
    NEWTONPT = true;
    return f;
}

// How far a density is from the root of P(T, D) = P, relative to it: the pressure residual over the slope.
double root_distance(double T, double P, double D) { return std::fabs((PFNDA(T, D) - P) / (DPDD1(T, D) * D)); }

struct Point {
    double T, P;
};

// Liquid and vapour states below TC (pressures as multiples of the equation's saturation pressure, from a
// thousandth of it to high compression), and supercritical ones from dilute gas to dense fluid.
std::vector<Point> grid() {
    const int i = FS.IFLUID;
    std::vector<Point> out;
    const double TLO = std::fmax(FS.TLOW[i], FS.TTRP[i]);
    for (double tr : {0.02, 0.3, 0.6, 0.85, 0.95}) {
        const double T = TLO + tr * (0.98 * FS.TC[i] - TLO);
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        if (FS.IERR != 0 || PV <= 0.0) continue;
        for (double f : {1e-3, 0.3, 0.9, 0.995, 1.005, 1.1, 3.0}) out.push_back({T, f * PV});
        for (double pr : {0.5, 2.0, 10.0}) out.push_back({T, PV + pr * FS.PC[i]});
    }
    for (double tr : {1.001, 1.05, 1.5, 2.5})
        for (double pr : {1e-3, 0.2, 0.9, 1.0, 1.1, 3.0, 20.0}) out.push_back({tr * FS.TC[i], pr * FS.PC[i]});
    return out;
}

// General, methane, ammonia, extended and Martin-Hou forms, the pseudo-pure air, and the two cubic forms (which
// carry no ancillary equations: above TC only).
TEST(DofptNewton, GivesTheRootTheSearchBracketsOnEveryForm) {
    const std::string names[] = {"R134a", "Methane", "Ammonia", "Co2", "Water", "R125", "R114", "Air"};
    int compared = 0;
    for (const std::string& name : names) {
        load(name);
        const int i = FS.IFLUID;
        const bool cubic = FS.IEOS[i] >= 10;
        for (const Point& p : grid()) {
            if ((cubic && p.T < FS.TC[i]) || p.T > FS.THIGH[i] || p.P > FS.PHIGH[i]) continue;
            const std::string where = name + " T=" + std::to_string(p.T) + " P=" + std::to_string(p.P);
            for (int KPH : {0, 1, 2}) {
                if (KPH != 0 && p.T >= FS.TC[i]) continue;
                density(true, KPH, p.T, p.P);  // the equilibria and critical point it looks up, found once
                const Found old = density(false, KPH, p.T, p.P), fast = density(true, KPH, p.T, p.P);
                ASSERT_EQ(fast.ierr, old.ierr) << where << " KPH " << KPH;
                ASSERT_EQ(fast.D == 0.0, old.D == 0.0) << where << " KPH " << KPH;
                if (old.D == 0.0) continue;
                ++compared;
                // The Newton root to rounding, or the search's own result where the steps gave way to it.
                EXPECT_TRUE(root_distance(p.T, p.P, fast.D) <= 1e-12 || fast.D == old.D) << where << " KPH " << KPH;
                // The search stops where the pressure meets its tolerance: the two agree to what that allows.
                const double tol = old.D < FS.DC[i] ? RELTOL(p.P) : SOLVTOL(p.P);
                EXPECT_NEAR(fast.D, old.D, 1.01 * tol / DPDD1(p.T, fast.D) + 1e-12 * fast.D) << where << " KPH " << KPH;
            }
        }
    }
    EXPECT_GT(compared, 500);
}

// A vapour asked for above its saturation pressure may lie beyond the top of its bracket (1.05 times the
// ancillary density): the steps head out of it, give way, and the search with its own Newton fallback decides.
TEST(DofptNewton, StepsLeavingTheBracketGiveWayToTheSearch) {
    for (const char* fluid : {"R114", "Air", "Methane", "R134a"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double T = FS.TTRP[i] + 0.6 * (0.98 * FS.TC[i] - FS.TTRP[i]);
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        const Found old = density(false, 2, T, 1.1 * PV), fast = density(true, 2, T, 1.1 * PV);
        ASSERT_GT(old.D, 0.0) << fluid;
        EXPECT_LT(old.D, FS.DC[i]) << fluid;
        EXPECT_EQ(fast.D, old.D) << fluid;
        EXPECT_GT(fast.states, old.states) << fluid;  // the steps were tried first
    }
}

// A compressed liquid near the triple point whose density lies above the range's upper bound: the steps find it
// above the top of their bracket and leave it to the search, whose own Newton steps from the top reach it.
TEST(DofptNewton, ALiquidAboveTheTopOfItsBracketIsTheSearchs) {
    load("R125");
    const int i = FS.IFLUID;
    const double T = FS.TTRP[i] + 0.02 * (0.98 * FS.TC[i] - FS.TTRP[i]);
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    const double P = PL + 2.0 * FS.PC[i];
    const Found old = density(false, 0, T, P), fast = density(true, 0, T, P);
    ASSERT_GT(old.D, FS.DHIGH[i]);
    EXPECT_EQ(fast.D, old.D);
    EXPECT_GT(fast.states, old.states);
}

}  // namespace
