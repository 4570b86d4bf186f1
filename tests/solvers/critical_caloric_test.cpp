// States at and around the critical point by pressure and enthalpy, pressure and entropy, and temperature and
// entropy. The isotherm is flat there, so that a density at (T, P) is fixed only loosely and the searches along an
// isobar lose the state; in (T, D) it is well determined. Each stable single-phase state comes back to the (T, D)
// the inputs came from; a state inside the equation's two-phase region (which reaches above TC where the
// equation's critical point lies above TC, and contains (TC, DC) itself for methane and helium) is no single-phase
// state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/state.h"
#include "../support/screen.h"
#include "solv_helpers.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"

namespace {

using solvtest::load;

double rel(double a, double b) { return std::fabs(a / b - 1.0); }

// The coexisting densities at T where the fluid has two phases there: SATT's below TC (for air and the blends their
// bubble and dew lines), the equation's own between TC and its critical temperature where that lies above TC.
bool dome(double T, double& DL, double& DV) {
    const int i = FS.IFLUID;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    DL = DV = 0.0;
    if (T < FS.TC[i]) {
        ScreenCapture quiet;  // SATT's own failure message
        double PV, PL;
        SATT(PV, PL, DV, DL, 0, T);
        return FS.IERR == 0 && DL > DV && DV > 0.0;
    }
    return T < TCE && SATTEQ(T, DL, DV) && DL > DV;
}

// The states of the test: the critical point itself, the critical isotherm and isochore from 0.999 PC to 1.01 PC,
// and a grid around the critical point at pressures in that band.
std::vector<std::pair<double, double>> near_critical_states() {
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], DC = FS.DC[i], PC = FS.PC[i];
    std::vector<std::pair<double, double>> out{{TC, DC}};
    for (double pr : {0.999, 0.9995, 0.9999, 0.99999, 1.0, 1.000001, 1.00001, 1.0001, 1.001, 1.002, 1.005, 1.01}) {
        const double D = DOFPT(0, TC, pr * PC);
        if (FS.IERR == 0 && D > 0.0) out.push_back({TC, D});
        const double T = TOFDP(pr * PC, DC);
        if (FS.IERR == 0 && T > 0.0) out.push_back({T, DC});
    }
    for (double tr : {0.9999, 0.99999, 1.0, 1.00001, 1.0001, 1.001})
        for (double dr : {0.9, 0.98, 0.999, 1.001, 1.02, 1.1}) {
            const double T = tr * TC, D = dr * DC, P = PFNDA(T, D);
            if (P >= 0.999 * PC && P <= 1.01 * PC) out.push_back({T, D});
        }
    return out;
}

struct Counts {
    int single = 0, inside = 0, missed = 0;
};

// Every state of the band by P,H, P,S and T,S: a stable state outside the two-phase region comes back to its
// (T, D); one inside it is refused by the single-phase solvers. States within rounding of the critical point (no
// two-phase region wider than 1e-5 of the density there, yet no rising pressure) are the critical state either
// way and not counted. `all` false (air and the blends): a state not found is counted, one found must be right.
Counts sweep_band(const std::string& fluid, bool all) {
    load(fluid);
    const int i = FS.IFLUID;
    FS.MSGON = false;
    Counts n;
    for (const auto& [T, D] : near_critical_states()) {
        const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
        if (P > FS.PHIGH[i] || T < FS.TLOW[i]) continue;
        char at[120];
        std::snprintf(at, sizeof at, "%s T %.12g D %.12g P/PC %.9f", fluid.c_str(), T, D, P / FS.PC[i]);
        double DL, DV;
        const bool two_phase = dome(T, DL, DV);
        // Air's and a blend's states between their bubble and dew densities are single-phase above PC.
        if (!all && two_phase && DV < D && D < DL) continue;
        if (two_phase && DV < D && D < DL && DL - DV > 1.0e-5 * D) {
            ++n.inside;
            double t = 0.0, d = 0.0;
            DTOFHP(t, d, P, H);
            EXPECT_EQ(d, 0.0) << at << " P,H gave a single phase inside the two-phase region";
            DTOFPS(t, d, S, P);
            EXPECT_EQ(d, 0.0) << at << " P,S gave a single phase inside the two-phase region";
            if (T >= FS.TC[i]) {
                EXPECT_EQ(DOFST(T, S), 0.0) << at << " T,S";
                EXPECT_EQ(FS.IERR, 0) << at << " T,S: two-phase, not a failure";
            }
            continue;
        }
        if ((two_phase && DV < D && D < DL) || !(DPDD1(T, D) > 0.0)) continue;
        ++n.single;
        struct Got {
            const char* pair;
            double T, D;
        } got[3];
        got[0].pair = "P,H";
        DTOFHP(got[0].T, got[0].D, P, H);
        got[1].pair = "P,S";
        DTOFPS(got[1].T, got[1].D, S, P);
        got[2] = {"T,S", T, DOFST(T, S)};
        for (const Got& g : got) {
            if (!all && !(g.D > 0.0)) {
                ++n.missed;
                continue;
            }
            EXPECT_GT(g.D, 0.0) << at << " " << g.pair << " not found";
            if (!(g.D > 0.0)) continue;
            EXPECT_LE(rel(g.T, T), 1.0e-9) << at << " " << g.pair << " T " << g.T;
            EXPECT_LE(rel(g.D, D), 1.0e-7) << at << " " << g.pair << " D " << g.D;
        }
    }
    FS.MSGON = true;
    return n;
}

}  // namespace

