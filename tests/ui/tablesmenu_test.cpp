// The tables menu: its answers, its switches, the separator line and where rows and titles go.
#include "../tables/table_helpers.h"

#include "solvers/density.h"
#include "solvers/saturation.h"

using namespace tabtest;

namespace {

const std::string SEPARATOR = " 0.000001 -100000 -100000 -100000 -100000 -100000 -100000 -100000\n";

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// One isobar row at 300 K and 1 MPa (liquid R134a), as the report writes it.
std::string one_row() {
    const Visit v("1\n1\n300 300 1\n");
    return v.out;
}

TEST(TablesMenu, AnswersAreWholeFourCharacterWordsCaseAsWritten) {
    use("R134a");
    const std::string row = one_row();
    ASSERT_EQ(report_lines(row).size(), 1u);
    struct {
        const char* keys;
        std::string out;
    } cases[] = {
        {"1\n1\n300 300 1\n", row},
        {"PT\n1\n300 300 1\n", row},
        {"pt\n1\n300 300 1\n", row},
        {"Pt\nGR\n", SEPARATOR},  // "Pt" is no answer: GR is read by the menu and writes the separator
        {"PTX\nGR\n", SEPARATOR},
        {"gr\nGR\n", SEPARATOR},             // on, then off: one line
        {"GR\nx\n", SEPARATOR + SEPARATOR},  // an unrecognised answer is followed by the separator too
        {"QUIT\n1\n1\n300 300 1\n", ""},     // back to the main menu at once
        {"quit\n", ""},
    };
    for (const auto& c : cases) {
        const Visit v(c.keys);
        EXPECT_EQ(v.out, c.out) << c.keys;
    }
}

TEST(TablesMenu, StatusAndTheIsentropePrompt) {
    use("R134a");
    FS.SCREEN = true;
    const Visit stat("STAT\n"), st("ST\nnot a number\n");
    FS.SCREEN = false;
    EXPECT_EQ(count(stat.screen, "  WORKING FLUID:  R134a"), 1);
    EXPECT_EQ(count(st.screen, "  WORKING FLUID:"), 0);
    EXPECT_NE(st.screen.find("  Input Entropy, J/mol-K"), std::string::npos) << st.screen;
    EXPECT_EQ(count(st.screen, "  TABLES MENU (Select an option):"), 2);  // abandoned: the menu again
}

TEST(TablesMenu, RealFluidEntriesShownOnlyOutsideIdealGasModeButAnsweredInBoth) {
    use("R134a");
    FS.SCREEN = true;
    const Visit real("");
    FS.IDEALG = true;
    const Visit ideal("6\n200 200 1\n");
    FS.IDEALG = false;
    FS.SCREEN = false;
    EXPECT_NE(real.screen.find("  (9) Q      (Constant quality properties)\n  (S) Status (View program status)\n"),
              std::string::npos);
    EXPECT_EQ(ideal.screen.find("  (6) TSAT"), std::string::npos);
    EXPECT_NE(ideal.screen.find("  (5) ST     (Isentropic properties on temperature increments)\n"
                                "  (S) Status (View program status)\n"),
              std::string::npos);
    // The saturation table ran: the ideal gas has no saturation state, so SATT says so and no row is written.
    EXPECT_NE(ideal.screen.find("SATT: FAILED TO CONVERGE"), std::string::npos) << ideal.screen;
    EXPECT_TRUE(ideal.rows.empty()) << ideal.out;
}

TEST(TablesMenu, AnswerNTogglesTheQualityLabel) {
    use("R134a");
    const std::string q = "9\n0.5\n0.5 0.5 1\n";
    const Visit once("N\n" + q);
    TP.NOQUAL = 0;  // kept after leaving the menu
    const Visit twice("N\nn\n" + q);
    ASSERT_EQ(once.rows.size(), 2u);
    ASSERT_EQ(twice.rows.size(), 2u);
    EXPECT_EQ(once.rows[0].label, " Two Phs");
    EXPECT_EQ(twice.rows[0].label, " X=0.5000");
    TP.NOQUAL = 0;
}

TEST(TablesMenu, AnswerCChangesTheOutputFile) {
    use("R134a");
    {
        const Visit v("C\nother.txt\n1\n1\n300 300 1\n");
        EXPECT_EQ(UI.OUTFIL, "other.txt");
        EXPECT_EQ(v.out, "");
        EXPECT_EQ(output_text("other.txt"), one_row());
        EXPECT_FALSE(FS.SCREEN);  // the screen switch stays as it was
    }
    {
        const Visit v("c\n\n1\n1\n300 300 1\n");  // an empty line is the null device
        EXPECT_EQ(UI.OUTFIL, "nul");
        EXPECT_EQ(v.out, "");
        EXPECT_NE(v.screen.find(" Enter the filespec for your output file.\n\n\n"), std::string::npos);
    }
    {
        const Visit v("C\nno/such/folder/out.txt\n\n1\n1\n300 300 1\n");  // kept on out.txt, after the pause
        EXPECT_EQ(UI.OUTFIL, "out.txt");                                  // what is connected
        EXPECT_EQ(v.out, one_row());
        EXPECT_NE(v.screen.find("CANNOT BE OPENED"), std::string::npos);
    }
    {
        // A name of 81 characters is refused whole, never cut to a file of the first 80.
        const std::string name = std::string(77, 'n') + ".txt";
        const Visit v("C\n" + name + "\n\n1\n1\n300 300 1\n");
        EXPECT_EQ(UI.OUTFIL, "out.txt");  // what stays connected
        EXPECT_EQ(v.out, one_row());
        EXPECT_NE(v.screen.find("IS LONGER THAN 80 CHARACTERS ***"), std::string::npos);
        EXPECT_NE(access(name.substr(0, 80).c_str(), F_OK), 0);
    }
}

TEST(TablesMenu, SeparatorAfterFinishedTablesOnly) {
    use("R134a");
    const std::string row = one_row();
    struct {
        const char* keys;
        std::string out;
    } cases[] = {
        {"GR\n1\n1\n300 300 1\n", SEPARATOR + row + SEPARATOR},
        {"GR\n1\nabc\n\n", SEPARATOR},     // abandoned at its first prompt (after the message's pause)
        {"GR\n1\n1\nabc\n\n", SEPARATOR},  // and at the range
        {"GR\n9\n2\n\n", SEPARATOR},       // refused with a message and the pause
        {"GR\nM\nN\nS\n", SEPARATOR + SEPARATOR + SEPARATOR + SEPARATOR},
    };
    for (const auto& c : cases) {
        const Visit v(c.keys);
        EXPECT_EQ(v.out, c.out) << c.keys;
    }
    TP.NOQUAL = 0;
}

TEST(TablesMenu, FinishedTablePausesWhenWaitIsOn) {
    use("R134a");
    FS.WAITON = true;
    const Visit v("1\n1\n300 300 1\nGR\n");  // the pause takes "GR": no separator
    FS.WAITON = false;
    EXPECT_EQ(v.out, one_row());
}

// Rows reach the screen while it is on; titles reach the output unit whenever titles are on.
TEST(TablesMenu, RowsOnTheScreenAndTitlesInTheFile) {
    use("R134a");
    FS.SCREEN = true;
    const Visit shown("1\n1\n250 270 10\n");
    FS.SCREEN = false;
    ASSERT_EQ(shown.rows.size(), 3u);
    std::string first = shown.out.substr(0, shown.out.find('\n'));
    EXPECT_NE(shown.screen.find("\n" + first), std::string::npos) << shown.screen;
    UI.TITLES = true;
    const Visit titled("1\n1\n250 270 10\n");
    UI.TITLES = false;
    EXPECT_NE(titled.out.find("Thermodynamic Properties of R134a"), std::string::npos) << titled.out;
    EXPECT_NE(titled.out.find("J/mol-K"), std::string::npos);
    EXPECT_EQ(report_lines(titled.out).size(), 5u + 3u);  // the title, the box of four lines, the rows
}

}  // namespace
