// The model chosen for the state and what its value is worth: of two viscosity models the one whose published
// range alone covers the state, the first where both or neither do; a value outside the range of the model used
// marked as extrapolated, with one note a run on the screen; a value that is not finite or not positive, or that
// the correlation refuses by its own test, left blank with a note; and the reference files written before the
// ranges were recorded read as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/tempdir.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "fluid/transdata.h"
#include "platform/console.h"
#include "platform/files.h"
#include "solvers/saturation.h"
#include "solvers/seams.h"
#include "state/load.h"
#include "state/settings.h"
#include "transport/families.h"
#include "transport/seams.h"
#include "transport/transport.h"
#include "ui/report.h"
#include "ui/units.h"

namespace {

std::string library_text(const std::string& name) { return slurp(std::string(VELD_SOURCE_DIR) + "fluids/" + name); }

// Replaces the one occurrence of `from` in `text`; fails the test where there is none or more.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class Validity : public ::testing::Test {
  protected:
    void SetUp() override {
        sink_ = std::tmpfile();
        SETSCREEN(sink_);
        FS.IDEALG = false;
        FS.SCREEN = false;
        SETUNITS(1);
        FACT();
        for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
        for (int k : {1, 2, 3, 20, 21}) UI.IDISP[k] = 1;
    }
    void TearDown() override {
        SETSCREEN(stdout);
        std::fclose(sink_);
    }
    void load(const std::string& path) {
        std::string name = path;
        READREF(1, name);
    }
    void load_library(const std::string& fluid) { load(std::string(VELD_SOURCE_DIR) + "fluids/" + fluid); }
    // What the screen received since the start of the test.
    std::string screen() {
        std::fflush(sink_);
        std::rewind(sink_);
        std::string text;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, sink_)) > 0) text.append(buf, n);
        return text;
    }
    FILE* sink_ = nullptr;
};

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// R152a's file, which carries the data's two viscosity models (the residual-entropy scaling first, Krauss's
// correlation second, neither with a stated range), with a third model added: a dilute-gas term alone, 1e-7 Pa s
// times sqrt(T/K), published (for this test) for 180 to 260 K; the first model published for 220 K and above.
// The second, with no stated range, covers no state for the choice.
constexpr double SECOND_A = 1e-7;
constexpr int ADDED = 3;
std::string two_models() {
    std::string t = library_text("R152a");
    t = replaced(t, "\nTRANSPORT\n11\n", "\nTRANSPORT\n14\n");
    t = replaced(t, "VISCOSITY VALIDITY Bell-PURDUE-2016-ETA 0\n",
                 "VISCOSITY VALIDITY Bell-PURDUE-2016-ETA 1\nTmin 1 220\n");
    t = replaced(t, "VISCOSITY VALIDITY Krauss-IJT-1996 0\n",
                 "VISCOSITY VALIDITY Krauss-IJT-1996 0\n"
                 "VISCOSITY MODEL 3 0\n"
                 "VISCOSITY DILUTE powers_of_T 2\na 1 1e-7\nt 1 0.5\n"
                 "VISCOSITY VALIDITY Second-1999 2\nTmin 1 180\nTmax 1 260\n");
    return t;
}

TEST_F(Validity, OfTwoModelsTheOneWhoseRangeAloneCoversTheState) {
    TempDir dir;
    dir.put("R152a", library_text("R152a"));
    dir.put("TwoModels", two_models());
    const double D = 0.01;  // a dilute vapour, where the first model is far from its free-volume limit
    const double Ts[] = {160.0, 200.0, 230.0, 300.0};
    double first[4];
    load(dir.path() + "/R152a");
    for (int k = 0; k < 4; ++k) first[k] = VISCTY(Ts[k], D);
    load(dir.path() + "/TwoModels");
    struct {
        double T;
        int model;
        TransValue::Mark mark;
    } cases[] = {
        {160.0, 1, TransValue::BELOW_T},   // in neither range: the first, extrapolated below its 220 K
        {200.0, ADDED, TransValue::NONE},  // in the added model's range alone (the second states none)
        {230.0, 1, TransValue::NONE},      // in both: the first
        {300.0, 1, TransValue::NONE},      // in the first's alone
    };
    for (int k = 0; k < 4; ++k) {
        const auto& c = cases[k];
        EXPECT_EQ(TRNMODEL(c.T, D), c.model) << c.T;
        const TransValue v = VISCVAL(c.T, D);
        ASSERT_TRUE(v.given()) << c.T;
        EXPECT_EQ(v.mark, c.mark) << c.T;
        if (c.mark == TransValue::BELOW_T) {
            EXPECT_EQ(v.bound, 220.0);
        }
        const double want = c.model == ADDED ? SECOND_A * std::sqrt(c.T) : first[k];
        EXPECT_NEAR(v.value, want, 1e-14 * want) << c.T;
        EXPECT_EQ(VISCTY(c.T, D), v.value) << c.T;
    }
}

