// The extended form's work area, its critical-point limit and its stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>

#include "eos/fundext.h"
#include "eos/fundwork.h"
#include "eos/props.h"
#include "eos_helpers.h"

using namespace eostest;

namespace {
const double TAU = 1.05, DEL = 1.08;

int flagged() {
    int n = 0;
    for (char c : FUNDWA().ARFLAG) n += c == '1';
    return n;
}
}  // namespace

TEST(ExtCache, SameOrderAtSameStateIsTheSavedValue) {
    load("ext_kinds");
    const double first = A(1, 1, TAU, DEL);
    const long states = FUNDWA().NEWSTATE;
    EXPECT_EQ(FUNDWA().ARFLAG[4 * 1 + 1], '1');
    EXPECT_EQ(FUNDWA().ARSAVE[4 * 1 + 1 + 1], first);
    // Coefficients changed behind the cache's back show that nothing is summed again.
    FS.XN[1][1] *= 2.0;
    FS.CRN[1][1] *= 2.0;
    EXPECT_EQ(A(1, 1, TAU, DEL), first);
    EXPECT_EQ(FUNDWA().NEWSTATE, states);
}

TEST(ExtCache, NewOrderAtSameStateReusesThePerTermValues) {
    load("ext_kinds");
    A(0, 0, TAU, DEL);
    const long states = FUNDWA().NEWSTATE;
    double term[MAXWTRM + 1];
    std::memcpy(term, FUNDWA().TERM, sizeof term);
    const int orders[][2] = {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}};
    for (const auto& o : orders) A(o[0], o[1], TAU, DEL);
    EXPECT_EQ(FUNDWA().NEWSTATE, states);
    EXPECT_EQ(std::memcmp(term, FUNDWA().TERM, sizeof term), 0);
    EXPECT_EQ(flagged(), 7);
    // Another delta, tau or slot recomputes and drops every saved result.
    A(0, 0, TAU, DEL * (1 + 1e-15));
    EXPECT_EQ(FUNDWA().NEWSTATE, states + 1);
    EXPECT_EQ(flagged(), 1);
    A(0, 0, TAU * (1 + 1e-15), DEL);
    EXPECT_EQ(FUNDWA().NEWSTATE, states + 2);
}

TEST(ExtCache, PerTermValuesFollowTheGeneralTerms) {
    load("ext_kinds");
    double r = -1.0;
    FUNDEQ(r, 0, 1, 1, TAU, DEL);
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(flagged(), 0);  // nothing saved with ISUM 0
    const int nt = FS.NTERM[1], nx = FS.NXTRM[1], nc = FS.NCRTRM[1];
    ASSERT_EQ(nt, 4);
    ASSERT_EQ(nx, 3);
    ASSERT_EQ(nc, 2);
    double sum = 0.0;
    for (int k = 1; k <= nt; ++k) sum += FS.AN[1][k] * FUNDWA().DTERM[k];
    for (int k = 1; k <= nx; ++k) sum += FS.XN[1][k] * FUNDWA().DTERM[nt + k];
    for (int k = 1; k <= nc; ++k) sum += FS.CRN[1][k] * FUNDWA().DTERM[nt + nx + k];
    EXPECT_NEAR(A(1, 1, TAU, DEL), sum, 1e-15 * (1 + std::fabs(sum)));
    // The general terms are exactly those of the general form.
    const double general[] = {0.5 * DEL * std::pow(TAU, 0.25), -0.8 * DEL * std::pow(TAU, 1.5),
                              0.12 * DEL * DEL * DEL * TAU * TAU * std::exp(-DEL)};
    FUNDEQ(r, 0, 0, 0, TAU, DEL);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(FS.AN[1][k] * FUNDWA().DTERM[k], general[k - 1], 1e-15);
}

TEST(ExtCache, AGeneralFormSlotBesideAnExtendedOne) {
    load("ext_kinds", 1);
    load("eos_general", 2);
    FS.IFLUID = 1;
    const double ext = A(0, 0, TAU, DEL);
    FS.IFLUID = 2;
    const double gen = A(0, 0, TAU, DEL);
    EXPECT_NE(ext, gen);
    FS.IFLUID = 1;
    EXPECT_EQ(A(0, 0, TAU, DEL), ext);
    // Without its extra terms the extended form is the general form.
    FS.NXTRM[1] = FS.NCRTRM[1] = 0;
    FUNDRESET();
    const double alone = A(2, 0, TAU, DEL);
    FS.IEOS[1] = 1;
    FUNDRESET();
    EXPECT_EQ(A(2, 0, TAU, DEL), alone);
}

