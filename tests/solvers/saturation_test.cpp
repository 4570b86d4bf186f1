// Saturation states of library fluids against the superancillary expansions of their published equations, the
// inverses SATP and SATD, air's two boundary pressures, the Clausius-Clapeyron liquid and the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "../support/fluid_files.h"
#include "solv_helpers.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"

namespace {

using solvtest::load;
using solvtest::Screen;
using solvtest::superancillary;

double rel(double a, double b) { return std::fabs(a / b - 1.0); }

// Fluids of the library whose data carry superancillary expansions.
const char* const SA_FLUIDS[] = {"Methane", "Oxygen", "R134a", "Argon", "R22", "R32"};

// The refinement stops when the pressure step falls below 5e-8 MPa and the densities belong to the pressure before
// that step: at low pressures this absolute limit, not the relative 1e-6, bounds the accuracy.
double sat_tol(double P) { return 1.0e-6 + 5.0e-8 / P; }

// Temperatures from just above the triple point to 0.995 TC.
std::vector<double> sat_temperatures() {
    const int i = FS.IFLUID;
    std::vector<double> ts;
    for (double f : {0.02, 0.2, 0.4, 0.6, 0.8, 0.9, 0.95}) ts.push_back(FS.TTRP[i] + f * (FS.TC[i] - FS.TTRP[i]));
    for (double r : {0.98, 0.99, 0.995}) ts.push_back(r * FS.TC[i]);
    return ts;
}

// Every library fluid whose data carry superancillary expansions, with the name of its fixture and the lowest
// temperature at which the expansions are the equation's (0: from their start).
struct SaFluid {
    std::string file;
    std::string fixture;
    double tmin = 0.0;
};

// The fixtures named otherwise than their reference files, then every other shipped fluid that has a fixture of
// its own name. PropyleneGlycol's expansions lose their digits below the data's first check point (337.2 K, where
// they were compared with a full phase-equilibrium solution): at 300 K their vapour is 3e-3 off equal Gibbs
// energies, so they check that fluid from there up.
std::vector<SaFluid> all_sa() {
    std::vector<SaFluid> out = {
        {"Argon", "Argon"},
        {"Co2", "CarbonDioxide"},
        {"Cyclohex", "Cyclohexane"},
        {"Ethane", "Ethane"},
        {"Ethylene", "Ethylene"},
        {"Helium", "Helium"},
        {"Hydrogen", "Hydrogen"},
        {"Methane", "Methane"},
        {"Nitrogen", "Nitrogen"},
        {"Oxygen", "Oxygen"},
        {"Parahyd", "Parahydrogen"},
        {"Propane", "Propane"},
        {"Propylne", "Propylene"},
        {"R11", "R11"},
        {"R113", "R113"},
        {"R114", "R114"},
        {"R115", "R115"},
        {"R12", "R12"},
        {"R123", "R123"},
        {"R125", "R125"},
        {"R13", "R13"},
        {"R134a", "R134a"},
        {"R14", "R14"},
        {"R141b", "R141b"},
        {"R142b", "R142b"},
        {"R152a", "R152A"},
        {"R21", "R21"},
        {"R22", "R22"},
        {"R23", "R23"},
        {"R32", "R32"},
        {"RC318", "RC318"},
        {"Water", "Water"},
        {"iButane", "i-Butane"},
        {"nButane", "n-Butane"},
    };
    for (const std::string& f : shipped_fluids()) {
        const bool listed = std::any_of(out.begin(), out.end(), [&](const SaFluid& s) { return s.file == f; });
        if (!listed && std::filesystem::exists(solvtest::fixture(("superanc/" + f).c_str())))
            out.push_back({f, f, f == "PropyleneGlycol" ? 337.19595836445944 : 0.0});
    }
    return out;
}
const std::vector<SaFluid> ALL_SA = all_sa();

// The expansions' pressure carries an absolute error of about 1e-7 Pa (their densities and the equation agree to
// 1e-12 there), which is more than 1e-8 of the lowest triple-point pressures (propane's 1.7e-4 Pa).
constexpr double SA_P_FLOOR = 2.0e-13;  // MPa

// From the bottom of the range to 0.999 of the highest saturation temperature (TC, or the equation's own critical
// temperature where that is lower) the saturation states are the equation's to 1e-8, and to 1e-6 up to 0.99999.
TEST(Satt, EveryFluidMatchesItsSuperancillaryToTheCriticalPoint) {
    for (const auto& f : ALL_SA) {
        load(f.file);
        const int i = FS.IFLUID;
        const auto sa = superancillary(f.fixture);
        ASSERT_TRUE(sa.present) << f.file;
        const double TLO = std::max({FS.TLOW[i], sa.tmin, f.tmin}), TTOP = std::fmin(FS.TC[i], sa.tmax);
        std::vector<double> ts;
        for (int k = 0; k <= 24; ++k) ts.push_back(TLO + (0.999 * TTOP - TLO) * k / 24.0);
        for (double r : {0.9993, 0.9997, 0.9999, 0.99995, 0.99999}) ts.push_back(r * TTOP);
        for (double T : ts) {
            double PV, PL, DV, DL;
            SATT(PV, PL, DV, DL, 0, T);
            ASSERT_EQ(FS.IERR, 0) << f.file << " " << T;
            const double tol = T <= 0.999 * TTOP ? 1e-8 : 1e-6;
            EXPECT_NEAR(PV, sa.P(T), tol * sa.P(T) + SA_P_FLOOR) << f.file << " T " << T;
            EXPECT_EQ(PV, PL) << f.file << " T " << T;
            EXPECT_NEAR(DL, sa.DL(T), tol * sa.DL(T)) << f.file << " T " << T;
            EXPECT_NEAR(DV, sa.DV(T), tol * sa.DV(T)) << f.file << " T " << T;
        }
    }
}

// The equation's critical point: the data's (where the superancillary expansions end, or nearly), and where the
// isotherm's slope and curvature vanish (central differences of the pressure). Chlorine's critical isotherm is so flat
// that its slope and curvature also vanish together 6e-5 K lower, at a density 1.6 % higher, inside the two phases.
TEST(Criteq, TheEquationsOwnCriticalPoint) {
    for (const auto& f : ALL_SA) {
        load(f.file);
        const auto sa = superancillary(f.fixture);
        ASSERT_GT(sa.tcrit, 0.0) << f.file;
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        EXPECT_NEAR(TCE, sa.tcrit, 1e-9 * TCE) << f.file;  // chlorine's expansions end 1e-4 K below it
        EXPECT_NEAR(PCE, sa.P(sa.tmax), 1e-5 * PCE) << f.file;
        EXPECT_NEAR(DCE, sa.dcrit, 1e-5 * DCE) << f.file;
        const double h = 1e-3 * DCE, RT = FS.R[FS.IFLUID] * TCE;
        const double p0 = PFNDA(TCE, DCE), pp = PFNDA(TCE, DCE + h), pm = PFNDA(TCE, DCE - h);
        EXPECT_LT(std::fabs((pp - pm) / (2 * h)), 1e-5 * RT) << f.file;
        EXPECT_LT(std::fabs((pp - 2 * p0 + pm) / (h * h)), 1e-3 * RT / DCE) << f.file;
    }
}

// Densities around the critical one give the equation's saturation states: the phases in equilibrium (equal
// pressures and Gibbs energies), the liquid the denser and lower in enthalpy, and the states continuous: the
// temperature rises and the other phase's density closes in monotonically as D approaches the critical density.
// R134a, R13, ammonia and oxygen have their equations' critical points above TC (at DC itself R134a's state lies
// above TC), carbon dioxide at TC.
TEST(Satd, AroundTheCriticalDensityTheEquationsContinuousStates) {
    for (const char* fluid : {"R134a", "R13", "Ammonia", "Oxygen", "Co2"}) {
        load(fluid);
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        for (int side : {-1, 1}) {
            double Tprev = 0.0, D2prev = side < 0 ? 1e9 : 0.0;
            for (double x : {0.1, 0.05, 0.02, 0.01, 0.005, 0.002}) {
                const double D = DCE * (1.0 + side * x);
                double T, P, D2;
                SATD(T, P, D2, 0, D);
                const std::string what = std::string(fluid) + " D " + std::to_string(D);
                ASSERT_EQ(FS.IERR, 0) << what;
                const double DL = side > 0 ? D : D2, DV = side > 0 ? D2 : D;
                EXPECT_GT(DL, DV) << what;
                EXPECT_LT(FS.HLSAT, FS.HVSAT) << what;
                EXPECT_NEAR(PFNDA(T, DL), PFNDA(T, DV), 1e-8 * P) << what;
                EXPECT_NEAR(GFNDA(T, DL), GFNDA(T, DV), 1e-6 * std::fabs(GFNDA(T, DV)) + 1e-6) << what;
                EXPECT_NEAR(P, PFNDA(T, DV), 1e-9 * P) << what;
                EXPECT_GT(T, Tprev) << what;
                EXPECT_LE(T, TCE) << what;
                // The liquid comes down to the critical density, the vapour up to it.
                if (side < 0) {
                    EXPECT_LT(D2, D2prev) << what;
                } else {
                    EXPECT_GT(D2, D2prev) << what;
                }
                Tprev = T;
                D2prev = D2;
            }
        }
        // Exactly at DC.
        double T, P, D2;
        SATD(T, P, D2, 0, FS.DC[FS.IFLUID]);
        ASSERT_EQ(FS.IERR, 0) << fluid;
        EXPECT_LT(FS.HLSAT, FS.HVSAT) << fluid;
        EXPECT_LE(T, TCE) << fluid;
    }
}

// Equations whose own critical point lies a little below TC (R14's by 0.11 K, R123's by 1e-3 K): between the two
// temperatures SATT gives the merged state at the equation's critical density, and DC, within 0.2 % of that
// density, is the density of a phase in equilibrium just below the critical point, as the superancillaries give
// it; the isochore through DC above TC comes back through P,D.
TEST(Satd, AtDcWhereTheEquationsCriticalPointLiesBelowTc) {
    const char* const fixtures[] = {"R14", "R123", "RC318", "Hydrogen", nullptr, nullptr, nullptr};
    const char* const files[] = {"R14", "R123", "RC318", "Hydrogen", "D5", "n-Pentane", "CarbonMonoxide"};
    for (int k = 0; k < 7; ++k) {
        load(files[k]);
        const int i = FS.IFLUID;
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        ASSERT_LT(TCE, FS.TC[i]) << files[k];
        double PV, PL, DV, DL;
        const double TM = 0.5 * (TCE + FS.TC[i]);
        SATT(PV, PL, DV, DL, 0, TM);
        ASSERT_EQ(FS.IERR, 0) << files[k];
        EXPECT_EQ(DL, DCE) << files[k];
        EXPECT_EQ(DV, DCE) << files[k];
        EXPECT_EQ(PV, PFNDA(TM, DCE)) << files[k];
        const double D = FS.DC[i];
        double T, P, D2;
        SATD(T, P, D2, 0, D);
        ASSERT_EQ(FS.IERR, 0) << files[k];
        EXPECT_LE(T, TCE) << files[k];
        EXPECT_GT(T, TCE * (1.0 - 1e-4)) << files[k];
        EXPECT_EQ(D2 < D, SATDPH(D) == 1) << files[k];
        EXPECT_NEAR(PFNDA(T, D2), PFNDA(T, D), 1e-8 * P) << files[k];
        EXPECT_NEAR(GFNDA(T, D2), GFNDA(T, D), 1e-6 * std::fabs(GFNDA(T, D)) + 1e-6) << files[k];
        if (fixtures[k]) {
            const auto sa = superancillary(fixtures[k]);
            EXPECT_NEAR(P, sa.P(T), 1e-6 * P) << files[k];
            EXPECT_NEAR(D2, D2 < D ? sa.DV(T) : sa.DL(T), 1e-4 * D2) << files[k];
        }
        const double TS = std::fmin(1.02 * FS.TC[i], FS.THIGH[i]);
        EXPECT_NEAR(TOFDP(PFNDA(TS, D), D), TS, 1e-9 * TS) << files[k];
    }
}

// Saturation at a pressure just above the bottom of the range (water's 0.0006117 MPa, where the vapour-pressure
// equation puts the start a little below the triple point) and along the curve: the equation's state to 1e-8.
TEST(Satp, EveryFluidMatchesItsSuperancillaryFromTheTriplePointPressure) {
    for (const auto& f : ALL_SA) {
        load(f.file);
        const int i = FS.IFLUID;
        const auto sa = superancillary(f.fixture);
        const double TLO = std::max({FS.TLOW[i], sa.tmin, f.tmin}), TTOP = std::fmin(FS.TC[i], sa.tmax);
        for (double T : {TLO + 1e-4, TLO + 0.01, TLO + 0.3 * (TTOP - TLO), TLO + 0.9 * (TTOP - TLO)}) {
            const double P = sa.P(T);
            // The expansions' pressure carries 1e-13 MPa: below 1e-4 MPa it does not fix T to 1e-9.
            if (P < FS.PLTRP[i] || P < 1e-4) continue;
            double TV, TL, DV, DL;
            SATP(TV, TL, DV, DL, 0, P);
            const std::string what = std::string(f.file) + " P " + std::to_string(P);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_EQ(TV, TL) << what;
            EXPECT_NEAR(TL, T, 1e-9 * T) << what;
            EXPECT_NEAR(DL, sa.DL(T), 1e-8 * DL) << what;
            EXPECT_NEAR(DV, sa.DV(T), 1e-8 * DV) << what;
        }
    }
    // Water at the pressures that showed it.
    load("Water");
    const auto sa = superancillary("Water");
    for (double P : {0.0006117, 0.00061166, 0.000612}) {
        double lo = sa.tmin, hi = sa.tmin + 5.0;
        for (int k = 0; k < 100; ++k) (sa.P(0.5 * (lo + hi)) < P ? lo : hi) = 0.5 * (lo + hi);
        const double T = 0.5 * (lo + hi);
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, P);
        EXPECT_NEAR(TL, T, 1e-9 * T) << P;
        EXPECT_NEAR(DL, sa.DL(T), 1e-8 * DL) << P;
    }
}

