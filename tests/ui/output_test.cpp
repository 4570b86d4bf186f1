#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/console_feed.h"
#include "../support/tempdir.h"
#include "fluid/state.h"
#include "platform/files.h"
#include "state/settings.h"
#include "ui/screens.h"
#include "ui/units.h"

namespace {

class Output : public ::testing::Test {
  protected:
    TempDir tmp;
    void SetUp() override {
        FS.SCREEN = false;
        for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
        SETUNITS(1);
    }
    void TearDown() override { OUTCLOSE(); }
};

TEST_F(Output, DisplayKeysAreWholeAnswersInTheirCase) {
    struct {
        const char* keys;
        int prop;
    } cases[] = {{"cv", 8},   {"CV", 8},   {"1", 1},   {"10", 10}, {"p", 1},
                 {"PD2", 19}, {"vis", 20}, {"23", 23}, {"31", 31}};
    for (const auto& c : cases) {
        for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
        ConsoleFeed feed(std::string(c.keys) + "\n0\n");
        OUTX(0);
        for (int k = 1; k <= NPROP; ++k) EXPECT_EQ(UI.IDISP[k], k == c.prop ? 1 : 0) << c.keys << " " << k;
    }
    // Not keys: mixed case, a key with more after it, the letters of properties without letter keys.
    for (const char* junk : {"Cv", "cvx", "1 2", "JT", "k"}) {
        for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
        ConsoleFeed feed(std::string(junk) + "\n0\n");
        OUTX(0);
        for (int k = 1; k <= NPROP; ++k) EXPECT_EQ(UI.IDISP[k], 0) << junk;
    }
}

TEST_F(Output, ToggleEraseAndTheMenuLayout) {
    ConsoleFeed feed("1\nW\n1\n-1\n6\nR\n");
    OUTX(0);
    for (int k = 1; k <= NPROP; ++k) EXPECT_EQ(UI.IDISP[k], k == 6 ? 1 : 0) << k;
    const std::string s = feed.screen();  // written whatever the screen switch says
    EXPECT_NE(s.find("  OUTPUT MENU (To see eight or more marked properties, use an output file)\n"),
              std::string::npos);
    EXPECT_NE(s.find("  *1.  Pressure (P)                     12. Helmholtz Energy (A)\n"), std::string::npos);
    EXPECT_NE(s.find("   23. Joule-Thomson Coefficient        27. Adiabatic Compressibility\n"), std::string::npos);
    EXPECT_NE(s.find("   31. Dielectric Constant\n"), std::string::npos);
    EXPECT_NE(s.find("    0. Return to the main menu          -1. Erase all current settings\n"), std::string::npos);
    EXPECT_EQ(UI.LFMT, "(A 19)");
}

TEST_F(Output, DevicesAndAFileThatCannotBeCreated) {
    {
        ConsoleFeed feed("2\nfirst.txt\n");
        OUTPUTX(0);
        EXPECT_EQ(UI.OUTFIL, "first.txt");
        EXPECT_TRUE(FS.SCREEN);
        EXPECT_NE(feed.screen().find(" Enter the filespec for your output file.\n\n\n"), std::string::npos);
    }
    OUTWRITE("kept");
    {
        ConsoleFeed feed("f\nno/such/folder/x.txt\n\n");
        OUTPUTX(0);
        EXPECT_EQ(UI.OUTFIL, "first.txt");  // the old destination stays connected, and the user is told
        EXPECT_NE(feed.screen().find("CANNOT BE OPENED"), std::string::npos);
    }
    OUTWRITE("still here");
    {
        ConsoleFeed feed("4\n");
        OUTPUTX(0);
        EXPECT_FALSE(FS.SCREEN);
        EXPECT_EQ(UI.OUTFIL, "first.txt");
    }
    {
        ConsoleFeed feed("x\nq\n");
        OUTPUTX(0);
        EXPECT_FALSE(FS.SCREEN);
    }
    {
        ConsoleFeed feed("2\n\n");  // an empty name is the null device
        OUTPUTX(0);
        EXPECT_EQ(UI.OUTFIL, "nul");
        EXPECT_TRUE(FS.SCREEN);
    }
    EXPECT_EQ(slurp("first.txt"), std::string(OUTMARK) + "\nkept\nstill here\n");  // every line, and the mark first
}

// Without a print command the printer is the file prn.txt: the user is told when choosing it, and the status
// screen says so; with one, neither says a word.
TEST_F(Output, PrinterWithoutAPrintCommandSaysWhereOutputGoes) {
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    const std::string notice = "printer output goes to the file prn.txt";
    const std::string status = "(the file prn.txt: no print command found)";
    FS.WAITON = false;
    for (bool spooler : {false, true}) {
        if (spooler) {
            std::ofstream("lpr") << "#!/bin/sh\ncat > /dev/null\n";
            ASSERT_EQ(chmod("lpr", 0755), 0);
        }
        setenv("PATH", tmp.path().c_str(), 1);  // only the stand-in print command, if any
        {
            ConsoleFeed feed("3\n\n");
            OUTPUTX(0);
            EXPECT_EQ(UI.OUTFIL, "prn");
            EXPECT_EQ(feed.screen().find(notice) != std::string::npos, !spooler) << feed.screen();
            EXPECT_EQ(feed.unread(), spooler ? "\n" : "") << "the notice waits for Enter";
        }
        {
            ConsoleFeed feed("");
            STATUS();
            const std::string line = spooler ? "    OUTPUT DEVICE:  prn\n" : "    OUTPUT DEVICE:  prn " + status + "\n";
            EXPECT_NE(feed.screen().find(line), std::string::npos) << feed.screen();
            EXPECT_EQ(feed.screen().find(status) != std::string::npos, !spooler) << feed.screen();
        }
        OUTCLOSE();
        setenv("PATH", saved.c_str(), 1);
        EXPECT_EQ(access("prn.txt", F_OK) == 0, !spooler);
        std::remove("prn.txt");
    }
}

TEST_F(Output, StatusScreenLayout) {
    const int i = FS.IFLUID = 1;
    FS.FLNAME[i] = "Argon";
    FS.R[i] = 0.00831451;
    FS.WM[i] = 39.948;
    FS.TC[i] = 150.687;
    FS.PC[i] = 4.863;
    FS.DC[i] = 13.40742965;
    FS.TLOW[i] = 83.8058;
    FS.THIGH[i] = 700.0;
    FS.PHIGH[i] = 1000.0;
    FS.DHIGH[i] = 50.65;
    FS.ICPTYP[i] = 1;
    FACT();
    UI.OUTFIL = "nul";
    UI.TITLES = true;
    FS.IDEALG = false;
    FS.WAITON = false;
    for (int k : {1, 2, 3, 6, 7, 8, 10}) UI.IDISP[k] = 1;
    ConsoleFeed feed("");
    STATUS();
    EXPECT_EQ(feed.screen(),
              "  WORKING FLUID:  Argon                    \n"
              "  GAS CONSTANT:   8.31451 J/mol-K\n"
              "  MOLAR MASS:     39.948 g/mol\n"
              "\n"
              "  CURRENT OPTION SETTINGS:\n"
              "    OUTPUT DEVICE:  nul\n"
              "    UNITS SYSTEM:   MPa, K, mol/dm3, J/mol, J/mol-K, m/s\n"
              "    IDEAL GAS PROPERTIES:  NO   TITLES:  YES\n"
              "    VARIABLES DISPLAYED (Marked with an asterisk):\n"
              "    *P   *T   *D    V    U   *H   *S   *Cv   Cp  *W    Z\n"
              "     A    G    B    C    F    dP/dT  dP/dD  d2P/dD2    VI   THCND  ST  \n"
              "     JT   k    kT   Beta  BetaS  BulkModS  Kappa  BulkModT  DeCnst\n"
              "\n"
              "  CRITICAL POINT VALUES:\n"
              "    CRITICAL TEMPERATURE:   150.687 K\n"
              "    CRITICAL PRESSURE:      4.86300 MPa\n"
              "    CRITICAL DENSITY:       13.4074 mol/dm3\n"
              "\n"
              "  RANGE OF VALIDITY:\n"
              "    TEMPERATURE:           83.8058 TO    700.000 K\n"
              "    HIGH PRESSURE LIMIT:   1000.00 MPa\n"
              "    MAXIMUM DENSITY:       50.6500 mol/dm3\n");
}

}  // namespace
