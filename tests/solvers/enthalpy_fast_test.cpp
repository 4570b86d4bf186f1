// DTOFHP and DTOFPS reach a single-phase state by Newton steps on (T, D) and fall back on the bracketed search
// along the isobar: both ways must give the state the (P, T) input came from, on the same branch DOFPT finds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/state.h"
#include "solv_helpers.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/solve.h"
#include "solvers/seams.h"

namespace {

using solvtest::load;

struct Found {
    double T = 0.0, D = 0.0;
};

Found solve(bool entropy, bool fast, double P, double X) {
    Found f;
    NEWTONHP = fast;
    if (entropy)
        DTOFPS(f.T, f.D, X, P);
    else
        DTOFHP(f.T, f.D, P, X);
    NEWTONHP = true;
    return f;
}

// The state found meets P and X within the search's tolerance and is the root DOFPT finds at its temperature;
// its temperature is the input's within what that tolerance allows.
void expect_state(const std::string& where, bool entropy, double P, double X, double T, const Found& f) {
    ASSERT_GT(f.T, 0.0) << where;
    const double value = entropy ? SFNDA(f.T, f.D) : HFNDA(f.T, f.D);
    EXPECT_LE(std::fabs(value - X), SOLVTOL(X) * 1.0001) << where;
    EXPECT_NEAR(PFNDA(f.T, f.D), P, 1.0e-9 * P) << where;
    EXPECT_NEAR(DOFPT(0, f.T, P), f.D, 1.0e-9 * f.D) << where;
    const double slope = entropy ? CPFNDA(T, f.D) / T : CPFNDA(T, f.D);
    EXPECT_NEAR(f.T, T, 2.0 * SOLVTOL(X) / slope + 1.0e-9 * T) << where;
}

// Liquid, vapour and supercritical states of equations of the general, methane, ammonia, extended and
// Martin-Hou forms, and states near the critical point,
// where the Newton steps give way to the search.
TEST(EnthalpyInputs, NewtonPathAndSearchGiveTheInputState) {
    const char* const names[] = {"R134a", "Methane", "Ammonia", "Co2", "Water", "R114"};
    const double TR[] = {0.62, 0.75, 0.9, 0.98, 1.02, 1.2, 1.6};
    const double PR[] = {-0.5, 0.3, 1.1, 2.0, 3.0};  // negative: that fraction of the vapour pressure at T
    for (const std::string name : names) {
        load(name);
        const int i = FS.IFLUID;
        for (double tr : TR) {
            for (double pr : PR) {
                const double T = tr * FS.TC[i];
                double P = pr * FS.PC[i];
                if (pr < 0.0) {
                    if (tr >= 1.0 || T < FS.TTRP[i]) continue;
                    double PV, PL, DV, DL;
                    SATT(PV, PL, DV, DL, 0, T);
                    P = -pr * PV;
                }
                if (T < FS.TLOW[i] || T > FS.THIGH[i] || P > FS.PHIGH[i] || P <= 0.0) continue;
                const double D = DOFPT(0, T, P);
                if (FS.IERR != 0 || D <= 0.0 || D >= FS.DHIGH[i]) continue;
                for (bool entropy : {false, true}) {
                    const double X = entropy ? SFNDA(T, D) : HFNDA(T, D);
                    const std::string where =
                        name + " T=" + std::to_string(T) + " P=" + std::to_string(P) + (entropy ? " S" : " H");
                    const Found fast = solve(entropy, true, P, X), old = solve(entropy, false, P, X);
                    if (old.T == 0.0) continue;  // a state the search itself does not reach
                    expect_state(where + " newton", entropy, P, X, T, fast);
                    expect_state(where + " search", entropy, P, X, T, old);
                }
            }
        }
    }
}

// A two-phase input is no state on either path: zeros and no message.
TEST(EnthalpyInputs, TwoPhaseIsZeroOnBothPaths) {
    load("R134a");
    const int i = FS.IFLUID;
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, 0.8 * FS.TC[i]);
    const double H = 0.5 * (FS.HLSAT + FS.HVSAT), S = 0.5 * (FS.SLSAT + FS.SVSAT);
    for (bool fast : {true, false}) {
        solvtest::Screen screen;
        const Found h = solve(false, fast, PV, H), s = solve(true, fast, PV, S);
        EXPECT_EQ(h.T, 0.0);
        EXPECT_EQ(h.D, 0.0);
        EXPECT_EQ(s.T, 0.0);
        EXPECT_EQ(s.D, 0.0);
        EXPECT_EQ(screen.text(), "");
    }
}

}  // namespace

