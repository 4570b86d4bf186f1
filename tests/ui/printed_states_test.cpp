// States printed by the single-point screen at the edges of the two-phase region, driven through a prepared input
// stream as a user types them: each printed line is checked against the equation evaluated here, and a state
// that is not found must give a message and no line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../solvers/solv_helpers.h"
#include "../support/report_lines.h"
#include "../support/tempdir.h"
#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/listread.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"

namespace {

// A run of the program on a library fluid in a folder of its own, titles off, results to out.txt.
struct Session {
    TempDir tmp{false};
    std::string screen, out;
    int status = -1;
    // The points follow the calculate and point menu entries; with `own_menus` they choose their own way there
    // (after setting the units, say).
    void run(const std::string& fluid, const std::string& points, bool own_menus = false) {
        status = run_program(
            tmp.path(),
            "nul\n\n" + fluid + "\n2\n2\n2\nout.txt\n2\n7\n2\n" + (own_menus ? "" : "1\n1\n") + points + "0\n5\n",
            screen);
        out = slurp(tmp.path() + "/out.txt");
    }
};

using solvtest::load;

// No field of any line is a row of asterisks (a value that does not fit, or a quality that is no number).
void expect_no_asterisks(const std::string& out) { EXPECT_EQ(out.find("***"), std::string::npos) << out; }

}  // namespace

// At the critical point the saturation state at the critical pressure has one density: liquid and vapour are
// the same state. A pressure with the critical enthalpy or entropy is that single state, not a two-phase mixture
// of no quality (0/0): one line at the critical temperature and density.
TEST(PrintedStates, CaloricInputsAtTheCriticalPointGiveTheCriticalState) {
    struct Case {
        const char* fluid;
    } cases[] = {{"R22"}};
    for (const Case& c : cases) {
        load(c.fluid);
        const int i = FS.IFLUID;
        const double T = FS.TC[i], D = FS.DC[i];
        const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
        ASSERT_LT(P, FS.PC[i]) << c.fluid << ": the case needs a critical pressure just below PC";
        Session run;
        run.run(c.fluid, "3\n" + exact(P) + "\n" + exact(H) + "\n" + "4\n" + exact(P) + "\n" + exact(S) + "\n");
        ASSERT_EQ(run.status, 0) << run.screen;
        expect_no_asterisks(run.out);
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 2u) << c.fluid << "\n" << run.out;
        for (const Line& l : lines) {
            EXPECT_EQ(l.label, "") << c.fluid;
            ASSERT_GE(l.v.size(), 5u);
            EXPECT_NEAR(l.v[0], P, printed(P)) << c.fluid;
            EXPECT_NEAR(l.v[1], T, printed(T)) << c.fluid;
            EXPECT_NEAR(l.v[2], D, printed(D)) << c.fluid;
            EXPECT_NEAR(l.v[3], H, printed(H)) << c.fluid;
            EXPECT_NEAR(l.v[4], S, printed(S)) << c.fluid;
        }
    }
}

// The lowest temperature of the range typed in Celsius, as the program shows it, converts to a few parts in 10^16
// below it (0.01 C is 273.15999999999997 K): it is the bound all the same, and the triple point is a state like
// any other. Saturation at it, and a vapour below the triple-point pressure at it, give their lines.
TEST(PrintedStates, TriplePointTypedInCelsius) {
    const char* si_mass = "2\n3\n2\n";  // options, units, SI mass: temperatures in C, densities in kg/m3
    struct Case {
        const char* fluid;
        const char* celsius;  // TLOW - 273.15 in the digits it is shown with
    } cases[] = {{"Water", "0.01"}, {"Hydrogen", "-259.193"}, {"Methane", "-182.4559"}, {"R134a", "-103.3"}};
    for (const Case& c : cases) {
        load(c.fluid);
        const int i = FS.IFLUID;
        const double TLOW = FS.TLOW[i], WM = FS.WM[i];
        double typed = 0.0;
        ASSERT_TRUE(LSTREAL(c.celsius, typed));
        ASSERT_NEAR(typed + 273.15, TLOW, 1e-12 * TLOW) << c.fluid;
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, TLOW);
        ASSERT_EQ(FS.IERR, 0) << c.fluid;
        const double P = 0.5 * PV;  // a vapour at the triple-point temperature
        const double D = DOFPT(2, TLOW, P);
        ASSERT_GT(D, 0.0) << c.fluid;
        Session run;
        run.run(c.fluid,
                std::string(si_mass) + "1\n1\n9\n" + c.celsius + "\n" + "1\n" + exact(P) + "\n" + c.celsius + "\n",
                true);
        ASSERT_EQ(run.status, 0) << c.fluid << run.screen;
        EXPECT_EQ(run.screen.find("OUT OF BOUNDS"), std::string::npos) << c.fluid;
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 3u) << c.fluid << "\n" << run.out;
        const double want[3][3] = {{PL, typed, DL * WM}, {PV, typed, DV * WM}, {P, typed, D * WM}};
        for (int k = 0; k < 3; ++k)
            for (int q = 0; q < 3; ++q)
                EXPECT_NEAR(lines[k].v[q], want[k][q], printed(want[k][q]))
                    << c.fluid << " line " << k << " column " << q;
    }
}

