// The input routines shared by the single-point screen and the tables, driven in process.
#include <gtest/gtest.h>

#include <string>

#include "../support/console_feed.h"
#include "fluid/state.h"
#include "ui/settings.h"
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
    ConsoleFeed feed(keys);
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
        {"10 100 5\n", 1, false, {1.0, 10.0, 0.5, false}},           // bar to MPa, step too
        {"10 100 2\n", 1, true, {1.0, 10.0, 2.0, false}},            // a factor stays a factor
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
        {"25\n", 2, 298.15, false},  {"5.5\n", 1, 0.55, false},     {"1D1\n", 3, 10.0, false},
        {"h\n", 2, 600.0, false},    {"L\n", 1, 1e-6, false},       {"H\n", 3, 30.0, false},
        {"400\n", 2, 0.0, true},     {"2000\n", 1, 0.0, true},      {"31\n", 3, 0.0, true},
        {"x\n", 2, 0.0, true},       {"", 2, 0.0, true},
    };
    for (const auto& c : cases) {
        ConsoleFeed feed(std::string(c.keys) + "\n");  // a pause answer for the refusals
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

}  // namespace
