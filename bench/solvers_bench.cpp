// Cost of the solvers that every state not given by (T, D) goes through: time per call and the number of new
// equation-of-state states (FUNDEQ term evaluations) per call, for a general-form fluid (R134a) and a methane-form
// fluid (Methane) of the library.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "eos/fundwork.h"
#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/satcurve.h"
#include "solvers/saturation.h"
#include "solvers/seams.h"
#include "state/load.h"

namespace {

void use(const char* fluid) {
    if (FS.FLNAME[1] == fluid) return;
    FS.IDEALG = false;
    std::string name = fluid;
    READREF(1, name);
}

// Runs CALL in the loop and reports the new states it cost per call.
template <class CALL>
void measure(benchmark::State& state, CALL call) {
    const long before = FUNDWA().NEWSTATE;
    for (auto _ : state) call();
    state.counters["states/call"] = benchmark::Counter(double(FUNDWA().NEWSTATE - before) / double(state.iterations()));
}

// Region 0 compressed liquid (0.6 TC, or just above the triple point where that lies colder, 2 PC), 1 vapour (0.8 TC,
// half the vapour pressure), 2 supercritical (1.5 TC, 2 PC); "search" runs the bracketed search alone.
void BM_DOFPT(benchmark::State& state, const char* fluid, int region, bool fast) {
    use(fluid);
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], PC = FS.PC[i];
    double T = 1.5 * TC, P = 2.0 * PC;
    if (region == 0) T = std::max(0.6 * TC, 1.05 * FS.TTRP[i]);  // carbon dioxide's triple point is at 0.71 TC
    if (region == 1) {
        double PV, PL, DV, DL;
        T = 0.8 * TC;
        SATT(PV, PL, DV, DL, 0, T);
        P = 0.5 * PV;
    }
    NEWTONPT = fast;
    measure(state, [&] { benchmark::DoNotOptimize(DOFPT(0, T, P)); });
    NEWTONPT = true;
}

// Within 1e-4 of the vapour pressure at tr TC, where the equation's own saturation pressure decides the phase: at
// one temperature again and again (its equilibrium kept), or alternating between two (found anew each call).
void BM_DOFPT_near_saturation(benchmark::State& state, const char* fluid, double tr, bool alternate) {
    use(fluid);
    const double T0 = tr * FS.TC[FS.IFLUID], T1 = T0 * (1.0 - 1e-6);
    double P0 = 0.0, P1 = 0.0;
    P2PEQ(1, T0, P0);
    P2PEQ(1, T1, P1);
    bool odd = false;
    measure(state, [&] {
        odd = alternate && !odd;
        benchmark::DoNotOptimize(odd ? DOFPT(0, T1, P1 * (1.0 + 1e-4)) : DOFPT(0, T0, P0 * (1.0 + 1e-4)));
    });
}

// On the flat isotherm at tr TC (pr PC), where the density is sought on the isotherm's own rising stretches.
void BM_DOFPT_critical(benchmark::State& state, const char* fluid, double tr, double pr) {
    use(fluid);
    const double T = tr * FS.TC[FS.IFLUID], P = pr * FS.PC[FS.IFLUID];
    measure(state, [&] { benchmark::DoNotOptimize(DOFPT(0, T, P)); });
}

// Saturation at tr TC, given by the temperature or by its saturation pressure; "iteration" refines from the
// ancillary equations alone, without the expansions of the equation's own curve.
void BM_SATT(benchmark::State& state, const char* fluid, double tr, bool quick) {
    use(fluid);
    const double T = tr * FS.TC[FS.IFLUID];
    double PV, PL, DV, DL;
    SATQUICK = quick;
    measure(state, [&] {
        SATT(PV, PL, DV, DL, 0, T);
        benchmark::DoNotOptimize(DL);
    });
    SATQUICK = true;
}

void BM_SATP(benchmark::State& state, const char* fluid, double tr, bool quick) {
    use(fluid);
    double PV, PL, DV, DL, TV, TL;
    SATT(PV, PL, DV, DL, 0, tr * FS.TC[FS.IFLUID]);
    SATQUICK = quick;
    measure(state, [&] {
        SATP(TV, TL, DV, DL, 0, PV);
        benchmark::DoNotOptimize(DL);
    });
    SATQUICK = true;
}

