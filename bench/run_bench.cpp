// A whole scripted run, as a user drives it: the program started as a process with the screen off, a library
// fluid loaded, the output sent to a file and N points given by pressure and temperature. The per-point cost is
// the processor time of the run less that of the same run without points (start-up, loading, range of validity).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// The input stream of a run of `points` (P, T) states of `fluid`, spread over its liquid, vapour and
// supercritical regions by a fixed sequence; P from 0.1 to 20 MPa on a logarithmic scale. Choosing the output
// file shows the screen again, so the output menu's "No Screen" follows it: the lines go to the file alone.
std::string script(const std::string& fluid, int points, double tlo, double thi) {
    std::string s = "nul\n\n" + fluid + "\n2\n2\n2\nresults.txt\n2\n2\n4\n1\n1\n";
    unsigned long long r = 12345;
    for (int k = 0; k < points; ++k) {
        r = r * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = double(r >> 11) / 9007199254740992.0;
        r = r * 6364136223846793005ULL + 1442695040888963407ULL;
        const double v = double(r >> 11) / 9007199254740992.0;
        char line[64];
        std::snprintf(line, sizeof line, "1\n%.6g\n%.6g\n", 0.1 * std::pow(200.0, u), tlo + (thi - tlo) * v);
        s += line;
    }
    return s + "0\n5\n";
}

class RunDir {
  public:
    RunDir() {
        char tmpl[] = "/tmp/veldbench.XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    ~RunDir() { (void)!std::system(("rm -rf '" + dir_ + "'").c_str()); }
    // Runs the program on `input` and returns the processor time (user and system) of the run in seconds, which
    // the load of a shared machine disturbs less than the wall time.
    double run(const std::string& input) const {
        std::ofstream(dir_ + "/input") << input;
        const std::string cmd = "cd '" + dir_ + "' && exec '" + VELD_BINARY + "' < input > screen 2>&1";
        const double t0 = children();
        if (std::system(cmd.c_str()) != 0) return -1.0;
        return children() - t0;
    }
    long lines() const {
        std::ifstream in(dir_ + "/results.txt");
        long n = 0;
        for (std::string l; std::getline(in, l);) ++n;
        return n;
    }
    // What the run wrote to the screen: the menus up to the "No Screen" answer, and no report line.
    long screen_bytes() const {
        std::ifstream in(dir_ + "/screen", std::ios::binary | std::ios::ate);
        return in ? long(in.tellg()) : -1L;
    }

  private:
    static double children() {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        auto sec = [](const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
        return sec(u.ru_utime) + sec(u.ru_stime);
    }
    std::string dir_;
};

void ScriptedRun(benchmark::State& st, const char* fluid, double tlo, double thi) {
    const int points = 1000;
    const RunDir dir;
    const std::string with = script(fluid, points, tlo, thi), without = script(fluid, 0, tlo, thi);
    double sum_with = 0.0, sum_without = 0.0;
    long lines = 0, screen = 0;
    for (auto _ : st) {
        const double a = dir.run(with);
        lines = dir.lines();
        screen = dir.screen_bytes();
        const double b = dir.run(without);
        if (a < 0.0 || b < 0.0) {
            st.SkipWithError("the program failed");
            return;
        }
        st.SetIterationTime(a);
        sum_with += a;
        sum_without += b;
    }
    const double n = double(st.iterations());
    st.counters["us/point"] = 1e6 * (sum_with - sum_without) / n / points;
    st.counters["startup_ms"] = 1e3 * sum_without / n;
    st.counters["lines"] = double(lines);
    st.counters["screen_bytes"] = double(screen);
}

// The least of several repetitions (--benchmark_repetitions=N, the "_min" rows) is the steadiest figure on a
// shared machine.
double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK_CAPTURE(ScriptedRun, Nitrogen, "Nitrogen", 70.0, 900.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ScriptedRun, R134a, "R134a", 200.0, 450.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(ScriptedRun, Methane, "Methane", 100.0, 600.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", least);
