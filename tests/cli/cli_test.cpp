// The command line end to end through the binary: states against the property functions evaluated here, the
// identities of phase equilibrium, every format read back, the round trip at full precision, the exit statuses
// and messages, a batch with good and bad lines, and tables row for row against the tables menu.
#include "cli_helpers.h"

#include <cmath>
#include <sstream>

#include "../tables/table_helpers.h"
#include "eos/props.h"
#include "fluid/state.h"

using namespace clitest;

namespace {

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The single row of a point in CSV with P, T, D, H, S.
Row point_row(const std::vector<std::string>& args) {
    std::vector<std::string> a = {"point", "Water"};
    a.insert(a.end(), args.begin(), args.end());
    a.insert(a.end(), {"--props", "P,T,D,H,S"});
    const Result r = run(a);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = csv_rows(r.out);
    EXPECT_EQ(rows.size(), 1u) << r.out;
    return rows.empty() ? Row{} : rows[0];
}

}  // namespace

// Every single-phase pair gives the state (T, D) whose inputs the test computed from the property functions.
TEST(CliPoint, EveryPairFindsTheStateItsInputsCameFrom) {
    tabtest::use("Water");
    struct State {
        double T, D;
    };
    const State states[] = {{300.0, 55.4}, {500.0, 0.1}, {700.0, 10.0}};  // liquid, vapour, supercritical
    for (const State& s : states) {
        const double P = PFNDA(s.T, s.D), H = HFNDA(s.T, s.D), S = SFNDA(s.T, s.D);
        const std::vector<std::vector<std::string>> cases = {
            {"P,T", arg(P), arg(s.T)}, {"P,D", arg(P), arg(s.D)},   {"P,H", arg(P), arg(H)},
            {"P,S", arg(P), arg(S)},   {"T,D", arg(s.T), arg(s.D)}, {"T,S", arg(s.T), arg(S)},
            {"D,H", arg(s.D), arg(H)}, {"D,S", arg(s.D), arg(S)},
        };
        for (const auto& c : cases) {
            const std::string what = c[0] + " at T " + arg(s.T) + " D " + arg(s.D);
            const Row r = point_row(c);
            EXPECT_EQ(r.at("phase"), "single") << what;
            EXPECT_LT(rel(num(r, "T [K]"), s.T), 1e-8) << what;
            EXPECT_LT(rel(num(r, "D [mol/dm3]"), s.D), 1e-7) << what;
            EXPECT_LT(rel(num(r, "P [MPa]"), P), 1e-7) << what;
            EXPECT_NEAR(num(r, "H [J/mol]"), H, 1e-6 * std::fabs(H) + 1e-6) << what;
            EXPECT_NEAR(num(r, "S [J/mol-K]"), S, 1e-7 * std::fabs(S) + 1e-7) << what;
        }
    }
}

