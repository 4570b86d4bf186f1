// Tables along the phase boundaries end to end: saturation states on temperature and pressure steps, the melting
// line, constant quality.
#include "table_helpers.h"

#include "fluid/ancillary.h"
#include "solvers/density.h"
#include "solvers/saturation.h"

using namespace tabtest;

namespace {

// The liquid and vapour rows of the saturation state at T.
void pair_at_t(std::vector<Want>& want, double T) {
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    want.push_back(saturated(true, T, DL, PL));
    want.push_back(saturated(false, T, DV, PV));
}

void pair_at_p(std::vector<Want>& want, double P) {
    double TV, TL, DV, DL;
    SATP(TV, TL, DV, DL, 0, P);
    want.push_back(saturated(true, TL, DL, P));
    want.push_back(saturated(false, TV, DV, P));
}

TEST(SaturationTable, OnTemperatureSteps) {
    use("R134a");
    const int i = FS.IFLUID;
    const double TLOW = FS.TLOW[i], TC = FS.TC[i];
    struct {
        const char* keys;
        std::vector<double> temperatures;
    } cases[] = {
        {"6\n400 450 10\n", {TLOW, TC}},               // a start above TC: TLOW and the end at TC
        {"TSAT\n100 250 50\n", {TLOW, 200.0, 250.0}},  // below the triple point: TLOW, then the grid above it
        {"tsat\n200 240 20\n", {200.0, 220.0, 240.0}},
    };
    for (const auto& c : cases) {
        std::vector<Want> want;
        for (double T : c.temperatures) pair_at_t(want, T);
        const Visit v(c.keys);
        expect_rows(v.rows, want, c.keys);
    }
}

TEST(SaturationTable, OnPressureStepsFromBelowTheTriplePoint) {
    use("R134a");
    const int i = FS.IFLUID;
    std::vector<Want> want;
    for (double P : {FS.PLTRP[i], 0.5, 1.0}) pair_at_p(want, P);
    const Visit v("7\n0 1 0.5\n");
    expect_rows(v.rows, want, "PSAT from 0");
}

TEST(MeltingTable, RowsOnTheMeltingLine) {
    use("Argon");
    std::vector<Want> want;
    for (double T : {90.0, 110.0, 130.0}) {
        double P;
        P2PEQ(3, T, P);
        want.push_back(single(T, DOFPT(1, T, P), " Solid"));
    }
    const Visit v("8\n90 130 20\n");
    expect_rows(v.rows, want, "Argon melting line");
}

TEST(MeltingTable, FluidWithoutAMeltingEquation) {
    use("R134a");
    const Visit v("MELT\n\n");  // the message, the pause, and no range asked for
    EXPECT_TRUE(v.rows.empty()) << v.out;
    EXPECT_NE(v.screen.find(" *** THIS FLUID HAS NO MELTING LINE EQUATION ***\n"), std::string::npos) << v.screen;
}

// Mixture rows of quality Q at the pressures given.
std::vector<Want> quality_rows(double Q, std::initializer_list<double> pressures) {
    std::vector<Want> want;
    for (double P : pressures) {
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, P);
        want.push_back(mixture(Q, TV, P, DL, DV));
    }
    return want;
}

TEST(QualityTable, BothEndsOfTheQualityRangeAndAFirstGridPressureBeyondTheEnd) {
    use("R134a");
    struct {
        const char* keys;
        double Q;
        std::initializer_list<double> pressures;
    } cases[] = {
        {"9\n0\n0.1 0.3 0.1\n", 0.0, {0.1, 0.2, 0.3}},
        {"Q\n1\n0.1 0.3 0.1\n", 1.0, {0.1, 0.2, 0.3}},
        {"q\n0.25\n0.5 0.6 1\n",
         0.25,
         {0.5, 1.5}},  // the first loop pressure lies beyond the end: written, then the end
    };
    for (const auto& c : cases) {
        const Visit v(c.keys);
        expect_rows(v.rows, quality_rows(c.Q, c.pressures), c.keys);
    }
    // Quality 0 is the saturated liquid, quality 1 the saturated vapour.
    double TV, TL, DV, DL;
    SATP(TV, TL, DV, DL, 0, 0.2);
    const Visit v0("9\n0\n0.2 0.2 1\n"), v1("9\n1\n0.2 0.2 1\n");
    EXPECT_NEAR(v0.rows.at(0).v[2], DL, printed(DL));
    EXPECT_NEAR(v1.rows.at(0).v[2], DV, printed(DV));
}

TEST(QualityTable, QualityOutsideZeroToOneIsRefused) {
    use("R134a");
    for (const char* keys : {"9\n1.5\n\n", "9\n-0.01\n\n"}) {
        const Visit v(keys);
        EXPECT_TRUE(v.rows.empty()) << keys;
        EXPECT_NE(v.screen.find(" *** QUALITY OUT OF BOUNDS ***\n"), std::string::npos) << keys;
    }
}

}  // namespace
