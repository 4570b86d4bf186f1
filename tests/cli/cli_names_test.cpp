// The command line as users name things: fluids by any of their names, units by preset and per quantity, a pair in
// either order; its refusals with the reason and the range.
#include "cli_helpers.h"

#include <cmath>

#include "../tables/table_helpers.h"
#include "eos/props.h"
#include "fluid/names.h"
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
        {"carbon dioxide", "Co2"}, {"n-butane", "nButane"}, {"parahydrogen", "Parahyd"}, {"SF6", "SulfurHexafluoride"},
        {"H2S", "HydrogenSulfide"}, {"hexane", "n-Hexane"}, {"R744", "Co2"}, {"R717", "Ammonia"}, {"r718", "Water"},
        {"R290", "Propane"}, {"R600a", "iButane"}, {"R1270", "Propylne"}, {"NH3", "Ammonia"}, {"CH4", "Methane"},
        {"D2O", "HeavyWater"}, {"7732-18-5", "Water"}, {"HFC-134a", "R134a"}, {"HFO-1234yf", "R1234yf"},
        {"R-134A", "R134a"}, {"Carbon Dioxide", "Co2"}, {"20", "Water"},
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
    };
    for (const Case& c : cases) {
        const Result r = run({"point", c.typed, "P,T", "1", "300"});
        EXPECT_EQ(r.status, 2) << c.typed;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.typed << ": " << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(run({"fluids", "--format", "xml"}).status, 2);
}
