// Tables along the phase boundaries: saturation states on temperature or pressure steps, the liquid on the melting
// line, and two-phase states of one quality.
#include <algorithm>
#include <cstdio>
#include <string>

#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"
#include "state/settings.h"
#include "tables/rows.h"
#include "state/record.h"

using namespace tabrow;

namespace {

// A pressure factor of at most 1 would make the pressure stand still or fall, and these tables end only by rising
// to their end pressure.
bool rising(const TabRange& R) { return !R.MULTP || R.VINC > 1.0; }

const char* const FACTOR_MESSAGE = " *** PRESSURE FACTOR MUST BE ABOVE 1 ***";

// The range of a saturation table: the end at the critical value, or at the liquid corner of an equation that does
// not reach the liquid; a start beyond the critical value becomes one step from the lowest value.
void saturation_range(TabRange& R, double critical, double lowest, double corner) {
    const int i = FS.IFLUID;
    R.VEND = std::min(R.VEND, critical);
    if (R.VSTART > critical) {
        R.VSTART = lowest;
        R.VINC = 10000.0;
    }
    if (FS.DHIGH[i] < FS.DC[i] && R.VEND > corner) R.VEND = corner;
}

// The saturated liquid and vapour rows from X on. A start at or below the lowest value gave the first pair there;
// the grid goes on from its first value above it.
template <class PAIR>
int saturation_rows(TabRange R, double X, double lowest, bool pressure, PAIR pair) {
    for (;;) {
        pair(X);
        if (at_end(X, R.VEND)) break;
        X = advance(X, R, pressure);
        if (R.VSTART <= lowest) X = R.VSTART = first_above(lowest, R, pressure);
        X = std::min(X, R.VEND);
    }
    return NROWS;
}

}  // namespace

int TABTSAT(TabRange R, const LineSink& out) {
    const int i = FS.IFLUID;
    begin(out);
    if (!within_limit(R, FS.TLOW[i], false)) return -1;
    saturation_range(R, FS.TC[i], FS.TLOW[i], FS.TLIQL[i]);
    const double T = R.VSTART <= FS.TLOW[i] ? FS.TLOW[i] : R.VSTART;
    return saturation_rows(R, T, FS.TLOW[i], false, [](double T) {
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        const bool found = FS.IERR == 0;
        saturated(true, T, DL, PL, found);
        saturated(false, T, DV, PV, found);
    });
}

int TABPSAT(TabRange R, const LineSink& out) {
    const int i = FS.IFLUID;
    begin(out);
    if (!rising(R)) return refuse(FACTOR_MESSAGE);
    if (!within_limit(R, FS.PLTRP[i], true)) return -1;
    saturation_range(R, FS.PC[i], FS.PLTRP[i], FS.PLIQL[i]);
    double P = R.VSTART;
    if (R.VSTART <= FS.PLTRP[i]) {
        P = FS.PLTRP[i];
        if (R.MULTP) R.VSTART = R.VINC * UI.PFAC;  // the powers of the factor in the user's unit
    }
    return saturation_rows(R, P, FS.PLTRP[i], true, [](double P) {
        double TV, TL, DV, DL;
        SATP(TV, TL, DV, DL, 0, P);
        const bool found = FS.IERR == 0;
        saturated(true, TL, DL, P, found);
        saturated(false, TV, DV, P, found);
    });
}

namespace {

// The temperatures of a melting table left without a row because the melting equation gives no pressure there,
// told after the rows in one line: how many, from which to which temperature (user units), and why.
struct MeltGap {
    int count = 0;
    double first = 0.0, last = 0.0;
    void add(double T) {
        if (count++ == 0) first = T;
        last = T;
    }
    int told() const {
        if (count == 0) return NROWS;
        const auto t = [](double T) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.6g", T / UI.TFAC - UI.TOFF);
            return std::string(buf);
        };
        // One line of the 80-column screen: " *** 4 ROWS LEFT OUT (18.724 TO 19.474 K): NO MELTING PRESSURE BELOW
        // 19.72 K ***" where the file gives the lowest temperature of the melting equation, else without it.
        std::string what = std::to_string(count) + (count == 1 ? " ROW" : " ROWS") + " LEFT OUT (" + t(first);
        if (count > 1) what += " TO " + t(last);
        what += " " + UI.TUNIT + "): NO MELTING PRESSURE";
        if (FS.TMELTMIN[FS.IFLUID] > 0.0) what += " BELOW " + t(FS.TMELTMIN[FS.IFLUID]) + " " + UI.TUNIT;
        SCRFREE(" *** " + what + " ***");
        return NROWS;
    }
};

}  // namespace

