// The published transport and surface-tension correlations of the shipped library, through the TRANSPORT
// sections tools/mkref writes: every check value of the data, of its top level and of its more/ folder
// (tests/fixtures/transport_checks, copied from the data files by trans_fixtures.py), is reproduced by the
// program's evaluators at the check state's (T, rho) to 1e-8. Where a file's data give two viscosity models, the
// shipped file carries both, in the data's order: the values of each are evaluated with that model of the shipped
// file at every state (the test seam VISMODEL), the conductivity with it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fluid/readref.h"
#include "fluid/state.h"
#include "fluid/transdata.h"
#include "platform/console.h"
#include "solvers/seams.h"
#include "state/load.h"
#include "transport/families.h"
#include "transport/seams.h"
#include "transport/transport.h"

namespace {

constexpr double TOLERANCE = 1e-8;  // relative; the data's values carry 10 digits

struct Check {
    std::string file, what;
    double T = 0, rho = 0, value = 0;
    int model = 1;  // the viscosity model of the shipped file the value belongs to
};

const std::vector<Check>& checks() {
    static const std::vector<Check> out = [] {
        std::ifstream in(std::string(VELD_TEST_DIR) + "fixtures/transport_checks");
        std::vector<Check> v;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream s(line);
            Check c;
            s >> c.file >> c.what >> c.T >> c.rho >> c.value;
            if (!(s >> c.model)) c.model = 1;
            v.push_back(c);
        }
        return v;
    }();
    return out;
}

std::vector<std::string> files() {
    std::vector<std::string> out;
    for (const Check& c : checks())
        if (out.empty() || out.back() != c.file) out.push_back(c.file);
    return out;
}

// Loads the shipped file into slot 1.
void load(const std::string& name) {
    FILE* sink = std::tmpfile();
    SETSCREEN(sink);
    FS.IDEALG = false;
    std::string fname = std::string(VELD_SOURCE_DIR) + "fluids/" + name;
    READREF(1, fname);
    SETSCREEN(stdout);
    std::fclose(sink);
}

const char* property(const std::string& what) {
    return what == "eta" ? "VISCOSITY" : what == "lambda" ? "CONDUCTIVITY" : "SURFACE";
}

double evaluate(const Check& c) {
    if (c.what == "eta") return VISCTY(c.T, c.rho);
    if (c.what == "lambda") return THCND(c.T, c.rho) / 1000.0;
    return SURFTN(c.T);
}

class PublishedTransport : public ::testing::TestWithParam<std::string> {};

TEST_P(PublishedTransport, EveryCheckValueOfTheFile) {
    const std::string& file = GetParam();
    std::map<int, std::vector<const Check*>> by_model;  // the first model first
    for (const Check& c : checks())
        if (c.file == file) by_model[c.model].push_back(&c);
    std::vector<std::string> not_run;
    std::map<std::string, double> worst;
    load(file);
    for (const auto& [model, list] : by_model) {
        const int models = TRDATA[1].models("VISCOSITY");
        if (model > 1 && model > models) {
            not_run.push_back(std::to_string(list.size()) + " values of viscosity model " + std::to_string(model) +
                              " (the file carries " + std::to_string(models) + ")");
            continue;
        }
        // a file of one model: its own choice; of several: the model the values belong to at every state
        const SeamScope<int> use(VISMODEL, models > 1 ? model : 0);
        const std::string tag = model == 1 ? "" : " [model " + std::to_string(model) + "]";
        for (const Check* c : list) {
            if (!TRNHAS(property(c->what))) {
                not_run.push_back(c->what + " at " + std::to_string(c->T) + " K (the file gives no " +
                                  property(c->what) + ")");
                continue;
            }
            if (models > 1 && c->what != "sigma") {
                ASSERT_EQ(TRNMODEL(c->T, c->rho), model) << file;
            }
            const double got = evaluate(*c);
            const double rel = std::fabs(got / c->value - 1.0);
            EXPECT_LE(rel, TOLERANCE) << file << tag << " " << c->what << " at " << c->T << " K, " << c->rho
                                      << " mol/dm3: " << got << " against " << c->value;
            double& w = worst[c->what + tag];
            if (!(rel <= w)) w = rel;
        }
    }
    for (const auto& [k, v] : worst) std::printf("  %-12s %-28s %.2e\n", file.c_str(), k.c_str(), v);
    if (!not_run.empty()) {
        std::string why;
        for (const std::string& s : not_run) why += "\n  " + s;
        GTEST_SKIP() << not_run.size() << " check values of " << file << " not run:" << why;
    }
}

std::string case_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string s = info.param;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Library, PublishedTransport, ::testing::ValuesIn(files()), case_name);

// The list covers the library: the top-level files and the more/ files with transport data, each with both
// viscosity models where the data give two; and the shipped file of each of those carries both.
TEST(PublishedTransportList, CoversTheLibrary) {
    EXPECT_GT(checks().size(), 1000u);
    EXPECT_GE(files().size(), 70u);
    int second = 0;
    std::vector<std::string> two;
    for (const Check& c : checks())
        if (c.model == 2) {
            ++second;
            if (two.empty() || two.back() != c.file) two.push_back(c.file);
        }
    EXPECT_GE(second, 70) << "values of the second viscosity model of the seven files with two";
    EXPECT_EQ(two.size(), 7u);
    for (const std::string& f : two) {
        load(f);
        EXPECT_EQ(TRDATA[1].models("VISCOSITY"), 2) << f;
    }
}

}  // namespace
