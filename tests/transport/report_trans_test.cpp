#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/files.h"
#include "state/load.h"
#include "state/settings.h"
#include "transport/families.h"
#include "transport/transport.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/units.h"

namespace {

// Report lines with the transport columns marked, for fluids of identical constants that differ in name only:
// nitrogen has every correlation, ammonia a conductivity only, methane none.
class TransportReport : public ::testing::Test {
  protected:
    void SetUp() override {
        load("trans_nitrogen");
        FS.SCREEN = false;
        SETUNITS(1);  // Pa-s, mW/m-K, dyne/cm
        FACT();
        for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
        for (int k : {1, 2, 3, 20, 21, 22, 31}) UI.IDISP[k] = 1;
        OUTX(3);
        OUTOPEN("nul");
    }
    void TearDown() override { OUTCLOSE(); }
    static void load(const char* fixture) {
        std::string name = std::string(VELD_TEST_DIR) + "fixtures/" + fixture;
        READREF(1, name);
    }
    // The 10-character field of the n-th marked column (0 the label) of the newest line.
    static std::string field(int n) { return UI.PAD[10].substr(10 * n, 10); }
    static double number(int n) { return std::stod(field(n)); }
};

const std::string BLANK(10, ' ');
// Columns of the marked properties 1, 2, 3, 20, 21, 22, 31 after the label (column 0).
constexpr int CP = 1, CT = 2, CD = 3, VIS = 4, CON = 5, SURF = 6, DIEL = 7;

TEST_F(TransportReport, NitrogenLineShowsTheCorrelations) {
    PROPS(0, 0, 0, " Vapor", 300.0, 0.0401, 0.0);
    ASSERT_EQ(UI.PAD[10].size(), 80u);
    EXPECT_NEAR(number(VIS), 1.769e-5, 0.0005e-5);  // Pa s
    EXPECT_NEAR(number(CON), 25.80, 0.005);         // mW/(m K)
    EXPECT_EQ(field(SURF), BLANK);                  // only liquid lines carry it
    EXPECT_EQ(field(DIEL), "0.00000   ");           // no dielectric correlation: the value 0
    PROPS(1, 0, 0, " Liquid", 80.0, 28.0, 0.0);
    EXPECT_NEAR(number(VIS), 1.297e-4, 0.0005e-4);
    EXPECT_NEAR(number(CON), 133.9, 0.05);
    // Pure nitrogen: S (1 - T/TC)^n in mN/m, which is dyne/cm, with the TC of the loaded fluid.
    EXPECT_NEAR(number(SURF), 29.324108 * std::pow(1.0 - 80.0 / 126.192, 1.259), 5e-6);
    PROPS(2, 0, 0, " Vapor", 80.0, 0.2, 0.0);
    EXPECT_EQ(field(SURF), BLANK);
}

TEST_F(TransportReport, UnitFactorsApply) {
    UI.VSUNIT = "u-poise";
    UI.TCUNIT = "W/m-K";
    UI.STUNIT = "N/m";
    FACT();
    PROPS(1, 0, 0, " Liquid", 80.0, 28.0, 0.0);
    EXPECT_NEAR(number(VIS), 1297.0, 5.0);
    EXPECT_NEAR(number(CON), 0.1339, 0.00005);
    EXPECT_NEAR(number(SURF), 29.324108e-3 * std::pow(1.0 - 80.0 / 126.192, 1.259), 5e-9);
}

// Switching to a fluid without the correlations leaves their columns blank and the run going; every other column
// of the line is what it was.
TEST_F(TransportReport, FluidsWithoutACorrelationLeaveTheColumnBlank) {
    struct {
        const char* fixture;
        bool vis, con, surf;
    } fluids[] = {
        {"trans_methane", false, false, false},
        {"trans_ammonia", false, true, false},
        {"trans_nitrogen", true, true, true},
    };
    for (const char* label : {" Liquid", " Vapor"}) {
        load("trans_nitrogen");
        PROPS(1, 0, 0, label, 80.0, 28.0, 0.0);
        const std::string nitrogen = UI.PAD[10];
        for (const auto& f : fluids) {
            load(f.fixture);
            PROPS(1, 0, 0, label, 80.0, 28.0, 0.0);
            const std::string line = UI.PAD[10];
            ASSERT_EQ(line.size(), nitrogen.size()) << f.fixture;
            for (int n : {0, CP, CT, CD, DIEL}) EXPECT_EQ(field(n), nitrogen.substr(10 * n, 10)) << f.fixture << n;
            EXPECT_EQ(field(VIS) == BLANK, !f.vis) << f.fixture << label;
            EXPECT_EQ(field(CON) == BLANK, !f.con) << f.fixture << label;
            EXPECT_EQ(field(SURF) == BLANK, !(f.surf && std::string(label) == " Liquid")) << f.fixture << label;
        }
    }
    // Ammonia's conductivity is its own correlation, not nitrogen's.
    load("trans_ammonia");
    PROPS(1, 0, 0, " Liquid", 300.0, 20.0, 0.0);
    EXPECT_NEAR(number(CON), AMMTHC(300.0, 20.0), 5e-4 * AMMTHC(300.0, 20.0));
}

// At ammonia's critical temperature its conductivity has no finite value: the column stays blank (as for a fluid
// without the correlation), never asterisks; a kelvin away it is the correlation's value.
TEST_F(TransportReport, AmmoniaConductivityAtItsCriticalTemperatureIsBlank) {
    load("trans_ammonia");
    for (double D : {0.5, 13.8, 30.0}) {
        PROPS(0, 0, 0, "", 405.4, D, 0.0);
        EXPECT_EQ(field(CON), BLANK) << D;
        PROPS(0, 0, 0, "", 406.4, D, 0.0);
        EXPECT_NEAR(number(CON), AMMTHC(406.4, D), 5e-6 * AMMTHC(406.4, D)) << D;
    }
}

TEST_F(TransportReport, DielectricColumnWithoutTheOthers) {
    load("trans_methane");
    for (int k : {20, 21, 22}) UI.IDISP[k] = 0;
    OUTX(3);
    PROPS(1, 0, 0, " Liquid", 80.0, 28.0, 0.0);
    EXPECT_EQ(UI.PAD[10].size(), 50u);  // label, P, T, D and the dielectric constant
    EXPECT_EQ(UI.PAD[10].substr(40, 10), "0.00000   ");
}

// The published correlations of the shipped library on report lines: for a fluid of each family, the first check
// state of its data (tests/fixtures/transport_checks) with the model the file carries shows viscosity and
// conductivity, and a saturated-liquid line at its first surface-tension check temperature the surface tension,
// each to the digits the field holds.
struct Published {
    double T = 0, D = 0, eta = 0, lambda = 0, Ts = 0, sigma = 0;
};
Published first_checks(const std::string& file) {
    std::ifstream in(std::string(VELD_TEST_DIR) + "fixtures/transport_checks");
    Published p;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string f, what;
        double T, D, v;
        if (!(s >> f >> what >> T >> D >> v) || f != file) continue;
        std::string section;
        if (s >> section) continue;  // a value of the viscosity model the shipped file does not carry
        if (what == "eta" && p.eta == 0) p = {T, D, v, 0, p.Ts, p.sigma};
        if (what == "lambda" && p.lambda == 0 && T == p.T && D == p.D) p.lambda = v;
        if (what == "sigma" && p.sigma == 0) p.Ts = T, p.sigma = v;
    }
    return p;
}

