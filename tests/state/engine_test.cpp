// The engine layer through its tables: every input pair of the pair table and every kind of the table of kinds,
// driven by what the tables say (a pair's quantities, a kind's fixed value and steps), each line checked against
// the equation of state evaluated here, and nothing printed on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/saturation.h"
#include "state/load.h"
#include "state/pairs.h"
#include "state/record.h"
#include "state/settings.h"
#include "state/units.h"
#include "tables/kinds.h"

namespace {

void use(const char* fluid) {
    FS.IDEALG = false;
    FS.MSGON = true;
    FS.SCREEN = false;
    FS.WAITON = false;
    SETDEFAULTS();
    std::string name = std::string(VELD_SOURCE_DIR) + "fluids/" + fluid;
    READREF(1, name);
    ASSERT_FALSE(name.empty()) << fluid;
    SETUNITS(1);
    ASSERT_TRUE(FACTORS().empty());
}

// A pair's value of quantity q at the state (T K, D mol/dm3) in internal units (SI molar: the run's units here).
double value_of(int q, double T, double D) {
    switch (q) {
    case QPRES: return PFNDA(T, D);
    case QTEMP: return T;
    case QDENS: return D;
    case QENTH: return HFNDA(T, D);
    case QENTR: return SFNDA(T, D);
    default: return 0.0;
    }
}

// The lines a call hands over, and what the screen received meanwhile (the solvers' own messages, never a report
// line: the report's pad stays as it was).
struct Collected {
    std::vector<StateLine> lines;
    std::string screen;
};

template <typename F>
Collected collect(F call) {
    Collected c;
    const std::string pad = UI.PAD[10];
    FILE* sink = std::tmpfile();
    SETSCREEN(sink);
    call([&c](const StateLine& l) {
        c.lines.push_back(l);
        c.lines.back().LABEL = {};  // the label's storage is the engine's; only its kind is kept
    });
    SETSCREEN(stdout);
    EXPECT_EQ(UI.PAD[10], pad) << "a report line was written";
    std::rewind(sink);
    for (int ch; (ch = std::fgetc(sink)) != EOF;) c.screen += static_cast<char>(ch);
    std::fclose(sink);
    return c;
}

double rel(double a, double b) { return std::fabs(a - b) / std::fmax(std::fabs(b), 1e-300); }

// Two phases in equilibrium at T: one pressure and one Gibbs energy.
void expect_equilibrium(double T, double DL, double DV, const std::string& what) {
    EXPECT_LT(rel(PFNDA(T, DL), PFNDA(T, DV)), 1e-7) << what;
    EXPECT_LT(std::fabs(GFNDA(T, DL) - GFNDA(T, DV)), 1e-7 * 1000.0 * FS.R[1] * T) << what;
    EXPECT_GT(DL, DV) << what;
}

struct PairState {
    const char* fluid;
    double T, D;  // a single-phase state
};

// Every two-value pair of the table, given the values of a single-phase state by its own quantities, gives back
// that state as one line; the saturation pairs at a temperature below TC give the two phases in equilibrium.
TEST(Engine, EveryPairOfTheTableGivesBackItsState) {
    const PairState states[] = {{"R134a", 300.0, 0.2},
                                {"R134a", 250.0, 13.5},
                                {"Water", 700.0, 5.0},
                                {"Nitrogen", 200.0, 10.0},
                                {"Methane", 150.0, 25.0}};
    for (const PairState& s : states) {
        use(s.fluid);
        for (const PairDef& p : PAIRS()) {
            if (p.inputs[1] == 0 || p.inputs[1] == QQUAL) continue;  // the saturation pairs below
            const std::string what = std::string(s.fluid) + " " + p.name;
            const double X1 = value_of(p.inputs[0], s.T, s.D), X2 = value_of(p.inputs[1], s.T, s.D);
            const char* refusal = nullptr;
            const Collected c = collect([&](const LineSink& out) { refusal = STATEOF(p.number, X1, X2, out); });
            EXPECT_EQ(refusal, nullptr) << what;
            ASSERT_EQ(c.lines.size(), 1u) << what;
            const StateLine& l = c.lines[0];
            EXPECT_EQ(l.ISAT, 0) << what;
            EXPECT_LT(rel(l.T, s.T), 1e-8) << what;
            EXPECT_LT(rel(l.D, s.D), 1e-8) << what;
            EXPECT_EQ(c.screen, "") << what;
        }
    }
}

TEST(Engine, SaturationPairsGiveThePhasesInEquilibrium) {
    use("R134a");
    const double T = 280.0;
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    ASSERT_EQ(FS.IERR, 0);
    for (const PairDef& p : PAIRS()) {
        if (p.number < 9) continue;
        const double X1 = p.inputs[0] == QTEMP ? T : p.inputs[0] == QPRES ? PL : DL;
        const double X2 = p.inputs[1] == QQUAL ? 0.25 : 0.0;
        const char* refusal = nullptr;
        const Collected c = collect([&](const LineSink& out) { refusal = STATEOF(p.number, X1, X2, out); });
        EXPECT_EQ(refusal, nullptr) << p.name;
        ASSERT_GE(c.lines.size(), 2u) << p.name;
        const StateLine& liquid = c.lines.front();
        const StateLine& vapour = c.lines.back();
        EXPECT_EQ(liquid.ISAT, 1) << p.name;
        EXPECT_EQ(vapour.ISAT, 2) << p.name;
        EXPECT_LT(rel(liquid.T, T), 1e-8) << p.name;
        expect_equilibrium(liquid.T, liquid.D, vapour.D, p.name);
        if (p.inputs[1] == QQUAL) {  // the mixture line between them, of the quality asked for
            ASSERT_EQ(c.lines.size(), 3u) << p.name;
            EXPECT_EQ(c.lines[1].IMIX, 1) << p.name;
            EXPECT_EQ(TP.QUAL, 0.25) << p.name;
        }
    }
}

// A value outside the range is refused with the message of its quantity, and no line is given.
TEST(Engine, ARefusalGivesNoLineAndItsMessage) {
    use("R134a");
    for (const PairDef& p : PAIRS()) {
        if (p.checked(0) == 0) continue;
        const double* low;
        const double* high;
        INBOUNDS(p.checked(0), low, high);
        const double beyond = high[1] * 2.0;
        const double X2 = value_of(p.inputs[1], 300.0, 0.2);
        const char* refusal = nullptr;
        const Collected c = collect([&](const LineSink& out) { refusal = STATEOF(p.number, beyond, X2, out); });
        ASSERT_NE(refusal, nullptr) << p.name;
        EXPECT_STREQ(refusal, INPUTMSG(p.inputs[0])) << p.name;
        EXPECT_TRUE(c.lines.empty()) << p.name;
    }
}

// What each kind's lines must keep fixed, in internal units, checked on each single-phase line.
double kept(const TableDef& k, const StateLine& l) {
    switch (k.fixed) {
    case QPRES: return PFNDA(l.T, l.D);
    case QTEMP: return l.T;
    case QDENS: return l.D;
    case QENTH: return HFNDA(l.T, l.D);
    case QENTR: return SFNDA(l.T, l.D);
    default: return NAN;
    }
}

// Every kind of the table of kinds, run through its own entry (check, then generator) on a small range: as many
// lines as the generator counts, every single-phase line on the kind's line (the fixed value kept), every pair of
// saturated lines in equilibrium, and nothing printed.
TEST(Engine, EveryKindOfTableKeepsItsFixedValue) {
    use("R134a");
    const double T0 = 300.0, D0 = 0.2;
    for (const TableDef& k : TABLEKINDS()) {
        const std::string what = k.name;
        double fixed = value_of(k.fixed, T0, D0);
        if (k.fixed == QQUAL) fixed = 0.5;
        TabRange R;
        R.VSTART = k.steps == 1 ? 0.1 : 200.0;
        R.VEND = k.steps == 1 ? 2.0 : 360.0;
        R.VINC = k.steps == 1 ? 0.3 : 20.0;
        if (k.number == 8) {  // R134a has no melting line: nitrogen's, from its triple point
            EXPECT_EQ(TABLECHECK(k.number, fixed), TABLESHOWN) << what;
            use("Nitrogen");
            R.VSTART = 64.0, R.VEND = 120.0, R.VINC = 7.0;
        }
        ASSERT_EQ(TABLECHECK(k.number, fixed), nullptr) << what;
        int rows = -1;
        const Collected c = collect([&](const LineSink& out) { rows = k.run(fixed, R, out); });
        EXPECT_EQ(rows, static_cast<int>(c.lines.size())) << what;
        EXPECT_GT(c.lines.size(), 2u) << what;
        for (size_t n = 0; n < c.lines.size(); ++n) {
            const StateLine& l = c.lines[n];
            if (l.ISAT == 0 && l.D != 0.0 && k.fixed != 0 && k.fixed != QQUAL) {
                EXPECT_LT(rel(kept(k, l), fixed), 1e-7) << what << " line " << n;
            }
            if (k.number == 8 && l.D != 0.0) {  // the liquid on the melting line: at its melting pressure
                double PM = 0.0;
                P2PEQ(3, l.T, PM);
                EXPECT_LT(rel(PFNDA(l.T, l.D), PM), 1e-7) << what << " line " << n;
            }
            if (l.ISAT == 1 && l.IMIX == 0 && n + 1 < c.lines.size()) {
                const StateLine& next = c.lines[n + 1].IMIX ? c.lines[n + 2] : c.lines[n + 1];
                if (next.ISAT == 2) expect_equilibrium(l.T, l.D, next.D, what + " line " + std::to_string(n));
            }
        }
        if (k.number == 8) use("R134a");
    }
}

}  // namespace
