// Viscosity and thermal conductivity of every shipped fluid as the report prints them, along the saturated liquid
// and vapour (triple point to 0.99 TC) and along three isobars (half and twice the critical pressure, and the
// upper pressure of the range of validity): every printed value is finite and positive, every field left blank
// (where the fluid has the correlation) has a note saying why, and the saturated liquid's viscosity falls with
// temperature wherever it is not marked as extrapolated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/fluid_files.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "state/load.h"
#include "state/settings.h"
#include "transport/transport.h"
#include "ui/report.h"
#include "ui/units.h"

namespace {

constexpr int NSAT = 600, NISO = 200;
constexpr int VIS = 20, THC = 21;

// Where the saturated liquid's viscosity rises with temperature without a mark, for a cause outside what the
// report can tell: below Tupto the rise is not counted as a failure, but named in the test's output.
struct Known {
    const char* fluid;
    double Tupto;
    const char* why;
};
const Known KNOWN[] = {
    // The friction-theory correlation rises from the triple point to 180.2 K (TRANSPORT.md, section 8): its
    // source states no range of validity that would mark the values there as extrapolated (the abstract of
    // Quinones-Cisneros and Deiters, J. Phys. Chem. B 110 (2006) 12820, gives no temperatures).
    {"n-Pentane", 181.0, "no published range to mark the rise of the friction-theory correlation below 180 K"},
    // Arp's helium correlation rises just above the lambda line (to 2.613 K), with no published range either.
    {"Helium", 2.7, "no published range to mark the rise of Arp's correlation above the lambda line"},
};

const Known* known(const std::string& fluid, double T) {
    for (const Known& k : KNOWN)
        if (fluid == k.fluid && T <= k.Tupto) return &k;
    return nullptr;
}

class TransportSweep : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        sink_ = std::tmpfile();
        SETSCREEN(sink_);
        FS.IDEALG = false;
        FS.SCREEN = false;
        std::string name = std::string(VELD_SOURCE_DIR) + "fluids/" + GetParam();
        READREF(1, name);
        SETUNITS(1);
        FACT();
        for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
        for (int k : {1, 2, 3, VIS, THC}) UI.IDISP[k] = 1;
    }
    void TearDown() override {
        SETSCREEN(stdout);
        std::fclose(sink_);
    }

    // One report row: its printed transport values finite and positive, its blank transport fields explained.
    // Returns the row for the caller's own checks.
    ReportRow check(int ISAT, const char* label, double T, double D, double P, const std::string& where) {
        ReportRow row;
        if (!PROPROW(ISAT, 0, label, T, D, P, row)) return row;
        ++rows_;
        const bool has[2] = {HASVISC(), HASTHCND()};
        for (int k : {VIS, THC}) {
            if (!has[k - VIS]) continue;
            if (row.cell[k] == Cell::VALUE) {
                ++values_;
                EXPECT_TRUE(std::isfinite(row.value[k]) && row.value[k] > 0.0)
                    << GetParam() << " " << (k == VIS ? "viscosity " : "conductivity ") << row.value[k] << " at "
                    << where << " T = " << T << " K, D = " << D << " mol/dm3";
            } else {
                ++blanks_;
                bool noted = false;
                for (const std::string& n : row.notes) noted = noted || n.find("LEFT BLANK") != std::string::npos;
                EXPECT_TRUE(noted) << GetParam() << " blank without a note at " << where << " T = " << T;
            }
        }
        return row;
    }

    FILE* sink_ = nullptr;
    int rows_ = 0, values_ = 0, blanks_ = 0;
};

TEST_P(TransportSweep, EveryPrintedValueIsPhysical) {
    // every fluid has both, published or estimated (the files of the cubic form too)
    ASSERT_TRUE(HASVISC() && HASTHCND()) << GetParam() << " lacks a viscosity or a conductivity";
    const int i = FS.IFLUID;
    const double Tlo = FS.TLOW[i], Thi = 0.99 * FS.TC[i];

    // the saturated liquid and vapour; the liquid's viscosity in temperature order
    struct Point {
        double T, eta;
        bool marked;
    };
    std::vector<Point> liquid;
    for (int n = 0; n <= NSAT; ++n) {
        const double T = Tlo + (Thi - Tlo) * n / NSAT;
        double PV = 0, PL = 0, DV = 0, DL = 0;
        SATT(PV, PL, DV, DL, 0, T);
        if (!(DL > 0.0 && DV > 0.0)) continue;
        const ReportRow l = check(1, " Liquid", T, DL, PL, "the saturated liquid");
        check(2, " Vapor", T, DV, PV, "the saturated vapour");
        // an estimate is checked as a correlation is: only a value outside a published range is let off
        if (HASVISC() && l.cell[VIS] == Cell::VALUE)
            liquid.push_back({T, l.value[VIS], !l.mark[VIS].empty() && l.mark[VIS] != "estimated"});
    }
    std::vector<std::string> excused;
    for (size_t n = 1; n < liquid.size(); ++n) {
        const Point &a = liquid[n - 1], &b = liquid[n];
        if (a.marked || b.marked || b.eta <= a.eta) continue;
        if (const Known* k = known(GetParam(), b.T)) {
            excused.push_back(k->why);
            continue;
        }
        ADD_FAILURE() << GetParam() << ": the saturated liquid's viscosity rises from " << a.eta << " Pa s at " << a.T
                      << " K to " << b.eta << " Pa s at " << b.T << " K, unmarked";
    }
    if (!excused.empty())
        std::printf("  %s: %zu unmarked rises of the liquid viscosity, known cause: %s\n", GetParam().c_str(),
                    excused.size(), excused.front().c_str());

    // three isobars over the whole temperature range, the density the report's solver finds
    for (double P : {0.5 * FS.PC[i], 2.0 * FS.PC[i], FS.PHIGH[i]}) {
        for (int n = 0; n <= NISO; ++n) {
            const double T = FS.TLOW[i] + (FS.THIGH[i] - FS.TLOW[i]) * n / NISO;
            const double D = DOFPT(0, T, P);
            if (!(D > 0.0) || FS.IERR != 0) {
                FS.IERR = 0;
                continue;
            }
            check(0, "", T, D, P, "the isobar " + std::to_string(P) + " MPa:");
        }
    }
    EXPECT_GT(rows_, NSAT);
    EXPECT_GT(values_, rows_) << GetParam() << ": fewer printed values than rows";
    RecordProperty("values", values_);
    RecordProperty("blanks", blanks_);
}

std::vector<std::string> fluids() { return shipped_fluids(); }

INSTANTIATE_TEST_SUITE_P(Library, TransportSweep, ::testing::ValuesIn(fluids()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return fluid_test_name(p.param); });

}  // namespace