// Saturation at exactly the triple-point pressure: the saturated liquid's enthalpy and entropy are the equation's at
// its temperature and density, as saturation at the triple-point temperature gives them (the liquid density found
// at that pressure lies a rounding above DHIGH, where the liquid's caloric values once came from the Clapeyron
// equation with the ancillary vapour-pressure slope: R22 H 2566.89 J/mol for 2559.49, R13 52 J/mol off, R114 85).
TEST(PrintedStates, SaturationAtTheTriplePointPressureHasTheEquationsCaloricValues) {
    for (const char* fluid : {"R22", "Ammonia", "R13", "R114"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double T = FS.TLOW[i];
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        ASSERT_EQ(FS.IERR, 0) << fluid;
        const double H = HFNDA(T, DL), S = SFNDA(T, DL);
        Session run;
        run.run(fluid, "10\n" + exact(FS.PLTRP[i]) + "\n" + "12\n" + exact(FS.PLTRP[i]) + "\n0\n");
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 5u) << fluid << "\n" << run.out;
        for (size_t k : {size_t(0), size_t(2)}) {
            EXPECT_EQ(lines[k].label, " Liquid") << fluid;
            EXPECT_NEAR(lines[k].v[1], T, printed(T)) << fluid;
            EXPECT_NEAR(lines[k].v[2], DL, printed(DL)) << fluid;
            EXPECT_NEAR(lines[k].v[3], H, printed(H) + 1e-4) << fluid;
            EXPECT_NEAR(lines[k].v[4], S, printed(S) + 1e-6) << fluid;
        }
    }
}

// An isochore or an isentrope through the critical point, on a grid that meets TC: the row at TC is the critical
// state, one row, not a mixture of its merged phases of no quality (0/0, printed as X=****** and asterisks).
TEST(PrintedStates, TableRowsThroughTheCriticalPoint) {
    load("R22");
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], DC = FS.DC[i];
    const double PCR = PFNDA(TC, DC), SCR = SFNDA(TC, DC), HCR = HFNDA(TC, DC);
    struct Case {
        const char* kind;  // key of the tables menu
        double fixed;
    } cases[] = {{"3", DC}, {"5", SCR}};
    for (const Case& c : cases) {
        Session run;
        // 2 K below TC in steps of 1 K, up to 1.7 K above it
        run.run("R22",
                "1\n2\n" + std::string(c.kind) + "\n" + exact(c.fixed) + "\n" + exact(TC - 2.0) + " " +
                    exact(TC + 1.705) + " 1\n0\n",
                true);
        ASSERT_EQ(run.status, 0) << run.screen;
        expect_no_asterisks(run.out);
        const std::vector<Line> lines = report_lines(run.out);
        int at_tc = 0;
        for (const Line& l : lines) {
            ASSERT_GE(l.v.size(), 5u);
            for (int q = 0; q < 5; ++q) EXPECT_FALSE(std::isnan(l.v[q])) << c.kind << "\n" << run.out;
            if (std::fabs(l.v[1] - TC) > printed(TC)) continue;
            ++at_tc;
            EXPECT_NEAR(l.v[0], PCR, printed(PCR)) << c.kind;
            EXPECT_NEAR(l.v[2], DC, printed(DC)) << c.kind;
            EXPECT_NEAR(l.v[3], HCR, printed(HCR)) << c.kind;
            EXPECT_NEAR(l.v[4], SCR, printed(SCR)) << c.kind;
        }
        EXPECT_EQ(at_tc, 1) << c.kind << "\n" << run.out;
    }
}

