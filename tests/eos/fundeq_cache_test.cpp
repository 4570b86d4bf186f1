// The work area of FUNDEQ: saved results, reuse of the per-term values, invalidation by a load, by the ideal-gas
// mode and by another slot; the reports and the stops.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "eos/fundeq.h"
#include "eos/fundwork.h"
#include "eos_helpers.h"
#include "fluid/state.h"

using namespace eostest;

namespace {
const double TAU = 1.3, DEL = 1.7;

int flagged() {
    int n = 0;
    for (char c : FUNDWA().ARFLAG) n += c == '1';
    return n;
}
}  // namespace

TEST(FundeqCache, SameOrderAtSameStateIsTheSavedValue) {
    load("eos_general");
    const double first = A(1, 1, TAU, DEL);
    const long states = FUNDWA().NEWSTATE;
    EXPECT_EQ(FUNDWA().ARFLAG[4 * 1 + 1], '1');
    EXPECT_EQ(FUNDWA().ARSAVE[4 * 1 + 1 + 1], first);
    // Changing a coefficient behind the cache's back shows that nothing is summed again.
    FS.AN[1][4] *= 2.0;
    EXPECT_EQ(A(1, 1, TAU, DEL), first);
    EXPECT_EQ(FUNDWA().NEWSTATE, states);
}

TEST(FundeqCache, NewOrderAtSameStateReusesThePerTermValues) {
    load("eos_general");
    A(0, 0, TAU, DEL);
    const long states = FUNDWA().NEWSTATE;
    double term[MAXTRM + 1];
    std::memcpy(term, FUNDWA().TERM, sizeof term);
    const int orders[][2] = {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}, {4, 0}, {6, 3}};
    for (const auto& o : orders) A(o[0], o[1], TAU, DEL);
    EXPECT_EQ(FUNDWA().NEWSTATE, states);
    EXPECT_EQ(std::memcmp(term, FUNDWA().TERM, sizeof term), 0);
    EXPECT_EQ(flagged(), 7);  // orders with IDEL up to 3 only
    EXPECT_EQ(FUNDWA().DOLD, DEL);
    EXPECT_EQ(FUNDWA().TOLD, TAU);
    EXPECT_EQ(FUNDWA().IOLD, 1);
    // Another delta or tau recomputes and drops every saved result.
    A(0, 0, TAU, DEL * (1 + 1e-15));
    EXPECT_EQ(FUNDWA().NEWSTATE, states + 1);
    EXPECT_EQ(flagged(), 1);
    A(0, 0, TAU * (1 + 1e-15), DEL);
    EXPECT_EQ(FUNDWA().NEWSTATE, states + 2);
}

TEST(FundeqCache, HigherDensityOrdersAreNeverSaved) {
    load("eos_general");
    const double a4 = A(4, 1, TAU, DEL);
    EXPECT_EQ(flagged(), 0);
    FS.AN[1][5] *= 2.0;
    EXPECT_NE(A(4, 1, TAU, DEL), a4);  // summed again from the per-term values
}

TEST(FundeqCache, TermValuesOnlyLeaveTheSavedResultsAlone) {
    load("eos_general");
    const double a20 = A(2, 0, TAU, DEL);
    double res = -1.0;
    FUNDEQ(res, 0, 1, 2, TAU, DEL);
    EXPECT_EQ(res, 0.0);
    EXPECT_EQ(flagged(), 1);
    double sum = 0.0;
    for (int k = 1; k <= FS.NTERM[1]; ++k) sum += FS.AN[1][k] * FUNDWA().DTERM[k];
    EXPECT_EQ(FUNDWA().ARFLAG[4 * 2 + 1], '0');
    EXPECT_DOUBLE_EQ(sum, A(2, 1, TAU, DEL));
    EXPECT_EQ(A(2, 0, TAU, DEL), a20);
}

TEST(FundeqCache, LoadingAFluidInvalidatesEverything) {
    load("eos_general");
    const double general = A(1, 0, TAU, DEL);
    load("eos_oxygen");
    EXPECT_EQ(flagged(), 0);
    EXPECT_EQ(FUNDWA().DOLD, 0.0);
    EXPECT_EQ(FUNDWA().TOLD, 0.0);
    EXPECT_EQ(FUNDWA().IOLD, 0);
    const long states = FUNDWA().NEWSTATE;
    const double oxygen = A(1, 0, TAU, DEL);  // the previous fluid's delta and tau
    EXPECT_EQ(FUNDWA().NEWSTATE, states + 1);
    EXPECT_NE(oxygen, general);
    // The same file again: recomputed, and the same value.
    load("eos_oxygen");
    EXPECT_EQ(A(1, 0, TAU, DEL), oxygen);
    EXPECT_EQ(FUNDWA().NEWSTATE, states + 2);
}