void load_library(const char* name) {
    std::string fname = std::string(VELD_SOURCE_DIR) + "fluids/" + name;
    READREF(1, fname);
}

TEST_F(TransportReport, PublishedCorrelationsOfEachFamily) {
    const char* files[] = {"Argon",      "Propane",  "R125",     "R123",  "Ammonia",         "Methane",  "Co2",
                           "Ethane",     "Hydrogen", "Cyclohex", "Water", "Helium",          "R23",      "R152a",
                           "R12",        "R14",      "Propylne", "R22",   "Benzene",         "n-Hexane", "Cyclopentane",
                           "HeavyWater", "o-Xylene", "p-Xylene", "R404A", "HydrogenSulfide", "R1234yf"};
    for (const char* f : files) {
        load_library(f);
        const Published p = first_checks(f);
        ASSERT_GT(p.eta, 0.0) << f;
        PROPS(0, 0, 0, " Vapor", p.T, p.D, 0.0);
        EXPECT_NEAR(number(VIS), p.eta, 5e-5 * p.eta) << f;
        if (p.lambda > 0) {
            EXPECT_NEAR(number(CON), p.lambda * 1000.0, 5e-5 * p.lambda * 1000.0) << f;  // mW/(m K)
        } else {  // no published conductivity: the estimate of corresponding states, marked as one
            EXPECT_NE(field(CON), BLANK) << f;
            EXPECT_TRUE(TRNESTIM("CONDUCTIVITY")) << f;
        }
        EXPECT_FALSE(TRNESTIM("VISCOSITY")) << f;
        EXPECT_EQ(field(SURF), BLANK) << f;
        PROPS(1, 0, 0, " Liquid", p.Ts, p.D, 0.0);
        EXPECT_NEAR(number(SURF), p.sigma * 1000.0, 5e-5 * p.sigma * 1000.0) << f;  // dyne/cm
    }
}

