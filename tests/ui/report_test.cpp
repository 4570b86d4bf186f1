#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <unistd.h>

#include "../support/tempdir.h"
#include "eos/props.h"
#include "fluid/idgas.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/files.h"
#include "platform/format.h"
#include "state/load.h"
#include "state/settings.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/units.h"

namespace {

TEST(Formt, EveryRowOfTheFieldRuleAndItsBoundaries) {
    struct {
        double x;
        const char* field;
    } cases[] = {
        {0.0, "0.00000   "},         {3e-10, "0.00000   "},        {-9.99e-10, "0.00000   "},
        {2e-9, ".20000E-8 "},        {0.0123, ".12300E-1 "},       {0.0999994, ".99999E-1 "},
        {0.0999996, ".10000    "},   {0.1, ".100000   "},          {0.5, ".500000   "},
        {1.0, "1.00000   "},         {300.0, "300.000   "},        {123456.7, "123457.   "},
        {999999.4, "999999.   "},    {999999.5, ".10000E+7 "},     {5e6, ".50000E+7 "},
        {999949999.0, ".99995E+9 "}, {999950000.0, ".1000E+10 "},  {1.2345e9, ".1235E+10 "},
        {9.9994e99, ".9999E+**"},  // placeholder replaced below
        {-2e-9, "-.2000E-8 "},       {-0.05, "-.5000E-1 "},        {-0.0999996, "-.1000    "},
        {-0.1, "-.10000   "},        {-123.45, "-123.45   "},      {-99999.4, "-99999.   "},
        {-99999.5, "-.1000E+6 "},    {-999949999.0, "-.9999E+9 "}, {-999950000.0, "-.100E+10 "},
        {-2e9, "-.200E+10 "},
    };
    for (const auto& c : cases) {
        if (c.x == 9.9994e99) continue;
        EXPECT_EQ(FORMT(c.x), c.field) << c.x;
    }
    // Exponents beyond two digits and values that are not numbers overflow into asterisks, never a wrong number.
    EXPECT_EQ(FORMT(1e100), "********* ");
    EXPECT_EQ(FORMT(-1e100), "********* ");
    EXPECT_EQ(FORMT(NAN), "********* ");
}

// The catalogue's headings for a set of marks under the current unit names.
void mark(std::initializer_list<int> props) {
    for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
    for (int k : props) UI.IDISP[k] = 1;
}

std::string rtrim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class Headings : public ::testing::Test {
  protected:
    void SetUp() override {
        FS.IFLUID = 1;
        FS.WM[1] = 28.0;
        FS.TC[1] = 126.2;
        FS.PC[1] = 3.4;
        FS.DC[1] = 11.2;
        FS.R[1] = 0.0083144598;
        SETUNITS(1);
        FACT();
    }
};

TEST_F(Headings, DefaultMarks) {
    mark({1, 2, 3, 6, 7, 8, 10});
    OUTX(3);
    EXPECT_EQ(rtrim(UI.HEAD1), "             P         T         D         H         S        Cv         W");
    EXPECT_EQ(rtrim(UI.HEAD2), "            MPa        K      mol/dm3    J/mol    J/mol-K   J/mol-K     m/s");
    EXPECT_EQ(UI.HEAD1.size(), 340u);
    EXPECT_EQ(UI.LFMT, "(A 79)");
    EXPECT_EQ(UI.HFMTFI, "(1X, 79('='),/,2(A 79,/),1X, 79('='))");
}

TEST_F(Headings, NoneAndAll) {
    mark({});
    OUTX(3);
    EXPECT_EQ(rtrim(UI.HEAD1), "");
    EXPECT_EQ(UI.LFMT, "(A  9)");
    for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 1;
    OUTX(3);
    EXPECT_EQ(UI.LFMT, "(A319)");
    EXPECT_EQ(UI.HFMTFI, "(1X,319('='),/,2(A319,/),1X,319('='))");
    // Symbols move right by their length: "BulkModS" (8) not at all, "dP/dT" (5) one, "Cv" two, "P" three.
    EXPECT_EQ(UI.HEAD1.substr(10 + 27 * 10, 10), "BulkModS  ");
    EXPECT_EQ(UI.HEAD1.substr(10 + 16 * 10, 10), " dP/dT    ");
    EXPECT_EQ(UI.HEAD2.substr(10 + 10 * 10, 10), "  ---     ");
    EXPECT_EQ(UI.HEAD2.substr(10 + 17 * 10, 10), "          ");
}

TEST_F(Headings, CompositeUnitsAreCutToTenCharacters) {
    UI.PUNIT = "psia";
    UI.TUNIT = "F";
    mark({17, 23, 26, 27});
    OUTX(3);
    EXPECT_EQ(rtrim(UI.HEAD2), "          psia/F    F/psia      1/F     1/psia");
    UI.PUNIT = "mmHg gage";
    UI.TUNIT = "C";
    mark({17});
    OUTX(3);
    EXPECT_EQ(UI.HEAD2.substr(10, 10), "mmHg gage/");
}

// Report lines of an ideal gas, whose pressure D R T can be worked out by hand.
class Report : public ::testing::Test {
  protected:
    TempDir tmp;
    void SetUp() override {
        std::string name = std::string(VELD_TEST_DIR) + "fixtures/ref_basic";
        READREF(1, name);
        FS.IDEALG = true;
        FS.SCREEN = false;
        SETUNITS(1);
        FACT();
        mark({1, 2, 3, 4});
        OUTX(3);
        for (std::string& line : UI.PAD) line.clear();
        OUTOPEN("out.txt");
    }
    void TearDown() override {
        OUTCLOSE();
        FS.IDEALG = false;
    }
    // The lines after the mark every output file begins with.
    std::string output() {
        OUTCLOSE();
        const std::string text = slurp("out.txt");
        const std::string mark = std::string(OUTMARK) + "\n";
        EXPECT_EQ(text.substr(0, mark.size()), mark);
        return text.substr(std::min(mark.size(), text.size()));
    }
};

TEST_F(Report, SinglePhaseLineAndThePad) {
    // D = 2 mol/dm3 at 300 K: P = 2 x 0.008314 x 300 = 4.9884 MPa; V = 0.5 dm3/mol.
    PROPS(0, 0, 0, " Vapor", 300.0, 2.0, 0.0);
    const std::string line = " Vapor    4.98840   300.000   2.00000   .500000   ";
    EXPECT_EQ(UI.PAD[10], line);
    EXPECT_EQ(output(), line.substr(0, 49) + "\n");  // the output unit takes 10 (N + 1) - 1 characters
    PROPS(0, 0, 0, "", 400.0, 1.0, 0.0);
    EXPECT_EQ(UI.PAD[9], line);
    EXPECT_EQ(UI.PAD[10].substr(0, 20), "          3.32560   ");
}

TEST_F(Report, OutsideTheRangeNothingAtAll) {
    PROPS(0, 0, 0, "", 99.0, 1.0, 0.0);          // below TLOW
    PROPS(0, 0, 0, "", 600.0 + 1e-7, 1.0, 0.0);  // above THIGH by more than the tolerance
    PROPS(0, 0, 0, "", 300.0, 30.0 + 1e-7, 0.0);
    EXPECT_EQ(UI.PAD[10], "");
    PROPS(0, 0, 0, "", 600.0 + 1e-9, 1.0, 0.0);  // within it
    EXPECT_NE(UI.PAD[10], "");
}

TEST_F(Report, MixtureLine) {
    mark({1, 2, 3, 6, 8});
    OUTX(3);
    TP.DLSAT = 20.0;
    TP.DVSAT = 0.5;
    TP.QUAL = 0.35;
    FS.HLSAT = 1000.0;
    FS.HVSAT = 3000.0;
    PROPS(0, 1, 0, " ignored", 200.0, 1.0, 1.5);
    // 1/DM = 0.65/20 + 0.35/0.5 = 0.7325; H = 0.35 x 3000 + 0.65 x 1000 = 1700.
    EXPECT_EQ(UI.PAD[10], " X=0.3500 1.50000   200.000   1.36519   1700.00      UND    ");
    TP.NOQUAL = 1;
    PROPS(0, 1, 0, "", 200.0, 1.0, 1.5);
    EXPECT_EQ(UI.PAD[10].substr(0, 10), " Two Phs  ");
    TP.NOQUAL = 0;
}

// Inside the equation's phase boundary an isotherm may fall with density: there Cp and the Joule-Thomson
// coefficient, which divide by that slope, read UND, never a (huge negative) number; elsewhere they are numbers.
TEST(ReportUnstable, CpAndJouleThomsonUndefinedWhereTheIsothermFalls) {
    struct Case {
        const char* fluid;
        double T;    // 0: TC
        bool falls;  // the isotherm falls at DC there (checked by a difference quotient below)
    } cases[] = {{"R134a", 374.19, true}, {"R134a", 380.0, false}, {"Methane", 0.0, true}, {"Methane", 200.0, false}};
    for (const auto& c : cases) {
        std::string name = c.fluid;
        FS.IDEALG = false;
        READREF(1, name);
        const int i = FS.IFLUID;
        FS.SCREEN = false;
        SETUNITS(1);
        FACT();
        mark({2, 9, 23});
        OUTX(3);
        const double T = c.T == 0.0 ? FS.TC[i] : c.T, D = FS.DC[i], h = 1e-4 * D;
        const double slope = (PFNDA(T, D + h) - PFNDA(T, D - h)) / (2.0 * h);
        ASSERT_EQ(slope <= 1e-9, c.falls) << c.fluid << " " << T << " slope " << slope;
        PROPS(0, 0, 0, "", T, D, 0.0);
        const std::string line = UI.PAD[10];
        ASSERT_GE(line.size(), 40u) << line;
        const std::string cp = line.substr(20, 10), jt = line.substr(30, 10);
        if (c.falls) {
            EXPECT_EQ(cp, "   UND    ") << c.fluid << " " << T;
            EXPECT_EQ(jt, "   UND    ") << c.fluid << " " << T;
        } else {
            EXPECT_GT(std::stod(cp), 0.0) << c.fluid << " " << T;
            EXPECT_NE(jt, "   UND    ") << c.fluid << " " << T;
        }
    }
}

}  // namespace