bool TABMCHK() {
    if (FS.MELTOK[FS.IFLUID]) return true;
    refuse(" *** THIS FLUID HAS NO MELTING LINE EQUATION ***");
    return false;
}

int TABMELT(TabRange R, const LineSink& out) {
    const int i = FS.IFLUID;
    begin(out);
    if (!TABMCHK()) return -1;
    if (!within_limit(R, FS.TLOW[i], false)) return -1;
    R.VEND = std::min(R.VEND, FS.TMELTH[i]);
    if (R.VEND < FS.TLOW[i] || R.VSTART > R.VEND) return refuse(" *** TEMPERATURE OUT OF BOUNDS *** ");
    const double F = std::max(R.VSTART, FS.TLOW[i]);
    // A melting pressure that is not positive, or below TMELTMIN, is the equation outside its range (deuterium's
    // below 19.72 K, the lowest temperature of its data): no row, and the table says which rows it left out and why.
    MeltGap gap;
    double P = 0.0;
    P2PEQ(3, F, P);
    if (F < FS.TMELTMIN[i]) P = 0.0;
    if (P > 0.0)
        single(SOLID, F, DOFPT(1, F, P), P);
    else
        gap.add(F);
    double T = first_above(F, R, false);
    if (T > R.VEND) return gap.told();
    for (;;) {
        P2PEQ(3, T, P);
        if (T < FS.TMELTMIN[i]) P = 0.0;
        if (!(P > 0.0)) {
            gap.add(T);
            if (at_end(T, R.VEND)) break;
            T = std::min(advance(T, R, false), R.VEND);
            continue;
        }
        double D = DOFPT(1, T, P);
        if (D > FS.DHIGH[i]) {
            // The melting liquid reaches the density bound: the last row is there, its pressure from the report.
            P = 0.0;
            D = FS.DHIGH[i];
            T = TOFD2P(3, D);
        }
        single(SOLID, T, D, P);
        if (at_end(T, R.VEND) || P == 0.0) break;
        T = std::min(advance(T, R, false), R.VEND);
    }
    return gap.told();
}

bool TABQCHK(double Q) {
    if (Q >= 0.0 && Q <= 1.0) return true;
    refuse(" *** QUALITY OUT OF BOUNDS ***");
    return false;
}

// The mixture row of quality QUAL at P, when the bubble and dew temperatures there agree. False when they differ:
// a fluid whose two saturation lines part has no two-phase state of one temperature at a pressure.
static bool quality_row(double P) {
    double TV, TL;
    SATP(TV, TL, TP.DVSAT, TP.DLSAT, 0, P);
    if (TL != TV) return false;
    mixture(TV, P);
    return true;
}

int TABQ(double Q, TabRange R, const LineSink& out) {
    const int i = FS.IFLUID;
    begin(out);
    if (!TABQCHK(Q)) return -1;
    if (!rising(R)) return refuse(FACTOR_MESSAGE);
    if (!within_limit(R, FS.PLTRP[i], true)) return -1;
    TP.QUAL = Q;
    R.VEND = std::min(R.VEND, FS.PC[i]);
    const double PF = std::max(R.VSTART, FS.PLTRP[i]);
    if (R.MULTP && R.VSTART < FS.PLTRP[i]) R.VSTART = FS.PLTRP[i];
    if (FS.DHIGH[i] < FS.DC[i] && R.VEND > FS.PLIQL[i]) R.VEND = FS.PLIQL[i];
    if (!quality_row(PF)) return refuse(" *** BUBBLE AND DEW TEMPERATURES DIFFER: NO ROWS OF CONSTANT QUALITY ***");
    double P = first_above(PF, R, true);  // not limited to the end: its row is written even beyond it
    for (;;) {
        quality_row(P);
        if (at_end(P, R.VEND)) break;
        P = std::min(advance(P, R, true), R.VEND);
    }
    return NROWS;
}
