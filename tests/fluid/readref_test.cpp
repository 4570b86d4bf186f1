#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <sys/stat.h>

#include "../support/screen.h"
#include "../support/tempdir.h"
#include "fluid/idgas.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/listread.h"
#include "state/load.h"

namespace {

std::string fixture(const char* name) { return std::string(VELD_TEST_DIR) + "fixtures/" + name; }

// Each test works in a fresh folder of its own, which is also the current directory; the two fluid folders point
// into it, so nothing outside is found by accident.
class Reader : public ::testing::Test {
  protected:
    TempDir tmp;
    const std::string& dir = tmp.path();
    void SetUp() override {
        mkdir((dir + "/src").c_str(), 0755);
        mkdir((dir + "/inst").c_str(), 0755);
        REFDIRS(dir + "/src/", dir + "/inst/");
    }
    void TearDown() override { REFDIRS(VELD_SOURCE_DIR "fluids/", "/nonexistent/"); }
    void put(const std::string& rel, const std::string& text) { tmp.put(rel, text); }
    // The basic fixture with texts replaced, each edit a pair (from, to) applied in turn to its first occurrence.
    static std::string basic_with(std::initializer_list<std::pair<std::string, std::string>> edits) {
        std::string text = slurp(fixture("ref_basic"));
        for (const auto& [from, to] : edits) {
            size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        return text;
    }
    static std::string basic_with(const std::string& from, const std::string& to) { return basic_with({{from, to}}); }
    // The basic fixture made a fluid that a normal load can finish: an ideal gas (one term of coefficient 0) whose
    // whole range lies above its critical temperature, with the Maxwell flag that lets the load complete.
    static std::string ideal_gas(std::initializer_list<std::pair<std::string, std::string>> more = {}) {
        std::string text =
            basic_with({{"10.0, 5.0 300.0", "10.0, 5.0 90.0"}, {"0.01 100.0 -3 1\n", "0.01 80.0 -2 1\n"}});
        const size_t from = text.find("\n3\n# the separator"), to = text.find("CP0\n");
        text.replace(from, to - from, "\n1\n----\n0.0 1 0.0 0 0.0\n");
        for (const auto& [a, b] : more) text.replace(text.find(a), a.size(), b);
        return text;
    }
    // The basic fixture cut off just before a text.
    static std::string basic_until(const std::string& marker) {
        std::string text = slurp(fixture("ref_basic"));
        return text.substr(0, text.find(marker));
    }
    static void load(std::string name, int slot = 1) { READREF(slot, name); }
    // Loading `name` stops the program with a screen text matching `message`; `what` names the case.
    static void expect_stop(const std::string& name, const std::string& message, const std::string& what = "") {
        EXPECT_EXIT(
            {
                SETSCREEN(stderr);
                load(name);
            },
            ::testing::ExitedWithCode(1), message)
            << what;
    }
};

TEST_F(Reader, LoadsEveryRecordAndSection) {
    std::string name = fixture("ref_basic");
    READREF(1, name);
    const int i = 1;
    EXPECT_EQ(FS.IFLUID, 1);
    EXPECT_EQ(FS.REFFIL[i], name);
    EXPECT_EQ(FS.FLNAME[i], "Testium");
    EXPECT_EQ(FS.DC[i], 10.0);
    EXPECT_EQ(FS.PC[i], 5.0);
    EXPECT_EQ(FS.TC[i], 300.0);
    EXPECT_EQ(FS.ITSCAL[i], 68);
    EXPECT_EQ(FS.PTRP[i], 0.01);
    EXPECT_EQ(FS.TTRP[i], 100.0);
    EXPECT_EQ(FS.MAXWFL[i], -3.0);
    EXPECT_EQ(FS.IEOS[i], 1);
    EXPECT_EQ(FS.WM[i], 20.0);
    EXPECT_EQ(FS.R[i], 0.008314);
    EXPECT_EQ(FS.ACEN[i], 0.1);
    EXPECT_EQ(FS.DHIGH[i], 30.0);
    EXPECT_EQ(FS.PHIGH[i], 100.0);
    EXPECT_EQ(FS.THIGH[i], 600.0);
    EXPECT_EQ(FS.TLOW[i], 100.0);
    EXPECT_EQ(FS.DLOW[i], 1.0e-9);
    EXPECT_EQ(FS.PLOW[i], 1.0e-6);
    EXPECT_EQ(FS.P0[i], 0.101325);
    EXPECT_EQ(FS.T0[i], 300.0);
    EXPECT_EQ(FS.SMIX[i], 0.5);

    ASSERT_EQ(FS.NTERM[i], 3);
    EXPECT_EQ(FS.AN[i][1], 0.5);
    EXPECT_EQ(FS.IDEXP[i][1], 1);
    EXPECT_EQ(FS.TEXP[i][1], 0.25);
    EXPECT_EQ(FS.LEXP[i][1], 0);
    EXPECT_EQ(FS.ITERM1[i][1], 0);
    EXPECT_EQ(FS.AN[i][2], -0.25);  // D exponent
    EXPECT_EQ(FS.GAMMA[i][2], -1.0);
    EXPECT_EQ(FS.ITERM1[i][2], 7);
    EXPECT_EQ(FS.ITERM2[i][2], 8);
    EXPECT_EQ(FS.ITERM3[i][2], 9);
    EXPECT_EQ(FS.AN[i][3], 0.125);  // commas as separators
    EXPECT_EQ(FS.IDEXP[i][3], 3);
    EXPECT_EQ(FS.TEXP[i][3], 2.0);
    EXPECT_EQ(FS.LEXP[i][3], 2);
    EXPECT_EQ(FS.ITERM3[i][3], 0);  // five values: the extra integers stay 0

    EXPECT_EQ(FS.ICPTYP[i], 1);
    EXPECT_EQ(FS.NCP[i], 1);
    EXPECT_EQ(FS.CPCOF[i][1], 2.5);
    // The indented and the lower-case keys open nothing; the second PV section replaces the first.
    EXPECT_EQ(FS.IPVTYP[i], 6);
    EXPECT_EQ(FS.NPV[i], 1);
    EXPECT_EQ(FS.PVEXP[i][1], 3.0);
    EXPECT_EQ(FS.PVCOF[i][1], 4.0);
    EXPECT_EQ(FS.IDLTYP[i], 1);
    EXPECT_EQ(FS.DLEXP[i][1], 0.35);
    EXPECT_EQ(FS.DLCOF[i][1], 1.75);
    EXPECT_EQ(FS.IPMTYP[i], 0);
    EXPECT_EQ(FS.IDVTYP[i], 0);

    EXPECT_EQ(FS.H0[i], 1000.0);  // Maxwell flag -3: the reference state stays in the file's units
    EXPECT_EQ(FS.S0[i], 10.0);
}

TEST_F(Reader, NormalLoadConvertsTheReferenceState) {
    put("ideal", ideal_gas());
    load("ideal");
    // h/R and s/R constants: the file's h and s at T0 less the ideal-gas integrals of Cp0/R = 2.5 there.
    EXPECT_NEAR(FS.H0[1], 1000.0 / 1000.0 / 0.008314 - 2.5 * 300.0, 1e-9);
    EXPECT_NEAR(FS.S0[1], 10.0 / 1000.0 / 0.008314 - 2.5 * std::log(300.0), 1e-12);
}

TEST_F(Reader, CoefficientRowsRunOnOverLinesAndIgnoreExtraValues) {
    // A first PV section with a row over two lines, left in force when the second one is removed.
    put("f", basic_with("PV\n6\n1\n3.0 4.0\n", ""));
    load("f");
    ASSERT_EQ(FS.IPVTYP[1], 5);
    ASSERT_EQ(FS.NPV[1], 2);
    EXPECT_EQ(FS.PVEXP[1][1], 1.0);
    EXPECT_EQ(FS.PVCOF[1][1], -6.0);
    EXPECT_EQ(FS.PVEXP[1][2], 2.0);
    EXPECT_EQ(FS.PVCOF[1][2], 1.5);
}

TEST_F(Reader, TemperatureScaleAndShortTermLines) {
    put("f", basic_with("10.0, 5.0 300.0", "10.0 5.0 300.0 90"));
    load("f");
    EXPECT_EQ(FS.ITSCAL[1], 90);
    load(fixture("ref_basic"));  // no scale in the next file: the 1968 scale, not the last file's
    EXPECT_EQ(FS.ITSCAL[1], 68);

    // The exponents at their bound are taken.
    put("e", basic_with("1.25E-1,3,2.,2,", "1.25E-1,40,2.,40,"));
    load("e");
    EXPECT_EQ(FS.IDEXP[1][3], 40);
    EXPECT_EQ(FS.LEXP[1][3], 40);

    // A term line that breaks off keeps what it read and zeros the rest.
    put("h", basic_with("1.25E-1,3,2.,2,-0.5", "1.25E-1 3 x"));
    load("h");
    EXPECT_EQ(FS.AN[1][3], 0.125);
    EXPECT_EQ(FS.IDEXP[1][3], 3);
    EXPECT_EQ(FS.TEXP[1][3], 0.0);
    EXPECT_EQ(FS.LEXP[1][3], 0);
}

TEST_F(Reader, RawLoadAndMaxwellMinusThreeKeepFileUnits) {
    put("R22", ideal_gas());
    std::string name = "-R-22";
    READREF(1, name);
    EXPECT_EQ(name, "R22");
    EXPECT_EQ(FS.REFFIL[1], "R22");
    EXPECT_EQ(FS.H0[1], 1000.0);
    EXPECT_EQ(FS.S0[1], 10.0);

    name = "r-22";  // the hyphen goes, and a negative slot asks for a raw load too
    put("r22", ideal_gas());
    READREF(-1, name);
    EXPECT_EQ(name, "r22");
    EXPECT_EQ(FS.H0[1], 1000.0);

    put("m3", ideal_gas({{"80.0 -2 1\n", "80.0 -3 1\n"}}));
    load("m3");
    EXPECT_EQ(FS.MAXWFL[1], -3.0);
    EXPECT_EQ(FS.H0[1], 1000.0);
    EXPECT_EQ(FS.S0[1], 10.0);

    name = "R-22";
    READREF(1, name);
    EXPECT_EQ(name, "R22");
    EXPECT_NE(FS.H0[1], 1000.0);  // a normal load converts
}

TEST_F(Reader, SearchOrderAndLetterCase) {
    put("Here", basic_with("Testium", "Current"));
    put("src/Here", basic_with("Testium", "Source"));
    put("src/Only", basic_with("Testium", "Source"));
    put("inst/Only", basic_with("Testium", "Installed"));
    put("inst/Last", basic_with("Testium", "Installed"));
    put("src/parahyd", basic_with("Testium", "Lower case"));
    load("Here");
    EXPECT_EQ(FS.FLNAME[1], "Current");
    load("Only");
    EXPECT_EQ(FS.FLNAME[1], "Source");
    load("Last");
    EXPECT_EQ(FS.FLNAME[1], "Installed");
    load("Parahyd");
    EXPECT_EQ(FS.FLNAME[1], "Lower case");
    EXPECT_EQ(FS.REFFIL[1], "Parahyd");
}

// Files under the fluid's name that are not reference files (no version marker on the title line) are passed
// over, each with a notice, and the search goes on.
TEST_F(Reader, FilesThatAreNotReferenceFilesArePassedOver) {
    put("testium", "# VELDORAN output\n results\n");
    put("TESTIUM", "");
    put("src/Testium", "Testium, a title without the marker\n");
    put("inst/Testium", basic_with("Testium", "Installed"));
    ScreenCapture screen;
    load("Testium");
    EXPECT_EQ(FS.FLNAME[1], "Installed");
    EXPECT_EQ(screen.text(),
              " Not a fluid reference file, passed over: TESTIUM\n"
              " Not a fluid reference file, passed over: testium\n"
              " Not a fluid reference file, passed over: " +
                  dir +
                  "/src/Testium\n"
                  " Using reference file from VELDORAN directory\n");
    for (const char* title : {"x,v 3.4", "$Id: Water,v 3.3 1999/01/01 $", ",v 1"})
        EXPECT_TRUE(ISREFTITLE(title)) << title;
    for (const char* title : {"", "# VELDORAN output", "Water, version 3.4", ",v", ",v x"})
        EXPECT_FALSE(ISREFTITLE(title)) << title;
}

TEST_F(Reader, MartinHouCoefficientsAreSorted) {
    const std::string terms = "0.5 1 0.25 0 0.0\n-0.25D0 2 1.5 1 -1.0 7 8 9\n1.25E-1,3,2.,2,-0.5\n";
    put("mh", basic_with({{"-3 1\n", "-3 2\n"},
                          {"\n3\n# the separator", "\n9\n# the separator"},
                          {terms,
                           "11 1 0 0 0\n"       // MHB
                           "12 1 1 0 0\n"       // MHC1
                           "13 1 2 0 0\n"       // MHC2
                           "14 1 3 0 0\n"       // MHC3
                           "15 0 0 1 -5.5\n"    // MHCE(1), MHK
                           "16 3 1 0 0\n"       // MHBT(3)
                           "17 2 0 0 0\n"       // MHA(2)
                           "18 4 2 1 -6.5\n"    // MHCE(4), MHK replaced
                           "19 9 0 0 0\n"}}));  // no slot
    load("mh");
    EXPECT_EQ(FS.IEOS[1], 2);
    EXPECT_EQ(FS.MHB, 11.0);
    EXPECT_EQ(FS.MHC1, 12.0);
    EXPECT_EQ(FS.MHC2, 13.0);
    EXPECT_EQ(FS.MHC3, 14.0);
    EXPECT_EQ(FS.MHCE[1], 15.0);
    EXPECT_EQ(FS.MHBT[3], 16.0);
    EXPECT_EQ(FS.MHA[2], 17.0);
    EXPECT_EQ(FS.MHCE[4], 18.0);
    EXPECT_EQ(FS.MHK, -6.5);
    EXPECT_EQ(FS.MHA[1], 0.0);
}

TEST_F(Reader, SpecialTermsOnlyForTheMethaneForm) {
    FS.NSPT = 0;
    FS.SPT1[1] = 0.0;
    load(fixture("ref_basic"));
    EXPECT_EQ(FS.NSPT, 0);  // IEOS 1: the section is ignored
    put("ch4", basic_with("-3 1\n", "-3 3\n"));
    load("ch4");
    ASSERT_EQ(FS.NSPT, 1);
    EXPECT_EQ(FS.SPT1[1], 1.0);
    EXPECT_EQ(FS.SPT2[1], 2.0);
    EXPECT_EQ(FS.SPT3[1], 3.0);
}

TEST_F(Reader, NewLoadResetsCachesTypeCodesAndBounds) {
    load(fixture("ref_basic"));
    double cp = 0.0;
    IDGAS(0, 250.0, cp);
    EXPECT_EQ(cp, 2.5);
    FS.DLTRP[1] = 7.0;
    FS.MELTOK[1] = true;
    // Same temperature, another fluid: its Cp0 must be computed, not taken from the cache.
    put("other", basic_with({{"0 2.5 0\n", "0 3.5 0\n"}, {"DL\n1\n1\n0.35 1.75\n", ""}}));
    load("other");
    IDGAS(0, 250.0, cp);
    EXPECT_EQ(cp, 3.5);
    EXPECT_EQ(FS.IDLTYP[1], 0);       // absent section: its type code is 0
    EXPECT_EQ(FS.DLCOF[1][1], 1.75);  // the old data stay, unused
    EXPECT_EQ(FS.DLTRP[1], 0.0);
    EXPECT_FALSE(FS.MELTOK[1]);
}

struct BadFile {
    const char* what;
    const char* from;
    const char* to;
    const char* message;  // a regular expression for the screen text
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

class BadReferenceFile : public Reader, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadReferenceFile, StopsWithItsMessage) {
    const BadFile& c = GetParam();
    put("bad", basic_with(c.from, c.to));
    expect_stop("bad", c.message);
}

const BadFile bad_files[] = {
    {"old version", ",v 3.4", ",v 3.3", "The ASCII reference file for fluid bad\nis in incompatible format\\."},
    {"short record 4", "0.01 100.0 -3 1", "0.01 100.0 -3", "INPUT ERROR IN RECORD 4 OF REFERENCE FILE bad"},
    {"form code of no form", "0.01 100.0 -3 1", "0.01 100.0 -3 7",
     "RECORD 4 OF REFERENCE FILE bad: EQUATION FORM 7 IS NONE OF 1 TO 5, 10 AND 11 \\*\\*\\*"},
    {"form code zero", "0.01 100.0 -3 1", "0.01 100.0 -3 0", "RECORD 4 OF REFERENCE FILE bad: EQUATION FORM 0 IS"},
    {"form code above the cubic ones", "0.01 100.0 -3 1", "0.01 100.0 -3 12", "EQUATION FORM 12 IS NONE OF"},
    {"integer field with a real", "0.01 100.0 -3 1", "0.01 100.0 -3 1.0", "INPUT ERROR IN RECORD 4"},
    {"unreadable record 5", "20.0 0.008314 0.1", "20.0 abc 0.1", "INPUT ERROR IN RECORD 5"},
    {"unreadable record 3", "10.0, 5.0 300.0", "10.0, 5.0 3OO.0", "INPUT ERROR IN RECORD 3"},
    {"short record 8", "1000.0 10.0 0.5", "1000.0 10.0", "INPUT ERROR IN RECORD 8"},
    {"too many terms", "\n3\n# the separator", "\n101\n# the separator", "NUMBER OF TERMS .*101"},
    {"negative term count", "\n3\n# the separator", "\n-1\n# the separator", "NUMBER OF TERMS .*-1"},
    {"count above the table", "\n3\n# the separator", "\n30\n# the separator",
     "MALFORMED TERM TABLE OF REFERENCE FILE bad: TERM 4 OF 30 READS \"CP0\" \\*\\*\\*"},
    {"comment between term lines", "-0.25D0 2 1.5 1 -1.0 7 8 9\n", "# not a comment here\n",
     "^ \\*\\*\\* READREF: MALFORMED TERM TABLE OF REFERENCE FILE bad: TERM 2 OF 3 READS \"# not a comment here\" "
     "\\*\\*\\*\n$"},
    {"blank line between term lines", "-0.25D0 2 1.5 1 -1.0 7 8 9\n", "\n", "TERM 2 OF 3 READS \"\" \\*\\*\\*"},
    {"lowest integer as l", "-0.25D0 2 1.5 1 -1.0", "-0.25D0 2 1.5 -2147483648 -1.0",
     "^ \\*\\*\\* READREF: EXPONENT l OF TERM 2 OF REFERENCE FILE bad: -2147483648 IS OUTSIDE 0 TO 40 \\*\\*\\*\n$"},
    {"l just beyond the bound", "-0.25D0 2 1.5 1 -1.0", "-0.25D0 2 1.5 41 -1.0", "EXPONENT l OF TERM 2 .*: 41 IS"},
    {"negative d", "1.25E-1,3,", "1.25E-1,-1,", "DENSITY EXPONENT d OF TERM 3 .*: -1 IS OUTSIDE 0 TO 40"},
    {"largest integer as d", "1.25E-1,3,", "1.25E-1,2147483647,", "DENSITY EXPONENT d OF TERM 3 .*: 2147483647 IS"},
    {"term line led by a word", "-0.25D0 2 1.5 1", "N -0.25D0 2 1.5 1", "TERM 2 OF 3 READS \"N -0\\.25D0 2"},
    {"too many Cp0 lines", "CP0\n1\n1\n", "CP0\n1\n21\n", "CP0 SECTION .*21"},
    {"end inside Cp0 lines", "CP0\n1\n1\n", "CP0\n1\n20\n", "INPUT ERROR IN THE CP0 SECTION"},
    {"unreadable coefficient", "1.0 -6.0", "1.0 -6.O", "INPUT ERROR IN THE PV SECTION"},
    {"triple point above the critical temperature", "0.01 100.0 -3", "0.01 300.0 -3",
     "RECORD 4 OF REFERENCE FILE bad: TTRP = 300 IS NOT BELOW TC = 300 \\*\\*\\*"},
    {"triple point above the critical pressure", "0.01 100.0 -3", "6 100.0 -3",
     "RECORD 4 OF REFERENCE FILE bad: PTRP = 6 IS NOT BELOW PC = 5 \\*\\*\\*"},
    {"range upside down in temperature", "600.0 100.0\n", "90.0 100.0\n",
     "RECORD 6 OF REFERENCE FILE bad: TLOW = 100 IS NOT BELOW THIGH = 90 \\*\\*\\*"},
    {"pressure bound below the lowest pressure", "30.0 100.0 600.0", "30.0 1e-7 600.0",
     "RECORD 6 OF REFERENCE FILE bad: PLOW = 0\\.1E-05 IS NOT BELOW PHIGH = 0\\.1E-06 \\*\\*\\*"},
    {"density bound below the lowest density", "30.0 100.0 600.0", "1e-10 100.0 600.0",
     "RECORD 6 OF REFERENCE FILE bad: DLOW = 0\\.1E-08 IS NOT BELOW DHIGH = 0\\.1E-09 \\*\\*\\*"},
    {"no terms", "\n3\n# the separator", "\n0\n# the separator",
     "RECORD 9 OF REFERENCE FILE bad: NO TERMS FOR EQUATION FORM 1 \\*\\*\\*"},
    {"too many dew-pressure lines", "PV\n6\n1\n3.0 4.0", "PV\n32\n1\n3.0 4.0\n21\n",
     "DEW-PRESSURE LINES IN THE PV SECTION .*21"},
    {"end inside dew-pressure lines", "PV\n6\n1\n3.0 4.0", "PV\n32\n1\n3.0 4.0\n2\n1 -7.0",
     "INPUT ERROR IN THE PV SECTION"},
    {"transport block without its count", "PV\n6\n1\n3.0 4.0", "PV\n6\n1\n3.0 4.0\nTRANSPORT\n1\nSURFACE COMPLETE x\n",
     "TRANSPORT SECTION OF REFERENCE FILE bad: BLOCK 1 NEEDS PROPERTY, PART, FAMILY AND COUNT \\*\\*\\*"},
    {"end inside transport values", "PV\n6\n1\n3.0 4.0",
     "PV\n6\n1\n3.0 4.0\nTRANSPORT\n1\nSURFACE COMPLETE x 1\na 3 0.1\n 0.2\n",
     "TRANSPORT SECTION OF REFERENCE FILE bad: IT ENDS IN a OF BLOCK 1 \\*\\*\\*"},
    {"unreadable transport value", "PV\n6\n1\n3.0 4.0",
     "PV\n6\n1\n3.0 4.0\nTRANSPORT\n1\nSURFACE COMPLETE x 1\na 2 0.1 O.2\n", "A VALUE OF a OF BLOCK 1 IS NO NUMBER"},
    {"too many transport blocks", "PV\n6\n1\n3.0 4.0", "PV\n6\n1\n3.0 4.0\nTRANSPORT\n21\n",
     "THE COUNT OF BLOCKS MUST BE 0 TO 20"},
    {"transport model marker without a model number", "PV\n6\n1\n3.0 4.0",
     "PV\n6\n1\n3.0 4.0\nTRANSPORT\n1\nVISCOSITY MODEL second 0\n",
     "BLOCK 1: THE NUMBER OF A MODEL MUST BE 2 TO 4 \\*\\*\\*"},
    {"transport model number beyond the last", "PV\n6\n1\n3.0 4.0",
     "PV\n6\n1\n3.0 4.0\nTRANSPORT\n1\nVISCOSITY MODEL 5 0\n",
     "BLOCK 1: THE NUMBER OF A MODEL MUST BE 2 TO 4 \\*\\*\\*"},
};

// Each case named after what is wrong with its file.
std::string case_name(const ::testing::TestParamInfo<BadFile>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Reader, BadReferenceFile, ::testing::ValuesIn(bad_files), case_name);

// Every constant of records 3 to 8 set to each value a damaged or hand-made file may hold. The constants that
// must be positive refuse all five; the signed ones (flag, acentric factor, reference state) refuse only the
// numbers too large for the arithmetic and are taken as they stand otherwise.
struct ConstantField {
    const char* name;
    int record;
    const char* line;  // the record in the basic fixture
    int index;         // the constant's place in it
    bool positive;
};
const ConstantField constant_fields[] = {
    {"DC", 3, "10.0, 5.0 300.0", 0, true},
    {"PC", 3, "10.0, 5.0 300.0", 1, true},
    {"TC", 3, "10.0, 5.0 300.0", 2, true},
    {"PTRP", 4, "0.01 100.0 -3 1", 0, true},
    {"TTRP", 4, "0.01 100.0 -3 1", 1, true},
    {"MAXWFL", 4, "0.01 100.0 -3 1", 2, false},
    {"WM", 5, "20.0 0.008314 0.1", 0, true},
    {"R", 5, "20.0 0.008314 0.1", 1, true},
    {"ACEN", 5, "20.0 0.008314 0.1", 2, false},
    {"DHIGH", 6, "30.0 100.0 600.0 100.0", 0, true},
    {"PHIGH", 6, "30.0 100.0 600.0 100.0", 1, true},
    {"THIGH", 6, "30.0 100.0 600.0 100.0", 2, true},
    {"TLOW", 6, "30.0 100.0 600.0 100.0", 3, true},
    {"P0", 7, "0.101325 300.0", 0, true},
    {"T0", 7, "0.101325 300.0", 1, true},
    {"H0", 8, "1000.0 10.0 0.5", 0, false},
    {"S0", 8, "1000.0 10.0 0.5", 1, false},
    {"SMIX", 8, "1000.0 10.0 0.5", 2, false},
};

TEST_F(Reader, ConstantsOutsideWhatTheEquationsTakeStop) {
    const struct {
        const char* text;
        double value;
        bool signed_ok;  // taken by a constant that may be zero or negative
    } values[] = {{"0", 0.0, true},
                  {"-1", -1.0, true},
                  {"1e308", 1e308, false},
                  {"-1e308", -1e308, false},
                  {"1e-320", 1e-320, true}};
    for (const ConstantField& f : constant_fields) {
        std::vector<std::string> items;
        std::string item;
        for (char c : std::string(f.line) + " ")
            if (c == ' ' || c == ',') {
                if (!item.empty()) items.push_back(item);
                item.clear();
            } else {
                item += c;
            }
        for (const auto& v : values) {
            std::vector<std::string> edited = items;
            edited[f.index] = v.text;
            std::string line;
            for (const std::string& e : edited) line += (line.empty() ? "" : " ") + e;
            put("bad", basic_with(f.line, line));
            if (!f.positive && v.signed_ok) {
                load("-bad");  // raw: the constant is read, nothing is derived from the fixture's partial data
                EXPECT_EQ(FS.IFLUID, 1) << f.name << " " << v.text;
                continue;
            }
            const std::string message = std::string("^ \\*\\*\\* READREF: RECORD ") + std::to_string(f.record) +
                                        " OF REFERENCE FILE bad: " + f.name + " = [-.0-9E+]+ MUST LIE FROM " +
                                        (f.positive ? "1E-30" : "-1E\\+30") + " TO 1E\\+30 \\*\\*\\*\n$";
            expect_stop("bad", message, std::string(f.name) + " = " + v.text);
        }
    }
}

TEST_F(Reader, SignedConstantsKeepTheirValues) {
    for (const auto& [name, from, to, field] :
         {std::tuple{"MAXWFL", "0.01 100.0 -3 1", "0.01 100.0 -1e-320 1", &FS.MAXWFL},
          {"ACEN", "20.0 0.008314 0.1", "20.0 0.008314 -1", &FS.ACEN},
          {"SMIX", "1000.0 10.0 0.5", "1000.0 10.0 1e30", &FS.SMIX}}) {
        put("f", basic_with(from, to));
        load("-f");
        double want = 0.0;
        ASSERT_TRUE(LSTREAL(LSTSPLIT(to)[2], want));  // each the third value of its record
        EXPECT_EQ((*field)[1], want) << name;
    }
}

// A library file with one term line deleted: the line after the table takes its place and is no term. Every
// line of one file, and the first and the last of files of the other forms.
TEST_F(Reader, LibraryFileWithADeletedTermLineStops) {
    const struct {
        const char* fluid;
        bool every;
    } files[] = {{"R134a", true}, {"Methane", false}, {"Water", false}, {"Air", false}};
    for (const auto& f : files) {
        const std::string text = slurp(std::string(VELD_SOURCE_DIR) + "fluids/" + f.fluid);
        std::vector<std::string> lines;
        for (size_t at = 0, next; at < text.size(); at = next + 1) {
            next = text.find('\n', at);
            if (next == std::string::npos) next = text.size();
            lines.push_back(text.substr(at, next - at));
        }
        // The term count is the last record before the separator line, a line of dashes.
        size_t sep = 0;
        while (sep < lines.size() && lines[sep].rfind("---", 0) != 0) ++sep;
        ASSERT_LT(sep, lines.size()) << f.fluid;
        size_t count_line = sep - 1;
        while (lines[count_line].empty() || lines[count_line][0] == '#') --count_line;
        const int n = std::stoi(lines[count_line]);
        std::vector<int> deleted = {1, n};
        if (f.every)
            for (int k = 2; k < n; ++k) deleted.push_back(k);
        for (int k : deleted) {
            std::string cut;
            for (size_t j = 0; j < lines.size(); ++j)
                if (j != sep + k) cut += lines[j] + "\n";
            put(f.fluid, cut);
            const std::string n_of_n = std::to_string(n) + " OF " + std::to_string(n);
            expect_stop(f.fluid,
                        "^ \\*\\*\\* READREF: MALFORMED TERM TABLE OF REFERENCE FILE " + std::string(f.fluid) +
                            ": TERM " + n_of_n + " READS \"[^\"]*\" \\*\\*\\*\n$",
                        std::string(f.fluid) + " without term " + std::to_string(k));
        }
    }
}

TEST_F(Reader, TooManySpecialTermsStop) {
    put("bad", basic_with({{"-3 1\n", "-3 3\n"}, {"SPECIAL TERMS\n1\n", "SPECIAL TERMS\n11\n"}}));
    expect_stop("bad", "NUMBER OF SPECIAL TERMS .*11");
}

TEST_F(Reader, NoCp0SectionStopsTheLoad) {
    put("bad", ideal_gas({{"CP0\n", "XP0\n"}}));
    expect_stop("bad",
                "^ \\*\\*\\* READREF: REFERENCE FILE bad IS INCOMPLETE: IT ENDS WITHOUT A CP0 SECTION \\*\\*\\*\n$");
}

// A Cp0 equation of a type this version does not know is what the old files carry.
TEST_F(Reader, UnknownCp0TypeIsAnOldFile) {
    put("old", ideal_gas({{"CP0\n1\n", "CP0\n7\n"}}));
    expect_stop("old",
                "^ \\*\\*\\* IDGAS: Old Testium reference file detected: v 3\\.0 or above is required\\*\\*\\*\n$");
}

// A library file cut just before each of the sections a load evaluates: the first one missing is named.
TEST_F(Reader, CutLibraryFileIsIncomplete) {
    const std::string text = slurp(std::string(VELD_SOURCE_DIR) + "fluids/R134a");
    for (const char* key : {"CP0", "PV", "DL", "DV"}) {
        const size_t at = text.find(std::string("\n") + key + "\n");
        ASSERT_NE(at, std::string::npos) << key;
        put("R134a", text.substr(0, at + 1));
        expect_stop("R134a",
                    std::string("^ \\*\\*\\* READREF: REFERENCE FILE R134a IS INCOMPLETE: IT ENDS WITHOUT A ") + key +
                        " SECTION \\*\\*\\*\n$",
                    std::string("cut before ") + key);
    }
    // Above its critical temperature only the ideal gas is evaluated at the load.
    put("gas", ideal_gas({{"DL\n1\n1\n0.35 1.75\n", ""}}));
    load("gas");
    EXPECT_EQ(FS.FLNAME[1], "Testium");
}

TEST_F(Reader, EndOfFileInsideTheTermsStops) {
    put("bad", basic_until("1.25E-1,3,2.,2,-0.5"));
    expect_stop("bad", "^ \\*\\*\\* READREF: INPUT ERROR IN THE TERMS OF REFERENCE FILE bad \\*\\*\\*\n$");
}

TEST_F(Reader, EndOfFileWhileARecordIsSoughtStops) {
    put("bad", basic_until("0.101325 300.0"));
    expect_stop("bad", "^ NEXTREC: Unexpected End of File\\.\n$");
}

TEST(ReaderDeath, SlotAboveTwoStops) {
    EXPECT_EXIT(
        {
            SETSCREEN(stderr);
            std::string name = "x";
            READREF(3, name);
        },
        ::testing::ExitedWithCode(1), "\\*\\*\\* READREF: INDX > NUMBER OF FLUIDS \\*\\*\\*");
}

}  // namespace
