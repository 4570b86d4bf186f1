// The "EXTRA TERMS" section of a reference file: what it stores, that other equation forms ignore it, and the
// malformed sections that stop the load.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "state/load.h"

namespace {

std::string fixture(const char* name) { return std::string(VELD_TEST_DIR) + "fixtures/" + name; }

// Each test works in a fresh folder of its own, which is also the current directory.
class ExtReader : public ::testing::Test {
  protected:
    TempDir tmp;
    void SetUp() override { REFDIRS(tmp.path() + "/", tmp.path() + "/"); }
    void TearDown() override { REFDIRS(VELD_SOURCE_DIR "fluids/", "/nonexistent/"); }
    void put(const std::string& rel, const std::string& text) { tmp.put(rel, text); }
    static void load(std::string name, int slot = 1) { READREF(slot, name); }
    // A fixture with its first occurrence of `from` replaced by `to`.
    static std::string with(const char* name, const std::string& from, const std::string& to) {
        std::string text = slurp(fixture(name));
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    // Everything of the shared state after the texts: the numbers of both slots and the shared areas.
    static std::vector<char> numbers() {
        const char* from = reinterpret_cast<const char*>(&FS.WM);
        const char* to = reinterpret_cast<const char*>(&FS) + sizeof FS;
        return std::vector<char>(from, to);
    }
};

const char* const SECTION =
    "EXTRA TERMS\n# kinds 1, 2, 3\n5\n"
    "3  0.31806110878444 3.5 0.95 0.3 0.32 0.2 32 800\n";

TEST_F(ExtReader, StoresEveryKindInFileOrder) {
    load(fixture("ext_kinds"));
    const int i = 1;
    EXPECT_EQ(FS.IEOS[i], 5);
    EXPECT_EQ(FS.NTERM[i], 4);
    ASSERT_EQ(FS.NXTRM[i], 3);
    ASSERT_EQ(FS.NCRTRM[i], 2);
    // 1 -0.8 3 1 20 1.0 150 1.21: exp(-20 (delta - 1)^2 - 150 (tau - 1.21)^2)
    EXPECT_EQ(FS.XN[i][1], -0.8);
    EXPECT_EQ(FS.XD[i][1], 3);
    EXPECT_EQ(FS.XT[i][1], 1.0);
    EXPECT_EQ(FS.XDC[i][1], -20.0);
    EXPECT_EQ(FS.XDL[i][1], 2);
    EXPECT_EQ(FS.XDE[i][1], 1.0);
    EXPECT_EQ(FS.XTC[i][1], -150.0);
    EXPECT_EQ(FS.XTM[i][1], 2.0);
    EXPECT_EQ(FS.XTG[i][1], 1.21);
    // 2 -1.5 2 4.5 2 1.7: exp(-delta^2 - tau^1.7)
    EXPECT_EQ(FS.XN[i][2], -1.5);
    EXPECT_EQ(FS.XD[i][2], 2);
    EXPECT_EQ(FS.XT[i][2], 4.5);
    EXPECT_EQ(FS.XDC[i][2], -1.0);
    EXPECT_EQ(FS.XDL[i][2], 2);
    EXPECT_EQ(FS.XDE[i][2], 0.0);
    EXPECT_EQ(FS.XTC[i][2], -1.0);
    EXPECT_EQ(FS.XTM[i][2], 1.7);
    EXPECT_EQ(FS.XTG[i][2], 0.0);
    // 1 0.05 1 2 0.9 0.6 1.3 0.9 and values beyond the kind's, ignored
    EXPECT_EQ(FS.XN[i][3], 0.05);
    EXPECT_EQ(FS.XDC[i][3], -0.9);
    EXPECT_EQ(FS.XDE[i][3], 0.6);
    EXPECT_EQ(FS.XTC[i][3], -1.3);
    EXPECT_EQ(FS.XTG[i][3], 0.9);
    // 3 n a b beta A B C D, the first and the fifth line of the section
    EXPECT_EQ(FS.CRN[i][1], 0.31806110878444);
    EXPECT_EQ(FS.CRA[i][1], 3.5);
    EXPECT_EQ(FS.CRB[i][1], 0.95);
    EXPECT_EQ(FS.CRBETA[i][1], 0.3);
    EXPECT_EQ(FS.CRAA[i][1], 0.32);
    EXPECT_EQ(FS.CRBB[i][1], 0.2);
    EXPECT_EQ(FS.CRC[i][1], 32.0);
    EXPECT_EQ(FS.CRD[i][1], 800.0);
    EXPECT_EQ(FS.CRN[i][2], -0.14874640856724);
    EXPECT_EQ(FS.CRB[i][2], 0.85);
    EXPECT_EQ(FS.CRC[i][2], 28.0);
    EXPECT_EQ(FS.CRD[i][2], 700.0);
    // The section after it is read as usual.
    EXPECT_EQ(FS.IPVTYP[i], 1);
    EXPECT_EQ(FS.PVCOF[i][1], 9.9);
}

TEST_F(ExtReader, EachSlotKeepsItsOwnExtraTerms) {
    load(fixture("ext_kinds"), 1);
    load(fixture("ext_bell"), 2);
    EXPECT_EQ(FS.NXTRM[1], 3);
    EXPECT_EQ(FS.NCRTRM[1], 2);
    EXPECT_EQ(FS.NXTRM[2], 3);
    EXPECT_EQ(FS.NCRTRM[2], 0);
    EXPECT_EQ(FS.XN[1][1], -0.8);
    EXPECT_EQ(FS.XN[2][1], -0.8);
    EXPECT_EQ(FS.XN[2][2], 0.05);
    EXPECT_EQ(FS.XN[1][2], -1.5);
}

TEST_F(ExtReader, AFileWithoutTheSectionHasNoExtraTerms) {
    load(fixture("ext_kinds"));
    put("plain", with("ext_kinds", "EXTRA TERMS\n", "NO EXTRA TERMS\n"));
    load("plain");
    EXPECT_EQ(FS.IEOS[1], 5);
    EXPECT_EQ(FS.NXTRM[1], 0);
    EXPECT_EQ(FS.NCRTRM[1], 0);
    EXPECT_EQ(FS.IPVTYP[1], 1);
}

TEST_F(ExtReader, ARepeatedSectionReplacesTheFirst) {
    put("twice", slurp(fixture("ext_kinds")) + "EXTRA TERMS\n1\n2 0.25 1 1.0 1 1\n");
    load("twice");
    EXPECT_EQ(FS.NXTRM[1], 1);
    EXPECT_EQ(FS.NCRTRM[1], 0);
    EXPECT_EQ(FS.XN[1][1], 0.25);
    EXPECT_EQ(FS.XTM[1][1], 1.0);
}

// A file of another form reads exactly as it did without the section: the key and its lines match nothing.
TEST_F(ExtReader, OtherFormsIgnoreTheSection) {
    for (const char* code : {"-3 1\n", "-3 3\n", "-3 2\n"}) {
        SCOPED_TRACE(code);
        put("without", with("ref_basic", "-3 1\n", code));
        put("with", with("ref_basic", "-3 1\n", code));
        std::string text = slurp("with");
        text.replace(text.find(" PV\n"), 4, std::string(SECTION) + " PV\n");
        put("with", text);
        load("without");
        const std::vector<char> before = numbers();
        load("with");
        EXPECT_TRUE(numbers() == before);
        EXPECT_EQ(FS.NXTRM[1], 0);
        EXPECT_EQ(FS.NCRTRM[1], 0);
        EXPECT_EQ(FS.IPVTYP[1], 6);  // the last PV section, after the ignored lines
    }
}

struct BadSection {
    const char* what;
    const char* from;
    const char* to;
    const char* message;  // a regular expression for the screen text
};
// Shown in the test's name as what is wrong with the section.
void PrintTo(const BadSection& c, std::ostream* os) { *os << c.what; }

class BadExtraTerms : public ExtReader, public ::testing::WithParamInterface<BadSection> {};

TEST_P(BadExtraTerms, StopWithTheirMessage) {
    const BadSection& c = GetParam();
    put("bad", with("ext_kinds", c.from, c.to));
    EXPECT_EXIT(
        {
            SETSCREEN(stderr);
            load("bad");
        },
        ::testing::ExitedWithCode(1), c.message);
}

const BadSection bad_sections[] = {
    {"end of file inside the lines, earlier", "3 -0.14874640856724 3.5 0.85 0.3 0.32 0.2 28 700\nPV\n1\n1\n0 9.9\n", "",
     "INPUT ERROR IN EXTRA TERM 5 "},
    {"more than 30 terms", "comments\n5\n", "comments\n31\n",
     "^ \\*\\*\\* READREF: NUMBER OF EXTRA TERMS OF REFERENCE FILE bad: 31 IS OUTSIDE 0 TO 30 \\*\\*\\*\n$"},
    {"negative count", "comments\n5\n", "comments\n-1\n", "NUMBER OF EXTRA TERMS .*-1 IS OUTSIDE 0 TO 30"},
    {"unreadable count", "comments\n5\n", "comments\nfive\n", "INPUT ERROR IN THE EXTRA TERMS OF REFERENCE FILE bad"},
    {"unknown kind", "2 -1.5  2 4.5", "4 -1.5  2 4.5",
     "^ \\*\\*\\* READREF: UNKNOWN KIND 4 OF EXTRA TERM 3 OF REFERENCE FILE bad \\*\\*\\*\n$"},
    {"kind 0", "2 -1.5  2 4.5", "0 -1.5  2 4.5", "UNKNOWN KIND 0 OF EXTRA TERM 3"},
    {"short bell", "1 -0.8  3 1     20   1.0  150  1.21", "1 -0.8  3 1     20   1.0  150",
     "^ \\*\\*\\* READREF: INPUT ERROR IN EXTRA TERM 2 OF REFERENCE FILE bad \\*\\*\\*\n$"},
    {"short double exponential", "2 -1.5  2 4.5   2    1.7", "2 -1.5  2 4.5   2", "INPUT ERROR IN EXTRA TERM 3 "},
    {"short non-analytic term", "3 -0.14874640856724 3.5 0.85 0.3 0.32 0.2 28 700",
     "3 -0.14874640856724 3.5 0.85 0.3 0.32 0.2 28", "INPUT ERROR IN EXTRA TERM 5 "},
    {"kind alone", "2 -1.5  2 4.5   2    1.7", "2", "INPUT ERROR IN EXTRA TERM 3 "},
    {"real density exponent", "1 -0.8  3 1 ", "1 -0.8  3.0 1 ", "INPUT ERROR IN EXTRA TERM 2 "},
    {"real l", "2 -1.5  2 4.5   2 ", "2 -1.5  2 4.5   2.5 ", "INPUT ERROR IN EXTRA TERM 3 "},
    {"l below 1", "2 -1.5  2 4.5   2 ", "2 -1.5  2 4.5   0 ", "INPUT ERROR IN EXTRA TERM 3 "},
    {"huge l", "2 -1.5  2 4.5   2 ", "2 -1.5  2 4.5   2147483647 ",
     "EXPONENT l OF EXTRA TERM 3 OF REFERENCE FILE bad: 2147483647 IS OUTSIDE 0 TO 40 \\*\\*\\*"},
    {"negative density exponent", "1 -0.8  3 1 ", "1 -0.8  -2147483648 1 ",
     "DENSITY EXPONENT d OF EXTRA TERM 2 OF REFERENCE FILE bad: -2147483648 IS OUTSIDE 0 TO 40 \\*\\*\\*"},
    {"m not positive", "2 -1.5  2 4.5   2    1.7", "2 -1.5  2 4.5   2    0", "INPUT ERROR IN EXTRA TERM 3 "},
    {"beta not positive", "3 -0.14874640856724 3.5 0.85 0.3", "3 -0.14874640856724 3.5 0.85 0",
     "INPUT ERROR IN EXTRA TERM 5 "},
    {"unreadable coefficient", "1 -0.8  3 1", "1 -O.8  3 1", "INPUT ERROR IN EXTRA TERM 2 "},
    {"comment among the lines", "1 -0.8  3 1", "# a bell\n1 -0.8  3 1", "INPUT ERROR IN EXTRA TERM 2 "},
    {"blank line among the lines", "1 -0.8  3 1", "\n1 -0.8  3 1", "INPUT ERROR IN EXTRA TERM 2 "},
    {"count beyond the lines: the next key is read as a term", "comments\n5\n", "comments\n6\n",
     "INPUT ERROR IN EXTRA TERM 6 "},
};

INSTANTIATE_TEST_SUITE_P(ExtReader, BadExtraTerms, ::testing::ValuesIn(bad_sections));

}  // namespace
