// The program driven end to end by a prepared input stream, as a user would script it.
#include <gtest/gtest.h>

#include "../support/tempdir.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A run of the program in a folder of its own holding two reference files: Nitrogen (fluid 2) and R134a.
class Run : public ::testing::Test {
  protected:
    TempDir tmp{false};
    const std::string& dir = tmp.path();
    std::string out;  // everything the screen received
    int status = -1;
    void SetUp() override {
        const std::string ref = slurp(std::string(VELD_TEST_DIR) + "fixtures/ref_basic");
        std::ofstream(dir + "/Nitrogen") << ref;
        std::ofstream(dir + "/R134a") << ref;
    }
    void run(const std::string& input) { status = run_program(dir, input, out); }
};

TEST_F(Run, ScriptedRunWithTheScreenOff) {
    run("nul\n"
        "\n"               // no configuration file
        "9\n"              // names no fluid: the menu again
        "2\n"              // Nitrogen by number
        "2\n1\n"           // options, fluid
        "Nosuch\n"         // no such file: asked again
        "R134a\n"          // the name re-entered is used as typed
        "2\n1\n-R-134a\n"  // a raw load of R134a
        "2\n1\nR-134a\n"   // and a normal one, by typed name
        "1\n3\n0\n"        // calculate menu, status, back
        "2\n5\n1\n"        // ideal gas
        "2\n7\n2\n"        // no titles
        "2\n6\n0\n"        // status from the options menu, back
        "4\nsaved.cfg\n"   // save the configuration
        "x\n"              // no such entry
        "5\n");
    EXPECT_EQ(status, 0);
    // The banner comes before the answer that turns the screen off. After it: the missing-file dialogue, the
    // two status screens (written whatever the screen switch says) and the configuration prompt.
    const std::string prompt = " Press <Enter> To continue ... \n";
    ASSERT_NE(out.find(prompt), std::string::npos);
    const std::string rest = out.substr(out.find(prompt) + prompt.size());
    EXPECT_EQ(rest.rfind(" ERROR:  Fluid specific reference file not found: Nosuch\n"
                         " Re-enter reference file name, including path:  ",
                         0),
              0u);
    EXPECT_EQ(count(rest, "  WORKING FLUID:  Testium"), 2);
    EXPECT_NE(rest.find("    IDEAL GAS PROPERTIES:  NO   TITLES:  YES\n"), std::string::npos);
    EXPECT_NE(rest.find("    IDEAL GAS PROPERTIES:  YES  TITLES:  NO \n"), std::string::npos);
    EXPECT_EQ(rest.substr(rest.size() - 40), "    Configuration Filename <conf.sav> : ");
    EXPECT_EQ(count(rest, "FLUIDS MENU"), 0);
    // The configuration names the file of the fluid loaded last; no empty conf.sav was left by the offer.
    const std::string saved = slurp(dir + "/saved.cfg");
    EXPECT_EQ(saved.substr(0, 15 + 81), "#    File Name\nR134a" + std::string(75, ' ') + "\n");
    EXPECT_EQ(count(saved, "\n"), 13);
    EXPECT_NE(access((dir + "/conf.sav").c_str(), F_OK), 0);
}