// Two-phase answers: liquid and vapour rows in equilibrium (equal pressure and Gibbs energy, each pressure the
// equation's at its density), the mixture between them with the quality asked for or implied.
TEST(CliPoint, TwoPhaseRowsAreStatesInEquilibrium) {
    tabtest::use("Water");
    struct Case {
        std::vector<std::string> args;
        bool mixture;
        double quality;  // NAN: from the density given
    };
    const double DT = 10.0;  // a density inside the dome at 373.15 K
    const Case cases[] = {
        {{"TSAT", "373.15"}, false, NAN},   {{"PSAT", "0.101325"}, false, NAN}, {{"T,x", "373.15", "0.25"}, true, 0.25},
        {{"P,x", "1", "0.75"}, true, 0.75}, {{"DSAT", "50"}, false, NAN},       {{"T,D", "373.15", arg(DT)}, true, NAN},
    };
    for (const Case& c : cases) {
        std::vector<std::string> a = {"point", "Water"};
        a.insert(a.end(), c.args.begin(), c.args.end());
        a.insert(a.end(), {"--props", "P,T,D,H,G"});
        const Result r = run(a);
        const std::string what = c.args[0];
        ASSERT_EQ(r.status, 0) << what << r.err;
        const std::vector<Row> rows = csv_rows(r.out);
        ASSERT_EQ(rows.size(), c.mixture ? 3u : 2u) << what << r.out;
        const Row &L = rows.front(), &V = rows.back();
        EXPECT_EQ(L.at("phase"), "liquid") << what;
        EXPECT_EQ(V.at("phase"), "vapor") << what;
        const double T = num(L, "T [K]"), DL = num(L, "D [mol/dm3]"), DV = num(V, "D [mol/dm3]");
        const double P = num(L, "P [MPa]");
        EXPECT_LT(rel(num(V, "P [MPa]"), P), 1e-9) << what;
        EXPECT_LT(rel(PFNDA(T, DL), P), 1e-7) << what;
        EXPECT_LT(rel(PFNDA(T, DV), P), 1e-7) << what;
        EXPECT_NEAR(GFNDA(T, DL), GFNDA(T, DV), 1e-6 * std::fabs(GFNDA(T, DV)) + 1e-6) << what;
        if (!c.mixture) continue;
        const Row& M = rows[1];
        EXPECT_EQ(M.at("phase"), "two-phase") << what;
        const double x = std::isnan(c.quality) ? (1 / DT - 1 / DL) / (1 / DV - 1 / DL) : c.quality;
        EXPECT_NEAR(num(M, "quality"), x, 1e-12) << what;
        const double HL = num(L, "H [J/mol]"), HV = num(V, "H [J/mol]");
        EXPECT_NEAR(num(M, "H [J/mol]"), x * HV + (1 - x) * HL, 1e-9 * std::fabs(HV)) << what;
        EXPECT_TRUE(std::isnan(num(M, "G [J/mol]"))) << what << ": a mixture has no Gibbs energy column value";
    }
}

// The ideal gas: D = P / (R T) exactly where the equation is exact.
TEST(CliPoint, IdealGasDensityIsPressureOverRT) {
    tabtest::use("Water");
    const double R = FS.R[FS.IFLUID];
    const Row r = point_row({"P,T", "0.5", "600", "--ideal"});
    EXPECT_LT(rel(num(r, "D [mol/dm3]"), 0.5 / (R * 600.0)), 1e-12);
    const Result tsat = run({"point", "Water", "TSAT", "373.15", "--ideal"});
    EXPECT_EQ(tsat.status, 2);
    EXPECT_NE(tsat.err.find("no ideal-gas form"), std::string::npos) << tsat.err;
}

// Engineering units in and out: the state of the same point given in SI units, converted by the test's own
// constants (1 psi = 6894.757293168 Pa, 1 lbm/ft3 = 16.018463373960 kg/m3).
TEST(CliPoint, EngineeringUnitsAreTheSameStateAsSI) {
    tabtest::use("Water");
    const double psia = 50.0, F = 200.0;
    const double P = psia * 6894.757293168e-6, T = (F + 459.67) * 5.0 / 9.0;
    const Result e = run({"point", "Water", "P,T", arg(psia), arg(F), "--units", "engineering", "--props", "P,T,D"});
    const Result s = run({"point", "Water", "P,T", arg(P), arg(T), "--props", "P,T,D"});
    ASSERT_EQ(e.status, 0) << e.err;
    const Row re = csv_rows(e.out).at(0), rs = csv_rows(s.out).at(0);
    EXPECT_LT(rel(num(re, "T [F]"), F), 1e-12);
    EXPECT_LT(rel(num(re, "P [psia]"), psia), 1e-12);
    const double WM = FS.WM[FS.IFLUID];
    EXPECT_LT(rel(num(re, "D [lbm/ft3]") * 16.018463373960, num(rs, "D [mol/dm3]") * WM), 1e-9);
}