// The fluids whose viscosity is a fluid-specific or generalized form (the aromatics, n-hexane, n-heptane, the
// xylenes, the pentanes of Chung's method) give their conductivity, whose critical enhancement needs that
// viscosity, away from the check states too: benzene's dilute vapour at 400 K and its dense gas at 700 K, and each
// fluid's gas at 1.1 times its critical temperature and a tenth of its critical density.
TEST_F(TransportReport, ConductivityWhereTheViscosityIsAFluidSpecificForm) {
    struct {
        const char* file;
        double T, D;
    } states[] = {{"Benzene", 400.0, 0.01}, {"Benzene", 700.0, 1.0}};
    for (const auto& s : states) {
        load_library(s.file);
        PROPS(0, 0, 0, " Vapor", s.T, s.D, 0.0);
        ASSERT_NE(field(CON), BLANK) << s.file << " " << s.T;
        EXPECT_GT(number(VIS), 0.0) << s.file << " " << s.T;
        EXPECT_GT(number(CON), 0.0) << s.file << " " << s.T;
    }
    for (const char* f : {"Benzene", "Toluene", "n-Hexane", "n-Heptane", "Cyclopentane", "Isopentane", "m-Xylene",
                          "o-Xylene", "p-Xylene"}) {
        load_library(f);
        PROPS(0, 0, 0, " Vapor", 1.1 * FS.TC[1], 0.1 * FS.DC[1], 0.0);
        ASSERT_NE(field(CON), BLANK) << f;
        EXPECT_GT(number(VIS), 0.0) << f;
        EXPECT_GT(number(CON), 0.0) << f;
    }
}

// A fluid the data give no correlation for shows the estimate (a fluid of the cubic form, which has no data of its
// own, too; a file without a TRANSPORT section keeps blank columns, above); where a correlation has a singular
// point the field is blank, and where the singular point is a removable one the value is the limit.
TEST_F(TransportReport, BlankWhereNoCorrelationOrNoFiniteValue) {
    struct {
        const char* file;
        double T, D;
        bool vis, con;
    } cases[] = {
        {"R503", 300.0, 7.0, true, true},       // the cubic form of a blend: the estimate
        {"R13B1", 300.0, 12.0, true, true},     // the cubic form of a pure fluid: the estimate
        {"R113", 300.0, 8.4, true, true},       // no correlation in the data: the estimate
        {"Ammonia", 405.4, 14.0, true, false},  // conductivity infinite at the correlation's critical temperature
        {"Helium", 5.3, 17.0, true, false},     // the critical term's compressibility interpolation turns negative
    };
    for (const auto& c : cases) {
        load_library(c.file);
        PROPS(0, 0, 0, " Vapor", c.T, c.D, 0.0);
        EXPECT_EQ(field(VIS) != BLANK, c.vis) << c.file;
        EXPECT_EQ(field(CON) != BLANK, c.con) << c.file;
    }
    // The corresponding-states state of R11 in the hot dilute gas, where the two matching conditions nearly
    // coincide, is still found: both columns show a value.
    load_library("R11");
    PROPS(0, 0, 0, " Vapor", 565.27, 0.00823, 0.0);
    EXPECT_NE(field(VIS), BLANK);
    EXPECT_NE(field(CON), BLANK);
    // The free-volume term with zero coefficients is left out, so the reducing density is no pole.
    struct {
        const char* file;
        double T, D;
    } removable[] = {{"Nitrogen", 200.0, 11.1839}, {"Cyclohex", 600.0, 3.224}};
    for (const auto& r : removable) {
        load_library(r.file);
        const double at = VISCTY(r.T, r.D), below = VISCTY(r.T, r.D - 1e-7), above = VISCTY(r.T, r.D + 1e-7);
        EXPECT_TRUE(std::isfinite(at)) << r.file;
        EXPECT_NEAR(at, 0.5 * (below + above), 1e-9 * at) << r.file;
    }
}

}  // namespace
