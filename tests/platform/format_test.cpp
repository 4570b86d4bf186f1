#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/format.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

struct NumCase {
    double x;
    int w, d, e;
    const char* want;
};

std::string blanks(int n) { return std::string(n, ' '); }

}  // namespace

TEST(Format, FixedPoint) {
    const NumCase cases[] = {
        {0.0, 7, 5, 0, "0.00000"},
        {0.35, 6, 4, 0, "0.3500"},  // the zero before the point fits
        {0.35, 8, 4, 0, "  0.3500"},
        {0.35, 5, 4, 0, ".3500"},  // one character short: the zero is left out
        {0.35, 4, 4, 0, "****"},
        {-0.35, 7, 4, 0, "-0.3500"},
        {-0.35, 6, 4, 0, "-.3500"},
        {-0.35, 5, 4, 0, "*****"},
        {123.456, 8, 2, 0, "  123.46"},
        {-123.456, 7, 2, 0, "-123.46"},
        {-123.456, 6, 2, 0, "******"},
        {0.125, 5, 2, 0, " 0.13"},  // an exact tie goes away from zero
        {-0.125, 5, 2, 0, "-0.13"},
        {2.5, 3, 0, 0, " 3."},
        {-2.5, 3, 0, 0, "-3."},
        {1.005, 6, 2, 0, "  1.00"},  // stored just below 1.005
        {0.999, 4, 2, 0, "1.00"},    // rounding carries into the integer part
        {9.9996, 6, 3, 0, "10.000"},
        {-0.004, 5, 2, 0, " 0.00"},  // rounds to zero: no minus sign
        {-0.0, 5, 2, 0, " 0.00"},
        {-0.005, 5, 2, 0, "-0.01"},  // stored just above 0.005
        {0.4, 3, 0, 0, " 0."},       // no digits after the point: the zero stays
        {0.4, 2, 0, 0, "0."},
        {0.4, 1, 0, 0, "*"},
        {0.6, 2, 0, 0, "1."},
        {12345.6, 6, 0, 0, "12346."},
        {12345.6, 5, 0, 0, "*****"},
        {123456789012345678.0, 20, 0, 0, " 123456789012345680."},  // the stored value, digit for digit
        {1e300, 10, 2, 0, "**********"},
        {1e-300, 6, 2, 0, "  0.00"},
        {5e-324, 5, 2, 0, " 0.00"},
        {NaN, 5, 2, 0, "*****"},
        {INF, 5, 2, 0, "*****"},
        {-INF, 5, 2, 0, "*****"},
        {1.0, 5, -1, 0, "*****"},
        {1.0, 0, 2, 0, ""},
    };
    for (const NumCase& c : cases) EXPECT_EQ(FMTF(c.x, c.w, c.d), c.want) << "F" << c.w << "." << c.d << " of " << c.x;
}

TEST(Format, Exponential) {
    const NumCase cases[] = {
        {1234.5, 10, 3, 2, " 0.123E+04"}, {-1234.5, 10, 3, 2, "-0.123E+04"},
        {-1234.5, 9, 3, 2, "-.123E+04"},  // one character short: the zero is left out
        {-1234.5, 8, 3, 2, "********"},   {0.001234, 10, 3, 0, " 0.123E-02"},
        {0.0, 10, 3, 2, " 0.000E+00"},    {-0.0, 10, 3, 2, " 0.000E+00"},
        {0.05, 8, 3, 1, "0.500E-1"},      {12345.0, 8, 2, 1, " 0.12E+5"},
        {0.5, 10, 3, 3, "0.500E+000"},    {0.125, 8, 2, 0, "0.13E+00"},    // an exact tie goes away from zero
        {2.5, 9, 1, 0, "  0.3E+01"},      {9.9996, 9, 3, 1, " 0.100E+2"},  // rounding carries into the exponent
        {1e10, 9, 3, 1, "*********"},                                      // exponent 11 needs two digits
        {1e10, 9, 3, 2, "0.100E+11"},     {1e-100, 10, 3, 0, " 0.100E-99"},
        {1e-101, 10, 3, 0, " 0.100-100"},  // three-digit exponent drops the letter
        {1e100, 10, 3, 0, " 0.100+101"},  {1.7976931348623157e308, 10, 3, 0, " 0.180+309"},
        {5e-324, 10, 3, 0, " 0.494-323"}, {1e100, 10, 3, 2, "**********"},
        {NaN, 9, 3, 1, "*********"},      {-INF, 9, 3, 1, "*********"},
        {1.0, 9, 0, 1, "*********"},      {1.0, 0, 3, 1, ""},
    };
    for (const NumCase& c : cases)
        EXPECT_EQ(FMTE(c.x, c.w, c.d, c.e), c.want) << "E" << c.w << "." << c.d << "E" << c.e << " of " << c.x;
}

