// The input routines shared by the single-point screen and the tables, driven in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/console_feed.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "state/load.h"
#include "state/settings.h"
#include "ui/spcalc.h"
#include "ui/units.h"

namespace {

class Input : public ::testing::Test {
  protected:
    void SetUp() override {
        const int i = FS.IFLUID = 1;
        FS.PLOW[i] = 1e-6;
        FS.PHIGH[i] = 100.0;
        FS.TLOW[i] = 100.0;
        FS.THIGH[i] = 600.0;
        FS.DLOW[i] = 1e-9;
        FS.DHIGH[i] = 30.0;
        FS.SCREEN = false;
        UI.TITLES = false;
        SETUNITS(1);
        UI.TUNIT = "C";  // offsets show in every conversion
        UI.TFAC = 1.0;
        UI.TOFF = 273.15;
        UI.PUNIT = "bar";
        UI.PFAC = 0.1;
        UI.POFF = 0.0;
    }
};

struct Range {
    double start, end, inc;
    bool quit;
};

Range range(const std::string& keys, int kind, bool multp = false) {
    ConsoleFeed feed(keys + "\n");  // a pause answer for a refusal
    Range r{};
    INPUT2(multp, r.quit, kind, r.inc, r.end, r.start);
    return r;
}

TEST_F(Input, RangesAreConvertedAndNormalised) {
    struct {
        const char* keys;
        int kind;
        bool multp;
        Range want;
    } cases[] = {
        {"30 130 10\n", 2, false, {303.15, 403.15, 10.0, false}},
        {"30\n130 10\n", 2, false, {303.15, 403.15, 10.0, false}},  // the rest on the next line
        {"30\n130\n10\n", 2, false, {303.15, 403.15, 10.0, false}},
        {"130 30 -10\n", 2, false, {303.15, 403.15, 10.0, false}},  // ends exchanged, step made positive
        {"30 130 0\n", 2, false, {303.15, 403.15, 10000.0, false}},
        {"400 500 10\n", 2, false, {100.0, 600.0, 10000.0, false}},  // start above the range: one step from TLOW
        {"-300 -250 10\n", 2, false, {0.0, 600.0, 10000.0, false}},  // end below it: up to THIGH
        {"30 900 10\n", 2, false, {303.15, 600.0, 10.0, false}},     // end cut to THIGH
        {"q\n", 2, false, {0.0, 600.0, 1.0, false}},                 // the whole range, step 1 K
        {"E\n", 2, false, {0.0, 600.0, 100.0, false}},
        {"10 100 5\n", 1, false, {1.0, 10.0, 0.5, false}},  // bar to MPa, step too
        {"10 100 2\n", 1, true, {1.0, 10.0, 2.0, false}},   // a factor stays a factor
        {"10 100 1\n", 1, true, {1.0, 10.0, 1.100000023841858, false}},
        {"w\n", 1, true, {0.0010000000474974513 * 0.1, 100.0, 1.2000000476837158, false}},
        {"abc\n", 2, false, {0, 0, 0, true}},
        {"30 abc\n", 2, false, {0, 0, 0, true}},
        {"30\n", 2, false, {0, 0, 0, true}},  // the input ends before the range is complete
    };
    for (const auto& c : cases) {
        const Range r = range(c.keys, c.kind, c.multp);
        EXPECT_EQ(r.quit, c.want.quit) << c.keys;
        if (r.quit || c.want.quit) continue;
        EXPECT_NEAR(r.start, c.want.start, 1e-9) << c.keys;
        EXPECT_NEAR(r.end, c.want.end, 1e-9) << c.keys;
        EXPECT_NEAR(r.inc, c.want.inc, 1e-12) << c.keys;
    }
}

// A range that is not numbers is refused with one message; a range the input leaves unfinished ends silently.
TEST_F(Input, RangeThatIsNotANumber) {
    const struct {
        const char* keys;
        bool message;
    } cases[] = {{"abc\n\n", true}, {"\n\n", true}, {"30 abc\n\n", true}, {"30\n140 x\n\n", true}, {"30\n", false}};
    for (const auto& c : cases) {
        ConsoleFeed feed(c.keys);
        Range r{};
        INPUT2(false, r.quit, 2, r.inc, r.end, r.start);
        EXPECT_TRUE(r.quit) << c.keys;
        EXPECT_EQ(feed.screen().find(" *** INPUT IS NOT A NUMBER ***\n") != std::string::npos, c.message) << c.keys;
        EXPECT_EQ(feed.unread(), "") << c.keys;
    }
}

TEST_F(Input, RecallRepeatsTheLastRangeAsTyped) {
    range("30 130 10\n", 2);
    UI.TOFF = 0.0;  // the units changed since: the numbers are taken as typed, in the new unit
    const Range r = range("r\n", 2);
    EXPECT_NEAR(r.start, 30.0, 1e-12);  // below TLOW: the tables decide what to do with it
    EXPECT_NEAR(r.end, 130.0, 1e-12);
    EXPECT_NEAR(r.inc, 10.0, 1e-12);
}

TEST_F(Input, OneValueWithItsShortcutsAndLimits) {
    struct {
        const char* keys;
        int kind;
        double value;
        bool quit;
    } cases[] = {
        {"25\n", 2, 298.15, false}, {"5.5\n", 1, 0.55, false}, {"1D1\n", 3, 10.0, false}, {"h\n", 2, 600.0, false},
        {"L\n", 1, 1e-6, false},    {"H\n", 3, 30.0, false},   {"400\n", 2, 0.0, true},   {"2000\n", 1, 0.0, true},
        {"31\n", 3, 0.0, true},     {"x\n", 2, 0.0, true},     {"", 2, 0.0, true},
    };
    for (const auto& c : cases) {
        ConsoleFeed feed(std::string(c.keys) + "\n\n");  // pause answers for the refusals
        bool quit = false;
        double v = 0.0;
        INPUT1(quit, c.kind, v);
        EXPECT_EQ(quit, c.quit) << c.keys;
        if (!c.quit) {
            EXPECT_NEAR(v, c.value, 1e-12) << c.keys;
        }
    }
    // R recalls the last number typed at any prompt, converted as the kind now asked for.
    {
        ConsoleFeed feed("7\nR\n");
        bool quit;
        double p, t;
        INPUT1(quit, 1, p);
        INPUT1(quit, 2, t);
        EXPECT_NEAR(p, 0.7, 1e-12);
        EXPECT_NEAR(t, 280.15, 1e-12);
    }
}

TEST_F(Input, RefusalMessages) {
    ConsoleFeed feed("700\n\n");
    bool quit;
    double t;
    INPUT1(quit, 2, t);
    EXPECT_TRUE(quit);
    EXPECT_NE(feed.screen().find("  *** TEMPERATURE OUT OF BOUNDS ***\n"), std::string::npos);
}

// H and L give the bound itself in every unit: for several fluids, each fixed system and every pressure,
// temperature and density unit of the custom menu, the value handed on is exactly PHIGH, PLOW, THIGH, ...
TEST(InputShortcuts, GiveTheBoundsInEveryUnit) {
    const char* fluids[] = {"Water", "Argon", "R134a", "Nitrogen", "Methane", "Co2"};
    const char* pressures[] = {"MPa",      "psia", "bar",      "mmHg",      "atm",     "P/Pc",
                               "MPa gage", "psig", "bar gage", "mmHg gage", "atm gage"};
    const char* temperatures[] = {"K", "C", "R", "F", "T/Tc"};
    const char* densities[] = {"mol/dm3", "kg/m3", "lbm/ft3", "D/Dc"};
    FS.SCREEN = false;
    int checked = 0;
    for (const char* fluid : fluids) {
        std::string name = fluid;
        READREF(1, name);
        const int i = FS.IFLUID;
        const double* bounds[3][2] = {{FS.PLOW, FS.PHIGH}, {FS.TLOW, FS.THIGH}, {FS.DLOW, FS.DHIGH}};
        // The four fixed systems first, then the custom units one quantity at a time.
        std::vector<std::string> units;
        for (int sys = 1; sys <= 4; ++sys) units.push_back("system " + std::to_string(sys));
        for (const char* u : pressures) units.push_back(std::string("P ") + u);
        for (const char* u : temperatures) units.push_back(std::string("T ") + u);
        for (const char* u : densities) units.push_back(std::string("D ") + u);
        for (const std::string& u : units) {
            SETUNITS(1);
            if (u[0] == 's') SETUNITS(u.back() - '0');
            if (u[0] == 'P') UI.PUNIT = u.substr(2);
            if (u[0] == 'T') UI.TUNIT = u.substr(2);
            if (u[0] == 'D') UI.DUNIT = u.substr(2);
            FACT();
            for (int kind = 1; kind <= 3; ++kind)
                for (int end = 0; end < 2; ++end)
                    // Each with a pause answer, should it be refused.
                    for (const char* key : {"H\n\n", "h\n\n", "L\n\n", "l\n\n"}) {
                        if ((key[0] == 'H' || key[0] == 'h') != (end == 1)) continue;
                        ConsoleFeed feed(key);
                        bool quit = true;
                        double v = 0.0;
                        INPUT1(quit, kind, v);
                        EXPECT_FALSE(quit) << fluid << " " << u << " kind " << kind << " " << key;
                        EXPECT_EQ(v, bounds[kind - 1][end][i]) << fluid << " " << u << " kind " << kind << " " << key;
                        ++checked;
                    }
        }
    }
    EXPECT_EQ(checked, 6 * 24 * 3 * 4);
}

}  // namespace