namespace {

// The pressures of a grid row at T: a vapour at 0.3 and 0.9 of the vapour pressure, a compressed liquid halfway
// between it and PC (below TC), and 1.1 (whose isobar rises steeply near TC), 1.5 and 3 PC.
std::vector<double> grid_pressures(double T) {
    const int i = FS.IFLUID;
    std::vector<double> P = {1.1 * FS.PC[i], 1.5 * FS.PC[i], 3.0 * FS.PC[i]};
    if (T < FS.TC[i] && T > FS.TTRP[i]) {
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        if (FS.IERR == 0 && PV > 0.0) {
            P.push_back(0.3 * PV);
            P.push_back(0.9 * PV);
            P.push_back(PL + 0.5 * (FS.PC[i] - PL));
        }
    }
    return P;
}

struct Input {
    double T, P, D;
};

// The single-phase states of the grid that lie in the range, each with the density DOFPT finds at (T, P).
std::vector<Input> grid_states(const double* TR, size_t n) {
    const int i = FS.IFLUID;
    std::vector<Input> out;
    for (size_t k = 0; k < n; ++k) {
        const double T = TR[k] * FS.TC[i];
        if (T < FS.TLOW[i] || T > FS.THIGH[i]) continue;
        for (double P : grid_pressures(T)) {
            if (P > FS.PHIGH[i] || P < FS.PLOW[i]) continue;
            const double D = DOFPT(0, T, P);
            if (FS.IERR != 0 || D <= 0.0 || D >= FS.DHIGH[i]) continue;
            out.push_back({T, P, D});
        }
    }
    FS.IERR = 0;
    return out;
}

}  // namespace

// Away from the critical point the Newton steps give every single-phase state of the grid, for equations of
// every form, and give it to rounding: the (T, D) the enthalpy or entropy was computed from, within 1e-12, where
// the search stops within its tolerance of 5e-10 of the value.
TEST(EnthalpyInputs, NewtonPathGivesTheInputStateToRounding) {
    // General, methane, ammonia, extended, Martin-Hou and Peng-Robinson forms.
    const char* const names[] = {"R134a", "Nitrogen", "Methane", "Ammonia", "Co2", "Water", "R114", "R503"};
    const double TR[] = {0.6, 0.75, 0.9, 1.15, 1.3, 1.6, 2.5};
    for (const std::string name : names) {
        load(name);
        const std::vector<Input> states = grid_states(TR, std::size(TR));
        EXPECT_GE(states.size(), 8u) << name;
        for (const Input& s : states) {
            for (bool entropy : {false, true}) {
                const double X = entropy ? SFNDA(s.T, s.D) : HFNDA(s.T, s.D);
                const std::string where =
                    name + " T=" + std::to_string(s.T) + " P=" + std::to_string(s.P) + (entropy ? " S" : " H");
                const Found fast = solve(entropy, true, s.P, X);
                EXPECT_EQ(DTOFPATH, 1) << where;
                EXPECT_NEAR(fast.T, s.T, 1.0e-12 * s.T) << where;
                EXPECT_NEAR(fast.D, s.D, 1.0e-12 * s.D) << where;
                const Found old = solve(entropy, false, s.P, X);
                EXPECT_EQ(DTOFPATH, 2) << where;
                expect_state(where + " search", entropy, s.P, X, s.T, old);
            }
        }
    }
}