// An isobar at the triple-point pressure starts on its saturation line: its first rows are the saturated liquid
// and vapour at TLOW, not a vapour row at TLOW followed by saturated rows at a temperature a rounding away (which
// put the liquid after the vapour and the vapour twice).
TEST(PrintedStates, IsobarAtTheTriplePointPressureStartsWithTheSaturatedRows) {
    for (const char* fluid : {"R134a", "Water", "Methane"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double T = FS.TLOW[i];
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        ASSERT_EQ(FS.IERR, 0) << fluid;
        const double T2 = std::ceil(T / 50.0) * 50.0 + 50.0;  // a grid row well above TLOW
        Session run;
        run.run(fluid, "1\n2\n1\n" + exact(PL) + "\n0 " + exact(T2) + " 50\n0\n", true);
        ASSERT_EQ(run.status, 0) << run.screen;
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_GE(lines.size(), 3u) << fluid << "\n" << run.out;
        EXPECT_EQ(lines[0].label, " Liquid") << fluid << "\n" << run.out;
        EXPECT_EQ(lines[1].label, " Vapor") << fluid << "\n" << run.out;
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(lines[k].v[0], PL, printed(PL)) << fluid;
            EXPECT_NEAR(lines[k].v[1], T, printed(T)) << fluid;
            EXPECT_NEAR(lines[k].v[2], k == 0 ? DL : DV, printed(k == 0 ? DL : DV)) << fluid;
        }
        for (size_t k = 2; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].label, "") << fluid;
            EXPECT_GT(lines[k].v[1], T + 1.0) << fluid;  // the vapour rows of the grid
        }
    }
}

// A blend near its critical temperature: the isotherm's single-phase states are found by T,S whatever the
// saturation state at T costs to find (SES36 at 0.999 TC, a dilute vapour and a denser one).
TEST(PrintedStates, BlendIsothermNearTcByTemperatureAndEntropy) {
    load("SES36");
    const int i = FS.IFLUID;
    const double T = 0.999 * FS.TC[i];
    for (double D : {0.0101, 0.1, 1.0}) {
        const double S = SFNDA(T, D);
        Session run;
        run.run("SES36", "6\n" + exact(T) + "\n" + exact(S) + "\n");
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 1u) << D << "\n"
                                    << run.out
                                    << run.screen.substr(run.screen.size() > 2000 ? run.screen.size() - 2000 : 0);
        EXPECT_EQ(lines[0].label, "");
        EXPECT_NEAR(lines[0].v[1], T, printed(T));
        EXPECT_NEAR(lines[0].v[2], D, printed(D));
        EXPECT_NEAR(lines[0].v[4], S, printed(S));
    }
}

// Saturation within a millionth of TC where the equation's own saturation curve goes on to TC: the state is there
// (the superancillary expansions of the published data give it). TSAT said it was not found (R22 at
// TC (1 - 1e-7)), and DSAT at the vapour density that TSAT prints for argon at TC (1 - 1e-7) failed to converge
// (the expansions' own vapour density there, 9e-7 away, was found): both give their two lines.
TEST(PrintedStates, SaturationJustBelowTc) {
    struct Case {
        const char* fluid;
        double below;  // T = TC (1 - below)
        bool density;  // DSAT at the vapour density SATT gives there instead of TSAT
    } cases[] = {{"R22", 1e-7, false}, {"Argon", 1e-7, true}};
    for (const Case& c : cases) {
        load(c.fluid);
        const solvtest::Superanc sa = solvtest::superancillary(c.fluid);
        ASSERT_TRUE(sa.present) << c.fluid;
        const double T = FS.TC[FS.IFLUID] * (1.0 - c.below);
        ASSERT_LT(T, sa.tmax) << c.fluid;
        const double P = sa.P(T), DL = sa.DL(T), DV = sa.DV(T);
        double DVS = 0.0;
        if (c.density) {
            double PV, PL, D1, D2;
            SATT(PV, PL, D1, D2, 0, T);
            ASSERT_EQ(FS.IERR, 0) << c.fluid;
            DVS = D1;
        }
        Session run;
        run.run(c.fluid, c.density ? "13\n" + exact(DVS) + "\n\n" : "9\n" + exact(T) + "\n\n");
        const std::vector<Line> lines = report_lines(run.out);
        EXPECT_EQ(lines.size(), 2u) << c.fluid << "\n" << run.out;
        if (lines.size() != 2u) continue;
        // within a millionth of TC the states move fast: 1e-7 in T is some 1e-6 in P and 1e-4 in the densities
        EXPECT_NEAR(lines[0].v[0], P, 1e-5 * P) << c.fluid;
        EXPECT_NEAR(lines[0].v[1], T, 1e-6 * T) << c.fluid;
        EXPECT_NEAR(lines[0].v[2], DL, 1e-4 * DL) << c.fluid;
        EXPECT_NEAR(lines[1].v[2], DV, 1e-4 * DV) << c.fluid;
    }
}