// The report marks a value outside the range of the model used: one note a run on the screen, in the user's
// temperature unit, and the mark of the row for the command line.
TEST_F(Validity, ExtrapolatedValueIsMarkedWithOneNoteARun) {
    TempDir dir;
    dir.put("TwoModels", two_models());
    load(dir.path() + "/TwoModels");
    FS.SCREEN = true;
    NOTESRESET();
    const std::string note = " *** VISCOSITY OF R152a BELOW 220 K IS EXTRAPOLATED ***";
    ReportRow row;
    ASSERT_TRUE(PROPROW(0, 0, " Vapor", 160.0, 0.01, 0.0, row));
    EXPECT_EQ(row.mark[20], "extrapolated");
    EXPECT_EQ(row.mark[21], "");  // the conductivity's source states no range
    ASSERT_EQ(row.notes.size(), 1u);
    EXPECT_EQ(row.notes[0], note);
    OUTOPEN("nul");
    PROPS(0, 0, 0, " Vapor", 160.0, 0.01, 0.0);
    PROPS(0, 0, 0, " Vapor", 170.0, 0.01, 0.0);
    PROPS(0, 0, 0, " Vapor", 200.0, 0.01, 0.0);  // the added model, inside its range
    EXPECT_EQ(count(screen(), note), 1u);
    NOTESRESET();  // a new run
    PROPS(0, 0, 0, " Vapor", 165.0, 0.01, 0.0);
    EXPECT_EQ(count(screen(), note), 2u);
    // in degrees Celsius the bound is -53.15 C
    UI.TFAC = 1.0;
    UI.TOFF = 273.15;
    UI.TUNIT = "C";
    ASSERT_TRUE(PROPROW(0, 0, " Vapor", 160.0, 0.01, 0.0, row));
    ASSERT_EQ(row.notes.size(), 1u);
    EXPECT_EQ(row.notes[0], " *** VISCOSITY OF R152a BELOW -53.15 C IS EXTRAPOLATED ***");
    OUTCLOSE();
}

// A file without the records of ranges and models (as written before) reads as it did: one model, no range, no
// mark; its values those of the file with them (of fluids with one viscosity model, as every file then had).
TEST_F(Validity, FilesWithoutRangesReadAsBefore) {
    for (const char* fluid : {"R134a", "Ammonia", "Water"}) {
        std::string t = library_text(fluid);
        std::istringstream in(t);
        std::string line, old;
        int dropped = 0;
        while (std::getline(in, line)) {
            if (line.find(" VALIDITY ") != std::string::npos) {
                ++dropped;
                std::istringstream h(line);
                std::string prop, part, fam;
                int n = 0;
                h >> prop >> part >> fam >> n;
                for (int k = 0; k < n && std::getline(in, line); ++k) {}  // one record per bound
                continue;
            }
            old += line + "\n";
        }
        ASSERT_EQ(dropped, 2) << fluid;
        const size_t at = old.find("\nTRANSPORT\n") + 11;
        const size_t end = old.find('\n', at);
        old.replace(at, end - at, std::to_string(std::stoi(old.substr(at, end - at)) - dropped));
        TempDir dir;
        dir.put("Old", old);
        load_library(fluid);
        const double Tt = 1.2 * FS.TC[1], Dt = 0.01;
        const TransValue now = VISCVAL(Tt, Dt), lam = THCVAL(Tt, Dt);
        load(dir.path() + "/Old");
        EXPECT_EQ(TRDATA[1].models("VISCOSITY"), 1) << fluid;
        const TransValue was = VISCVAL(Tt, Dt), lwas = THCVAL(Tt, Dt);
        EXPECT_EQ(was.value, now.value) << fluid;
        EXPECT_EQ(lwas.value, lam.value) << fluid;
        EXPECT_EQ(was.mark, TransValue::NONE) << fluid;
        EXPECT_EQ(lwas.mark, TransValue::NONE) << fluid;
    }
}

