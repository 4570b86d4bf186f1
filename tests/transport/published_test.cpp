// The published transport and surface-tension correlations of the shipped library, through the TRANSPORT
// sections tools/mkref writes: every check value of the data, of its top level and of its more/ folder
// (tests/fixtures/transport_checks, copied from the data files by trans_fixtures.py), is reproduced by the
// program's evaluators at the check state's (T, rho) to 1e-8. Where a file's data give two viscosity models, the
// values of the model the shipped file does not carry are evaluated with that model's TRANSPORT section
// (tests/fixtures/transport_models, written by the same routine of mkref) read in place of the shipped one.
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
#include "transport/families.h"
#include "transport/transport.h"

namespace {

constexpr double TOLERANCE = 1e-8;  // relative; the data's values carry 10 digits

struct Check {
    std::string file, what;
    double T = 0, rho = 0, value = 0;
    std::string section;  // the file of transport_models/ to read instead of the shipped section, or blank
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
            s >> c.section;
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

// Loads the shipped file into slot 1; with a section, reads that TRANSPORT section in place of the file's own
// (and the reference fluid it names). False where the section cannot be opened.
bool load(const std::string& name, const std::string& section) {
    FILE* sink = std::tmpfile();
    SETSCREEN(sink);
    FS.IDEALG = false;
    std::string fname = std::string(VELD_SOURCE_DIR) + "fluids/" + name;
    READREF(1, fname);
    bool ok = true;
    if (!section.empty()) {
        const std::string path = std::string(VELD_TEST_DIR) + "fixtures/transport_models/" + section;
        FILE* unit = std::fopen(path.c_str(), "r");
        char key[64] = {};
        ok = unit != nullptr && std::fgets(key, sizeof key, unit) != nullptr && std::string(key) == "TRANSPORT\n";
        if (ok) {
            TRNREAD(unit, path, 1);
            TRNREFLOAD(1);
        }
        if (unit) std::fclose(unit);
    }
    SETSCREEN(stdout);
    std::fclose(sink);
    return ok;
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
    std::map<std::string, std::vector<const Check*>> by_section;  // "" (the shipped section) first
    for (const Check& c : checks())
        if (c.file == file) by_section[c.section].push_back(&c);
    std::vector<std::string> not_run;
    std::map<std::string, double> worst;
    for (const auto& [section, list] : by_section) {
        if (!load(file, section)) {
            not_run.push_back(std::to_string(list.size()) + " values of section " + section + " (not readable)");
            continue;
        }
        for (const Check* c : list) {
            if (!TRNHAS(property(c->what))) {
                not_run.push_back(c->what + " at " + std::to_string(c->T) + " K (the file gives no " +
                                  property(c->what) + ")");
                continue;
            }
            const double got = evaluate(*c);
            const double rel = std::fabs(got / c->value - 1.0);
            EXPECT_LE(rel, TOLERANCE) << file << (section.empty() ? "" : " [" + section + "]") << " " << c->what
                                      << " at " << c->T << " K, " << c->rho << " mol/dm3: " << got << " against "
                                      << c->value;
            double& w = worst[c->what + (section.empty() ? "" : " [" + section + "]")];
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
// viscosity models where the data give two.
TEST(PublishedTransportList, CoversTheLibrary) {
    EXPECT_GT(checks().size(), 1000u);
    EXPECT_GE(files().size(), 70u);
    int second = 0;
    for (const Check& c : checks()) second += !c.section.empty();
    EXPECT_GE(second, 70) << "values of the first viscosity model of the seven files with two";
}

}  // namespace