// A point's CSV fed back as batch input: the liquid state whose report pressure misses the 0.1 MPa it was found
// at comes back to the last digit of its density.
TEST(CliRoundTrip, PointCsvFedBackReproducesTheState) {
    const Result p = run({"point", "Water", "P,T", "0.1", "300", "--props", "P,T,D,H"});
    ASSERT_EQ(p.status, 0) << p.err;
    const Row first = csv_rows(p.out).at(0);
    const Result t = run({"point", "Water", "T,D", first.at("T [K]"), first.at("D [mol/dm3]"), "--props", "P,T,D,H"});
    const Row back = csv_rows(t.out).at(0);
    EXPECT_LT(rel(num(back, "P [MPa]"), 0.1), 1e-9);
    // Through batch, reading the header to find the columns.
    const Result b = run({"batch", "Water", "P,T", "--props", "P,T,D,H"}, t.out);
    ASSERT_EQ(b.status, 0) << b.err;
    const Row again = csv_rows(b.out).at(0);
    EXPECT_EQ(again.at("T [K]"), first.at("T [K]"));
    EXPECT_LT(rel(num(again, "D [mol/dm3]"), num(first, "D [mol/dm3]")), 1e-13);
}

// The four formats of one state carry the same numbers: JSON and TSV exactly the CSV's, text to its six digits;
// --digits rounds.
TEST(CliFormats, EveryFormatReadsBackToTheSameState) {
    const std::vector<std::string> base = {"point", "Water", "T,x", "400", "0.3", "--props", "P,T,D,H,Cv"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = base;
        a.insert(a.end(), extra.begin(), extra.end());
        const Result r = run(a);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    const std::vector<Row> c = csv_rows(with({}));
    ASSERT_EQ(c.size(), 3u);
    const std::vector<Json> j = json_lines(with({"--format", "json"}));
    ASSERT_EQ(j.size(), 3u);
    std::istringstream tsv(with({"--format", "tsv"}));
    std::string line;
    std::getline(tsv, line);
    EXPECT_EQ(line, "phase\tquality\tP [MPa]\tT [K]\tD [mol/dm3]\tH [J/mol]\tCv [J/mol-K]");
    const std::vector<Line> text = report_lines(with({"--format", "text"}));
    ASSERT_GE(text.size(), 3u);
    const std::vector<Line> t(text.end() - 3, text.end());
    const std::vector<Row> four = csv_rows(with({"--digits", "4"}));
    const char* cols[] = {"P", "T", "D", "H"};
    const char* units[] = {"MPa", "K", "mol/dm3", "J/mol"};
    for (size_t k = 0; k < 3; ++k) {
        std::getline(tsv, line);
        std::vector<std::string> f;
        std::istringstream ls(line);
        for (std::string s; std::getline(ls, s, '\t');) f.push_back(s);
        EXPECT_EQ(j[k]["phase"].text, c[k].at("phase"));
        for (int q = 0; q < 4; ++q) {
            const std::string col = std::string(cols[q]) + " [" + units[q] + "]";
            const double x = num(c[k], col);
            EXPECT_EQ(j[k][cols[q]].number, x) << col;
            EXPECT_EQ(j[k]["units"][cols[q]].text, units[q]);
            ASSERT_GE(f.size(), 6u);
            EXPECT_EQ(f[2 + q], c[k].at(col));
            EXPECT_NEAR(t[k].v[q], x, printed(x)) << col;
            EXPECT_LT(rel(num(four[k], col), x), 5e-4) << col;
        }
        if (k == 1) {
            EXPECT_EQ(j[k]["quality"].number, 0.3);
            EXPECT_EQ(j[k]["Cv"].kind, Json::NUL);  // a mixture has no heat capacity
            EXPECT_EQ(c[k].at("Cv [J/mol-K]"), "");
        } else {
            EXPECT_EQ(j[k]["quality"].kind, Json::NUL);
        }
    }
}

// Bad arguments: each with its message on standard error, nothing on standard output, and its status.
TEST(CliErrors, BadArgumentsGiveTheirMessageAndStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"point", "Nosuch", "P,T", "1", "300"}, 2, "unknown fluid 'Nosuch'"},
        {{"point", "Water", "Q,R", "1", "300"}, 2, "unknown pair 'Q,R'"},
        {{"point", "Water", "P,T", "one", "300"}, 2, "P 'one' is not a number"},
        {{"point", "Water", "P,T", "1", "inf"}, 2, "T 'inf' is not a number"},
        {{"point", "Water", "P,T", "1"}, 2, "pair P,T takes 2 value(s)"},
        {{"point", "Water", "P,T", "1", "300", "--units", "imperial"}, 2, "unknown unit system 'imperial'"},
        {{"point", "Water", "P,T", "1", "300", "--props", "P,Q9"}, 2, "unknown property 'Q9'"},
        {{"point", "Water", "P,T", "1", "300", "--format", "xml"}, 2, "unknown format 'xml'"},
        {{"point", "Water", "P,T", "1", "300", "--digits", "0"}, 2, "--digits"},
        {{"point", "Water", "P,T", "1", "300", "--bogus"}, 2, "--bogus"},
        {{"nosuch"}, 2, "subcommand"},
        {{"point", "Water", "P,T", "1", "5000"}, 1, "Water P,T 1 5000: *** TEMPERATURE OUT OF BOUNDS ***"},
        {{"point", "Water", "P,T", "1e9", "300"}, 1, "*** PRESSURE OUT OF BOUNDS ***"},
        {{"point", "Water", "T,x", "400", "1.5"}, 1, "*** QUALITY OUT OF BOUNDS ***"},
        {{"point", "Water", "D,H", "30", "-1e7"}, 1, "*** ENTHALPY OUT OF BOUNDS ***"},
        {{"table", "Water", "PT", "1e9", "300", "400", "10"}, 1, "*** PRESSURE OUT OF BOUNDS ***"},
        {{"table", "Water", "XX", "1", "300", "400"}, 2, "unknown table 'XX'"},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << what << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << "\n" << r.err;
        EXPECT_EQ(r.out, "") << what;
    }
    const Result quiet = run({"point", "Water", "P,T", "1", "5000", "--quiet"});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, "");
}

