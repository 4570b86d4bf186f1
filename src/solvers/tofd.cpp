#include "solvers/tofd.h"

#include <cmath>

#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solvers/saturation.h"
#include "solvers/solve.h"

namespace {

// The upper end of an isochore search. A dense isochore ends on the melting side before THIGH: the straight line
// from the high-density corner (DMELTH, TMELTH) to (DTHPH, THIGH) estimates where, with a 10 % margin.
double isochore_top(PROPFN FUNC, double Y, double D) {
    const int i = FS.IFLUID;
    const double THIGH = FS.THIGH[i];
    if (!(D > FS.DTHPH[i] && FS.DMELTH[i] != 0.0)) return THIGH;
    const double TM = FS.TMELTH[i], DM = FS.DMELTH[i];
    double THI = 1.1 * (TM + (D - DM) * (THIGH - TM) / (FS.DTHPH[i] - DM));
    if (FUNC(THI, D) < Y) THI = THIGH;
    return THI > THIGH ? THIGH : THI;
}

// The temperature at which the melting line's liquid has the density D (a little below it, so that the state on
// the line itself lies inside the search); 0 where it is not found. Silent.
double melting_temperature(double D) {
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    const double TM = TOFD2P(3, D);
    const bool found = FS.IERR == 0;
    FS.MSGON = msgon;
    return found ? TM * (1.0 - 1.0e-9) : 0.0;
}

}  // namespace

double TOFDX(std::string_view NAME, PROPFN FUNC, double Y, double D) {
    const int i = FS.IFLUID;
    const double THI = isochore_top(FUNC, Y, D);
    double TLO = FS.TLOW[i];
    if (!FS.IDEALG && D < FS.DLTRP[i] && D > FS.DVTRP[i]) {
        // The isochore crosses the two-phase region: single-phase states lie above its saturation temperature.
        double TS, PS, D2;
        SATDQ(TS, PS, D2, D);
        if (FS.IERR == 2) {
            // No saturation state has this density (the bubble lines of some blends skip the densities just
            // above the one at which they meet the dew line at TC): above the highest saturation temperature the
            // isochore is single-phase all the same, below it no state is found.
            double TCE, DCE, PCE;
            CRITEQ(TCE, DCE, PCE);
            TLO = std::fmax(FS.TC[i], TCE);
        } else if (FS.IERR != 0) {
            // Without its saturation state the isochore cannot be searched (nor compared with a zeroed record).
            ERRORFNC(NAME);
            return 0.0;
        } else {
            TLO = TS - 5.0e-6;
            const bool liquid = D2 != 0.0 ? D2 < D : SATDPH(D) == 1;  // the other phase is 0 for air
            if (NAME == " TOFDH" && Y < (liquid ? FS.HLSAT : FS.HVSAT)) return 0.0;
            if (NAME == " TOFDS" && Y < (liquid ? FS.SLSAT : FS.SVSAT)) return 0.0;
        }
    }
    // A pressure along a gas-like isochore moves with the temperature in proportion: it must be met relative to
    // its size (down to 1e-10 MPa near some triple points), as far as the isochore's D R T allows.
    const double TOL = NAME == " TOFDP" ? std::fmin(SOLVTOL(Y), 5.0e-10 * std::fmax(std::fabs(Y), D * FS.R[i] * TLO))
                                        : SOLVTOL(Y);
    double T = SOLVY(Y, THI, TLO, D, TOL, FUNC);
    if (FS.IERR != 0 && !FS.IDEALG && FS.MELTOK[i] && D > FS.DMELTL[i]) {
        // An isochore denser than the liquid at the low end of the melting line enters the range on the melting
        // line: below that temperature it is solid, and the equations of helium and hydrogen, far outside their
        // range there, can turn its entropy back. The search again from the melting temperature of D.
        const double TM = melting_temperature(D);
        if (TM > TLO) T = SOLVY(Y, THI, TM, D, TOL, FUNC);
    }
    if (FS.IERR != 0) T = 0.0;
    ERRORFNC(NAME);
    return T;
}

double TOFDH(double H, double D) { return TOFDX(" TOFDH", HFNDA, H, D); }

double TOFDS(double S, double D) { return TOFDX(" TOFDS", SFNDA, S, D); }

double TOFDP(double P, double D) {
    if (FS.IDEALG) return P / (FS.R[FS.IFLUID] * D);
    return TOFDX(" TOFDP", PFNDA, P, D);
}

double TOFP2P(int I, double P) {
    const int i = FS.IFLUID;
    const double TTRP = FS.TTRP[i];
    // The vapour-pressure equations (but the triple-point-based form 20) are searched from just below TTRP, within
    // the 1.1 K their warning allows; the dew curve of air reaches lower between the two triple-point pressures.
    double TLO = TTRP;
    if (I != 3 && FS.IPVTYP[i] != 20) TLO -= 1.0;
    double THI = FS.TC[i];
    // Only where the dew temperature lies below the bracket's start does the search need to go lower: the
    // vapour-pressure equations warn at every temperature more than 1.1 K below TTRP that the search tries.
    if (FS.PLTRP[i] != FS.PVTRP[i] && I == 2 && P > FS.PVTRP[i] && P < FS.PLTRP[i] && !(P2PEQF(2, TLO) < P))
        TLO -= 10.0;
    if (I == 3) {
        THI = FS.THIGH[i];
        if (!FS.MELTOK[i]) return FS.TLOW[i];
    }
    // Relative: the vapour pressures reach down to 1e-10 MPa.
    double T = SOLV1(P, THI, TLO, RELTOL(P), I, P2PEQF);
    // At its own triple-point pressure a line is at TTRP. The dew line of air and the blends has its own, below the
    // bubble line's: at the bubble line's it lies above TTRP (air 63.13 K).
    const double PTRPI = I == 2 ? FS.PVTRP[i] : FS.PLTRP[i];
    if (P == PTRPI || (FS.IERR != 0 && P == FS.PTRP[i])) {
        FS.IERR = 0;
        return TTRP;
    }
    if (I == 3 && P < P2PEQF(3, TTRP)) {
        FS.IERR = 0;
        return TTRP;
    }
    ERRORFNC("TOFP2P");
    if (FS.IERR != 0) T = TTRP;
    return T;
}

double TOFD2P(int I, double D) {
    const int i = FS.IFLUID;
    double TLO = FS.TTRP[i];
    if (I != 3) TLO -= 1.0;
    const double THI = I == 3 ? TOFP2P(3, FS.PHIGH[i]) : FS.TC[i];
    double T = SOLV1(D, THI, TLO, RELTOL(D), I, D2PEQF);
    // Towards TC the saturated densities rise with an infinite slope, and the nearest temperatures in double
    // precision may straddle the target by more than 5e-10 of it: 1e-7 is as good a start.
    if (FS.IERR == 2) T = SOLV1(D, THI, TLO, 1.0e-7 * D, I, D2PEQF);
    ERRORFNC("TOFD2P");
    if (FS.IERR != 0) T = FS.TTRP[i];
    return T;
}
