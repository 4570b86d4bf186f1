// Choosing the working fluid: every name the fluids menu shows, names typed as paths, and the way out of the
// prompt that asks again for a file that is not there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../support/tempdir.h"

namespace {

// The fluid names the status screens of a run show, in order.
std::vector<std::string> working_fluids(const std::string& screen) {
    std::vector<std::string> names;
    const std::string lead = "  WORKING FLUID:  ";
    for (size_t at = screen.find(lead); at != std::string::npos; at = screen.find(lead, at + 1)) {
        std::string name = screen.substr(at + lead.size(), screen.find('\n', at) - at - lead.size());
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

// Loads a fluid from the options menu, then shows the status screen.
std::string load_and_status(const std::string& answer) { return "2\n1\n" + answer + "\n3\n"; }

// Every name of the fluids menu loads the fluid its number loads: as shown, in capitals, in small letters and
// without its hyphens and blanks; the refrigerants by name in any case, with or without a hyphen.
TEST(FluidNames, EveryMenuNameLoadsItsFluid) {
    const struct {
        const char* number;
        const char* name;
    } menu[] = {
        {"1", "Air"},          {"2", "Nitrogen"},     {"3", "Argon"},           {"4", "Oxygen"},    {"5", "Neon"},
        {"6", "Hydrogen"},     {"7", "Parahydrogen"}, {"8", "Helium"},          {"10", "Methane"},  {"11", "Ethane"},
        {"12", "Propane"},     {"13", "n-Butane"},    {"14", "i-Butane"},       {"15", "Ethylene"}, {"16", "Propylene"},
        {"17", "Cyclohexane"}, {"20", "Water"},       {"21", "Carbon Dioxide"}, {"22", "Ammonia"},  {"R134a", "R-134a"},
        {"R22", "r 22"},       {"R141b", "R141B"},    {"RC318", "rc318"},
    };
    const auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const auto joined = [](std::string s) {
        std::string out;
        for (char c : s)
            if (c != '-' && c != ' ') out.push_back(c);
        return out;
    };
    std::string keys = "nul\n\n2\n";  // starts with nitrogen
    const int forms = 5;
    for (const auto& m : menu) {
        keys += load_and_status(m.number);
        for (const std::string& name : {std::string(m.name), upper(m.name), lower(m.name), joined(m.name)})
            keys += load_and_status(name);
    }
    TempDir tmp(false);
    std::string screen;
    ASSERT_EQ(run_program(tmp.path(), keys + "5\n", screen), 0);
    EXPECT_EQ(screen.find("not found"), std::string::npos) << screen;
    const std::vector<std::string> names = working_fluids(screen);
    ASSERT_EQ(names.size(), std::size(menu) * forms);
    for (size_t k = 0; k < std::size(menu); ++k) {
        EXPECT_FALSE(names[k * forms].empty()) << menu[k].number;
        if (k > 0) {
            EXPECT_NE(names[k * forms], names[(k - 1) * forms]) << menu[k].number;
        }
        for (int f = 1; f < forms; ++f) EXPECT_EQ(names[k * forms + f], names[k * forms]) << menu[k].name << f;
    }
}

// A name is the whole answer: a path with slashes and blanks, in quotes or not, reaches the file.
TEST(FluidNames, PathsAreReadWhole) {
    TempDir tmp(false);
    const std::string ref = slurp(std::string(VELD_TEST_DIR) + "fixtures/ref_basic");
    ASSERT_EQ(mkdir((tmp.path() + "/sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((tmp.path() + "/my fluids").c_str(), 0755), 0);
    std::ofstream(tmp.path() + "/x") << ref;
    std::ofstream(tmp.path() + "/my fluids/test, one") << ref;
    std::string screen;
    // From a folder below: ../x, then the path with a blank and a comma, bare and in quotes.
    ASSERT_EQ(run_program(tmp.path() + "/sub",
                          "nul\n\n../x\n3\n" + load_and_status("  ../my fluids/test, one  ") +
                              load_and_status("'../my fluids/test, one'") + "5\n",
                          screen),
              0);
    EXPECT_EQ(screen.find("not found"), std::string::npos) << screen;
    EXPECT_EQ(working_fluids(screen), std::vector<std::string>(3, "Testium"));
    // The prompt that asks again reads a whole line too.
    ASSERT_EQ(run_program(tmp.path() + "/sub", "nul\n\nnosuch\n../my fluids/test, one\n3\n5\n", screen), 0);
    EXPECT_NE(screen.find(" ERROR:  Fluid specific reference file not found: nosuch\n"), std::string::npos);
    EXPECT_EQ(working_fluids(screen), std::vector<std::string>{"Testium"});
}

// At the prompt for another file name an empty answer or 0 goes back to the fluids menu, where 0 keeps the
// fluid in memory.
TEST(FluidNames, AWayOutOfTheFileNamePrompt) {
    TempDir tmp(false);
    std::ofstream(tmp.path() + "/Nitrogen") << slurp(std::string(VELD_TEST_DIR) + "fixtures/ref_basic");
    const struct {
        const char* keys;
        size_t asked;  // times the file name was asked for again
        std::vector<std::string> fluids;
    } cases[] = {
        {"nosuch\n\n2\n3\n", 1, {"Testium"}},                  // start-up: Enter, then a number
        {"nosuch\n0\n0\n2\n3\n", 1, {"Testium"}},              // 0, then 0 at the menu: refused without a fluid
        {"2\n2\n1\nnosuch\n\n0\n3\n", 1, {"Testium"}},         // options: the loaded fluid is kept
        {"2\n2\n1\nnosuch\nnone\n0\n0\n3\n", 2, {"Testium"}},  // asked twice, then out
    };
    for (const auto& c : cases) {
        std::string screen;
        ASSERT_EQ(run_program(tmp.path(), std::string("nul\n\n") + c.keys + "5\n", screen), 0) << c.keys;
        size_t asked = 0;
        for (size_t at = screen.find("Re-enter"); at != std::string::npos; at = screen.find("Re-enter", at + 1))
            ++asked;
        EXPECT_EQ(asked, c.asked) << c.keys;
        EXPECT_EQ(working_fluids(screen), c.fluids) << c.keys;
    }
    // A configuration that names a file no longer there: Enter at the prompt leads to the fluids menu.
    std::ofstream(tmp.path() + "/conf.sav")
        << "#    File Name\nGone\nnul\n1 1 1 0 0 1 1 1 0 1 0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n1\n";
    std::string screen;
    ASSERT_EQ(run_program(tmp.path(), "nul\n\n\n2\n3\n5\n", screen), 0);
    EXPECT_NE(screen.find("reference file not found: Gone\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  FLUIDS MENU"), std::string::npos);  // restoring the device turned the screen on
    EXPECT_EQ(working_fluids(screen), std::vector<std::string>{"Testium"});
}

// Typed names with control characters are echoed visibly and refused as file names; so are names longer than 80
// characters, whole, where they used to be cut. Nothing is created under such a name.
TEST(FileNames, ControlCharactersAndLongNamesAreRefused) {
    TempDir tmp(false);
    std::ofstream(tmp.path() + "/Nitrogen") << slurp(std::string(VELD_TEST_DIR) + "fixtures/ref_basic");
    const std::string long81 = std::string(77, 'n') + ".txt", long80 = std::string(76, 'm') + ".txt";
    const struct {
        std::string keys;     // after the start-up answers; "2\n" first loads nitrogen
        const char* fault;    // the refusal expected, "" for none
        const char* shown;    // what the screen shows of the name
        const char* created;  // the output file the run leaves, "" for none
    } cases[] = {
        {"Nitro\x1b[2Jgen\n\n2\n", "HOLDS A CONTROL CHARACTER", "Nitro^[[2Jgen", ""},    // fluids menu
        {"nosuch\nNit\x07rogen\n\n2\n", "HOLDS A CONTROL CHARACTER", "Nit^Grogen", ""},  // asked again
        {"2\n2\n2\n2\nout\x07.txt\n\n", "HOLDS A CONTROL CHARACTER", "out^G.txt", ""},   // output file
        {"2\n2\n2\n2\n" + long81 + "\n\n", "IS LONGER THAN 80 CHARACTERS", "nnnnnnnnnnnnnnnnnnnn", ""},
        {"2\n2\n2\n2\n" + long80 + "\n", "", "", long80.c_str()},               // 80 characters: fine
        {"2\n4\nmy\x1b.cfg\n\n", "HOLDS A CONTROL CHARACTER", "my^[.cfg", ""},  // configuration file
    };
    for (const auto& c : cases) {
        TempDir run_dir(false);
        std::ofstream(run_dir.path() + "/Nitrogen") << slurp(std::string(VELD_TEST_DIR) + "fixtures/ref_basic");
        std::string screen;
        ASSERT_EQ(run_program(run_dir.path(), "nul\n\n" + c.keys + "5\n", screen), 0) << c.keys;
        EXPECT_EQ(screen.find('\x1b'), std::string::npos) << c.keys;
        EXPECT_EQ(screen.find('\x07'), std::string::npos) << c.keys;
        if (*c.fault) {
            EXPECT_NE(screen.find(std::string(" *** FILE NAME ") + c.shown), std::string::npos) << screen;
            EXPECT_NE(screen.find(std::string(c.fault) + " ***"), std::string::npos) << c.keys;
        } else {
            EXPECT_EQ(screen.find(" *** FILE NAME "), std::string::npos) << c.keys;
        }
        // Only the reference file, the input and the screen capture are left, and the output file when allowed.
        const std::string cmd = "cd '" + run_dir.path() + "' && LC_ALL=C ls -A > '" + tmp.path() + "/ls'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::string want = "Nitrogen\ninput\nscreen\n";
        if (*c.created) want = "Nitrogen\ninput\n" + std::string(c.created) + "\nscreen\n";
        EXPECT_EQ(slurp(tmp.path() + "/ls"), want) << c.keys;
    }
}

// The fluids menu reads a typed name through the library's names: formulas, refrigerant numbers, HFC- names, CAS
// numbers and the data's names; a formula of isomers is refused with each fluid it could mean, and the menu is
// shown again with the fluid in memory kept.
TEST(FluidNames, TheMenuTakesEveryNameOfTheLibrary) {
    const struct {
        const char* typed;
        const char* fluid;  // the fluid name the status screen shows
    } cases[] = {
        {"carbon dioxide", "Carbon Dioxide"},
        {"NH3", "Ammonia"},
        {"R744", "Carbon Dioxide"},
        {"HFC-134a", "R134a"},
        {"7732-18-5", "Water"},
        {"n-propane", "Propane"},
        {"SF6", "SulfurHexafluoride"},
        {"hfo-1234YF", "R1234yf"},
    };
    std::string keys = "nul\n\n2\n";  // starts with nitrogen
    std::vector<std::string> want;
    for (const auto& c : cases) {
        keys += load_and_status(c.typed);
        want.push_back(c.fluid);
    }
    keys += "2\n1\nC4H10\n\n0\n3\n";  // refused, then 0 keeps the fluid in memory
    want.push_back(want.back());
    TempDir tmp(false);
    std::string screen;
    ASSERT_EQ(run_program(tmp.path(), keys + "5\n", screen), 0);
    EXPECT_EQ(screen.find("not found"), std::string::npos) << screen;
    EXPECT_EQ(working_fluids(screen), want);
    EXPECT_NE(screen.find(" 'C4H10' could mean nButane or iButane: enter one of them\n"), std::string::npos) << screen;
}

}  // namespace
