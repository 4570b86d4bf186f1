// Cost of a table row: a 10,000-row isotherm and a 10,000-row isobar of R134a written to a file, per row, next to
// what a row is made of: one DOFPT call at a state of the table and one report line written to the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/files.h"
#include "solvers/density.h"
#include "state/load.h"
#include "state/settings.h"
#include "tables/tables.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/units.h"

namespace {

constexpr int ROWS = 10000;

// R134a in SI molar units with the default marks, titles off, the output unit on a scratch file.
void setup() {
    static bool done = false;
    if (done) return;
    done = true;
    FS.IDEALG = false;
    FS.MSGON = true;
    FS.SCREEN = false;
    std::string name = "R134a";
    READREF(1, name);
    SETUNITS(1);
    FACT();
    for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
    for (int k : {1, 2, 3, 6, 7, 8, 10}) UI.IDISP[k] = 1;
    UI.TITLES = false;
    OUTX(3);
    OUTOPEN("/tmp/veldoran_tables_bench.txt");
}

// Seconds per row, shown next to the time per table.
void per_row(benchmark::State& state, int rows) {
    state.counters["rows"] = rows;
    state.counters["time/row"] = benchmark::Counter(double(rows) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The supercritical isotherm at 400 K from 0.01 MPa to PHIGH (70 MPa): no crossing, every row a DOFPT call.
void BM_IsothermTable(benchmark::State& state) {
    setup();
    TabRange R{0.01, 70.0, (70.0 - 0.01) / (ROWS - 1)};
    int rows = 0;
    for (auto _ : state) rows = TABTP(400.0, R, REPORTLINES());
    per_row(state, rows);
}

// The isobar at 10 MPa (above PC) from 200 K to THIGH (455 K).
void BM_IsobarTable(benchmark::State& state) {
    setup();
    TabRange R{200.0, 455.0, 255.0 / (ROWS - 1)};
    int rows = 0;
    for (auto _ : state) rows = TABPT(10.0, R, REPORTLINES());
    per_row(state, rows);
}

// One density search at a state halfway along each table.
void BM_DOFPT_Isotherm(benchmark::State& state) {
    setup();
    for (auto _ : state) benchmark::DoNotOptimize(DOFPT(1, 400.0, 35.0));
}

void BM_DOFPT_Isobar(benchmark::State& state) {
    setup();
    for (auto _ : state) benchmark::DoNotOptimize(DOFPT(1, 327.5, 10.0));
}

// One report line of such a state written to the file.
void BM_ReportLine(benchmark::State& state) {
    setup();
    const double D = DOFPT(1, 327.5, 10.0);
    for (auto _ : state) PROPS(0, 0, 1, "", 327.5, D, 10.0);
}

}  // namespace

BENCHMARK(BM_IsothermTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsobarTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DOFPT_Isotherm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DOFPT_Isobar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportLine)->Unit(benchmark::kMicrosecond);