TEST(Format, General) {
    const NumCase cases[] = {
        // the fields of a 10-character report column
        {300.0, 10, 6, 1, "300.000   "},
        {0.5, 10, 6, 1, ".500000   "},
        {0.0123, 9, 5, 1, ".12300E-1"},
        {2e-9, 9, 5, 1, ".20000E-8"},
        {1.2345e9, 9, 4, 2, ".1235E+10"},  // stored exactly: a tie, away from zero
        {-123.45, 10, 5, 1, "-123.45   "},
        {-0.05, 9, 4, 1, "-.5000E-1"},
        {-2e9, 9, 3, 2, "-.200E+10"},
        // the upper end of fixed point: 10^d - 0.5
        {999999.4, 10, 6, 1, "999999.   "},
        {999999.5, 10, 6, 1, ".100000E+7"},
        {999999.5, 9, 5, 1, ".10000E+7"},
        {99999.4, 9, 5, 1, "99999.   "},
        {-99999.4, 10, 5, 1, "-99999.   "},
        {-99999.5, 10, 5, 1, "-.10000E+6"},
        // the lower end: 0.1 - 0.5 x 10^-(d+1)
        {0.1, 10, 6, 1, ".100000   "},
        {0.0999999, 10, 6, 1, ".999999E-1"},
        {0.09999996, 10, 6, 1, ".100000   "},
        {-0.0999999, 9, 4, 1, "-.1000   "},
        {-0.1, 10, 5, 1, "-.10000   "},
        {-0.5, 10, 5, 1, "-.50000   "},
        // decimals follow the rounded value
        {9.999994, 10, 6, 1, "9.99999   "},
        {9.999996, 10, 6, 1, "10.0000   "},
        {9.9999996, 10, 6, 1, "10.0000   "},
        {99.99994, 10, 6, 1, "99.9999   "},
        {99.99996, 10, 6, 1, "100.000   "},
        // zero: F(w-n).(d-1) and n blanks
        {0.0, 10, 6, 1, "0.00000   "},
        {-0.0, 10, 6, 1, "0.00000   "},
        {0.0, 10, 3, 0, "  0.00    "},
        // plain Gw.d: four blanks, exponent as for Ew.d
        {12.34, 10, 3, 0, "  12.3    "},
        {1234.0, 10, 3, 0, " 0.123E+04"},
        {-1e-120, 10, 3, 0, "-0.100-119"},
        // too narrow, exponent too long, not a number
        {300.0, 7, 6, 1, "*******"},
        {1e10, 9, 5, 1, "*********"},
        {-1e10, 9, 4, 1, "*********"},
        {1e300, 9, 4, 2, "*********"},
        {NaN, 10, 6, 1, "**********"},
        {INF, 10, 6, 1, "**********"},
        {1.0, 4, 6, 2, "****"},
    };
    for (const NumCase& c : cases)
        EXPECT_EQ(FMTG(c.x, c.w, c.d, c.e), c.want) << "G" << c.w << "." << c.d << "E" << c.e << " of " << c.x;
}

