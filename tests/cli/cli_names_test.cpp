// The command line as users name things: fluids by any of their names, units by preset and per quantity, a pair in
// either order; its refusals with the reason and the range.
#include "cli_helpers.h"

#include <cmath>
#include <sstream>
#include <tuple>

#include "../tables/table_helpers.h"
#include "cli/cli.h"
#include "eos/props.h"
#include "fluid/names.h"
#include "fluid/readref.h"
#include "fluid/state.h"

using namespace clitest;

namespace {

// The fluid name a point's text output carries in its title.
std::string title_of(const std::string& fluid) {
    const Result r = run({"point", fluid, "P,T", "1", "300", "--format", "text"});
    EXPECT_EQ(r.status, 0) << fluid << ": " << r.err;
    return r.out.substr(0, r.out.find('\n'));
}

}  // namespace

// Every form of a fluid's name gives the state of its reference file.
TEST(CliNames, EveryFormOfANameIsTheFluid) {
    struct Case {
        const char* typed;
        const char* file;
    };
    const Case cases[] = {
        {"carbon dioxide", "Co2"},
        {"n-butane", "nButane"},
        {"parahydrogen", "Parahyd"},
        {"SF6", "SulfurHexafluoride"},
        {"H2S", "HydrogenSulfide"},
        {"hexane", "n-Hexane"},
        {"R744", "Co2"},
        {"R717", "Ammonia"},
        {"r718", "Water"},
        {"R290", "Propane"},
        {"R600a", "iButane"},
        {"R1270", "Propylne"},
        {"NH3", "Ammonia"},
        {"CH4", "Methane"},
        {"D2O", "HeavyWater"},
        {"7732-18-5", "Water"},
        {"HFC-134a", "R134a"},
        {"HFO-1234yf", "R1234yf"},
        {"R-134A", "R134a"},
        {"Carbon Dioxide", "Co2"},
        {"20", "Water"},
    };
    for (const Case& c : cases) EXPECT_EQ(title_of(c.typed), title_of(c.file)) << c.typed;
}

// The names `veldoran fluids --format json` gives each fluid, and its `name`, are taken by the command line; the
// CSV lists the same names.
TEST(CliNames, TheFluidsListingNamesEveryNameAFluidAnswersTo) {
    const Result j = run({"fluids", "--format", "json"});
    ASSERT_EQ(j.status, 0) << j.err;
    ASSERT_GE(j.out.size(), 4u);
    EXPECT_EQ(j.out.substr(0, 2), "[\n");
    EXPECT_EQ(j.out.substr(j.out.size() - 3), "\n]\n");
    // the array's elements, one a line
    std::vector<std::string> lines;
    for (size_t a = 2, b; (b = j.out.find('\n', a)) != std::string::npos && b + 1 < j.out.size(); a = b + 1) {
        std::string line = j.out.substr(a, b - a);
        if (line.back() == ',') line.pop_back();
        lines.push_back(line);
    }
    const std::vector<FluidNames> list = FLNAMELIST();
    ASSERT_EQ(lines.size(), list.size());
    const Result c = run({"fluids", "--format", "csv"});
    ASSERT_EQ(c.status, 0) << c.err;
    const std::vector<Row> rows = csv_rows(c.out);
    ASSERT_EQ(rows.size(), list.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::vector<Json> one = json_lines(lines[k].substr(0, lines[k].find(",\"names\":")) + "}");
        ASSERT_EQ(one.size(), 1u);
        const std::string file = one[0]["file"].text;
        const auto f = std::find_if(list.begin(), list.end(), [&](const FluidNames& n) { return n.file == file; });
        ASSERT_NE(f, list.end()) << file;
        std::string names = "\"names\":[";
        for (size_t n = 0; n < f->names.size(); ++n) names += (n ? ",\"" : "\"") + f->names[n] + "\"";
        EXPECT_NE(lines[k].find(names + "]"), std::string::npos) << lines[k];
        EXPECT_EQ(FLMATCH(one[0]["name"].text).file, file) << one[0]["name"].text;
        EXPECT_EQ(rows[k].at("file"), file);
        std::string joined;
        for (const std::string& n : f->names) joined += (joined.empty() ? "" : ";") + n;
        EXPECT_EQ(rows[k].at("names"), joined);
    }
    // Names with a blank, a comma or a leading digit, as `fluids` lists them, run a point.
    for (const char* name : {"Carbon Dioxide", "1,2-dichloroethane", "1-Butene", "n-Propane"})
        EXPECT_EQ(run({"point", name, "P,T", "0.1", "400"}).status, 0) << name;
}

