#include <gtest/gtest.h>

#include "ui/veldoran.h"

TEST(Length, LastNonBlankOfATenCharacterName) {
    struct {
        const char* str;
        int n;
    } cases[] = {{"          ", 0}, {"", 0},           {"K         ", 1},  {"MPa       ", 3},
                 {" kJ/kg    ", 6}, {"kJ/(kg-K) ", 9}, {"1234567890", 10}, {"1234567890xyz", 10}};
    for (const auto& c : cases) {
        int n = -1;
        LENGTH(c.str, n);
        EXPECT_EQ(n, c.n) << '"' << c.str << '"';
    }
}

// The banner box keeps its 58-column frame on every row (counted in characters, not bytes).
TEST(Banner, EveryRowIsFiftyEightColumnsInsideItsIndent) {
    std::string cmd = std::string("printf 'q\\n' | '") + VELD_BINARY + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    int rows = 0;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(start, end - start);
        start = end + 1;
        if (line.rfind("          \xE2\x95", 0) != 0) continue;  // rows start with a frame character
        int chars = 0;
        for (unsigned char c : line.substr(10)) chars += (c & 0xC0) != 0x80;
        EXPECT_EQ(chars, 58) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 20);
}
