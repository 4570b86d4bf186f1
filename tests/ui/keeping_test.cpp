// What a user computed or saved outlives the run that made it: result lines reach the output file as they are
// written, a restored configuration continues its output file instead of emptying it, no menu answer turns one
// saved file into another, and a file that happens to carry a fluid's name does not hide the fluid.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "../support/child.h"
#include "../support/tempdir.h"
#include "platform/files.h"

namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The keys of a point at P (MPa) and T (K) from the main menu, back to the main menu.
std::string point(const std::string& P, const std::string& T) { return "1\n1\n1\n" + P + "\n" + T + "\n0\n"; }

// The start of a result line of R134a at 0.5 MPa and the given temperature: its label and the two inputs.
std::string result(const std::string& T) { return "          .500000   " + T + "   "; }

const std::string TITLE = "                      Thermodynamic Properties of R134a";

// A folder of its own for each run of the program, with the fluids of the library found in the source tree.
class Keeping : public ::testing::Test {
  protected:
    TempDir tmp{false};
    const std::string& dir = tmp.path();
    std::string out;  // what the screen received
    int status = -1;
    void run(const std::string& input) { status = run_program(dir, input, out); }
    std::string file(const std::string& name) const { return slurp(dir + "/" + name); }
    void put(const std::string& name, const std::string& text) const { tmp.put(name, text); }
    bool exists(const std::string& name) const { return access((dir + "/" + name).c_str(), F_OK) == 0; }
};

// Every line is in the file while the program waits at its next prompt, so an interrupt loses nothing.
TEST_F(Keeping, ResultLinesAreInTheFileWhileTheProgramWaitsAndAfterASignal) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        std::remove((dir + "/out.txt").c_str());
        Child child(dir);
        ASSERT_TRUE(child.started());
        child.type("nul\n\nR134a\n2\n2\n2\nout.txt\n1\n1\n1\n0.5\n300\n");
        std::string text;
        for (int wait = 0; wait < 1000 && text.find(result("300.000")) == std::string::npos; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            text = file("out.txt");
        }
        EXPECT_NE(text.find(result("300.000")), std::string::npos) << "signal " << sig << ": " << text;
        child.signal_it(sig);
        child.finish();
        ASSERT_TRUE(WIFSIGNALED(child.status())) << sig;
        EXPECT_EQ(WTERMSIG(child.status()), sig);
        EXPECT_EQ(file("out.txt"), text);
        EXPECT_EQ(text.rfind(std::string(OUTMARK) + "\n" + TITLE, 0), 0u) << text;
        EXPECT_EQ(text.back(), '\n');
    }
}

// A full disk, stood in for by a limit on the size of files: the user learns at once, the file keeps its whole
// lines only, the run goes on to its end on the null device, and its exit status says results are missing.
TEST_F(Keeping, AWriteThatFailsIsReportedAndTheRunEndsWithAStatusThatSaysSo) {
    const rlim_t limit = 1000;
    std::string keys = "nul\n\nR134a\n2\n2\n2\nout.txt\n1\n1\n";
    for (int k = 0; k < 30; ++k) keys += "1\n0.5\n300\n";
    keys += "0\n3\n5\n";  // the status screen, then Exit
    Child child(dir, limit);
    ASSERT_TRUE(child.started());
    child.type(keys);
    const std::string screen = child.finish();
    ASSERT_TRUE(WIFEXITED(child.status()));
    EXPECT_EQ(WEXITSTATUS(child.status()), 2);
    EXPECT_EQ(count(screen, " *** OUTPUT out.txt: WRITE FAILED (File too large); FURTHER OUTPUT GOES TO nul ***\n"), 1);
    EXPECT_NE(screen.find("    OUTPUT DEVICE:  nul (out.txt: a write failed)\n"), std::string::npos);
    const std::string text = file("out.txt");
    EXPECT_LE(text.size(), limit);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');  // no line cut short
    // Five heading lines, then result lines each of the full width of seven columns and the label.
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    ASSERT_GT(lines.size(), 7u);
    for (size_t k = 6; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].size(), 79u) << k;
        EXPECT_EQ(lines[k].rfind(result("300.000"), 0), 0u) << k;
    }
}

