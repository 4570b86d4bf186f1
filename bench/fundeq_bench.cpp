// Cost of the residual Helmholtz energy and of a report line's properties, for a general-form equation of 32
// terms (oxygen), the methane form of 40 terms and the extended form (carbon dioxide, water, R125), with the cost
// of the exponentials alone as the floor: a new state needs one exponential per term, so FundeqNewState /
// ExpFloor is the overhead of everything else.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eos/fundeq.h"
#include "eos/fundwork.h"
#include "eos/props.h"
#include "fluid/idgas.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "state/load.h"

namespace {

// On a shared machine the least of several repetitions is the steadiest figure: run with
// --benchmark_repetitions=N and read the "_min" rows.
double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A raw load: the timings need the equation only, not the range of validity.
void load(const char* name) {
    std::string fname = std::string("-") + VELD_TEST_DIR + "fixtures/" + name;
    FS.IDEALG = false;
    READREF(1, fname);
}

// States that differ from one call to the next, so that every call is a new state.
struct States {
    std::vector<double> tau, del;
    // Supercritical temperatures (tau 0.5 to 0.95), densities up to 2.25 times the critical.
    explicit States(int n = 64) {
        for (int k = 0; k < n; ++k) {
            tau.push_back(0.5 + 0.45 * k / n);
            del.push_back(0.05 + 2.2 * ((k * 37) % n) / n);
        }
    }
};

void FundeqNewState(benchmark::State& st, const char* fluid) {
    load(fluid);
    const States s;
    size_t k = 0;
    double res;
    for (auto _ : st) {
        FUNDEQ(res, 1, 0, 0, s.tau[k], s.del[k]);
        benchmark::DoNotOptimize(res);
        k = (k + 1) % s.tau.size();
    }
    st.counters["terms"] = FS.NTERM[1] + (FS.IEOS[1] == 5 ? FS.NXTRM[1] + FS.NCRTRM[1] : 0);
}

void FundeqCached(benchmark::State& st, const char* fluid) {
    load(fluid);
    double res;
    FUNDEQ(res, 1, 0, 1, 1.3, 1.7);
    for (auto _ : st) {
        FUNDEQ(res, 1, 0, 1, 1.3, 1.7);
        benchmark::DoNotOptimize(res);
    }
}

// A new state and the seven orders the property functions use: the difference to FundeqNewState is the cost of
// six passes over the terms.
void FundeqSevenOrders(benchmark::State& st, const char* fluid) {
    load(fluid);
    const States s;
    size_t k = 0;
    double res;
    const int orders[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}};
    for (auto _ : st) {
        for (const auto& o : orders) {
            FUNDEQ(res, 1, o[1], o[0], s.tau[k], s.del[k]);
            benchmark::DoNotOptimize(res);
        }
        k = (k + 1) % s.tau.size();
    }
}

// The same seven orders in one pass over the terms (FUNDSET), as a report line forms them.
void FundeqSet(benchmark::State& st, const char* fluid) {
    load(fluid);
    const States s;
    size_t k = 0;
    for (auto _ : st) {
        FUNDSET(s.tau[k], s.del[k]);
        benchmark::DoNotOptimize(FUNDWA().ARSAVE[1]);
        k = (k + 1) % s.tau.size();
    }
}

// The properties of one report line (P, H, S, Cv, Cp, w) at a new temperature and density each time: each function
// asking for its own orders (ReportLine), or as the report writes a line, with the property set formed in one pass
// first (PROPSET) and the functions answered from it (ReportLineSet).
// With all seven orders in the set (a line that shows d2P/dD2 too): ReportLineSetAll.
void line(benchmark::State& st, const char* fluid, bool set, bool third = false) {
    load(fluid);
    const States s;
    size_t k = 0;
    const double tc = FS.TC[1], dc = FS.DC[1];
    for (auto _ : st) {
        const double T = tc / s.tau[k], D = s.del[k] * dc;
        if (set) PROPSET(T, D, third);  // as the report forms it for a line without (or with) d2P/dD2
        double v[6] = {PFNDA(T, D), HFNDA(T, D), SFNDA(T, D), CVFNDA(T, D), CPFNDA(T, D), WFNDA(T, D)};
        benchmark::DoNotOptimize(v);
        k = (k + 1) % s.tau.size();
    }
}
void ReportLine(benchmark::State& st, const char* fluid) { line(st, fluid, false); }

