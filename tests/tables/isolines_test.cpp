// Isobars and isotherms end to end: every row at the grid value the rules give, with the state the solvers give
// there, and the saturated, melting-line and bound rows where the path meets them.
#include "table_helpers.h"

#include "fluid/ancillary.h"
#include "solvers/bounds.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"

using namespace tabtest;

namespace {

TEST(Isobar, CrossesTheSaturationLineFromTheLiquid) {
    use("R134a");
    const double P = 1.0;
    double TV, TL, DV, DL;
    SATP(TV, TL, DV, DL, 0, P);
    ASSERT_GT(TL, 310.0);
    ASSERT_LT(TL, 330.0);
    std::vector<Want> want;
    for (double T : {250.0, 270.0, 290.0, 310.0}) want.push_back(single(T, DOFPT(1, T, P)));
    SATP(TV, TL, DV, DL, 0, P);
    want.push_back(saturated(true, TL, DL, P));
    want.push_back(saturated(false, TV, DV, P));
    for (double T : {330.0, 350.0}) want.push_back(single(T, DOFPT(2, T, P)));
    const Visit v("1\n1\n250 350 20\n");
    expect_rows(v.rows, want, "R134a at 1 MPa");
    for (size_t k = 0; k < 4; ++k) EXPECT_GT(v.rows[k].v[2], DL);  // the liquid branch up to the crossing
}

TEST(Isobar, StartsOnTheMeltingLine) {
    use("Argon");
    const double P = 100.0;
    const double TM = TOFP2P(3, P);
    double PM;
    P2PEQ(3, TM, PM);
    ASSERT_NEAR(PM, P, 1e-6 * P);
    ASSERT_GT(TM, 90.0);
    ASSERT_LT(TM, 110.0);
    std::vector<Want> want{single(TM, DOFPT(1, TM, P), " Solid")};
    for (double T : {110.0, 130.0, 150.0}) want.push_back(single(T, DOFPT(1, T, P)));
    const Visit v("PT\n100\n90 150 20\n");
    expect_rows(v.rows, want, "Argon at 100 MPa");
}

TEST(Isobar, StartsAtTheDensityBoundWhereTheMeltingLiquidIsDenser) {
    TempDir tmp(false);
    use(variant(tmp.path(), "Argon", {{"45.98 1000.0 2000.0 83.806", "38.0 1000.0 2000.0 83.806"}}));
    const int i = FS.IFLUID;
    ASSERT_EQ(FS.DHIGH[i], 38.0);
    const double P = 200.0;
    const double TM = TOFP2P(3, P);
    ASSERT_GT(DOFPT(1, TM, P), FS.DHIGH[i]);  // the liquid on the melting line lies beyond the bound
    const double TB = TOFDP(P, 38.0);
    ASSERT_GT(TB, TM);
    std::vector<Want> want{single(TB, 38.0)};
    for (double T = 100.0; T <= 200.0; T += 25.0)
        if (T > TB) want.push_back(single(T, DOFPT(1, T, P)));
    const Visit v("pt\n200\n100 200 25\n");
    expect_rows(v.rows, want, "Argon variant at 200 MPa");
}

// Cold helium's density bound is lower than DHIGH. With a melting line at twice the published pressures the
// isobar at 100 MPa meets that bound above the melting temperature: its first row is the state at the bound.
TEST(Isobar, StartsAtTheLowTemperatureBoundOfHelium) {
    TempDir tmp(false);
    use(variant(tmp.path(), "Helium", {{"1.565 1.6067", "1.565 3.2134"}, {"0 -3.2134", "0 -6.4268"}}));
    const double P = 100.0;
    double DH;
    DHIGH2(0.0, P, DH);
    ASSERT_LT(DH, FS.DHIGH[FS.IFLUID]);
    const double TM = TOFP2P(3, P), TX = TOFDP(P, DH);
    ASSERT_LT(TM, 10.0);
    ASSERT_GT(TX, 10.0);
    ASSERT_LT(TX, 14.0);
    std::vector<Want> want{single(TX, DH)};
    for (double T : {14.0, 16.0, 18.0, 20.0}) want.push_back(single(T, DOFPT(1, T, P)));
    const Visit v("1\n100\n10 20 2\n");
    expect_rows(v.rows, want, "Helium variant at 100 MPa");
    EXPECT_NEAR(v.rows.at(0).v[0], P, 1e-6 * P);  // the bound's state lies on the isobar
}

TEST(Isobar, BetweenTheTriplePointPressuresStartsAtTheDewTemperature) {
    use("Air");
    const int i = FS.IFLUID;
    const double P = 0.004;
    ASSERT_LT(FS.PVTRP[i], P);
    ASSERT_LT(P, FS.PLTRP[i]);
    const double TD = TOFP2P(2, P);
    std::vector<Want> want{single(TD, DOFPT(0, TD, P))};
    for (double T : {80.0, 90.0, 100.0}) want.push_back(single(T, DOFPT(2, T, P)));  // 70 is not above TD + one step
    const Visit v("1\n0.004\n70 100 10\n");
    expect_rows(v.rows, want, "Air at 4 kPa");
    EXPECT_LT(PFNDA(TD, v.rows[0].v[2]), P * 1.0001);  // the dew point is a vapour
}

TEST(Isotherm, StartsBelowPlowAndCrossesTheSaturationLine) {
    use("R134a");
    const int i = FS.IFLUID;
    const double T = 300.0, PLOW = FS.PLOW[i];
    double PV, PL, DV, DL;
    std::vector<Want> want{single(T, DOFPT(2, T, PLOW))};
    for (double P : {0.25, 0.5}) want.push_back(single(T, DOFPT(2, T, P)));
    SATT(PV, PL, DV, DL, 0, T);
    want.push_back(saturated(false, T, DV, PV));
    want.push_back(saturated(true, T, DL, PL));
    for (double P : {0.75, 1.0}) want.push_back(single(T, DOFPT(1, T, P)));
    const Visit v("2\n300\n0 1 0.25\n");
    expect_rows(v.rows, want, "R134a at 300 K");
}

TEST(Isotherm, MultiplyModeWithAndWithoutTheRowAtPlow) {
    use("R134a");
    const int i = FS.IFLUID;
    const double T = 400.0;
    {
        std::vector<Want> want;
        for (double P : {0.001, 0.01, 0.1, 1.0}) want.push_back(single(T, DOFPT(0, T, P)));
        const Visit v("M\n2\n400\n0.001 1 10\n");
        expect_rows(v.rows, want, "factor 10 in MPa");
    }
    // In mmHg the start 0.001 lies below PLOW: the row at PLOW, then 10 mmHg, beyond the end and cut to 1 mmHg.
    UI.PUNIT = "mmHg";
    FACT();
    const double MMHG = UI.PFAC;
    ASSERT_LT(0.001 * MMHG, FS.PLOW[i]);
    const Visit v("m\n2\n400\n0.001 1 10\n");
    ASSERT_EQ(v.rows.size(), 2u) << v.out;
    const double want_p[2] = {FS.PLOW[i], MMHG};
    for (int k = 0; k < 2; ++k) {
        const double P = want_p[k], D = DOFPT(2, T, P);
        EXPECT_NEAR(v.rows[k].v[0] * MMHG, P, printed(P / MMHG) * MMHG) << k;
        EXPECT_NEAR(v.rows[k].v[2], D, printed(D)) << k;
        EXPECT_NEAR(v.rows[k].v[3], HFNDA(T, D), printed(HFNDA(T, D))) << k;
    }
}

TEST(Isotherm, EndsAtTheDensityBound) {
    use("R134a");
    const int i = FS.IFLUID;
    const double T = 200.0, DH = FS.DHIGH[i];
    ASSERT_TRUE(FS.TLIQL[i] < T && T < FS.TDHPH[i] && T > FS.TMELTH[i]);
    const double PB = PFNDA(T, DH);
    ASSERT_LT(PB, 70.0);
    std::vector<Want> want;
    for (double P : {10.0, 30.0, 50.0}) want.push_back(single(T, DOFPT(1, T, P)));
    want.push_back(single(T, DH));  // the state at the bound, its pressure from T and D
    const Visit v("2\n200\n10 70 20\n");
    expect_rows(v.rows, want, "R134a at 200 K");
}

TEST(Isotherm, CappedAtTheMeltingPressure) {
    use("Argon");
    const double T = 100.0;
    double PM;
    P2PEQ(3, T, PM);
    ASSERT_GT(PM, 50.0);
    ASSERT_LT(PM, 70.0);
    std::vector<Want> want;
    for (double P : {10.0, 30.0, 50.0}) want.push_back(single(T, DOFPT(1, T, P)));
    want.push_back(single(T, DOFPT(1, T, PM), " Solid"));
    const Visit v("TP\n100\n10 100 20\n");
    expect_rows(v.rows, want, "Argon at 100 K");
    EXPECT_NEAR(v.rows.back().v[0], PM, printed(PM));
}

}  // namespace