// At the triple-point pressure itself the liquid SATP finds lies a rounding above DHIGH, which is often that very
// liquid: its enthalpy and entropy are still the equation's at its (T, D), as SATT gives them at the triple point,
// not the Clausius-Clapeyron estimate (R22's enthalpy was 7 J/mol off, R114's 85 J/mol).
TEST(Satp, AtTheTriplePointPressureTheLiquidsCaloricValuesAreTheEquations) {
    for (const char* fluid : {"R22", "Ammonia", "R13", "R114", "Methane", "Water"}) {
        load(fluid);
        const int i = FS.IFLUID;
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, FS.PLTRP[i]);
        ASSERT_EQ(FS.IERR, 0) << fluid;
        const double HL = FS.HLSAT, SL = FS.SLSAT, UL = FS.ULSAT;
        EXPECT_NEAR(HL, HFNDA(TL, DL), 1e-9 * std::fabs(HFNDA(TL, DL)) + 1e-9) << fluid;
        EXPECT_NEAR(SL, SFNDA(TL, DL), 1e-9 * std::fabs(SFNDA(TL, DL)) + 1e-12) << fluid;
        EXPECT_NEAR(UL, UFNDA(TL, DL), 1e-9 * std::fabs(UFNDA(TL, DL)) + 1e-9) << fluid;
    }
}