TEST(FundeqCache, EachSlotKeepsItsOwnTerms) {
    load("eos_general", 1);
    load("eos_oxygen", 2);
    FS.IFLUID = 1;
    const double g = A(0, 0, TAU, DEL);
    FS.IFLUID = 2;
    const double o = A(0, 0, TAU, DEL);
    EXPECT_NE(g, o);
    EXPECT_EQ(FUNDWA().IOLD, 2);
    FS.IFLUID = 1;
    EXPECT_EQ(A(0, 0, TAU, DEL), g);
}

TEST(FundeqCache, IdealGasModeGivesZeroAndInvalidates) {
    load("eos_general");
    const double real = A(0, 1, TAU, DEL);
    const long states = FUNDWA().NEWSTATE;
    FS.IDEALG = true;
    Screen screen;
    screen.begin();
    FS.IERR = 5;
    for (int idel = 0; idel <= 6; ++idel) EXPECT_EQ(A(idel, 1, TAU, DEL), 0.0);
    EXPECT_EQ(A(0, 0, TAU, -1.0), 0.0);  // no check of delta in ideal-gas mode
    EXPECT_EQ(FS.IERR, 0);
    EXPECT_EQ(screen.end(), "");
    EXPECT_EQ(FUNDWA().IOLD, -1);
    FS.IDEALG = false;
    EXPECT_EQ(A(0, 1, TAU, DEL), real);
    EXPECT_EQ(FUNDWA().NEWSTATE, states + 1);
}

TEST(FundeqCache, BadDeltaOrTauIsReportedAndTheRunGoesOn) {
    load("eos_general");
    struct Case {
        double tau, del;
        const char* line;
    } cases[] = {
        {1.0, 0.0, " *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***\n"},
        {1.0, -2.0, " *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***\n"},
        {0.0, 1.0, " *** FUNDEQ: TAU IS ZERO OR NEGATIVE ***\n"},
        {-1.0, 0.0, " *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***\n"},  // delta is checked first
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.begin();
        double res = 7.0;
        FUNDEQ(res, 1, 0, 1, c.tau, c.del);
        EXPECT_EQ(screen.end(), c.line);
        EXPECT_EQ(res, 0.0);
        EXPECT_EQ(FS.IERR, 1);
    }
    A(0, 0, TAU, DEL);
    EXPECT_EQ(FS.IERR, 0);
}

TEST(FundeqCache, NoTermsGiveZero) {
    load("eos_general");
    FS.NTERM[1] = 0;
    FUNDRESET();
    for (int idel = 0; idel <= 6; ++idel)
        for (int itau = 0; itau <= 3; ++itau) EXPECT_EQ(A(idel, itau, TAU, DEL), 0.0);
}

TEST(FundeqCache, SpecialFormsUseTheSameSavedResults) {
    for (const char* name : {"eos_methane", "eos_ammonia"}) {
        load(name);
        const double first = A(2, 1, TAU, DEL);
        const long states = FUNDWA().NEWSTATE;
        FS.AN[1][2] *= 3.0;
        EXPECT_EQ(A(2, 1, TAU, DEL), first) << name;
        A(1, 0, TAU, DEL);
        EXPECT_EQ(FUNDWA().NEWSTATE, states) << name;
        EXPECT_EQ(flagged(), 2) << name;
    }
}

// Orders out of range stop the program with the form's message.
using FundeqStops = ::testing::Test;