// TSAT some 1e-5 K below TC, where the equation's phases are rounded more coarsely than elsewhere (R22's densities
// wander by 1e-5 at 1e-7 of its critical temperature): "SATT: FAILED TO CONVERGE" for R22, heavy water and
// parahydrogen. Two lines and no message; the pressure is the expansions' to 1e-6, the temperature the one typed,
// and the densities lie on their own sides of the critical density, each within 1e-4 of the expansions' (the two
// phases are some 3e-3 apart there, so that a merged or swapped state fails). At R22's TC itself, 8e-9 K below
// its equation's critical temperature, the merged critical state lies within 2e-5 of both of the expansions'
// densities there (6.058277 and 6.058163).
TEST(PrintedStates, SaturationWithin1e5KOfTc) {
    const std::pair<const char*, const char*> fluids[] = {
        {"R22", "R22"}, {"HeavyWater", "HeavyWater"}, {"Parahyd", "Parahydrogen"}};
    for (const auto& [fluid, fixture] : fluids) {
        load(fluid);
        const int i = FS.IFLUID;
        const solvtest::Superanc sa = solvtest::superancillary(fixture);
        ASSERT_TRUE(sa.present) << fluid;
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        for (double below : {3e-5, 1e-5}) {
            const double T = std::fmin(FS.TC[i], TCE) - below;
            ASSERT_LT(T, sa.tmax) << fluid;
            const double P = sa.P(T), DL = sa.DL(T), DV = sa.DV(T);
            Session run;
            run.run(fluid, "9\n" + exact(T) + "\n\n");
            EXPECT_EQ(run.screen.find("***"), std::string::npos) << fluid << " " << below << "\n" << run.screen;
            const std::vector<Line> lines = report_lines(run.out);
            ASSERT_EQ(lines.size(), 2u) << fluid << " " << below << "\n" << run.out;
            EXPECT_NEAR(lines[0].v[0], P, 1e-6 * P + printed(P)) << fluid << " " << below;
            EXPECT_NEAR(lines[0].v[1], T, printed(T)) << fluid << " " << below;
            EXPECT_NEAR(lines[0].v[2], DL, 1e-4 * DL) << fluid << " " << below;
            EXPECT_NEAR(lines[1].v[2], DV, 1e-4 * DV) << fluid << " " << below;
            EXPECT_GT(lines[0].v[2], DCE) << fluid << " " << below;
            EXPECT_LT(lines[1].v[2], DCE) << fluid << " " << below;
        }
    }
    load("R22");
    const double TC = FS.TC[FS.IFLUID];
    const solvtest::Superanc sa = solvtest::superancillary("R22");
    ASSERT_LE(TC, sa.tmax);
    Session run;
    run.run("R22", "9\n" + exact(TC) + "\n\n");
    EXPECT_EQ(run.screen.find("***"), std::string::npos) << run.screen;
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0].v[2], lines[1].v[2]) << run.out;
    EXPECT_NEAR(lines[0].v[0], sa.P(TC), 1e-6 * sa.P(TC)) << run.out;
    EXPECT_NEAR(lines[0].v[2], sa.DL(TC), 2e-5 * sa.DL(TC)) << run.out;
    EXPECT_NEAR(lines[1].v[2], sa.DV(TC), 2e-5 * sa.DV(TC)) << run.out;
}

