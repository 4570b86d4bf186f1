// The single-point screen driven end to end: prepared input streams, report lines read back from the output file
// and checked against the property functions evaluated here, in the test's own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../solvers/solv_helpers.h"
#include "../support/report_lines.h"
#include "../support/tempdir.h"
#include "eos/props.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/listread.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"
#include "state/load.h"

namespace {

// A run of the program on a library fluid in a folder of its own, titles off, results to out.txt.
struct Session {
    TempDir tmp{false};
    std::string screen, out;
    int status = -1;
    void run(const std::string& fluid, const std::string& points, const std::string& options = "") {
        status = run_program(
            tmp.path(), "nul\n\n" + fluid + "\n2\n2\n2\nout.txt\n2\n7\n2\n" + options + "1\n1\n" + points + "0\n5\n",
            screen);
        out = slurp(tmp.path() + "/out.txt");
    }
};

void load(const std::string& fluid) {
    std::string name = fluid;
    READREF(1, name);
    FS.IDEALG = false;
}

// The line's columns against the state (T, D) evaluated here.
void expect_state(const Line& l, double T, double D, const std::string& what) {
    ASSERT_GE(l.v.size(), 7u) << what;
    const double want[7] = {PFNDA(T, D), T, D, HFNDA(T, D), SFNDA(T, D), CVFNDA(T, D), WFNDA(T, D)};
    const char* names[7] = {"P", "T", "D", "H", "S", "Cv", "W"};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(l.v[k], want[k], printed(want[k])) << what << ": " << names[k];
}

struct PointCase {
    const char* fluid;
    double T, D;  // the state; the inputs are derived from it
};

const PointCase point_cases[] = {
    {"R134a", 320.0, 0.3},   // vapour
    {"R134a", 250.0, 13.8},  // compressed liquid
    {"R134a", 420.0, 6.0},   // supercritical
    {"Methane", 150.0, 25.0}, {"Methane", 300.0, 2.0},    {"Oxygen", 120.0, 32.0}, {"Ammonia", 350.0, 0.5},
    {"Air", 300.0, 4.0},      {"Water", 500.0, 46.51735}, {"Water", 700.0, 10.0},  {"Nitrogen", 100.0, 25.0},
    {"Co2", 300.0, 2.0},      {"R503", 250.0, 0.3},  // the cubic form: vapour
    {"R503", 200.0, 17.6},                           // compressed liquid
    {"R503", 350.0, 6.0},                            // supercritical
    {"R13B1", 300.0, 0.3},                           // the cubic form of a pure fluid: vapour
    {"R13B1", 250.0, 13.3},                          // compressed liquid
    {"R13B1", 400.0, 5.0},                           // supercritical
};

// Every input pair of a single-phase state gives back that state.
TEST(SinglePoint, EveryPairReproducesTheState) {
    for (const PointCase& c : point_cases) {
        load(c.fluid);
        const double P = PFNDA(c.T, c.D), H = HFNDA(c.T, c.D), S = SFNDA(c.T, c.D);
        const std::string p = num(P), t = num(c.T), d = num(c.D), h = num(H), s = num(S);
        Session run;
        run.run(c.fluid, "1\n" + p + "\n" + t + "\n" + "2\n" + p + "\n" + d + "\n" + "3\n" + p + "\n" + h + "\n" +
                             "4\n" + p + "\n" + s + "\n" + "5\n" + t + "\n" + d + "\n" + "6\n" + t + "\n" + s + "\n" +
                             "7\n" + d + "\n" + h + "\n" + "8\n" + d + "\n" + s + "\n");
        ASSERT_EQ(run.status, 0);
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 8u) << c.fluid << " " << c.T << " " << c.D << "\n" << run.out;
        for (size_t k = 0; k < lines.size(); ++k) {
            load(c.fluid);
            expect_state(lines[k], c.T, c.D, std::string(c.fluid) + " pair " + std::to_string(k + 1));
            EXPECT_EQ(lines[k].label, "");
        }
    }
}

// The three lines of a two-phase state: phases at one pressure and temperature with equal Gibbs energies, and
// the mixture's quality as the rule of its input gives it.
void expect_two_phase(const std::vector<Line>& lines, size_t at, double quality) {
    ASSERT_GE(lines.size(), at + 3);
    const Line &liq = lines[at], &mix = lines[at + 1], &vap = lines[at + 2];
    EXPECT_EQ(liq.label, " Liquid");
    EXPECT_EQ(vap.label, " Vapor");
    char label[20];
    std::snprintf(label, sizeof label, " X=%6.4f", quality);
    EXPECT_EQ(mix.label, label);
    EXPECT_NEAR(liq.v[0], vap.v[0], 1e-6 * vap.v[0]);
    EXPECT_EQ(liq.v[1], vap.v[1]);
    EXPECT_EQ(mix.v[0], vap.v[0]);
    const double T = liq.v[1];
    const double GL = GFNDA(T, liq.v[2]), GV = GFNDA(T, vap.v[2]);
    EXPECT_NEAR(GL, GV, 1e-3 * std::fabs(GV) + 1.0);  // the printed densities carry six digits
    EXPECT_NEAR(mix.v[3], quality * vap.v[3] + (1 - quality) * liq.v[3], 1e-5 * std::fabs(mix.v[3]) + 0.05);
    for (size_t k = 5; k < mix.v.size(); ++k) EXPECT_TRUE(std::isnan(mix.v[k]));  // "UND"
}