TEST(FundeqStops, OrdersOutOfRange) {
    struct Case {
        const char* fluid;
        int idel, itau;
        const char* message;
    } cases[] = {
        {"eos_general", 7, 0, R"(\*\*\* FUNDEQ: IDEL IS OUT OF RANGE \*\*\*)"},
        {"eos_general", -1, 0, R"(\*\*\* FUNDEQ: IDEL IS OUT OF RANGE \*\*\*)"},
        {"eos_general", 0, 4, R"(\*\*\* FUNDEQ: ITAU IS OUT OF RANGE \*\*\*)"},
        {"eos_general", 9, 9, R"(\*\*\* FUNDEQ: IDEL IS OUT OF RANGE \*\*\*)"},
        {"eos_methane", 4, 0, R"(\*\*\* FUNDCH4: IDEL IS OUT OF RANGE \*\*\*)"},
        {"eos_methane", 0, 3, R"(\*\*\* FUNDCH4: ITAU IS OUT OF RANGE \*\*\*)"},
        {"eos_ammonia", 4, 0, R"(\*\*\* FUNDEQ: IDEL IS OUT OF RANGE \*\*\*)"},
        {"eos_ammonia", 0, 4, R"(\*\*\* FUNDEQ: ITAU IS OUT OF RANGE \*\*\*)"},
        {"eos_martinhou", 2, 1, R"(\*\*\* FUNDMH: IDEL OR ITAU IS OUT OF RANGE \*\*\*)"},
        {"eos_martinhou", 0, 3, R"(\*\*\* FUNDMH: IDEL OR ITAU IS OUT OF RANGE \*\*\*)"},
        {"eos_pengrob", 1, 2, R"(\*\*\* FUNDPR: IDEL OR ITAU IS OUT OF RANGE \*\*\*)"},
        {"eos_srk", 4, 0, R"(\*\*\* FUNDPR: IDEL OR ITAU IS OUT OF RANGE \*\*\*)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fluid) + " " + std::to_string(c.idel) + "," + std::to_string(c.itau));
        load(c.fluid);
        A(0, 0, TAU, DEL);  // a saved result does not hide the check
        EXPECT_EXIT(
            {
                SETSCREEN(stderr);
                A(c.idel, c.itau, TAU, DEL);
            },
            ::testing::ExitedWithCode(1), c.message);
    }
}

// The constants of the general terms stay in the work area from one state to the next; slots of other forms
// write their own terms over them, and a term changed in place makes a new plan. Every order after such a
// change must be the one a fresh work area gives.
TEST(FundeqCache, TermConstantsFollowOtherFormsAndChangedTerms) {
    load("eos_oxygen", 1);
    // The orders of the property functions, and orders beyond them, which the per-term values give.
    const int ORDERS[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}, {0, 3}, {4, 0}, {5, 2}};
    constexpr int NO = 11;
    const double STATES[][2] = {{1.1, 0.4}, {1.3, 0.9}, {1.5, 1.4}};
    // The values of a fresh work area; then the other slot's state, and slot 1 again without any reset.
    // before() leaves the work area with other values in it: another slot's terms, or the terms before a change.
    auto check = [&](const std::string& what, auto before) {
        double want[3][NO];
        for (int s = 0; s < 3; ++s)
            for (int o = 0; o < NO; ++o) {
                FUNDRESET();
                want[s][o] = A(ORDERS[o][0], ORDERS[o][1], STATES[s][0], STATES[s][1]);
            }
        before();
        for (int s = 0; s < 3; ++s)
            for (int o = 0; o < NO; ++o) {
                SCOPED_TRACE(what + " state " + std::to_string(s));
                EXPECT_EQ(A(ORDERS[o][0], ORDERS[o][1], STATES[s][0], STATES[s][1]), want[s][o])
                    << ORDERS[o][0] << "," << ORDERS[o][1];
            }
    };
    // The second slot holds an equation of each other term-based form in turn.
    for (const char* other : {"eos_methane", "ext_r125", "eos_ammonia", "eos_general"}) {
        load(other, 2);
        FS.IFLUID = 1;
        check(std::string("after ") + other, [] {
            FS.IFLUID = 2;
            A(1, 0, 0.9, 0.3);
            FS.IFLUID = 1;
        });
    }
    // A term without a density piece given one, and one with a piece losing it, in place.
    auto change = [](bool changed) {
        FS.LEXP[1][2] = changed ? 3 : 0;
        FS.GAMMA[1][2] = changed ? -1.0 : 0.0;
        FS.LEXP[1][20] = changed ? 0 : 2;
        FS.GAMMA[1][20] = changed ? 0.0 : -1.0;
    };
    ASSERT_EQ(FS.LEXP[1][2], 0);
    ASSERT_EQ(FS.LEXP[1][20], 2);
    change(true);
    check("changed terms", [&] {
        change(false);
        FUNDRESET();
        A(1, 0, 0.9, 0.3);
        A(1, 0, 0.95, 0.3);  // a state of the unchanged terms on a work area that holds them
        change(true);
    });
}