// Liquid-side (0.7 TC) and supercritical (1.2 TC) states at 2 PC, a vapour (0.8 TC at half the vapour
// pressure, tr < 0) and a compressed liquid below PC (tr above 10: tr - 10 TC, halfway from the bubble pressure
// to PC), given by enthalpy or entropy; "search" runs the bracketed search alone.
double isobar_state(double tr, double& P) {
    const int i = FS.IFLUID;
    const bool compressed = tr > 10.0;
    double T = (compressed ? tr - 10.0 : std::fabs(tr)) * FS.TC[i];
    P = 2.0 * FS.PC[i];
    if (tr < 0.0 || compressed) {
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        P = compressed ? PL + 0.5 * (FS.PC[i] - PL) : 0.5 * PV;
    }
    return T;
}

void BM_DTOFHP(benchmark::State& state, const char* fluid, double tr, bool fast) {
    use(fluid);
    double P;
    const double T = isobar_state(tr, P);
    const double D = DOFPT(0, T, P), H = HFNDA(T, D);
    double TT, DD;
    NEWTONHP = fast;
    measure(state, [&] {
        DTOFHP(TT, DD, P, H);
        benchmark::DoNotOptimize(TT);
    });
    NEWTONHP = true;
}

void BM_DTOFPS(benchmark::State& state, const char* fluid, double tr, bool fast) {
    use(fluid);
    double P;
    const double T = isobar_state(tr, P);
    const double D = DOFPT(0, T, P), S = SFNDA(T, D);
    double TT, DD;
    NEWTONHP = fast;
    measure(state, [&] {
        DTOFPS(TT, DD, S, P);
        benchmark::DoNotOptimize(TT);
    });
    NEWTONHP = true;
}

}  // namespace