TEST(SinglePoint, TwoPhaseInputs) {
    load("R134a");
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, 250.0);
    const double HL = FS.HLSAT, HV = FS.HVSAT, SL = FS.SLSAT, SV = FS.SVSAT;
    const double D5 = 1.0 / (0.7 / DL + 0.3 / DV);  // quality 0.3 by volume
    Session run;
    run.run("R134a", "5\n250\n" + num(D5) + "\n" +            // T, D inside the dome
                         "5\n250\n" + num(0.9 * DV) + "\n" +  // and just outside it
                         "3\n" + num(PV) + "\n" + num(HL + 0.25 * (HV - HL)) + "\n" + "4\n" + num(PV) + "\n" +
                         num(SL + 0.6 * (SV - SL)) + "\n" + "6\n250\n" + num(SL + 0.45 * (SV - SL)) + "\n" + "2\n" +
                         num(PV) + "\n" + num(D5) + "\n");
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 16u) << run.out;
    expect_two_phase(lines, 0, 0.3);
    EXPECT_EQ(lines[3].label, "");
    EXPECT_NEAR(lines[3].v[2], 0.9 * DV, printed(0.9 * DV));
    expect_two_phase(lines, 4, 0.25);
    expect_two_phase(lines, 7, 0.6);
    expect_two_phase(lines, 10, 0.45);
    expect_two_phase(lines, 13, 0.3);
    EXPECT_NEAR(lines[0].v[0], PV, printed(PV));
    EXPECT_NEAR(lines[0].v[2], DL, printed(DL));
    EXPECT_NEAR(lines[2].v[2], DV, printed(DV));
}

TEST(SinglePoint, SaturationPairs) {
    load("R134a");
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, 250.0);
    Session run;
    run.run("R134a",
            "9\n250\n"  // TSAT: liquid and vapour
            "10\n" +
                num(PV) +
                "\n"            // PSAT at the same pressure
                "11\n250\n0\n"  // T, x with both ends of the quality range
                "12\n" +
                num(PV) + "\n1\n" + "13\n" + num(DL) +
                "\n"  // DSAT with the liquid density
                "13\n" +
                num(DV) + "\n");  // and with the vapour density
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 14u) << run.out;
    const char* labels[14] = {" Liquid", " Vapor",    " Liquid", " Vapor",  " Liquid", " X=0.0000", " Vapor",
                              " Liquid", " X=1.0000", " Vapor",  " Liquid", " Vapor",  " Liquid",   " Vapor"};
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(lines[k].label, labels[k]) << k;
        EXPECT_NEAR(lines[k].v[1], 250.0, printed(250.0)) << k;  // every line is the same saturation state
        EXPECT_NEAR(lines[k].v[0], PV, printed(PV)) << k;
    }
    for (int k : {0, 2, 4, 7, 10, 12}) EXPECT_NEAR(lines[k].v[2], DL, printed(DL)) << k;
    for (int k : {1, 3, 6, 9, 11, 13}) EXPECT_NEAR(lines[k].v[2], DV, printed(DV)) << k;
    EXPECT_NEAR(lines[5].v[3], lines[4].v[3], 0.01);  // quality 0: the liquid's enthalpy
    EXPECT_NEAR(lines[8].v[3], lines[9].v[3], 0.01);  // quality 1: the vapour's
}

// A refrigerant of the cubic form chosen by name: its saturation state by temperature and by pressure, as the
// saturation solver gives it here, with no message on the screen.
struct CubicSatCase {
    const char* fluid;
    double T;
};

class CubicFormSaturation : public ::testing::TestWithParam<CubicSatCase> {};

