// The C library against the command line: the same states give the same doubles (the command line's CSV numbers
// are the shortest decimals that read back to the same double) and the same messages, for every pair on a grid
// of three fluids in three unit systems; the status of each kind of refusal; two fluids alternated; two threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "veldoran.h"

namespace {

namespace fs = std::filesystem;

const char* const PROPS = "P,T,D,V,H,S,CV,CP,W,VIS,THC";
constexpr int NP = 11;

// A folder of the test's own, removed at its end.
struct Folder {
    fs::path path;
    Folder() {
        std::string t = (fs::temp_directory_path() / "veldapi.XXXXXX").string();
        if (mkdtemp(t.data())) path = t;
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

std::vector<std::string> csv_fields(const std::string& line) {
    std::vector<std::string> f(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            f.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            f.emplace_back();
        } else if (c != '\r') {
            f.back() += c;
        }
    }
    return f;
}

// One input line's answer of `veldoran batch`: its rows (phase, quality, the properties) or its message.
struct Answer {
    std::vector<std::vector<std::string>> rows;
    std::string message;
};

// The command line's answers to the states (one line each), in CSV.
std::map<int, Answer> command_line(const Folder& dir, const std::string& fluid, const std::string& pair,
                                   const std::string& units, const std::vector<std::vector<double>>& states) {
    const fs::path in = dir.path / "in.txt", out = dir.path / "out.csv";
    {
        std::ofstream f(in);
        f.precision(17);
        for (const auto& s : states) {
            for (size_t k = 0; k < s.size(); ++k) f << (k ? " " : "") << s[k];
            f << "\n";
        }
    }
    const std::string cmd = std::string(VELD_BINARY) + " batch '" + fluid + "' '" + pair + "' --units '" + units +
                            "' --props " + PROPS + " --format csv --quiet <'" + in.string() + "' >'" + out.string() +
                            "'";
    (void)std::system(cmd.c_str());
    std::map<int, Answer> answers;
    std::ifstream f(out);
    std::string line;
    std::getline(f, line);  // the header
    while (std::getline(f, line)) {
        const std::vector<std::string> c = csv_fields(line);
        if (c.size() != static_cast<size_t>(NP + 6)) continue;
        Answer& a = answers[std::stoi(c[0])];
        if (!c.back().empty())
            a.message = c.back();
        else
            a.rows.emplace_back(c.begin() + 1, c.end() - 1);
    }
    return answers;
}

// The field of property k of PROPS in a row without its line number: the viscosity and the conductivity are each
// followed by the column of their mark.
const std::string& column(const std::vector<std::string>& row, int k) { return row[2 + k + (k > 9 ? 1 : 0)]; }

double field(const std::string& s) { return s.empty() ? NAN : std::strtod(s.c_str(), nullptr); }

// Bit-identical, NaN matching an empty field.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

bool same(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

struct Grid {
    const char* fluid;
    const char* units;
};

// States of every pair built from single-phase P,T states and saturation states of the fluid (in the units), with
// a few the range of validity refuses.
std::map<std::string, std::vector<std::vector<double>>> inputs(int h, const char* units) {
    double tmin, tmax, pmax, dmax, tc, pc, dc;
    EXPECT_EQ(veld_limits(h, units, &tmin, &tmax, &pmax, &dmax), VELD_FOUND);
    EXPECT_EQ(veld_critical(h, units, &tc, &pc, &dc), VELD_FOUND);
    std::map<std::string, std::vector<std::vector<double>>> in;
    // P, T, D, H, S of single-phase states; T and P of saturation states
    std::vector<std::vector<double>> single;
    for (double ft : {0.15, 0.6, 1.3, 2.0})
        for (double fp : {0.05, 0.5, 3.0}) {
            const double T = tmin + ft * (tc - tmin), P = fp * pc;
            if (T > tmax) continue;
            double out[5], q;
            if (veld_state(h, "P,T", P, T, units, "P,T,D,H,S", out, &q) == VELD_FOUND)
                single.push_back({out[0], out[1], out[2], out[3], out[4]});
        }
    EXPECT_GE(single.size(), 8U);
    // and two-phase ones, given by their mixture's values
    int mixtures = 0;
    for (double ft : {0.2, 0.7})
        for (double x : {0.1, 0.6}) {
            double out[5], q;
            if (veld_state(h, "T,x", tmin + ft * (tc - tmin), x, units, "P,T,D,H,S", out, &q) == VELD_TWO_PHASE) {
                single.push_back({out[0], out[1], out[2], out[3], out[4]});
                ++mixtures;
            }
        }
    EXPECT_EQ(mixtures, 4);
    for (const auto& s : single) {
        in["P,T"].push_back({s[0], s[1]});
        in["T,P"].push_back({s[1], s[0]});
        in["P,D"].push_back({s[0], s[2]});
        in["P,H"].push_back({s[0], s[3]});
        in["P,S"].push_back({s[0], s[4]});
        in["T,D"].push_back({s[1], s[2]});
        in["T,S"].push_back({s[1], s[4]});
        in["D,H"].push_back({s[2], s[3]});
        in["D,S"].push_back({s[2], s[4]});
    }
    for (double ft : {0.1, 0.5, 0.9, 0.999}) {
        const double T = tmin + ft * (tc - tmin);
        double l[3], v[3];
        if (veld_saturation(h, "T", T, units, "P,T,D", l, v) != VELD_TWO_PHASE) continue;
        in["TSAT"].push_back({T});
        in["PSAT"].push_back({l[0]});
        in["DSAT"].push_back({l[2]});
        in["DSAT"].push_back({v[2]});
        in["T,x"].push_back({T, ft});
        in["P,x"].push_back({l[0], 1.0 - ft});
    }
    // refused: beyond the temperature, pressure and quality ranges
    in["P,T"].push_back({pc, tmax * 3});
    in["P,T"].push_back({pmax * 10, tc});
    in["TSAT"].push_back({tc * 1.5});
    in["T,x"].push_back({tmin + 0.5 * (tc - tmin), 1.5});
    in["P,D"].push_back({pc, dmax * 5});
    return in;
}

TEST(CApi, EveryPairMatchesTheCommandLine) {
    Folder dir;
    ASSERT_FALSE(dir.path.empty());
    const Grid grid[] = {{"R134a", "si-molar"}, {"Water", "si-mass"}, {"Nitrogen", "engineering"}};
    int compared = 0, refused = 0, vapour = 0, two_phase = 0;
    for (const Grid& g : grid) {
        const int h = veld_open(g.fluid);
        ASSERT_GT(h, 0) << veld_message();
        for (const auto& [pair, states] : inputs(h, g.units)) {
            const std::map<int, Answer> cli = command_line(dir, g.fluid, pair, g.units, states);
            for (size_t i = 0; i < states.size(); ++i) {
                SCOPED_TRACE(std::string(g.fluid) + " " + pair + " state " + std::to_string(i));
                const auto& s = states[i];
                double out[NP], q;
                const int st = veld_state(h, pair.c_str(), s[0], s.size() > 1 ? s[1] : 0.0, g.units, PROPS, out, &q);
                ASSERT_TRUE(cli.count(static_cast<int>(i) + 1));
                const Answer& a = cli.at(static_cast<int>(i) + 1);
                if (!a.message.empty()) {
                    EXPECT_EQ(st, VELD_OUT_OF_RANGE);
                    EXPECT_EQ(std::string(veld_message()), a.message);
                    for (double x : out) EXPECT_TRUE(std::isnan(x));
                    ++refused;
                    continue;
                }
                ASSERT_FALSE(a.rows.empty());
                // the mixture line of a two-phase state, else the liquid line, but of DSAT the line of the given
                // density
                const std::vector<std::string>* row = &a.rows.front();
                for (const auto& r : a.rows)
                    if (r[0] == "two-phase" || (pair == "DSAT" && field(column(r, 2)) == s[0])) row = &r;
                EXPECT_EQ(st, a.rows.size() == 1 ? VELD_FOUND : VELD_TWO_PHASE) << veld_message();
                if (st == VELD_TWO_PHASE) {
                    EXPECT_TRUE(same(q, (*row)[0] == "two-phase" ? field((*row)[1])
                                        : (*row)[0] == "vapor"   ? 1.0
                                                                 : 0.0));
                }
                for (int k = 0; k < NP; ++k)
                    EXPECT_TRUE(same(out[k], field(column(*row, k))))
                        << "property " << k << ": " << out[k] << " and " << column(*row, k);
                ++compared;
                if (pair == "DSAT" && (*row)[0] == "vapor") ++vapour;
                if ((*row)[0] == "two-phase") ++two_phase;
            }
            // the vector call gives the same states
            std::vector<double> a, b, out(states.size() * NP), q(states.size());
            std::vector<int> status(states.size());
            for (const auto& s : states) {
                a.push_back(s[0]);
                b.push_back(s.size() > 1 ? s[1] : 0.0);
            }
            ASSERT_EQ(veld_states(h, pair.c_str(), states.size(), a.data(), b.data(), g.units, PROPS, out.data(),
                                  status.data(), q.data()),
                      VELD_FOUND);
            for (size_t i = 0; i < states.size(); ++i) {
                double one[NP], q1;
                const int st = veld_state(h, pair.c_str(), a[i], b[i], g.units, PROPS, one, &q1);
                EXPECT_EQ(status[i], st);
                EXPECT_TRUE(same(q[i], q1));
                for (int k = 0; k < NP; ++k) EXPECT_TRUE(same(out[i * NP + k], one[k]));
            }
        }
        EXPECT_EQ(veld_close(h), VELD_FOUND);
    }
    EXPECT_GT(compared, 300);
    // each mixture by P,D, P,H, P,S, T,D and T,S, and the saturation states by T,x and P,x
    EXPECT_EQ(two_phase, 3 * 4 * 7);
    // five values beyond the range per fluid, and the mixtures by D,H and D,S (single-phase pairs)
    EXPECT_EQ(refused, 3 * (5 + 4 * 2));
    EXPECT_GE(vapour, 6);  // DSAT at a vapour density gives the vapour line
}

// The saturation call gives the command line's liquid and vapour lines of TSAT and PSAT.
TEST(CApi, SaturationMatchesTheCommandLine) {
    Folder dir;
    ASSERT_FALSE(dir.path.empty());
    const int h = veld_open("Co2");
    ASSERT_GT(h, 0) << veld_message();
    for (const char* given : {"T", "P"}) {
        const double x = given[0] == 'T' ? 250.0 : 3.0;
        const std::map<int, Answer> cli =
            command_line(dir, "Co2", given[0] == 'T' ? "TSAT" : "PSAT", "si-molar", {{x}});
        ASSERT_EQ(cli.at(1).rows.size(), 2U);
        double l[NP], v[NP];
        ASSERT_EQ(veld_saturation(h, given, x, "si-molar", PROPS, l, v), VELD_TWO_PHASE) << veld_message();
        for (int k = 0; k < NP; ++k) {
            EXPECT_TRUE(same(l[k], field(column(cli.at(1).rows[0], k))));
            EXPECT_TRUE(same(v[k], field(column(cli.at(1).rows[1], k))));
        }
    }
    EXPECT_EQ(veld_close(h), VELD_FOUND);
}

// Each kind of refusal: its status and its message, nothing on the standard output.
TEST(CApi, RefusalsHaveTheirStatusAndMessage) {
    Folder dir;
    ASSERT_FALSE(dir.path.empty());
    // the standard output goes to a file of the test's own while the calls are made
    const fs::path seen = dir.path / "stdout.txt";
    std::fflush(stdout);
    const int saved = dup(1);
    ASSERT_NE(std::freopen(seen.c_str(), "w", stdout), nullptr);

    const int h = veld_open("R134a");
    struct Case {
        const char* pair;
        double a, b;
        const char* units;
        const char* props;
        int status;
        const char* message;
    } cases[] = {
        {"P,T", 1, 3000, "si-molar", "P,T", VELD_OUT_OF_RANGE,
         "*** TEMPERATURE OUT OF BOUNDS *** (valid range: 169.85 to 455 K)"},
        {"P,T", 1, -5, "si-molar", "P,T", VELD_OUT_OF_RANGE, "temperature"},
        {"T,x", 250, 1.5, "si-molar", "P,T", VELD_OUT_OF_RANGE, "*** QUALITY OUT OF BOUNDS ***"},
        {"TSAT", 400, 0, "si-molar", "P,T", VELD_OUT_OF_RANGE, "critical temperature"},
        {"P,Q", 1, 300, "si-molar", "P,T", VELD_BAD_ARGUMENT, "unknown pair 'P,Q'"},
        {"P,T", 1, 300, "si-molar", "P,ZZ", VELD_BAD_ARGUMENT, "unknown property 'ZZ'"},
        {"P,T", 1, 300, "imperial", "P,T", VELD_BAD_ARGUMENT, "unknown unit system 'imperial'"},
        {"P,T", 1, 300, "si-mass,P=furlong", "P,T", VELD_BAD_ARGUMENT, "unknown unit 'furlong' for P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pair) + " " + c.units + " " + c.props);
        double out[2] = {0, 0}, q = 0;
        EXPECT_EQ(veld_state(h, c.pair, c.a, c.b, c.units, c.props, out, &q), c.status);
        EXPECT_NE(std::string(veld_message()).find(c.message), std::string::npos) << veld_message();
        if (c.status == VELD_OUT_OF_RANGE) {
            EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]) && std::isnan(q));
        }
    }
    double out[2];
    EXPECT_EQ(veld_state(h + 100, "P,T", 1, 300, "", "P,T", out, nullptr), VELD_BAD_HANDLE);
    EXPECT_EQ(veld_state(h, "P,T", 1, 300, "", "P,T", nullptr, nullptr), VELD_BAD_ARGUMENT);
    EXPECT_EQ(veld_open("R134b"), 0);
    EXPECT_NE(std::string(veld_message()).find("unknown fluid 'R134b': did you mean R134a"), std::string::npos);
    EXPECT_EQ(veld_open("C4H8"), 0);
    EXPECT_NE(std::string(veld_message()).find("could mean"), std::string::npos) << veld_message();