// Just above PC and near TC, where the isobar may cross the equation's own two-phase region, a Newton result is
// kept only when it is the root DOFPT finds at its temperature; states it is not go to the search, whose result is
// then exactly the search's alone. Every state found is the input state.
TEST(EnthalpyInputs, NearTheCriticalPointTheSearchTakesOver) {
    const char* const names[] = {"R134a", "Methane", "Co2", "Water", "Nitrogen"};
    int searched = 0, newton = 0;
    for (const std::string name : names) {
        load(name);
        const int i = FS.IFLUID;
        for (double tr : {0.97, 0.99, 0.995, 1.0, 1.001, 1.005, 1.01, 1.03}) {
            for (double pr : {1.0001, 1.01, 1.02, 1.1, 1.3}) {
                const double T = tr * FS.TC[i], P = pr * FS.PC[i];
                const double D = DOFPT(0, T, P);
                if (FS.IERR != 0 || D <= 0.0) continue;
                for (bool entropy : {false, true}) {
                    const double X = entropy ? SFNDA(T, D) : HFNDA(T, D);
                    const std::string where =
                        name + " T=" + std::to_string(T) + " P=" + std::to_string(P) + (entropy ? " S" : " H");
                    const Found fast = solve(entropy, true, P, X);
                    const int path = DTOFPATH;
                    const Found old = solve(entropy, false, P, X);
                    if (old.T == 0.0) continue;
                    if (path == 2) {
                        ++searched;
                        EXPECT_EQ(fast.T, old.T) << where;
                        EXPECT_EQ(fast.D, old.D) << where;
                    } else {
                        ++newton;
                        expect_state(where + " newton", entropy, P, X, T, fast);
                    }
                }
            }
        }
    }
    // The search took these states only while DOFPT's density on the flat critical isotherm was off by more than
    // the 1e-9 the Newton result is held to; now that it is the equation's root there, the Newton states are
    // confirmed and each is checked against its input state above. Any state still searched must match the
    // search alone (above).
    EXPECT_GT(newton + searched, 300);
    EXPECT_GT(newton, 0);
}

// Gases at a thousandth to a twentieth of PC above TC, where now and then the Newton steps do not settle to the
// rate that ends them: the search takes over, and its result is the search's alone to 1e-12 and the input state.
TEST(EnthalpyInputs, WhereTheNewtonStepsDoNotSettleTheSearchTakesOver) {
    int searched = 0;
    for (const std::string name : {"R134a", "Methane", "Co2", "Water"}) {
        load(name);
        const int i = FS.IFLUID;
        for (double tr = 1.0; tr < 2.5; tr *= 1.013) {
            for (double pr : {1.0e-3, 0.01, 0.05}) {
                const double T = tr * FS.TC[i], P = pr * FS.PC[i];
                if (T > FS.THIGH[i]) continue;
                const double D = DOFPT(0, T, P);
                if (FS.IERR != 0) continue;
                for (bool entropy : {false, true}) {
                    const double X = entropy ? SFNDA(T, D) : HFNDA(T, D);
                    const Found fast = solve(entropy, true, P, X);
                    if (DTOFPATH != 2) continue;
                    const std::string where =
                        name + " T=" + std::to_string(T) + " P=" + std::to_string(P) + (entropy ? " S" : " H");
                    ++searched;
                    const Found old = solve(entropy, false, P, X);
                    EXPECT_NEAR(fast.T, old.T, 1.0e-12 * old.T) << where;
                    EXPECT_NEAR(fast.D, old.D, 1.0e-12 * old.D) << where;
                    expect_state(where, entropy, P, X, T, fast);
                }
            }
        }
    }
    EXPECT_GT(searched, 0);
}