TEST_P(CubicFormSaturation, ByTemperatureAndByPressure) {
    const CubicSatCase& c = GetParam();
    load(c.fluid);
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, c.T);
    ASSERT_EQ(FS.IERR, 0);
    Session run;
    run.run(c.fluid, "9\n" + num(c.T) + "\n10\n" + num(PV) + "\n");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.screen.find("***"), std::string::npos) << run.screen;
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lines[k].label, k % 2 ? " Vapor" : " Liquid") << k;
        EXPECT_NEAR(lines[k].v[0], PV, printed(PV)) << k;
        EXPECT_NEAR(lines[k].v[1], c.T, printed(c.T)) << k;
        EXPECT_NEAR(lines[k].v[2], k % 2 ? DV : DL, printed(k % 2 ? DV : DL)) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(SinglePoint, CubicFormSaturation,
                         ::testing::Values(CubicSatCase{"R503", 200.0}, CubicSatCase{"R13B1", 250.0}),
                         [](const ::testing::TestParamInfo<CubicSatCase>& info) {
                             return std::string(info.param.fluid);
                         });

// The temperature at which a saturated density of the superancillary expansions equals D, by bisection.
double sa_temperature(const solvtest::Superanc& sa, bool liquid, double D) {
    double lo = sa.tmin, hi = sa.tmax;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        const double d = liquid ? sa.DL(mid) : sa.DV(mid);
        // The liquid density falls with temperature, the vapour's rises.
        if ((d > D) == liquid)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

// DSAT writes the saturation state of the typed density: a liquid and a vapour line of the equation's state (a
// positive pressure, the liquid the denser and lower in enthalpy), here against the superancillary expansions.
// R134a's liquid at 14.6 mol/dm3 lies in the band near 0.01 MPa where SATD's own iteration does not settle,
// 5.25102 near TC, and DC itself is a vapour density of the equation, saturated above TC.
TEST(SinglePoint, DsatGivesTheEquationsSaturationState) {
    load("R134a");
    const auto sa = solvtest::superancillary("R134a");
    const double DC = FS.DC[FS.IFLUID];
    struct Case {
        double D;
        bool liquid;
    } cases[] = {{14.6, true}, {5.25102, true}, {DC, false}};
    std::string points;
    for (const auto& c : cases) points += "13\n" + num(c.D) + "\n";
    Session run;
    run.run("R134a", points);
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    for (int k = 0; k < 3; ++k) {
        const Line& l = lines[2 * k];
        const Line& v = lines[2 * k + 1];
        EXPECT_EQ(l.label, " Liquid");
        EXPECT_EQ(v.label, " Vapor");
        const double T = sa_temperature(sa, cases[k].liquid, cases[k].D);
        const std::string what = "D " + num(cases[k].D);
        for (const Line* x : {&l, &v}) {
            EXPECT_NEAR(x->v[1], T, printed(T)) << what;
            EXPECT_NEAR(x->v[0], sa.P(T), printed(sa.P(T))) << what;
            EXPECT_GT(x->v[0], 0.0) << what;
        }
        EXPECT_NEAR(l.v[2], sa.DL(T), printed(sa.DL(T))) << what;
        EXPECT_NEAR(v.v[2], sa.DV(T), printed(sa.DV(T))) << what;
        EXPECT_LT(l.v[3], v.v[3]) << what;  // enthalpy
    }
}

// PSAT above PC, where R13's equation is still two-phase (its critical point lies 1.2 K above TC, at 3.973 MPa),
// and DSAT of a water liquid denser than at the triple point (the warmer of its two temperatures): the liquid and
// vapour lines of the equation's state, against the superancillaries.
TEST(SinglePoint, SaturationBeyondPcAndAboveTheTriplePointDensity) {
    struct Case {
        const char* fluid;
        const char* input;
        double value;
    } cases[] = {{"R13", "10", 3.93}, {"Water", "13", 55.502}};
    for (const auto& c : cases) {
        load(c.fluid);
        const auto sa = solvtest::superancillary(c.fluid);
        double lo = 0.0, hi = 0.0;
        if (std::string(c.input) == "10") {
            lo = FS.TC[FS.IFLUID], hi = sa.tmax;  // the pressure rises with T
            for (int k = 0; k < 200; ++k) (sa.P(0.5 * (lo + hi)) < c.value ? lo : hi) = 0.5 * (lo + hi);
        } else {
            lo = 277.2, hi = 300.0;  // above the density maximum the liquid density falls with T
            for (int k = 0; k < 200; ++k) (sa.DL(0.5 * (lo + hi)) > c.value ? lo : hi) = 0.5 * (lo + hi);
        }
        const double T = 0.5 * (lo + hi);
        Session run;
        run.run(c.fluid, std::string(c.input) + "\n" + num(c.value) + "\n");
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 2u) << c.fluid << run.out;
        EXPECT_EQ(lines[0].label, " Liquid");
        EXPECT_EQ(lines[1].label, " Vapor");
        for (const Line& l : lines) {
            EXPECT_NEAR(l.v[1], T, printed(T)) << c.fluid;
            EXPECT_NEAR(l.v[0], sa.P(T), printed(sa.P(T))) << c.fluid;
        }
        EXPECT_NEAR(lines[0].v[2], sa.DL(T), printed(sa.DL(T))) << c.fluid;
        EXPECT_NEAR(lines[1].v[2], sa.DV(T), printed(sa.DV(T))) << c.fluid;
    }
}

