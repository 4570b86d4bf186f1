#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/listread.h"

TEST(ListRead, SplitsRecords) {
    struct {
        const char* line;
        std::vector<std::string> want;
    } cases[] = {
        {"1, 2", {"1", "2"}},
        {"  1   2  ", {"1", "2"}},
        {"1,,2", {"1", "2"}},  // a run of separators counts as one
        {"1\t2 ,\t 3", {"1", "2", "3"}},
        {",1", {"1"}},
        {"", {}},
        {"   ", {}},
        {", ,\t", {}},
        {"1 2 / 3", {"1", "2"}},  // "/" ends the record
        {"1/2", {"1"}},
        {"/ 1", {}},
        {"'a b, c' d", {"a b, c", "d"}},  // quotes keep blanks and commas
        {"\"x/y\" z", {"x/y", "z"}},
        {"'it''s'", {"it's"}},
        {"'' x", {"", "x"}},
        {"'open end", {"open end"}},
    };
    for (const auto& c : cases) EXPECT_EQ(LSTSPLIT(c.line), c.want) << "'" << c.line << "'";
}

TEST(ListRead, ReadsReals) {
    struct {
        const char* text;
        double want;
    } cases[] = {
        {"1", 1.0},        {"-1", -1.0},        {"+2.5", 2.5},   {".5", 0.5},     {"5.", 5.0},     {"-.5", -0.5},
        {"007", 7.0},      {"0", 0.0},          {"1e3", 1000.0}, {"1E3", 1000.0}, {"1d3", 1000.0}, {"1D-3", 0.001},
        {"1.5e+2", 150.0}, {"-2.5D+01", -25.0}, {".5e1", 5.0},   {"5.E-1", 0.5},  {"1e-400", 0.0},  // an underflow
                                                                                                    // gives zero
    };
    for (const auto& c : cases) {
        double x = -99.0;
        EXPECT_TRUE(LSTREAL(c.text, x)) << c.text;
        EXPECT_DOUBLE_EQ(x, c.want) << c.text;
    }
}

TEST(ListRead, RefusesWhatIsNotAReal) {
    const char* bad[] = {"",    "abc", "1.2.3", "e5",    "1e",    "1e+",    "+",   "-",   ".",    "12abc",
                         "1 2", "1,5", "--1",   "1e3.5", "1e999", "-1e999", "inf", "nan", "0x10", "1.5f"};
    for (const char* t : bad) {
        double x = -99.0;
        EXPECT_FALSE(LSTREAL(t, x)) << t;
        EXPECT_EQ(x, -99.0) << t;  // untouched
    }
}

// Of the refused texts, those that spell a value too large or not finite, told apart from plain text.
TEST(ListRead, TellsNonFiniteValuesFromText) {
    const char* nonfinite[] = {"1e400", "-1e999", "1D309", "inf", "-INF", "+Infinity", "NaN", "nan", "-nan"};
    for (const char* t : nonfinite) EXPECT_TRUE(LSTNONFIN(t)) << t;
    const char* other[] = {"", "abc", "1e308", "12", "1e-400", "infinit", "nan1", "in", "--inf", "1e", "."};
    for (const char* t : other) EXPECT_FALSE(LSTNONFIN(t)) << t;
}

TEST(ListRead, NameOfAWholeLine) {
    const struct {
        const char* line;
        const char* want;
    } cases[] = {
        {"fluids/Water", "fluids/Water"},
        {"  ../x  ", "../x"},
        {"Carbon Dioxide", "Carbon Dioxide"},
        {"'my file'", "my file"},
        {"\"a,b/c\"", "a,b/c"},
        {"'unclosed", "'unclosed"},
        {"", ""},
        {" \t ", ""},
        {"'", "'"},
    };
    for (const auto& c : cases) EXPECT_EQ(LSTNAME(c.line), c.want) << c.line;
}

TEST(ListRead, ReadsIntegers) {
    struct {
        const char* text;
        int want;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        int n = -99;
        EXPECT_TRUE(LSTINT(c.text, n)) << c.text;
        EXPECT_EQ(n, c.want) << c.text;
    }
}

TEST(ListRead, RefusesWhatIsNotAnInteger) {
    const char* bad[] = {"1.5",         "1e3",
                         "1d2",         "12abc",
                         "abc",         "",
                         "-",           "+",
                         " 1",          "1 ",
                         "--1",         "2147483648",
                         "-2147483649", "99999999999999999999"};
    for (const char* t : bad) {
        int n = -99;
        EXPECT_FALSE(LSTINT(t, n)) << t;
        EXPECT_EQ(n, -99) << t;  // untouched
    }
}

TEST(ListRead, ReadsSeveralReals) {
    struct {
        const char* line;
        int count;
        int want;
        std::vector<double> values;  // the first three slots afterwards; -99 where nothing was stored
    } cases[] = {
        {"1 2 3", 3, 3, {1.0, 2.0, 3.0}},
        {"1, 2", 3, 2, {1.0, 2.0, -99.0}},     // the record ends early
        {"1 2 3 4", 2, 2, {1.0, 2.0, -99.0}},  // values beyond the count are ignored
        {"", 2, 0, {-99.0, -99.0, -99.0}},
        {"1 abc 3", 3, -1, {1.0, -99.0, -99.0}},  // the values before the failure are stored
        {"x", 1, -1, {-99.0, -99.0, -99.0}},
        {"1, 2d1 / 9", 3, 2, {1.0, 20.0, -99.0}},
        {"1 2", 0, 0, {-99.0, -99.0, -99.0}},
        {" -.5E1\t7.", 2, 2, {-5.0, 7.0, -99.0}},
    };
    for (const auto& c : cases) {
        double x[3] = {-99.0, -99.0, -99.0};
        EXPECT_EQ(LSTREALS(c.line, x, c.count), c.want) << c.line;
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(x[k], c.values[k]) << c.line << " slot " << k;
    }
}

TEST(ListRead, FirstWord) {
    struct {
        const char* line;
        const char* want;
    } cases[] = {
        {"  hello world", "hello"},
        {"", ""},
        {"   ", ""},
        {"'two words' x", "two words"},
        {",abc", "abc"},
        {"/abc", ""},
        {"abc/def", "abc"},
        {"R134a", "R134a"},
    };
    for (const auto& c : cases) EXPECT_EQ(LSTWORD(c.line), c.want) << "'" << c.line << "'";
}
