// The consistency sweep on a coarse grid, for every fluid of the library: each single-phase state comes back
// through every input pair, each state a pair of the point screen prints comes back through the other pairs, each
// saturation state through its pressure and both phase densities, to 1e-8, outside
// the near-critical band of tests/support/sweep.h (|T/TC - 1| <= 0.01 with |D/DC - 1| <= 0.25, saturation above
// 0.99 TC). The dense grid is the tool tools/sweep.cpp (build/veldoran_sweep), which prints the counts per fluid.
//
// Faults the sweep still finds in the pressure and saturation searches are the known cases of sweep::known, each
// with its cause; every other fault fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/fluid_files.h"
#include "../support/sweep.h"

namespace {

using sweep::Fault;

std::string fmt_dev(double dev) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", dev);
    return buf;
}

// Every fluid of the library on its own (the fluids run side by side under ctest): the grid with its edges
// (TLOW, THIGH, the triple and critical temperatures, PLOW, PHIGH or the melting pressure, DLOW and DHIGH, each
// with its neighbour one ulp inside), and each state a pair of the point screen prints given back through the
// other seven pairs.
class EveryFluid : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryFluid, EveryStateComesBackOutsideTheNearCriticalBand) {
    const std::string& fluid = GetParam();
    sweep::Sweeper s(sweep::COARSE);
    const sweep::Result r = s.run(fluid);
    EXPECT_GE(r.states, 40) << fluid;  // the grid reaches every region of the range
    EXPECT_GE(r.saturation, 8) << fluid;
    for (const Fault& f : r.faults) {
        bool is_known;
        {
            ScreenCapture quiet;  // SATD's own messages
            is_known = f.band || sweep::known(fluid, f);
        }
        if (is_known) continue;
        const std::string pair = f.pair == sweep::BACK
                                     ? std::string(sweep::PAIRNAME[sweep::SCREENPAIR[f.from]]) +
                                           " printed, given back by " + sweep::PAIRNAME[sweep::SCREENPAIR[f.to]]
                                     : sweep::PAIRNAME[f.pair];
        ADD_FAILURE() << fluid << " " << pair << " T " << f.T << " D " << f.D << " P " << f.P
                      << (f.failed ? std::string(" failed") : " off by " + fmt_dev(f.dev));
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, EveryFluid, ::testing::ValuesIn(shipped_fluids()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return fluid_test_name(p.param); });

TEST(Sweep, TheWholeLibraryIsSwept) { EXPECT_GE(shipped_fluids().size(), 37u); }

}  // namespace