TEST(CliHelp, HelpAndVersion) {
    const Result h = run({"--help"});
    EXPECT_EQ(h.status, 0);
    for (const char* sub : {"point", "batch", "table", "fluids"}) EXPECT_NE(h.out.find(sub), std::string::npos) << sub;
    const Result ph = run({"point", "--help"});
    EXPECT_EQ(ph.status, 0);
    for (const char* opt : {"--ideal", "--units", "--props", "--format", "--digits", "--output", "--quiet"})
        EXPECT_NE(ph.out.find(opt), std::string::npos) << opt;
    const Result v = run({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "veldoran 4.0\n");
}

TEST(CliFluids, ListsTheLibraryWithItsRanges) {
    const Result r = run({"fluids"});
    ASSERT_EQ(r.status, 0) << r.err;
    tabtest::use("Water");
    const int i = FS.IFLUID;
    std::istringstream in(r.out);
    std::string line;
    bool water = false;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        if (line.rfind("Water ", 0) != 0) continue;
        water = true;
        std::istringstream f(line);
        std::string file, name, form, source;
        double tlow, thigh, phigh;
        f >> file >> name >> form >> source >> tlow >> thigh >> phigh;
        EXPECT_EQ(form, "extended");
        EXPECT_EQ(source, "Wagner-JPCRD-2002");
        EXPECT_NEAR(tlow, FS.TLOW[i], 1e-3);
        EXPECT_NEAR(thigh, FS.THIGH[i], 1e-3);
        EXPECT_NEAR(phigh, FS.PHIGH[i], 1e-5 * FS.PHIGH[i]);
    }
    EXPECT_TRUE(water) << r.out;
    EXPECT_EQ(count, 1 + static_cast<int>(REFLIBRARY().size()));
}