// The published ranges of the data as the program applies them: ammonia's viscosity (Fenghour et al., 196 to
// 680 K, up to 50 MPa) is extrapolated just above the triple point (195.49 K), above 680 K and above 50 MPa, and
// not at 300 K; hydrogen's (Muzny et al., to 200 MPa) above 200 MPa.
TEST_F(Validity, PublishedRangesOfTheData) {
    struct {
        const char* fluid;
        double T, D;
        TransValue::Mark mark;
        double bound;
    } cases[] = {
        {"Ammonia", 195.6, 0.004, TransValue::BELOW_T, 196.0},
        {"Ammonia", 300.0, 0.1, TransValue::NONE, 0.0},
        {"Ammonia", 690.0, 0.1, TransValue::ABOVE_T, 680.0},
        {"Ammonia", 500.0, 30.0, TransValue::ABOVE_P, 50.0},  // about 140 MPa
        {"Hydrogen", 300.0, 45.0, TransValue::ABOVE_P, 200.0},
        {"Hydrogen", 300.0, 10.0, TransValue::NONE, 0.0},
    };
    for (const auto& c : cases) {
        load_library(c.fluid);
        const TransValue v = VISCVAL(c.T, c.D);
        ASSERT_TRUE(v.given()) << c.fluid << " " << c.T;
        EXPECT_EQ(v.mark, c.mark) << c.fluid << " " << c.T << " " << c.D;
        if (c.mark != TransValue::NONE) {
            EXPECT_DOUBLE_EQ(v.bound, c.bound) << c.fluid;
        }
    }
}

// The states where a correlation gave a negative viscosity or conductivity: each field is blank, with the note
// that says why (the density beyond the free-volume limit of the correlation; under corresponding states the
// conformal state outside the reference fluid's range or beyond the pole of its free-volume term, as the model's
// own check finds it; beyond the pole of its rational form; the correlation's own value below zero), never a
// negative number. R245fa's and R152a's are those of the second model of their data (extended corresponding
// states on R134a, Krauss's correlation), which the program uses only where a published range chooses it: here
// the test seam makes it the model at every state.
TEST_F(Validity, NegativeValuesOfTheCorrelationsAreBlank) {
    struct {
        const char* fluid;
        int model;  // the viscosity model used at every state, 0 for the one the program chooses
        int ISAT;   // 1 the saturated liquid at T, 2 the vapour, 0 the state (T, D)
        double T, D;
        int k;  // 20 viscosity, 21 conductivity
        const char* why;
    } cases[] = {
        // the corresponding-states model's own check of its conformal state, in its words (TRNFAULT)
        {"R245fa", 2, 1, 171.1, 0, 20, "of the reference fluid R134a"},
        {"R245fa", 2, 1, 180.0, 0, 20, "of the reference fluid R134a"},
        {"R245fa", 2, 0, 196.646, 12.045534817121677, 20, "of the reference fluid R134a"},
        {"R152a", 2, 1, 210.0, 0, 20, "FREE-VOLUME LIMIT"},
        {"R152a", 2, 1, 217.9, 0, 20, "FREE-VOLUME LIMIT"},
        {"R1234yf", 0, 2, 122.0, 0, 21, "NO POSITIVE VALUE"},
        {"R1234yf", 0, 2, 125.0, 0, 21, "NO POSITIVE VALUE"},
        // Friend's ethane: 1 + D of its higher-order term changes sign near 22.6 mol/dm3 (about 600 MPa at 300 K)
        {"Ethane", 0, 0, 300.0, 23.0, 20, "BEYOND THE POLE"},
    };
    for (const auto& c : cases) {
        load_library(c.fluid);
        const SeamScope<int> use(VISMODEL, c.model);
        if (c.model > 0) {
            ASSERT_EQ(TRDATA[1].models("VISCOSITY"), 2) << c.fluid;
        }
        double PV = 0, PL = 0, DV = 0, DL = 0, D = c.D;
        if (c.ISAT != 0) {
            SATT(PV, PL, DV, DL, 0, c.T);
            D = c.ISAT == 1 ? DL : DV;
        }
        ASSERT_GT(D, 0.0) << c.fluid << " " << c.T;
        // what the correlation itself gives there: negative or no number
        const double raw = c.k == 20 ? VISCTY(c.T, D) : THCND(c.T, D);
        EXPECT_FALSE(raw > 0.0) << c.fluid << " " << c.T << ": " << raw;
        ReportRow row;
        ASSERT_TRUE(PROPROW(c.ISAT, 0, c.ISAT == 2 ? " Vapor" : " Liquid", c.T, D, c.ISAT == 1 ? PL : PV, row));
        EXPECT_EQ(row.cell[c.k], Cell::BLANK) << c.fluid << " " << c.T << ": " << row.value[c.k];
        bool noted = false;
        for (const std::string& n : row.notes)
            noted = noted || (n.find(c.k == 20 ? " VISCOSITY OF " : " THERMAL CONDUCTIVITY OF ") != std::string::npos &&
                              n.find(c.why) != std::string::npos);
        EXPECT_TRUE(noted) << c.fluid << " " << c.T;
    }
}

