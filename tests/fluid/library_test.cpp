// The shipped fluid library: every reference file in fluids/ loads without a message, and the program's own
// property functions give back the states published with each file's equation: a single-phase state, the
// triple-point vapour and liquid, the critical pressure, and at three temperatures the saturation states of the
// superancillary expansions (equal pressures and equal Gibbs energies of the two phases).
//
// The files of the cubic form (refrigerants without a published equation of state with coefficients) give the
// published critical point and normal boiling point to the digits published.
//
// The states are copied from the published data into tests/fixtures/library_states by tools/mkref --test-table;
// nothing in them comes from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "../support/fluid_files.h"
#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/idgas.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/saturation.h"
#include "state/load.h"

namespace {

struct State {
    double T, rho, p, h, s;  // K, mol/m3, Pa, J/mol, J/(mol K)
};

// One interval of a Chebyshev expansion in T: sum c[k] T_k(x), x = (2 T - (xmax + xmin)) / (xmax - xmin).
struct Cheb {
    double xmin, xmax;
    std::vector<double> c;
};

struct SatPoint {
    double T;
    Cheb p, rhoL, rhoV;          // Pa, mol/m3
    double liquid_p_tol = 1e-7;  // relative; more where the liquid is so stiff that its density's digits allow less
};

struct FluidRow {
    std::string name;
    State anchor, vapour, liquid;
    double vapour_p_tol;  // relative; 1e-8 unless the published p and rho of the state agree less closely
    bool triple_hs;       // whether the published triple-point h and s belong to the (T, rho) published with them
    double crit_p_tol;    // relative: half a unit in the last published digit, or the equation's own gap
    State critical;
    std::vector<SatPoint> sat;
    // relative, of the single-phase state: its p, and its h and s, where the published numbers are rounded
    double anchor_p_tol = 1e-9, anchor_hs_tol = 1e-9;
};
// Shown in the test's name as the fluid.
void PrintTo(const FluidRow& f, std::ostream* os) { *os << f.name; }

const std::vector<FluidRow>& library();

// A file of the cubic form: its published critical temperature, pressure and normal boiling point, each with half
// a unit in the last digit published (K, MPa).
struct CubicRow {
    std::string name;
    double Tc, Tc_tol, Pc, Pc_tol, Tnbp, Tnbp_tol;
};

const std::vector<CubicRow>& cubic_library();

double cheb(const Cheb& e, double T) {
    const double x = (2.0 * T - (e.xmax + e.xmin)) / (e.xmax - e.xmin);
    double b1 = 0.0, b2 = 0.0;
    for (size_t k = e.c.size() - 1; k > 0; --k) {
        const double b = 2.0 * x * b1 - b2 + e.c[k];
        b2 = b1;
        b1 = b;
    }
    return x * b1 - b2 + e.c[0];
}

std::string fluids_dir() { return std::string(VELD_SOURCE_DIR) + "fluids/"; }

// Loads a shipped file by its path, so that the reader finds it at once, and returns what the screen received,
// with the solver messages on as the program has them.
std::string load(const std::string& name) {
    FILE* sink = std::tmpfile();
    SETSCREEN(sink);
    FS.IDEALG = false;
    std::string fname = fluids_dir() + name;
    const bool msgon = FS.MSGON;
    FS.MSGON = true;
    READREF(1, fname);
    FS.MSGON = msgon;
    SETSCREEN(stdout);
    std::rewind(sink);
    std::string text;
    for (int c; (c = std::fgetc(sink)) != EOF;) text += static_cast<char>(c);
    std::fclose(sink);
    return text;
}

void expect_rel(double got, double want, double rel, const char* what) {
    EXPECT_LE(std::fabs(got - want), rel * std::fabs(want)) << what << ": " << got << " against " << want;
}

// Enthalpies and entropies: 1e-6 relative or 1e-3 absolute, whichever is larger.
void expect_hs(double got, double want, const char* what) {
    EXPECT_LE(std::fabs(got - want), std::max(1e-6 * std::fabs(want), 1e-3))
        << what << ": " << got << " against " << want;
}

class LibraryFile : public ::testing::TestWithParam<FluidRow> {};

TEST_P(LibraryFile, ReproducesThePublishedStates) {
    const FluidRow& f = GetParam();
    EXPECT_EQ(load(f.name), "") << "loading " << f.name;
    ASSERT_EQ(FS.IFLUID, 1);
    const double Rj = 1000.0 * FS.R[1];

    {
        SCOPED_TRACE("single-phase state");
        const State& st = f.anchor;
        const double T = st.T, D = st.rho / 1000.0;
        expect_rel(PFNDA(T, D), st.p / 1e6, f.anchor_p_tol, "p");
        expect_rel(HFNDA(T, D), st.h, f.anchor_hs_tol, "h");
        expect_rel(SFNDA(T, D), st.s, f.anchor_hs_tol, "s");
        EXPECT_EQ(FS.IERR, 0);
    }
    {
        SCOPED_TRACE("triple-point vapour");
        const State& st = f.vapour;
        const double T = st.T, D = st.rho / 1000.0;
        expect_rel(PFNDA(T, D), st.p / 1e6, f.vapour_p_tol, "p");
        if (f.triple_hs) {
            expect_hs(HFNDA(T, D), st.h, "h");
            expect_hs(SFNDA(T, D), st.s, "s");
        }
    }
    if (f.triple_hs) {
        SCOPED_TRACE("triple-point liquid");
        const State& st = f.liquid;
        const double T = st.T, D = st.rho / 1000.0;
        expect_hs(HFNDA(T, D), st.h, "h");
        expect_hs(SFNDA(T, D), st.s, "s");
    }
    {
        SCOPED_TRACE("critical point");
        const State& st = f.critical;
        expect_rel(PFNDA(st.T, st.rho / 1000.0), st.p / 1e6, f.crit_p_tol, "p");
    }
    for (const SatPoint& sp : f.sat) {
        SCOPED_TRACE("saturation at " + std::to_string(sp.T) + " K");
        const double T = sp.T, p = cheb(sp.p, T) / 1e6;
        const double DL = cheb(sp.rhoL, T) / 1000.0, DV = cheb(sp.rhoV, T) / 1000.0;
        expect_rel(PFNDA(T, DV), p, 1e-7, "vapour p");
        expect_rel(PFNDA(T, DL), p, sp.liquid_p_tol, "liquid p");
        const double GV = GFNDA(T, DV), GL = GFNDA(T, DL);
        EXPECT_LE(std::fabs(GL - GV), 1e-7 * std::max(std::fabs(GV), Rj * T)) << "g " << GL << " against " << GV;
        EXPECT_EQ(FS.IERR, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryFile, ::testing::ValuesIn(library()),
                         [](const ::testing::TestParamInfo<FluidRow>& info) {
                             return fluid_test_name(info.param.name);
                         });

// Whether the isotherm at T turns back (dP/dD < 0) somewhere from half to twice DC: it does just below the
// equation's critical temperature, and nowhere above it.
bool isotherm_turns(double T) {
    for (int k = 0; k <= 3000; ++k)
        if (DPDD1(T, FS.DC[1] * (0.5 + 1.5 * k / 3000.0)) < 0.0) return true;
    return false;
}

class LibraryCubicFile : public ::testing::TestWithParam<CubicRow> {};

TEST_P(LibraryCubicFile, GivesThePublishedCriticalPointAndBoilingPoint) {
    const CubicRow& f = GetParam();
    EXPECT_EQ(load(f.name), "") << "loading " << f.name;
    ASSERT_EQ(FS.IEOS[1], 10);
    {
        SCOPED_TRACE("critical point");
        EXPECT_TRUE(isotherm_turns(f.Tc - f.Tc_tol));
        EXPECT_FALSE(isotherm_turns(f.Tc + f.Tc_tol));
        EXPECT_NEAR(PFNDA(f.Tc, FS.DC[1]), f.Pc, f.Pc_tol);
    }
    {
        SCOPED_TRACE("normal boiling point");
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, 0.101325);
        EXPECT_EQ(FS.IERR, 0);
        EXPECT_NEAR(TV, f.Tnbp, f.Tnbp_tol);
        EXPECT_EQ(TL, TV);
        // the two phases found coexist: one pressure, one Gibbs energy
        expect_rel(PFNDA(TV, DV), 0.101325, 1e-7, "vapour p");
        expect_rel(PFNDA(TV, DL), 0.101325, 1e-7, "liquid p");
        EXPECT_NEAR(GFNDA(TV, DL), GFNDA(TV, DV), 1e-7 * 1000.0 * FS.R[1] * TV);
        EXPECT_GT(DL, 10.0 * DV);
    }
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryCubicFile, ::testing::ValuesIn(cubic_library()),
                         [](const ::testing::TestParamInfo<CubicRow>& info) { return std::string(info.param.name); });

// R13B1 (CF3Br): its ideal gas is the rigid rotor and harmonic oscillator of its six fundamentals as published
// (Cavallo et al., Chem. Rev. 116, 2478 (2016), Table 3; cm-1, with the degeneracy of each), Cp0/R = 4 + sum g
// u^2 e^u / (e^u - 1)^2 with u = c2 nu / T and c2 = h c / k = 1.438776877 cm K (CODATA 2018), evaluated here
// from the frequencies.
TEST(LibraryR13B1, IdealGasIsTheSumOverItsFundamentals) {
    EXPECT_EQ(load("R13B1"), "");
    ASSERT_EQ(FS.ICPTYP[1], 1);
    const double nu[6] = {1077.1, 759.9, 350.2, 1199.7, 546.7, 301.3};
    const double g[6] = {1, 1, 1, 2, 2, 2};
    for (double T : {120.0, 298.15, 410.0}) {
        double want = 4.0;
        for (int k = 0; k < 6; ++k) {
            const double u = 1.438776877 * nu[k] / T;
            want += g[k] * u * u * std::exp(u) / std::pow(std::expm1(u), 2);
        }
        double got = 0.0;
        IDGAS(0, T, got);
        expect_rel(got, want, 1e-12, "cp0/R");
    }
}

// R13B1's reference state is the IIR's: the saturated liquid at 0 C has h = 200 kJ/kg and s = 1 kJ/(kg K).
TEST(LibraryR13B1, ReferenceStateIsTheIirOne) {
    EXPECT_EQ(load("R13B1"), "");
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, 273.15);
    ASSERT_EQ(FS.IERR, 0);
    EXPECT_NEAR(HFNDA(273.15, DL) / FS.WM[1], 200.0, 1e-6);
    EXPECT_NEAR(SFNDA(273.15, DL) / FS.WM[1], 1.0, 1e-9);
}

// The blends and SES36, pseudo-pure like air: their bubble (1) and dew (2) pressures against the equations
// published with them, P = PC exp(TC/T sum n theta^t), theta = 1 - T/TC, copied from the data's ancillaries
// (T K, PC Pa).
struct BlendLine {
    const char* name;
    int side;
    double Tr, pr, Tmin, Tmax;
    std::vector<double> n, t;
};

const BlendLine blend_lines[] = {
    {"R404A", 1, 345.27, 3734800.0, 200.0, 345.27, {0.061067, -6.5646, -3.6162, -3.9771}, {0.54, 0.965, 3.7, 9.0}},
    {"R404A", 2, 345.27, 3734800.0, 200.0, 345.27, {-0.00026863, -6.5757, -4.1802, -7.9102}, {0.1, 0.972, 3.8, 9.0}},
    {"R407C", 1, 359.345, 4631700.0, 200.0, 359.345, {0.48722, -6.6959, -1.4165, -2.5109}, {0.54, 0.925, 2.7, 4.7}},
    {"R407C", 2, 359.345, 4631700.0, 200.0, 359.345, {-0.086077, -6.6364, -2.4648, -3.4776}, {0.4, 0.965, 3.1, 5.0}},
    {"R410A", 1, 344.494, 4901200.0, 200.0, 344.494, {-7.2818, 2.5093, -3.2695, -2.8022}, {1.0, 1.8, 2.4, 4.9}},
    {"R410A", 2, 344.494, 4901200.0, 200.0, 344.494, {-7.4411, 1.9883, -2.4925, -3.2633}, {1.0, 1.6, 2.4, 5.0}},
    {"R507A", 1, 343.765, 3704900.0, 200.0, 343.765, {-7.4853, 2.0115, -2.0141, -3.7763}, {1.0, 1.5, 2.2, 4.6}},
    {"R507A", 2, 343.765, 3704900.0, 200.0, 343.765, {-7.5459, 2.338, -2.237, -4.1535}, {1.0, 1.5, 2.1, 4.7}},
    // SES36, whose two published equations are one, reduced by 450.70000000000005 K where its equation of state
    // has 450.7 K
    {"SES36",
     1,
     450.70000000000005,
     2849000.0,
     200.0,
     450.69000000000005,
     {0.0074229398001144425, -8.947924311081916, 2.4455850233209473, -6.449704516156368, 13.607518741300712,
      -27.19167556046972},
     {0.383, 1.0, 1.1666666666666667, 3.0, 4.333333333333333, 18.5}},
    {"SES36",
     2,
     450.70000000000005,
     2849000.0,
     200.0,
     450.69000000000005,
     {0.0074229398001144425, -8.947924311081916, 2.4455850233209473, -6.449704516156368, 13.607518741300712,
      -27.19167556046972},
     {0.383, 1.0, 1.1666666666666667, 3.0, 4.333333333333333, 18.5}},
};

class LibraryBlend : public ::testing::TestWithParam<BlendLine> {};

TEST_P(LibraryBlend, BubbleAndDewPressuresAreThePublishedOnes) {
    const BlendLine& b = GetParam();
    EXPECT_EQ(load(b.name), "") << "loading " << b.name;
    ASSERT_EQ(FS.IPVTYP[1], 32);
    for (double f : {0.0, 0.25, 0.5, 0.75, 0.99}) {
        const double T = b.Tmin + f * (b.Tmax - b.Tmin), theta = 1.0 - T / b.Tr;
        double sum = 0.0;
        for (size_t k = 0; k < b.n.size(); ++k) sum += b.n[k] * std::pow(theta, b.t[k]);
        double P = 0.0;
        P2PEQ(b.side, T, P);
        expect_rel(P, b.pr / 1e6 * std::exp(b.Tr / T * sum), 1e-12, "p");
    }
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryBlend, ::testing::ValuesIn(blend_lines),
                         [](const ::testing::TestParamInfo<BlendLine>& info) {
                             return std::string(info.param.name) + (info.param.side == 1 ? "_bubble" : "_dew");
                         });

// Every file in fluids/ (its README aside) is one of the rows above, and every row names a shipped file.
TEST(LibraryFiles, EveryShippedFileHasARow) {
    std::vector<std::string> files, rows;
    for (const auto& e : std::filesystem::directory_iterator(fluids_dir())) {
        const std::string n = e.path().filename().string();
        if (e.is_regular_file() && n.rfind("README", 0) != 0) files.push_back(n);
    }
    for (const FluidRow& f : library()) rows.push_back(f.name);
    for (const CubicRow& f : cubic_library()) rows.push_back(f.name);
    std::sort(files.begin(), files.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(files, rows);
}

// Water: the single-phase verification states published with IAPWS-95 (Wagner and Pruss, J. Phys. Chem. Ref.
// Data 31, 387 (2002), Table 7): T K, rho kg/m3, p MPa, cv kJ/(kg K), w m/s, s kJ/(kg K), nine digits each. The
// shipped file must give every one to half a unit in its last digit.
TEST(LibraryWater, Iapws95VerificationStates) {
    struct Point {
        double T, rho, p, cv, w, s;
    };
    const Point points[] = {
        {300, 0.9965560e3, 0.992418352e-1, 0.413018112e1, 0.150151914e4, 0.393062643},
        {300, 0.1005308e4, 0.200022515e2, 0.406798347e1, 0.153492501e4, 0.387405401},
        {300, 0.1188202e4, 0.700004704e3, 0.346135580e1, 0.244357992e4, 0.132609616},
        {500, 0.4350000, 0.999679423e-1, 0.150817541e1, 0.548314253e3, 0.794488271e1},
        {500, 0.4532000e1, 0.999938125, 0.166991025e1, 0.535739001e3, 0.682502725e1},
        {500, 0.8380250e3, 0.100003858e2, 0.322106219e1, 0.127128441e4, 0.256690919e1},
        {500, 0.1084564e4, 0.700000405e3, 0.307437693e1, 0.241200877e4, 0.203237509e1},
        {647, 0.3580000e3, 0.220384756e2, 0.618315728e1, 0.252145078e3, 0.432092307e1},
        {900, 0.2410000, 0.100062559, 0.175890657e1, 0.724027147e3, 0.916653194e1},
        {900, 0.5261500e2, 0.200000690e2, 0.193510526e1, 0.698445674e3, 0.659070225e1},
        {900, 0.8707690e3, 0.700000006e3, 0.266422350e1, 0.201933608e4, 0.417223802e1},
    };
    EXPECT_EQ(load("Water"), "");
    const double MW = FS.WM[1];
    ASSERT_DOUBLE_EQ(MW, 18.015268);
    // half a unit in the ninth significant digit
    const auto digits9 = [](double v) { return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 8.0); };
    for (const Point& c : points) {
        SCOPED_TRACE("T = " + std::to_string(c.T) + " K, rho = " + std::to_string(c.rho) + " kg/m3");
        const double D = c.rho / MW;
        EXPECT_NEAR(PFNDA(c.T, D), c.p, digits9(c.p)) << "p";
        EXPECT_NEAR(CVFNDA(c.T, D) / MW, c.cv, digits9(c.cv)) << "cv";
        EXPECT_NEAR(WFNDA(c.T, D), c.w, digits9(c.w)) << "w";
        EXPECT_NEAR(SFNDA(c.T, D) / MW, c.s, digits9(c.s)) << "s";
        EXPECT_EQ(FS.IERR, 0);
    }
}

// The published states of the library, as tools/mkref --test-table writes them from the data (the file's head
// names its records). A record the reader does not know fails the test rather than being passed over.
struct LibraryData {
    std::vector<FluidRow> fluids;
    std::vector<CubicRow> cubic;
};

std::vector<double> numbers(std::istringstream& in) {
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

const LibraryData& library_data() {
    static const LibraryData data = [] {
        LibraryData d;
        std::ifstream in(std::string(VELD_TEST_DIR) + "fixtures/library_states");
        EXPECT_TRUE(in.good()) << "tests/fixtures/library_states cannot be read";
        std::string line;
        auto state = [](const std::vector<double>& v, State& st) {
            EXPECT_EQ(v.size(), 5u);
            if (v.size() == 5) st = {v[0], v[1], v[2], v[3], v[4]};
        };
        for (int n = 1; std::getline(in, line); ++n) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "fluid") {
                d.fluids.emplace_back();
                words >> d.fluids.back().name;
                continue;
            }
            if (kind == "cubic") {
                CubicRow c;
                words >> c.name;
                const std::vector<double> v = numbers(words);
                EXPECT_EQ(v.size(), 6u) << "line " << n;
                if (v.size() == 6) {
                    c.Tc = v[0], c.Tc_tol = v[1], c.Pc = v[2], c.Pc_tol = v[3], c.Tnbp = v[4], c.Tnbp_tol = v[5];
                    d.cubic.push_back(c);
                }
                continue;
            }
            if (kind == "note") continue;
            if (d.fluids.empty()) {
                ADD_FAILURE() << "line " << n << ": a record before the first fluid";
                continue;
            }
            FluidRow& f = d.fluids.back();
            const std::vector<double> v = numbers(words);
            if (kind == "anchor")
                state(v, f.anchor);
            else if (kind == "vapour")
                state(v, f.vapour);
            else if (kind == "liquid")
                state(v, f.liquid);
            else if (kind == "critical")
                state(v, f.critical);
            else if (kind == "tol" && v.size() == 5) {
                f.vapour_p_tol = v[0], f.triple_hs = v[1] != 0, f.crit_p_tol = v[2];
                f.anchor_p_tol = v[3], f.anchor_hs_tol = v[4];
            } else if (kind == "sat" && v.size() == 2) {
                f.sat.push_back(SatPoint{v[0], {}, {}, {}, v[1]});
            } else if ((kind == "p" || kind == "rhoL" || kind == "rhoV") && v.size() >= 3 && !f.sat.empty()) {
                Cheb& e = kind == "p" ? f.sat.back().p : kind == "rhoL" ? f.sat.back().rhoL : f.sat.back().rhoV;
                e = Cheb{v[0], v[1], std::vector<double>(v.begin() + 2, v.end())};
            } else {
                ADD_FAILURE() << "line " << n << ": unknown or malformed record: " << line;
            }
        }
        EXPECT_GT(d.fluids.size(), 100u);
        return d;
    }();
    return data;
}

const std::vector<FluidRow>& library() { return library_data().fluids; }

const std::vector<CubicRow>& cubic_library() { return library_data().cubic; }

}  // namespace