// Equations reduced by other values than their critical points have saturation pressures above PC (R13's up to
// 3.973 MPa against its 3.879, oxygen's and R14's a little above theirs): SATP finds them, between TC and the
// equation's critical temperature where that lies above TC (R13, oxygen), below TC otherwise (R14), as the
// superancillaries give them; a pressure above the equation's critical pressure is refused.
TEST(Satp, AbovePcUpToTheEquationsCriticalPressure) {
    for (const char* fluid : {"R13", "Oxygen", "R14"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const auto sa = superancillary(fluid);
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        ASSERT_GT(PCE, FS.PC[i]) << fluid;
        EXPECT_EQ(PSATMX(), PCE) << fluid;
        for (double f : {0.05, 0.3, 0.6, 0.9, 0.99}) {
            const double P = FS.PC[i] + f * (PCE - FS.PC[i]);
            double lo = 0.99 * FS.TC[i], hi = sa.tmax;
            for (int k = 0; k < 200; ++k) (sa.P(0.5 * (lo + hi)) < P ? lo : hi) = 0.5 * (lo + hi);
            const double T = 0.5 * (lo + hi);
            double TV, TL, DV, DL;
            SATP(TV, TL, DV, DL, 0, P);
            const std::string what = std::string(fluid) + " P " + std::to_string(P);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_EQ(TV, TL) << what;
            EXPECT_NEAR(TL, T, 1e-8 * T) << what;
            // Within 1e-3 of the critical temperature the expansions and the equation agree to some 1e-6.
            EXPECT_NEAR(DL, sa.DL(T), 1e-6 * DL) << what;
            EXPECT_NEAR(DV, sa.DV(T), 1e-6 * DV) << what;
            EXPECT_NEAR(PFNDA(TL, DL), P, 1e-9 * P) << what;
            EXPECT_NEAR(PFNDA(TV, DV), P, 1e-9 * P) << what;
        }
        Screen screen;
        double TV = 1, TL = 1, DV = 1, DL = 1;
        SATP(TV, TL, DV, DL, 0, PCE * (1.0 + 1e-6));
        EXPECT_EQ(FS.IERR, 1) << fluid;
        EXPECT_EQ(TV + TL + DV + DL, 0.0) << fluid;
        EXPECT_NE(screen.text().find(" ***   SATP: INPUT PRESSURE > PC ***"), std::string::npos) << fluid;
    }
}

// Water's saturated liquid grows denser from the triple point up to its density maximum near 277 K: a liquid
// density between DLTRP and that maximum has two saturation temperatures, and SATD gives the warmer, on the
// branch that goes on to TC, as the superancillaries give it; a density above the maximum is refused.
TEST(Satd, WaterLiquidsDenserThanAtTheTriplePoint) {
    load("Water");
    const int i = FS.IFLUID;
    const auto sa = superancillary("Water");
    // The maximum of the expansion's liquid density, by golden sections.
    double lo = 274.0, hi = 281.0;
    for (int k = 0; k < 100; ++k) {
        const double a = lo + 0.382 * (hi - lo), b = hi - 0.382 * (hi - lo);
        if (sa.DL(a) > sa.DL(b))
            hi = b;
        else
            lo = a;
    }
    const double TMAX = 0.5 * (lo + hi), DMAX = sa.DL(TMAX);
    double TMX, DMX;
    SATDMX(TMX, DMX);
    EXPECT_NEAR(TMX, TMAX, 1e-3);
    EXPECT_NEAR(DMX, DMAX, 1e-10 * DMAX);
    ASSERT_GT(DMAX, FS.DLTRP[i] + 5e-3);
    for (double f : {0.02, 0.3, 0.7, 0.95}) {
        const double D = FS.DLTRP[i] + f * (DMAX - FS.DLTRP[i]);
        double a = TMAX, b = 300.0;  // the warmer temperature with this density
        for (int k = 0; k < 100; ++k) (sa.DL(0.5 * (a + b)) > D ? a : b) = 0.5 * (a + b);
        const double T = 0.5 * (a + b);
        double TS, PS, D2;
        SATD(TS, PS, D2, 0, D);
        const std::string what = "D " + std::to_string(D);
        ASSERT_EQ(FS.IERR, 0) << what;
        EXPECT_NEAR(TS, T, 1e-8 * T) << what;
        EXPECT_NEAR(PS, sa.P(T), 1e-8 * PS) << what;
        EXPECT_NEAR(D2, sa.DV(T), 1e-8 * D2) << what;
    }
    Screen screen;
    double TS = 1, PS = 1, D2 = 1;
    SATD(TS, PS, D2, 0, DMAX * (1.0 + 1e-8));
    EXPECT_EQ(FS.IERR, 1);
    EXPECT_EQ(TS + PS + D2, 0.0);
    EXPECT_NE(screen.text().find(" ***   SATD: INPUT DENSITY > DTRP LIQUID ***"), std::string::npos);
}

// Entropies and enthalpies between the two phases' values at TC, for equations whose critical point lies above
// TC: the saturated liquid or vapour between TC and that point, as the superancillaries give it.
TEST(Sats, BetweenThePhasesAtTcTheStateAboveTc) {
    for (const char* fluid : {"R134a", "Oxygen"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const auto sa = superancillary(fluid);
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, FS.TC[i]);
        const double SL = FS.SLSAT, SV = FS.SVSAT, HL = FS.HLSAT, HV = FS.HVSAT;
        for (double f : {0.1, 0.4, 0.6, 0.9}) {
            const std::string what = std::string(fluid) + " f " + std::to_string(f);
            int iphase = 1;
            double T = 0, D = 0;
            const double S = SL + f * (SV - SL);
            SATS(iphase, T, D, S);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_GT(T, FS.TC[i]) << what;
            EXPECT_LE(T, sa.tmax) << what;
            EXPECT_NEAR(SFNDA(T, D), S, 1e-8 * std::fabs(S) + 5e-7) << what;
            EXPECT_NEAR(D, iphase == 1 ? sa.DL(T) : sa.DV(T), 1e-6 * D) << what;
            const double H = HL + f * (HV - HL);
            double T2, T1, P2, P1, D2, D1;
            iphase = 1;
            SATH(iphase, T2, T1, P2, P1, D2, D1, H);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_GT(T1, FS.TC[i]) << what;
            EXPECT_NEAR(HFNDA(T1, D1), H, 1e-8 * std::fabs(H)) << what;
            EXPECT_NEAR(D1, iphase == 1 ? sa.DL(T1) : sa.DV(T1), 1e-6 * D1) << what;
            EXPECT_NEAR(P1, sa.P(T1), 1e-8 * P1) << what;
        }
    }
}

TEST(Satt, ReproducesTheSuperancillaries) {
    for (const char* fluid : SA_FLUIDS) {
        load(fluid);
        const auto sa = superancillary(fluid);
        ASSERT_TRUE(sa.present) << fluid;
        for (double T : sat_temperatures()) {
            double PV, PL, DV, DL;
            SATT(PV, PL, DV, DL, 0, T);
            ASSERT_EQ(FS.IERR, 0) << fluid << " " << T;
            const double tol = sat_tol(sa.P(T));
            EXPECT_LT(rel(PV, sa.P(T)), tol) << fluid << " T " << T;
            EXPECT_EQ(PV, PL) << fluid << " T " << T;
            EXPECT_LT(rel(DL, sa.DL(T)), tol) << fluid << " T " << T;
            EXPECT_LT(rel(DV, sa.DV(T)), tol) << fluid << " T " << T;
            // The record holds the equation's values of both phases.
            EXPECT_EQ(FS.HVSAT, HFNDA(T, DV));
            EXPECT_EQ(FS.SLSAT, SFNDA(T, DL));
            EXPECT_NEAR(FS.HLSAT - FS.ULSAT, 1000.0 * PFNDA(T, DL) / DL, 1e-9 * std::fabs(FS.HLSAT) + 1e-9);
        }
    }
}

TEST(Satp, ReproducesTheSuperancillaries) {
    for (const char* fluid : SA_FLUIDS) {
        load(fluid);
        const auto sa = superancillary(fluid);
        for (double T : sat_temperatures()) {
            double TV, TL, DV, DL;
            SATP(TV, TL, DV, DL, 0, sa.P(T));
            ASSERT_EQ(FS.IERR, 0) << fluid << " " << T;
            const double tol = sat_tol(sa.P(T));
            // The vapour density converges to 5e-10 MPa in pressure, loose at the lowest pressures.
            EXPECT_LT(rel(TV, T), 1e-7 + 1e-10 / sa.P(T)) << fluid << " T " << T;
            EXPECT_EQ(TV, TL);
            EXPECT_LT(rel(DL, sa.DL(T)), tol) << fluid << " T " << T;
            EXPECT_LT(rel(DV, sa.DV(T)), tol) << fluid << " T " << T;
        }
    }
}

// Saturated liquids whose ancillary pressure lies just above 0.01 MPa, where SATD's own iteration does not settle:
// the bracketed search finds them, and every phase density of the saturation curve gives its state back.
TEST(Satd, LiquidsNearATenthOfABarAndBothPhasesEverywhere) {
    struct Case {
        const char* fluid;
        double tlo, thi;
    } cases[] = {{"Methane", 90.7, 95.4},   {"R134a", 206.0, 213.0}, {"R22", 193.0, 204.0},
                 {"Ammonia", 202.0, 224.0}, {"Water", 318.0, 324.0}, {"Propane", 86.0, 360.0}};
    for (const auto& c : cases) {
        load(c.fluid);
        for (int k = 0; k <= 6; ++k) {
            const double T = c.tlo + (c.thi - c.tlo) * k / 6.0;
            double PV, PL, DV, DL;
            SATT(PV, PL, DV, DL, 0, T);
            for (int phase : {1, 2}) {
                double TS, PS, D2;
                SATD(TS, PS, D2, 0, phase == 1 ? DL : DV);
                ASSERT_EQ(FS.IERR, 0) << c.fluid << " " << T << " phase " << phase;
                EXPECT_NEAR(TS, T, 1e-8 * T) << c.fluid << " phase " << phase;
                EXPECT_NEAR(PS, PV, 1e-8 * PV) << c.fluid << " " << T << " phase " << phase;
                const double other = phase == 1 ? DV : DL;
                EXPECT_NEAR(D2, other, 1e-8 * other) << c.fluid << " " << T << " phase " << phase;
            }
        }
    }
}

// SATD's own iteration starts from the ancillary pressure of the given liquid; where that lies just above 0.01 MPa
// on a stiff liquid isochore (methane near its triple point, R134a near 210 K) the first temperature step gives a
// negative pressure and the iteration does not settle. The temperatures here stay clear of that band.
// Each saturated density of the expansions, from just above the bottom of the range to 0.99 of the top of the
// curve, gives back through SATD its temperature (to 1e-8, plus what 1e-12 of the density means where the curve
// is flat in T), the vapour pressure to 1e-8 and the other phase's density to 1e-8, without a message (toluene's
// liquid at 260 K printed eight from states at T <= 0 that the iteration stepped to). Water's and heavy water's
// liquids below their density maxima have two temperatures, and SATD gives the warmer: their liquid side is
// checked from there up.
TEST(Satd, EveryFluidMatchesItsSuperancillary) {
    for (const auto& f : ALL_SA) {
        load(f.file);
        const int i = FS.IFLUID;
        const auto sa = superancillary(f.fixture);
        double TMX, DMX;
        SATDMX(TMX, DMX);
        const double TLO = std::max({FS.TLOW[i], sa.tmin, f.tmin}) + 1e-3, TTOP = std::fmin(FS.TC[i], sa.tmax);
        for (int k = 0; k <= 30; ++k) {
            const double T = TLO + (0.99 * TTOP - TLO) * k / 30.0;
            for (int phase : {1, 2}) {
                if (phase == 1 && T < TMX) continue;
                const std::string what = f.file + " T " + std::to_string(T) + " phase " + std::to_string(phase);
                const double D = phase == 1 ? sa.DL(T) : sa.DV(T), other = phase == 1 ? sa.DV(T) : sa.DL(T);
                const double slope = ((phase == 1 ? sa.DL(T + 1e-3) : sa.DV(T + 1e-3)) - D) / 1e-3;
                double TS, PS, D2;
                Screen screen;
                SATD(TS, PS, D2, 0, D);
                ASSERT_EQ(FS.IERR, 0) << what;
                EXPECT_EQ(screen.text(), "") << what;  // no message from the trial states of a search that succeeds
                EXPECT_NEAR(TS, T, 1e-8 * T + 1e-12 * D / std::fabs(slope)) << what;
                EXPECT_NEAR(PS, sa.P(TS), 1e-8 * PS + SA_P_FLOOR) << what;
                EXPECT_NEAR(D2, phase == 1 ? sa.DV(TS) : sa.DL(TS), 1e-8 * other) << what;
            }
        }
    }
}

// SATD at densities closing in on the equation's critical density DCE from both sides, a fraction x away, for the
// fluid loaded: the equation's saturation states without a message, the temperature below the critical one and
// rising as D approaches DCE, the liquid the denser and lower in enthalpy, and the other phase and the pressure the
// expansions' at that temperature as far as 1e-7 below it (closer, SATT's states are drawn in towards the
// critical density, and no longer the expansions' to 1e-4).
void expect_satd_towards_dce(const std::string& fluid, const solvtest::Superanc& sa, std::initializer_list<double> xs) {
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    for (int side : {-1, 1}) {
        double Tprev = 0.0;
        for (double x : xs) {
            const double D = DCE * (1.0 + side * x);
            const std::string what = fluid + " D/DCE - 1 = " + std::to_string(side * x);
            double T, P, D2;
            Screen screen;
            SATD(T, P, D2, 0, D);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_EQ(screen.text(), "") << what;
            const double HL = FS.HLSAT, HV = FS.HVSAT;
            const double DL = side > 0 ? D : D2, DV = side > 0 ? D2 : D;
            EXPECT_GT(DL, DV) << what;
            EXPECT_LT(HL, HV) << what;
            EXPECT_LT(T, TCE) << what;
            EXPECT_GE(T, Tprev) << what;
            Tprev = T;
            if ((TCE - T) / TCE >= 1e-7 && T <= sa.tmax) {
                EXPECT_NEAR(D2, side > 0 ? sa.DV(T) : sa.DL(T), 1e-4 * D2) << what;
                EXPECT_NEAR(P, sa.P(T), 1e-6 * P) << what;
            }
        }
    }
}

// Densities within 1 % of the critical density of equations whose critical point lies a little above TC give the
// equation's states between TC and it: R227EA's (2.8e-7 above TC) were all given as the critical point itself,
// R125's vapour 0.3 % below DCE failed to converge.
TEST(Satd, BetweenTcAndACriticalPointJustAboveIt) {
    for (const char* fluid : {"R227EA", "R125"}) {
        load(fluid);
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        ASSERT_GT(TCE, FS.TC[FS.IFLUID]) << fluid;
        expect_satd_towards_dce(fluid, superancillary(fluid), {0.01, 0.003, 0.001});
    }
}

// Up to the critical point of every fluid's equation (TC, or its own critical temperature where that is lower),
// within 1e-9 of it: SATT finds a state without a message, the liquid denser than the vapour below the critical
// point and the two closing in monotonically, on the expansions to 1e-4 as far as 1e-7 below it (where rounding
// and then the drawn-in approach take over). R22's, heavy water's and parahydrogen's failed within some 3e-5 K.
TEST(Satt, EveryFluidUpToItsCriticalPoint) {
    for (const auto& f : ALL_SA) {
        load(f.file);
        const int i = FS.IFLUID;
        const auto sa = superancillary(f.fixture);
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        const double top = std::fmin(FS.TC[i], TCE);
        double dlprev = INFINITY, dvprev = 0.0;
        for (double x : {1e-4, 3e-5, 1e-5, 3e-6, 1e-6, 3e-7, 1e-7, 3e-8, 1e-8, 1e-9, 0.0}) {
            const double T = top * (1.0 - x);
            const std::string what = f.file + " T " + std::to_string(T) + " x " + std::to_string(x);
            double PV, PL, DV, DL;
            Screen screen;
            SATT(PV, PL, DV, DL, 0, T);
            ASSERT_EQ(FS.IERR, 0) << what;
            EXPECT_EQ(screen.text(), "") << what;
            // Where the equation resolves its phases no closer than 1e-6 or 1e-5 below its critical temperature
            // (R22, whose TC lies 2.2e-11 of it below it), the state within 1e-10 of it is the critical one,
            // merged at its density; elsewhere the liquid is the denser below it.
            if (f.file == "R22" && x == 0.0) {
                EXPECT_EQ(DL, DV) << what;  // (TC, DC) is the one critical state
            }
            if (T < TCE && (TCE - T) / TCE < 1e-10 && DL == DV) {
                EXPECT_EQ(DL, DCE) << what;
                EXPECT_NEAR(PV, PCE, 1e-9 * PCE) << what;  // 1e-10 of TCE below it at most
            } else if (T < TCE) {
                EXPECT_GT(DL, DV) << what;
            }
            EXPECT_LE(DL, dlprev) << what;
            EXPECT_GE(DV, dvprev) << what;
            dlprev = DL;
            dvprev = DV;
            if ((TCE - T) / TCE >= 1e-7 && T <= sa.tmax) {
                EXPECT_NEAR(DL, sa.DL(T), 1e-4 * DL) << what;
                EXPECT_NEAR(DV, sa.DV(T), 1e-4 * DV) << what;
            }
        }
    }
}

// Densities closing in on every fluid's critical density from both sides give the equation's saturation states
// (R21's, R22's, R125's, heavy water's and parahydrogen's failed within 0.3 % of DCE; R227EA's, critical point
// 1e-4 K above TC, were all given as the critical point itself).
TEST(Satd, EveryFluidAroundItsCriticalDensity) {
    for (const auto& f : ALL_SA) {
        load(f.file);
        expect_satd_towards_dce(f.file, superancillary(f.fixture), {0.2, 0.1, 0.03, 0.01, 0.003, 0.001, 0.0003});
    }
}

TEST(Satd, InvertsSatt) {
    for (const char* fluid : {"Methane", "Oxygen", "R134a", "Ammonia", "Air"}) {
        load(fluid);
        const int i = FS.IFLUID;
        for (double f : {0.3, 0.5, 0.7, 0.85, 0.95, 0.99}) {
            const double T = FS.TTRP[i] + f * (FS.TC[i] - FS.TTRP[i]);
            double PV, PL, DV, DL;
            SATT(PV, PL, DV, DL, 0, T);
            for (int phase : {1, 2}) {
                const double D = phase == 1 ? DL : DV;
                double TS, PS, D2;
                SATD(TS, PS, D2, 0, D);
                ASSERT_EQ(FS.IERR, 0) << fluid << " " << T << " phase " << phase;
                // SATT's densities carry its own convergence limits, 5e-8 MPa in pressure at the lowest pressures.
                const double tol = 2e-6 + 1e-8 / PV;
                EXPECT_LT(rel(TS, T), tol) << fluid << " " << T << " phase " << phase;
                if (FS.PLTRP[i] != FS.PVTRP[i]) {
                    // Air: the two sides of one temperature differ in pressure; only the given side is returned.
                    EXPECT_EQ(D2, 0.0);
                    EXPECT_LT(rel(PS, phase == 1 ? PL : PV), 100 * tol) << fluid << " " << T << " phase " << phase;
                    continue;
                }
                EXPECT_LT(rel(PS, PV), 100 * tol) << fluid << " " << T << " phase " << phase;
                EXPECT_LT(rel(D2, phase == 1 ? DV : DL), 100 * tol) << fluid << " " << T << " phase " << phase;
            }
        }
    }
}

}  // namespace

