// Tables along the phase boundaries: saturation states on temperature or pressure steps, the liquid on the melting
// line, and two-phase states of one quality.
#include <algorithm>

#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"
#include "tables/rows.h"
#include "ui/report.h"
#include "ui/settings.h"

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
template <class PAIR> int saturation_rows(TabRange R, double X, double lowest, bool pressure, PAIR pair) {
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

int TABTSAT(TabRange R) {
    const int i = FS.IFLUID;
    begin();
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

int TABPSAT(TabRange R) {
    const int i = FS.IFLUID;
    begin();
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

bool TABMCHK() {
    if (FS.MELTOK[FS.IFLUID]) return true;
    refuse(" *** THIS FLUID HAS NO MELTING LINE EQUATION ***");
    return false;
}

int TABMELT(TabRange R) {
    const int i = FS.IFLUID;
    begin();
    if (!TABMCHK()) return -1;
    if (!within_limit(R, FS.TLOW[i], false)) return -1;
    R.VEND = std::min(R.VEND, FS.TMELTH[i]);
    if (R.VEND < FS.TLOW[i] || R.VSTART > R.VEND) return refuse(" *** TEMPERATURE OUT OF BOUNDS *** ");
    const double F = std::max(R.VSTART, FS.TLOW[i]);
    double P = 0.0;
    P2PEQ(3, F, P);
    // A melting pressure that is not positive is the equation outside its range (deuterium's below 19.6 K): no row.
    if (P > 0.0) single(SOLID, F, DOFPT(1, F, P), P);
    double T = first_above(F, R, false);
    if (T > R.VEND) return NROWS;
    for (;;) {
        P2PEQ(3, T, P);
        if (!(P > 0.0)) {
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
    return NROWS;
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

int TABQ(double Q, TabRange R) {
    const int i = FS.IFLUID;
    begin();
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