// The critical state itself by pressure and enthalpy or entropy, and by temperature and entropy, where the critical
// pressure of the equation lies a rounding above PC (methane, argon) or below it (helium): the single-phase searches
// refused it ("ENTHALPY OUT OF BOUNDS", "ENTROPY OUT OF BOUNDS"). The equation's critical temperature lies a little
// above TC for methane (2.7e-6 K) and helium, so that (TC, DC) lies inside its two-phase region at TC, whose
// coexisting densities lie 1.07e-3 either side of DC for methane (2.7e-4 for helium, 2e-6 for argon): every line
// lies at TC and between those densities.
TEST(PrintedStates, CaloricInputsAtTheCriticalPointAbovePc) {
    for (const char* fluid : {"Methane", "Argon", "Helium"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double T = FS.TC[i], D = FS.DC[i];
        const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
        double DL = 0.0, DV = 0.0;
        ASSERT_TRUE(SATTEQ(T, DL, DV)) << fluid;
        ASSERT_LT(DL - DV, 3e-3 * D) << fluid;
        Session run;
        run.run(fluid, "3\n" + exact(P) + "\n" + exact(H) + "\n\n" + "4\n" + exact(P) + "\n" + exact(S) + "\n\n" +
                           "6\n" + exact(T) + "\n" + exact(S) + "\n\n");
        const std::vector<Line> lines = report_lines(run.out);
        EXPECT_EQ(run.screen.find("OUT OF BOUNDS"), std::string::npos) << fluid;
        EXPECT_GE(lines.size(), 3u) << fluid << run.out;
        for (const Line& l : lines) {
            EXPECT_NEAR(l.v[1], T, 1e-6 * T) << fluid;
            // the critical isotherm is flat: D moves far with P, within the two-phase region at TC
            EXPECT_GE(l.v[2], DV - printed(DV)) << fluid;
            EXPECT_LE(l.v[2], DL + printed(DL)) << fluid;
        }
    }
}

// Deuterium's melting-line equation (a Simon equation fitted from 19.72 K) gives negative pressures from the triple
// point at 18.724 K to about 19.6 K. A negative pressure is no melting pressure: the vapour there is a state like
// any other (it was refused as above the melting line), the liquid is taken no further than its saturation, and the
// melting-line table prints no negative pressure.
TEST(PrintedStates, MeltingLineEquationBelowItsRange) {
    load("Deuterium");
    const int i = FS.IFLUID;
    const double T = 19.0, P = 0.001;
    ASSERT_GT(T, FS.TLOW[i]);
    double PM = 0.0;
    P2PEQ(3, T, PM);
    // below 19.72 K, the lowest temperature of its data that the file carries, there is no melting pressure
    ASSERT_FALSE(PM > 0.0) << "the case needs the melting equation below its range";
    const double D = DOFPT(2, T, P);
    ASSERT_GT(D, 0.0);
    Session run;
    run.run("Deuterium", "1\n" + exact(P) + "\n" + exact(T) + "\n\n" + "5\n" + exact(T) + "\n" + exact(D) + "\n\n" +
                             "1\n10\n" + exact(T) + "\n\n");
    ASSERT_EQ(run.status, 0) << run.screen;
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (const Line& l : lines) {
        EXPECT_NEAR(l.v[0], P, printed(P));
        EXPECT_NEAR(l.v[1], T, printed(T));
        EXPECT_NEAR(l.v[2], D, printed(D));
    }
    // the compressed liquid at 10 MPa, where the melting pressure is not known: one message
    EXPECT_NE(run.screen.find(" *** INPUTS ARE OUT OF BOUNDS ***"), std::string::npos);

    Session table;
    table.run("Deuterium", "1\n2\n8\n" + exact(FS.TLOW[i]) + " 21 0.25\n0\n", true);
    ASSERT_EQ(table.status, 0) << table.screen;
    const std::vector<Line> rows = report_lines(table.out);
    ASSERT_FALSE(rows.empty()) << table.out;
    for (const Line& r : rows) {
        EXPECT_GE(r.v[0], FS.PTRP[i] * (1.0 - 1e-5)) << table.out;  // no melting pressure below the triple point's
        // the row's temperature on the grid (the printed one carries six digits, too few for a melting pressure)
        const double TG =
            std::fabs(r.v[1] - 21.0) < 1e-3 ? 21.0 : FS.TLOW[i] + 0.25 * std::round((r.v[1] - FS.TLOW[i]) / 0.25);
        double want = 0.0;
        P2PEQ(3, TG, want);
        EXPECT_NEAR(r.v[0], want, printed(want)) << table.out;
    }

    // An isobar just above the triple-point pressure, from TLOW: the equation's melting temperature there (19.72 K)
    // lies above the boiling temperature (18.83 K), so no liquid row at it; the isobar starts with its saturated
    // rows and goes on as a vapour.
    const double PB = 0.018;
    double TV = 0.0, TL = 0.0, DV = 0.0, DL = 0.0;
    SATP(TV, TL, DV, DL, 0, PB);
    ASSERT_EQ(FS.IERR, 0);
    Session isobar;
    isobar.run("Deuterium", "1\n2\n1\n" + exact(PB) + "\n" + exact(FS.TLOW[i]) + " 21 0.5\n0\n", true);
    ASSERT_EQ(isobar.status, 0) << isobar.screen;
    const std::vector<Line> bar = report_lines(isobar.out);
    ASSERT_GE(bar.size(), 3u) << isobar.out;
    EXPECT_EQ(bar[0].label, " Liquid") << isobar.out;
    EXPECT_NEAR(bar[0].v[1], TL, printed(TL));
    EXPECT_NEAR(bar[0].v[2], DL, printed(DL));
    EXPECT_EQ(bar[1].label, " Vapor") << isobar.out;
    for (size_t k = 2; k < bar.size(); ++k) {
        EXPECT_EQ(bar[k].label, "") << isobar.out;
        EXPECT_LT(bar[k].v[2], DV) << isobar.out;  // vapour rows
    }
}

// An isotherm at the triple-point temperature of a fluid whose density bound is its saturated liquid there: the
// table ends with the saturated liquid. The row at the density bound that followed it was the same state with the
// pressure recomputed from it, a rounding below the liquid's and for the stiffest liquids negative (1-butene
// -4.5e-13 MPa, MD3M -6.2e-13 MPa). Every row's pressure is positive and none falls below the row before it.
TEST(PrintedStates, IsothermAtTheTriplePointEndsWithTheSaturatedLiquid) {
    for (const char* fluid : {"1-Butene", "MD3M", "Acetone"}) {
        load(fluid);
        const int i = FS.IFLUID;
        Session run;
        run.run(fluid,
                "1\n2\n2\n" + exact(FS.TLOW[i]) + "\n0 " + exact(FS.PHIGH[i]) + " " + exact(FS.PHIGH[i] / 7) + "\n0\n",
                true);
        ASSERT_EQ(run.status, 0) << run.screen;
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_GE(lines.size(), 3u) << fluid << "\n" << run.out;
        EXPECT_EQ(lines.back().label, " Liquid") << fluid << "\n" << run.out;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_GE(lines[k].v[0], 0.0) << fluid << "\n" << run.out;
            if (k > 0) {
                EXPECT_GE(lines[k].v[0], lines[k - 1].v[0]) << fluid << "\n" << run.out;
            }
        }
    }
}