// Fluids of every form whose saturation is the equation's own: general (R134a, R22, R13), methane form (methane,
// argon), extended (carbon dioxide, water, helium, nitrogen). Air and a blend (R410A), whose two-phase region is
// bounded by their bubble and dew lines, below: a state they give must be right.
TEST(CriticalCaloric, StatesAroundTheCriticalPointComeBackThroughPHPSAndTS) {
    for (const char* fluid : {"R134a", "R22", "R13", "Methane", "Argon", "Co2", "Water", "Helium", "Nitrogen"}) {
        const Counts n = sweep_band(fluid, true);
        EXPECT_GE(n.single, 10) << fluid;  // the band holds states on both sides of the critical density
    }
    for (const char* fluid : {"Air", "R410A"}) {
        const Counts n = sweep_band(fluid, false);
        EXPECT_GE(n.single, 20) << fluid;
        std::printf("%s: %d single-phase states, %d inputs not found\n", fluid, n.single, n.missed);
    }
}

// The critical state itself where the equation's critical pressure lies a rounding or a little above PC (methane,
// argon, helium, nitrogen) or below it (carbon dioxide, water): it lies inside the equation's two-phase region at
// TC where the equation's critical temperature lies a little above TC (methane, helium, carbon dioxide), and P,H,
// P,S and T,S give no single phase (T,S without a failure); otherwise it comes back to (TC, DC).
TEST(CriticalCaloric, TheCriticalStateIsFoundOrTwoPhase) {
    for (const char* fluid : {"Methane", "Argon", "Helium", "Nitrogen", "Co2", "Water"}) {
        load(fluid);
        const int i = FS.IFLUID;
        FS.MSGON = false;
        const double T = FS.TC[i], D = FS.DC[i];
        const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
        double DL, DV;
        const bool inside = dome(T, DL, DV) && DV < D && D < DL;
        // A two-phase region narrower than 1e-5 of the density (argon's): the critical point within rounding, which
        // is the state found or the caller's two-phase state at its pressure or temperature.
        const bool rounding = inside && DL - DV <= 1.0e-5 * D;
        auto expect_found = [&](const std::string& what, double t, double d) {
            if (rounding && d == 0.0) return;
            EXPECT_LE(rel(t, T), 1.0e-9) << what;
            EXPECT_LE(rel(d, D), 1.0e-6) << what;
        };
        for (bool entropy : {false, true}) {
            double t = 0.0, d = 0.0;
            entropy ? DTOFPS(t, d, S, P) : DTOFHP(t, d, P, H);
            const std::string what = std::string(fluid) + (entropy ? " P,S" : " P,H");
            if (inside && !rounding)
                EXPECT_EQ(d, 0.0) << what;
            else
                expect_found(what, t, d);
        }
        const double DS = DOFST(T, S);
        EXPECT_EQ(FS.IERR, 0) << fluid << " T,S";
        if (inside && !rounding)
            EXPECT_EQ(DS, 0.0) << fluid << " T,S";
        else
            expect_found(std::string(fluid) + " T,S", T, DS);
        FS.MSGON = true;
    }
}

// Isobars between the equation's own critical pressure and a PC rounded above it (neon 2.68 against 2.67864 MPa,
// acetone, helium, ethylene, R123, cyclohexane, n-decane) hold no saturation state: the liquid-like states on them
// were refused (SATP writing " INPUT PRESSURE > PC " and the search then failing with the ancillary equations'
// warnings at 0 K). They are supercritical isobars: every state comes back, and nothing is written.
TEST(CriticalCaloric, IsobarsBetweenTheEquationsCriticalPressureAndPc) {
    int checked = 0;
    for (const char* fluid : {"Neon", "Acetone", "Helium", "Ethylene", "R123", "Cyclohex", "n-Decane"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double PTOP = PSATMX();
        ASSERT_LT(PTOP, FS.PC[i]) << fluid << ": the case needs the equation's critical pressure below PC";
        const double P = 0.5 * (PTOP + FS.PC[i]);
        for (double tr : {0.8, 0.95, 0.999, 1.001, 1.05}) {
            const double T = tr * FS.TC[i];
            if (T < FS.TLOW[i]) continue;
            const double D = DOFPT(0, T, P);
            ASSERT_EQ(FS.IERR, 0) << fluid << " " << tr;
            const double H = HFNDA(T, D), S = SFNDA(T, D);
            for (bool entropy : {false, true}) {
                double t = 0.0, d = 0.0;
                std::string screen;
                {
                    ScreenCapture capture;
                    entropy ? DTOFPS(t, d, S, P) : DTOFHP(t, d, P, H);
                    screen = capture.text();
                }
                const std::string what =
                    std::string(fluid) + " T/TC " + std::to_string(tr) + (entropy ? " P,S" : " P,H");
                EXPECT_EQ(FS.IERR, 0) << what;
                EXPECT_EQ(screen, "") << what;
                EXPECT_LE(rel(t, T), 1.0e-9) << what;
                EXPECT_LE(rel(d, D), 1.0e-7) << what;
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 60);
}