    // A damaged reference file stops the engine: a status, and the engine afresh at the next call.
    {
        std::ifstream src(fs::path(VELD_SOURCE_FLUIDS) / "R134a");
        std::string text((std::istreambuf_iterator<char>(src)), std::istreambuf_iterator<char>());
        ASSERT_GT(text.size(), 3000U);
        std::ofstream(dir.path / "damaged") << text.substr(0, 3000);
    }
    EXPECT_EQ(veld_open((dir.path / "damaged").c_str()), 0);
    EXPECT_NE(std::string(veld_message()).find("INPUT ERROR"), std::string::npos) << veld_message();
    double ok[2], q;
    EXPECT_EQ(veld_state(h, "P,T", 1, 300, "", "P,T", ok, &q), VELD_FOUND) << veld_message();
    EXPECT_EQ(ok[1], 300.0);
    EXPECT_STREQ(veld_message(), "");
    EXPECT_EQ(veld_close(h), VELD_FOUND);
    EXPECT_EQ(veld_close(h), VELD_BAD_HANDLE);

    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::ifstream f(seen);
    const std::string written((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "") << "the library wrote on the standard output";
}

// States of fluids alternated state by state give what each gives alone: R143a's transport correlations take
// R134a as their reference fluid, which the engine keeps beside it, and R134a is open itself.
TEST(CApi, FluidsAlternated) {
    const char* names[] = {"R143a", "R134a", "Water"};
    const double tc_published[] = {345.857, 374.21, 647.096};  // K
    struct Run {
        std::vector<double> values, quality;
        std::vector<int> status;
    };
    // The states of a fluid: single-phase P,T and two-phase T,x, 24 in all.
    const auto states = [](int h, Run& r) {
        double tmin, tmax, pmax, dmax, tc, pc, dc;
        ASSERT_EQ(veld_limits(h, "si", &tmin, &tmax, &pmax, &dmax), VELD_FOUND);
        ASSERT_EQ(veld_critical(h, "si", &tc, &pc, &dc), VELD_FOUND);
        for (int k = 0; k < 24; ++k) {
            double out[NP], q;
            const double T = tmin + (0.1 + 0.07 * k) * (tc - tmin);
            const int st = k % 3 == 2 ? veld_state(h, "T,x", std::min(T, 0.99 * tc), 0.4, "si", PROPS, out, &q)
                                      : veld_state(h, "P,T", (k % 3 ? 0.3 : 2.0) * pc, T, "si", PROPS, out, &q);
            r.values.insert(r.values.end(), out, out + NP);
            r.quality.push_back(q);
            r.status.push_back(st);
        }
    };
    Run alone[3], alternated[3];
    for (int f = 0; f < 3; ++f) {
        const int h = veld_open(names[f]);
        ASSERT_GT(h, 0) << veld_message();
        states(h, alone[f]);
        veld_close(h);
    }
    int h[3];
    for (int f = 0; f < 3; ++f) {
        h[f] = veld_open(names[f]);
        ASSERT_GT(h[f], 0) << veld_message();
        EXPECT_STREQ(veld_name(h[f]), names[f]);
    }
    // state k of every fluid, then state k + 1 of every fluid: a switch before each state
    for (int k = 0; k < 24; ++k)
        for (int f = 0; f < 3; ++f) {
            double tmin, tmax, pmax, dmax, tc, pc, dc;
            ASSERT_EQ(veld_limits(h[f], "si", &tmin, &tmax, &pmax, &dmax), VELD_FOUND);
            ASSERT_EQ(veld_critical(h[f], "si", &tc, &pc, &dc), VELD_FOUND);
            EXPECT_NEAR(tc, tc_published[f], 0.05);
            double out[NP], q;
            const double T = tmin + (0.1 + 0.07 * k) * (tc - tmin);
            const int st = k % 3 == 2 ? veld_state(h[f], "T,x", std::min(T, 0.99 * tc), 0.4, "si", PROPS, out, &q)
                                      : veld_state(h[f], "P,T", (k % 3 ? 0.3 : 2.0) * pc, T, "si", PROPS, out, &q);
            alternated[f].values.insert(alternated[f].values.end(), out, out + NP);
            alternated[f].quality.push_back(q);
            alternated[f].status.push_back(st);
        }
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(names[f]);
        EXPECT_EQ(alternated[f].status, alone[f].status);
        int found = 0;
        for (int st : alone[f].status) found += st == VELD_FOUND || st == VELD_TWO_PHASE;
        EXPECT_GE(found, 20);
        for (size_t i = 0; i < alone[f].values.size(); ++i)
            EXPECT_TRUE(same(alternated[f].values[i], alone[f].values[i]))
                << "state " << i / NP << " property " << i % NP;
        for (size_t i = 0; i < alone[f].quality.size(); ++i)
            EXPECT_TRUE(same(alternated[f].quality[i], alone[f].quality[i]));
        EXPECT_EQ(veld_close(h[f]), VELD_FOUND);
    }
    // the fluids differ: R143a's viscosity is its own, not its reference fluid's
    EXPECT_NE(alone[0].values[9], alone[1].values[9]);
}

// Two threads at once, each with its own fluid and its own messages, give what one thread gives.
TEST(CApi, TwoThreadsAtOnce) {
    const int a = veld_open("Water"), b = veld_open("Nitrogen");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const size_t n = 200;
    std::vector<double> p(n), t(n);
    for (size_t i = 0; i < n; ++i) {
        p[i] = 0.1 + 0.05 * static_cast<double>(i);
        t[i] = i % 10 == 5 ? 1.0e4 : 300.0 + 2.0 * static_cast<double>(i);  // every tenth beyond the range
    }
    const auto run = [&](int h, std::vector<double>& out, std::vector<int>& status, std::string& message) {
        out.assign(n * 2, 0.0);
        status.assign(n, -1);
        for (size_t i = 0; i < n; ++i) {
            status[i] = veld_state(h, "P,T", p[i], t[i], "si-molar", "D,H", &out[2 * i], nullptr);
            if (status[i] != VELD_FOUND) message += std::to_string(i) + ": " + veld_message() + "\n";
        }
    };
    std::vector<double> one_a, one_b, two_a, two_b;
    std::vector<int> s1a, s1b, s2a, s2b;
    std::string m1a, m1b, m2a, m2b;
    run(a, one_a, s1a, m1a);
    run(b, one_b, s1b, m1b);
    std::thread ta([&] { run(a, two_a, s2a, m2a); });
    std::thread tb([&] { run(b, two_b, s2b, m2b); });
    ta.join();
    tb.join();
    EXPECT_EQ(s2a, s1a);
    EXPECT_EQ(s2b, s1b);
    EXPECT_TRUE(same(two_a, one_a));
    EXPECT_TRUE(same(two_b, one_b));
    EXPECT_EQ(m2a, m1a);
    EXPECT_EQ(m2b, m1b);
    // each thread has its own fluid's messages: the ranges of water and of nitrogen
    EXPECT_NE(m1a.find("5: *** TEMPERATURE OUT OF BOUNDS *** (valid range: 273.16 to 2000 K)"), std::string::npos)
        << m1a;
    EXPECT_NE(m1b.find("5: *** TEMPERATURE OUT OF BOUNDS *** (valid range: 63.151 to 2000 K)"), std::string::npos)
        << m1b;
    EXPECT_EQ(std::count(s1a.begin(), s1a.end(), VELD_OUT_OF_RANGE), 20);
    veld_close(a);
    veld_close(b);
}

TEST(CApi, FluidListAndVersion) {
    const int n = veld_fluid_count();
    ASSERT_GT(n, 100);
    bool water = false;
    for (int i = 0; i < n; ++i) water = water || std::string(veld_fluid(i)) == "Water";
    EXPECT_TRUE(water);
    EXPECT_STREQ(veld_fluid(n), "");
    EXPECT_EQ(veld_count("P,T,D,H"), 4);
    EXPECT_EQ(veld_count("P,NOPE"), -1);
    EXPECT_STREQ(veld_version(), VELD_VERSION);
}

}  // namespace