TEST(Format, Integer) {
    struct {
        long long n;
        int w;
        const char* want;
    } cases[] = {
        {0, 3, "  0"},
        {42, 5, "   42"},
        {-42, 3, "-42"},
        {-42, 2, "**"},
        {12345, 4, "****"},
        {7, 1, "7"},
        {7, 0, ""},
        {LLONG_MIN, 20, "-9223372036854775808"},
        {LLONG_MIN, 19, "*******************"},
    };
    for (const auto& c : cases) EXPECT_EQ(FMTI(c.n, c.w), c.want) << "I" << c.w << " of " << c.n;
}

TEST(Format, Text) {
    struct {
        const char* s;
        int w;
        const char* want;
    } cases[] = {
        {"abc", 5, "  abc"},  // shorter than the field: right-justified
        {"abcdef", 3, "abc"}, {"abc", 3, "abc"}, {"", 2, "  "}, {"abc", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FMTA(c.s, c.w), c.want) << "A" << c.w << " of '" << c.s << "'";
}

TEST(FormatLines, TitleFormats) {
    std::string name = "Nitrogen" + blanks(17);  // a 25-character name field
    EXPECT_EQ(FMTLINES("(17X,'Ideal Gas Thermodynamic Properties of ',A25)", {FMTTEXT(name)}),
              std::vector<std::string>{blanks(17) + "Ideal Gas Thermodynamic Properties of Nitrogen" + blanks(17)});
    EXPECT_EQ(FMTLINES("(22X,'Thermodynamic Properties of ',A25)", {FMTTEXT(name)}),
              std::vector<std::string>{blanks(22) + "Thermodynamic Properties of Nitrogen" + blanks(17)});
    // a shorter text is right-justified in its field
    EXPECT_EQ(FMTLINES("(22X,'Properties of ',A10)", {FMTTEXT("Argon")}),
              std::vector<std::string>{blanks(22) + "Properties of      Argon"});
}

TEST(FormatLines, HeadingBoxes) {
    std::string head1, head2;
    for (int i = 0; i < 340; ++i) {
        head1.push_back(static_cast<char>('a' + i % 26));
        head2.push_back(static_cast<char>('0' + i % 10));
    }
    std::vector<FMTITEM> heads = {FMTTEXT(head1), FMTTEXT(head2)};

    std::vector<std::string> box = FMTLINES("(1X,78('='),/,2(A79,/),1X,78('='))", heads);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[0], " " + std::string(78, '='));
    EXPECT_EQ(box[1], head1.substr(0, 79));
    EXPECT_EQ(box[2], head2.substr(0, 79));
    EXPECT_EQ(box[3], " " + std::string(78, '='));

    // the file box for no marked property: blanks inside the numbers are ignored
    std::vector<std::string> small = {" =========", "abcdefghi", "012345678", " ========="};
    EXPECT_EQ(FMTLINES("(1X,  9('='),/,2(A  9,/),1X,  9('='))", heads), small);
    EXPECT_EQ(FMTLINES("(1X,  9('='),/,2(A  9,/),1X,  9('='))   ", heads), small);  // blank padding after it

    EXPECT_EQ(FMTLINES("(A 99)", {FMTTEXT(head1)}), std::vector<std::string>{head1.substr(0, 99)});
    EXPECT_EQ(FMTLINES("(A 99)", {FMTTEXT("  Liquid")}), std::vector<std::string>{blanks(91) + "  Liquid"});
}