// The six functions of a report line at a state whose set is formed: what reading it costs.
void ReportLineRead(benchmark::State& st, const char* fluid) {
    load(fluid);
    const double T = FS.TC[1] / 0.8, D = 0.9 * FS.DC[1];
    PROPSET(T, D, false);
    for (auto _ : st) {
        double v[6] = {PFNDA(T, D), HFNDA(T, D), SFNDA(T, D), CVFNDA(T, D), CPFNDA(T, D), WFNDA(T, D)};
        benchmark::DoNotOptimize(v);
    }
}

// The set alone (residual orders and ideal-gas quantities), without the property functions that read it.
void PropSetOnly(benchmark::State& st, const char* fluid) {
    load(fluid);
    const States s;
    size_t k = 0;
    const double tc = FS.TC[1], dc = FS.DC[1];
    for (auto _ : st) {
        PROPSET(tc / s.tau[k], s.del[k] * dc, false);
        benchmark::DoNotOptimize(FUNDWA().ARSAVE[1]);
        k = (k + 1) % s.tau.size();
    }
}
void ReportLineSet(benchmark::State& st, const char* fluid) { line(st, fluid, true); }
void ReportLineSetAll(benchmark::State& st, const char* fluid) { line(st, fluid, true, true); }

// The floor: as many exponentials as the equation has terms (the extended form's extra and non-analytic terms
// included), of arguments like those of the terms.
void ExpFloor(benchmark::State& st, const char* fluid) {
    load(fluid);
    const int n = FS.NTERM[1] + (FS.IEOS[1] == 5 ? FS.NXTRM[1] + FS.NCRTRM[1] : 0);
    const States s;
    std::vector<double> d(n + 1), t(n + 1);
    for (int j = 1; j <= n; ++j) {
        const int x = j - FS.NTERM[1];
        d[j] = x <= 0 ? FS.IDEXP[1][j] : x <= FS.NXTRM[1] ? FS.XD[1][x] : 1;
        t[j] = x <= 0 ? FS.TEXP[1][j] : x <= FS.NXTRM[1] ? FS.XT[1][x] : 0;
    }
    size_t k = 0;
    for (auto _ : st) {
        const double ld = std::log(s.del[k]), lt = std::log(s.tau[k]);
        double sum = 0.0;
        for (int j = 1; j <= n; ++j) sum += std::exp(t[j] * lt + d[j] * ld - s.del[k]);
        benchmark::DoNotOptimize(sum);
        k = (k + 1) % s.tau.size();
    }
    st.counters["exps"] = n;
}

}  // namespace

BENCHMARK_CAPTURE(ExpFloor, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqNewState, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqCached, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSevenOrders, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSet, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLine, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(PropSetOnly, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSet, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSetAll, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineRead, general32, "eos_oxygen")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ExpFloor, methane40, "eos_methane")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqNewState, methane40, "eos_methane")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqCached, methane40, "eos_methane")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSevenOrders, methane40, "eos_methane")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSet, methane40, "eos_methane")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLine, methane40, "eos_methane")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(PropSetOnly, methane40, "eos_methane")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSet, methane40, "eos_methane")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSetAll, methane40, "eos_methane")->ComputeStatistics("min", least);

BENCHMARK_CAPTURE(ExpFloor, extended_co2, "ext_co2")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqNewState, extended_co2, "ext_co2")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSevenOrders, extended_co2, "ext_co2")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSet, extended_co2, "ext_co2")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLine, extended_co2, "ext_co2")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(PropSetOnly, extended_co2, "ext_co2")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSet, extended_co2, "ext_co2")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSetAll, extended_co2, "ext_co2")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ExpFloor, extended_water, "ext_water")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqNewState, extended_water, "ext_water")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSevenOrders, extended_water, "ext_water")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSet, extended_water, "ext_water")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLine, extended_water, "ext_water")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(PropSetOnly, extended_water, "ext_water")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSet, extended_water, "ext_water")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSetAll, extended_water, "ext_water")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ExpFloor, extended_r125, "ext_r125")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqNewState, extended_r125, "ext_r125")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSevenOrders, extended_r125, "ext_r125")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(FundeqSet, extended_r125, "ext_r125")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLine, extended_r125, "ext_r125")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(PropSetOnly, extended_r125, "ext_r125")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSet, extended_r125, "ext_r125")->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ReportLineSetAll, extended_r125, "ext_r125")->ComputeStatistics("min", least);

BENCHMARK_MAIN();
