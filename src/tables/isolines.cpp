// Isobars on temperature steps and isotherms on pressure steps, with the saturated rows where they cross the
// saturation boundary and the rows at the melting line and the density bound where they meet them.
#include <algorithm>
#include <cmath>

#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "eos/props.h"
#include "solvers/bounds.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"
#include "tables/rows.h"
#include "ui/settings.h"

using namespace tabrow;

namespace {

// The phase of a path's first loop row is kept for the rest of it (vapour after a crossing). A path whose own
// saturation search failed does not know where it crosses the boundary: there every row has its phase decided
// afresh from the vapour pressure, so that no row is a state on the wrong branch.
struct Phase {
    int KPH = 0;
    bool sticky = true;
    double density(double T, double P) {
        const double D = DOFPT(KPH, T, P);
        if (KPH == 0 && sticky && D != 0.0) KPH = D > FS.DC[FS.IFLUID] ? 1 : 2;
        return D;
    }
};

// Where an isobar starts: the first temperature, and whether a first row is written there.
struct IsobarStart {
    double F;
    bool row = true;    // write the single-phase first row at F (found by DOFPT)
    bool stop = false;  // a special first row at F has been written, and it was at the end
};

// The start below the melting temperature or below the low-temperature density bound, when the range reaches
// the saturated liquid at TLOW.
IsobarStart isobar_dense_start(double P, double F, double VEND) {
    const int i = FS.IFLUID;
    IsobarStart s{F};
    const double TM = TOFP2P(3, P);
    if (F < TM) {
        s.F = TM;
        double D = DOFPT(1, TM, P);
        const bool bound = D > FS.DHIGH[i];
        if (bound) {
            D = FS.DHIGH[i];
            s.F = TOFDP(P, D);
        }
        single(bound ? BLANK : SOLID, s.F, D, P);
    } else {
        const bool msgon = FS.MSGON;
        FS.MSGON = false;
        double DH = 0.0;
        DHIGH2(0.0, P, DH);
        const double TX = TOFDP(P, DH);
        FS.MSGON = msgon;
        if (F >= TX) return s;
        // The row at the bound carries the bound's own density.
        s.F = TX;
        single(BLANK, TX, DH, P);
    }
    s.row = false;
    s.stop = at_end(s.F, VEND);
    return s;
}

}  // namespace

int TABPT(double P, TabRange R) {
    const int i = FS.IFLUID;
    begin();
    if (!within_limit(R, FS.TLOW[i], false)) return -1;
    Phase phase;
    double TV = 0.0, TL = 0.0, DV = 0.0, DL = 0.0;
    IsobarStart s{std::max(R.VSTART, FS.TLOW[i])};
    if (!FS.IDEALG) {
        if (P >= FS.PLTRP[i]) {
            if (P < FS.PC[i]) {
                SATP(TV, TL, DV, DL, 0, P);
                if (DL == 0.0 || FS.IERR != 0) phase.sticky = false;
            }
            if (FS.DHIGH[i] < FS.DLTRP[i]) {
                if (P < FS.PLIQL[i]) {
                    if (s.F < TV) {
                        s.F = TV;  // the saturated rows at TV come from the loop
                        s.row = false;
                    }
                } else {
                    s.F = std::max(s.F, TOFDP(P, FS.DHIGH[i]));
                }
            } else if (TL != 0.0 && FS.MELTOK[i] && TOFP2P(3, P) > TL * (1.0 + 1.0e-9)) {
                // The melting-line equation puts the freezing of the liquid above its boiling at this pressure: it
                // is outside its range (deuterium's below 19.7 K). The isobar starts with its saturated rows.
                if (s.F < TV) {
                    s.F = TV;
                    s.row = false;
                }
            } else {
                s = isobar_dense_start(P, s.F, R.VEND);
                if (s.stop) return NROWS;
            }
        } else if (P >= FS.PVTRP[i]) {
            s.F = TOFP2P(2, P);
        }
    }
    // An isobar that starts at its own saturation temperature (at the triple-point pressure from TLOW, the two a
    // rounding apart) starts with the saturated rows the loop writes there: a single-phase row at the start would
    // be one of them, of either phase, written before them.
    if (s.row && DL != 0.0 && TL != 0.0 && std::fabs(TL - s.F) <= 1.0e-9 * s.F) s.row = false;
    if (s.row) {
        single(BLANK, s.F, DOFPT(0, s.F, P), P);
        if (at_end(s.F, R.VEND)) return NROWS;
    }
    double T = std::min(first_above(s.F, R, false), R.VEND);
    bool crossed = false;
    for (;;) {
        if (!crossed && T - R.VINC < TL && TL <= T) {
            crossed = true;
            SATP(TV, TL, DV, DL, 0, P);
            const bool found = FS.IERR == 0;
            saturated(true, TL, DL, P, found);
            while (T < TV) T = advance(T, R, false);
            saturated(false, TV, DV, P, found);
            if (TV > R.VEND) break;
            phase.KPH = 2;
            phase.sticky = true;
        }
        T = std::min(T, R.VEND);
        single(BLANK, T, phase.density(T, P), P);
        if (at_end(T, R.VEND)) break;
        T = std::min(advance(T, R, false), R.VEND);
    }
    return NROWS;
}

