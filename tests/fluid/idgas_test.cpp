#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "fluid/idgas.h"
#include "fluid/state.h"
#include "platform/console.h"

namespace {

// A slot holding only what the ideal-gas forms read.
void set_cp0(int type, std::initializer_list<std::array<double, 3>> lines) {
    const int i = FS.IFLUID = 1;
    FS.ICPTYP[i] = type;
    FS.NCP[i] = 0;
    for (const auto& l : lines) {
        ++FS.NCP[i];
        FS.CPEXP[i][FS.NCP[i]] = l[0];
        FS.CPCOF[i][FS.NCP[i]] = l[1];
        FS.CPTH[i][FS.NCP[i]] = l[2];
    }
    FS.TC[i] = 190.0;
    FS.R[i] = 0.008314;
    FS.WM[i] = 16.0;
    FS.FLNAME[i] = "Oldfluid-with-a-long-name";
    IDGRESET();
}

double idg(int indx, double t) {
    double r = 0.0;
    IDGAS(indx, t, r);
    return r;
}

TEST(IdealGas, ConstantHeatCapacityInEachUnit) {
    const double T = 321.0;
    struct {
        int type;
        double scale;  // Cp0/R per unit coefficient
    } cases[] = {{1, 1.0}, {2, 1.0 / (1000.0 * 0.008314)}, {3, 1.0}, {4, 16.0 / (1.0e6 * 0.008314)}, {5, 1.0}};
    for (const auto& c : cases) {
        set_cp0(c.type, {{0.0, 2.5, 0.0}});
        EXPECT_DOUBLE_EQ(idg(0, T), 2.5 * c.scale) << c.type;
        EXPECT_DOUBLE_EQ(idg(1, T), 2.5 * c.scale * T) << c.type;
        EXPECT_DOUBLE_EQ(idg(2, T), 2.5 * c.scale * std::log(T)) << c.type;
    }
}

TEST(IdealGas, PowerTermsAreReducedByTheirTemperature) {
    // Cp0/R = 0.7 (T/Tr) + 3 (T/Tr)^-1: H = 0.7 Tr (T/Tr)^2 / 2 + 3 Tr ln T, S = 0.7 T/Tr - 3 (T/Tr)^-1.
    const double T = 250.0;
    for (auto [type, Tr] : {std::pair{1, 1.0}, {3, 190.0}, {5, 100.0}}) {
        set_cp0(type, {{1.0, 0.7, 0.0}, {-1.0, 3.0, 0.0}});
        const double x = T / Tr;
        EXPECT_NEAR(idg(0, T), 0.7 * x + 3.0 / x, 1e-12 * (0.7 * x + 3.0 / x)) << type;
        EXPECT_NEAR(idg(1, T), 0.7 * Tr * x * x / 2 + 3.0 * Tr * std::log(T), 1e-12 * T * T) << type;
        EXPECT_NEAR(idg(2, T), 0.7 * x - 3.0 / x, 1e-12 * (0.7 * x + 3.0 / x)) << type;
    }
}

TEST(IdealGas, PlanckEinsteinTermAgainstAHandValue) {
    // theta = 1000 K at 500 K: x = 2, x^2 e^x / (e^x - 1)^2 = 4 e^2 / (e^2 - 1)^2 = 0.724061...
    set_cp0(1, {{1000.0, 1.0, 1000.0}});
    EXPECT_NEAR(idg(0, 500.0), 0.7240616609663, 1e-12);
}

TEST(IdealGas, PlanckEinsteinTermFarAboveTheTemperature) {
    // theta / T = 1000 (parahydrogen's 10185 K term near its triple point): the term has died out, and it must
    // say so with finite numbers.
    set_cp0(1, {{0.0, 2.5, 0.0}, {1000.0, 1.5, 10185.0}});
    const double T = 10.185;
    EXPECT_EQ(idg(0, T), 2.5);
    EXPECT_EQ(idg(1, T), 2.5 * T);
    EXPECT_EQ(idg(2, T), 2.5 * std::log(T));
    // At a moderate x the same expressions keep full precision: x = 50 gives 2500 e^-50 to the last digits.
    set_cp0(1, {{1000.0, 1.0, 500.0}});
    EXPECT_NEAR(idg(0, 10.0), 2500.0 * std::exp(-50.0), 1e-15 * 2500.0 * std::exp(-50.0));
}

// H and S are the integrals of Cp0/R and Cp0/(R T): their temperature derivatives give Cp0 back.
void expect_integrals_consistent(const char* what) {
    for (double T : {60.0, 150.0, 300.0, 700.0}) {
        const double h = 1e-4 * T;
        const double cp = idg(0, T);
        const double dH = (idg(1, T + h) - idg(1, T - h)) / (2 * h);
        const double dS = (idg(2, T + h) - idg(2, T - h)) / (2 * h);
        EXPECT_NEAR(dH, cp, 1e-7 * std::abs(cp)) << what << " at " << T;
        EXPECT_NEAR(dS * T, cp, 1e-7 * std::abs(cp)) << what << " at " << T;
    }
}

TEST(IdealGas, IntegralsMatchTheHeatCapacity) {
    set_cp0(1, {{0.0, 3.5, 0.0},
                {1.5, 1e-4, 0.0},
                {-2.0, 50.0, 0.0},
                {-1.0, 2.0, 0.0},
                {1000.0, 1.2, 400.0},
                {1000.0, 0.3, 2500.0}});
    expect_integrals_consistent("powers and Planck-Einstein");
    set_cp0(3, {{0.25, 1.1, 0.0}, {1000.0, 0.8, 900.0}});
    expect_integrals_consistent("reduced by TC");
    set_cp0(30, {{0.0, 3.0, 0.0}, {0.0, 0.02, 0.0}, {0.0, 0.004, 0.0}, {0.0, 99.0, 0.0}});
    expect_integrals_consistent("rational");
    set_cp0(31, {});
    expect_integrals_consistent("ammonia");
    set_cp0(32, {});
    expect_integrals_consistent("hydrogen");
}

TEST(IdealGas, RationalFormUsesTheFirstThreeLinesOnly) {
    set_cp0(30, {{0.0, 3.0, 0.0}, {0.0, 0.02, 0.0}, {0.0, 0.004, 0.0}, {0.0, 99.0, 0.0}});
    FS.NCP[1] = 1;  // whatever the count says
    EXPECT_DOUBLE_EQ(idg(0, 200.0), (3.0 + 0.02 * 200.0) / (1.0 + 0.004 * 200.0));
}

TEST(IdealGas, AmmoniaNearTheTabulatedValue) {
    set_cp0(31, {});
    // Ideal-gas ammonia at 300 K: cp0 = 35.7 J/(mol K), i.e. cp0/R = 4.29.
    EXPECT_NEAR(idg(0, 300.0), 35.7 / 8.3145, 0.01);
}

TEST(IdealGas, HydrogenRangesJoinAndTheirBoundariesBelongBelow) {
    set_cp0(32, {});
    EXPECT_EQ(idg(0, 40.0), 2.5000315);  // 40 K itself is in the constant range
    EXPECT_EQ(idg(1, 20.0), 2.5000315 * 20.0 + 78754.1672267);
    // The integration constants make H and S continuous across 40 K and 140 K (to the digits they are given
    // with: S joins to 5e-6 at 40 K, where Cp0 itself steps from 2.50098 to 2.5000315).
    for (double Tb : {40.0, 140.0}) {
        const double lo = Tb * (1 - 1e-12), hi = Tb * (1 + 1e-12);
        EXPECT_NEAR(idg(1, lo), idg(1, hi), 1e-6) << Tb;
        EXPECT_NEAR(idg(2, lo), idg(2, hi), 1e-5) << Tb;
    }
}

TEST(IdealGas, CacheKeepsEachQuantityUntilTheTemperatureOrSlotChanges) {
    set_cp0(1, {{0.0, 2.5, 0.0}});
    EXPECT_EQ(idg(0, 300.0), 2.5);
    FS.CPCOF[1][1] = 4.0;                   // changed behind the cache's back
    EXPECT_EQ(idg(0, 300.0), 2.5);          // answered from the cache
    EXPECT_EQ(idg(1, 300.0), 4.0 * 300.0);  // another quantity at the same T is computed ...
    EXPECT_EQ(idg(0, 300.0), 2.5);          // ... without discarding the first
    EXPECT_EQ(idg(0, 301.0), 4.0);          // a new temperature clears all three
    EXPECT_EQ(idg(1, 301.0), 4.0 * 301.0);
    FS.CPCOF[2][1] = 7.0;
    FS.ICPTYP[2] = 1;
    FS.NCP[2] = 1;
    FS.IFLUID = 2;  // same temperature, other slot
    EXPECT_EQ(idg(0, 301.0), 7.0);
    FS.IFLUID = 1;
    FS.CPCOF[1][1] = 5.0;
    IDGRESET();  // what a load does
    EXPECT_EQ(idg(0, 301.0), 5.0);
}

TEST(IdealGasDeath, WrongIndexAndOldFilesStop) {
    set_cp0(1, {{0.0, 2.5, 0.0}});
    EXPECT_EXIT(
        {
            SETSCREEN(stderr);
            idg(3, 300.0);
        },
        ::testing::ExitedWithCode(1), "^ \\*\\*\\* IDGAS: INDX IS NOT 0, 1, 0R 2 \\*\\*\\*\n$");
    set_cp0(0, {});
    EXPECT_EXIT(
        {
            SETSCREEN(stderr);
            idg(0, 300.0);
        },
        ::testing::ExitedWithCode(1),
        "^ \\*\\*\\* IDGAS: Old Oldfluid reference file detected: v 3\\.0 or above is required\\*\\*\\*\n$");
}

}  // namespace