// Air and the blends at exactly their bubble pressure at the triple point: the dew temperature there lies above
// the triple point (air 63.13 K, R410A 200.08 K), yet the vapour line was the triple point's, 59.75 K and 200 K:
// a vapour inside the two-phase region printed as the dew state. It must be the dew state a part in 10^9 higher
// gives, continuous in the pressure.
TEST(PrintedStates, DewStateAtTheBubblePressureOfTheTriplePoint) {
    for (const char* fluid : {"Air", "R410A"}) {
        load(fluid);
        const int i = FS.IFLUID;
        const double P = FS.PLTRP[i];
        ASSERT_NE(P, FS.PVTRP[i]) << fluid;
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, P * (1.0 + 1e-9));
        ASSERT_EQ(FS.IERR, 0) << fluid;
        ASSERT_GT(TV, TL + 0.01) << fluid;
        Session run;
        run.run(fluid, "10\n" + exact(P) + "\n\n");
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 2u) << fluid << "\n" << run.out;
        EXPECT_EQ(lines[1].label, " Vapor");
        EXPECT_NEAR(lines[0].v[1], TL, printed(TL)) << fluid;
        EXPECT_NEAR(lines[1].v[1], TV, printed(TV)) << fluid;
        EXPECT_NEAR(lines[1].v[2], DV, printed(DV)) << fluid;
    }
}