// At the critical point itself the non-analytic terms contribute 0 to every order, so only the general term
// 0.4 delta tau^0.5 of the fixture is left: A(0,0) = A(1,0) = 0.4, A(2,0) = A(3,0) = 0, A(0,1) = A(1,1) = 0.2,
// A(0,2) = 0.4 * 0.5 * (-0.5) = -0.1.
TEST(ExtCritical, LimitAtTheCriticalPoint) {
    load("ext_crit");
    EXPECT_DOUBLE_EQ(A(0, 0, 1.0, 1.0), 0.4);
    EXPECT_DOUBLE_EQ(A(1, 0, 1.0, 1.0), 0.4);
    EXPECT_DOUBLE_EQ(A(2, 0, 1.0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(A(3, 0, 1.0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(A(0, 1, 1.0, 1.0), 0.2);
    EXPECT_DOUBLE_EQ(A(0, 2, 1.0, 1.0), -0.1);
    EXPECT_DOUBLE_EQ(A(1, 1, 1.0, 1.0), 0.2);
}

// Next to the critical point every order is finite and, but for the divergent A(0,2), close to its limit; on the
// critical isochore delta = 1 the density derivatives of the terms vanish.
TEST(ExtCritical, FiniteNextToTheCriticalPoint) {
    load("ext_crit");
    const double limit[4][4] = {{0.4, 0.2, -0.1, 0}, {0.4, 0.2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const int orders[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}};
    for (double e : {1e-3, 1e-6, 1e-9, 1e-12}) {
        const double pts[][2] = {{1.0, 1.0 + e},     {1.0, 1.0 - e},     {1.0 + e, 1.0},     {1.0 - e, 1.0},
                                 {1.0 + e, 1.0 + e}, {1.0 - e, 1.0 + e}, {1.0 + e, 1.0 - e}, {1.0 - e, 1.0 - e}};
        for (const auto& p : pts)
            for (const auto& o : orders) {
                const double a = A(o[0], o[1], p[0], p[1]);
                ASSERT_TRUE(std::isfinite(a)) << o[0] << o[1] << " tau " << p[0] << " delta " << p[1];
                if (o[0] == 0 && o[1] == 2) continue;
                EXPECT_NEAR(a, limit[o[0]][o[1]], e > 1e-4 ? 0.05 : 1e-3)
                    << o[0] << o[1] << " tau " << p[0] << " delta " << p[1];
            }
    }
    // tau^2 d2/dtau2 grows without bound towards the point (the weak divergence of cv), yet stays finite.
    EXPECT_GT(std::fabs(A(0, 2, 1.0 + 1e-9, 1.0) + 0.1), std::fabs(A(0, 2, 1.0 + 1e-3, 1.0) + 0.1));
    // On delta = 1 exactly (tau off 1) the density derivatives use the exact limits of |delta - 1|^e.
    for (const auto& o : orders) check_order(o[0], o[1], 1.1, 1.0, 2.0e-6);
}

// Properties of water at and next to its critical point are finite.
TEST(ExtCritical, WaterPropertiesStayFinite) {
    load("ext_water");
    const double TC = FS.TC[1], DC = FS.DC[1];
    for (double f : {1.0, 1.0 + 1e-10, 1.0 - 1e-7}) {
        const double T = TC * f, D = DC / f;
        for (double v :
             {PFNDA(T, D), HFNDA(T, D), SFNDA(T, D), CVFNDA(T, D), CPFNDA(T, D), WFNDA(T, D), DPDD1(T, D), DPDT(T, D)})
            EXPECT_TRUE(std::isfinite(v)) << f;
    }
}

struct Order {
    int idel, itau;
};
// Shown in the test's name as the two orders, not as raw bytes.
void PrintTo(const Order& o, std::ostream* os) { *os << "IDEL " << o.idel << ", ITAU " << o.itau; }
class ExtOrderStops : public ::testing::TestWithParam<Order> {};

TEST_P(ExtOrderStops, UnsupportedOrderStops) {
    const Order o = GetParam();
    load("ext_kinds");
    EXPECT_EXIT(
        {
            SETSCREEN(stderr);
            A(o.idel, o.itau, TAU, DEL);
        },
        ::testing::ExitedWithCode(1), "^ \\*\\*\\* FUNDEXT: IDEL OR ITAU IS OUT OF RANGE \\*\\*\\*\n$");
}

INSTANTIATE_TEST_SUITE_P(ExtForm, ExtOrderStops,
                         ::testing::Values(Order{4, 0}, Order{6, 3}, Order{2, 1}, Order{1, 2}, Order{0, 3}, Order{3, 1},
                                           Order{-1, 0}, Order{0, -1}, Order{7, 0}));

TEST(ExtForm, BadStateIsReportedLikeTheGeneralForm) {
    load("ext_kinds");
    Screen scr;
    scr.begin();
    EXPECT_EQ(A(0, 0, TAU, 0.0), 0.0);
    EXPECT_EQ(FS.IERR, 1);
    EXPECT_EQ(A(0, 0, -1.0, DEL), 0.0);
    EXPECT_EQ(FS.IERR, 1);
    EXPECT_EQ(scr.end(), " *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***\n *** FUNDEQ: TAU IS ZERO OR NEGATIVE ***\n");
    FS.IDEALG = true;
    EXPECT_EQ(A(0, 0, TAU, DEL), 0.0);
    FS.IDEALG = false;
}
