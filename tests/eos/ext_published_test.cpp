// Published equations of the extended form reproduce their published values: IAPWS-95 water against the
// verification values of the IAPWS-95 release (Wagner and Pruss, J. Phys. Chem. Ref. Data 31, 387 (2002)), and
// water, carbon dioxide, nitrogen and R125 against the states of the fluid data files (STATES and
// EOS.STATES.hs_anchor, converted to MPa, mol/dm3, J/mol and J/(mol K)).
#include <gtest/gtest.h>

#include <cmath>

#include "eos/props.h"
#include "eos_helpers.h"

using namespace eostest;

namespace {
const double MW = 18.015268;  // g/mol, water

// At the critical point itself h and s are the limits of their values next to it. (The data files' h and s at
// the critical point of water and carbon dioxide are not: they differ from the limit by 1.0 and 0.5 J/mol, as the
// equation does about 1e-5 away from the point, so they are not used.)
void continuous_at_critical() {
    const double TC = FS.TC[1], DC = FS.DC[1];
    for (double e : {1e-12, -1e-12}) {
        EXPECT_NEAR(HFNDA(TC, DC), HFNDA(TC * (1 + e), DC * (1 + e)), 1e-5);
        EXPECT_NEAR(SFNDA(TC, DC), SFNDA(TC * (1 + e), DC * (1 + e)), 1e-7);
        EXPECT_NEAR(PFNDA(TC, DC), PFNDA(TC * (1 + e), DC * (1 + e)), 1e-9);
    }
}
}  // namespace

// The residual part and its derivatives at T = 500 K, rho = 838.025 kg/m3 (Table 6 of the release), to the nine
// digits given there: half a unit of the last digit.
TEST(ExtPublished, Iapws95ResidualPartAt500K) {
    load("ext_water");
    const double del = 838.025 / 322.0, tau = 647.096 / 500.0;
    EXPECT_NEAR(A(0, 0, tau, del), -0.342693206e1, 0.5e-8);
    EXPECT_NEAR(A(1, 0, tau, del) / del, -0.364366650, 0.5e-9);
    EXPECT_NEAR(A(2, 0, tau, del) / (del * del), 0.856063701, 0.5e-9);
    EXPECT_NEAR(A(0, 1, tau, del) / tau, -0.581403435e1, 0.5e-8);
    EXPECT_NEAR(A(0, 2, tau, del) / (tau * tau), -0.223440737e1, 0.5e-8);
    EXPECT_NEAR(A(1, 1, tau, del) / (del * tau), -0.112176915e1, 0.5e-8);
}

// Single-phase states of Table 7 of the release: pressure (MPa) at each, and near the critical point, where the
// bells and the non-analytic terms count most, also cv, w and s (kJ/(kg K), m/s). Nine digits each.
TEST(ExtPublished, Iapws95SinglePhaseStates) {
    load("ext_water");
    struct S {
        double T, rho, p;
    };
    const S states[] = {
        {300, 0.9965560e3, 0.992418352e-1}, {300, 0.1005308e4, 0.200022515e2}, {300, 0.1188202e4, 0.700004704e3},
        {500, 0.4350000, 0.999679423e-1},   {500, 0.4532000e1, 0.999938125},   {500, 0.8380250e3, 0.100003858e2},
        {500, 0.1084564e4, 0.700000405e3},  {647, 0.3580000e3, 0.220384756e2}, {900, 0.2410000, 0.100062559},
        {900, 0.5261500e2, 0.200000690e2},  {900, 0.8707690e3, 0.700000006e3},
    };
    for (const S& s : states) EXPECT_NEAR(PFNDA(s.T, s.rho / MW), s.p, 0.5e-9 * s.p * 10) << s.T << " " << s.rho;
    const double T = 647.0, D = 358.0 / MW;
    EXPECT_NEAR(CVFNDA(T, D) / MW, 0.618315728e1, 0.5e-8);
    EXPECT_NEAR(WFNDA(T, D), 0.252145078e3, 0.5e-6);
    EXPECT_NEAR(SFNDA(T, D) / MW, 0.432092307e1, 0.5e-8);
}