// A name of several fluids is a usage error naming them all; a name of none names the three nearest.
TEST(CliNames, AmbiguousAndUnknownNames) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"C4H10", "fluid 'C4H10' could mean nButane or iButane: name one of them"},
        {"C3H6", "fluid 'C3H6' could mean Propylne or CycloPropane: name one of them"},
        {"Watr", "unknown fluid 'Watr': did you mean Water, "},
        {"R134", "unknown fluid 'R134': did you mean R134a, "},
        {"Nosuch", "unknown fluid 'Nosuch': did you mean "},
        {"Wat\x1b[2Jer", "unknown fluid 'Wat\\x1b[2Jer': did you mean Water, "},  // shown, not obeyed
    };
    for (const Case& c : cases) {
        const Result r = run({"point", c.typed, "P,T", "1", "300"});
        EXPECT_EQ(r.status, 2) << c.typed;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.typed << ": " << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(run({"fluids", "--format", "xml"}).status, 2);
    // a name longer than any is compared by its beginning
    const Result r = run({"point", "Water" + std::string(20000, 'x'), "P,T", "1", "300"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("did you mean Water, "), std::string::npos) << r.err.substr(r.err.size() - 200);
}

namespace {

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

// The one row of a point with --props P,T,D,H,S.
Row one_row(std::vector<std::string> args) {
    args.insert(args.begin(), {"point", "Water"});
    args.insert(args.end(), {"--props", "P,T,D,H,S"});
    const Result r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = csv_rows(r.out);
    EXPECT_EQ(rows.size(), 1u) << r.out;
    return rows.empty() ? Row{} : rows[0];
}

}  // namespace

// A preset and overrides per quantity: the state of the same point in SI molar units, converted here with the
// definitions of the units (1 kPa = 1e-3 MPa, 1 bar = 0.1 MPa, 1 psi = 6894.757293168 Pa, T(K) = t(C) + 273.15,
// kg/m3 = mol/dm3 x M, kJ/kg = J/mol / M).
TEST(CliUnits, PresetsAndOverridesAreTheSameState) {
    tabtest::use("Water");
    const double M = FS.WM[FS.IFLUID];
    const Row si = one_row({"P,T", "0.2", "350"});
    const double P = num(si, "P [MPa]"), T = num(si, "T [K]"), D = num(si, "D [mol/dm3]"), H = num(si, "H [J/mol]"),
                 S = num(si, "S [J/mol-K]");
    struct Case {
        std::vector<std::string> args;  // the pair and values, the --units
        // the columns and the factor from the SI molar value (the offset of a temperature scale added)
        std::vector<std::tuple<std::string, double, double>> columns;
    };
    const Case cases[] = {
        {{"P,T", "200", "350", "--units", "si"},
         {{"P [kPa]", P * 1e3, 1e-12},
          {"T [K]", T, 1e-12},
          {"D [kg/m3]", D * M, 1e-12},
          {"H [kJ/kg]", H / M, 1e-12},
          {"S [kJ/kg-K]", S / M, 1e-12}}},
        {{"P,T", "200", "350", "--units", "si-mass,T=K,P=kPa"},
         {{"P [kPa]", P * 1e3, 1e-12}, {"T [K]", T, 1e-12}, {"D [kg/m3]", D * M, 1e-12}}},
        {{"P,T", "200000", "76.85", "--units", "si-mass,P=Pa"},
         {{"P [Pa]", P * 1e6, 1e-12}, {"T [C]", T - 273.15, 1e-12}, {"H [kJ/kg]", H / M, 1e-12}}},
        {{"P,T", "2", "76.85", "--units", "T=\u00b0C,P=bar"},
         {{"P [bar]", P * 10, 1e-12}, {"T [C]", T - 273.15, 1e-12}, {"D [mol/dm3]", D, 1e-12}}},
        {{"P,T", "2", "76.85", "--units", "t=degc,p=BAR,h=kj/kg"},
         {{"P [bar]", P * 10, 1e-12}, {"T [C]", T - 273.15, 1e-12}, {"H [kJ/kg]", H / M, 1e-12}}},
        {{"P,T", "200", "350", "--units", "P=kPa"},  // overrides alone: over SI molar
         {{"P [kPa]", P * 1e3, 1e-12}, {"T [K]", T, 1e-12}, {"H [J/mol]", H, 1e-12}}},
        {{"P,T", arg(0.2e6 / 6894.757293168), "350", "--units", "engineering,T=K"},
         {{"P [psia]", 0.2e6 / 6894.757293168, 1e-12},
          {"T [K]", T, 1e-12},
          {"D [lbm/ft3]", D * M / 16.018463373960, 1e-9}}},
        {{"P,T", "0.2", "350", "--units", "si-molar,D=kg/m3"},
         {{"P [MPa]", P, 1e-12}, {"D [kg/m3]", D * M, 1e-12}, {"H [J/mol]", H, 1e-12}}},
    };
    for (const Case& c : cases) {
        const std::string what = c.args[c.args.size() - 1];
        const Row r = one_row(c.args);
        for (const auto& [column, want, tol] : c.columns) {
            ASSERT_EQ(r.count(column), 1u) << what << ": no column " << column;
            EXPECT_LT(rel(num(r, column), want), tol) << what << " " << column;
        }
    }
}

// The virial coefficient's label follows the density unit; the viscosity, conductivity and surface tension of si
// are in Pa s, W/(m K) and N/m.
TEST(CliUnits, TheSiPresetAndTheLabelsThatGoWithADensity) {
    const Result r = run({"point", "Water", "P,T", "100", "300", "--units", "si", "--props", "P,B,VIS,THC,ST"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header = r.out.substr(0, r.out.find('\r'));
    EXPECT_EQ(header, "phase,quality,P [kPa],B [m3/kg],VIS [Pa-s],VIS note,THCND [W/m-K],THC note,ST [N/m]");
    const Result v = run({"point", "Water", "P,T", "0.1", "300", "--units", "D=lbm/ft3", "--props", "B"});
    EXPECT_NE(v.out.find("B [ft3/lbm]"), std::string::npos) << v.out;
    // --help names the presets and which of them use degrees Celsius
    const Result h = run({"point", "--help"});
    for (const char* word :
         {"si-molar", "si-mass (\u00b0C", "si (K, kPa", "only si-mass uses \u00b0C", "P=MPa|kPa|Pa|bar"})
        EXPECT_NE(h.out.find(word), std::string::npos) << word;
}

TEST(CliUnits, UnknownPresetsQuantitiesAndUnitsAreUsageErrors) {
    struct Case {
        const char* units;
        const char* message;
    };
    const Case cases[] = {
        {"imperial", "unknown unit system 'imperial' (si-molar, si-mass, si, engineering or reduced)"},
        {"si-mass,X=K", "unknown quantity 'X' in --units"},
        {"si-mass,T=kPa", "unknown unit 'kPa' for T (K, C, R, F, T/Tc; C also as \u00b0C or degC)"},
        {"P=furlong",
         "unknown unit 'furlong' for P (MPa, psia, bar, mmHg, atm, P/Pc, MPa gage, psig, bar gage, "
         "mmHg gage, atm gage, kPa, Pa)"},
        {"T=K,si", "the unit system 'si' comes first in --units"},
    };
    for (const Case& c : cases) {
        const Result r = run({"point", "Water", "P,T", "1", "300", "--units", c.units});
        EXPECT_EQ(r.status, 2) << c.units;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.units << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.units;
    }
}

// A pair of two quantities in the other order is the same pair: its rows are those of the menu's order byte for
// byte, and fed the values of a P,T state they give that state back.
TEST(CliPairs, EitherOrderOfAPairIsTheSameState) {
    const std::vector<std::string> props = {"--props", "P,T,D,H,S"};
    struct State {
        const char* P;
        const char* T;
    };
    // liquid, vapour, supercritical, compressed liquid
    const State states[] = {{"0.1", "300"}, {"0.05", "500"}, {"30", "700"}, {"1", "400"}};
    for (const State& s : states) {
        std::vector<std::string> a = {"point", "Water", "P,T", s.P, s.T};
        a.insert(a.end(), props.begin(), props.end());
        const Result pt = run(a);
        ASSERT_EQ(pt.status, 0) << pt.err;
        const Row base = csv_rows(pt.out).at(0);
        const std::string P = base.at("P [MPa]"), T = base.at("T [K]"), D = base.at("D [mol/dm3]"),
                          H = base.at("H [J/mol]"), S = base.at("S [J/mol-K]");
        struct Case {
            const char* pair;     // as the menu names it
            const char* reverse;  // the other order, in another spelling
            std::string x1, x2;
        };
        const Case cases[] = {
            {"P,T", "T,P", P, T}, {"P,D", "d,p", P, D}, {"P,H", "HP", P, H},  {"P,S", "s, p", P, S},
            {"T,D", "D,T", T, D}, {"T,S", "st", T, S},  {"D,H", "H,D", D, H}, {"D,S", "S,D", D, S},
        };
        for (const Case& c : cases) {
            std::vector<std::string> f = {"point", "Water", c.pair, c.x1, c.x2},
                                     r = {"point", "Water", c.reverse, c.x2, c.x1};
            f.insert(f.end(), props.begin(), props.end());
            r.insert(r.end(), props.begin(), props.end());
            const Result forward = run(f), reverse = run(r);
            const std::string what = std::string(c.reverse) + " at " + s.P + " MPa, " + s.T + " K";
            ASSERT_EQ(reverse.status, 0) << what << ": " << reverse.err;
            EXPECT_EQ(reverse.out, forward.out) << what;
            const Row back = csv_rows(reverse.out).at(0);
            EXPECT_LT(rel(num(back, "T [K]"), num(base, "T [K]")), 1e-9) << what;
            EXPECT_LT(rel(num(back, "D [mol/dm3]"), num(base, "D [mol/dm3]")), 1e-9) << what;
        }
    }
    // The saturation pairs with a quality, and a batch, in the other order.
    const Result tx = run({"point", "Water", "T,x", "400", "0.25"}), xt = run({"point", "Water", "x,T", "0.25", "400"});
    ASSERT_EQ(xt.status, 0) << xt.err;
    EXPECT_EQ(xt.out, tx.out);
    const Result px = run({"point", "Water", "P,x", "1", "0.5"}), xp = run({"point", "Water", "XP", "0.5", "1"});
    EXPECT_EQ(xp.out, px.out);
    const Result b = run({"batch", "Water", "T,P", "--props", "P,T,D"}, "300 0.1\n500,0.05\n");
    const Result bf = run({"batch", "Water", "P,T", "--props", "P,T,D"}, "0.1 300\n0.05,500\n");
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(b.out, bf.out);
    // A batch header names the columns whatever their order.
    const std::string headed = "P [MPa],T [K]\n0.1,300\n0.05,500\n";
    const Result h = run({"batch", "Water", "T,P", "--props", "P,T,D"}, headed);
    EXPECT_EQ(h.out, run({"batch", "Water", "P,T", "--props", "P,T,D"}, headed).out);
    EXPECT_EQ(csv_rows(h.out).size(), 2u);
    // A refusal names the pair as typed; the single-value pairs have no other order.
    const Result bad = run({"point", "Water", "T,P", "5000", "0.1"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Water T,P 5000 0.1: "), std::string::npos) << bad.err;
    EXPECT_EQ(run({"point", "Water", "T,T", "300", "300"}).status, 2);
    EXPECT_EQ(run({"point", "Water", "T,P", "300", "0.1", "--ideal"}).status, 0);
    EXPECT_EQ(run({"point", "Water", "x,T", "0.5", "300", "--ideal"}).status, 2);
}

// Refusals with their reason and the range that would have been accepted: water's critical point as IAPWS-95
// gives it (647.096 K, 22.064 MPa), its triple point 273.16 K; a temperature below absolute zero; a number with a
// character nobody sees.
TEST(CliMessages, RefusalsSayWhyAndGiveTheRange) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;  // the whole line on standard error
    };
    const Case cases[] = {
        {{"T,x", "700", "0.5"},
         1,
         "Water T,x 700 0.5: 700 K is above the critical temperature 647.096 K (valid range: 273.16 to 647.096 K)"},
        {{"TSAT", "700", "--units", "si-mass"},
         1,
         "Water TSAT 700: 700 C is above the critical temperature 373.946 C (valid range: 0.01 to 373.946 C)"},
        {{"PSAT", "30"}, 1, "Water PSAT 30: 30 MPa is above the critical pressure 22.064 MPa (valid range: "},
        {{"P,x", "30", "0.5"}, 1, "Water P,x 30 0.5: 30 MPa is above the critical pressure 22.064 MPa"},
        {{"TSAT", "200"}, 1, "Water TSAT 200: *** TEMPERATURE OUT OF BOUNDS *** (valid range: 273.16 to 647.096 K)"},
        {{"T,x", "400", "1.5"}, 1, "Water T,x 400 1.5: *** QUALITY OUT OF BOUNDS *** (valid range: 0 to 1)"},
        {{"P,T", "0.1", "-5"}, 1, "Water P,T 0.1 -5: -5 K is a negative absolute temperature (valid range: 273.16 to "},
        {{"P,T", "0.1", "-300", "--units", "si-mass"},
         1,
         "Water P,T 0.1 -300: -300 C is -26.85 K, a negative absolute temperature (valid range: 0.01 to "},
        {{"T,P", "-1", "0.1"}, 1, "Water T,P -1 0.1: -1 K is a negative absolute temperature"},
        {{"P,T", "0.1", "5000"}, 1, "Water P,T 0.1 5000: *** TEMPERATURE OUT OF BOUNDS *** (valid range: 273.16 to "},
        {{"P,T", "0.1", "1.73\r"}, 2, "T '1.73\\r' is not a number"},
        {{"P,T", "0.1", "300\xc2\xa0"}, 2, "T '300\\u00a0' is not a number"},
        {{"P,T",
          "\xef\xbb\xbf"
          "0.1",
          "300"},
         2,
         "P '\\ufeff0.1' is not a number"},
        {{"P,T", "0.1",
          "3\x01"
          "00"},
         2,
         "T '3\\x0100' is not a number"},
        {{"P,T", "0.1", "300", "--output", "no/such/folder/out.csv"}, 2, "in a folder that does not exist"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> a = {"point", "Water"};
        a.insert(a.end(), c.args.begin(), c.args.end());
        const Result r = run(a);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_EQ(r.err.rfind("veldoran: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << "\n" << r.err;
        EXPECT_EQ(r.err.find('\r'), std::string::npos) << "an invisible character written as it is";
        EXPECT_EQ(r.out, "");
    }
}

// The range of validity in a refusal is the one the fluid's file gives, in the user's units; a batch line and a
// table's fixed value carry it too.
TEST(CliMessages, TheRangeIsTheFluidsRangeOfValidity) {
    tabtest::use("Water");
    const int i = FS.IFLUID;
    char range[120];
    std::snprintf(range, sizeof range, " (valid range: %.6g to %.6g K)", FS.TLOW[i], FS.THIGH[i]);
    const Result p = run({"point", "Water", "P,T", "0.1", "5000"});
    EXPECT_EQ(p.err, "veldoran: Water P,T 0.1 5000: *** TEMPERATURE OUT OF BOUNDS ***" + std::string(range) + "\n");
    const Result b = run({"batch", "Water", "P,T"}, "0.1 5000\n");
    EXPECT_EQ(csv_rows(b.out).at(0).at("message"), "*** TEMPERATURE OUT OF BOUNDS ***" + std::string(range));
    std::snprintf(range, sizeof range, " (valid range: %.6g to %.6g bar)", FS.PLOW[i] * 10, FS.PHIGH[i] * 10);
    const Result t = run({"table", "Water", "PT", "1e9", "300", "400", "10", "--units", "P=bar"});
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.err, "veldoran: *** PRESSURE OUT OF BOUNDS ***" + std::string(range) + "\n");
}

// A value refused along the line of the other: the range given is the one accepted there, just inside each end a
// state, just outside none. (Lines that end at the two-phase region are not among them: the range's end there is
// where the limit check finds the boundary of the region, which it takes from the ancillary equations.)
TEST(CliMessages, TheRangeAlongTheLineOfTheOtherValue) {
    struct Case {
        const char* pair;
        const char* fixed;
        const char* refused;
    };
    const Case cases[] = {{"P,H", "0.1", "-99999"}, {"T,S", "300", "-100"}, {"D,H", "55", "-1e7"}, {"P,S", "5", "1e6"}};
    for (const Case& c : cases) {
        const Result r = run({"point", "Water", c.pair, c.fixed, c.refused});
        ASSERT_EQ(r.status, 1) << c.pair;
        const size_t at = r.err.find("(valid range at ");
        ASSERT_NE(at, std::string::npos) << r.err;
        const size_t colon = r.err.find(": ", at), to = r.err.find(" to ", colon);
        ASSERT_NE(to, std::string::npos) << r.err;
        const double lo = std::strtod(r.err.c_str() + colon + 2, nullptr),
                     hi = std::strtod(r.err.c_str() + to + 4, nullptr);
        ASSERT_LT(lo, hi) << r.err;
        const double gap = 1e-3 * (hi - lo);
        EXPECT_EQ(run({"point", "Water", c.pair, c.fixed, arg(lo + gap)}).status, 0) << c.pair << " " << lo + gap;
        EXPECT_EQ(run({"point", "Water", c.pair, c.fixed, arg(hi - gap)}).status, 0) << c.pair << " " << hi - gap;
        EXPECT_EQ(run({"point", "Water", c.pair, c.fixed, arg(lo - gap)}).status, 1) << c.pair << " " << lo - gap;
        EXPECT_EQ(run({"point", "Water", c.pair, c.fixed, arg(hi + gap)}).status, 1) << c.pair << " " << hi + gap;
    }
}

// The dielectric constant is a value only where the fluid has a model of it (ethane): for every other fluid of the
// library its column is empty in CSV and null in JSON, not 0. Ethane's is the Clausius-Mossotti relation of its
// molar polarization, Pm = 11.18 + 30.7 rho - 1627 rho^2 - 0.021 T rho cm3/mol (rho in mol/cm3).
TEST(CliDielectric, EmptyForEveryFluidWithoutAModel) {
    for (const std::string& file : REFLIBRARY()) {
        tabtest::use(file);
        const int i = FS.IFLUID;
        const double T = 0.5 * (FS.TLOW[i] + FS.THIGH[i]), D = std::max(1e-3, 10 * FS.DLOW[i]);
        const char* const args[] = {"veldoran", "point", file.c_str(), "T,D", nullptr, nullptr, "--props", "T,D,31"};
        const std::string t = arg(T), d = arg(D);
        const char* argv[8];
        std::copy(std::begin(args), std::end(args), argv);
        argv[4] = t.c_str();
        argv[5] = d.c_str();
        std::istringstream in;
        std::ostringstream out, err;
        ASSERT_EQ(CLIMAIN(8, argv, in, out, err), 0) << file << ": " << err.str();
        const std::vector<Row> rows = csv_rows(out.str());
        ASSERT_EQ(rows.size(), 1u) << file;
        const std::string eps = rows[0].at("De Cnst");
        if (file != "Ethane") {
            EXPECT_EQ(eps, "") << file;
            continue;
        }
        const double rho = num(rows[0], "D [mol/dm3]") / 1000.0;
        const double Pm = 11.18 + 30.7 * rho - 1627.0 * rho * rho - 0.021 * num(rows[0], "T [K]") * rho;
        EXPECT_LT(rel(num(rows[0], "De Cnst"), (1 + 2 * rho * Pm) / (1 - rho * Pm)), 1e-14);
    }
    const Result j = run({"point", "Water", "P,T", "1", "300", "--props", "T,31", "--format", "json"});
    EXPECT_NE(j.out.find("\"De Cnst\":null"), std::string::npos) << j.out;
    // a dense ethane, where the polarization's density terms count
    const Result e = run({"point", "Ethane", "T,D", "400", "15", "--props", "T,D,31"});
    ASSERT_EQ(csv_rows(e.out).size(), 1u) << e.out;
    const double rho = 0.015, Pm = 11.18 + 30.7 * rho - 1627.0 * rho * rho - 0.021 * 400 * rho;
    EXPECT_LT(rel(num(csv_rows(e.out).at(0), "De Cnst"), (1 + 2 * rho * Pm) / (1 - rho * Pm)), 1e-14);
}