BENCHMARK_CAPTURE(BM_DOFPT, R134a_liquid, "R134a", 0, true);
BENCHMARK_CAPTURE(BM_DOFPT, R134a_liquid_search, "R134a", 0, false);
BENCHMARK_CAPTURE(BM_DOFPT, R134a_vapour, "R134a", 1, true);
BENCHMARK_CAPTURE(BM_DOFPT, R134a_vapour_search, "R134a", 1, false);
BENCHMARK_CAPTURE(BM_DOFPT, R134a_supercritical, "R134a", 2, true);
BENCHMARK_CAPTURE(BM_DOFPT, R134a_supercritical_search, "R134a", 2, false);
BENCHMARK_CAPTURE(BM_DOFPT, Methane_liquid, "Methane", 0, true);
BENCHMARK_CAPTURE(BM_DOFPT, Methane_liquid_search, "Methane", 0, false);
BENCHMARK_CAPTURE(BM_DOFPT, Methane_vapour, "Methane", 1, true);
BENCHMARK_CAPTURE(BM_DOFPT, Methane_vapour_search, "Methane", 1, false);
BENCHMARK_CAPTURE(BM_DOFPT, Methane_supercritical, "Methane", 2, true);
BENCHMARK_CAPTURE(BM_DOFPT, Methane_supercritical_search, "Methane", 2, false);
BENCHMARK_CAPTURE(BM_DOFPT, Co2_liquid, "Co2", 0, true);
BENCHMARK_CAPTURE(BM_DOFPT, Co2_liquid_search, "Co2", 0, false);
BENCHMARK_CAPTURE(BM_DOFPT, Co2_vapour, "Co2", 1, true);
BENCHMARK_CAPTURE(BM_DOFPT, Co2_vapour_search, "Co2", 1, false);
BENCHMARK_CAPTURE(BM_DOFPT, Co2_supercritical, "Co2", 2, true);
BENCHMARK_CAPTURE(BM_DOFPT, Co2_supercritical_search, "Co2", 2, false);
BENCHMARK_CAPTURE(BM_DOFPT_near_saturation, Methane_0_7_same_T, "Methane", 0.7, false);
BENCHMARK_CAPTURE(BM_DOFPT_near_saturation, Methane_0_7_new_T, "Methane", 0.7, true);
BENCHMARK_CAPTURE(BM_DOFPT_near_saturation, R13_0_998_same_T, "R13", 0.998, false);
BENCHMARK_CAPTURE(BM_DOFPT_near_saturation, R13_0_998_new_T, "R13", 0.998, true);
BENCHMARK_CAPTURE(BM_DOFPT_critical, Co2_at_TC_1_1_PC, "Co2", 1.0, 1.1);
BENCHMARK_CAPTURE(BM_DOFPT_critical, Co2_at_TC_PC, "Co2", 1.0, 1.0);
BENCHMARK_CAPTURE(BM_DOFPT_critical, DimethylCarbonate_at_TC_PC, "DimethylCarbonate", 1.0, 1.0);
BENCHMARK_CAPTURE(BM_DOFPT_critical, Chlorine_at_TC_PC, "Chlorine", 1.0, 1.0);
BENCHMARK_CAPTURE(BM_SATT, R134a_0_6, "R134a", 0.6, true);
BENCHMARK_CAPTURE(BM_SATT, R134a_0_6_iteration, "R134a", 0.6, false);
BENCHMARK_CAPTURE(BM_SATP, R134a_0_6, "R134a", 0.6, true);
BENCHMARK_CAPTURE(BM_SATP, R134a_0_6_iteration, "R134a", 0.6, false);
BENCHMARK_CAPTURE(BM_SATT, R134a_0_8, "R134a", 0.8, true);
BENCHMARK_CAPTURE(BM_SATT, R134a_0_8_iteration, "R134a", 0.8, false);
BENCHMARK_CAPTURE(BM_SATP, R134a_0_8, "R134a", 0.8, true);
BENCHMARK_CAPTURE(BM_SATP, R134a_0_8_iteration, "R134a", 0.8, false);
BENCHMARK_CAPTURE(BM_SATT, R134a_0_95, "R134a", 0.95, true);
BENCHMARK_CAPTURE(BM_SATT, R134a_0_95_iteration, "R134a", 0.95, false);
BENCHMARK_CAPTURE(BM_SATP, R134a_0_95, "R134a", 0.95, true);
BENCHMARK_CAPTURE(BM_SATP, R134a_0_95_iteration, "R134a", 0.95, false);
BENCHMARK_CAPTURE(BM_SATT, Methane_0_6, "Methane", 0.6, true);
BENCHMARK_CAPTURE(BM_SATT, Methane_0_6_iteration, "Methane", 0.6, false);
BENCHMARK_CAPTURE(BM_SATP, Methane_0_6, "Methane", 0.6, true);
BENCHMARK_CAPTURE(BM_SATP, Methane_0_6_iteration, "Methane", 0.6, false);
BENCHMARK_CAPTURE(BM_SATT, Methane_0_8, "Methane", 0.8, true);
BENCHMARK_CAPTURE(BM_SATT, Methane_0_8_iteration, "Methane", 0.8, false);
BENCHMARK_CAPTURE(BM_SATP, Methane_0_8, "Methane", 0.8, true);
BENCHMARK_CAPTURE(BM_SATP, Methane_0_8_iteration, "Methane", 0.8, false);
BENCHMARK_CAPTURE(BM_SATT, Methane_0_95, "Methane", 0.95, true);
BENCHMARK_CAPTURE(BM_SATT, Methane_0_95_iteration, "Methane", 0.95, false);
BENCHMARK_CAPTURE(BM_SATP, Methane_0_95, "Methane", 0.95, true);
BENCHMARK_CAPTURE(BM_SATP, Methane_0_95_iteration, "Methane", 0.95, false);
BENCHMARK_CAPTURE(BM_SATT, Co2_0_75, "Co2", 0.75, true);
BENCHMARK_CAPTURE(BM_SATT, Co2_0_75_iteration, "Co2", 0.75, false);
BENCHMARK_CAPTURE(BM_SATP, Co2_0_75, "Co2", 0.75, true);
BENCHMARK_CAPTURE(BM_SATP, Co2_0_75_iteration, "Co2", 0.75, false);
BENCHMARK_CAPTURE(BM_SATT, Co2_0_8, "Co2", 0.8, true);
BENCHMARK_CAPTURE(BM_SATT, Co2_0_8_iteration, "Co2", 0.8, false);
BENCHMARK_CAPTURE(BM_SATP, Co2_0_8, "Co2", 0.8, true);
BENCHMARK_CAPTURE(BM_SATP, Co2_0_8_iteration, "Co2", 0.8, false);
BENCHMARK_CAPTURE(BM_SATT, Co2_0_95, "Co2", 0.95, true);
BENCHMARK_CAPTURE(BM_SATT, Co2_0_95_iteration, "Co2", 0.95, false);
BENCHMARK_CAPTURE(BM_SATP, Co2_0_95, "Co2", 0.95, true);
BENCHMARK_CAPTURE(BM_SATP, Co2_0_95_iteration, "Co2", 0.95, false);
BENCHMARK_CAPTURE(BM_DTOFHP, R134a_liquid, "R134a", 0.7, true);
BENCHMARK_CAPTURE(BM_DTOFHP, R134a_liquid_search, "R134a", 0.7, false);
BENCHMARK_CAPTURE(BM_DTOFHP, R134a_supercritical, "R134a", 1.2, true);
BENCHMARK_CAPTURE(BM_DTOFHP, R134a_supercritical_search, "R134a", 1.2, false);
BENCHMARK_CAPTURE(BM_DTOFHP, R134a_vapour, "R134a", -0.8, true);
BENCHMARK_CAPTURE(BM_DTOFHP, R134a_vapour_search, "R134a", -0.8, false);
BENCHMARK_CAPTURE(BM_DTOFHP, R134a_compressed, "R134a", 10.6, true);
BENCHMARK_CAPTURE(BM_DTOFHP, R134a_compressed_search, "R134a", 10.6, false);
BENCHMARK_CAPTURE(BM_DTOFPS, R134a_liquid, "R134a", 0.7, true);
BENCHMARK_CAPTURE(BM_DTOFPS, R134a_liquid_search, "R134a", 0.7, false);
BENCHMARK_CAPTURE(BM_DTOFPS, R134a_supercritical, "R134a", 1.2, true);
BENCHMARK_CAPTURE(BM_DTOFPS, R134a_supercritical_search, "R134a", 1.2, false);
BENCHMARK_CAPTURE(BM_DTOFPS, R134a_vapour, "R134a", -0.8, true);
BENCHMARK_CAPTURE(BM_DTOFPS, R134a_vapour_search, "R134a", -0.8, false);
BENCHMARK_CAPTURE(BM_DTOFPS, R134a_compressed, "R134a", 10.6, true);
BENCHMARK_CAPTURE(BM_DTOFPS, R134a_compressed_search, "R134a", 10.6, false);
BENCHMARK_CAPTURE(BM_DTOFHP, Methane_liquid, "Methane", 0.7, true);
BENCHMARK_CAPTURE(BM_DTOFHP, Methane_liquid_search, "Methane", 0.7, false);
BENCHMARK_CAPTURE(BM_DTOFHP, Methane_supercritical, "Methane", 1.2, true);
BENCHMARK_CAPTURE(BM_DTOFHP, Methane_supercritical_search, "Methane", 1.2, false);
BENCHMARK_CAPTURE(BM_DTOFHP, Methane_vapour, "Methane", -0.8, true);
BENCHMARK_CAPTURE(BM_DTOFHP, Methane_vapour_search, "Methane", -0.8, false);
BENCHMARK_CAPTURE(BM_DTOFHP, Methane_compressed, "Methane", 10.6, true);
BENCHMARK_CAPTURE(BM_DTOFHP, Methane_compressed_search, "Methane", 10.6, false);
BENCHMARK_CAPTURE(BM_DTOFPS, Methane_liquid, "Methane", 0.7, true);
BENCHMARK_CAPTURE(BM_DTOFPS, Methane_liquid_search, "Methane", 0.7, false);
BENCHMARK_CAPTURE(BM_DTOFPS, Methane_supercritical, "Methane", 1.2, true);
BENCHMARK_CAPTURE(BM_DTOFPS, Methane_supercritical_search, "Methane", 1.2, false);
BENCHMARK_CAPTURE(BM_DTOFPS, Methane_vapour, "Methane", -0.8, true);
BENCHMARK_CAPTURE(BM_DTOFPS, Methane_vapour_search, "Methane", -0.8, false);
BENCHMARK_CAPTURE(BM_DTOFPS, Methane_compressed, "Methane", 10.6, true);
BENCHMARK_CAPTURE(BM_DTOFPS, Methane_compressed_search, "Methane", 10.6, false);
