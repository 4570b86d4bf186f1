// SATT, SATP and the equation's own equilibrium start from expansions of the equation's saturation curve and prove
// the state by the size of the Newton step that would follow; without them the refinement iterates from the
// ancillary equations. Both ways must give the equation's phase equilibrium to 1e-10, with the same record, the
// same outcome for every Maxwell flag, and the iteration wherever the expansions' start proves nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/fundeq.h"
#include "eos/fundwork.h"
#include "eos/props.h"
#include "fluid/state.h"
#include "solv_helpers.h"
#include "solvers/satcurve.h"
#include "solvers/saturation.h"
#include "solvers/seams.h"

namespace {

using solvtest::load;

struct Sat {
    double X[2] = {}, DL = 0.0, DV = 0.0;  // X: PV, PL (SATT) or TV, TL (SATP)
    double rec[6] = {};
    int ierr = 0;
    long states = 0;
};

Sat saturation(bool quick, bool byT, double X) {
    SATQUICK = quick;
    const long before = FUNDWA().NEWSTATE;
    Sat s;
    if (byT)
        SATT(s.X[0], s.X[1], s.DV, s.DL, 0, X);
    else
        SATP(s.X[0], s.X[1], s.DV, s.DL, 0, X);
    s.states = FUNDWA().NEWSTATE - before;
    s.ierr = FS.IERR;
    const double rec[6] = {FS.UVSAT, FS.ULSAT, FS.HVSAT, FS.HLSAT, FS.SVSAT, FS.SLSAT};
    for (int k = 0; k < 6; ++k) s.rec[k] = rec[k];
    SATQUICK = true;
    return s;
}

double rel(double a, double b) { return b == 0.0 ? std::fabs(a) : std::fabs(a / b - 1.0); }

// The two results agree to tol in every output, the record to what densities that close allow.
void expect_close(const Sat& fast, const Sat& old, double tol, const std::string& where) {
    EXPECT_LE(rel(fast.X[0], old.X[0]), tol) << where;
    EXPECT_LE(rel(fast.X[1], old.X[1]), tol) << where;
    EXPECT_LE(rel(fast.DL, old.DL), tol) << where;
    EXPECT_LE(rel(fast.DV, old.DV), tol) << where;
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(fast.rec[k], old.rec[k], 1e-9 * (std::fabs(old.rec[k]) + 1e4)) << where;
}

void expect_same(const Sat& fast, const Sat& old, const std::string& where) {
    EXPECT_EQ(fast.ierr, old.ierr) << where;
    EXPECT_EQ(fast.X[0], old.X[0]) << where;
    EXPECT_EQ(fast.X[1], old.X[1]) << where;
    EXPECT_EQ(fast.DL, old.DL) << where;
    EXPECT_EQ(fast.DV, old.DV) << where;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(fast.rec[k], old.rec[k]) << where;
}

// Where saturation is refined to the equation's own equilibrium.
bool refined(double T) {
    const int i = FS.IFLUID;
    return FS.MAXWFL[i] > 0.0 && T <= FS.MAXWFL[i] * FS.TC[i] && T >= FS.TLIQL[i] && FS.DHIGH[i] >= FS.DC[i];
}

// From the triple point to 0.999 TC: the expansions reach 0.995 of the equation's critical temperature, the
// iteration takes over above.
std::vector<double> temperatures() {
    const int i = FS.IFLUID;
    std::vector<double> ts;
    for (int k = 0; k <= 24; ++k) ts.push_back(FS.TTRP[i] + (0.99 * FS.TC[i] - FS.TTRP[i]) * k / 24.0);
    for (double r : {0.993, 0.997, 0.999}) ts.push_back(r * FS.TC[i]);
    return ts;
}

// General, methane, ammonia and extended forms and a Martin-Hou equation (R114), the pseudo-pure air, whose
// saturation is not the equation's, and a liquid the equation does not reach at the bottom of its range (R114).
const char* const FLUIDS[] = {"R134a", "Methane", "Ammonia", "Co2", "Water", "R125", "Propane", "R114", "Air"};

TEST(SatQuick, SattAndSatpAreTheIterationsEquilibriumOnEveryForm) {
    int quick = 0;
    for (const char* fluid : FLUIDS) {
        load(fluid);
        const int i = FS.IFLUID;
        for (double T : temperatures()) {
            const std::string where = std::string(fluid) + " T " + std::to_string(T);
            saturation(true, true, T);  // the expansions, made at the first call after the load
            const Sat old = saturation(false, true, T), fast = saturation(true, true, T);
            ASSERT_EQ(fast.ierr, old.ierr) << where;
            if (old.ierr != 0) continue;
            expect_close(fast, old, 1e-10, where);
            if (!refined(T)) expect_same(fast, old, where);
            if (refined(T) && T <= 0.99 * FS.TC[i]) {
                EXPECT_LE(fast.states, 4) << where;
                ++quick;
            }
            // Back through the pressure: the same state, the equation's equilibrium at the temperature found.
            if (old.X[1] < FS.PLTRP[i] || T == FS.TTRP[i] || T > 0.99 * FS.TC[i]) continue;
            const Sat pold = saturation(false, false, old.X[1]), pfast = saturation(true, false, old.X[1]);
            ASSERT_EQ(pfast.ierr, pold.ierr) << where;
            if (!refined(T)) {
                expect_same(pfast, pold, where + " SATP");
                continue;
            }
            EXPECT_LE(pfast.states, 4) << where << " SATP";
            EXPECT_LE(rel(pfast.X[1], T), 1e-10) << where << " SATP";
            EXPECT_EQ(pfast.X[0], pfast.X[1]) << where << " SATP";
            const Sat at = saturation(false, true, pfast.X[1]);
            EXPECT_LE(rel(at.X[0], old.X[1]), 1e-10) << where << " SATP";
            EXPECT_LE(rel(pfast.DL, at.DL), 1e-10) << where << " SATP";
            EXPECT_LE(rel(pfast.DV, at.DV), 1e-10) << where << " SATP";
        }
    }
    EXPECT_GT(quick, 100);
}

// Every Maxwell flag keeps its meaning: full refinement up to its fraction of TC, only the densities above it, and
// for zero and negative flags no Gibbs-energy correction at all, exactly as the iteration gives them.
TEST(SatQuick, MaxwellFlagsKeepTheirMeaning) {
    load("R134a");
    const int i = FS.IFLUID;
    const double keep = FS.MAXWFL[i];
    for (double flag : {0.8, 0.0, -1.0, -2.0}) {
        FS.MAXWFL[i] = flag;
        for (double tr : {0.5, 0.7, 0.79, 0.81, 0.9, 0.98}) {
            const double T = tr * FS.TC[i];
            const std::string where = "MAXWFL " + std::to_string(flag) + " T " + std::to_string(T);
            saturation(true, true, T);
            const Sat old = saturation(false, true, T), fast = saturation(true, true, T);
            if (flag > 0.0 && T < flag * FS.TC[i])
                expect_close(fast, old, 1e-10, where);
            else
                expect_same(fast, old, where);
            const Sat pold = saturation(false, false, old.X[1]), pfast = saturation(true, false, old.X[1]);
            if (!(flag > 0.0 && T < flag * FS.TC[i])) expect_same(pfast, pold, where + " SATP");
        }
    }
    FS.MAXWFL[i] = keep;
}

// A start that proves nothing hands the state to the iteration: here the equation changed after the expansions
// were made (one coefficient by 1e-3), so they no longer describe it.
TEST(SatQuick, AStaleStartGivesWayToTheIteration) {
    load("R134a");
    const int i = FS.IFLUID;
    const double T = 0.7 * FS.TC[i];
    saturation(true, true, T);
    const double keep = FS.AN[i][3];
    FS.AN[i][3] *= 1.001;
    FUNDRESET();
    const Sat old = saturation(false, true, T), fast = saturation(true, true, T);
    const Sat pold = saturation(false, false, old.X[1]), pfast = saturation(true, false, old.X[1]);
    FS.AN[i][3] = keep;
    FUNDRESET();
    ASSERT_EQ(old.ierr, 0);
    expect_same(fast, old, "SATT");
    EXPECT_GT(fast.states, 4);
    expect_same(pfast, pold, "SATP");
    EXPECT_GT(pfast.states, 4);
}

}  // namespace
