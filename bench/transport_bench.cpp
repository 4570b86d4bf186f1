// Cost of the published transport correlations at a new state, for a fluid of each family, beside the cost of
// the state's own property set (p, h, s, cv, cp, w): each iteration moves to a new (T, D), so that nothing is
// reused from the state before. Each reports the new equation-of-state states it cost per call (states/call);
// "Checked" is both properties as the report takes them (VISCVAL, THCVAL: the model chosen by its published
// range, the pressure where a range limits it, the verdict on the value).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "eos/fundwork.h"
#include "eos/props.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "state/load.h"
#include "transport/transport.h"

namespace {

struct Case {
    const char* file;
    double T, D;  // K, mol/dm3: a compressed-liquid or dense state of the fluid
};
// Lemmon (argon), Vogel/Marsh with Rainwater-Friend (propane), friction theory and Friend (methane), IAPWS (water),
// Arp/Hands (helium), Laesecke/Huber (carbon dioxide), extended corresponding states on R134a (R12), a hardcoded
// higher-order term (benzene), Chung's method (cyclopentane), a complete hardcoded form (p-xylene), IAPWS heavy
// water, Fenghour with a published range up to 50 MPa (ammonia), the residual-entropy scaling with Krauss's
// free-volume form as its second model (R152a), Muzny/Assael (hydrogen), the residual-entropy scaling with
// extended corresponding states on R134a as its second model, in the liquid (R245fa), and the estimate of a fluid
// without a published correlation (R40: corresponding states on R134a, no correction factors).
const Case CASES[] = {
    {"Argon", 120.0, 28.0},        {"Propane", 300.0, 10.0},  {"Methane", 150.0, 22.0},    {"Water", 400.0, 52.0},
    {"Helium", 4.0, 30.0},         {"Co2", 260.0, 22.0},      {"R12", 250.0, 12.0},        {"Benzene", 350.0, 10.5},
    {"Cyclopentane", 300.0, 10.6}, {"p-Xylene", 370.0, 7.5},  {"HeavyWater", 400.0, 52.0}, {"Ammonia", 300.0, 35.0},
    {"R152a", 250.0, 15.0},        {"Hydrogen", 100.0, 20.0}, {"R245fa", 300.0, 10.0},     {"R40", 300.0, 18.5}};
constexpr int LAST = static_cast<int>(sizeof CASES / sizeof CASES[0]) - 1;

void load(const char* name) {
    FILE* sink = std::tmpfile();
    SETSCREEN(sink);
    std::string fname = std::string(VELD_TEST_DIR) + "../fluids/" + name;
    READREF(1, fname);
    SETSCREEN(stdout);
    std::fclose(sink);
}

template <class F>
void run(benchmark::State& st, F f) {
    const Case& c = CASES[st.range(0)];
    load(c.file);
    st.SetLabel(c.file);
    double k = 0.0;
    const long before = FUNDWA().NEWSTATE;
    for (auto _ : st) {
        k = k < 1000.0 ? k + 1.0 : 0.0;
        const double T = c.T * (1.0 + 1e-6 * k), D = c.D * (1.0 - 1e-6 * k);
        benchmark::DoNotOptimize(f(T, D));
    }
    // the equation-of-state states each call evaluates (both fluids' for corresponding states: the conformal
    // iteration's steps on the reference fluid among them)
    st.counters["states/call"] = benchmark::Counter(double(FUNDWA().NEWSTATE - before) / double(st.iterations()));
}

void Viscosity(benchmark::State& st) {
    run(st, [](double T, double D) { return VISCTY(T, D); });
}
void Conductivity(benchmark::State& st) {
    run(st, [](double T, double D) { return THCND(T, D); });
}
void Checked(benchmark::State& st) {
    run(st, [](double T, double D) { return VISCVAL(T, D).value + THCVAL(T, D).value; });
}
void PropertySet(benchmark::State& st) {
    run(st, [](double T, double D) {
        return PFNDA(T, D) + HFNDA(T, D) + SFNDA(T, D) + CVFNDA(T, D) + CPFNDA(T, D) + WFNDA(T, D);
    });
}

}  // namespace

BENCHMARK(Viscosity)->DenseRange(0, LAST);
BENCHMARK(Conductivity)->DenseRange(0, LAST);
BENCHMARK(Checked)->DenseRange(0, LAST);
BENCHMARK(PropertySet)->DenseRange(0, LAST);
