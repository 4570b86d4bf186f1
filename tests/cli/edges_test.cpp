// States at the edges of the range and of the saturation curve, through the binary as a user types them: each
// printed phase checked against the equation evaluated here (its pressure through T and D, equal Gibbs energies of
// coexisting phases), each printed state given back through the other pairs, and a table that leaves out rows
// saying so.
#include "cli_helpers.h"

#include <cmath>
#include <string>
#include <vector>

#include "../tables/table_helpers.h"
#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"

using namespace clitest;

namespace {

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

Result point(const std::string& fluid, const std::vector<std::string>& args) {
    std::vector<std::string> a = {"point", fluid};
    a.insert(a.end(), args.begin(), args.end());
    a.insert(a.end(), {"--props", "P,T,D,H,S"});
    return run(a);
}

// The liquid and vapour rows of a saturation state: both at the pressure asked for through T and D, with equal
// Gibbs energies (to 1e-9 RT).
void expect_equilibrium(const std::string& what, const std::vector<Row>& rows, double P) {
    ASSERT_EQ(rows.size(), 2u) << what;
    const Row &L = rows[0], &V = rows[1];
    EXPECT_EQ(L.at("phase"), "liquid") << what;
    EXPECT_EQ(V.at("phase"), "vapor") << what;
    const double TL = num(L, "T [K]"), TV = num(V, "T [K]");
    const double DL = num(L, "D [mol/dm3]"), DV = num(V, "D [mol/dm3]");
    EXPECT_EQ(TL, TV) << what;
    EXPECT_GE(DL, DV) << what;
    EXPECT_LT(rel(PFNDA(TL, DL), P), 1e-8) << what << " liquid " << DL;
    EXPECT_LT(rel(PFNDA(TV, DV), P), 1e-8) << what << " vapour " << DV;
    const double RT = 1000.0 * FS.R[FS.IFLUID] * TL;
    EXPECT_LT(std::fabs(GFNDA(TL, DL) - GFNDA(TV, DV)) / RT, 1e-9) << what;
}

}  // namespace