// R134a's equation has its critical point 0.032 K above TC: at 374.19 K the critical density lies inside its
// two-phase region, and T, D gives the two phases and the mixture (the superancillaries' state), not a
// single-phase line.
TEST(SinglePoint, InsideTheEquationsTwoPhaseRegionAboveTc) {
    load("R134a");
    const auto sa = solvtest::superancillary("R134a");
    const double T = 374.19, D = FS.DC[FS.IFLUID];
    Session run;
    run.run("R134a", "5\n" + num(T) + "\n" + num(D) + "\n");
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0].label, " Liquid");
    EXPECT_EQ(lines[1].label.substr(0, 3), " X=");
    EXPECT_EQ(lines[2].label, " Vapor");
    for (const Line& l : lines) {
        EXPECT_NEAR(l.v[1], T, printed(T));
        EXPECT_NEAR(l.v[0], sa.P(T), printed(sa.P(T)));
    }
    EXPECT_NEAR(lines[0].v[2], sa.DL(T), printed(sa.DL(T)));
    EXPECT_NEAR(lines[1].v[2], D, printed(D));
    EXPECT_NEAR(lines[2].v[2], sa.DV(T), printed(sa.DV(T)));
}

// Water's isochore 55.5 mol/dm3 passes through the two phases between its two saturation temperatures, either
// side of the density maximum: D,H at a state inside them is refused with the enthalpy's message and no line, and
// P,D at a cold liquid whose pressure the warm stretch does not reach gives that liquid's temperature (it was
// refused).
TEST(SinglePoint, WaterIsochoresThroughTheDensityMaximum) {
    load("Water");
    {
        Session run;
        run.run("Water", "7\n55.5\n" + num(HFNDA(277.0, 55.5)) + "\n\n");
        EXPECT_EQ(report_lines(run.out).size(), 0u) << run.out;
        EXPECT_NE(run.screen.find(" *** ENTHALPY OUT OF BOUNDS ***"), std::string::npos) << run.screen;
    }
    const double T = 273.7641813, D = 55.49905735, P = PFNDA(T, D);
    Session run;
    run.run("Water", "2\n" + num(P) + "\n" + num(D) + "\n");
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_NEAR(lines[0].v[1], T, printed(T));
    EXPECT_NEAR(lines[0].v[2], D, printed(D));
}

TEST(SinglePoint, AirBetweenItsDewAndBubblePressures) {
    load("Air");
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, 80.0);
    ASSERT_LT(PV, PL);
    Session run;
    run.run("Air", "1\n" + num(0.5 * (PV + PL)) + "\n80\n");
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;  // the two phases, no mixture line
    EXPECT_EQ(lines[0].label, " Liquid");
    EXPECT_EQ(lines[1].label, " Vapor");
    EXPECT_NEAR(lines[0].v[0], PL, printed(PL));
    EXPECT_NEAR(lines[1].v[0], PV, printed(PV));
    EXPECT_NEAR(lines[0].v[2], DL, printed(DL));
    EXPECT_NEAR(lines[1].v[2], DV, printed(DV));
}

