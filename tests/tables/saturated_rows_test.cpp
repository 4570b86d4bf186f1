// Every saturated row a table or the point screen prints is the equation's state at its own (T, D): the
// enthalpy and entropy of the row agree with H(T, D) and S(T, D), its pressure with P(T, D), and a liquid row is
// denser than the vapour row of the same state. Inputs where the saturation searches fail or fall back.
#include "table_helpers.h"

#include <cmath>

#include "solvers/density.h"
#include "solvers/saturation.h"
#include "tables/tables.h"
#include "ui/spcalc.h"
#include "../solvers/solv_helpers.h"

using namespace tabtest;

namespace {

std::vector<ReportRow> kept;
// The report rows of every line handed over.
const LineSink collect = [](const StateLine& l) {
    ReportRow row;
    if (PROPROW(l.ISAT, l.IMIX, std::string(l.LABEL), l.T, l.D, l.P, row)) kept.push_back(row);
};

struct Case {
    const char* fluid;
    int pair;  // 9 TSAT, 10 PSAT or 13 DSAT (the point screen only)
    double start, end, step;
    size_t rows;  // table rows a pure fluid's state gives (0: not fixed)
};

// The saturated rows of a table and of the point screen at the table's start.
std::vector<ReportRow> rows_of(const Case& c) {
    kept.clear();
    TabRange R;
    R.VSTART = c.start;
    R.VEND = c.end;
    R.VINC = c.step;
    if (c.pair == 9) TABTSAT(R, collect);
    if (c.pair == 10) TABPSAT(R, collect);
    STATEOF(c.pair, c.start, 0.0, collect);
    return kept;
}

void expect_identities(const Case& c, const std::vector<ReportRow>& rows) {
    const double* liquid = nullptr;
    const bool pure = FS.PLTRP[FS.IFLUID] == FS.PVTRP[FS.IFLUID];
    for (const ReportRow& r : rows) {
        if (r.ISAT == 0 || r.IMIX != 0) continue;
        const double P = (r.value[1] + UI.POFF) * UI.PFAC, T = (r.value[2] + UI.TOFF) * UI.TFAC;
        const double D = r.value[3] * UI.DFAC, H = r.value[6] * UI.EFAC, S = r.value[7] * UI.SFAC;
        const std::string at = std::string(c.fluid) + " " + r.LABEL + " at T " + std::to_string(T);
        ASSERT_GT(D, 0.0) << at;
        EXPECT_NEAR(H, HFNDA(T, D), 1e-9 * std::fabs(HFNDA(T, D)) + 1e-6) << at;
        EXPECT_NEAR(S, SFNDA(T, D), 1e-9 * std::fabs(SFNDA(T, D)) + 1e-9) << at;
        // Air's bubble and dew pressures near TC are those of its ancillary equations.
        if (pure) {
            EXPECT_NEAR(P, PFNDA(T, D), 1e-7 * P) << at;
        }
        if (r.ISAT == 1) liquid = &r.value[3];
        if (r.ISAT == 2 && liquid && T < FS.TC[FS.IFLUID]) {
            EXPECT_GT(*liquid, r.value[3]) << at << ": liquid not denser than the vapour";
        }
    }
}

TEST(SaturatedRows, AreTheEquationsStateAtTheirTemperatureAndDensity) {
    const Case cases[] = {
        {"Methane", 10, 4.105670452, 4.105670452, 1.0, 2},  // SATP's refinement from the ancillary state fails
        {"Neon", 10, 2.339, 2.339, 1.0, 2},
        {"R21", 10, 4.7707, 4.7707, 1.0, 2},
        {"R13", 10, 3.7337, 3.7337, 1.0, 2},  // the vapour-pressure equation does not reach the pressure
        {"R13", 10, 3.57, 3.76, 0.03, 16},
        {"Air", 9, 132.55, 132.6312, 0.02, 0},  // the ancillary densities of the two phases cross near TC
        // Between the equation's critical density and DC (R13: 5.516 and 5.571, R134a: 5.017 and 4.979).
        {"R13", 13, 5.54, 0, 0, 0},
        {"R134a", 13, 5.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        use(c.fluid);
        FS.MSGON = false;
        const std::vector<ReportRow> rows = rows_of(c);
        if (c.rows != 0) {
            EXPECT_EQ(rows.size(), c.rows + 2) << c.fluid << " " << c.start;
        }
        expect_identities(c, rows);
    }
}

// R13 between 3.57 and 3.76 MPa: a saturation state near 300 K, not the triple point.
TEST(SaturatedRows, SatpFindsTheStateWhereTheVapourPressureEquationFallsShort) {
    use("R13");
    const int i = FS.IFLUID;
    for (double P : {3.57, 3.65, 3.7337, 3.76}) {
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, P);
        ASSERT_EQ(FS.IERR, 0) << P;
        EXPECT_GT(TL, 0.95 * FS.TC[i]) << P;
        EXPECT_NEAR(PFNDA(TL, DL), P, 1e-8 * P) << P;
        EXPECT_NEAR(PFNDA(TV, DV), P, 1e-8 * P) << P;
        EXPECT_NEAR(GFNDA(TL, DL), GFNDA(TV, DV), 1e-8 * std::fabs(GFNDA(TV, DV))) << P;
    }
}

// Close below PC, where the refinement from the ancillary state stops short, SATP's state is still the equation's
// own: at the temperature found the superancillary's pressure is P, and the liquid is the denser phase.
TEST(SaturatedRows, SatpCloseBelowPcIsTheEquationsState) {
    struct {
        const char* fluid;
        const char* fixture;
        double P;
        bool found_or_zeros;  // 1e-5 of PC from it: found, or failed with zeros
    } cases[] = {{"Hydrogen", "Hydrogen", 1.296387, true}, {"RC318", "RC318", 2.777472, true},
                 {"R13", "R13", 3.717984, false},          {"R21", "R21", 5.181148, true},
                 {"Argon", "Argon", 4.853364, false},      {"Methane", "Methane", 4.5911, false}};
    for (const auto& c : cases) {
        use(c.fluid);
        FS.MSGON = false;
        const auto sa = solvtest::superancillary(c.fixture);
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, c.P);
        if (c.found_or_zeros && FS.IERR != 0) {
            // Not found so close to PC: a failure, never a state off the equation; above the equation's own
            // critical pressure (hydrogen's lies 4e-5 MPa below PC) out of range.
            EXPECT_EQ(FS.IERR, c.P > PSATMX() ? 1 : 2) << c.fluid;
            EXPECT_TRUE(TV == 0.0 && TL == 0.0 && DV == 0.0 && DL == 0.0 && FS.HLSAT == 0.0) << c.fluid;
            continue;
        }
        ASSERT_EQ(FS.IERR, 0) << c.fluid;
        EXPECT_EQ(TL, TV) << c.fluid;
        EXPECT_NEAR(sa.P(TL), c.P, 1e-7 * c.P) << c.fluid;
        EXPECT_NEAR(DL, sa.DL(TL), 1e-4 * DL) << c.fluid;
        EXPECT_NEAR(DV, sa.DV(TL), 1e-4 * DV) << c.fluid;
        EXPECT_GT(DL, DV) << c.fluid;
    }
}

}  // namespace

