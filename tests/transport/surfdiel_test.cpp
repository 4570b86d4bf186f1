#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "fluid/state.h"
#include "fluid/transdata.h"
#include "platform/console.h"
#include "transport/transport.h"

namespace {

void fluid(const char* name, double tc) {
    FS.IFLUID = 1;
    FS.FLNAME[1] = name;
    FS.TC[1] = tc;
    TRNRESET(1);  // the built-in correlation: no published one loaded in the slot
}

const double TCM_AIR = 131.760965181226;

TEST(Surftn, AirCheckValue) {
    fluid("Air", 132.6312);  // the mixture's own reference temperature is used, not the TC of the file
    EXPECT_NEAR(SURFTN(80.0), 9.344e-3, 0.0005e-3);
    EXPECT_EQ(SURFTCM(), TCM_AIR);
}

// A pure component has no pair terms: S (1 - T/TC)^n / 1000 with the TC of the loaded fluid.
TEST(Surftn, PureComponents) {
    struct {
        const char* name;
        double tc, S, n;
    } cases[] = {
        {"Nitrogen", 126.192, 29.324108, 1.259},
        {"Argon", 150.687, 37.898063, 1.278},
        {"Oxygen", 154.581, 38.612652, 1.228},
        {"Oxygen", 160.0, 38.612652, 1.228},  // a different TC moves the curve with it
    };
    for (const auto& c : cases) {
        fluid(c.name, c.tc);
        for (double T : {60.0, 90.0, 120.0, c.tc - 0.01}) {
            EXPECT_NEAR(SURFTN(T), c.S * std::pow(1.0 - T / c.tc, c.n) / 1000.0, 1e-16) << c.name << " " << T;
            EXPECT_EQ(SURFTCM(), c.tc);
        }
    }
}

// Air: the three pure terms less the three pair terms, each pair with the fraction-weighted mean of its exponents.
TEST(Surftn, AirPairExponentsAreWeightedMeans) {
    fluid("Air", 132.6312);
    const double x[3] = {0.7812, 0.0092, 0.2096}, S[3] = {29.324108, 37.898063, 38.612652};
    const double n[3] = {1.259, 1.278, 1.228};
    const struct {
        int i, j;
        double K;
    } pairs[] = {{0, 1, 5.4139325}, {0, 2, 7.5218818}, {1, 2, 1.9899995}};
    for (double T : {65.0, 80.0, 100.0, 125.0}) {
        const double tau = 1.0 - T / TCM_AIR;
        double sigma = 0.0;
        for (int i = 0; i < 3; ++i) sigma += x[i] * S[i] * std::pow(tau, n[i]);
        for (const auto& p : pairs)
            sigma -= x[p.i] * x[p.j] * p.K * std::pow(tau, (x[p.i] * n[p.i] + x[p.j] * n[p.j]) / (x[p.i] + x[p.j]));
        EXPECT_NEAR(SURFTN(T), sigma / 1000.0, 1e-16) << T;
    }
}

TEST(Surftn, ZeroAtAndAboveTheReferenceTemperature) {
    struct {
        const char* name;
        double tc, tref;
    } cases[] = {
        {"Air", 132.6312, TCM_AIR},
        {"Nitrogen", 126.192, 126.192},
        {"Argon", 150.687, 150.687},
        {"Oxygen", 154.581, 154.581},
    };
    for (const auto& c : cases) {
        fluid(c.name, c.tc);
        for (double T : {c.tref, c.tref + 1e-9, c.tref + 0.5, 300.0}) EXPECT_EQ(SURFTN(T), 0.0) << c.name << " " << T;
        EXPECT_GT(SURFTN(c.tref - 0.1), 0.0) << c.name;
    }
}

TEST(Aircrtpts, ReferenceTemperatureByComposition) {
    FS.IFLUID = 1;
    FS.TC[1] = 140.0;
    const double nitrogen[4] = {0, 1, 0, 0}, argon[4] = {0, 0, 1, 0}, oxygen[4] = {0, 0, 0, 1};
    const double air[4] = {0, 0.7812, 0.0092, 0.2096}, other[4] = {0, 0.5, 0.0, 0.5};
    for (const double* x : {nitrogen, argon, oxygen}) {
        AIRCRTPTS(air);
        AIRCRTPTS(x);
        EXPECT_EQ(SURFTCM(), 140.0);
    }
    AIRCRTPTS(air);
    EXPECT_EQ(SURFTCM(), TCM_AIR);
    AIRCRTPTS(other);  // no other composition is ever passed: the value stays as it was
    EXPECT_EQ(SURFTCM(), TCM_AIR);
}

TEST(Surftn, WhichFluidsHaveIt) {
    struct {
        const char* name;
        bool has;
    } cases[] = {{"Air", true},      {"Nitrogen", true}, {"Argon", true}, {"Oxygen", true},
                 {"Ammonia", false}, {"Methane", false}, {"Neon", false}, {"Ethane", false}};
    for (const auto& c : cases) {
        fluid(c.name, 150.0);
        EXPECT_EQ(HASSURFTN(), c.has) << c.name;
    }
}

TEST(SurftnDeathTest, OtherFluidsStop) {
    fluid("Methane", 190.564);
    EXPECT_EXIT((SETSCREEN(stderr), SURFTN(120.0)), ::testing::ExitedWithCode(1),
                " \\*\\*\\* SURFTN:  INVALID FLUID NAME \\*\\*\\* ");
}

TEST(Decnst, EthaneCheckValueAndZeroDensity) {
    fluid("Ethane", 305.322);
    EXPECT_NEAR(DECNST(200.0, 20.0), 1.852, 0.0005);
    for (double T : {100.0, 200.0, 300.0, 600.0}) EXPECT_EQ(DECNST(T, 0.0), 1.0) << T;
    // The Clausius-Mossotti relation inverted: (eps - 1) / (eps + 2) / rho is the molar polarization.
    const double T = 250.0, D = 12.0, rho = D / 1000.0;
    const double eps = DECNST(T, D);
    EXPECT_NEAR((eps - 1.0) / (eps + 2.0) / rho, 11.18 + 30.7 * rho - 1627.0 * rho * rho - 0.021 * T * rho, 1e-11);
}

TEST(Decnst, ZeroForEveryOtherFluid) {
    for (const char* name : {"Air", "Nitrogen", "Ammonia", "Methane", "ethane", "Ethylene"}) {
        fluid(name, 150.0);
        for (double D : {0.0, 1.0, 20.0}) EXPECT_EQ(DECNST(200.0, D), 0.0) << name << " " << D;
    }
}

}  // namespace