// P,H and P,S at the lowest pressure of the saturation curve and below it. At the triple-point pressure itself
// the two-phase test holds (the liquid at the triple point, the typed H or S on the mixture line); below it there
// is no saturation state, and H = 0 or S = 0 (the values of an empty saturation record) are refused with one
// message and no line.
TEST(SinglePoint, PressureAndCaloricAtAndBelowTheTriplePoint) {
    load("R134a");
    const double TTRP = FS.TTRP[1], PLTRP = FS.PLTRP[1];
    char p[40];
    std::snprintf(p, sizeof p, "%.17g", PLTRP);  // exactly the pressure of the triple point's saturation state
    double TV, TL, DV, DL;
    SATP(TV, TL, DV, DL, 0, PLTRP);
    const double HL = FS.HLSAT, HV = FS.HVSAT, SL = FS.SLSAT, SV = FS.SVSAT;
    Session run;
    run.run("R134a", "3\n" + std::string(p) + "\n" + num(HL + 0.3 * (HV - HL)) + "\n" +  //
                         "4\n" + std::string(p) + "\n" + num(SL + 0.8 * (SV - SL)) + "\n");
    std::vector<Line> lines = report_lines(run.out);
    // The same a few parts in 10^10 below it, as the file's triple-point pressure may lie (the two agree only to
    // the convergence of the saturation state).
    std::snprintf(p, sizeof p, "%.17g", PLTRP * (1.0 - 5e-10));
    Session near;
    near.run("R134a", "3\n" + std::string(p) + "\n" + num(HL + 0.3 * (HV - HL)) + "\n");
    const std::vector<Line> more = report_lines(near.out);
    lines.insert(lines.end(), more.begin(), more.end());
    ASSERT_EQ(lines.size(), 9u) << run.out;
    expect_two_phase(lines, 0, 0.3);
    expect_two_phase(lines, 3, 0.8);
    expect_two_phase(lines, 6, 0.3);
    EXPECT_NEAR(lines[0].v[1], TTRP, printed(TTRP));
    EXPECT_NEAR(lines[0].v[2], DL, printed(DL));

    struct {
        const char* keys;
        const char* message;
    } below[] = {
        {"3\n0.0001\n0\n\n", " *** ENTHALPY OUT OF BOUNDS ***"},
        {"4\n0.0001\n0\n\n", " *** ENTROPY OUT OF BOUNDS ***"},
    };
    for (const auto& c : below) {
        Session refused;
        refused.run("R134a", c.keys);
        EXPECT_EQ(report_lines(refused.out).size(), 0u) << c.keys << refused.out;
        EXPECT_NE(refused.screen.find(c.message), std::string::npos) << c.keys;
        size_t messages = 0;
        for (size_t at = refused.screen.find(" *** "); at != std::string::npos;
             at = refused.screen.find(" *** ", at + 1))
            ++messages;
        EXPECT_EQ(messages, 1u) << c.keys << refused.screen;
    }
}

// The two numbers of the range line that follows a refusal at `at` in the screen text, or false when the next
// line is not one.
bool range_after(const std::string& screen, size_t at, double& lo, double& hi, std::string* unit = nullptr) {
    const size_t eol = screen.find('\n', at);
    const std::string lead = " Valid range: ";
    if (eol == std::string::npos || screen.compare(eol + 1, lead.size(), lead) != 0) return false;
    const size_t end = screen.find('\n', eol + 1);
    std::istringstream line(screen.substr(eol + 1 + lead.size(), end - eol - 1 - lead.size()));
    std::string a, to, b, u;
    line >> a >> to >> b >> u;
    if (to != "to" || !LSTREAL(a, lo) || !LSTREAL(b, hi)) return false;
    if (unit) *unit = u;
    return true;
}

// Inputs refused at the prompt, and what the screen says: the message, the range that is valid, the pause.
TEST(SinglePoint, RefusedInputsAndShortcuts) {
    load("R134a");
    const int i = 1;
    const double TLOW = FS.TLOW[i], THIGH = FS.THIGH[i], PHIGH = FS.PHIGH[i], DHIGH = FS.DHIGH[i];
    const double DLOW = FS.DLOW[i], PLOW = FS.PLOW[i], TC = FS.TC[i], PC = FS.PC[i], PLTRP = FS.PLTRP[i];
    const double DVTRP = FS.DVTRP[i], DLTRP = FS.DLTRP[i];
    struct {
        const char* keys;
        const char* message;  // "" when no message is expected
        size_t lines;
        double lo, hi;  // the range the message gives, NAN for a range checked below
    } cases[] = {
        {"1\n0.5\n1000\n\n", " *** TEMPERATURE OUT OF BOUNDS ***", 0, TLOW, THIGH},
        {"1\n1000\n\n", " *** PRESSURE OUT OF BOUNDS ***", 0, PLOW, PHIGH},
        {"5\n300\n1000\n\n", " *** DENSITY OUT OF BOUNDS ***", 0, DLOW, DHIGH},
        {"3\n0.5\n1e9\n\n", " *** ENTHALPY OUT OF BOUNDS ***", 0, NAN, NAN},
        {"4\n0.5\n1e9\n\n", " *** ENTROPY OUT OF BOUNDS ***", 0, NAN, NAN},
        {"9\n500\n\n", " *** TEMPERATURE OUT OF BOUNDS ***", 0, TLOW, TC},
        {"10\n50\n\n", " *** PRESSURE OUT OF BOUNDS ***", 0, PLTRP, PC},
        {"11\n250\n1.0000001\n\n", " *** QUALITY OUT OF BOUNDS ***", 0, 0.0, 1.0},
        {"12\n0.5\n-0.1\n\n", " *** QUALITY OUT OF BOUNDS ***", 0, 0.0, 1.0},
        {"13\n100\n\n", " *** DENSITY OUT OF BOUNDS ***", 0, DVTRP, DLTRP},
        {"1\n0.5\nH\n", "", 1, 0, 0},  // the upper temperature bound
        {"1\nL\n300\n", "", 1, 0, 0},  // the lower pressure bound
        {"2\n8\nR\n", "", 1, 0, 0},    // the density recalls the pressure's number
        {"Pt\n00\nX\n", "", 0, 0, 0},  // no such entries
    };
    for (const auto& c : cases) {
        Session run;
        run.run("R134a", c.keys);
        EXPECT_EQ(run.status, 0) << c.keys;
        const std::vector<Line> lines = report_lines(run.out);
        EXPECT_EQ(lines.size(), c.lines) << c.keys << run.out;
        if (*c.message) {
            const size_t at = run.screen.find(std::string(" ") + c.message + "\n");
            ASSERT_NE(at, std::string::npos) << c.keys;
            double lo = 0, hi = 0;
            ASSERT_TRUE(range_after(run.screen, at, lo, hi)) << c.keys << run.screen.substr(at, 200);
            const size_t pause = run.screen.find('\n', run.screen.find('\n', at) + 1);
            EXPECT_EQ(run.screen.compare(pause, 33, "\n\n Press <Enter> to continue ... "), 0) << c.keys;
            if (!std::isnan(c.lo)) {
                EXPECT_NEAR(lo, c.lo, printed(c.lo)) << c.keys;
                EXPECT_NEAR(hi, c.hi, printed(c.hi)) << c.keys;
            }
        } else {
            EXPECT_EQ(run.screen.find("OUT OF BOUNDS"), std::string::npos) << c.keys;
        }
        const std::string keys = c.keys;
        if (keys == "1\n0.5\nH\n") {
            EXPECT_NEAR(lines.at(0).v[1], THIGH, printed(THIGH));
        } else if (keys == "1\nL\n300\n") {
            EXPECT_NEAR(lines.at(0).v[0], PLOW, printed(PLOW));
        } else if (keys == "2\n8\nR\n") {
            EXPECT_NEAR(lines.at(0).v[2], 8.0, printed(8.0));
        }
    }
}

