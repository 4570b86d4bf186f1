#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "../support/console_feed.h"
#include "../support/tempdir.h"
#include "fluid/state.h"
#include "platform/files.h"
#include "state/settings.h"
#include "ui/screens.h"
#include "ui/units.h"

namespace {

std::string pad(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

class Config : public ::testing::Test {
  protected:
    TempDir tmp;
    void SetUp() override {
        FS.SCREEN = false;
        FS.WAITON = false;
        FS.REFFIL[1] = "Nitrogen";
        UI.OUTFIL = "nul";
        for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
        for (int k : {1, 2, 3, 6, 7, 8, 10}) UI.IDISP[k] = 1;
        UI.USYS = "2";
        SETUNITS(2);
    }
    void TearDown() override { OUTCLOSE(); }
    static void save(const std::string& answer) {
        ConsoleFeed feed(answer + "\n");
        SAVECO(1, 1);
    }
    static std::string restore(const std::string& answer) {
        ConsoleFeed feed(answer + "\n\n");
        SAVECO(1, 0);
        return feed.screen();
    }
};

const std::string HEAD13 = "#    File Name\n" + pad("Nitrogen", 80) + "\n" +
                           "#    Output file (NUL-screen, PRN-printer)\n" + pad("nul", 80) + "\n" +
                           "#    Displayed variables (1 indicates displayed)\n"
                           "#    P  T  D  V  U  H  S  Cv Cp W  Z  A  G  B  C  F\n"
                           "     1  1  1  0  0  1  1  1  0  1  0  0  0  0  0  0\n"
                           "#    dP/dT dP/dD d2P/dD2  VIS   THCND    ST\n"
                           "      0      0      1      0      0      0\n"
                           "#    JT    k     kT   Beta BulkModS Bs  Kappa  BulkModT   DE\n"
                           "     1     0     0     0     0      0     0       0       1\n"
                           "#      Units selection (1-5, 5 is custom)\n";

TEST_F(Config, ThirteenLinesForAFixedSystem) {
    UI.IDISP[19] = 1;
    UI.IDISP[23] = 1;
    UI.IDISP[31] = 1;
    save("cfg");
    EXPECT_EQ(slurp("cfg"), HEAD13 + "2\n");
    EXPECT_NE(access("cfg.new", F_OK), 0);
}

TEST_F(Config, TwentySixLinesForCustomUnitsAndTheyComeBack) {
    UI.USYS = "5";
    UI.DUNIT = "lbm/ft3";
    UI.BUNIT = "ft3/lbm";
    UI.PUNIT = "psig";
    save("");  // the default name
    const std::string text = slurp("conf.sav");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
    EXPECT_NE(text.find("5\n#    Custom unit selection\n" + pad("psig", 39) + "Pressure units\n" + pad("C", 39) +
                        "Temperature units\n" + pad("lbm/ft3", 39) + "Density units\n" + pad("ft3/lbm", 39) +
                        "2rd Virial units\n"),
              std::string::npos);
    EXPECT_NE(text.find(pad("dyne/cm", 39) + "Surface Tension units\n"), std::string::npos);

    SETUNITS(1);
    UI.USYS = "1";
    FS.REFFIL[1].clear();
    restore("");
    EXPECT_EQ(FS.REFFIL[1], "Nitrogen");
    EXPECT_EQ(UI.USYS, "5");
    EXPECT_EQ(UI.PUNIT, "psig");
    EXPECT_EQ(UI.DUNIT, "lbm/ft3");
    EXPECT_EQ(UI.BUNIT, "ft3/lbm");
    EXPECT_EQ(UI.TUNIT, "C");
    EXPECT_EQ(UI.STUNIT, "dyne/cm");
}

TEST_F(Config, ReaderSkipsCommentsAndBlankLinesAndRestoresTheDevice) {
    std::ofstream("hand.cfg") << "anything at all on line 1\n"
                                 "\n# the fluid\nR134a\n\n"
                                 "report.txt   \n"
                                 "# flags 1-16, with more values than needed\n"
                                 " 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 9 9\n"
                                 "1,1,1,1,1,1\n"
                                 "0 0 0 0 0 0 0 0 0\n"
                                 "#\n3 (engineering)\n";
    restore("hand.cfg");
    EXPECT_EQ(FS.REFFIL[1], "R134a");
    EXPECT_EQ(UI.OUTFIL, "report.txt");
    EXPECT_TRUE(FS.SCREEN);  // restoring the device turns the screen echo on
    EXPECT_EQ(access("report.txt", F_OK), 0);
    EXPECT_EQ(UI.IDISP[1], 0);
    EXPECT_EQ(UI.IDISP[16], 1);
    EXPECT_EQ(UI.IDISP[22], 1);
    EXPECT_EQ(UI.IDISP[31], 0);
    EXPECT_EQ(UI.USYS, "3");
}

TEST_F(Config, MissingFileLeavesNothingBehindAndNulRestoresNothing) {
    restore("");
    EXPECT_NE(access("conf.sav", F_OK), 0);
    EXPECT_EQ(FS.REFFIL[1], "Nitrogen");
    restore("nul");
    EXPECT_NE(access("nul", F_OK), 0);
    EXPECT_EQ(UI.USYS, "2");
    std::ofstream("empty.cfg");
    restore("empty.cfg");  // an empty file counts as none
    EXPECT_NE(access("empty.cfg", F_OK), 0);
}

TEST_F(Config, UnopenableFilesGiveTheDiskError) {
    const std::string shown = restore("no/such/folder/cfg");
    EXPECT_NE(shown.find("  *** DISK ERROR OCCURED WHILE OPENING FILE ***\n"), std::string::npos);
    ConsoleFeed feed("no/such/folder/cfg\n\n");
    SAVECO(1, 1);
    EXPECT_NE(feed.screen().find("  *** DISK ERROR OCCURED WHILE OPENING FILE ***\n"), std::string::npos);
}

// The new file is written beside the old one under a name no file has: a file that happens to have the first
// such name is kept.
TEST_F(Config, SavingKeepsAFileNamedLikeItsTemporaryFile) {
    std::ofstream("cfg.new") << "my own notes\n";
    save("cfg");
    EXPECT_EQ(slurp("cfg").substr(0, 15), "#    File Name\n");
    EXPECT_EQ(slurp("cfg.new"), "my own notes\n");
    EXPECT_NE(access("cfg.new1", F_OK), 0);
}

TEST_F(Config, SavingReplacesTheOldFileWhole) {
    std::ofstream("cfg") << "#    File Name\n" << std::string(5000, 'x') << "\n";
    UI.IDISP[19] = 1;
    UI.IDISP[23] = 1;
    UI.IDISP[31] = 1;
    save("cfg");
    EXPECT_EQ(slurp("cfg"), HEAD13 + "2\n");
}

TEST_F(Config, BadFlagRecordKeepsTheDefaultsAndSaysSo) {
    std::ofstream("bad.cfg") << "#\nR134a\nnul\n1 1 1\n0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n1\n";
    const std::string shown = restore("bad.cfg");
    EXPECT_EQ(FS.REFFIL[1], "R134a");
    EXPECT_EQ(UI.IDISP[6], 1);  // untouched
    EXPECT_NE(shown.find("DISPLAY FLAGS NOT READABLE"), std::string::npos);
}

// Custom unit names of a hand-edited file: a known unit in another letter case is that unit, in the tables'
// spelling; a name of no unit is replaced by the SI molar one with a message, never kept as a label of values in
// another unit.
TEST_F(Config, CustomUnitNamesAreKnownUnitsOrTheSiOnes) {
    const char* const names[12] = {"MPa",   "K",       "mol/dm3", "dm3/mol", "dm6/mol2", "dm3/mol",
                                   "J/mol", "J/mol-K", "m/s",     "Pa-s",    "mW/m-K",   "N/m"};
    const struct {
        int line;  // of the twelve
        const char* written;
        std::string UiSettings::*name;
        const char* taken;
        const char* message;  // "" when none
    } cases[] = {
        {0, "PSIA", &UiSettings::PUNIT, "psia", ""},
        {0, "mpa GAGE", &UiSettings::PUNIT, "MPa gage", ""},
        {1, "k", &UiSettings::TUNIT, "K", ""},
        {2, "KG/M3", &UiSettings::DUNIT, "kg/m3", ""},
        {3, "FT3/LBM", &UiSettings::BUNIT, "ft3/lbm", ""},
        {4, "(dc/d)2", &UiSettings::CUNIT, "(Dc/D)2", ""},
        {9, "POISE", &UiSettings::VSUNIT, "poise", ""},
        {0, "furlong", &UiSettings::PUNIT, "MPa",
         " *** CONFIGURATION FILE u.cfg: PRESSURE UNITS furlong NOT KNOWN; MPa USED ***"},
        {1, "Kelvins", &UiSettings::TUNIT, "K", "TEMPERATURE UNITS Kelvins NOT KNOWN; K USED"},
        {3, "m6/kg2", &UiSettings::BUNIT, "dm3/mol", "2RD VIRIAL UNITS m6/kg2 NOT KNOWN; dm3/mol USED"},
        {11, "psia", &UiSettings::STUNIT, "dyne/cm", "SURFACE TENSION UNITS psia NOT KNOWN; dyne/cm USED"},
    };
    for (const auto& c : cases) {
        std::string text = "#\nR134a\nnul\n1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n5\n";
        for (int k = 0; k < 12; ++k) text += pad(k == c.line ? c.written : names[k], 39) + "label\n";
        std::ofstream("u.cfg") << text;
        const std::string shown = restore("u.cfg");
        EXPECT_EQ(UI.*c.name, c.taken) << c.written;
        if (*c.message)
            EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        else
            EXPECT_EQ(shown.find("NOT KNOWN"), std::string::npos) << shown;
    }
}

// Taken in another letter case, the name is the unit its values are in: psia, 6.894757293168361 kPa.
TEST_F(Config, PressureInCapitalsConvertsAsPsia) {
    std::string text = "#\nR134a\nnul\n1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n5\n";
    for (const char* n :
         {"PSIA", "K", "mol/dm3", "dm3/mol", "dm6/mol2", "dm3/mol", "J/mol", "J/mol-K", "m/s", "Pa-s", "mW/m-K", "N/m"})
        text += std::string(n) + "\n";
    std::ofstream("p.cfg") << text;
    restore("p.cfg");
    ConsoleFeed feed("\n");
    FACT();
    EXPECT_EQ(feed.screen().find("do not exist"), std::string::npos) << feed.screen();
    EXPECT_EQ(UI.PUNIT, "psia");
    EXPECT_NEAR(UI.PFAC, 6.894757293168361e-3, 1e-17);
    EXPECT_EQ(UI.POFF, 0.0);
}

// A file cut after any of its lines restores what it holds; every setting it does not reach keeps its default,
// and one line says so.
TEST_F(Config, FileCutAfterEachLineRestoresWhatItHolds) {
    const char* const lines[26] = {"#    File Name",
                                   "R134a",
                                   "#    Output file (NUL-screen, PRN-printer)",
                                   "report.txt",
                                   "#    Displayed variables (1 indicates displayed)",
                                   "#    P  T  D  V  U  H  S  Cv Cp W  Z  A  G  B  C  F",
                                   "   0  1  0  1  0  1  0  1  0  1  0  1  0  1  0  1",
                                   "#    dP/dT dP/dD d2P/dD2  VIS   THCND    ST",
                                   "      1      1      1      1      1      1",
                                   "#    JT    k     kT   Beta BulkModS Bs  Kappa  BulkModT   DE",
                                   "     1     1     1     1     1      1     1       1       1",
                                   "#      Units selection (1-5, 5 is custom)",
                                   "5",
                                   "#    Custom unit selection",
                                   "psia",
                                   "F",
                                   "lbm/ft3",
                                   "ft3/lbm",
                                   "ft6/lbm2",
                                   "ft3/lbm",
                                   "Btu/lbm",
                                   "Btu/lbm-R",
                                   "ft/s",
                                   "lbm/ft-s",
                                   "lbf/s-F",
                                   "lbf/ft"};
    // The custom names in the order of the file, and the defaults (SI molar) they replace.
    std::string UiSettings::*const names[12] = {&UiSettings::PUNIT,  &UiSettings::TUNIT,  &UiSettings::DUNIT,
                                                &UiSettings::BUNIT,  &UiSettings::CUNIT,  &UiSettings::VUNIT,
                                                &UiSettings::EUNIT,  &UiSettings::SUNIT,  &UiSettings::WUNIT,
                                                &UiSettings::VSUNIT, &UiSettings::TCUNIT, &UiSettings::STUNIT};
    const char* const si[12] = {"MPa",   "K",       "mol/dm3", "dm3/mol", "dm6/mol2", "dm3/mol",
                                "J/mol", "J/mol-K", "m/s",     "Pa-s",    "mW/m-K",   "dyne/cm"};
    const int defaults[] = {1, 2, 3, 6, 7, 8, 10};
    for (int cut = 1; cut <= 26; ++cut) {
        std::string text;
        for (int k = 0; k < cut; ++k) text += std::string(lines[k]) + "\n";
        std::ofstream("cut.cfg") << text;
        std::remove("report.txt");
        FS.REFFIL[1].clear();
        UI.OUTFIL = "nul";
        OUTOPEN("nul");
        for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
        for (int k : defaults) UI.IDISP[k] = 1;
        UI.USYS = "1";
        SETUNITS(1);
        const std::string shown = restore("cut.cfg");
        const std::string at = "cut after line " + std::to_string(cut);
        EXPECT_EQ(shown.find("ENDS EARLY") != std::string::npos, cut < 26) << at;
        EXPECT_EQ(FS.REFFIL[1], cut >= 2 ? "R134a" : "") << at;
        EXPECT_EQ(UI.OUTFIL, cut >= 4 ? "report.txt" : "nul") << at;
        for (int k = 1; k <= NPROP; ++k) {
            const int reached = k <= 16 ? 7 : k <= 22 ? 9 : 11;
            const bool dflt = std::find(std::begin(defaults), std::end(defaults), k) != std::end(defaults);
            EXPECT_EQ(UI.IDISP[k], cut >= reached ? (k <= 16 ? k % 2 == 0 : 1) : dflt) << at << ", flag " << k;
        }
        EXPECT_EQ(UI.USYS, cut >= 13 ? "5" : "1") << at;
        for (int j = 0; j < 12; ++j) EXPECT_EQ(UI.*names[j], cut >= 15 + j ? lines[14 + j] : si[j]) << at;
    }
}

}  // namespace