// Two runs sharing one configuration: the second continues the output file after the first run's results.
TEST_F(Keeping, ASecondRunContinuesTheOutputFileOfTheFirst) {
    run("nul\n\nR134a\n2\n2\n2\nreport.txt\n" + point("0.5", "300") + "4\n\n5\n");
    ASSERT_EQ(status, 0);
    const std::string first = file("report.txt");
    ASSERT_NE(first.find(result("300.000")), std::string::npos) << first;
    run("nul\n\n3\n" + point("0.5", "310") + "5\n");
    ASSERT_EQ(status, 0);
    EXPECT_NE(out.find("    OUTPUT DEVICE:  report.txt (continued)\n"), std::string::npos);
    const std::string both = file("report.txt");
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_NE(both.find(result("310.000"), first.size()), std::string::npos) << both;
    EXPECT_EQ(count(both, OUTMARK), 1);
    // Named in the output menu, the same file is written from its beginning.
    run("nul\n\n2\n2\n2\nreport.txt\n" + point("0.5", "320") + "5\n");
    ASSERT_EQ(status, 0);
    const std::string fresh = file("report.txt");
    EXPECT_EQ(fresh.rfind(std::string(OUTMARK) + "\n" + TITLE, 0), 0u) << fresh;
    EXPECT_EQ(fresh.find(result("300.000")), std::string::npos);
    EXPECT_NE(fresh.find(result("320.000")), std::string::npos);
}

// A restored output name that is not this program's output is left alone, whatever it holds; one that cannot be
// opened leaves the output on the null device, and the status screen and a later save say so.
TEST_F(Keeping, ARestoredOutputFileIsTakenOnlyWhenThisProgramWroteIt) {
    const std::string ref = slurp(std::string(VELD_TEST_DIR) + "fixtures/ref_basic");
    struct {
        const char* name;
        std::string content;  // "" for no file
        const char* message;
        const char* device;
    } cases[] = {
        {"notes.txt", "my own notes\n",
         " *** OUTPUT FILE notes.txt IS NOT A VELDORAN OUTPUT FILE; OUTPUT STAYS ON nul ***\n",
         "nul (notes.txt left alone: not a VELDORAN output file)"},
        {"Testium", ref, " *** OUTPUT FILE Testium IS NOT A VELDORAN OUTPUT FILE; OUTPUT STAYS ON nul ***\n",
         "nul (Testium left alone: not a VELDORAN output file)"},
        {"blank", " ", " *** OUTPUT FILE blank IS NOT A VELDORAN OUTPUT FILE; OUTPUT STAYS ON nul ***\n",
         "nul (blank left alone: not a VELDORAN output file)"},
        {"no/such/folder/out.txt", "",
         " *** OUTPUT FILE no/such/folder/out.txt CANNOT BE OPENED; OUTPUT STAYS ON nul ***\n",
         "nul (no/such/folder/out.txt cannot be opened)"},
    };
    for (const auto& c : cases) {
        if (!c.content.empty()) put(c.name, c.content);
        put("conf.sav", "#    File Name\nR134a\n#\n" + std::string(c.name) +
                            "\n 1 1 1 0 0 1 1 1 0 1 0 0 0 0 0 0\n"
                            "0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n1\n");
        run("nul\n\n\n3\n" + point("0.5", "300") + "4\n\n5\n");  // the message's pause, the status screen
        EXPECT_EQ(status, 0) << c.name;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.name;
        EXPECT_NE(out.find("    OUTPUT DEVICE:  " + std::string(c.device) + "\n"), std::string::npos) << c.name;
        if (!c.content.empty()) {
            EXPECT_EQ(file(c.name), c.content) << c.name;
        }
        EXPECT_NE(file("conf.sav").find("\nnul" + std::string(77, ' ') + "\n"), std::string::npos) << c.name;
    }
}