TEST(FormatLines, Descriptors) {
    struct {
        const char* fmt;
        std::vector<FMTITEM> items;
        std::vector<std::string> want;
    } cases[] = {
        {"(F7.5,E10.3,G10.6E1,I4)",
         {FMTREAL(0.0), FMTREAL(1234.5), FMTREAL(300.0), FMTINT(42)},
         {"0.00000 0.123E+04300.000     42"}},
        {"(a3,f5.1,i3,e9.2e1,g10.3)",  // small letters
         {FMTTEXT("ab"), FMTREAL(2.25), FMTINT(7), FMTREAL(0.5), FMTREAL(12.34)},
         {" ab  2.3  7  0.50E+0  12.3    "}},
        {"(F5.1)", {FMTINT(3)}, {"  3.0"}},  // an integer under a real descriptor
        {"(A,'|',A)", {FMTTEXT("ab"), FMTTEXT("")}, {"ab|"}},
        {"(2A3,I2)", {FMTTEXT("x"), FMTTEXT("y"), FMTINT(5)}, {"  x  y 5"}},
        {"(3('ab'),2X,'c')", {}, {"ababab  c"}},
        {"( 2 ( 'a b' ) )", {}, {"a ba b"}},  // blanks inside a literal are kept
        {"('It''s ',A)", {FMTTEXT("x")}, {"It's x"}},
        {"(\"say \"\"hi\"\"\",'\"')", {}, {"say \"hi\"\""}},
        {"(5X,A)", {FMTTEXT("ab")}, {"     ab"}},
        {"(A,3X,A)", {FMTTEXT("ab"), FMTTEXT("cd")}, {"ab   cd"}},
        {"(A,5X)", {FMTTEXT("ab")}, {"ab"}},  // blanks not followed by anything are not written
        {"(X,A)", {FMTTEXT("ab")}, {" ab"}},
        {"('a'/'b')", {}, {"a", "b"}},
        {"(A,2/A)", {FMTTEXT("x"), FMTTEXT("y")}, {"x", "", "y"}},
        {"(/)", {}, {"", ""}},
        {"()", {}, {""}},
        {"(A3) and more", {FMTTEXT("x")}, {"  x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FMTLINES(c.fmt, c.items), c.want) << c.fmt;
}

TEST(FormatLines, ItemsRunningOutOrLeftOver) {
    struct {
        const char* fmt;
        std::vector<FMTITEM> items;
        std::vector<std::string> want;
    } cases[] = {
        // output stops at the first data descriptor without an item
        {"(A3,' | ',A3,' | ',A3)", {FMTTEXT("a"), FMTTEXT("bb")}, {"  a |  bb | "}},
        {"(A)", {}, {""}},
        {"(A,/,A)", {FMTTEXT("x")}, {"x", ""}},
        {"(1X,78('='),/,2(A79,/),1X,78('='))", {}, {" " + std::string(78, '='), ""}},
        {"(I2,' more')", {FMTINT(1)}, {" 1 more"}},
        {"(I2,:,' more')", {FMTINT(1)}, {" 1"}},
        {"(I2,:,' more')", {FMTINT(1), FMTINT(2)}, {" 1 more", " 2"}},
        // items left at the end: a new record from the last outer group, with its repeat count
        {"(I3)", {FMTINT(1), FMTINT(2), FMTINT(3)}, {"  1", "  2", "  3"}},
        {"(A,2(1X,I2))",
         {FMTTEXT("r"), FMTINT(1), FMTINT(2), FMTINT(3), FMTINT(4), FMTINT(5)},
         {"r  1  2", "  3  4", "  5"}},
        {"(A,(I2,(1X,I1)))", {FMTTEXT("a"), FMTINT(1), FMTINT(2), FMTINT(3), FMTINT(4)}, {"a 1 2", " 3 4"}},
        {"('x',2(I1),'y')", {FMTINT(1), FMTINT(2), FMTINT(3)}, {"x12y", "3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FMTLINES(c.fmt, c.items), c.want) << c.fmt;
}

TEST(FormatLines, MalformedOrMisusedGivesNothing) {
    const char* bad[] = {
        "",         "   ",    "A5",     "(A5",    "(Q5)",      "(F7)",    "(F7.)",   "(E9.0)",    "(G9.4E)", "(I0)",
        "(A0)",     "(0X)",   "(0(A))", "(3'x')", "(,A)",      "(A,,A)",  "(A,)",    "(2(A)",     "(A5A5)",  "(A5 A5)",
        "(F7.2E2)", "('abc)", "(2())",  "(I5.3)", "(100000X)", "(1X,3:)", "(A5'x')", "(2(A),(A)", ")",
    };
    for (const char* f : bad) {
        EXPECT_TRUE(FMTLINES(f, {}).empty()) << f;
        EXPECT_TRUE(FMTLINES(f, {FMTTEXT("x"), FMTREAL(1.0)}).empty()) << f;
    }
}

TEST(FormatLines, MalformedOrMisusedGivesNothingForItems) {
    struct {
        const char* fmt;
        std::vector<FMTITEM> items;
    } cases[] = {
        {"(I5)", {FMTREAL(1.0)}},      // a real under I
        {"(A)", {FMTREAL(1.0)}},       // a number under A
        {"(F5.1)", {FMTTEXT("1.0")}},  // a text under F
        {"(E9.2)", {FMTTEXT("1.0")}},
        {"('x')", {FMTTEXT("left over")}},                 // items but no data descriptor
        {"((A),'x',(1X))", {FMTTEXT("a"), FMTTEXT("b")}},  // the part used again holds no data descriptor
    };
    for (const auto& c : cases) EXPECT_TRUE(FMTLINES(c.fmt, c.items).empty()) << c.fmt;
}

TEST(FormatLines, NestingAndSizeLimits) {
    std::string ten = std::string(10, '(') + "A" + std::string(10, ')');
    EXPECT_EQ(FMTLINES("(" + ten + ")", {FMTTEXT("x")}), std::vector<std::string>{"x"});
    std::string deep = std::string(40, '(') + "A" + std::string(40, ')');
    EXPECT_TRUE(FMTLINES(deep, {FMTTEXT("x")}).empty());
    EXPECT_TRUE(FMTLINES("(99999(99999(99999X)))", {}).empty());
    EXPECT_TRUE(FMTLINES("(99999(99999('ab')))", {}).empty());
    EXPECT_TRUE(FMTLINES("(99999(99999(/)))", {}).empty());
    EXPECT_EQ(FMTLINES("(300('='))", {}), std::vector<std::string>{std::string(300, '=')});
}

// A report line goes out under a format of one A descriptor, which has a short way of its own: it must give what
// the same field gives inside a longer format (a line cut to the width, or right-justified in it), and a number
// under it is still refused.
TEST(FormatLines, OneTextField) {
    const std::string line = "          .178708   232.693   .93030E-1 ";
    for (int w : {1, 9, 39, 40, 41, 79}) {
        const std::string fmt = "(A" + std::to_string(w) + ")", longer = "(A" + std::to_string(w) + ",:,'x')";
        const std::vector<std::string> want = FMTLINES(longer, {FMTTEXT(line)});
        ASSERT_EQ(want.size(), 1u) << w;
        EXPECT_EQ(FMTLINES(fmt, {FMTTEXT(line)}), want) << w;
        EXPECT_EQ(FMTLINES(fmt, {FMTTEXT(line)}), std::vector<std::string>{FMTA(line, w)}) << w;
    }
    EXPECT_EQ(FMTLINES("(A)", {FMTTEXT(line)}), std::vector<std::string>{line});
    EXPECT_EQ(FMTLINES("( a 9 )", {FMTTEXT("abc")}), std::vector<std::string>{"      abc"});
    EXPECT_TRUE(FMTLINES("(A9)", {FMTREAL(1.0)}).empty());
    EXPECT_EQ(FMTLINES("(A3)", {FMTTEXT("abcd"), FMTTEXT("ef")}), (std::vector<std::string>{"abc", " ef"}));
}