// The entropy and enthalpy a pair's second value may take at its first one: the ends of the isobar, isotherm or
// isochore, which hold the states the screen accepts.
TEST(SinglePoint, RangeOfTheSecondValueAtTheFirst) {
    load("R134a");
    const int i = 1;
    const double TLOW = FS.TLOW[i], THIGH = FS.THIGH[i], PLOW = FS.PLOW[i];
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, 280.0);
    const double SL = FS.SLSAT, SV = FS.SVSAT;
    // At 0.5 MPa the coldest liquid would be denser than DHIGH: the isobar starts where it reaches DHIGH.
    ASSERT_GT(DOFPT(0, TLOW, 0.5), FS.DHIGH[i]);
    const double DLO = FS.DHIGH[i], TLO = TOFDP(0.5, DLO);
    const double DHI = DOFPT(0, THIGH, 0.5), DPLOW = DOFPT(0, 280.0, PLOW);
    struct {
        const char* keys;
        const char* message;
        double lo, hi;     // NAN: an end not checked here
        double inside[2];  // values the range must hold
    } cases[] = {
        // The entropy at 280 K: up to the vapour at the lowest pressure, down beyond the saturated liquid.
        {"6\n280\n500\n\n", " *** ENTROPY OUT OF BOUNDS ***", NAN, SFNDA(280.0, DPLOW), {SL, SV}},
        {"6\n280\n10\n\n", " *** ENTROPY OUT OF BOUNDS ***", NAN, SFNDA(280.0, DPLOW), {SL, SV}},
        // The isobar at 0.5 MPa from the lowest to the highest temperature.
        {"3\n0.5\n1e9\n\n",
         " *** ENTHALPY OUT OF BOUNDS ***",
         HFNDA(TLO, DLO),
         HFNDA(THIGH, DHI),
         {HFNDA(300.0, DOFPT(0, 300.0, 0.5)), HFNDA(250.0, DOFPT(0, 250.0, 0.5))}},
        {"4\n0.5\n-1e9\n\n",
         " *** ENTROPY OUT OF BOUNDS ***",
         SFNDA(TLO, DLO),
         SFNDA(THIGH, DHI),
         {SFNDA(300.0, DOFPT(0, 300.0, 0.5)), SFNDA(250.0, DOFPT(0, 250.0, 0.5))}},
        // The density at 0.5 MPa, between the hottest gas and the densest liquid.
        {"2\n0.5\n0.01\n\n", " *** DENSITY OUT OF BOUNDS ***", DHI, DLO, {1.0, 10.0}},
        // The isochore at 1 mol/dm3 reaches the highest temperature.
        {"7\n1\n1e9\n\n", " *** ENTHALPY OUT OF BOUNDS ***", NAN, HFNDA(THIGH, 1.0), {HFNDA(400.0, 1.0), NAN}},
    };
    for (const auto& c : cases) {
        Session run;
        run.run("R134a", c.keys);
        EXPECT_TRUE(report_lines(run.out).empty()) << c.keys << run.out;
        const size_t at = run.screen.find(std::string(" ") + c.message + "\n");
        ASSERT_NE(at, std::string::npos) << c.keys << run.screen;
        double lo = 0, hi = 0;
        ASSERT_TRUE(range_after(run.screen, at, lo, hi)) << c.keys;
        if (!std::isnan(c.lo)) {
            EXPECT_NEAR(lo, c.lo, printed(c.lo)) << c.keys;
        }
        if (!std::isnan(c.hi)) {
            EXPECT_NEAR(hi, c.hi, printed(c.hi)) << c.keys;
        }
        for (double x : c.inside) {
            if (std::isnan(x)) continue;
            EXPECT_LT(lo, x) << c.keys;
            EXPECT_GT(hi, x) << c.keys;
        }
    }
}

