// Tables driven in process: a library fluid (or a variant of one) loaded here, the tables menu fed a prepared input
// stream, the rows read back from the output file and compared with states computed here from the property
// functions and the solvers.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/console_feed.h"
#include "../support/report_lines.h"
#include "../support/tempdir.h"
#include "eos/props.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/files.h"
#include "state/load.h"
#include "state/settings.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/units.h"

namespace tabtest {

// A copy of a library fluid's reference file in `dir` with some of its lines replaced: (line as it stands, new line).
inline std::string variant(const std::string& dir, const std::string& fluid,
                           const std::vector<std::pair<std::string, std::string>>& lines) {
    std::ifstream in(std::string(VELD_SOURCE_DIR) + "fluids/" + fluid);
    const std::string path = dir + "/" + fluid + "Variant";
    std::ofstream out(path);
    std::string line;
    while (std::getline(in, line)) {
        for (const auto& [was, now] : lines)
            if (line == was) line = now;
        out << line << "\n";
    }
    return path;
}

// Loads a fluid for the tables: SI molar units, the default marks, titles off, screen off, no pauses.
inline void use(const std::string& fluid) {
    FS.IDEALG = false;
    FS.MSGON = true;
    FS.SCREEN = false;
    FS.WAITON = false;
    std::string name = fluid;
    READREF(1, name);
    UI.USYS = "1";
    SETUNITS(1);
    FACT();
    for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
    for (int k : {1, 2, 3, 6, 7, 8, 10}) UI.IDISP[k] = 1;
    UI.TITLES = false;
    UI.TFMTID = "(17X,'Ideal Gas Thermodynamic Properties of ',A25)";
    UI.TFMTRE = "(22X,'Thermodynamic Properties of ',A25)";
    UI.OUTFIL = "nul";
    TP.NOQUAL = 0;
    OUTX(3);
}

// One visit of the tables menu with `keys` (the answer 0 that leaves it is added) in a folder of its own, the
// output unit connected to out.txt there.
// The folder stays the current directory while the visit lives.
struct Visit {
    TempDir tmp;
    std::string screen, out, unread;
    std::vector<Line> rows;  // the report lines, messages left out
    explicit Visit(const std::string& keys) {
        OUTOPEN("out.txt");
        {
            ConsoleFeed feed(keys + "0\n");
            TABLES();
            screen = feed.screen();
            unread = feed.unread();
        }
        OUTCLOSE();
        out = output_text("out.txt");
        rows = report_lines(out);
    }
};

// The row a table should write: its label, and the state as the test computes it.
struct Want {
    std::string label;
    double T, D, P;
    double H, S;  // from the saturation record for saturated rows, from (T, D) otherwise
};

// A single-phase state at (T, D); its pressure computed from them.
inline Want single(double T, double D, const std::string& label = "") {
    return {label, T, D, PFNDA(T, D), HFNDA(T, D), SFNDA(T, D)};
}

// The saturated liquid or vapour of the saturation call just made.
inline Want saturated(bool liquid, double T, double D, double P) {
    return {liquid ? " Liquid" : " Vapor", T, D, P, liquid ? FS.HLSAT : FS.HVSAT, liquid ? FS.SLSAT : FS.SVSAT};
}

// A mixture of quality Q of the saturation call just made, at (T, P) with the phase densities DL, DV.
inline Want mixture(double Q, double T, double P, double DL, double DV) {
    char label[20];
    std::snprintf(label, sizeof label, " X=%6.4f", Q);
    const double D = 1.0 / ((1.0 - Q) / DL + Q / DV);
    return {label, T, D, P, Q * FS.HVSAT + (1 - Q) * FS.HLSAT, Q * FS.SVSAT + (1 - Q) * FS.SLSAT};
}

inline double tol(double x) { return printed(x) + 1e-9; }

// The rows against the wanted ones, field by field: P, T, D, H, S (and for single-phase rows Cv and W).
inline void expect_rows(const std::vector<Line>& rows, const std::vector<Want>& want, const std::string& what) {
    std::string seen;
    for (const Line& r : rows) {
        seen += "\n  [" + r.label + "]";
        for (double x : r.v) seen += " " + num(x);
    }
    ASSERT_EQ(rows.size(), want.size()) << what << seen;
    for (size_t k = 0; k < want.size(); ++k) {
        const Line& r = rows[k];
        const Want& w = want[k];
        const std::string at = what + ", row " + std::to_string(k + 1);
        ASSERT_GE(r.v.size(), 7u) << at;
        EXPECT_EQ(r.label, w.label) << at;
        EXPECT_NEAR(r.v[0], w.P, tol(w.P)) << at << ": P";
        EXPECT_NEAR(r.v[1], w.T, tol(w.T)) << at << ": T";
        EXPECT_NEAR(r.v[2], w.D, tol(w.D)) << at << ": D";
        EXPECT_NEAR(r.v[3], w.H, tol(w.H) + 1e-3) << at << ": H";
        EXPECT_NEAR(r.v[4], w.S, tol(w.S) + 1e-4) << at << ": S";
        if (w.label.empty() || w.label == " Solid") {
            EXPECT_NEAR(r.v[5], CVFNDA(w.T, w.D), tol(CVFNDA(w.T, w.D))) << at << ": Cv";
            EXPECT_NEAR(r.v[6], WFNDA(w.T, w.D), tol(WFNDA(w.T, w.D))) << at << ": W";
        }
    }
}

}  // namespace tabtest
