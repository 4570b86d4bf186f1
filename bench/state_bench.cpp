// The engine's route of a state in process, as the command line and the C library take it (cli::state: the
// values converted, STATEOF, the report row of the marked properties): microseconds per state of R134a on the grid
// of the C library's vector benchmark (bench/api/api_bench.cpp), with the same properties.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "state/session.h"

namespace {

void BM_EngineStatePT(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    cli::Setup s;
    s.fluid = "R134a";
    s.props = "P,T,D,H,S,CV,W";
    s.quiet = true;
    cli::start(s);
    const cli::Pair p = cli::pair_named("P,T");
    std::vector<std::vector<double>> values;
    for (int k = 0; k < count; ++k)
        values.push_back({0.05 + 7.95 * ((k / 100) % 1000) / 999.0, 250.0 + 200.0 * (k % 100) / 99.0});
    double seconds = 0.0;
    std::string message;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& v : values) benchmark::DoNotOptimize(cli::state(p, v, message));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["us/state"] = 1e6 * seconds / (double(count) * double(state.iterations()));
}

}  // namespace

BENCHMARK(BM_EngineStatePT)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