// Answers that would turn one saved file into another are refused, and what was chosen before stays.
TEST_F(Keeping, OutputAndConfigurationNamesThatWouldDestroyAFileAreRefused) {
    const std::string ref = slurp(std::string(VELD_TEST_DIR) + "fixtures/ref_basic");
    const std::string cfg =
        "#    File Name\nR134a\n#\nnul\n 1 1 1 0 0 1 1 1 0 1 0 0 0 0 0 0\n0 0 0 0 0 0\n"
        "0 0 0 0 0 0 0 0 0\n1\n";
    struct {
        const char* keys;  // after the output went to report.txt; each refusal pauses once
        const char* message;
    } cases[] = {
        {"2\n2\n2\nconf.sav\n\n",
         " *** OUTPUT FILE conf.sav IS THE CONFIGURATION FILE; OUTPUT STAYS ON report.txt ***\n"},
        {"2\n2\n2\nTestium\n\n",
         " *** OUTPUT FILE Testium IS A FLUID REFERENCE FILE; OUTPUT STAYS ON report.txt ***\n"},
        {"2\n2\n2\nold.cfg\n\n", " *** OUTPUT FILE old.cfg IS A CONFIGURATION FILE; OUTPUT STAYS ON report.txt ***\n"},
        {"1\n2\nC\nTestium\n\n0\n",  // the tables menu's change of output file
         " *** OUTPUT FILE Testium IS A FLUID REFERENCE FILE; OUTPUT STAYS ON report.txt ***\n"},
        {"4\nreport.txt\n\n", "  *** report.txt IS THE OUTPUT FILE; CONFIGURATION NOT SAVED ***\n"},
        {"4\n./report.txt\n\n", "  *** ./report.txt IS THE OUTPUT FILE; CONFIGURATION NOT SAVED ***\n"},
        {"4\nnotes.txt\n\n", "  *** notes.txt IS NOT A CONFIGURATION FILE; CONFIGURATION NOT SAVED ***\n"},
        {"4\nTestium\n\n", "  *** Testium IS NOT A CONFIGURATION FILE; CONFIGURATION NOT SAVED ***\n"},
    };
    for (const auto& c : cases) {
        put("Testium", ref);
        put("old.cfg", cfg);
        put("notes.txt", "my own notes\n");
        std::remove((dir + "/conf.sav").c_str());
        run("nul\n\nR134a\n2\n2\n2\nreport.txt\n" + point("0.5", "300") + c.keys + "3\n" + point("0.5", "310") + "5\n");
        EXPECT_EQ(status, 0) << c.keys;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.keys;
        EXPECT_NE(out.find("    OUTPUT DEVICE:  report.txt\n"), std::string::npos) << c.keys;
        const std::string report = file("report.txt");
        EXPECT_NE(report.find(result("300.000")), std::string::npos) << c.keys;
        EXPECT_NE(report.find(result("310.000")), std::string::npos) << c.keys;
        EXPECT_EQ(file("Testium"), ref);
        EXPECT_EQ(file("old.cfg"), cfg);
        EXPECT_EQ(file("notes.txt"), "my own notes\n");
        EXPECT_FALSE(exists("conf.sav")) << c.keys;
    }
    // With no configuration in use, an empty answer still means the null device.
    run("nul\nnul\nR134a\n2\n2\n2\nreport.txt\n2\n2\n2\n\n3\n5\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find(" *** "), std::string::npos);
    EXPECT_NE(out.find("    OUTPUT DEVICE:  nul\n"), std::string::npos);
}

// A configuration file marked read-only is read at start-up and never replaced.
TEST_F(Keeping, AReadOnlyConfigurationIsRestoredAndItsSaveRefused) {
    run("nul\n\nR134a\n2\n3\n2\n4\nro.cfg\n5\n");  // SI mass units, saved
    ASSERT_EQ(status, 0);
    const std::string saved = file("ro.cfg");
    ASSERT_EQ(chmod((dir + "/ro.cfg").c_str(), 0444), 0);
    run("nul\nro.cfg\n3\n2\n3\n1\n4\nro.cfg\n\n5\n");  // status, back to SI molar units, save
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find("DISK ERROR"), std::string::npos);
    EXPECT_EQ(count(out, "FLUIDS MENU"), 0);  // the fluid came from the file
    EXPECT_NE(out.find("    UNITS SYSTEM:   MPa, C, kg/m3, kJ/kg, kJ/kg-K, m/s\n"), std::string::npos);
    EXPECT_NE(out.find("  *** ro.cfg IS READ-ONLY; CONFIGURATION NOT SAVED ***\n"), std::string::npos);
    EXPECT_EQ(file("ro.cfg"), saved);
    struct stat st;
    ASSERT_EQ(stat((dir + "/ro.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// A configuration that ends early, after any of its lines, still starts the run with what it holds.
TEST_F(Keeping, AConfigurationCutShortStartsTheRunWithWhatItHolds) {
    run("nul\n\nR134a\n2\n3\n2\n4\n\n5\n");  // SI mass units, saved
    ASSERT_EQ(status, 0);
    const std::string whole = file("conf.sav");
    ASSERT_EQ(count(whole, "\n"), 13);
    size_t at = 0;
    for (int cut = 1; cut <= 13; ++cut) {
        at = whole.find('\n', at) + 1;
        put("conf.sav", whole.substr(0, at));
        // From line 2 on the file names the fluid: no answer for the fluids menu follows.
        run(std::string("nul\n\n") + (cut < 2 ? "R134a\n" : "") + "3\n5\n");
        const std::string what = "cut after line " + std::to_string(cut);
        EXPECT_EQ(status, 0) << what;
        EXPECT_EQ(count(out, "  *** CONFIGURATION FILE conf.sav ENDS EARLY; DEFAULTS KEPT FOR THE REST ***\n"),
                  cut < 13 ? 1 : 0)
            << what;
        EXPECT_NE(out.find("  WORKING FLUID:  R134a"), std::string::npos) << what;
        const char* units = cut < 13 ? "MPa, K, mol/dm3, J/mol, J/mol-K, m/s" : "MPa, C, kg/m3, kJ/kg, kJ/kg-K, m/s";
        EXPECT_NE(out.find("    UNITS SYSTEM:   " + std::string(units) + "\n"), std::string::npos) << what;
    }
}

// An output file in the working folder named like a fluid (the search ignores letter case) is passed over when
// the fluid is loaded: the fluid comes from its own folder, and the results stay.
TEST_F(Keeping, AnOutputFileNamedLikeAFluidDoesNotHideTheFluid) {
    run("nul\n\nR134a\n2\n2\n2\nr134a\n" + point("0.5", "300") + "2\n1\nR134a\n" + point("0.5", "310") + "3\n5\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find(" Not a fluid reference file, passed over: r134a\n"), std::string::npos);
    EXPECT_NE(out.find("  WORKING FLUID:  R134a"), std::string::npos);
    const std::string text = file("r134a");
    EXPECT_NE(text.find(result("300.000")), std::string::npos) << text;
    EXPECT_NE(text.find(result("310.000")), std::string::npos) << text;
    // A later run starts with the file still there.
    run("nul\n\nR134a\n3\n5\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("  WORKING FLUID:  R134a"), std::string::npos);
    EXPECT_EQ(file("r134a"), text);
}

// A table asked for is a request like a point: input that ends before any of its rows is written ends the run
// with status 3; once a row is written, the end of the input ends the run normally.
TEST_F(Keeping, ATableAskedForAndNotWrittenIsAnUnmetRequest) {
    run("nul\n\nR134a\n1\n2\n1\n0.5\n");  // an isobar, its range never typed
    EXPECT_EQ(status, 3);
    const std::string last = " *** INPUT ENDED: NO ROWS FOR THE TABLE ASKED FOR ***\n";
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
    run("nul\n\nR134a\n1\n2\n1\n0.5\n300 310 10\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.find("INPUT ENDED"), std::string::npos);
}

// The search stops only at a file that claims to be a reference file and is broken: such a file ends the run
// with its message and status 1.
TEST_F(Keeping, AFileThatClaimsToBeAReferenceFileAndIsBrokenStops) {
    put("R134a", "R134a test file ,v 3.4\nR134a\n");
    run("nul\n\nR134a\n5\n");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find(" NEXTREC: Unexpected End of File.\n"), std::string::npos);
}

}  // namespace