// PSAT up to and at PC for the fluids whose equation's saturation curve reaches TC below PC: the phases printed
// are the equation's coexisting phases (the ancillary state was printed: n-heptane's at 0.999 PC 0.27 % apart in
// pressure, cyclopropane's at PC the reducing point as both phases). Where the equation's critical pressure lies
// below PC (ethanol's) PSAT above it is refused, and the message says why.
TEST(CliEdges, SaturationPressureUpToPCIsTheEquationsEquilibrium) {
    struct Case {
        const char* fluid;
        double fraction;  // of PC; 0: the pressure given
        double P;
    };
    const Case cases[] = {
        {"n-Heptane", 0.0, 2.733264},
        {"CycloPropane", 0.0, 5.5797},
        {"n-Heptane", 1.0 - 1e-6, 0},
        {"n-Heptane", 1.0, 0},
        {"CycloPropane", 0.999, 0},
        {"R13", 1.0, 0},
        {"R114", 0.999, 0},
        {"R114", 1.0, 0},
        {"Oxygen", 1.0 - 1e-5, 0},
        {"Oxygen", 1.0, 0},
        {"R124", 1.0 - 1e-6, 0},
        {"R124", 1.0, 0},
        {"MethylOleate", 1.0 - 1e-6, 0},
        {"MethylOleate", 1.0, 0},
        {"R1234ze(Z)", 1.0, 0},
        {"Ethanol", 0.9999, 0},
    };
    for (const Case& c : cases) {
        tabtest::use(c.fluid);
        const double P = c.fraction > 0.0 ? c.fraction * FS.PC[1] : c.P;
        const std::string what = std::string(c.fluid) + " PSAT " + arg(P);
        const Result r = point(c.fluid, {"PSAT", arg(P)});
        ASSERT_EQ(r.status, 0) << what << r.err;
        expect_equilibrium(what, csv_rows(r.out), P);
    }
    // Ethanol's equation has its critical point 8.5e-5 MPa below the file's PC: no saturation state at PC.
    const Result r = point("Ethanol", {"PSAT", "6.268"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("*** PRESSURE ABOVE THE CRITICAL PRESSURE OF THE EQUATION ***"), std::string::npos) << r.err;
}

// A state P,T prints at P = PHIGH, or one rounding inside the bounds, is accepted when given back by density:
// T,D, T,S, D,H and D,S give the same state (R134a's at 70 MPa was refused, its pressure through T and D a
// rounding above 70).
TEST(CliEdges, StatesPrintedAtTheRangeEdgesComeBack) {
    struct Case {
        const char* fluid;
        double P, T;  // P 0: PHIGH, -1: PLOW; T < 0: TLOW one ulp inside
    };
    const Case cases[] = {
        {"R134a", 70.0, 298.2675688389898}, {"R134a", 0.0, 400.0},
        {"n-Heptane", 0.0, 307.785},        {"Methane", 0.0, 300.0},
        {"nButane", 0.0, 156.90025},        {"o-Xylene", 0.0, 315.78725},
        {"n-Hexane", -1.0, 198.9385},       {"o-Xylene", -1.0, 315.78725},
        {"n-Hexane", -1.0, -1.0},
    };
    for (const Case& c : cases) {
        tabtest::use(c.fluid);
        const double P = c.P > 0.0 ? c.P : c.P == 0.0 ? FS.PHIGH[1] : FS.PLOW[1];
        const double T = c.T > 0.0 ? c.T : std::nextafter(FS.TLOW[1], 1e9);
        const std::string what = std::string(c.fluid) + " at " + arg(P) + " MPa, " + arg(T) + " K";
        const Result pt = point(c.fluid, {"P,T", arg(P), arg(T)});
        ASSERT_EQ(pt.status, 0) << what << pt.err;
        const std::vector<Row> rows = csv_rows(pt.out);
        ASSERT_EQ(rows.size(), 1u) << what;
        const double D = num(rows[0], "D [mol/dm3]");
        EXPECT_LT(rel(PFNDA(T, D), P), 1e-10) << what;
        const double H = HFNDA(T, D), S = SFNDA(T, D);
        const std::vector<std::vector<std::string>> back = {
            {"T,D", arg(T), arg(D)}, {"T,S", arg(T), arg(S)}, {"D,H", arg(D), arg(H)}, {"D,S", arg(D), arg(S)}};
        for (const auto& b : back) {
            const Result r = point(c.fluid, b);
            ASSERT_EQ(r.status, 0) << what << " by " << b[0] << ": " << r.err;
            const std::vector<Row> got = csv_rows(r.out);
            ASSERT_EQ(got.size(), 1u) << what << " by " << b[0];
            EXPECT_LT(rel(num(got[0], "T [K]"), T), 1e-9) << what << " by " << b[0];
            EXPECT_LT(rel(num(got[0], "D [mol/dm3]"), D), 1e-8) << what << " by " << b[0];
        }
    }
}

// A blend at exactly its bubble pressure is two-phase, as its other pairs give it: the bubble-line liquid at that
// pressure and the vapour at the lower dew pressure (R507A at 200 K was printed as a vapour above the dew pressure).
TEST(CliEdges, BlendAtItsBubblePressureIsTwoPhase) {
    tabtest::use("R507A");
    const double T = 200.0;
    double PL = 0.0, PV = 0.0;
    P2PEQ(1, T, PL);  // the published bubble- and dew-pressure equations
    P2PEQ(2, T, PV);
    ASSERT_GT(PL, PV);
    const Result r = point("R507A", {"P,T", arg(PL), arg(T)});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_EQ(rows[0].at("phase"), "liquid");
    EXPECT_EQ(rows[1].at("phase"), "vapor");
    const double DL = num(rows[0], "D [mol/dm3]"), DV = num(rows[1], "D [mol/dm3]");
    EXPECT_LT(rel(PFNDA(T, DL), PL), 1e-8);
    EXPECT_LT(rel(PFNDA(T, DV), PV), 1e-8);
    // P,H of the liquid's enthalpy at that pressure gives the same two-phase state.
    const Result ph = point("R507A", {"P,H", arg(PL), arg(HFNDA(T, DL))});
    ASSERT_EQ(ph.status, 0) << ph.err;
    const std::vector<Row> back = csv_rows(ph.out);
    ASSERT_GE(back.size(), 2u) << ph.out;
    EXPECT_EQ(back[0].at("phase"), "liquid");
    EXPECT_LT(rel(num(back[0], "D [mol/dm3]"), DL), 1e-8);
}

// Deuterium's melting line (Diatschenko 1985, the Simon equation p = -53.944 MPa + 0.366 MPa (T^1.677 - 1), valid
// from 19.72 K): the reference file carries its lowest temperature, a table from the triple point writes the rows
// from there with the published pressure, and says which rows it left out and why.
TEST(CliEdges, MeltingTableSaysWhichRowsItLeftOut) {
    tabtest::use("Deuterium");
    EXPECT_EQ(FS.TMELTMIN[1], 19.72);
    const Result r = run({"table", "Deuterium", "MELT", "18.724", "20.224", "0.25", "--props", "P,T"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Row> rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out;  // 19.724, 19.974 and 20.224 K
    for (const Row& row : rows) {
        const double T = num(row, "T [K]");
        EXPECT_GE(T, 19.72);
        EXPECT_LT(rel(num(row, "P [MPa]"), -53.944 + 0.366 * (std::pow(T, 1.677) - 1.0)), 1e-12) << T;
    }
    EXPECT_NE(r.err.find(" *** 4 ROWS LEFT OUT (18.724 TO 19.474 K): NO MELTING PRESSURE BELOW 19.72 K ***"),
              std::string::npos)
        << r.err;
}

// Near the critical point: states that exist are found, not refused as out of range, and a state comes back in
// the phase it was printed in. Where the equation itself has no saturation state (SES36's bubble pressure below
// the liquid spinodal from 449.62 K) the message says so.
TEST(CliEdges, NearCriticalStatesAreFoundAndKeepTheirPhase) {
    struct Case {
        const char* fluid;
        const char* pair;
        double x1, x2;
    };
    const Case cases[] = {
        {"MethylOleate", "P,H", 1.245998754, 165000.0},             // the gas side of an isobar 1e-6 below PC
        {"SES36", "T,S", 450.695493, 394.65828676063825},           // a gas at 0.01 MPa, 1e-5 below TC
        {"Chlorine", "P,H", 7.642384913595501, 16487.88279993556},  // a state one ulp below TC, single phase
    };
    for (const Case& c : cases) {
        tabtest::use(c.fluid);
        const std::string what = std::string(c.fluid) + " " + c.pair + " " + arg(c.x1) + " " + arg(c.x2);
        const Result r = point(c.fluid, {c.pair, arg(c.x1), arg(c.x2)});
        ASSERT_EQ(r.status, 0) << what << r.err;
        EXPECT_EQ(r.err.find("FAILED"), std::string::npos) << what << r.err;
        const std::vector<Row> rows = csv_rows(r.out);
        ASSERT_EQ(rows.size(), 1u) << what << r.out;
        EXPECT_EQ(rows[0].at("phase"), "single") << what;
        const double T = num(rows[0], "T [K]"), D = num(rows[0], "D [mol/dm3]");
        const bool p_pair = c.pair[0] == 'P';
        if (p_pair) {
            EXPECT_LT(rel(PFNDA(T, D), c.x1), 1e-9) << what;
        } else {
            EXPECT_EQ(T, c.x1) << what;
        }
        const double X = c.pair[2] == 'H' ? HFNDA(T, D) : SFNDA(T, D);
        EXPECT_LT(rel(X, c.x2), 1e-9) << what;
        // given back by T,D, the same single-phase state
        const Result td = point(c.fluid, {"T,D", arg(T), arg(D)});
        ASSERT_EQ(td.status, 0) << what << td.err;
        const std::vector<Row> back = csv_rows(td.out);
        ASSERT_EQ(back.size(), 1u) << what << td.out;
        EXPECT_EQ(back[0].at("phase"), "single") << what;
    }
    for (const char* T : {"450", "450.2493"}) {
        const Result r = point("SES36", {"TSAT", T});
        EXPECT_EQ(r.status, 1) << T;
        EXPECT_NE(r.err.find("SATT: THE EQUATION HAS NO LIQUID AT THE BUBBLE PRESSURE"), std::string::npos) << r.err;
    }
}

// A value given within EDGETOL (1e-8) beyond a bound, as the values computed back from a state printed there can
// lie, is that bound; one farther out is refused.
TEST(CliEdges, ValuesWithinTheEdgeToleranceOfABoundAreTheBound) {
    tabtest::use("R134a");
    const double PHIGH = FS.PHIGH[1], TLOW = FS.TLOW[1];
    const Result in = point("R134a", {"P,T", arg(PHIGH * (1.0 + 5e-9)), "300"});
    ASSERT_EQ(in.status, 0) << in.err;
    const std::vector<Row> rows = csv_rows(in.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(num(rows[0], "P [MPa]"), PHIGH);
    EXPECT_LT(rel(PFNDA(300.0, num(rows[0], "D [mol/dm3]")), PHIGH), 1e-10);
    const Result out = point("R134a", {"P,T", arg(PHIGH * (1.0 + 1e-7)), "300"});
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.err.find("*** PRESSURE OUT OF BOUNDS ***"), std::string::npos) << out.err;
    // a vapour at TLOW (without a melting line the liquid there is the saturated one)
    const Result cold = point("R134a", {"P,T", "1e-4", arg(TLOW * (1.0 - 5e-9))});
    ASSERT_EQ(cold.status, 0) << cold.err;
    EXPECT_EQ(num(csv_rows(cold.out).at(0), "T [K]"), TLOW);
    EXPECT_EQ(point("R134a", {"P,T", "1e-4", arg(TLOW * (1.0 - 1e-7))}).status, 1);
}