// Every value prompt of every pair with each kind of text that is not a usable number: one message each, the
// out-of-bounds ones with their range, and no report line. One run takes them all in turn.
TEST(SinglePoint, EveryRefusedValueGetsOneMessage) {
    struct Prompt {
        const char* pair;
        const char* before;   // the valid values typed before the refused one
        const char* message;  // for a value that is not finite
    };
    const Prompt prompts[] = {
        {"1", "", " *** PRESSURE OUT OF BOUNDS ***"},     {"1", "0.5\n", " *** TEMPERATURE OUT OF BOUNDS ***"},
        {"2", "", " *** PRESSURE OUT OF BOUNDS ***"},     {"2", "0.5\n", " *** DENSITY OUT OF BOUNDS ***"},
        {"3", "", " *** PRESSURE OUT OF BOUNDS ***"},     {"3", "0.5\n", " *** ENTHALPY OUT OF BOUNDS ***"},
        {"4", "", " *** PRESSURE OUT OF BOUNDS ***"},     {"4", "0.5\n", " *** ENTROPY OUT OF BOUNDS ***"},
        {"5", "", " *** TEMPERATURE OUT OF BOUNDS ***"},  {"5", "300\n", " *** DENSITY OUT OF BOUNDS ***"},
        {"6", "", " *** TEMPERATURE OUT OF BOUNDS ***"},  {"6", "300\n", " *** ENTROPY OUT OF BOUNDS ***"},
        {"7", "", " *** DENSITY OUT OF BOUNDS ***"},      {"7", "1\n", " *** ENTHALPY OUT OF BOUNDS ***"},
        {"8", "", " *** DENSITY OUT OF BOUNDS ***"},      {"8", "1\n", " *** ENTROPY OUT OF BOUNDS ***"},
        {"9", "", " *** TEMPERATURE OUT OF BOUNDS ***"},  {"10", "", " *** PRESSURE OUT OF BOUNDS ***"},
        {"11", "", " *** TEMPERATURE OUT OF BOUNDS ***"}, {"11", "250\n", " *** QUALITY OUT OF BOUNDS ***"},
        {"12", "", " *** PRESSURE OUT OF BOUNDS ***"},    {"12", "0.5\n", " *** QUALITY OUT OF BOUNDS ***"},
        {"13", "", " *** DENSITY OUT OF BOUNDS ***"},
    };
    const char* texts[] = {"NaN", "inf", "-Infinity", "1e400", "abc", "", "  ", "/"};
    std::string keys;
    std::vector<std::string> want;
    for (const Prompt& p : prompts)
        for (const char* text : texts) {
            keys += std::string(p.pair) + "\n" + p.before + text + "\n\n";  // the last line answers the pause
            double x;
            const std::vector<std::string> items = LSTSPLIT(text);
            const bool nonfinite = !items.empty() && !LSTREAL(items[0], x) && LSTNONFIN(items[0]);
            want.push_back(nonfinite ? p.message : " *** INPUT IS NOT A NUMBER ***");
        }
    Session run;
    run.run("R134a", keys);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(report_lines(run.out).empty()) << run.out;
    std::vector<std::string> got;
    size_t ranges = 0, at = 0;
    while ((at = run.screen.find(" *** ", at)) != std::string::npos) {
        const size_t eol = run.screen.find('\n', at);
        got.push_back(run.screen.substr(at, eol - at));
        double lo, hi;
        if (range_after(run.screen, at, lo, hi)) {
            ++ranges;
            EXPECT_LT(lo, hi) << got.back();
        }
        at = eol;
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(ranges, static_cast<size_t>(std::count_if(want.begin(), want.end(), [](const std::string& m) {
                  return m.find("OUT OF BOUNDS") != std::string::npos;
              })));
}

// A value that only the conversion to internal units makes infinite is refused like any value out of bounds.
TEST(SinglePoint, ValuesInfiniteAfterConversion) {
    const char* si_mass = "2\n3\n2\n";  // options, units, SI mass: energies in kJ/kg, entropies in kJ/kg-K
    struct {
        const char* keys;
        const char* message;
        const char* unit;
    } cases[] = {
        {"3\n0.5\n1e308\n\n", " *** ENTHALPY OUT OF BOUNDS ***", "kJ/kg"},
        {"4\n0.5\n-1e308\n\n", " *** ENTROPY OUT OF BOUNDS ***", "kJ/kg-K"},
        {"6\n30\n1e308\n\n", " *** ENTROPY OUT OF BOUNDS ***", "kJ/kg-K"},
        {"7\n10\n-1e308\n\n", " *** ENTHALPY OUT OF BOUNDS ***", "kJ/kg"},
        {"8\n10\n1e308\n\n", " *** ENTROPY OUT OF BOUNDS ***", "kJ/kg-K"},
    };
    for (const auto& c : cases) {
        Session run;
        run.run("R134a", c.keys, si_mass);
        EXPECT_TRUE(report_lines(run.out).empty()) << c.keys << run.out;
        const size_t at = run.screen.find(std::string(" ") + c.message + "\n");
        ASSERT_NE(at, std::string::npos) << c.keys;
        double lo, hi;
        std::string unit;
        EXPECT_TRUE(range_after(run.screen, at, lo, hi, &unit)) << c.keys;
        EXPECT_EQ(unit, c.unit) << c.keys;
    }
}

// The pad keeps the last ten lines under the heading; Clear Pad empties it.
TEST(SinglePoint, ScratchPadAndClearPad) {
    std::string keys;
    for (int k = 1; k <= 12; ++k) keys += "5\n" + std::to_string(300 + k) + "\n0.1\n";
    Session run;
    run.run("R134a", keys + "c\n");
    ASSERT_EQ(report_lines(run.out).size(), 12u);
    // The drawing just before Clear Pad shows points 3 to 12 under the heading box; the one after it shows none.
    const auto pad_before = [&](size_t menu) {
        const size_t box = run.screen.rfind("=====\n", menu);
        return run.screen.substr(box + 6, menu - box - 6);
    };
    const std::string menu = "\n SINGLE POINT MENU";
    const size_t last = run.screen.rfind(menu), before = run.screen.rfind(menu, last - 1);
    const std::string pad = pad_before(before);
    EXPECT_EQ(std::count(pad.begin(), pad.end(), '\n'), 10) << pad;
    EXPECT_NE(pad.find("   303.000"), std::string::npos);
    EXPECT_EQ(pad.find("   302.000"), std::string::npos);
    EXPECT_NE(pad.find("   312.000"), std::string::npos);
    EXPECT_EQ(pad_before(last), "");
}

// Changing between real fluid and ideal gas empties the pad, whose lines belong to the other mode; choosing the
// mode already in force, or nothing, keeps them.
TEST(SinglePoint, ChangingTheGasModeClearsThePad) {
    const struct {
        const char* mode;  // the answers after the first point: options, ideal-gas dialog, choice
        const char* menu;  // the point menu drawn afterwards
        bool kept;
    } cases[] = {
        {"2\n5\n1\n", " IDEAL GAS POINT MENU", false},
        {"2\n5\n1\n1\n1\n5\n310\n0.1\n0\n2\n5\n2\n", " SINGLE POINT MENU", false},  // and back again
        {"2\n5\n2\n", " SINGLE POINT MENU", true},
        {"2\n5\n0\n", " SINGLE POINT MENU", true},
    };
    for (const auto& c : cases) {
        Session run;
        run.run("R134a", std::string("5\n300\n0.1\n0\n") + c.mode + "1\n1\n");
        const size_t menu = run.screen.rfind("\n" + std::string(c.menu));
        ASSERT_NE(menu, std::string::npos) << c.mode;
        const size_t box = run.screen.rfind("=====\n", menu);
        const std::string pad = run.screen.substr(box + 6, menu - box - 6);
        EXPECT_EQ(pad.find("300.000") != std::string::npos, c.kept) << c.mode << pad;
        EXPECT_EQ(pad.find("310.000"), std::string::npos) << c.mode << pad;
    }
}

TEST(SinglePoint, IdealGasVariant) {
    load("R134a");
    const double R = FS.R[1];
    Session run;
    run.run("R134a", "1\n1\n300\n9\n250\n", "2\n5\n1\n");
    EXPECT_NE(run.screen.find(" IDEAL GAS POINT MENU (Select an input option):"), std::string::npos);
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;  // TSAT is not offered for the ideal gas
    EXPECT_NEAR(lines[0].v[2], 1.0 / (R * 300.0), 2e-6 / (R * 300.0));
}

}  // namespace