TEST_F(Run, ScreenOnShowsBannerAndMenusAsCleanText) {
    run("\n"
        "\n"
        "0\n"  // no fluid yet: 0 is refused and the menu comes back
        "2\n"
        "12\n"  // read as 1: the calculate menu
        "0\n"
        "c\n"  // c is Calc, not the save entry
        "q\n"
        "e\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find('\x1b'), std::string::npos);  // piped output holds no terminal sequences
    EXPECT_NE(out.find("          ║                 ██████  VELDORAN  ██████               ║\n"), std::string::npos);
    EXPECT_NE(out.find(" Press <Enter> To continue ... \n"), std::string::npos);
    EXPECT_EQ(count(out, "  FLUIDS MENU (Enter a fluid number or name):\n"), 2);
    EXPECT_EQ(count(out, "  MAIN MENU (Select an option):\n"), 3);
    EXPECT_EQ(count(out, "  CALCULATE MENU (Select an option):\n"), 2);
    EXPECT_NE(out.find("  (5)  Exit     (Exit to Operating System)\n\n\n"), std::string::npos);
}

TEST_F(Run, EndOfInputEndsTheRunCleanly) {
    for (const char* input : {"", "nul\n", "nul\n\n", "nul\n\n2\n", "nul\n\n2\n1\n", "nul\n\n2\n2\n",
                              "nul\n\n2\n2\n5\n", "nul\n\n2\n2\n1\n", "nul\n\n2\n4\n", "nul\n\n2\n2\n3\n5\n"}) {
        run(input);
        EXPECT_EQ(status, 0) << input;
    }
}

// Input that ends while the program still waits for a request to be met: a fluid not found, a point asked for
// and not calculated (its values cut short or refused). One line says which, and the status is not 0.
TEST_F(Run, EndOfInputWithARequestUnmet) {
    struct {
        const char* input;
        const char* line;
    } cases[] = {
        {"nul\n\nNosuch\n", " *** INPUT ENDED: FLUID FILE Nosuch NOT FOUND ***\n"},
        {"nul\n\n2\n2\n1\nNosuch\n", " *** INPUT ENDED: FLUID FILE Nosuch NOT FOUND ***\n"},
        {"nul\n\nNosuch\nNitrogen\n", nullptr},  // found at the second try: met
        {"nul\n\n2\n1\n1\n1\n", " *** INPUT ENDED: NO RESULT FOR THE POINT ASKED FOR ***\n"},
        {"nul\n\n2\n1\n1\n1\n0.5\n", " *** INPUT ENDED: NO RESULT FOR THE POINT ASKED FOR ***\n"},
        {"nul\n\n2\n1\n1\n1\n1e6\n\n", " *** INPUT ENDED: NO RESULT FOR THE POINT ASKED FOR ***\n"},
        {"nul\n\n2\n1\n1\n1\n1e6\n\n0\n", " *** INPUT ENDED: NO RESULT FOR THE POINT ASKED FOR ***\n"},
        {"nul\n\n2\n1\n1\n1\n1e6\n\n1\n0.5\n300\n", nullptr},  // the next point met it
        {"nul\n\n2\n1\n1\n1\n1e6\n\n0\n5\n", nullptr},         // and the Exit entry ends any run normally
    };
    for (const auto& c : cases) {
        run(c.input);
        EXPECT_EQ(status, c.line ? 3 : 0) << c.input;
        if (c.line)
            EXPECT_EQ(out.substr(out.size() - std::string(c.line).size()), c.line) << c.input;
        else
            EXPECT_EQ(out.find("INPUT ENDED"), std::string::npos) << c.input;
    }
}

TEST_F(Run, AnswersOfAnyLengthOrContent) {
    const std::string junk(5000, 'x');
    const std::string odd = "\t,,'\"/ \x01\xff";
    run("nul\n\n" + junk + "\n" + odd + "\n2\n" + junk + "\n" + odd + "\n1\n" + junk + "\n0\n2\n" + junk + "\n5\n" +
        junk + "\n5\n");
    // The long name is refused whole (its pause takes the odd line), "2" loads nitrogen, and every later answer is
    // a menu answer that matches nothing, or the way to the exit.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count(out, "IS LONGER THAN 80 CHARACTERS ***"), 1);
    EXPECT_EQ(out.find("INPUT ENDED"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Run, SavedConfigurationIsRestoredAtTheNextStart) {
    run("nul\n\n"
        "2\n"                    // Nitrogen
        "2\n2\n2\nreport.txt\n"  // output to a file
        "2\n3\n2\n"              // SI mass units
        "2\n4\nV\ncv\n0\n"       // mark the volume, unmark Cv
        "4\nmy.cfg\n"            // save
        "5\n");
    ASSERT_EQ(status, 0);
    run("nul\nmy.cfg\n"
        "3\n"  // status
        "5\n");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(count(out, "FLUIDS MENU"), 0);  // the saved fluid loads without asking
    EXPECT_NE(out.find("  WORKING FLUID:  Testium"), std::string::npos);
    EXPECT_NE(out.find("    OUTPUT DEVICE:  report.txt (continued)\n"), std::string::npos);
    EXPECT_NE(out.find("    UNITS SYSTEM:   MPa, C, kg/m3, kJ/kg, kJ/kg-K, m/s\n"), std::string::npos);
    EXPECT_NE(out.find("    *P   *T   *D   *V    U   *H   *S    Cv   Cp  *W    Z\n"), std::string::npos);
    EXPECT_NE(out.find("  MAIN MENU"), std::string::npos);  // restoring the file device turned the screen on
}

// A hand-edited configuration naming the pressure unit in capitals: the status screen shows R134a's critical
// pressure, 4.05928 MPa, in psia (6.894757293168361 kPa each: 588.7488), labelled as the unit it is in.
TEST_F(Run, CustomUnitInCapitalsIsShownInThatUnit) {
    std::ofstream(dir + "/R134a") << slurp(std::string(VELD_SOURCE_DIR) + "fluids/R134a");
    std::string conf = "#\nR134a\nnul\n1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n5\n";
    for (const char* n :
         {"PSIA", "K", "mol/dm3", "dm3/mol", "dm6/mol2", "dm3/mol", "J/mol", "J/mol-K", "m/s", "Pa-s", "mW/m-K", "N/m"})
        conf += std::string(n) + "\n";
    std::ofstream(dir + "/u.cfg") << conf;
    run("nul\nu.cfg\n"
        "3\n"  // status
        "5\n");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out.find("do not exist"), std::string::npos);
    EXPECT_NE(out.find("    CRITICAL PRESSURE:      588.749 psia\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("PSIA"), std::string::npos);
}

}  // namespace

namespace {

// The keyboard is read a line at a time straight from the standard input's buffer: lines ended by CR LF, or the
// last one by the end of the input alone, give the run the same answers as plain line ends.
TEST_F(Run, LinesEndedAnyWayGiveTheSameRun) {
    const std::string script = "nul\n\n2\n2\n2\n2\nres.txt\n1\n1\n1\n0.5\n300\n1\n1.5\n350";
    std::string crlf;
    for (char c : script) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string results[3];
    const std::string inputs[3] = {script + "\n", script, crlf};
    for (int k = 0; k < 3; ++k) {
        run(inputs[k]);
        EXPECT_EQ(status, 0) << k;
        results[k] = slurp(dir + "/res.txt");
        std::remove((dir + "/res.txt").c_str());
    }
    EXPECT_EQ(count(results[0], "\n"), 8) << results[0];  // the mark, the title, four heading lines, two points
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(results[2], results[0]);
}

}  // namespace
