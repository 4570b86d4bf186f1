// The library's names: every form a user types leads to its fluid, a name several fluids share is refused with
// them all, a name of none gets the three nearest, and the list of each fluid's names holds only names that lead
// to it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../support/fluid_files.h"
#include "fluid/names.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "state/load.h"

namespace {

TEST(FluidMatch, EveryFormOfANameLeadsToItsFile) {
    struct Case {
        const char* typed;
        const char* file;
    };
    const Case cases[] = {
        // file names and the data's names, any letter case, with or without hyphens and blanks
        {"Water", "Water"},
        {"WATER", "Water"},
        {"carbon dioxide", "Co2"},
        {"CarbonDioxide", "Co2"},
        {"n-butane", "nButane"},
        {"n butane", "nButane"},
        {"parahydrogen", "Parahyd"},
        {"IsoButane", "iButane"},
        {"n-Propane", "Propane"},
        {"Cyclohexane", "Cyclohex"},
        {"R-134a", "R134a"},
        {"r 22", "R22"},
        // aliases of the data
        {"SF6", "SulfurHexafluoride"},
        {"H2S", "HydrogenSulfide"},
        {"hexane", "n-Hexane"},
        {"NH3", "Ammonia"},
        // ASHRAE refrigerant numbers
        {"R744", "Co2"},
        {"R717", "Ammonia"},
        {"R718", "Water"},
        {"R290", "Propane"},
        {"R600", "nButane"},
        {"R600a", "iButane"},
        {"R1270", "Propylne"},
        {"R170", "Ethane"},
        {"R50", "Methane"},
        {"R728", "Nitrogen"},
        {"R729", "Air"},
        {"R732", "Oxygen"},
        {"R740", "Argon"},
        {"R-744", "Co2"},
        {"RC270", "CycloPropane"},
        // formulas (Hill order, and as users write them)
        {"N2", "Nitrogen"},
        {"CO2", "Co2"},
        {"CH4", "Methane"},
        {"H2O", "Water"},
        {"D2O", "HeavyWater"},
        {"He", "Helium"},
        {"C3H8", "Propane"},
        {"C2H2F4", "R134a"},
        {"CHClF2", "R22"},
        // CAS numbers
        {"7732-18-5", "Water"},
        {"811-97-2", "R134a"},
        {"124-38-9", "Co2"},
        {"74-98-6", "Propane"},
        // HFC-, HCFC-, CFC-, FC-, HFO-, HCFO- and HC- names
        {"HFC-134a", "R134a"},
        {"hfc134a", "R134a"},
        {"HCFC-22", "R22"},
        {"CFC-12", "R12"},
        {"FC-14", "R14"},
        {"HFO-1234yf", "R1234yf"},
        {"HFO-1234ze(E)", "R1234ze(E)"},
        {"HCFO-1233zd(E)", "R1233zd(E)"},
        {"HC-290", "Propane"},
        {"HFC-227ea", "R227EA"},
    };
    for (const Case& c : cases) {
        const FluidMatch m = FLMATCH(c.typed);
        EXPECT_EQ(m.file, c.file) << c.typed;
        EXPECT_TRUE(m.files.empty()) << c.typed;
        EXPECT_TRUE(m.nearest.empty()) << c.typed;
    }
}

// Isomers share their formula: the name is refused with each fluid it could mean.
TEST(FluidMatch, ANameOfSeveralFluidsIsRefusedWithThemAll) {
    struct Case {
        const char* typed;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"C4H10", {"iButane", "nButane"}},
        {"c4h8", {"1-Butene", "IsoButene", "cis-2-Butene", "trans-2-Butene"}},
        {"C3H6", {"CycloPropane", "Propylne"}},
        {"C2H6O", {"DimethylEther", "Ethanol"}},
        {"C3H2F4", {"R1234yf", "R1234ze(E)", "R1234ze(Z)"}},
    };
    for (const Case& c : cases) {
        FluidMatch m = FLMATCH(c.typed);
        EXPECT_EQ(m.file, "") << c.typed;
        std::sort(m.files.begin(), m.files.end());
        EXPECT_EQ(m.files, c.files) << c.typed;
    }
    EXPECT_EQ(FLAMBIGUOUS("C4H10", {"nButane", "iButane"}), "'C4H10' could mean nButane or iButane");
}