// R245fa's and R152a's states where their second model failed, as the program now evaluates them with the
// first model of their data (the residual-entropy scaling): given, unmarked (its source states no range) and
// near the values another evaluation of that model gives (2.6 mPa s at 196.646 K, 12.0455 mol/dm3; 1.8 mPa s for
// R245fa's saturated liquid at 200 K; 0.52 mPa s for R152a's at 210 K); along R245fa's saturated liquid from the
// triple point to 185 K and R152a's from 206 to 218 K, falling with temperature.
TEST_F(Validity, FirstModelAtTheStatesOfTheSecondModelsFailures) {
    struct {
        const char* fluid;
        int ISAT;
        double T, D, eta, tol;  // K, mol/dm3, Pa s and the relative tolerance of the value's digits
    } cases[] = {
        {"R245fa", 0, 196.646, 12.045534817121677, 2.6e-3, 0.02},
        {"R245fa", 1, 200.0, 0, 1.8e-3, 0.03},
        {"R152a", 1, 210.0, 0, 0.52e-3, 0.01},
    };
    for (const auto& c : cases) {
        load_library(c.fluid);
        double PV = 0, PL = 0, DV = 0, DL = 0, D = c.D;
        if (c.ISAT != 0) {
            SATT(PV, PL, DV, DL, 0, c.T);
            D = DL;
        }
        EXPECT_EQ(TRNMODEL(c.T, D), 1) << c.fluid;
        ReportRow row;
        ASSERT_TRUE(PROPROW(c.ISAT, 0, " Liquid", c.T, D, PL, row)) << c.fluid;
        ASSERT_EQ(row.cell[20], Cell::VALUE) << c.fluid << " " << c.T;
        EXPECT_EQ(row.mark[20], "") << c.fluid;
        EXPECT_NEAR(row.value[20], c.eta, c.tol * c.eta) << c.fluid << " " << c.T;
    }
    struct {
        const char* fluid;
        double Tfrom, Tto;
    } lines[] = {{"R245fa", 0.0, 185.0}, {"R152a", 206.0, 218.0}};
    for (const auto& l : lines) {
        load_library(l.fluid);
        const double from = std::max(l.Tfrom, FS.TLOW[1]);
        double last = INFINITY;
        for (int n = 0; n <= 40; ++n) {
            const double T = from + (l.Tto - from) * n / 40;
            double PV = 0, PL = 0, DV = 0, DL = 0;
            SATT(PV, PL, DV, DL, 0, T);
            ASSERT_GT(DL, 0.0) << l.fluid << " " << T;
            ReportRow row;
            ASSERT_TRUE(PROPROW(1, 0, " Liquid", T, DL, PL, row)) << l.fluid;
            ASSERT_EQ(row.cell[20], Cell::VALUE) << l.fluid << " " << T;
            EXPECT_GT(row.value[20], 0.0) << l.fluid << " " << T;
            EXPECT_LT(row.value[20], last) << l.fluid << " " << T;
            last = row.value[20];
        }
    }
}

// Where a value is not physical but positive, and the data state no range to mark it, the report can neither
// mark nor blank it: n-pentane's saturated-liquid viscosity rising from its triple point (its friction-theory
// correlation has no stated range); and R245fa's where its second model had the pole of its reference fluid's
// free-volume term, now of its first model, whose source states no range either.
// They stay positive; that they are unmarked is said here rather than passed over.
TEST_F(Validity, UnmarkableValuesArePositiveAndSaidToBeUnmarked) {
    struct {
        const char* fluid;
        double T;
    } cases[] = {{"n-Pentane", 143.5}, {"n-Pentane", 152.0}, {"R245fa", 184.5}, {"R245fa", 200.0}};
    int unmarked = 0;
    for (const auto& c : cases) {
        load_library(c.fluid);
        double PV = 0, PL = 0, DV = 0, DL = 0;
        SATT(PV, PL, DV, DL, 0, c.T);
        ReportRow row;
        ASSERT_TRUE(PROPROW(1, 0, " Liquid", c.T, DL, PL, row)) << c.fluid;
        if (row.cell[20] == Cell::VALUE) {
            EXPECT_GT(row.value[20], 0.0) << c.fluid << " " << c.T;
            if (row.mark[20].empty()) ++unmarked;
        }
    }
    if (unmarked > 0)
        GTEST_SKIP() << unmarked << " of these values are printed unmarked: the data state no published range for "
                     << "n-pentane's viscosity nor for R245fa's residual-entropy scaling, so nothing marks them";
}

}  // namespace
