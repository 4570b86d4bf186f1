// Enthalpy inputs case by case: the saturation states of a given enthalpy on both sides of the maximum of the
// saturated-vapour enthalpy (and the survey kept per fluid), the density at a temperature and an enthalpy in every
// region, and the Clausius-Clapeyron liquid against the equation's own saturated liquid.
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
#include "solvers/tofd.h"

namespace {

using solvtest::load;
using solvtest::Screen;
using solvtest::Superanc;
using solvtest::superancillary;

// The searches along a phase boundary stop at this residual of the enthalpy (J/mol).
constexpr double BOUNDARY_HTOL = 5.0e-7;

// The tolerance of the single-phase searches on a target Y: 5e-10 absolute, relative above |Y| = 0.5.
double target_tol(double Y) { return std::fabs(Y) > 0.5 ? 5.0e-10 * std::fabs(Y) : 5.0e-10; }

// SATT converges the pressure to 5e-8 MPa: at low pressures that, not the relative 1e-6, bounds its densities.
double sat_tol(double P) { return 1.0e-6 + 5.0e-8 / P; }

struct Sat {
    double PV, PL, DV, DL;
};

Sat satt(double T) {
    Sat s{};
    SATT(s.PV, s.PL, s.DV, s.DL, 0, T);
    return s;
}

// The equation's enthalpy of the saturated vapour at T.
double vapour_enthalpy(double T) { return HFNDA(T, satt(T).DV); }
double liquid_enthalpy(double T) { return HFNDA(T, satt(T).DL); }

// The maximum of the saturated-vapour enthalpy over [TLOW, TC], by golden-section search on the (unimodal) curve.
struct Peak {
    double T, H;
};
Peak vapour_enthalpy_peak() {
    const int i = FS.IFLUID;
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = FS.TLOW[i], b = FS.TC[i];
    double c = b - g * (b - a), d = a + g * (b - a);
    double hc = vapour_enthalpy(c), hd = vapour_enthalpy(d);
    while (b - a > 1e-4) {
        if (hc > hd) {
            b = d, d = c, hd = hc;
            c = b - g * (b - a), hc = vapour_enthalpy(c);
        } else {
            a = c, c = d, hc = hd;
            d = a + g * (b - a), hd = vapour_enthalpy(d);
        }
    }
    const double T = 0.5 * (a + b);
    return {T, vapour_enthalpy(T)};
}

// A state on the saturation boundary found for the enthalpy H: phase 1 liquid, 2 vapour. SATT at its temperature
// gives the same density and pressure, the equation gives H there, and the density is the published saturated
// density of that phase.
void expect_on_boundary(int phase, double T, double P, double D, double H, const Superanc& sa,
                        const std::string& what) {
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    if (T > FS.TC[FS.IFLUID]) {
        // Above TC, below the equation's own critical temperature: its phase equilibrium there.
        double DL = 0.0, DV = 0.0;
        ASSERT_TRUE(SATTEQ(T, DL, DV)) << what;
        EXPECT_EQ(D, phase == 1 ? DL : DV) << what;
        EXPECT_NEAR(P, PFNDA(T, DV), 1e-12 * P) << what;
        EXPECT_LE(T, TCE) << what;
    } else {
        const Sat s = satt(T);
        ASSERT_EQ(FS.IERR, 0) << what;
        EXPECT_EQ(D, phase == 1 ? s.DL : s.DV) << what;
        EXPECT_EQ(P, phase == 1 ? s.PL : s.PV) << what;
    }
    // Above TC, close to the critical point, the equilibrium and its enthalpy are resolved to 1e-8 of H.
    EXPECT_LE(std::fabs(HFNDA(T, D) - H), T > FS.TC[FS.IFLUID] ? 1e-8 * std::fabs(H) : BOUNDARY_HTOL) << what;
    if (phase == 1) {
        EXPECT_GT(D, DCE) << what;
    } else {
        EXPECT_LT(D, DCE) << what;
    }
    // Up to 0.9997 TC against the published saturated densities (the saturation tests cover the rest).
    if (T >= sa.tmin && T <= 0.9997 * FS.TC[FS.IFLUID]) {
        const double ref = phase == 1 ? sa.DL(T) : sa.DV(T);
        EXPECT_LT(std::fabs(D / ref - 1.0), sat_tol(sa.P(T))) << what;
    }
}

struct SathResult {
    int IPHASE;
    double T2, T1, P2, P1, D2, D1;
};

SathResult sath(int iphase, double H) {
    SathResult r{iphase, -1, -1, -1, -1, -1, -1};
    SATH(r.IPHASE, r.T2, r.T1, r.P2, r.P1, r.D2, r.D1, H);
    return r;
}

// Fluids whose saturated-vapour enthalpy peaks below TC; all three carry published saturation data.
const char* const PEAK_FLUIDS[] = {"Methane", "Oxygen", "R134a"};

TEST(SathCases, TwoVapourStatesAroundTheEnthalpyMaximum) {
    for (const char* fluid : PEAK_FLUIDS) {
        load(fluid);
        const int i = FS.IFLUID;
        const auto sa = superancillary(fluid);
        ASSERT_TRUE(sa.present) << fluid;
        const Peak peak = vapour_enthalpy_peak();
        ASSERT_LT(peak.T, FS.TC[i] - 1.0) << fluid;
        // Above both ends of the vapour curve and below its maximum: one state on each side of the maximum, down to
        // 0.05 K from it (ten times the resolution of the survey of the curve).
        const double Hend = std::max(vapour_enthalpy(FS.TC[i]), vapour_enthalpy(FS.TLOW[i]));
        ASSERT_LT(Hend, peak.H - 10.0) << fluid;
        int entry = 0;
        for (double f : {0.01, 0.25, 0.5, 0.75, 0.99, 0.9999, 0.999999}) {
            const double H = Hend + f * (peak.H - Hend);
            const std::string what = std::string(fluid) + " H " + std::to_string(H);
            const SathResult r = sath(entry, H);  // any entry value but 3 asks for the saturation boundary
            entry = entry == 0 ? 2 : entry - 1;
            ASSERT_EQ(FS.IERR, 0) << what;
            ASSERT_EQ(r.IPHASE, 2) << what;
            EXPECT_GT(r.T1, peak.T) << what;
            EXPECT_LE(r.T1, FS.TC[i]) << what;
            EXPECT_LT(r.T2, peak.T) << what;
            EXPECT_GE(r.T2, FS.TLOW[i]) << what;
            expect_on_boundary(2, r.T1, r.P1, r.D1, H, sa, what + " first");
            expect_on_boundary(2, r.T2, r.P2, r.D2, H, sa, what + " second");
        }
    }
}

TEST(SathCases, OneStateOrNone) {
    for (const char* fluid : PEAK_FLUIDS) {
        load(fluid);
        const int i = FS.IFLUID;
        const auto sa = superancillary(fluid);
        const Peak peak = vapour_enthalpy_peak();
        const double HLlow = liquid_enthalpy(FS.TLOW[i]), HVlow = vapour_enthalpy(FS.TLOW[i]);
        const double Htop = vapour_enthalpy(FS.TC[i]);
        // Below both the top of the curve and the vapour's value at its low end: a liquid only.
        for (double f : {0.02, 0.5, 0.9}) {
            const double H = HLlow + f * (std::min(Htop, HVlow) - HLlow);
            const std::string what = std::string(fluid) + " liquid only, H " + std::to_string(H);
            const SathResult r = sath(1, H);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_EQ(r.IPHASE, 1) << what;
            expect_on_boundary(1, r.T1, r.P1, r.D1, H, sa, what);
            EXPECT_EQ(r.T2, 0.0) << what;
            EXPECT_EQ(r.P2, 0.0) << what;
            EXPECT_EQ(r.D2, 0.0) << what;
        }
        // Between the two ends of the curve.
        for (double f : {0.1, 0.5, 0.9}) {
            const double H = std::min(Htop, HVlow) + f * std::fabs(Htop - HVlow);
            const std::string what = std::string(fluid) + " between the ends, H " + std::to_string(H);
            const SathResult r = sath(1, H);
            ASSERT_EQ(FS.IERR, 0) << what;
            if (Htop < HVlow) {
                // Above the critical end: a single vapour state above the maximum.
                EXPECT_EQ(r.IPHASE, 2) << what;
                EXPECT_GT(r.T1, peak.T) << what;
                expect_on_boundary(2, r.T1, r.P1, r.D1, H, sa, what);
                EXPECT_EQ(r.T2, 0.0) << what;
                EXPECT_EQ(r.D2, 0.0) << what;
            } else if (H > liquid_enthalpy(FS.TC[i])) {
                // Between the two phases' enthalpies at TC, where the equation's critical point lies above TC
                // (oxygen, R134a): the saturated liquid or vapour between TC and that point, then the vapour below
                // the maximum.
                double TCE, DCE, PCE;
                CRITEQ(TCE, DCE, PCE);
                EXPECT_EQ(r.IPHASE, H <= HFNDA(TCE, DCE) ? 1 : 2) << what;
                EXPECT_GT(r.T1, FS.TC[i]) << what;
                expect_on_boundary(r.IPHASE, r.T1, r.P1, r.D1, H, sa, what + " above TC");
                EXPECT_LT(r.T2, peak.T) << what;
                expect_on_boundary(2, r.T2, r.P2, r.D2, H, sa, what + " vapour");
            } else {
                // Below the critical end and above the vapour's low end: the liquid, then the vapour below the
                // maximum.
                EXPECT_EQ(r.IPHASE, 1) << what;
                expect_on_boundary(1, r.T1, r.P1, r.D1, H, sa, what + " liquid");
                EXPECT_LT(r.T2, peak.T) << what;
                expect_on_boundary(2, r.T2, r.P2, r.D2, H, sa, what + " vapour");
            }
        }
        // Above the maximum or below the triple-point liquid: no state, nothing on the screen.
        sath(1, peak.H);  // the survey, if this fluid needs one, is not under test here
        for (double H : {peak.H + 0.01, peak.H + 1000.0, HLlow - 0.01, HLlow - 1000.0}) {
            Screen screen;
            const SathResult r = sath(1, H);
            const std::string what = std::string(fluid) + " outside, H " + std::to_string(H);
            EXPECT_EQ(r.IPHASE, 0) << what;
            EXPECT_EQ(FS.IERR, 0) << what;
            for (double v : {r.T1, r.T2, r.P1, r.P2, r.D1, r.D2}) EXPECT_EQ(v, 0.0) << what;
            EXPECT_EQ(screen.text(), "") << what;
        }
    }
}

// Within a few J/mol of the enthalpy at the top of the curve the saturated enthalpies change faster with T than
// the digits of T can follow. Each answer is a state that holds the enthalpy, on the saturation curve at its
// temperature, or a failure with zero outputs; never a state of another enthalpy with IERR = 0.
TEST(SathCases, NearTheCriticalEnthalpyAStateOrAFailure) {
    for (const char* fluid : {"Methane", "R134a"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double Htop = HFNDA(FS.TC[i], FS.DC[i]);
        for (double dh : {-5.0, -2.0, -1.0, -0.5, -0.1, 0.1, 0.5, 1.0, 2.0, 5.0}) {
            const double H = Htop + dh;
            const std::string what = std::string(fluid) + " H - Htop " + std::to_string(dh);
            const SathResult r = sath(1, H);
            if (FS.IERR != 0 || r.IPHASE == 0) {
                // A failure, or no saturation state with this enthalpy (between the liquid's and the vapour's at
                // the top of the curve where these differ).
                for (double v : {r.T1, r.P1, r.D1}) EXPECT_EQ(v, 0.0) << what;
                continue;
            }
            if (r.IPHASE == 0) {
                // No saturation state: the curve ends at TC, where the equation's phases have not yet met, and
                // the enthalpy lies in the gap between them there.
                for (double v : {r.T1, r.P1, r.D1}) EXPECT_EQ(v, 0.0) << what;
                const Sat top = satt(FS.TC[i]);
                EXPECT_LT(HFNDA(FS.TC[i], top.DL), H) << what;
                EXPECT_GT(HFNDA(FS.TC[i], top.DV), H) << what;
                continue;
            }
            ASSERT_GT(r.T1, 0.0) << what;
            if (r.T1 > FS.TC[i]) {
                // Methane's and R134a's equations have their critical points above TC: the states there, whose
                // equilibrium so close to the critical point is resolved to 1e-8 of H.
                EXPECT_LE(std::fabs(HFNDA(r.T1, r.D1) - H), 1e-8 * std::fabs(H)) << what;
                double DL = 0.0, DV = 0.0;
                ASSERT_TRUE(SATTEQ(r.T1, DL, DV)) << what;
                EXPECT_EQ(r.D1, r.IPHASE == 1 ? DL : DV) << what;
                continue;
            }
            EXPECT_LE(std::fabs(HFNDA(r.T1, r.D1) - H), 5e-7 + 1e-9 * std::fabs(H)) << what;
            const Sat s = satt(r.T1);
            EXPECT_EQ(r.D1, r.IPHASE == 1 ? s.DL : s.DV) << what;
        }
    }
}

TEST(SathCases, MeltingLineLiquid) {
    load("Methane");
    const int i = FS.IFLUID;
    ASSERT_TRUE(FS.MELTOK[i]);
    ASSERT_GT(FS.TMELTH[i], FS.TLOW[i] + 10.0);
    auto melting_enthalpy = [](double T) {
        double D = 0;
        D2PEQ(3, T, D);
        return HFNDA(T, D);
    };
    for (double f : {0.05, 0.4, 0.8}) {
        const double T0 = FS.TLOW[i] + f * (FS.TMELTH[i] - FS.TLOW[i]);
        const double H = melting_enthalpy(T0);
        const SathResult r = sath(3, H);
        ASSERT_EQ(FS.IERR, 0) << T0;
        EXPECT_EQ(r.IPHASE, 3);
        // The temperature is set by the enthalpy tolerance over the slope of the enthalpy along the line.
        const double slope = (melting_enthalpy(T0 + 0.01) - melting_enthalpy(T0 - 0.01)) / 0.02;
        EXPECT_NEAR(r.T1, T0, 2.0 * BOUNDARY_HTOL / std::fabs(slope) + 1e-12 * T0) << T0;
        double D = 0, P = 0;
        D2PEQ(3, r.T1, D);
        P2PEQ(3, r.T1, P);
        EXPECT_EQ(r.D1, D) << T0;
        EXPECT_EQ(r.P1, P) << T0;
        EXPECT_LE(std::fabs(HFNDA(r.T1, r.D1) - H), BOUNDARY_HTOL) << T0;
        EXPECT_EQ(r.T2, 0.0);
        EXPECT_EQ(r.D2, 0.0);
    }
}

// The survey of the vapour curve is made once per fluid, named by its name and triple point.
TEST(SathCases, SurveyKeptForOneFluidAtATime) {
    auto screen_of_sath = [](double H) {
        Screen screen;
        sath(1, H);
        return screen.text();
    };
    load("Oxygen");
    sath(1, 0.0);
    load("Methane");
    const int i = FS.IFLUID;
    const double H = 0.5 * (vapour_enthalpy(FS.TLOW[i]) + vapour_enthalpy_peak().H);
    EXPECT_EQ(screen_of_sath(H), " Working ...\n");
    const SathResult first = sath(1, H);
    EXPECT_EQ(screen_of_sath(H), "");
    // Loading the same fluid again keeps the survey; the states come out the same.
    load("Methane");
    EXPECT_EQ(screen_of_sath(H), "");
    const SathResult again = sath(1, H);
    EXPECT_EQ(again.T1, first.T1);
    EXPECT_EQ(again.T2, first.T2);
    // Another triple point under the same name is another fluid, and so is the original one after it.
    const double ttrp = FS.TTRP[i];
    FS.TTRP[i] = ttrp - 1e-6;
    EXPECT_EQ(screen_of_sath(H), " Working ...\n");
    FS.TTRP[i] = ttrp;
    EXPECT_EQ(screen_of_sath(H), " Working ...\n");
    // Another fluid and back: both surveyed again, and the states are those of the fluid now loaded.
    load("Oxygen");
    EXPECT_EQ(screen_of_sath(0.0), " Working ...\n");
    load("Methane");
    EXPECT_EQ(screen_of_sath(H), " Working ...\n");
    const SathResult back = sath(1, H);
    EXPECT_EQ(back.IPHASE, 2);
    EXPECT_EQ(back.T1, first.T1);
    EXPECT_EQ(back.T2, first.T2);
    EXPECT_LE(std::fabs(vapour_enthalpy(back.T2) - H), BOUNDARY_HTOL);
}

// States of the loaded fluid by region: vapour and compressed liquid below TC (the liquid up to 0.9 PHIGH), and
// supercritical states from gas-like to dense, inside the density bounds and below PHIGH.
struct State {
    std::string region;
    double T, D;
};

std::vector<State> dofht_states() {
    const int i = FS.IFLUID;
    std::vector<State> out;
    for (double f : {0.3, 0.6, 0.9}) {
        const double T = FS.TTRP[i] + f * (FS.TC[i] - FS.TTRP[i]);
        const Sat s = satt(T);
        out.push_back({"vapour", T, 0.5 * s.DV});
        out.push_back({"vapour", T, 0.95 * s.DV});
        out.push_back({"liquid", T, 1.01 * s.DL});
        for (double p : {0.2, 0.5, 0.9}) {
            const double D = DOFPT(1, T, p * FS.PHIGH[i]);
            if (D > 0.0 && D < FS.DHIGH[i]) out.push_back({"liquid", T, D});
        }
    }
    for (double T : {1.1 * FS.TC[i], 2.0 * FS.TC[i], FS.THIGH[i]}) {
        if (T > FS.THIGH[i]) continue;
        const double Dmax = std::min(FS.DHIGH[i], DOFPT(0, T, FS.PHIGH[i]));
        for (double r : {0.05, 0.5, 1.0, 2.0, 2.5}) {
            if (r * FS.DC[i] < Dmax) out.push_back({"supercritical", T, r * FS.DC[i]});
        }
    }
    return out;
}

// The density range DOFHT searches at T for H, and the number of roots of HFNDA(T, D) = H in it, counted as sign
// changes on a fine logarithmic grid, and whether the ends of the range enclose the enthalpy at all.
struct Roots {
    double DLO, DHI;
    int count;
    bool bracketed;
};

Roots isotherm_roots(double T, double H) {
    const int i = FS.IFLUID;
    Roots r{FS.DLOW[i], H > FS.HDHPH[i] ? DOFPT(0, T, FS.PHIGH[i]) : FS.DHIGH[i], 0, false};
    const int N = 6000;
    const double g0 = HFNDA(T, r.DLO) - H;
    double prev = g0, g = g0;
    for (int k = 1; k <= N; ++k) {
        g = HFNDA(T, r.DLO * std::pow(r.DHI / r.DLO, double(k) / N)) - H;
        if (g * prev <= 0.0) ++r.count;
        prev = g;
    }
    r.bracketed = g0 * g <= 0.0;
    return r;
}

// The roots of HFNDA(T, D) = H on the stable pieces of the isotherm: below TC the vapour [DLOW, DV] and the
// liquid [DL, DHI] of the range above, outside the saturated densities; above TC the whole range.
int stable_roots(double T, double H, const Roots& whole) {
    const int i = FS.IFLUID;
    if (T >= FS.TC[i]) return whole.count;
    const Sat s = satt(T);
    const int N = 600;
    int count = 0;
    for (auto [lo, hi] : {std::pair{whole.DLO, s.DV}, std::pair{s.DL, whole.DHI}}) {
        if (!(lo < hi)) continue;
        double prev = HFNDA(T, lo) - H;
        for (int k = 1; k <= N; ++k) {
            const double g = HFNDA(T, lo * std::pow(hi / lo, double(k) / N)) - H;
            if (g * prev <= 0.0) ++count;
            prev = g;
        }
    }
    return count;
}

TEST(DofhtCases, RoundTripsWhereTheIsothermReachesTheEnthalpyOnce) {
    struct Count {
        int vapour = 0, liquid = 0, supercritical = 0;
    };
    std::vector<std::pair<std::string, Count>> unique;
    for (const char* fluid : {"Oxygen", "R134a", "Methane", "Argon"}) {
        load(fluid);
        Count n;
        for (const auto& s : dofht_states()) {
            const double H = HFNDA(s.T, s.D);
            const Roots roots = isotherm_roots(s.T, H);
            const std::string what = std::string(fluid) + " " + s.region + " T " + std::to_string(s.T) + " D " +
                                     std::to_string(s.D) + " roots " + std::to_string(roots.count);
            const int stable = stable_roots(s.T, H, roots);
            const double D = DOFHT(s.T, H);
            if (stable == 0) {
                // Checked with the failure line below.
                EXPECT_EQ(D, 0.0) << what;
                EXPECT_EQ(FS.IERR, 1) << what;
                continue;
            }
            // Roots between the saturated densities are no equilibrium states: a state met once on the stable
            // pieces is found again, however many roots the whole isotherm has.
            if (stable == 1) {
                ASSERT_EQ(FS.IERR, 0) << what;
                // The enthalpy is met to the convention, the density to that tolerance over the slope of H along
                // the isotherm (a flat isotherm in the liquid widens it).
                const double dHdD = (HFNDA(s.T, s.D * (1 + 1e-6)) - HFNDA(s.T, s.D * (1 - 1e-6))) / (2e-6 * s.D);
                EXPECT_NEAR(D, s.D, 2.0 * target_tol(H) / std::fabs(dHdD) + 1e-12 * s.D) << what;
                EXPECT_LE(std::fabs(HFNDA(s.T, D) - H), target_tol(H)) << what;
                (s.region == "vapour" ? n.vapour : s.region == "liquid" ? n.liquid : n.supercritical)++;
            } else if (FS.IERR == 0) {
                // Several roots: the one found is a root of the equation on a stable piece of the range.
                EXPECT_LE(std::fabs(HFNDA(s.T, D) - H), target_tol(H)) << what;
                EXPECT_GE(D, roots.DLO) << what;
                EXPECT_LE(D, roots.DHI) << what;
                if (s.T < FS.TC[FS.IFLUID]) {
                    const Sat sat = satt(s.T);
                    EXPECT_TRUE(D <= sat.DV || D >= sat.DL) << what << " found " << D;
                }
            } else {
                EXPECT_EQ(D, 0.0) << what;
            }
        }
        unique.push_back({fluid, n});
    }
    // Every region has round trips in at least two fluids: dilute and near-critical vapours where the compressed
    // liquid does not reach back up to the vapour enthalpy, liquids compressed above the dilute-gas enthalpy, and
    // the supercritical states on either side of the enthalpy minimum along the isotherm.
    int vapour = 0, liquid = 0, supercritical = 0;
    for (const auto& [fluid, n] : unique) {
        vapour += n.vapour > 0;
        liquid += n.liquid > 0;
        supercritical += n.supercritical > 0;
    }
    EXPECT_GE(vapour, 2);
    EXPECT_GE(liquid, 2);
    EXPECT_GE(supercritical, 2);
}

// Carbon dioxide at 240 K: inside the dome the equation's enthalpy swings through values far above the vapour's,
// so a vapour enthalpy is met three times on the whole isotherm and a liquid one not at all between its ends. The
// equilibrium state comes back, and pair P,H at its pressure gives the same state.
TEST(DofhtCases, BelowTcTheEquilibriumStateAmongRootsInsideTheDome) {
    load("Co2");
    const double T = 240.0;
    const Sat s = satt(T);
    for (double D : {0.3 * s.DV, 0.9 * s.DV, 1.01 * s.DL, 1.08 * s.DL}) {  // the liquids below the melting line
        const double H = HFNDA(T, D), P = PFNDA(T, D);
        // Sign changes of H(D) - H between the saturated densities, on a coarse grid.
        int inside = 0;
        double prev = HFNDA(T, s.DV) - H;
        for (int k = 1; k <= 40; ++k) {
            const double g = HFNDA(T, s.DV + (s.DL - s.DV) * k / 40.0) - H;
            inside += g * prev < 0.0;
            prev = g;
        }
        EXPECT_GE(inside, 1) << D;  // the roots a search over the whole isotherm could stop at
        const double dHdD = (HFNDA(T, D * (1 + 1e-6)) - HFNDA(T, D * (1 - 1e-6))) / (2e-6 * D);
        const double Dtol = 2.0 * target_tol(H) / std::fabs(dHdD) + 1e-12 * D;
        EXPECT_NEAR(DOFHT(T, H), D, Dtol) << D;
        EXPECT_EQ(FS.IERR, 0) << D;
        double TP = 0, DP = 0;
        DTOFHP(TP, DP, P, H);
        EXPECT_NEAR(TP, T, 1e-7 * T) << D;
        EXPECT_NEAR(DP, D, 1e-7 * D) << D;
    }
}

TEST(DofhtCases, NoRootInTheRangeGivesZeroAndTheFailureLine) {
    for (const char* fluid : {"Oxygen", "R134a"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double T = 0.6 * FS.TC[i], TS = 1.5 * FS.TC[i];
        const Sat s = satt(T);
        // Far above the dilute gas, far below any liquid, and the saturated liquid (below the dilute-gas enthalpy
        // and below the enthalpy at the upper density bound).
        const double HL = HFNDA(T, s.DL);
        struct Case {
            double T, H;
        };
        for (const Case c : {Case{T, 1.0e7}, Case{T, -1.0e7}, Case{TS, 1.0e7}, Case{TS, -1.0e7}, Case{T, HL}}) {
            ASSERT_FALSE(isotherm_roots(c.T, c.H).bracketed) << fluid << " " << c.H;
            for (bool on : {true, false}) {
                FS.MSGON = on;
                Screen screen;
                EXPECT_EQ(DOFHT(c.T, c.H), 0.0) << fluid << " " << c.H;
                EXPECT_EQ(FS.IERR, 1) << fluid << " " << c.H;
                EXPECT_EQ(screen.text(), on ? "  ***  DOFHT: THE ROOT IS NOT BOUNDED ***\n" : "") << fluid;
            }
        }
    }
    FS.MSGON = false;
}

// DOFST on two isotherms where the entropy convention alone would not do: hydrogen's compressed liquid near the
// triple point, whose entropy turns and rises again at densities far beyond the melting line (the search ends at
// the top of the range), and a dilute gas at 2000 K, where the entropy moves with ln D only by about R.
TEST(DofstCases, CompressedLiquidAndDiluteGas) {
    struct Case {
        const char* fluid;
        double T, D;
    } cases[] = {{"Hydrogen", 13.957, 38.3675956},
                 {"Hydrogen", 20.0, 36.0},
                 {"Argon", 2000.0, 6.0e-7},
                 {"R134a", 300.0, 1.0e-5}};
    for (const Case& c : cases) {
        load(c.fluid);
        const double D = DOFST(c.T, SFNDA(c.T, c.D));
        EXPECT_EQ(FS.IERR, 0) << c.fluid << " " << c.T;
        EXPECT_NEAR(D, c.D, 1e-8 * c.D) << c.fluid << " " << c.T;
    }
}

// Within a tenth of a percent of SES36's TC the equation has no liquid at its blend's bubble pressure, and SATT
// finds no saturation state: the vapour and the liquid clear of the two-phase region are still found by T,S (and
// the vapour by T,H: the ancillary densities bound the pieces of the isotherm), and no density of zero is tried.
TEST(DofstCases, NoSaturationStateNearTcOfABlend) {
    load("SES36");
    FS.MSGON = true;
    const int i = FS.IFLUID;
    const double T = 0.999 * FS.TC[i];
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    ASSERT_NE(FS.IERR, 0) << "the case needs a temperature without a saturation state";
    double DLA, DVA;
    D2PEQ(1, T, DLA);
    D2PEQ(2, T, DVA);
    for (double D : {0.0101, 0.1, 1.0, 1.05 * DLA, 1.5 * DLA}) {
        Screen screen;
        const double DS = DOFST(T, SFNDA(T, D));
        EXPECT_EQ(FS.IERR, 0) << D;
        EXPECT_NEAR(DS, D, 1e-8 * D) << D;
        if (D < DVA) {  // the liquid's enthalpy along the isotherm has a minimum: T,H is no unique state there
            const double DH = DOFHT(T, HFNDA(T, D));
            EXPECT_EQ(FS.IERR, 0) << D;
            EXPECT_NEAR(DH, D, 1e-8 * D) << D;
        }
        EXPECT_EQ(screen.text().find("DEL IS ZERO"), std::string::npos) << D;
    }
    // Between the phases the state is not decided: refused, never a single-phase state.
    const double DMID = 0.5 * (DVA + DLA);
    {
        Screen screen;
        EXPECT_EQ(DOFST(T, SFNDA(T, DMID)), 0.0);
    }
    FS.MSGON = false;
}

// Air's compressed liquid just below PC: the search along the isobar ends at the bubble temperature, where the
// vapour pressure alone would pick the vapour side, and at the bubble point of a pseudo-pure fluid no vapour root
// exists. The search keeps to the liquid and finds the state.
TEST(DtofxpCases, AirCompressedLiquidNearItsBubblePoint) {
    load("Air");
    for (double T : {60.80504359, 65.37083354, 100.0}) {
        const double D = DOFPT(1, T, 3.465);
        ASSERT_GT(D, 0.0) << T;
        const double P = PFNDA(T, D);
        double TH = 0, DH = 0, TS = 0, DS = 0;
        DTOFHP(TH, DH, P, HFNDA(T, D));
        EXPECT_NEAR(TH, T, 1e-8 * T) << T;
        EXPECT_NEAR(DH, D, 1e-8 * D) << T;
        DTOFPS(TS, DS, SFNDA(T, D), P);
        EXPECT_NEAR(TS, T, 1e-8 * T) << T;
        EXPECT_NEAR(DS, D, 1e-8 * D) << T;
    }
}

double vapour_pressure(double T) {
    double P = 0;
    P2PEQ(1, T, P);
    return P;
}

// The slope of the vapour-pressure equation, five-point central difference.
double vapour_pressure_slope(double T, double h) {
    return (8.0 * (vapour_pressure(T + h) - vapour_pressure(T - h)) - vapour_pressure(T + 2 * h) +
            vapour_pressure(T - 2 * h)) /
           (12.0 * h);
}

// With the vapour values of a converged saturation state the Clausius-Clapeyron liquid differs from the
// equation's own liquid only through the slope: the equation's saturation curve has the slope
// (SV - SL)/(VV - VL), and the liquid enthalpy moves by T (VV - VL) times the difference of the slopes, the
// entropy by (VV - VL) times it; the Gibbs energies of the two phases agree only to SATT's convergence, which
// shifts the enthalpy by that residual.
TEST(ClapCases, DepartsFromTheEquationsLiquidByTheSlopeOfTheVapourPressureEquation) {
    for (const char* fluid : {"Methane", "Oxygen", "R134a", "Water"}) {
        load(fluid);
        const int i = FS.IFLUID;
        for (double f : {0.02, 0.1, 0.3, 0.5, 0.7, 0.9, 0.97}) {
            const double T = FS.TTRP[i] + f * (FS.TC[i] - FS.TTRP[i]);
            const std::string what = std::string(fluid) + " T " + std::to_string(T);
            const Sat s = satt(T);
            ASSERT_EQ(FS.IERR, 0) << what;
            const double HV = HFNDA(T, s.DV), SV = SFNDA(T, s.DV);
            const double HLeq = HFNDA(T, s.DL), SLeq = SFNDA(T, s.DL), ULeq = UFNDA(T, s.DL);
            double SL = 0, HL = 0, UL = 0;
            CLAP(SL, HL, UL, SV, HV, s.DV, s.DL, T);
            const double dV = 1000.0 * (1.0 / s.DV - 1.0 / s.DL);  // J/(mol MPa)
            const double slope_eq = (SV - SLeq) / dV;
            // The ancillary slope to ~1e-9 (the step barely matters: the two estimates bound the error).
            const double slope = vapour_pressure_slope(T, 0.02);
            const double slope_err = std::fabs(slope - vapour_pressure_slope(T, 0.04)) + 1e-9 * slope;
            const double gibbs = std::fabs((HV - T * SV) - (HLeq - T * SLeq));
            const double dS = dV * (std::fabs(slope - slope_eq) + slope_err);
            EXPECT_NEAR(SL, SLeq, dS + 1e-12 * std::fabs(SV)) << what;
            EXPECT_NEAR(HL, HLeq, T * dS + gibbs + 1e-12 * std::fabs(HV)) << what;
            // The internal energy carries the ancillary pressure in its P V term.
            const double dPV = 1000.0 * std::fabs(vapour_pressure(T) - PFNDA(T, s.DL)) / s.DL;
            EXPECT_NEAR(UL, ULeq, T * dS + gibbs + dPV + 1e-12 * std::fabs(HV)) << what;
            // And the slope it uses is that of the vapour-pressure equation, not the equation of state's.
            EXPECT_NEAR(HL, HV - T * dV * slope, T * dV * slope_err + 1e-12 * std::fabs(HV)) << what;
            // The vapour-pressure equation represents the slope to within a few tenths of a per cent here.
            EXPECT_LT(std::fabs(slope / slope_eq - 1.0), 5e-3) << what;
        }
    }
}

TEST(ClapCases, Identities) {
    for (const char* fluid : {"Oxygen", "R134a", "Ammonia"}) {
        load(fluid);
        const int i = FS.IFLUID;
        // Any vapour values: the identities hold whatever is passed in, at the ends of the range as inside.
        struct In {
            double SV, HV, DV, DL, T;
        };
        const double TC = FS.TC[i], TL = FS.TLOW[i];
        for (const In c : {In{100.0, 5000.0, 1.0, 30.0, 0.8 * TC}, In{-20.0, -3000.0, 0.01, 12.0, 0.5 * TC},
                           In{150.0, 40000.0, 2.0, 8.0, TC - 0.005}, In{90.0, 20000.0, 1e-4, 20.0, TL + 0.005},
                           In{60.0, 9000.0, 0.5, 15.0, TC}}) {
            double SL = 0, HL = 0, UL = 0;
            Screen screen;
            CLAP(SL, HL, UL, c.SV, c.HV, c.DV, c.DL, c.T);
            EXPECT_EQ(screen.text(), "") << fluid << " " << c.T;
            const double scale = std::fabs(c.HV) + std::fabs(HL) + c.T * (std::fabs(c.SV) + std::fabs(SL));
            EXPECT_NEAR(c.HV - HL, c.T * (c.SV - SL), 1e-13 * scale) << fluid << " " << c.T;
            EXPECT_NEAR(HL - UL, 1000.0 * vapour_pressure(c.T) / c.DL, 1e-13 * (std::fabs(HL) + std::fabs(UL)))
                << fluid << " " << c.T;
            // The vapour pressure rises with T and VV > VL. (Not at TC itself, where the vapour-pressure
            // equation gives PC exactly and a fit passes near it only.)
            if (c.T < TC) {
                EXPECT_LT(HL, c.HV) << fluid << " " << c.T;
            }
        }
    }
}

TEST(ClapCases, AboveTcOnlyTheMessage) {
    struct Case {
        const char* fluid;
        double T;
        const char* line;
    };
    for (const Case c : {Case{"R134a", 374.6812, "  *** CLAP:  TSAT  374.6812 > TC  374.1800 for R134a    ***\n"},
                         Case{"Water", 1000.0, "  *** CLAP:  TSAT 1000.0000 > TC  647.0960 for Water    ***\n"},
                         Case{"Propylne", 364.2111, "  *** CLAP:  TSAT  364.2111 > TC  364.2110 for Propylen ***\n"}}) {
        load(c.fluid);
        for (bool on : {true, false}) {
            FS.MSGON = on;  // printed whatever the message switch holds
            Screen screen;
            double SL = -1, HL = -1, UL = -1;
            CLAP(SL, HL, UL, 100.0, 5000.0, 1.0, 30.0, c.T);
            EXPECT_EQ(SL, 0.0);
            EXPECT_EQ(HL, 0.0);
            EXPECT_EQ(UL, 0.0);
            EXPECT_EQ(screen.text(), c.line);
        }
    }
    FS.MSGON = false;
}

}  // namespace

// SES36 close below PC (0.995 and 0.9999 of it): the equation has no liquid at the blend's bubble pressure and
// SATP finds no saturation state on the isobar. The vapour states beyond the dew temperature (those of the
// sweep's grid, from 475 K to 656 K) and the liquid colder than the warmest temperature at which the isobar's
// liquid root exists come back from their own P, H and S; an enthalpy or entropy between those two ends is
// refused, never given as a state.
TEST(DtofxpCases, BlendIsobarWithoutSaturationState) {
    load("SES36");
    const int i = FS.IFLUID;
    struct State {
        double T, D;
    } vapour[] = {{475.3788004, 1.09602513},   {475.3788004, 1.105300273},  {486.022171, 1.002433984},
                  {486.022171, 1.00994808},    {498.4077959, 0.9243366969}, {498.4077959, 0.930672},
                  {512.4157447, 0.8579861434}, {512.4157447, 0.8634823456}, {527.8916095, 0.8008482664},
                  {527.8916095, 0.8057190027}, {544.6418255, 0.7511591664}, {544.6418255, 0.7555469192},
                  {562.429956, 0.7076672604},  {562.429956, 0.7116717962},  {580.9745667, 0.6694722959},
                  {580.9745667, 0.673166505},  {599.9493331, 0.6359190218}, {599.9493331, 0.6393582524},
                  {618.98597, 0.6065243212},   {618.98597, 0.6097521257},   {637.6804447, 0.5809264764},
                  {637.6804447, 0.5839782721}, {655.6027067, 0.5588499321}, {655.6027067, 0.5617554024}};
    auto back = [&](double T, double D) {
        const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
        double TH = 0, DH = 0, TS = 0, DS = 0;
        DTOFHP(TH, DH, P, H);
        EXPECT_NEAR(TH, T, 1e-8 * T) << T << " " << D;
        EXPECT_NEAR(DH, D, 1e-8 * D) << T << " " << D;
        DTOFPS(TS, DS, S, P);
        EXPECT_NEAR(TS, T, 1e-8 * T) << T << " " << D;
        EXPECT_NEAR(DS, D, 1e-8 * D) << T << " " << D;
    };
    for (const State& s : vapour) back(s.T, s.D);
    for (double fp : {0.995, 0.9999}) {
        const double P = fp * FS.PC[i];
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, P);
        ASSERT_EQ(DL, 0.0) << "the case needs an isobar without a saturation state: " << fp;
        FS.IERR = 0;
        // The vapour just above the dew temperature, and the liquid well below the bubble temperature.
        const double TD = TOFP2P(2, P), TB = TOFP2P(1, P);
        for (double T : {TD * 1.001, TD * 1.01}) {
            const double D = DOFPT(2, T, P);
            ASSERT_GT(D, 0.0) << T;
            back(T, D);
        }
        for (double T : {TB * 0.99, TB * 0.98, TB * 0.9}) {
            const double D = DOFPT(1, T, P);
            ASSERT_EQ(FS.IERR, 0) << T;
            ASSERT_GT(D, FS.DC[i]) << T;
            back(T, D);
        }
        // The warmest liquid of a scan up to the bubble temperature in steps of 1e-5 of it.
        double TLIQ = 0.0, DLIQ = 0.0;
        for (double T = 0.99 * TB; T <= TB; T += 1e-5 * TB) {
            const double D = DOFPT(1, T, P);
            if (FS.IERR != 0 || !(D > FS.DC[i])) break;
            TLIQ = T;
            DLIQ = D;
        }
        FS.IERR = 0;
        ASSERT_GT(TLIQ, 0.0) << fp;
        back(TLIQ, DLIQ);
        const double DD = DOFPT(2, TD, P);
        ASSERT_GT(DD, 0.0);
        const double HL = HFNDA(TLIQ, DLIQ), HV = HFNDA(TD, DD), SL = SFNDA(TLIQ, DLIQ), SV = SFNDA(TD, DD);
        // The vapour at the dew temperature itself, the end of its piece of the isobar.
        {
            double T = 0, D = 0;
            DTOFHP(T, D, P, HV);
            EXPECT_NEAR(T, TD, 1e-8 * TD) << fp;
            EXPECT_NEAR(D, DD, 1e-8 * DD) << fp;
            T = D = 0;
            DTOFPS(T, D, SV, P);
            EXPECT_NEAR(T, TD, 1e-8 * TD) << fp;
            EXPECT_NEAR(D, DD, 1e-8 * DD) << fp;
        }
        // Just below the vapour's value at the dew temperature: no state of the isobar, refused.
        for (double w : {0.999, 0.99}) {
            double T = 1, D = 1;
            DTOFHP(T, D, P, HL + w * (HV - HL));
            EXPECT_EQ(D, 0.0) << fp << " " << w << " " << T;
            EXPECT_EQ(T, 0.0) << fp << " " << w;
            T = D = 1;
            DTOFPS(T, D, SL + w * (SV - SL), P);
            EXPECT_EQ(D, 0.0) << fp << " " << w << " " << T;
            EXPECT_EQ(T, 0.0) << fp << " " << w;
        }
        // Between them: a state given is one of the isobar's liquid roots with that value, none other.
        for (int k = 1; k < 20; ++k) {
            const double w = k / 20.0;
            for (bool isH : {true, false}) {
                const double X = isH ? HL + w * (HV - HL) : SL + w * (SV - SL);
                double T = 0, D = 0;
                isH ? DTOFHP(T, D, P, X) : DTOFPS(T, D, X, P);
                if (D == 0.0) continue;
                EXPECT_LE(T, TB) << fp << " " << w;
                EXPECT_NEAR(DOFPT(1, T, P), D, 1e-8 * D) << fp << " " << w;
                EXPECT_GT(D, FS.DC[i]) << fp << " " << w;
                EXPECT_NEAR(isH ? HFNDA(T, D) : SFNDA(T, D), X, 1e-8 * std::fabs(X)) << fp << " " << w;
                EXPECT_NEAR(PFNDA(T, D), P, 1e-8 * P) << fp << " " << w;
            }
        }
    }
}

// The isobars on which the equation has no liquid at the bubble temperature are those on which SATP finds no
// saturation state, for each blend and air from 0.97 PC to within 1e-5 of it; on each, the vapour above the dew
// temperature and the liquid below the bubble temperature come back from their own P, H and S (R507A's at 0.998
// PC among them, where SATP finds none).
TEST(DtofxpCases, BlendIsobarsWithoutLiquidAreThoseWithoutSaturation) {
    for (const char* fluid : {"SES36", "R507A", "R404A", "R407C", "R410A", "Air"}) {
        load(fluid);
        const int i = FS.IFLUID;
        int without = 0;
        for (int k = 6; k <= 20; ++k) {
            const double P = (1.0 - std::pow(10.0, -k / 4.0)) * FS.PC[i];
            double TV, TL, DV, DL;
            {
                Screen screen;
                SATP(TV, TL, DV, DL, 0, P);
            }
            const bool none = FS.IERR != 0 || DL == 0.0;
            FS.IERR = 0;
            EXPECT_EQ(NOBUBBLELIQUID(P), none) << fluid << " " << P;
            if (!none) continue;
            ++without;
            const double TD = TOFP2P(2, P), TB = TOFP2P(1, P);
            for (const auto& [KPH, T] : {std::pair{2, 1.001 * TD}, std::pair{2, 1.05 * TD}, std::pair{1, 0.995 * TB},
                                         std::pair{1, 0.95 * TB}}) {
                const double D = DOFPT(KPH, T, P);
                ASSERT_EQ(FS.IERR, 0) << fluid << " " << T;
                const double Pd = PFNDA(T, D);
                double TH = 0, DH = 0, TS = 0, DS = 0;
                DTOFHP(TH, DH, Pd, HFNDA(T, D));
                EXPECT_NEAR(TH, T, 1e-8 * T) << fluid << " " << P << " " << T;
                EXPECT_NEAR(DH, D, 1e-8 * D) << fluid << " " << P << " " << T;
                DTOFPS(TS, DS, SFNDA(T, D), Pd);
                EXPECT_NEAR(TS, T, 1e-8 * T) << fluid << " " << P << " " << T;
                EXPECT_NEAR(DS, D, 1e-8 * D) << fluid << " " << P << " " << T;
            }
        }
        if (std::string(fluid) == "SES36" || std::string(fluid) == "R507A") {
            EXPECT_GT(without, 0) << fluid;
        }
    }
}