TEST(FluidMatch, ANameOfNoneGetsTheThreeNearest) {
    struct Case {
        const char* typed;
        const char* first;  // the nearest
    };
    const Case cases[] = {
        {"Watr", "Water"}, {"R134", "R134a"}, {"Nitrogn", "Nitrogen"}, {"R1234y", "R1234yf"}, {"propan", "Propane"}};
    for (const Case& c : cases) {
        const FluidMatch m = FLMATCH(c.typed);
        EXPECT_EQ(m.file, "") << c.typed;
        ASSERT_EQ(m.nearest.size(), 3u) << c.typed;
        EXPECT_EQ(m.nearest[0], c.first) << c.typed;
        // each suggestion is a name that leads to one fluid, and no two lead to the same
        std::vector<std::string> files;
        for (const std::string& n : m.nearest) {
            const FluidMatch s = FLMATCH(n);
            EXPECT_NE(s.file, "") << n;
            EXPECT_EQ(std::count(files.begin(), files.end(), s.file), 0) << n;
            files.push_back(s.file);
        }
    }
    EXPECT_EQ(FLNEAREST({"R134a", "R13", "R114"}), "R134a, R13 or R114");
    EXPECT_EQ(FLMATCH("").file, "");
    EXPECT_TRUE(FLMATCH("").nearest.empty());
}

// The list names each shipped file once, and every name it gives a fluid leads back to that fluid; the fluid name
// each reference file carries (the `name` column of `veldoran fluids`) is one of them.
TEST(FluidNameList, EveryListedNameLeadsToItsFluid) {
    const std::vector<FluidNames> list = FLNAMELIST();
    std::vector<std::string> files;
    for (const FluidNames& f : list) {
        files.push_back(f.file);
        ASSERT_FALSE(f.names.empty()) << f.file;
        EXPECT_EQ(f.names[0], f.file);
        for (const std::string& n : f.names) EXPECT_EQ(FLMATCH(n).file, f.file) << n;
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, shipped_fluids());
    FS.MSGON = false;
    for (const FluidNames& f : list) {
        std::string name = f.file;
        READREF(1, name);
        ASSERT_EQ(name, f.file);
        EXPECT_EQ(FLMATCH(FS.FLNAME[FS.IFLUID]).file, f.file) << FS.FLNAME[FS.IFLUID];
    }
    FS.MSGON = true;
}

// The formula and CAS number of a fluid as the data give them.
TEST(FluidNameList, FormulaAndCasNumber) {
    const std::vector<FluidNames> list = FLNAMELIST();
    const auto of = [&](const std::string& file) {
        return *std::find_if(list.begin(), list.end(), [&](const FluidNames& f) { return f.file == file; });
    };
    EXPECT_EQ(of("Water").formula, "H2O");
    EXPECT_EQ(of("Water").cas, "7732-18-5");
    EXPECT_EQ(of("R134a").formula, "C2H2F4");
    EXPECT_EQ(of("R1130(E)").formula, "C2H2Cl2");  // from the data's ClCH=CHCl
    EXPECT_EQ(of("Air").formula, "");              // a mixture has none
    EXPECT_EQ(of("Air").cas, "");
    const FluidNames r134a = of("R134a");
    for (const char* n : {"R134a", "HFC-134a", "C2H2F4", "811-97-2"})
        EXPECT_NE(std::find(r134a.names.begin(), r134a.names.end(), n), r134a.names.end()) << n;
    // a formula of isomers is no name of either
    const FluidNames butane = of("nButane");
    EXPECT_EQ(std::find(butane.names.begin(), butane.names.end(), "C4H10"), butane.names.end());
}

TEST(FluidNumbers, TheNumbersOfTheFluidsMenu) {
    EXPECT_EQ(FLNUMBERED(20), "Water");
    EXPECT_EQ(FLNUMBERED(21), "Co2");
    EXPECT_EQ(FLNUMBERED(7), "Parahyd");
    for (int n : {-1, 0, 9, 18, 19, 23, 30, 31}) EXPECT_EQ(FLNUMBERED(n), "") << n;
}

}  // namespace