// A batch goes on past lines it cannot answer: each gives a row with its message, and the status is 1.
TEST(CliBatch, GoodAndBadLines) {
    tabtest::use("Water");
    const std::string input =
        "# P (MPa), T (K)\n"
        "0.1 300\n"
        "\n"
        "0.1,5000\n"
        "abc 300\n"
        "0.1\t500\n"
        "1\n";
    const Result r = run({"batch", "Water", "P,T", "--props", "P,T,D"}, input);
    EXPECT_EQ(r.status, 1);
    const std::vector<Row> rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 5u) << r.out;
    const long lines[] = {2, 4, 5, 6, 7};
    const char* messages[] = {"", "*** TEMPERATURE OUT OF BOUNDS *** (valid range: 273.16 to 2000 K)",
                              "P 'abc' is not a number", "", "T is not a number"};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(rows[k].at("line"), std::to_string(lines[k]));
        EXPECT_EQ(rows[k].at("message"), messages[k]);
        EXPECT_EQ(rows[k].at("D [mol/dm3]").empty(), messages[k][0] != '\0');
    }
    const double T[] = {300, 500};
    const Row* good[] = {&rows[0], &rows[3]};
    for (int k = 0; k < 2; ++k) EXPECT_LT(rel(PFNDA(T[k], num(*good[k], "D [mol/dm3]")), 0.1), 1e-9);
    EXPECT_NE(r.err.find("line 4: *** TEMPERATURE OUT OF BOUNDS ***"), std::string::npos) << r.err;
    // A header in other units than the values are read in: its values are read in the units it names.
    const Result units = run({"batch", "Water", "P,T", "--units", "si-mass"}, "P [MPa],T [K]\n0.1,300\n");
    EXPECT_EQ(units.status, 0) << units.err;
    const std::vector<Row> converted = csv_rows(units.out);
    ASSERT_EQ(converted.size(), 1u) << units.out;
    EXPECT_NEAR(num(converted[0], "T [C]"), 300 - 273.15, 1e-12);
    EXPECT_LT(rel(PFNDA(300, num(converted[0], "D [kg/m3]") / FS.WM[FS.IFLUID]), 0.1), 1e-9);
}

// The table subcommand gives the tables menu's rows: its text lines are the lines the menu writes to its file,
// and its CSV the same states at full precision.
TEST(CliTable, SameRowsAsTheTablesMenu) {
    struct Case {
        std::string keys;               // the menu's answers
        std::vector<std::string> args;  // the command's
    };
    const Case cases[] = {
        {"1\n1\n400 500 20\n", {"PT", "1", "400", "500", "20"}},  // isobar through the boiling point
        {"2\n600\n1 30 5\n", {"TP", "600", "1", "30", "5"}},      // isotherm
        {"M\n2\n600\n1 30 2\n", {"TP", "600", "1", "30", "2", "--multiply"}},
        {"3\n20\n400 700 50\n", {"DT", "20", "400", "700", "50"}},  // isochore out of the dome
        {"6\n300 600 100\n", {"TSAT", "300", "600", "100"}},
        {"9\n0.4\n0.5 5 1.5\n", {"Q", "0.4", "0.5", "5", "1.5"}},
    };
    for (const Case& c : cases) {
        tabtest::use("Water");
        std::vector<std::string> menu_lines;
        {
            tabtest::Visit v(c.keys);
            std::istringstream in(v.out);
            for (std::string l; std::getline(in, l);) menu_lines.push_back(l);
        }
        std::vector<std::string> a = {"table", "Water"};
        a.insert(a.end(), c.args.begin(), c.args.end());
        std::vector<std::string> t = a;
        t.insert(t.end(), {"--format", "text"});
        const Result text = run(t);
        ASSERT_EQ(text.status, 0) << c.args[0] << text.err;
        std::vector<std::string> lines;
        std::istringstream in(text.out);
        for (std::string l; std::getline(in, l);) {
            l.erase(l.find_last_not_of(' ') + 1);
            lines.push_back(l);
        }
        ASSERT_GT(lines.size(), 5u);
        lines.erase(lines.begin(), lines.begin() + 5);  // the title and the heading box
        for (std::string& l : menu_lines) l.erase(l.find_last_not_of(' ') + 1);
        EXPECT_EQ(lines, menu_lines) << c.args[0];
        const Result full = run(a);
        const std::vector<Row> rows = csv_rows(full.out);
        ASSERT_EQ(rows.size(), menu_lines.size()) << c.args[0];
        for (const Row& r : rows) {
            if (r.at("phase") != "single") continue;
            EXPECT_LT(rel(PFNDA(num(r, "T [K]"), num(r, "D [mol/dm3]")), num(r, "P [MPa]")), 1e-9) << c.args[0];
        }
    }
}