int TABTP(double T, TabRange R) {
    const int i = FS.IFLUID;
    begin();
    if (!within_limit(R, FS.PLOW[i], true)) return -1;
    Phase phase;
    double PV = 1.0e8, PL = 0.0, DV = 0.0, DL = 0.0;
    if (T < FS.TC[i] && !FS.IDEALG) {
        SATT(PV, PL, DV, DL, 0, T);
        if (DV == 0.0 || FS.IERR != 0) phase.sticky = false;
    }
    bool crossing = R.VSTART < PL;
    double PTOP = 0.0;
    P2PEQ(3, T, PTOP);
    // Where the melting-line equation gives no positive pressure it is outside its range, and how far the liquid
    // goes before it freezes is not known: the isotherm ends with its saturated liquid.
    const bool nomelt = !(PTOP > 0.0);
    if (nomelt) PTOP = FS.PHIGH[i];
    const bool meltcap = R.VEND > PTOP;
    if (meltcap) R.VEND = PTOP;
    if (FS.TLIQL[i] < T && T < FS.TDHPH[i] && T > FS.TMELTH[i]) R.VEND = std::min(R.VEND, PFNDA(T, FS.DHIGH[i]));
    double P = R.VSTART;
    if (R.VSTART < FS.PLOW[i]) {
        single(BLANK, T, DOFPT(2, T, FS.PLOW[i]), FS.PLOW[i]);
        if (at_end(FS.PLOW[i], R.VEND)) return NROWS;
        P = std::min(R.MULTP ? R.VINC * UI.PFAC : R.VINC, R.VEND);
    }
    for (;;) {
        if (crossing && P >= PV) {
            crossing = false;
            SATT(PV, PL, DV, DL, 0, T);
            const bool found = FS.IERR == 0;
            saturated(false, T, DV, PV, found);
            while (P < PL) P = advance(P, R, true);
            saturated(true, T, DL, PL, found);
            phase.KPH = 1;
            phase.sticky = true;
            P = std::min(P, R.VEND);
            if (DL > FS.DHIGH[i] || T < FS.TLIQL[i] || nomelt) break;
        }
        P = std::min(P, R.VEND);
        double D = phase.density(T, P);
        double Prow = P;
        if (D > FS.DHIGH[i]) {
            D = FS.DHIGH[i];  // the state at the density bound; the report computes its pressure
            Prow = 0.0;
            // A bound no higher in pressure than the saturated liquid is that liquid itself, to a rounding (at the
            // triple point of a fluid whose density bound is its liquid there): the isotherm ended with it.
            if (T < FS.TC[i] && PL > 0.0 && !(PFNDA(T, D) > PL)) break;
        }
        single(meltcap && P == PTOP && Prow != 0.0 ? SOLID : BLANK, T, D, Prow);
        if (at_end(P, R.VEND) || D >= FS.DHIGH[i]) break;
        P = std::min(advance(P, R, true), R.VEND);
        if (P < FS.PLOW[i]) break;
    }
    return NROWS;
}
