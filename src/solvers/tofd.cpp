#include "solvers/tofd.h"

#include <cmath>

#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solvers/bounds.h"
#include "solvers/density.h"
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

// The temperature at which the melting line's liquid has the density D (EDGETOL below it, more than TOFD2P's
// tolerance, so that the state on the line itself lies inside the search: helium's at 25.9 K); 0 where it is not
// found. Silent.
double melting_temperature(double D) {
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    const double TM = TOFD2P(3, D);
    const bool found = FS.IERR == 0;
    FS.MSGON = msgon;
    return found ? TM * (1.0 - EDGETOL) : 0.0;
}

// Whether the saturated liquid reaches the density D above the triple point (on its way up to the density maximum).
bool liquid_above_triple_point(double D) {
    double TMX, DMX;
    SATDMX(TMX, DMX);
    return TMX > FS.TLOW[FS.IFLUID] && D <= DMX;
}

// The colder of the two saturation temperatures of a liquid density between DLTRP and the density maximum: where
// the saturated liquid, growing denser from the triple point, first reaches D. 0 where it is not found. Silent.
double colder_saturation(double D) {
    const int i = FS.IFLUID;
    double TMX, DMX;
    SATDMX(TMX, DMX);
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    const double T = SOLVE(D, TMX, std::fmax(FS.TTRP[i], FS.TLOW[i]), 0.0, 1.0e-13 * D, 3, 1, PFNDA);
    const bool found = FS.IERR == 0;
    FS.MSGON = msgon;
    FS.IERR = 0;
    return found ? T : 0.0;
}

// A pressure along a gas-like isochore moves with the temperature in proportion: it must be met relative to its
// size (down to 1e-10 MPa near some triple points), as far as the isochore's D R T at its low end TLO allows.
double isochore_tol(double Y, double D, double TLO) {
    return std::fmin(SOLVTOL(Y), 5.0e-10 * std::fmax(std::fabs(Y), D * FS.R[FS.IFLUID] * TLO));
}

// The temperature of the lowest pressure of the isochore D between TLO, where its pressure falls, and THI: where
// (dP/dT)_D = 0, to 1e-9 of D R (the rounding of the slope near its zero is some 1e-12 MPa/K). 0 where it is not
// found. Silent.
double pressure_minimum(double D, double TLO, double THI) {
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    const double T = DPDT(THI, D) > 0.0 ? SOLVY(0.0, THI, TLO, D, 1.0e-9 * D * FS.R[FS.IFLUID], DPDT) : 0.0;
    const bool found = FS.IERR == 0 && T > 0.0;
    FS.MSGON = msgon;
    FS.IERR = 0;
    return found ? T : 0.0;
}

}  // namespace

double TOFDX(std::string_view NAME, PROPFN FUNC, double Y, double D) {
    const int i = FS.IFLUID;
    // To EDGETOL above THIGH and from EDGETOL below TLOW: a state at either bound, or a rounding inside it, lies
    // inside the search.
    const double TTOP = isochore_top(FUNC, Y, D);
    const double THI = TTOP >= FS.THIGH[i] ? FS.THIGH[i] * (1.0 + EDGETOL) : TTOP;
    double TLO = FS.TLOW[i] * (1.0 - EDGETOL);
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
    } else if (!FS.IDEALG && D > FS.DLTRP[i] && liquid_above_triple_point(D)) {
        // A liquid isochore denser than at the triple point but not than at the density maximum (water's near
        // 277 K, heavy water's near 284 K) passes through the two phases between two saturation temperatures: it
        // is single-phase below the colder and above the warmer. Along it the enthalpy and the entropy rise with
        // the temperature; the pressure falls on the cold stretch and rises on the warm one.
        double TS, PS, D2;
        SATDQ(TS, PS, D2, D);  // the warmer
        if (FS.IERR != 0) {
            ERRORFNC(NAME);
            return 0.0;
        }
        const bool isP = NAME == " TOFDP";
        if (Y >= FUNC(TS, D)) {
            TLO = TS - 5.0e-6;
        } else {
            const double T1 = colder_saturation(D);
            const bool cold = T1 > TLO && (isP ? Y >= FUNC(T1, D) : Y <= FUNC(T1, D));
            if (cold) {
                double T =
                    SOLVY(Y, std::fmin(T1 + 5.0e-6, TS), TLO, D, isP ? isochore_tol(Y, D, TLO) : SOLVTOL(Y), FUNC);
                if (FS.IERR != 0) T = 0.0;
                ERRORFNC(NAME);
                return T;
            }
            if (!isP) return 0.0;  // between the two saturation states: two-phase
            TLO = TS - 5.0e-6;     // no state has this pressure: the search from TS reports it
        }
    } else if (!FS.IDEALG && NAME == " TOFDP" && D > FS.DLTRP[i] && DPDT(TLO, D) < 0.0) {
        // A liquid isochore denser still, whose pressure falls from TLOW (water's and heavy water's, where the
        // liquid's thermal expansion is negative): it passes a minimum and rises again, so that a pressure above
        // the minimum is met once on each side of it. The warmer state, as SATD takes the warmer of a density's
        // two saturation temperatures; the colder where the warm side does not reach the pressure.
        const double TM = pressure_minimum(D, TLO, THI);
        if (TM > TLO && Y >= PFNDA(TM, D)) {
            if (Y <= PFNDA(THI, D)) {
                TLO = TM;
            } else {
                double T = SOLVY(Y, TM, TLO, D, isochore_tol(Y, D, TLO), FUNC);
                if (FS.IERR != 0) T = 0.0;
                ERRORFNC(NAME);
                return T;
            }
        }
    }
    // In a dilute gas the entropy changes with T by only cv/T: its relative tolerance would leave T uncertain by
    // 1e-8 (argon's at 2000 K), and it is also held below 5e-10 R, as in DOFST.
    double TOL = NAME == " TOFDP" ? isochore_tol(Y, D, TLO) : SOLVTOL(Y);
    if (NAME == " TOFDS") TOL = std::fmin(TOL, 5.0e-10 * 1000.0 * FS.R[i]);
    // Likewise the enthalpy, to 5e-10 R TLO: on a dense isochore it rises steeply with T, and its relative
    // tolerance left neon's state on the melting line at 690 MPa 1.2e-9 of T off, past the line.
    if (NAME == " TOFDH") TOL = std::fmin(TOL, 5.0e-10 * 1000.0 * FS.R[i] * std::fmax(TLO, 1.0));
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
