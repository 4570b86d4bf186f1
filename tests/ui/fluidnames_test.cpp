// The library's names: typed names and aliases lead to the shipped file, and the "?" listing shows every file once.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../support/fluid_files.h"
#include "ui/fluidnames.h"

namespace {

TEST(FluidNames, TypedNamesAndAliasesLeadToTheFile) {
    struct Case {
        const char* typed;
        const char* file;
    };
    const Case cases[] = {
        {"r1234ZE(e)", "R1234ze(E)"}, {"H2S", "HydrogenSulfide"}, {"hexane", "n-Hexane"}, {"SF6", "SulfurHexafluoride"},
        {"co", "CarbonMonoxide"},     {"PROPANE", "Propane"},     {"co2", "Co2"},         {"r601a", "Isopentane"},
        {"mine.ref", "mine.ref"},
    };
    const std::vector<std::string> files = shipped_fluids();
    for (const Case& c : cases) {
        EXPECT_EQ(FLALIAS(c.typed), c.file) << c.typed;
        if (std::string(c.typed) != "mine.ref") {
            EXPECT_TRUE(std::binary_search(files.begin(), files.end(), c.file)) << c.file;
        }
    }
}

TEST(FluidNames, TheListingShowsEveryShippedFileOnceInColumns) {
    const std::vector<std::string> lines = FLCOLUMNS(80);
    std::vector<std::string> listed;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
        std::istringstream in(line);
        for (std::string w; in >> w;) listed.push_back(w);
    }
    EXPECT_LT(lines.size(), listed.size() / 2) << "at least two columns";
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, shipped_fluids());
}

}  // namespace