// A caller that turned the solver messages off (the command line's --quiet) finds them still off after every
// pair of the point screen and after a table: the quiet inner searches restore the switch, never force it on.
TEST(SaturatedRows, MessageSwitchStaysOffThroughThePointScreenAndTables) {
    use("R134a");
    const double T = 300.0, P = 0.5, D = DOFPT(2, T, P), H = HFNDA(T, D), S = SFNDA(T, D);
    const struct {
        int pair;
        double x1, x2;
    } cases[] = {{1, P, T}, {2, P, D}, {3, P, H},   {4, P, S},    {5, T, D},    {6, T, S},
                 {7, D, H}, {8, D, S}, {9, T, 0.0}, {10, P, 0.0}, {11, T, 0.5}, {12, P, 0.5}};
    for (const auto& c : cases) {
        FS.MSGON = false;
        kept.clear();
        STATEOF(c.pair, c.x1, c.x2, collect);
        EXPECT_FALSE(kept.empty()) << "pair " << c.pair;
        EXPECT_FALSE(FS.MSGON) << "pair " << c.pair;
    }
    FS.MSGON = false;
    TabRange R;
    R.VSTART = 250.0;
    R.VEND = 320.0;
    R.VINC = 10.0;
    TABPT(P, R, collect);
    EXPECT_FALSE(FS.MSGON) << "isobar";
}