// Air's isobars between its dew and bubble pressures at the triple point start at their dew temperature, above the
// triple point; finding it is no reason for warnings about temperatures below the triple point on the screen.
TEST(PrintedStates, AirIsobarBetweenItsTriplePointPressuresWithoutWarnings) {
    load("Air");
    const int i = FS.IFLUID;
    const double P = 0.5 * (FS.PVTRP[i] + FS.PLTRP[i]);
    // the dew temperature at P, by bisection on the dew-pressure equation
    double lo = FS.TTRP[i], hi = FS.TC[i];
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        double PD = 0.0;
        P2PEQ(2, mid, PD);
        (PD < P ? lo : hi) = mid;
    }
    const double TD = 0.5 * (lo + hi);
    Session run;
    run.run("Air", "1\n2\n1\n" + exact(P) + "\n" + exact(FS.TLOW[i]) + " 80 5\n0\n", true);
    ASSERT_EQ(run.status, 0) << run.screen;
    EXPECT_EQ(run.screen.find("P2PEQ"), std::string::npos) << run.screen.substr(0, 3000);
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_GE(lines.size(), 2u) << run.out;
    EXPECT_NEAR(lines[0].v[1], TD, printed(TD)) << run.out;
}

// The highest pressure typed as a refusal shows it, in six digits of the user's unit: water's 1000 MPa is shown as
// 145038 psia, 1.8e-6 above it. Typed so, it is the bound; a digit more is still refused.
TEST(PrintedStates, UpperBoundTypedAsShown) {
    load("Water");
    const int i = FS.IFLUID;
    const double PSI = 0.45359237 / (0.0254 * 0.0254) * 9.80665 / 1e6;
    char shown[40];
    std::snprintf(shown, sizeof shown, "%.6g", FS.PHIGH[i] / PSI);
    const double T = 1000.0;  // F
    const double D = DOFPT(0, (T + 459.67) / 1.8, FS.PHIGH[i]);
    ASSERT_GT(D, 0.0);
    Session run;
    run.run(
        "Water",
        "2\n3\n3\n1\n1\n1\n" + std::string(shown) + "\n1000\n\n" + "1\n" + num(std::atof(shown) + 1.0) + "\n1000\n\n",
        true);
    ASSERT_EQ(run.status, 0) << run.screen;
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_NEAR(lines[0].v[0], FS.PHIGH[i] / PSI, printed(FS.PHIGH[i] / PSI));
    const double LBFT3 = 0.45359237 / std::pow(0.3048, 3);  // kg/m3
    EXPECT_NEAR(lines[0].v[2], D * FS.WM[i] / LBFT3, printed(D * FS.WM[i] / LBFT3));
    EXPECT_NE(run.screen.find(" *** PRESSURE OUT OF BOUNDS ***"), std::string::npos);  // the digit more
}

// Carbon dioxide a part in 10^7 below PC, near the critical density: a single-phase state by P,H and P,S was
// refused, with four messages: SATP's " INPUT PRESSURE > PC " (the pressure is below PC but above the equation's
// critical pressure) and the ancillary equations' warnings at 0 K from the enthalpy solver going on after it. No
// saturation state lies above the equation's critical pressure: the state is found as above PC, one line each.
TEST(PrintedStates, CarbonDioxideJustBelowPcByPressureAndEnthalpy) {
    load("Co2");
    const double T = 304.1282, D = 10.758068599892821;
    const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
    ASSERT_LT(P, FS.PC[FS.IFLUID]);
    Session run;
    run.run("Co2", "3\n" + exact(P) + "\n" + exact(H) + "\n\n" + "4\n" + exact(P) + "\n" + exact(S) + "\n\n");
    EXPECT_EQ(run.screen.find("P2PEQ"), std::string::npos);
    EXPECT_EQ(run.screen.find("OUT OF BOUNDS"), std::string::npos);
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    for (const Line& l : lines) {
        EXPECT_NEAR(l.v[1], T, printed(T));
        EXPECT_NEAR(l.v[2], D, 1e-4 * D);  // the critical isotherm is flat: D moves far with the last digit of P
    }
}

