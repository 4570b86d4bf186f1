// The dense consistency sweep of the fluid library: for each fluid, the states swept and the failures and states
// off by more than 1e-8, per input pair, outside the near-critical band and [inside it].
//
// Usage: build/veldoran_sweep [--coarse] [--list] [FLUID...]   (default: every file in the source tree's fluids/)
// --list prints every fault: pair (for a printed state given back, "printed by>given back to"), T (K),
// D (mol/dm3), P (MPa), the relative deviation or "failed", "band", and the known cause where it has one. The
// closing lines count the faults outside the band by cause, and those farther than 1e-6 from TC by fluid.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../tests/support/sweep.h"

int main(int argc, char** argv) {
    sweep::Grid grid = sweep::DENSE;
    bool list = false;
    std::vector<std::string> fluids;
    for (int k = 1; k < argc; ++k) {
        if (!std::strcmp(argv[k], "--coarse"))
            grid = sweep::COARSE;
        else if (!std::strcmp(argv[k], "--list"))
            list = true;
        else
            fluids.push_back(argv[k]);
    }
    if (fluids.empty()) {
        for (const auto& e : std::filesystem::directory_iterator(VELD_SOURCE_DIR "fluids"))
            if (e.is_regular_file() && e.path().filename().string().rfind("README", 0) != 0)
                fluids.push_back(e.path().filename().string());
        std::sort(fluids.begin(), fluids.end());
    }
    std::printf("band: |T/TC - 1| <= %g and |D/DC - 1| <= %g; saturation above %g TC; off: > %g relative\n",
                sweep::BAND_T, sweep::BAND_D, 1.0 - sweep::BAND_T, sweep::OFF);
    int total = 0;
    std::map<std::string, int> causes;  // faults outside the band by known cause
    // Faults farther than 1e-6 from TC in temperature (the near-critical band's own faults included), by fluid:
    // all of them and those without a known cause, and their causes.
    constexpr double NARROW = 1e-6;
    std::map<std::string, std::pair<int, int>> narrow;
    std::map<std::string, int> narrow_causes;
    for (const std::string& f : fluids) {
        sweep::Sweeper s(grid);
        const sweep::Result r = s.run(f);
        sweep::print(stdout, f, r);
        total += r.outside();
        {
            ScreenCapture quiet;
            for (const sweep::Fault& x : r.faults) {
                const char* cause = sweep::known(f, x);
                if (!x.band) causes[cause ? cause : "(no known cause)"]++;
                if (std::fabs(x.T / FS.TC[FS.IFLUID] - 1.0) > NARROW) {
                    auto& n = narrow[f];
                    ++n.first;
                    n.second += cause == nullptr;
                    narrow_causes[cause    ? cause
                                  : x.band ? "(no known cause, near-critical band)"
                                           : "(no known cause)"]++;
                }
            }
        }
        if (list)
            for (const sweep::Fault& x : r.faults) {
                const char* cause = nullptr;
                {
                    ScreenCapture quiet;
                    cause = sweep::known(f, x);
                }
                char what[40];
                if (x.failed)
                    std::snprintf(what, sizeof what, "failed");
                else
                    std::snprintf(what, sizeof what, "dev %.3g", x.dev);
                char pair[32];
                if (x.pair == sweep::BACK)
                    std::snprintf(pair, sizeof pair, "%s>%s", sweep::PAIRNAME[sweep::SCREENPAIR[x.from]],
                                  sweep::PAIRNAME[sweep::SCREENPAIR[x.to]]);
                else
                    std::snprintf(pair, sizeof pair, "%s", sweep::PAIRNAME[x.pair]);
                std::printf("    %-8s T %.17g D %.17g P %.4g %s%s%s%s\n", pair, x.T, x.D, x.P, what,
                            x.band ? " band" : "", cause ? " known: " : "", cause ? cause : "");
            }
        std::fflush(stdout);
    }
    std::printf("outside the band: %d\n", total);
    for (const auto& [cause, n] : causes) std::printf("  %6d  %s\n", n, cause.c_str());
    int all = 0, unexplained = 0;
    for (const auto& [fluid, n] : narrow) all += n.first, unexplained += n.second;
    std::printf("outside |T/TC - 1| <= %g: %d faults, %d without a known cause\n", NARROW, all, unexplained);
    for (const auto& [fluid, n] : narrow)
        if (n.first) std::printf("  %-20s %6d  (not known %d)\n", fluid.c_str(), n.first, n.second);
    for (const auto& [cause, n] : narrow_causes) std::printf("  %6d  %s\n", n, cause.c_str());
    return 0;
}
