// The C library's vector call: microseconds per state of R134a on the grid of the command line's batch benchmark
// (100 temperatures from 250 to 450 K, pressures from 0.05 to 8 MPa), with the properties P,T,D,H,S,CV,W; to be read
// next to BM_EngineStatePT (bench/state_bench.cpp), the same states through the engine in process. And the cost of
// a switch between two open fluids.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "veldoran.h"

namespace {

void grid(int count, std::vector<double>& p, std::vector<double>& t) {
    p.resize(count);
    t.resize(count);
    for (int k = 0; k < count; ++k) {
        t[k] = 250.0 + 200.0 * (k % 100) / 99.0;
        p[k] = 0.05 + 7.95 * ((k / 100) % 1000) / 999.0;
    }
}

void BM_CVectorPT(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> p, t;
    grid(count, p, t);
    const int h = veld_open("R134a");
    if (h <= 0) {
        state.SkipWithError(veld_message());
        return;
    }
    const char* props = "P,T,D,H,S,CV,W";
    std::vector<double> out(static_cast<size_t>(count) * 7), q(count);
    std::vector<int> status(count);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            veld_states(h, "P,T", count, p.data(), t.data(), "si-molar", props, out.data(), status.data(), q.data()));
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["us/state"] = 1e6 * seconds / (double(count) * double(state.iterations()));
    veld_close(h);
}

// One state of each of two open fluids in turn: the switch between them (the loaded fluid put back, the units'
// factors computed again) and the state.
void BM_CSwitchFluids(benchmark::State& state) {
    const int a = veld_open("R134a"), b = veld_open("Propane");
    if (a <= 0 || b <= 0) {
        state.SkipWithError(veld_message());
        return;
    }
    double out[2];
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(veld_state(n++ % 2 ? b : a, "P,T", 1.0, 300.0, "si-molar", "D,H", out, nullptr));
    }
    veld_close(a);
    veld_close(b);
}

}  // namespace

BENCHMARK(BM_CVectorPT)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CSwitchFluids)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