// P,T on the flat critical isotherm: dimethyl carbonate just below its equation's critical temperature (where the
// unstable middle of the loop, 3.99342 mol/dm3, was printed as the state) and chlorine at TC (7.87320, 1e-4 off).
// One line each, with the density of the isotherm's stable root at that pressure, evaluated here as the density
// whose pressure it is.
TEST(PrintedStates, PressureAndTemperatureOnTheCriticalIsotherm) {
    struct Case {
        const char* fluid;
        double P, T, D;
    } cases[] = {{"DimethylCarbonate", 4.908754939287171, 557.0, 3.9813075741519874},
                 {"Chlorine", 7.642384849427625, 416.8654, 7.87407137381926}};
    for (const Case& c : cases) {
        load(c.fluid);
        ASSERT_NEAR(PFNDA(c.T, c.D), c.P, 1e-13 * c.P) << c.fluid;
        ASSERT_GT(DPDD1(c.T, c.D), 0.0) << c.fluid;
        Session run;
        run.run(c.fluid, "1\n" + exact(c.P) + "\n" + exact(c.T) + "\n");
        ASSERT_EQ(run.status, 0) << run.screen;
        expect_no_asterisks(run.out);
        const std::vector<Line> lines = report_lines(run.out);
        ASSERT_EQ(lines.size(), 1u) << c.fluid << "\n" << run.out;
        ASSERT_GE(lines[0].v.size(), 3u);
        EXPECT_NEAR(lines[0].v[0], c.P, printed(c.P)) << c.fluid;
        EXPECT_NEAR(lines[0].v[1], c.T, printed(c.T)) << c.fluid;
        EXPECT_NEAR(lines[0].v[2], c.D, printed(c.D)) << c.fluid << "\n" << run.out;
    }
}

// SES36 at 0.995 PC, where its equation has no liquid at the blend's bubble pressure and the isobar has no
// saturation state: P,H and P,S print the vapour above the dew temperature and the liquid below the bubble
// temperature, each at its own (T, D); an enthalpy just below the vapour's at the dew temperature, which no state
// of the isobar has, gives one message and no line.
TEST(PrintedStates, BlendIsobarWithoutSaturationState) {
    load("SES36");
    const int i = FS.IFLUID;
    const double P0 = 0.995 * FS.PC[i];
    const double TD = TOFP2P(2, P0), TB = TOFP2P(1, P0);
    const double TV = 1.01 * TD, DV = DOFPT(2, TV, P0), TL = 0.99 * TB, DL = DOFPT(1, TL, P0);
    ASSERT_GT(DV, 0.0);
    ASSERT_GT(DL, FS.DC[i]);
    std::string points;
    for (const auto& [T, D] : {std::pair{TV, DV}, std::pair{TL, DL}}) {
        const double P = PFNDA(T, D);
        points += "3\n" + exact(P) + "\n" + exact(HFNDA(T, D)) + "\n\n" + "4\n" + exact(P) + "\n" + exact(SFNDA(T, D)) +
                  "\n\n";
    }
    const double DD = DOFPT(2, TD, P0);
    ASSERT_GT(DD, 0.0);
    const double HGAP = HFNDA(TD, DD) - 0.001 * (HFNDA(TD, DD) - HFNDA(TL, DL));
    points += "3\n" + exact(P0) + "\n" + exact(HGAP) + "\n\n";
    Session run;
    run.run("SES36", points);
    ASSERT_EQ(run.status, 0) << run.screen;
    const std::vector<Line> lines = report_lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    const double want[4][2] = {{TV, DV}, {TV, DV}, {TL, DL}, {TL, DL}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lines[k].label, "") << k;
        EXPECT_NEAR(lines[k].v[1], want[k][0], printed(want[k][0])) << k;
        EXPECT_NEAR(lines[k].v[2], want[k][1], printed(want[k][1])) << k;
    }
    size_t n = 0;
    for (size_t at = run.screen.find("***"); at != std::string::npos; at = run.screen.find("***", at + 3)) ++n;
    EXPECT_EQ(n, 2u) << run.screen;  // one message, between its two rows of asterisks
    EXPECT_NE(run.screen.find("ENTHALPY OUT OF BOUNDS"), std::string::npos) << run.screen;
    expect_no_asterisks(run.out);
}