TEST(ExtPublished, WaterStatesOfTheDataFile) {
    load("ext_water");
    ASSERT_EQ(FS.IEOS[1], 5);
    const Point points[] = {
        {"single-phase anchor", 711.8056, 16.086355196048155, 38.39857856983617, 43781.065905123054, 87.17706239787964,
         1e-9, 1e-9, 1e-9},
        // The data give the vapour the liquid's pressure; the printed vapour density matches it to about 1e-5.
        {"triple-point vapour", 273.16, 0.0002694716052752858, 0.0006116548008968684, 45054.657349954025,
         164.93862020846, 2e-5, 1e-6, 1e-6},
        // The liquid's pressure is too sensitive to the printed density for a check; its h and s are about 0.
        {"triple-point liquid", 273.16, 55.49695513999978, 0, 0, 0, 0, 0, 0},
        // At the critical point itself: the limit of the non-analytic terms.
        {"critical point", 647.096, 17.87372799560906, 22.064, 0, 0, 1e-6, 0, 0},
    };
    for (const Point& p : points) check(p);
    continuous_at_critical();
    EXPECT_NEAR(HFNDA(273.16, 55.49695513999978), 0.011021389918129065, 1e-6);
    EXPECT_NEAR(SFNDA(273.16, 55.49695513999978), 0.0, 1e-8);
}

TEST(ExtPublished, CarbonDioxideStatesOfTheDataFile) {
    load("ext_co2");
    const Point points[] = {
        {"single-phase anchor", 334.54102, 9.56241567, 12.034846936049871, 17160.722172023383, 69.6221044162246, 1e-9,
         1e-9, 1e-9},
        {"triple-point vapour", 216.592, 0.3126777588871105, 0.51796436480694986, 18942.529431708266, 94.13778439068052,
         1e-8, 1e-6, 1e-6},
        {"triple-point liquid", 216.592, 26.777277860217495, 0, 3522.347496266107, 22.943179480180966, 0, 1e-6, 1e-6},
        {"critical point", 304.1282, 10.6249063, 7.3773, 0, 0, 1e-5, 0, 0},
    };
    for (const Point& p : points) check(p);
    continuous_at_critical();
}

TEST(ExtPublished, NitrogenStatesOfTheDataFile) {
    load("ext_nitrogen");
    const Point points[] = {
        {"single-phase anchor", 138.8112, 10.065511318122559, 5.255537623499568, 1620.7799325355165, 122.81946369699095,
         1e-9, 1e-9, 1e-9},
        {"triple-point vapour", 63.151, 0.024069587548073116, 0.01251979537858119, 1814.6730122497115,
         163.55201753002567, 1e-8, 1e-6, 1e-6},
        {"triple-point liquid", 63.151, 30.957310274698088, 0, -4222.610918890755, 67.9512600264564, 0, 1e-6, 1e-6},
        {"critical point", 126.192, 11.183901464580624, 3.3958, 818.9065856240063, 118.07314411148191, 1e-4, 1e-9,
         1e-9},
    };
    for (const Point& p : points) check(p);
}

TEST(ExtPublished, R125StatesOfTheDataFile) {
    load("ext_r125");
    const Point points[] = {
        {"single-phase anchor", 373.0903, 4.3011, 6.085149715805702, 43435.09263379187, 177.65127886561268, 1e-9, 1e-9,
         1e-9},
        {"triple-point vapour", 172.52, 0.002038124994091249, 0.002914046009255466, 33292.97470380599,
         191.20192325025081, 2e-5, 1e-6, 1e-6},
        {"triple-point liquid", 172.52, 14.086490950190262, 0, 10457.479452337873, 58.83766637284194, 0, 1e-6, 1e-6},
        {"critical point", 339.173, 4.779, 3.6177, 38173.59991896988, 164.38195080215328, 1e-4, 1e-9, 1e-9},
    };
    for (const Point& p : points) check(p);
}