namespace {

// Gibbs energy difference of the two phases relative to R T.
double gibbs_rt(double T, double DL, double DV) {
    return std::fabs(GFNDA(T, DL) - GFNDA(T, DV)) / (1000.0 * FS.R[FS.IFLUID] * T);
}

}  // namespace

// Within 1 % of TC the states of SATT, SATP and SATD are the equation's coexisting densities to 1e-9, not only
// phases whose pressures and Gibbs energies agree to 1e-9 (which on the flat isotherms there left the densities
// 1e-8 loose: SATP's for argon at 0.9993 TC, SATT's for HFE143m at 0.99999 TC some 2e-8 off): against the
// superancillary expansions, with equal pressures and Gibbs energies to 1e-12, SATP at SATT's pressure giving back
// its temperature, and SATD at each of the expansions' densities the other.
TEST(Saturation, NearTcTheEquationsCoexistingDensities) {
    struct Case {
        const char* fluid;
        double tr;  // T / TC
    } cases[] = {{"Argon", 0.9993},         {"Argon", 0.99999},  {"D5", 0.9993},
                 {"Ethane", 0.9993},        {"Benzene", 0.9995}, {"Benzene", 0.99999},
                 {"EthyleneOxide", 0.9998}, {"HFE143m", 0.99999}};
    for (const Case& c : cases) {
        load(c.fluid);
        const auto sa = superancillary(c.fluid);
        if (!sa.present) GTEST_SKIP() << "no superancillary fixture for " << c.fluid;
        const double T = c.tr * FS.TC[FS.IFLUID];
        ASSERT_LT(T, sa.tmax) << c.fluid;
        const std::string what = std::string(c.fluid) + " at " + std::to_string(c.tr) + " TC";
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        ASSERT_EQ(FS.IERR, 0) << what;
        EXPECT_LE(rel(DL, sa.DL(T)), 1e-9) << what;
        EXPECT_LE(rel(DV, sa.DV(T)), 1e-9) << what;
        EXPECT_LE(rel(PV, sa.P(T)), 1e-11) << what;
        EXPECT_LE(rel(PFNDA(T, DL), PFNDA(T, DV)), 1e-12) << what;
        EXPECT_LE(gibbs_rt(T, DL, DV), 1e-12) << what;

        double TV, TL, DVp, DLp;
        SATP(TV, TL, DVp, DLp, 0, PV);
        ASSERT_EQ(FS.IERR, 0) << what;
        EXPECT_LE(rel(TL, T), 1e-13) << what;
        EXPECT_EQ(TV, TL) << what;
        EXPECT_LE(rel(DLp, sa.DL(TL)), 1e-9) << what;
        EXPECT_LE(rel(DVp, sa.DV(TL)), 1e-9) << what;
        EXPECT_LE(rel(PFNDA(TL, DLp), PV), 1e-12) << what;
        EXPECT_LE(rel(PFNDA(TL, DVp), PV), 1e-12) << what;
        EXPECT_LE(gibbs_rt(TL, DLp, DVp), 1e-12) << what;

        for (int I : {1, 2}) {
            double Ts, Ps, D2;
            SATD(Ts, Ps, D2, 0, I == 1 ? sa.DL(T) : sa.DV(T));
            ASSERT_EQ(FS.IERR, 0) << what << " phase " << I;
            EXPECT_LE(rel(Ts, T), 1e-12) << what << " phase " << I;
            EXPECT_LE(rel(D2, I == 1 ? sa.DV(Ts) : sa.DL(Ts)), 1e-9) << what << " phase " << I;
            const double DLs = I == 1 ? sa.DL(T) : D2, DVs = I == 1 ? D2 : sa.DV(T);
            EXPECT_LE(rel(PFNDA(Ts, DLs), PFNDA(Ts, DVs)), 1e-12) << what << " phase " << I;
            EXPECT_LE(gibbs_rt(Ts, DLs, DVs), 1e-12) << what << " phase " << I;
        }
    }
}