// --output writes the results to a file, and nothing to the standard output.
TEST(CliOutput, ResultsToAFile) {
    TempDir tmp(false);
    const std::string file = tmp.path() + "/point.csv";
    const Result r = run({"point", "Water", "P,T", "0.1", "300", "--output", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(csv_rows(slurp(file)).size(), 1u);
    // A fluid's reference file is never replaced by results.
    const std::string ref = tmp.path() + "/Water";
    std::ofstream(ref) << slurp(std::string(VELD_SOURCE_DIR) + "fluids/Water");
    const std::string before = slurp(ref);
    const Result g = run({"point", "Water", "P,T", "0.1", "300", "--output", ref});
    EXPECT_EQ(g.status, 2);
    EXPECT_NE(g.err.find("is a fluid reference file"), std::string::npos) << g.err;
    EXPECT_EQ(slurp(ref), before);
}

// --config takes a saved configuration's custom units and marks, and neither its fluid nor its output file.
TEST(CliConfig, UnitsAndMarksOfASavedConfiguration) {
    TempDir tmp(false);
    const std::string conf = tmp.path() + "/conf.sav", out = tmp.path() + "/never.txt";
    std::ofstream(conf) << "#    File Name\nNitrogen\n#    Output file (NUL-screen, PRN-printer)\n"
                        << out << "\n"
                        << "#    Displayed variables (1 indicates displayed)\n"
                        << "   1  1  1  0  0  1  0  0  0  0  0  0  0  0  0  0\n"
                        << "      0      0      0      0      0      0\n"
                        << "     0     0     0     0     0     0     0     0     0\n"
                        << "#      Units selection (1-5, 5 is custom)\n5\n"
                        << "bar\nC\nkg/m3\nm3/kg\nm6/kg2\nm3/kg\nkJ/kg\nkJ/kg-K\nm/s\nPa-s\nmW/m-K\nN/m\n";
    const Result c = run({"point", "Water", "P,T", "1", "26.85", "--config", conf});
    ASSERT_EQ(c.status, 0) << c.err;
    const std::vector<Row> rows = csv_rows(c.out);
    ASSERT_EQ(rows.size(), 1u) << c.out;
    tabtest::use("Water");
    const double WM = FS.WM[FS.IFLUID];
    const Row si = point_row({"P,T", "0.1", "300"});
    EXPECT_LT(rel(num(rows[0], "P [bar]"), 1.0), 1e-12);
    EXPECT_LT(rel(num(rows[0], "T [C]"), 26.85), 1e-12);
    EXPECT_LT(rel(num(rows[0], "D [kg/m3]"), num(si, "D [mol/dm3]") * WM), 1e-12);
    EXPECT_LT(rel(num(rows[0], "H [kJ/kg]"), num(si, "H [J/mol]") / WM), 1e-12);
    EXPECT_EQ(rows[0].size(), 6u);  // phase, quality and the four marked properties
    EXPECT_NE(access(out.c_str(), F_OK), 0) << "the configuration's output file was touched";
    const Result e = run({"point", "Water", "P,T", "0.1", "300", "--config", conf, "--units", "si-molar"});
    EXPECT_NE(e.out.find("P [MPa]"), std::string::npos) << e.out;
    const Result missing = run({"point", "Water", "P,T", "1", "300", "--config", tmp.path() + "/none.sav"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
}

// Viscosity and conductivity each bring the column of their mark, and JSON the same keys: "extrapolated" where
// the state is outside the published range of the correlation (ammonia's viscosity, Fenghour et al., from 196 K;
// its conductivity's source states no range), empty otherwise; a field without a physical value is empty, and
// the standard error stream says once why (R1234yf's dilute-gas conductivity is below zero at 125 K).
TEST(CliTransport, MarkColumnsOfViscosityAndConductivity) {
    const Result r = run({"point", "Ammonia", "TSAT", "195.6", "--props", "T,VIS,THC"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\r')), "phase,quality,T [K],VIS [Pa-s],VIS note,THCND [mW/m-K],THC note");
    const std::vector<Row> rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& row : rows) {
        EXPECT_GT(num(row, "VIS [Pa-s]"), 0.0);
        EXPECT_EQ(row.at("VIS note"), "extrapolated");
        EXPECT_EQ(row.at("THC note"), "");
    }
    EXPECT_EQ(count_of(r.err, "VISCOSITY OF Ammonia BELOW 196 K IS EXTRAPOLATED"), 1u) << r.err;
    const Result inside = run({"point", "Ammonia", "TSAT", "250", "--props", "VIS", "--format", "json"});
    ASSERT_EQ(inside.status, 0) << inside.err;
    EXPECT_EQ(inside.err, "");
    for (const Json& j : json_lines(inside.out)) {
        EXPECT_EQ(j["VIS note"].kind, Json::STRING);
        EXPECT_EQ(j["VIS note"].text, "");
        EXPECT_EQ(j["THC note"].kind, Json::NUL);  // not asked for: no key
    }
    const Result below = run({"point", "Ammonia", "TSAT", "195.6", "--props", "VIS", "--format", "json", "--quiet"});
    ASSERT_EQ(below.status, 0);
    EXPECT_EQ(below.err, "");
    for (const Json& j : json_lines(below.out)) EXPECT_EQ(j["VIS note"].text, "extrapolated");
    const Result blank = run({"point", "R1234yf", "TSAT", "125", "--props", "T,THC"});
    ASSERT_EQ(blank.status, 0) << blank.err;
    const std::vector<Row> b = csv_rows(blank.out);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_GT(num(b[0], "THCND [mW/m-K]"), 0.0);  // the liquid
    EXPECT_EQ(b[1].at("phase"), "vapor");
    EXPECT_EQ(b[1].at("THCND [mW/m-K]"), "");
    EXPECT_EQ(b[1].at("THC note"), "");
    EXPECT_EQ(
        count_of(blank.err, "THERMAL CONDUCTIVITY OF R1234yf LEFT BLANK: ITS CORRELATION GIVES NO POSITIVE VALUE"), 1u)
        << blank.err;
}

// --quiet writes nothing on the standard error stream while the result comes out: not the message of an inner
// search the state's solver recovered from (the ideal gas of water at 0.1 MPa and 300 K passes through the
// saturation routine), nor one of a state not found.
TEST(CliQuiet, QuietIsQuiet) {
    const Result r = run({"point", "Water", "P,T", "0.1", "300", "--ideal", "--quiet", "--props", "P,T,D"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const auto rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 1u);
    // the ideal gas: D = P / (R T), R = 8.314... J/(mol K) as the water file gives it (within 1e-4)
    EXPECT_NEAR(num(rows[0], "D [mol/dm3]"), 0.1 / (8.314371e-3 * 300.0), 1e-4 * 0.04);
    const Result bad = run({"point", "Water", "P,T", "0.1", "5000", "--quiet"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "");
    EXPECT_EQ(bad.out, "");
}
