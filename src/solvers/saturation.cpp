#include "solvers/saturation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/format.h"
#include "solvers/bounds.h"
#include "solvers/density.h"
#include "solvers/satcurve.h"
#include "solvers/solve.h"
#include "solvers/tofd.h"

namespace {

void clear_record() { FS.UVSAT = FS.ULSAT = FS.HVSAT = FS.HLSAT = FS.SVSAT = FS.SLSAT = 0.0; }

void vapour_record(double T, double DV) {
    FS.UVSAT = UFNDA(T, DV);
    FS.HVSAT = HFNDA(T, DV);
    FS.SVSAT = SFNDA(T, DV);
}

void liquid_record(double T, double DL) {
    FS.ULSAT = UFNDA(T, DL);
    FS.HLSAT = HFNDA(T, DL);
    FS.SLSAT = SFNDA(T, DL);
}

void liquid_clap(double T, double DV, double DL) { CLAP(FS.SLSAT, FS.HLSAT, FS.ULSAT, FS.SVSAT, FS.HVSAT, DV, DL, T); }

// A saturated liquid denser than the range allows takes its caloric values from the Clausius-Clapeyron equation.
// DHIGH is often the triple-point liquid itself: the liquid found at the triple-point pressure lies a rounding
// above it and is still the equation's state.
bool beyond_dhigh(double DL) { return DL - FS.DHIGH[FS.IFLUID] > 5.0e-10; }

// A density of one phase at (T, P): Newton steps from the previous value, the bracketed search when they fail.
// Inner failures are expected near the critical point and are handled by the caller, so they stay silent.
double phase_density(int KPH, double D0, double T, double P) {
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    double D = DNEWT(D0, T, P);
    if (FS.IERR != 0) D = DOFPT(KPH, T, P);
    FS.MSGON = msgon;
    return D;
}

// The density of the isotherm T, between the densities DA and DB (in either order), where its slope (dP/dD)_T
// vanishes: the spinodal of one branch. The slope at DA is negative, at DB positive.
double spinodal(double T, double DA, double DB) {
    const double D = SOLVX(0.0, T, DB, DA, 1.0e-12 * FS.R[FS.IFLUID] * T, DPDD1);
    return FS.IERR == 0 ? D : 0.0;
}

// The density of phase KPH (1 liquid, 2 vapour) at (T, P) on its own branch of the isotherm, for saturation at
// the phase pressures alone (air, the refrigerant blends). Close below the equation's critical temperature TCE
// the isotherm carries a loop, and a pressure near the critical one can have a root on each branch and one in the
// unstable middle: the liquid is the root denser than the liquid spinodal, the vapour the one lighter than the
// vapour spinodal. At and above TCE the isotherm rises throughout and has the one root. 0 where the branch does
// not reach P (the bubble pressure of some blends falls below the liquid spinodal just below TCE): the equation
// has no liquid at that pressure. The searches are silent; FS.IERR is left as they leave it.
double branch_density(int KPH, double T, double P) {
    const int i = FS.IFLUID;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    double DGAS = std::fmin(FS.DLOW[i], 0.5 * P / (FS.R[i] * T)), DTOP = 0.0;
    DHIGH2(T, P, DTOP);
    DTOP = std::fmin(DTOP, FS.DHIGH[i]);
    double D = 0.0;
    if (!(T < TCE && DPDD1(T, DCE) < 0.0)) {
        D = SOLVX(P, T, DTOP, DGAS, RELTOL(P), PFNDA);
    } else if (KPH == 1) {
        // Out from the critical density until the slope turns positive.
        double DB = DCE;
        for (double f = 1.01; DB < DTOP && DPDD1(T, DB) <= 0.0; f = 1.0 + 2.0 * (f - 1.0))
            DB = std::fmin(DCE * f, DTOP);
        const double DS = spinodal(T, DCE, DB);
        if (DS != 0.0 && PFNDA(T, DS) < P) D = SOLVX(P, T, DTOP, DS, RELTOL(P), PFNDA);
    } else {
        double DB = DCE;
        for (double f = 0.99; DB > DGAS && DPDD1(T, DB) <= 0.0; f = 1.0 - 2.0 * (1.0 - f))
            DB = std::fmax(DCE * f, DGAS);
        const double DS = spinodal(T, DCE, DB);
        if (DS != 0.0 && PFNDA(T, DS) > P) D = SOLVX(P, T, DS, DGAS, RELTOL(P), PFNDA);
    }
    if (FS.IERR != 0) D = 0.0;
    FS.MSGON = msgon;
    return D;
}

// Small steps alone do not prove a root where the Jacobian is large: the pressures and Gibbs energies of the two
// phases must agree, the pressures to 1e-9 of the vapour's (plus the liquid's rounding, some 1e-10 of D R T), the
// Gibbs energies to 1e-9 R T.
bool in_equilibrium(double T, double DL, double DV) {
    const double PV = PFNDA(T, DV);
    const double dP = std::fabs(PFNDA(T, DL) - PV);
    const double dG = std::fabs(GFNDA(T, DL) - GFNDA(T, DV));
    return dP <= 1.0e-9 * PV + 1.0e-10 * DL * FS.R[FS.IFLUID] * T && dG <= 1.0e-9 * 1000.0 * FS.R[FS.IFLUID] * T;
}

// One simultaneous Newton step on both densities for the residuals F1 = PL - PV (MPa) and F2 = GL - GV
// (kJ/mol = MPa dm3/mol), with dP/dD of each phase (P1L, P1V): along an isotherm dG = dP/D, so these slopes give the
// whole Jacobian. No step goes farther than `limit` of the gap between the phases, so that each stays on its own
// side. False where the step would leave the phases' order; rel is the larger relative step.
bool coexist_step(double F1, double F2, double P1L, double P1V, double limit, double& dl, double& dv, double& rel) {
    const double w = 1.0 / dl - 1.0 / dv;
    double stepL = (F1 / dv - F2) / (P1L * w);
    double stepV = (F1 / dl - F2) / (P1V * w);
    const double gap = limit * (dl - dv);
    const double big = std::fmax(std::fabs(stepL), std::fabs(stepV));
    if (big > gap) {
        stepL *= gap / big;
        stepV *= gap / big;
    }
    dl += stepL;
    dv += stepV;
    rel = std::fmax(std::fabs(stepL / dl), std::fabs(stepV / dv));
    return dv > 0.0 && dl > dv;
}

// Phase equilibrium at temperature T by simultaneous Newton steps on both densities from (DL, DV): equal pressures
// and equal Gibbs energies. Along an isotherm dG = dP/D, so dP/dD of each phase gives the whole Jacobian. It
// converges quadratically from the ancillary densities up to the critical point. True, with the densities
// updated, when it reaches two distinct mechanically stable phases with the liquid the denser; false, with the
// densities unchanged, otherwise.
bool coexist_t(double T, double& DL, double& DV) {
    double dl = DL, dv = DV, prev = 1.0;
    for (int pass = 1; pass <= 30; ++pass) {
        const double F1 = PFNDA(T, dl) - PFNDA(T, dv);
        const double F2 = (GFNDA(T, dl) - GFNDA(T, dv)) / 1000.0;  // kJ/mol = MPa dm3/mol
        const double P1L = DPDD1(T, dl), P1V = DPDD1(T, dv);
        // A start inside the unstable region (dP/dD < 0) still leads out of it; the limit of half the gap tames
        // the large steps of a small slope. Only the end state must be stable.
        if (P1L == 0.0 || P1V == 0.0 || !(dl > dv)) return false;
        double rel;
        if (!coexist_step(F1, F2, P1L, P1V, 0.5, dl, dv, rel)) return false;
        // Steps stop falling where the rounding of the pressures and Gibbs energies takes over: around 1e-11 of
        // the density far from TC, ever more as the slopes vanish towards the critical point (1e-7 at 1e-6 of
        // TC from it). The residuals are checked below.
        const bool stalled = pass >= 4 && rel >= 0.5 * prev && rel <= 1.0e-6;
        prev = rel;
        if (rel <= 1.0e-11 || stalled) {
            // Two distinct phases, not the trivial solution dl = dv that Newton steps may fall into near TC.
            if ((dl - dv) <= 1.0e-4 * (dl + dv) || DPDD1(T, dv) <= 0.0 || DPDD1(T, dl) <= 0.0 || PFNDA(T, dv) <= 0.0)
                return false;
            if (!in_equilibrium(T, dl, dv)) return false;
            DL = dl;
            DV = dv;
            return true;
        }
    }
    return false;
}

// The Gibbs-energy difference GL - GV (kJ/mol) of the phases at DL and DV on the isotherm T, from dG = dP/D:
// PL/DL - PV/DV + the integral of P/D^2 from DV to DL, the pressures taken relative to the vapour's. Close to the
// critical point the two Gibbs energies agree to some 1e-9 of themselves, and their difference taken directly is
// all rounding; the integral over the small gap carries rounding of that gap's size only. Gauss-Legendre over
// eight parts of the gap.
double gibbs_gap(double T, double DL, double DV, double PL, double PV) {
    static const double X[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
    static const double W[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                0.2369268850561891};
    constexpr int parts = 8;
    const double h = (DL - DV) / parts;
    double sum = 0.0;
    for (int k = 0; k < parts; ++k) {
        const double mid = DV + (k + 0.5) * h;
        for (int j = 0; j < 5; ++j) {
            const double d = mid + 0.5 * h * X[j];
            sum += W[j] * (PFNDA(T, d) - PV) / (d * d);
        }
    }
    return (PL - PV) / DL + 0.5 * h * sum;
}

// Phase equilibrium within 1e-7 of the equation's critical temperature TCE, where the direct Gibbs-energy
// difference is lost to rounding: the simultaneous steps of coexist_t on equal pressures and the Gibbs-energy
// difference as the integral along the isotherm, from a start close to the equilibrium. True, with the densities
// updated, only when the steps settle on two distinct phases, each with dP/dD > 0, whose pressures and integrated
// Gibbs energies agree; false, the densities unchanged, otherwise.
bool coexist_near(double T, double& DL, double& DV) {
    const double RT = FS.R[FS.IFLUID] * T;
    double dl = DL, dv = DV;
    int quiet = 0;  // passes in a row whose steps stayed within 1e-7 of the densities
    for (int pass = 1; pass <= 40 && quiet < 5; ++pass) {
        const double PL = PFNDA(T, dl), PV = PFNDA(T, dv);
        const double F1 = PL - PV;
        const double F2 = gibbs_gap(T, dl, dv, PL, PV);
        const double P1L = DPDD1(T, dl), P1V = DPDD1(T, dv);
        if (!(P1L > 0.0) || !(P1V > 0.0) || !(dl > dv)) return false;
        double rel;
        if (!coexist_step(F1, F2, P1L, P1V, 0.25, dl, dv, rel)) return false;
        // The steps stop falling where the rounding of the residuals takes over, and from there they wander by
        // as much as rounding leaves the equilibrium unresolved (some 1e-8 of the densities at 1e-7 of TCE, far
        // more within 1e-10 of it): resolved only where five steps in a row stay within 1e-7.
        quiet = rel <= 1.0e-7 ? quiet + 1 : 0;
    }
    if (quiet < 5 || !(DPDD1(T, dl) > 0.0) || !(DPDD1(T, dv) > 0.0)) return false;
    const double PL = PFNDA(T, dl), PV = PFNDA(T, dv);
    if (std::fabs(PL - PV) > 1.0e-12 * PV + 1.0e-13 * dl * RT) return false;
    if (std::fabs(gibbs_gap(T, dl, dv, PL, PV)) > 1.0e-14 * RT) return false;
    DL = dl;
    DV = dv;
    return true;
}

// The equilibrium at T where the ancillary densities are too far off for the simultaneous steps (near TC, for
// equations whose critical point lies above the TC that reduces them, and above TC up to that point): found at
// temperatures ever farther below the equation's critical temperature TCE, where the ancillary state is good
// enough, and followed back up to T, each state starting the next.
bool coexist_from_below(double T, double TCE, double& DL, double& DV) {
    const int i = FS.IFLUID;
    const double dist = TCE - T;
    if (!(dist > 0.0)) return false;
    double t[16], dl = 0.0, dv = 0.0;
    int j = 0;
    for (; j < 16; ++j) {
        t[j] = TCE - dist * std::pow(4.0, j + 1);
        if (t[j] < FS.TTRP[i]) return false;
        if (t[j] > FS.TC[i]) continue;  // no ancillary state there; the rung is climbed on the way back
        D2PEQ(1, t[j], dl);
        D2PEQ(2, t[j], dv);
        if (coexist_t(t[j], dl, dv)) break;
    }
    if (j == 16) return false;
    for (int k = j - 1; k >= -1; --k)
        if (!coexist_t(k >= 0 ? t[k] : T, dl, dv)) return false;
    DL = dl;
    DV = dv;
    return true;
}

// Saturation is refined to the equation's own phase equilibrium (not only densities at ancillary pressures).
bool full_refinement(double T) {
    const int i = FS.IFLUID;
    return FS.MAXWFL[i] > 0.0 && T <= FS.MAXWFL[i] * FS.TC[i] && T >= FS.TLIQL[i] && FS.DHIGH[i] >= FS.DC[i];
}

// Saturation is the ancillary pressures with the equation's densities at them, without the Gibbs-energy correction
// (a Maxwell flag of 0, or above MAXWFL TC for a smaller positive one): the pseudo-pure fluids' bubble and dew
// lines.
bool at_phase_pressures(double T) {
    const int i = FS.IFLUID;
    const double MAXW = FS.MAXWFL[i];
    return MAXW > -1.0 && (MAXW <= 0.0 || T >= MAXW * FS.TC[i]) && !full_refinement(T) && T >= FS.TLIQL[i] &&
           FS.DHIGH[i] >= FS.DC[i];
}

// Near TC, where the density searches from the ancillary estimates can end on the wrong branch of the isotherm or
// fail, the phases at their pressures are taken on their own branches (the liquid at the bubble pressure PL and
// temperature TL, the vapour at the dew pressure PV and temperature TV): false, the densities unchanged, where
// either branch does not reach its pressure.
bool phases_at_pressures(double TL, double PL, double TV, double PV, double& DL, double& DV) {
    const double dl = branch_density(1, TL, PL);
    const double dv = branch_density(2, TV, PV);
    if (dl == 0.0 || dv == 0.0) return false;
    DL = dl;
    DV = dv;
    return true;
}

// Where the bubble pressure PL at T lies below the pressure of the liquid spinodal of the isotherm, the equation
// has no liquid there, and no saturation state at the bubble and dew lines: a property of the equation, not a
// failure of the search (SES36 from about 0.9985 TC).
bool no_liquid(double T, double PL) { return branch_density(1, T, PL) == 0.0; }
const char* const NO_LIQUID_T = " ***   SATT: THE EQUATION HAS NO LIQUID AT THE BUBBLE PRESSURE ***";
const char* const NO_LIQUID_P = " ***   SATP: THE EQUATION HAS NO LIQUID AT THE BUBBLE TEMPERATURE ***";

// The phases at T drawn in towards the critical density DCE from those at T0 (DL0, DV0) below it, as the power of
// the distance to TCE that those and the phases at the temperature 4 times as far below TCE (DL1, DV1) show (1/2
// for an analytic equation, less for one with non-analytic terms): continuous and monotonic up to the critical
// point, but an approximation (at 1e-8 of TCE some 1e-3 off the equilibrium when drawn in from 1e-7).
void drawn_in(double T, double TCE, double T0, double DCE, double DL0, double DV0, double DL1, double DV1, double& DL,
              double& DV) {
    const double beta = std::clamp(std::log((DL1 - DV1) / (DL0 - DV0)) / std::log(4.0), 0.3, 0.55);
    const double f = std::pow((TCE - T) / (TCE - T0), beta);
    DL = DCE + (DL0 - DCE) * f;
    DV = DCE + (DV0 - DCE) * f;
}

// The phases at T drawn in from those the steps settle at 1e-7 and 4e-7 below TCE: false where those do not settle.
bool drawn_from_1e7(double T, double TCE, double DCE, double& DL, double& DV) {
    const double T0 = TCE * (1.0 - 1.0e-7), T1 = TCE * (1.0 - 4.0e-7);
    double dl0 = 0.0, dv0 = 0.0, dl1 = 0.0, dv1 = 0.0;
    if (!coexist_from_below(T1, TCE, dl1, dv1)) return false;
    dl0 = dl1;
    dv0 = dv1;
    if (!coexist_t(T0, dl0, dv0)) return false;
    drawn_in(T, TCE, T0, DCE, dl0, dv0, dl1, dv1, DL, DV);
    return true;
}

// The equilibrium at T within 1e-7 below TCE, settled by the steps on the integrated Gibbs energy from the
// phases drawn in from 1e-7 below TCE: false, the densities unchanged, where they do not settle.
bool resolved_near(double T, double TCE, double& DL, double& DV) {
    if (!(T > TCE * (1.0 - 1.0e-7) && T < TCE)) return false;
    double dl = 0.0, dv = 0.0;
    if (!drawn_from_1e7(T, TCE, FS.DCEQ[FS.IFLUID], dl, dv) || !coexist_near(T, dl, dv)) return false;
    DL = dl;
    DV = dv;
    return true;
}

// The equation's coexisting densities at T (below its critical temperature), from the given start where that
// converges, else from below.
bool equilibrium(double T, double& DL, double& DV) {
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    if (T >= TCE) return false;
    // Close to TCE the Gibbs energies of the phases agree to rounding, and the direct steps blur (to some 1e-7 at
    // 1e-7 of TCE, all of it by 1e-8): within 1e-7 the steps go on the integrated Gibbs energy instead, from the
    // phases drawn in from those at 1e-7 below it towards the critical density, as the power of the distance that
    // the states at 1e-7 and 4e-7 below it show. Some equations round more coarsely (R22's densities wander by
    // 1e-5 at 1e-7 of TCE, where no step settles): then the states at 1e-6 and 4e-6 below it, or at 1e-5 and
    // 4e-5, anchor the approach, and the drawn-in phases stand.
    if (!(T > TCE * (1.0 - 1.0e-7))) {
        const double dl = DL, dv = DV;
        if (T <= FS.TC[FS.IFLUID] && DL > DV && coexist_t(T, DL, DV)) return true;
        if (coexist_from_below(T, TCE, DL, DV)) return true;
        DL = dl;
        DV = dv;
    }
    // Down to 1e-8 below TCE the steps settle the phases to some 1e-8 of their densities (at 1e-9 they wander by
    // 1e-7, and within 1e-10 the loop of the isotherm is a few 1e-12 of the pressure deep).
    if (!(T > TCE * (1.0 - 1.0e-8)) && resolved_near(T, TCE, DL, DV)) return true;
    // Closer in the phases drawn in from 1e-7 stand, an approximation, moved by what they lack at 1e-8 below TCE
    // in proportion to the distance: continuous there, and the critical state at TCE.
    if (T > TCE * (1.0 - 1.0e-8)) {
        const double T8 = TCE * (1.0 - 1.0e-8);
        double dl8 = 0.0, dv8 = 0.0, al8 = 0.0, av8 = 0.0;
        if (resolved_near(T8, TCE, dl8, dv8) && drawn_from_1e7(T8, TCE, DCE, al8, av8) &&
            drawn_from_1e7(T, TCE, DCE, DL, DV)) {
            const double f = (TCE - T) / (TCE - T8);
            DL += (dl8 - al8) * f;
            DV += (dv8 - av8) * f;
            return true;
        }
    }
    for (double a : {1.0e-7, 1.0e-6, 1.0e-5}) {
        const double T0 = TCE * (1.0 - a), T1 = TCE * (1.0 - 4.0 * a);
        if (!(T > T0)) continue;
        double dl0 = 0.0, dv0 = 0.0, dl1 = 0.0, dv1 = 0.0;
        if (!coexist_from_below(T1, TCE, dl1, dv1)) continue;
        dl0 = dl1;
        dv0 = dv1;
        if (!coexist_t(T0, dl0, dv0)) continue;
        // Drawn in from 1e-6 or 1e-5 below TCE, the phases are fixed by the distance to TCE alone, which the
        // inflection steps locate to some 1e-11 of itself: within 1e-10 of it that distance is no more than its
        // own uncertainty, and the state is the critical one, merged at its density (R22's TC, 2.2e-11 of TCE
        // below it, where the phases drawn in from 1e-6 would lie 8e-5 apart).
        if (a > 1.0e-7 && TCE - T < 1.0e-10 * TCE) {
            DL = DV = DCE;
            return true;
        }
        drawn_in(T, TCE, T0, DCE, dl0, dv0, dl1, dv1, DL, DV);
        return true;
    }
    return false;
}

// While SATP searches on SATT's pressures, SATT's failures at the trial temperatures are part of the search, not
// results: they write no message (SATP writes its own if the search fails). The same holds for SATD's search on
// SATT's densities, and for SATD itself where its caller goes on without the state (SATDQ).
bool searching = false;

// Sets the flag for the life of a search and restores it after.
struct Searching {
    bool was = searching;
    Searching() { searching = true; }
    ~Searching() { searching = was; }
};

// A saturation state that was not found: all four outputs and the record zero, IERR 2 and the one message, so that
// no caller can take the last unconverged iteration for the state.
void sat_failed(double& X1, double& X2, double& DV, double& DL, const char* message, bool msgon) {
    X1 = X2 = DV = DL = 0.0;
    clear_record();
    if (!searching) MESSAGE(message);
    FS.IERR = 2;
    FS.MSGON = msgon;
}

// How a refinement loop ended.
enum class Refine { DONE, EQUAL, FALLBACK, ZERO, FAILED };

// SATT's refinement at temperature T: densities at the two phase pressures, then the pressures corrected by the
// Gibbs-energy difference until both phases have the same Gibbs energy.
Refine refine_t(double T, double& PV, double& PL, double& DV, double& DL) {
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], MAXW = FS.MAXWFL[i];
    DV /= 1.01;  // start the vapour just below the ancillary estimate, on the stable side of the dew point
    for (int pass = 1; pass <= 30; ++pass) {
        DV = phase_density(2, DV, T, PV);
        if (FS.IERR != 0 && T > 0.97 * TC) return Refine::FALLBACK;
        if (MAXW <= -1.0 || T < FS.TLIQL[i]) return Refine::DONE;
        DL = phase_density(1, DL, T, PL);
        if (FS.IERR != 0 && T > 0.97 * TC) return Refine::FALLBACK;
        if (T >= MAXW * TC) return Refine::DONE;
        if (DL == 0.0 || DV == 0.0) return Refine::ZERO;
        // Maxwell's rule: at equal pressure and temperature the Gibbs energies agree; dG = V dP along the isotherm.
        const double VL = 1000.0 / DL, VV = 1000.0 / DV;
        const double GL = GFNDA(T, DL), GV = GFNDA(T, DV);
        if (VL == VV) return Refine::FAILED;
        const double dP = (GL - GV) / (VL - VV);
        PL -= dP;
        PV -= dP;
        // A relative step, since near the triple point of some fluids the pressure itself is below 1e-9 MPa; above
        // the 5e-10 to which the densities meet their pressures, which would otherwise make the step oscillate.
        if (std::fabs(dP) <= 1.0e-9 * std::fabs(PV)) return Refine::EQUAL;
    }
    return Refine::FAILED;
}

// SATP's refinement at pressure P: the temperatures corrected by dG = -S dT.
Refine refine_p(double P, double& TV, double& TL, double& DV, double& DL) {
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], PC = FS.PC[i], MAXW = FS.MAXWFL[i];
    for (int pass = 1; pass <= 30; ++pass) {
        DV = phase_density(2, DV, TV, P);
        if (FS.IERR != 0 && P > 0.89 * PC) return Refine::FALLBACK;
        // Below the liquid corner the equation does not reach the liquid; where that corner is the bottom of the
        // range, a start from the vapour-pressure equation a little below it (at the triple-point pressure) is no
        // reason to leave the liquid unrefined.
        if (MAXW <= -1.0 || (TL < FS.TLIQL[i] && FS.TLIQL[i] > FS.TLOW[i])) return Refine::DONE;
        DL = phase_density(1, DL, TL, P);
        if (FS.IERR != 0 && P > 0.89 * PC) return Refine::FALLBACK;
        if (TL >= MAXW * TC) return Refine::DONE;
        const double GL = GFNDA(TL, DL), GV = GFNDA(TV, DV);
        const double SL = SFNDA(TL, DL), SV = SFNDA(TV, DV);
        if (SL == SV) return Refine::FAILED;
        const double dT = (GL - GV) / (SL - SV);
        TL += dT;
        TV += dT;
        // The vapour pressure changes up to some 30 times faster than T in relative terms: a small relative step.
        if (std::fabs(dT) <= 1.0e-10 * TV) return Refine::DONE;
    }
    return Refine::FAILED;
}

// SATT's pressure of the liquid (I = 1) or the vapour (I = 2) at T: the equation's own saturation pressure where
// the refinement is full. Zero where SATT fails (FS.IERR set).
double satt_pressure(int I, double T) {
    double PV, PL, DV, DL;
    const Searching quiet;
    SATT(PV, PL, DV, DL, 0, T);
    return I == 1 ? PL : PV;
}

// The saturation state at P found by a bracketed search in temperature on SATT's pressures, from the triple
// point (or the lowest temperature of the range) to TC: each phase at the temperature where its pressure is P.
bool bracketed_p(double P, double& TV, double& TL, double& DV, double& DL) {
    const int i = FS.IFLUID;
    // Not beyond the equation's own critical temperature, where that lies below TC: above it the merged phases'
    // pressure goes on rising, but no two phases coexist there.
    double THI = FS.TC[i];
    if (full_refinement(THI)) {
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        THI = std::fmin(THI, TCE);
    }
    const double TLO = std::max(FS.TTRP[i], FS.TLOW[i]);
    const bool pure = FS.PLTRP[i] == FS.PVTRP[i];
    double T[3] = {};
    for (int I = 1; I <= (pure ? 1 : 2); ++I) {
        T[I] = SOLVE(P, THI, TLO, 0.0, RELTOL(P), 0, I, satt_pressure);
        // SATT's pressures carry some 1e-10 of rounding: where that stops the search, 1e-9 is what they resolve.
        if (FS.IERR == 2) T[I] = SOLVE(P, THI, TLO, 0.0, 1.0e-9 * P, 0, I, satt_pressure);
        if (FS.IERR != 0 || T[I] == 0.0) return false;
    }
    if (pure) T[2] = T[1];
    double PV, PL, DV1, DL1;
    SATT(PV, PL, DV1, DL1, 0, T[1]);
    if (FS.IERR != 0 || DL1 == 0.0) return false;
    TL = T[1];
    DL = DL1;
    if (!pure) SATT(PV, PL, DV1, DL1, 0, T[2]);
    if (FS.IERR != 0 || DV1 == 0.0) return false;
    TV = T[2];
    DV = DV1;
    return true;
}

// GL - GV (kJ/mol) for the settling steps within 1 % of TC: the direct difference up to 0.9997 TC, where its
// rounding is some 1e-15 of R T and the phases lie too far apart for the quadrature of gibbs_gap (1e-9 of the
// densities off at 0.99 TC); closer in the integral along the isotherm, whose rounding is that of the small gap.
double settle_gap(double T, double DL, double DV, double PL, double PV) {
    if (T > 0.9997 * FS.TC[FS.IFLUID]) return gibbs_gap(T, DL, DV, PL, PV);
    return (GFNDA(T, DL) - GFNDA(T, DV)) / 1000.0;
}

// Within 1 % of TC, where the direct difference of the Gibbs energies carries rounding of 1e-12 of R T and the flat
// isotherms spread it over the densities (to 2e-8 at 1e-5 of TC), the equilibrium at T is settled by the
// simultaneous steps of coexist_t on equal pressures and the Gibbs-energy difference integrated along the isotherm,
// from a state close to it, until the steps fall below 1e-14 or stop falling; accepted where the pressures and
// Gibbs energies agree to their rounding. True, with the densities updated; false, unchanged.
bool coexist_fine(double T, double& DL, double& DV) {
    double dl = DL, dv = DV, prev = 1.0;
    bool settled = false;
    for (int pass = 1; pass <= 20 && !settled; ++pass) {
        const double PL = PFNDA(T, dl), PV = PFNDA(T, dv);
        const double P1L = DPDD1(T, dl), P1V = DPDD1(T, dv);
        if (!(P1L > 0.0) || !(P1V > 0.0) || !(dl > dv)) return false;
        const double l0 = dl, v0 = dv;
        double rel;
        if (!coexist_step(PL - PV, settle_gap(T, dl, dv, PL, PV), P1L, P1V, 0.1, dl, dv, rel)) return false;
        // The start is close: a step cut to a tenth of the gap leaves for another solution.
        if (std::fabs(dl - l0) >= 0.1 * (l0 - v0) || std::fabs(dv - v0) >= 0.1 * (l0 - v0)) return false;
        settled = rel <= 1.0e-14 || (pass >= 3 && rel >= 0.5 * prev && rel <= 1.0e-9);
        prev = rel;
    }
    if (!settled || !(dl > dv) || !(DPDD1(T, dl) > 0.0) || !(DPDD1(T, dv) > 0.0)) return false;
    const double RT = FS.R[FS.IFLUID] * T, PL = PFNDA(T, dl), PV = PFNDA(T, dv);
    if (std::fabs(PL - PV) > 1.0e-12 * PV + 1.0e-13 * dl * RT) return false;
    if (std::fabs(settle_gap(T, dl, dv, PL, PV)) > 1.0e-13 * RT) return false;
    DL = dl;
    DV = dv;
    return true;
}

// The equilibrium at T of a pure fluid whose saturation is the equation's, within 1 % of TC and farther than 1e-7
// below the equation's critical temperature (closer in its own steps settle it), settled by coexist_fine. False,
// the densities unchanged, elsewhere or where the steps do not settle.
bool settle_t(double T, double& DL, double& DV) {
    const int i = FS.IFLUID;
    if (FS.PLTRP[i] != FS.PVTRP[i] || !(T > 0.99 * FS.TC[i]) || !(DL > DV)) return false;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    return T <= TCE * (1.0 - 1.0e-7) && coexist_fine(T, DL, DV);
}

// Within 1 % of TC saturation at P of a pure fluid is settled by simultaneous Newton steps on the temperature and
// both densities from a state close to it (T, DL, DV): each phase at P and equal Gibbs energies, the temperature
// step Clapeyron's. The states the searches reach there meet their pressures to some 1e-10, which the flat
// isotherms spread over the densities (1e-8 at 0.9993 TC), and a temperature found on SATT's pressures carries
// their tolerance times the steep dD/dT close to TC (2e-8 at 0.99999 TC). The Gibbs-energy difference is taken as
// the integral along the isotherm, which keeps its rounding to that of the small gap between the phases. The steps
// go on until they fall below 1e-14 or stop falling (rounding); the state is then accepted where both pressures
// meet P, and the Gibbs energies each other, to their rounding. True, with the state updated; false, unchanged.
bool coexist_p(double P, double& T, double& DL, double& DV) {
    double t = T, dl = DL, dv = DV, prev = 1.0;
    bool settled = false;
    for (int pass = 1; pass <= 20 && !settled; ++pass) {
        const double PL = PFNDA(t, dl), PV = PFNDA(t, dv);
        const double F1 = PL - P, F2 = PV - P, F3 = settle_gap(t, dl, dv, PL, PV);
        const double P1L = DPDD1(t, dl), P1V = DPDD1(t, dv);
        const double SL = SFNDA(t, dl), SV = SFNDA(t, dv);
        if (!(P1L > 0.0) || !(P1V > 0.0) || !(dl > dv) || SV == SL) return false;
        const double dT = (F1 / dl - F2 / dv - F3) * 1000.0 / (SV - SL);
        const double sL = -(F1 + DPDT(t, dl) * dT) / P1L, sV = -(F2 + DPDT(t, dv) * dT) / P1V;
        // The start is close: a step of a tenth of the gap between the phases leaves for another solution.
        if (!(std::fmax(std::fabs(sL), std::fabs(sV)) <= 0.1 * (dl - dv))) return false;
        t += dT;
        dl += sL;
        dv += sV;
        const double rel = std::fmax(std::fabs(dT / t), std::fmax(std::fabs(sL / dl), std::fabs(sV / dv)));
        settled = rel <= 1.0e-14 || (pass >= 3 && rel >= 0.5 * prev && rel <= 1.0e-9);
        prev = rel;
    }
    if (!settled || !(dl > dv) || !(DPDD1(t, dl) > 0.0) || !(DPDD1(t, dv) > 0.0)) return false;
    const double RT = FS.R[FS.IFLUID] * t, PL = PFNDA(t, dl), PV = PFNDA(t, dv);
    const double rounding = 1.0e-12 * P + 1.0e-13 * dl * RT;
    if (std::fabs(PL - P) > rounding || std::fabs(PV - P) > rounding) return false;
    if (std::fabs(settle_gap(t, dl, dv, PL, PV)) > 1.0e-13 * RT) return false;
    T = t;
    DL = dl;
    DV = dv;
    return true;
}

// SATP's state of a pure fluid within 1 % of TC, where the equation's own curve gives the saturation, settled by
// coexist_p; where the steps do not settle the state found stands (its phases in equilibrium to 1e-9).
void settle_p(double P, double& TV, double& TL, double& DV, double& DL) {
    const int i = FS.IFLUID;
    if (FS.PLTRP[i] != FS.PVTRP[i] || TL != TV || !(TL > 0.99 * FS.TC[i]) || !full_refinement(TL)) return;
    double t = TL, dl = DL, dv = DV;
    if (!coexist_p(P, t, dl, dv)) return;
    TL = TV = t;
    DL = dl;
    DV = dv;
}

// The equation's saturation pressure at T, between TC and its own critical temperature (its critical pressure at
// and above that).
double gap_pressure(int /*I*/, double T) {
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    double DL = 0.0, DV = 0.0;
    if (!equilibrium(T, DL, DV)) return PCE;
    return PFNDA(T, DV);
}

// A pressure above the equation's saturation pressure at TC, for an equation whose critical point lies above TC
// (R13's by 1.2 K): its saturation state lies between TC and that point.
bool gap_p(double P, double& TV, double& TL, double& DV, double& DL) {
    const int i = FS.IFLUID;
    if (!full_refinement(FS.TC[i])) return false;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    if (!(TCE > FS.TC[i] && P > gap_pressure(0, FS.TC[i]) && P <= PCE)) return false;
    double T = TCE;
    if (P < PCE) {
        T = SOLV1(P, TCE, FS.TC[i], RELTOL(P), 0, gap_pressure);
        if (FS.IERR != 0) return false;
    }
    double dl = 0.0, dv = 0.0;
    if (!equilibrium(T, dl, dv)) dl = dv = DCE;  // at the critical point itself
    TV = TL = T;
    DL = dl;
    DV = dv;
    return true;
}

}  // namespace

namespace {

double critical_density() {
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    return DCE;
}

}  // namespace

double PSATMX() {
    const int i = FS.IFLUID;
    if (!full_refinement(FS.TC[i])) return FS.PC[i];
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    return PCE;
}

void SATT(double& PV, double& PL, double& DV, double& DL, int /*KSAT*/, double T) {
    const int i = FS.IFLUID;
    PV = PL = DV = DL = 0.0;
    clear_record();
    FS.IERR = 0;
    const bool msgon = FS.MSGON;
    if (FS.DHIGH[i] < FS.DC[i] && FS.TLIQL[i] != 0.0 && T > FS.TLIQL[i] + 1.0) return;
    if (T < FS.TTRP[i]) {
        MESSAGE(" ***   SATT: INPUT TEMPERATURE < TTRP ***");
        FS.IERR = 1;
        return;
    }
    if (T > FS.TC[i]) {
        MESSAGE(" ***   SATT: INPUT TEMPERATURE > TC ***");
        FS.IERR = 1;
        return;
    }
    P2PEQ(1, T, PL);
    P2PEQ(2, T, PV);
    D2PEQ(1, T, DL);
    D2PEQ(2, T, DV);
    const bool full = full_refinement(T);
    double TCE = FS.TC[i], DCE, PCE;
    if (full) CRITEQ(TCE, DCE, PCE);
    const bool merged = T >= TCE && TCE < FS.TC[i];
    if (full && !merged && T <= 0.9997 * FS.TC[i] && SATQT(T, DL, DV)) {
        // The equilibrium from the expansions of the equation's own curve, with its record.
        PL = PV = PFNDA(T, DV);
        if (beyond_dhigh(DL)) liquid_clap(T, DV, DL);
        FS.MSGON = msgon;
        return;
    }
    if (FS.MAXWFL[i] > -2.0 && T > 0.97 * FS.TC[i] && at_phase_pressures(T)) {
        // The bubble and dew lines up to TC, where both end at PC: the liquid at the bubble pressure, the vapour at
        // the dew pressure, each on its own branch.
        if (!phases_at_pressures(T, PL, T, PV, DL, DV))
            return sat_failed(PV, PL, DV, DL, no_liquid(T, PL) ? NO_LIQUID_T : " ***   SATT: FAILED TO CONVERGE ***",
                              msgon);
    } else if (FS.MAXWFL[i] > -2.0) {
        // At and above the equation's own critical temperature, where that lies below TC (R14's, R123's), the
        // phases have merged and the refinement has nothing to find: the fallback gives the merged state.
        switch (T <= 0.9997 * FS.TC[i] && !merged ? refine_t(T, PV, PL, DV, DL) : Refine::FALLBACK) {
        case Refine::DONE: break;
        case Refine::EQUAL:
            // The pressure steps leave the densities at the 5e-10 to which they meet their pressures, much
            // more than that near TC: a simultaneous step on both densities settles them. Near TC a density
            // search may also have stopped on the unstable middle root; then the steps find no equilibrium
            // from there, and the state is sought as in the fallback.
            if (coexist_t(T, DL, DV)) {
                PL = PV = PFNDA(T, DV);
                break;
            }
            if (T <= 0.97 * FS.TC[i]) break;
            [[fallthrough]];
        case Refine::FALLBACK:
            // Too close to the critical point for the density searches at the phase pressures: the
            // simultaneous steps from the ancillary state find the equilibrium where it exists; where they
            // cannot, the ancillary state stands.
            P2PEQ(1, T, PL);
            P2PEQ(2, T, PV);
            D2PEQ(1, T, DL);
            D2PEQ(2, T, DV);
            if (full) {
                if (merged) {
                    // Above the equation's critical temperature, which lies below TC here: the two phases
                    // have merged at its critical density.
                    DL = DV = DCE;
                    PL = PV = PFNDA(T, DCE);
                } else if (equilibrium(T, DL, DV)) {
                    PL = PV = PFNDA(T, DV);
                }
            }
            break;
        case Refine::ZERO: return sat_failed(PV, PL, DV, DL, " ***  ERROR IN SATT: DENSITY IS ZERO *** ", msgon);
        case Refine::FAILED: return sat_failed(PV, PL, DV, DL, " ***   SATT: FAILED TO CONVERGE ***", msgon);
        }
    }
    // Near TC the ancillary densities of some fluids (air's) cross before the critical point: a liquid no denser
    // than its vapour is no saturation state, unless it is the equation's critical state itself.
    if (T < FS.TC[i] && DL <= DV && !merged && !(full && DL == DCE && DV == DCE))
        return sat_failed(PV, PL, DV, DL, " ***   SATT: FAILED TO CONVERGE ***", msgon);
    // Within 1 % of TC the state found is settled on the integrated Gibbs energy (closer than 1e-7 to the
    // equation's critical temperature the equilibrium's own steps do that).
    if (full && !merged && settle_t(T, DL, DV)) PL = PV = PFNDA(T, DV);
    vapour_record(T, DV);
    if (beyond_dhigh(DL) || (T < FS.TLIQL[i] && DL > FS.DC[i]))
        liquid_clap(T, DV, DL);
    else
        liquid_record(T, DL);
    FS.MSGON = msgon;
}

void SATP(double& TV, double& TL, double& DV, double& DL, int /*KSAT*/, double P) {
    const int i = FS.IFLUID;
    TV = TL = DV = DL = 0.0;
    clear_record();
    FS.IERR = 0;
    const bool msgon = FS.MSGON;
    if (FS.DHIGH[i] < FS.DC[i] && P > FS.PLIQL[i]) return;
    if (P < FS.PLTRP[i]) {
        MESSAGE(" ***   SATP: INPUT PRESSURE < PTRP ***");
        FS.IERR = 1;
        return;
    }
    if (P > PSATMX()) {
        MESSAGE(" ***   SATP: INPUT PRESSURE > PC ***");
        FS.IERR = 1;
        return;
    }
    double tq, dlq, dvq;
    if (SATQP(P, tq, dlq, dvq)) {
        if (full_refinement(tq)) {
            TV = TL = tq;
            DL = dlq;
            DV = dvq;
            if (beyond_dhigh(DL)) liquid_clap(TL, DV, DL);
            FS.MSGON = msgon;
            return;
        }
        clear_record();
    }
    // Where the vapour-pressure equation does not reach P below PC (it falls short of PC for some fluids), or the
    // refinement from its temperatures does not converge, the state is sought on SATT's own pressures.
    FS.MSGON = false;
    TL = TOFP2P(1, P);
    bool ancillary = FS.IERR == 0;
    TV = TOFP2P(2, P);
    ancillary = ancillary && FS.IERR == 0;
    FS.MSGON = msgon;
    if (!ancillary) {
        if (!bracketed_p(P, TV, TL, DV, DL) && !gap_p(P, TV, TL, DV, DL))
            return sat_failed(TV, TL, DV, DL, " ***   SATP: FAILED TO CONVERGE ***", msgon);
    } else if (FS.MAXWFL[i] > -2.0 && std::fmax(TL, TV) > 0.97 * FS.TC[i] && at_phase_pressures(TL)) {
        // As in SATT: the liquid at the bubble temperature and the vapour at the dew temperature of P, each on its
        // own branch of the isotherm.
        if (!phases_at_pressures(TL, P, TV, P, DL, DV))
            return sat_failed(TV, TL, DV, DL, no_liquid(TL, P) ? NO_LIQUID_P : " ***   SATP: FAILED TO CONVERGE ***",
                              msgon);
    } else if (D2PEQ(1, TL, DL), D2PEQ(2, TV, DV), TL <= 0.9997 * FS.TC[i] && FS.MAXWFL[i] > -2.0) {
        switch (refine_p(P, TV, TL, DV, DL)) {
        case Refine::DONE:
        case Refine::EQUAL: break;
        case Refine::FALLBACK:
            // Where saturation is the equation's own up to TC, SATT's state at P; otherwise, or where that is
            // not found, the ancillary densities at the temperatures reached, with the ancillary temperatures.
            if (full_refinement(TL)) {
                if (bracketed_p(P, TV, TL, DV, DL) || gap_p(P, TV, TL, DV, DL)) break;
                return sat_failed(TV, TL, DV, DL, " ***   SATP: FAILED TO CONVERGE ***", msgon);
            }
            D2PEQ(1, TL, DL);
            D2PEQ(2, TV, DV);
            TL = TOFP2P(1, P);
            TV = TOFP2P(2, P);
            break;
        case Refine::ZERO:
        case Refine::FAILED:
            if (!bracketed_p(P, TV, TL, DV, DL))
                return sat_failed(TV, TL, DV, DL, " ***   SATP: FAILED TO CONVERGE ***", msgon);
            break;
        }
    } else if (full_refinement(TL)) {
        // Closer to TC than the refinement goes: SATT's state at P, or above the equation's saturation pressure at
        // TC the state between TC and its critical temperature. The ancillary state is no equilibrium of the
        // equation (n-heptane's at 0.999 PC: phases 0.3 % apart in pressure, its curve ending at 2.7326 MPa at TC,
        // below that pressure): where neither is found there is no state.
        if (!bracketed_p(P, TV, TL, DV, DL) && !gap_p(P, TV, TL, DV, DL))
            return sat_failed(TV, TL, DV, DL, " ***   SATP: FAILED TO CONVERGE ***", msgon);
    }
    settle_p(P, TV, TL, DV, DL);
    // As in SATT: a liquid no denser than its vapour below TC is no saturation state, unless it is the equation's
    // critical state itself (a pressure within the search's tolerance of the equation's critical pressure, where
    // that point lies below TC: ethanol's, water's).
    if (TL < FS.TC[i] && DL <= DV && !(full_refinement(TL) && DL == DV && DL == critical_density()))
        return sat_failed(TV, TL, DV, DL, " ***   SATP: FAILED TO CONVERGE ***", msgon);
    vapour_record(TV, DV);
    if (beyond_dhigh(DL))
        liquid_clap(TL, DV, DL);
    else
        liquid_record(TL, DL);
    FS.MSGON = msgon;
}

namespace {

// How SATD's own iteration ended.
enum class Satd { ACCEPT, BRACKET, FAILED };

// The Gibbs-energy iteration of SATD in temperature at the fixed phase density D (phase I): the other phase is
// followed at the pressure of the given one, and the temperature is corrected by secant steps on the Gibbs-energy
// difference over the entropy difference.
Satd gibbs_t(int I, double D, double& T, double& P, double& D2) {
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], MAXW = FS.MAXWFL[i];
    // Only a start: where the ancillary density does not reach D (near TC, where some fits turn back) it fails
    // quietly, and the iteration's own failure leads to the bracketed search.
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    T = TOFD2P(I, D);
    FS.MSGON = msgon;
    P2PEQ(I, T, P);
    const double P0 = P;
    D2PEQ(3 - I, T, D2);
    double dT = 0.0, Tp = 0.0;
    for (int pass = 1; pass <= 50; ++pass) {
        const double D2s = D2;
        double Pprev = 1.0e6, s = 1.0;
        for (int j = 1;; ++j) {
            if (j > 15) return Satd::BRACKET;
            FS.MSGON = false;
            D2 = T <= 0.98 * TC ? DNEWT(D2s, T, P) : DOFPT(3 - I, T, P);
            FS.MSGON = msgon;
            if (FS.IERR == 0) break;
            if (P0 < 0.01) return Satd::BRACKET;
            // The other phase does not exist at this pressure: move the temperature and try again.
            if (T <= 0.9 * TC) {
                if (std::fabs(Pprev) < std::fabs(P)) s = -s;
                T += 0.05 * s;
            } else {
                T -= 0.005;
            }
            Pprev = P;
            P = PFNDA(T, D);
        }
        if (T >= MAXW * TC) return Satd::ACCEPT;
        if (T > 0.9997 * TC) return Satd::BRACKET;
        const double G1 = GFNDA(T, D), S1 = SFNDA(T, D);
        const double G2 = GFNDA(T, D2), S2 = SFNDA(T, D2);
        if (S1 == S2) return Satd::FAILED;
        const double dTp = dT;
        dT = (G1 - G2) / (S1 - S2);
        const double phi = dTp == 0.0 ? (I == 1 ? -0.001 : 1.0 + 2.5 * D / FS.DC[i]) : (Tp - T) / (dT - dTp);
        Tp = T;
        T += phi * dT;
        // A secant step far below the triple point (to zero or below it, from a stiff liquid's start) has left
        // the curve: the bracketed search takes over, before any state is evaluated there.
        if (!(T > 0.5 * FS.TTRP[i])) return Satd::BRACKET;
        P = PFNDA(T, D);
        if (std::fabs(dT) <= 1.0e-6) return Satd::ACCEPT;
    }
    return Satd::FAILED;
}

// The phase equilibrium one of whose phases (I) has the density D, by simultaneous Newton steps on the temperature
// and the other phase's density D2 from (T, D2): equal pressures and Gibbs energies. True, with T and D2 updated,
// when it reaches two distinct mechanically stable phases on the right sides of each other below TC.
bool coexist_d(int I, double D, double& T, double& D2) {
    const double TC = FS.TC[FS.IFLUID];
    double t = T, d2 = D2, prev = 1.0;
    for (int pass = 1; pass <= 30; ++pass) {
        const double F1 = PFNDA(t, D) - PFNDA(t, d2);
        const double F2 = (GFNDA(t, D) - GFNDA(t, d2)) / 1000.0;  // kJ/mol = MPa dm3/mol
        const double PT1 = DPDT(t, D), PT2 = DPDT(t, d2), P12 = DPDD1(t, d2);
        if (!(P12 > 0.0)) return false;
        // (dG/dT) at fixed density is -S + (dP/dT)/D; (dG/dD) at fixed T is (dP/dD)/D.
        const double a = PT1 - PT2, b = -P12;
        const double c = (-SFNDA(t, D) + SFNDA(t, d2)) / 1000.0 + PT1 / D - PT2 / d2, d = -P12 / d2;
        const double det = a * d - b * c;
        if (det == 0.0) return false;
        double stepT = (-F1 * d + b * F2) / det;
        double stepD = (-a * F2 + c * F1) / det;
        // No step may cross half the gap between the phases, nor move the temperature by more than 1 K.
        const double scale = std::fmax(std::fabs(stepD) / (0.5 * std::fabs(D - d2)), std::fabs(stepT));
        if (scale > 1.0) {
            stepT /= scale;
            stepD /= scale;
        }
        t += stepT;
        d2 += stepD;
        // The start is close to the state sought: a run away in temperature heads for another solution of the two
        // equations (at negative pressures, say).
        if (!(d2 > 0.0 && std::fabs(t - T) <= 0.5 && t <= TC) || (I == 1 ? d2 >= D : d2 <= D)) return false;
        const double rel = std::fmax(std::fabs(stepT / t), std::fabs(stepD / d2));
        // Steps stop falling where rounding takes over (as in coexist_t); the residuals are checked below.
        const bool stalled = pass >= 4 && rel >= 0.5 * prev && rel <= 1.0e-6;
        prev = rel;
        if (rel <= 1.0e-11 || stalled) {
            if (std::fabs(D - d2) <= 1.0e-4 * (D + d2) || DPDD1(t, D) <= 0.0 || DPDD1(t, d2) <= 0.0 ||
                PFNDA(t, I == 1 ? d2 : D) <= 0.0 || !in_equilibrium(t, I == 1 ? D : d2, I == 1 ? d2 : D))
                return false;
            T = t;
            D2 = d2;
            return true;
        }
    }
    return false;
}

// Within 1 % of TC the state of coexist_d settled as coexist_fine settles SATT's: the same steps on the temperature
// and the other phase's density, with the Gibbs-energy difference integrated along the isotherm, until they fall
// below 1e-14 or stop falling; accepted where the pressures and Gibbs energies agree to their rounding. True, with
// T and D2 updated; false, unchanged.
bool coexist_d_fine(int I, double D, double& T, double& D2) {
    double t = T, d2 = D2, prev = 1.0;
    bool settled = false;
    for (int pass = 1; pass <= 20 && !settled; ++pass) {
        const double DL = I == 1 ? D : d2, DV = I == 1 ? d2 : D;
        const double P1 = PFNDA(t, D), P2 = PFNDA(t, d2);
        const double gap = settle_gap(t, DL, DV, I == 1 ? P1 : P2, I == 1 ? P2 : P1);
        const double F1 = P1 - P2, F2 = I == 1 ? gap : -gap;
        const double PT1 = DPDT(t, D), PT2 = DPDT(t, d2), P12 = DPDD1(t, d2);
        if (!(P12 > 0.0) || !(DPDD1(t, D) > 0.0) || !(DL > DV)) return false;
        const double a = PT1 - PT2, b = -P12;
        const double c = (-SFNDA(t, D) + SFNDA(t, d2)) / 1000.0 + PT1 / D - PT2 / d2, d = -P12 / d2;
        const double det = a * d - b * c;
        if (det == 0.0) return false;
        const double stepT = (-F1 * d + b * F2) / det, stepD = (-a * F2 + c * F1) / det;
        // The start is close: a step of a tenth of the gap between the phases leaves for another solution.
        if (!(std::fabs(stepD) <= 0.1 * (DL - DV))) return false;
        t += stepT;
        d2 += stepD;
        const double rel = std::fmax(std::fabs(stepT / t), std::fabs(stepD / d2));
        settled = rel <= 1.0e-14 || (pass >= 3 && rel >= 0.5 * prev && rel <= 1.0e-9);
        prev = rel;
    }
    const double DL = I == 1 ? D : d2, DV = I == 1 ? d2 : D;
    if (!settled || !(DL > DV) || !(DPDD1(t, DL) > 0.0) || !(DPDD1(t, DV) > 0.0)) return false;
    const double RT = FS.R[FS.IFLUID] * t, PL = PFNDA(t, DL), PV = PFNDA(t, DV);
    if (std::fabs(PL - PV) > 1.0e-12 * PV + 1.0e-13 * DL * RT) return false;
    if (std::fabs(settle_gap(t, DL, DV, PL, PV)) > 1.0e-13 * RT) return false;
    T = t;
    D2 = d2;
    return true;
}

// At low temperatures the two equations of equal pressure and Gibbs energy have other solutions than the
// saturation state, a dense "vapour" at megapascals among them, which the iteration in temperature can reach. The
// vapour-pressure equation tells them apart: it holds the saturation pressure to well within a tenth.
bool near_vapour_pressure(double T, double P) {
    double PS = 0.0;
    P2PEQ(1, T, PS);
    return std::fabs(P - PS) <= 0.1 * PS;
}

// Near TC, where saturation is at the phase pressures, each phase's line stands alone: the liquid of some blends
// is missing just below the equation's critical temperature, where their dew line goes on.
bool line_alone(double T) {
    const int i = FS.IFLUID;
    return FS.MAXWFL[i] > -2.0 && T > 0.97 * FS.TC[i] && T <= FS.TC[i] && at_phase_pressures(T);
}

// The saturated density of phase I at T: SATT's, or the phase's own line where it stands alone. 0 with FS.IERR
// set where there is none.
double line_density(int I, double T) {
    if (!line_alone(T)) {
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        return I == 1 ? DL : DV;
    }
    double P = 0.0;
    P2PEQ(I, T, P);
    FS.IERR = 0;
    const double D = branch_density(I, T, P);
    FS.IERR = D == 0.0 ? 2 : 0;
    return D;
}

// Within some 1e-11 K of the critical point the saturated densities step by up to 1e-3 of themselves from one
// double to the next, too coarsely for the root finder's tolerance: a dew pressure with a fractional power of
// TC - T (R404A's) falls by 1e-7 of itself in one rounding of T, which the flat isotherm there spreads over the
// density, and an equation whose phases close in with a small power of the distance (D5's) still has them 1e-4
// apart there. Bisection on the side of D narrows [TLO, THI] to two neighbouring doubles, and the nearer of the
// two is the temperature of D to one rounding: false where the ends do not bracket D, or a state between them is
// not found.
bool bisected_t(int I, double D, double TLO, double THI, double& T) {
    double a = TLO, b = THI;
    const double fa = line_density(I, a) - D;
    if (FS.IERR != 0) return false;
    const double fb = line_density(I, b) - D;
    if (FS.IERR != 0 || fa * fb > 0.0) return false;
    double ra = fa, rb = fb;
    for (int k = 0; k < 200 && std::nextafter(a, b) != b; ++k) {
        const double m = 0.5 * (a + b);
        const double dm = line_density(I, m);
        if (FS.IERR != 0) return false;
        const bool on_a = (dm - D) * fa > 0.0;
        (on_a ? a : b) = m;
        (on_a ? ra : rb) = dm - D;
    }
    // Neighbouring doubles, and D within the step between their densities (not at a jump of the line).
    if (std::nextafter(a, b) != b || std::fmin(std::fabs(ra), std::fabs(rb)) > 1.0e-3 * D) return false;
    T = std::fabs(ra) < std::fabs(rb) ? a : b;
    return true;
}

// The temperature whose saturated density of phase I (as SATT finds it, or its own line where that stands
// alone) equals D. False, with FS.IERR set, when no temperature of the saturation range has it.
bool bracketed_t(int I, double D, double& T, double& P, double& D2) {
    const int i = FS.IFLUID;
    double TLO = FS.TTRP[i], THI = FS.TC[i];
    if (FS.TLIQL[i] != 0.0) {
        if (FS.DHIGH[i] < FS.DC[i])
            THI = FS.TLIQL[i];
        else if (D > FS.DC[i]) {
            if (D <= FS.DHIGH[i])
                TLO = FS.TLIQL[i];
            else
                THI = FS.TLIQL[i];
        }
    }
    // A liquid denser than at the triple point: on the branch above the density maximum.
    if (I == 1 && D > FS.DLTRP[i]) {
        double TMX, DMX;
        SATDMX(TMX, DMX);
        TLO = std::fmax(TLO, TMX);
    }
    // Between the equation's own critical temperature, where that lies below TC, and TC both phases have its
    // critical density: no density is found on that flat stretch.
    if (full_refinement(THI)) {
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        THI = std::fmin(THI, TCE);
    }
    // Relative: saturated-vapour densities reach down to 1e-10 mol/dm3. Within some 1e-5 of the critical point
    // SATT's densities carry rounding of up to 1e-7: there the search settles for that.
    // The trial states are part of the search: SATD writes the one message if it fails.
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    bool rounded = false;
    {
        const Searching quiet;
        // Where no simultaneous step settles the state afterwards (the bubble and dew lines), the steep pressure
        // of a stiff liquid asks for its density to 1e-12: 5e-10 would leave the pressure 1e-8 off.
        const bool settled = FS.MAXWFL[i] > 0.0 && FS.PLTRP[i] == FS.PVTRP[i];
        FS.IERR = 2;
        if (!settled) T = SOLV1(D, THI, TLO, 1.0e-12 * D, I, line_density);
        if (FS.IERR == 2) T = SOLV1(D, THI, TLO, RELTOL(D), I, line_density);
        if (FS.IERR == 2) T = SOLV1(D, THI, TLO, 1.0e-7 * D, I, line_density);
        if (FS.IERR == 2) {
            rounded = bisected_t(I, D, TLO, THI, T);
            FS.IERR = rounded ? 0 : 2;
        }
    }
    FS.MSGON = msgon;
    if (FS.IERR != 0) {
        T = 0.0;
        return false;
    }
    if (line_alone(T)) {
        // The phase's own pressure: its line's, or at a temperature rounded to the step, the equation's at D.
        if (rounded)
            P = PFNDA(T, D);
        else
            P2PEQ(I, T, P);
        // The other phase on its own branch at its own line's pressure, as SATT gives it (0 where that branch
        // does not reach it): for a blend whose bubble and dew lines are one (SES36) it is the other saturated
        // phase; for the others SATD drops it.
        const int J = 3 - I;
        double PJ = 0.0;
        P2PEQ(J, T, PJ);
        D2 = branch_density(J, T, PJ);
        FS.IERR = 0;
        return true;
    }
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    P = I == 1 ? PL : PV;
    D2 = I == 1 ? DV : DL;
    return true;
}

// The equation's saturated density of phase I at T, between TC and its critical temperature.
double gap_density(int I, double T) {
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    double DL = 0.0, DV = 0.0;
    if (!equilibrium(T, DL, DV)) return DCE;
    return I == 1 ? DL : DV;
}

// A density between the two phases at TC, for an equation whose critical point lies above TC: its saturation
// temperature lies between TC and the equation's critical temperature.
bool gap_t(int I, double D, double& T, double& P, double& D2) {
    const int i = FS.IFLUID;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    if (TCE - FS.TC[i] <= 1.0e-12 * TCE) {
        // So close above TC that no temperature lies between them: the critical point itself. (1e-6 of TCE is far
        // too close to call that: R227EA's TCE lies 2.8e-7 above TC, and at 1e-7 below TCE its phases are still
        // 0.5 % apart.)
        T = TCE;
    } else {
        // So near the critical point the equilibrium densities are resolved to some 1e-7 only.
        T = SOLV1(D, TCE, FS.TC[i], 1.0e-7 * D, I, gap_density);
        if (FS.IERR != 0) {
            // Where they are rounded more coarsely still, or where the approach to TCE changes from the states
            // found to those drawn in towards the critical density (R125's vapour 0.3 % below DCE), the secant
            // steps meet equal values: bisection narrows the bracket to a rounding of T, and the state is taken
            // where its density lies within 1e-6 of D.
            double a = FS.TC[i], b = TCE;
            const double fa = gap_density(I, a) - D;
            double ra = fa, rb = gap_density(I, b) - D;
            if (fa * rb > 0.0) {
                T = 0.0;
                return false;
            }
            for (int k = 0; k < 200 && std::nextafter(a, b) != b; ++k) {
                const double m = 0.5 * (a + b), rm = gap_density(I, m) - D;
                if (rm * fa > 0.0)
                    a = m, ra = rm;
                else
                    b = m, rb = rm;
            }
            T = std::fabs(ra) < std::fabs(rb) ? a : b;
            FS.IERR = 0;
            if (std::fmin(std::fabs(ra), std::fabs(rb)) > 1.0e-6 * D) {
                FS.IERR = 2;
                T = 0.0;
                return false;
            }
        }
    }
    double DL = 0.0, DV = 0.0;
    if (!equilibrium(T, DL, DV)) DL = DV = DCE;  // at the critical point itself
    P = PFNDA(T, DV);
    D2 = I == 1 ? DV : DL;
    return true;
}

}  // namespace

void SATD(double& T, double& P, double& D2, int /*KSAT*/, double D) {
    const int i = FS.IFLUID;
    T = P = D2 = 0.0;
    clear_record();
    FS.IERR = 0;
    const bool msgon = FS.MSGON;
    if (D < FS.DVTRP[i]) {
        if (!searching) MESSAGE(" ***   SATD: D < DTRP VAPOR ***");
        FS.IERR = 1;
        return;
    }
    // Above DLTRP only where the saturated liquid grows denser above the triple point (water's, up to its density
    // maximum near 277 K).
    double TMX = FS.TLOW[i], DMX = FS.DLTRP[i];
    if (D > FS.DLTRP[i]) SATDMX(TMX, DMX);
    if (D > DMX) {
        if (!searching) MESSAGE(" ***   SATD: INPUT DENSITY > DTRP LIQUID ***");
        FS.IERR = 1;
        return;
    }
    const double MAXW = FS.MAXWFL[i], TC = FS.TC[i];
    double TCE = TC, DCE = FS.DC[i], PCE = FS.PC[i];
    if (full_refinement(TC)) CRITEQ(TCE, DCE, PCE);
    const int I = SATDPH(D);
    // A liquid denser than at the triple point has two saturation temperatures, on either side of the density
    // maximum: the state is the warmer one, on the branch that goes on to TC, where the liquid line continues the
    // one below DLTRP (and the isochore above it is single-phase).
    Satd how = MAXW > 0.0 && D <= FS.DLTRP[i] ? gibbs_t(I, D, T, P, D2) : Satd::BRACKET;
    if (how == Satd::ACCEPT && !(MAXW < 1.0 && T >= MAXW * TC)) {
        // The secant steps stop at 1e-6 K, which leaves the other phase some 1e-7 off at low pressures: the
        // simultaneous steps settle both. A state at or above TC is no saturation state.
        if (T < TC && coexist_d(I, D, T, D2) && near_vapour_pressure(T, PFNDA(T, I == 1 ? D2 : D)))
            P = PFNDA(T, I == 1 ? D2 : D);
        else
            how = Satd::BRACKET;
    }
    // Where the iteration does not settle (a stiff liquid isochore near 0.01 MPa, say), the bracketed search on
    // SATT's densities still finds the state.
    if (how == Satd::FAILED) how = Satd::BRACKET;
    if (how == Satd::BRACKET) {
        // Not bracketed below TC: the density may lie between the two phases at TC, for an equation whose
        // critical point lies above it.
        const bool above_tc =
            !bracketed_t(I, D, T, P, D2) && FS.IERR == 1 && TCE > TC && full_refinement(TC) && gap_t(I, D, T, P, D2);
        if (T == 0.0) {
            // No saturation temperature has this density: nothing is evaluated at T = 0.
            T = P = D2 = 0.0;
            clear_record();
            if (!searching) MESSAGE(" ***   SATD: FAILED TO CONVERGE ***");
            FS.IERR = 2;
            FS.MSGON = msgon;
            return;
        }
        if (!above_tc && MAXW > 0.0 && FS.PLTRP[i] == FS.PVTRP[i] && coexist_d(I, D, T, D2))
            P = PFNDA(T, I == 1 ? D2 : D);
    }
    // Within 1 % of TC the state found is settled on the integrated Gibbs energy, as SATT's (closer than 1e-7 to
    // the equation's critical temperature its equilibrium's own steps do that).
    if (MAXW > 0.0 && FS.PLTRP[i] == FS.PVTRP[i] && full_refinement(T) && T > 0.99 * TC && T <= TCE * (1.0 - 1.0e-7) &&
        D2 != 0.0 && coexist_d_fine(I, D, T, D2))
        P = PFNDA(T, I == 1 ? D2 : D);
    // Air's phases at one temperature have different pressures: only the given phase is a saturation state.
    if (FS.PLTRP[i] != FS.PVTRP[i]) D2 = 0.0;
    const double DL = I == 1 ? D : D2, DV = I == 1 ? D2 : D;
    clear_record();  // the searches' trial states leave theirs
    if (DV != 0.0) vapour_record(T, DV);
    if (DL != 0.0) {
        if (beyond_dhigh(DL) && DV != 0.0)
            liquid_clap(T, DV, DL);
        else
            liquid_record(T, DL);
    }
    FS.MSGON = msgon;
}

bool SATNOLIQ(double T) {
    double PL = 0.0;
    P2PEQ(1, T, PL);
    return at_phase_pressures(T) && PL > 0.0 && no_liquid(T, PL);
}

void SATTQ(double& PV, double& PL, double& DV, double& DL, double T) {
    const Searching quiet;
    SATT(PV, PL, DV, DL, 0, T);
}

void SATDQ(double& T, double& P, double& D2, double D) {
    const Searching quiet;
    SATD(T, P, D2, 0, D);
}

void SATDMX(double& TMX, double& DMX) {
    const int i = FS.IFLUID;
    if (FS.TDLMX[i] == 0.0) {
        const Searching quiet;
        const int ierr = FS.IERR;
        double a = FS.TLOW[i], da = FS.DLTRP[i];
        FS.TDLMX[i] = a;
        FS.DLMX[i] = da;
        // Up in steps of 0.5 K while the liquid grows denser, then golden sections on the last three steps.
        const double h = 0.5;
        double b = a + h, db = b < FS.TC[i] ? line_density(1, b) : 0.0;
        if (FS.IERR == 0 && db > da) {
            double c = b + h, dc = line_density(1, c);
            for (int k = 0; k < 400 && FS.IERR == 0 && dc > db; ++k) {
                a = b, b = c, db = dc;
                c = b + h;
                dc = line_density(1, c);
            }
            const double g = 0.5 * (3.0 - std::sqrt(5.0));
            double lo = a, hi = c;
            double x1 = lo + g * (hi - lo), x2 = hi - g * (hi - lo);
            double d1 = line_density(1, x1), d2 = line_density(1, x2);
            for (int k = 0; k < 80 && hi - lo > 1.0e-9 * hi; ++k) {
                if (d1 > d2) {
                    hi = x2, x2 = x1, d2 = d1;
                    x1 = lo + g * (hi - lo);
                    d1 = line_density(1, x1);
                } else {
                    lo = x1, x1 = x2, d1 = d2;
                    x2 = hi - g * (hi - lo);
                    d2 = line_density(1, x2);
                }
            }
            if (FS.IERR == 0) {
                FS.TDLMX[i] = d1 > d2 ? x1 : x2;
                FS.DLMX[i] = std::fmax(d1, d2);
            }
        }
        FS.IERR = ierr;
    }
    TMX = FS.TDLMX[i];
    DMX = FS.DLMX[i];
}

int SATDPH(double D) {
    const int i = FS.IFLUID, ierr = FS.IERR;
    const double TC = FS.TC[i];
    // Where saturation is the equation's, its own critical density (it differs from DC for equations reduced by
    // other values); where it is at the phase pressures, the density at which the bubble and dew lines meet at TC,
    // the equation's at PC; DC otherwise.
    double split = FS.DC[i];
    if (full_refinement(TC)) {
        double TCE, PCE;
        CRITEQ(TCE, split, PCE);
    } else if (line_alone(TC)) {
        double PL = 0.0, PV = 0.0, DL = 0.0, DV = 0.0;
        P2PEQ(1, TC, PL);
        P2PEQ(2, TC, PV);
        if (phases_at_pressures(TC, PL, TC, PV, DL, DV)) split = 0.5 * (DL + DV);
    }
    FS.IERR = ierr;
    return D >= split ? 1 : 2;
}

namespace {

// Newton steps on (dP/dD)_T = 0 and (d2P/dD2)_T = 0 from (T, D), the Jacobian by central differences: true, with
// T and D updated, when they settle.
bool inflection(double& T, double& D) {
    bool converged = false;
    for (int pass = 1; pass <= 50 && !converged; ++pass) {
        const double f1 = DPDD1(T, D), f2 = DPDD2(T, D);
        const double hT = 1.0e-6 * T, hD = 1.0e-6 * D;
        const double a = (DPDD1(T + hT, D) - DPDD1(T - hT, D)) / (2.0 * hT);
        const double b = (DPDD1(T, D + hD) - DPDD1(T, D - hD)) / (2.0 * hD);
        const double c = (DPDD2(T + hT, D) - DPDD2(T - hT, D)) / (2.0 * hT);
        const double d = (DPDD2(T, D + hD) - DPDD2(T, D - hD)) / (2.0 * hD);
        const double det = a * d - b * c;
        if (det == 0.0 || !std::isfinite(det)) return false;
        const double stepT = std::clamp((-f1 * d + b * f2) / det, -0.02 * T, 0.02 * T);
        const double stepD = std::clamp((-a * f2 + c * f1) / det, -0.1 * D, 0.1 * D);
        T += stepT;
        D += stepD;
        converged = std::fabs(stepT) <= 1.0e-11 * T && std::fabs(stepD) <= 1.0e-9 * D;
    }
    return converged;
}

// The density within 20 % of D where the isotherm T falls most steeply: 0 where it rises throughout (no more than
// the rounding of its slope below zero), as it does through the critical point.
double falling_density(double T, double D) {
    const double floor = -1.0e-10 * FS.R[FS.IFLUID] * T;
    double worst = floor, at = 0.0;
    for (int k = 0; k <= 80; ++k) {
        const double d = D * (0.8 + 0.4 * k / 80.0);
        const double slope = DPDD1(T, d);
        if (slope < worst) worst = slope, at = d;
    }
    return at;
}

}  // namespace

void CRITEQ(double& TCE, double& DCE, double& PCE) {
    const int i = FS.IFLUID;
    if (FS.TCEQ[i] == 0.0) {
        const double TC = FS.TC[i], DC = FS.DC[i];
        const bool idealg = FS.IDEALG;
        FS.IDEALG = false;
        double T = TC, D = DC;
        bool converged = inflection(T, D);
        // An equation whose critical isotherm is flat over a wide range of densities (chlorine's) can have other
        // points of zero slope and curvature a little below its critical temperature, inside the two phases:
        // there the isotherm still falls at other densities. The steps again from the steepest of them, until
        // the isotherm rises throughout.
        for (int k = 0; k < 8 && converged; ++k) {
            const double DF = falling_density(T, D);
            if (DF == 0.0) break;
            double t = T, d = DF;
            if (!inflection(t, d) || !(t > T)) break;
            T = t;
            D = d;
        }
        // A point far from the reducing one is some other feature of the surface, not its critical point.
        if (converged && std::fabs(T / TC - 1.0) < 0.05 && std::fabs(D / DC - 1.0) < 0.2) {
            FS.TCEQ[i] = T;
            FS.DCEQ[i] = D;
            FS.PCEQ[i] = PFNDA(T, D);
        } else {
            FS.TCEQ[i] = TC;
            FS.DCEQ[i] = DC;
            FS.PCEQ[i] = FS.PC[i];
        }
        FS.IDEALG = idealg;
    }
    TCE = FS.TCEQ[i];
    DCE = FS.DCEQ[i];
    PCE = FS.PCEQ[i];
}

bool SATTEQ(double T, double& DL, double& DV) {
    const int i = FS.IFLUID;
    if (!full_refinement(std::fmin(T, FS.TC[i]))) return false;
    if (SATQT(T, DL, DV)) return true;
    double dl = 0.0, dv = 0.0;
    if (T <= FS.TC[i]) {
        D2PEQ(1, T, dl);
        D2PEQ(2, T, dv);
    }
    // The merged critical state is no pair of coexisting densities.
    if (!equilibrium(T, dl, dv) || !(dl > dv)) return false;
    if (T >= FS.TC[i]) settle_t(T, dl, dv);
    DL = dl;
    DV = dv;
    clear_record();
    vapour_record(T, DV);
    liquid_record(T, DL);
    return true;
}

void CLAP(double& SL, double& HL, double& UL, double SV, double HV, double DV, double DL, double T) {
    const int i = FS.IFLUID;
    SL = HL = UL = 0.0;
    if (T > FS.TC[i]) {
        std::string n = FS.FLNAME[i] + "        ";
        SCRWRITE("  *** CLAP:  TSAT " + FMTF(T, 9, 4) + " > TC " + FMTF(FS.TC[i], 9, 4) + " for " + n.substr(0, 8) +
                 " ***");
        return;
    }
    const double h = 0.01;
    double P0 = 0.0, Pm2 = 0.0, Pm1 = 0.0, Pp1 = 0.0, Pp2 = 0.0;
    P2PEQ(1, T, P0);
    const bool below = T - 2.0 * h >= FS.TLOW[i];
    const bool above = T + 2.0 * h <= FS.TC[i];
    if (below) {
        P2PEQ(1, T - 2.0 * h, Pm2);
        P2PEQ(1, T - h, Pm1);
    }
    if (above) {
        P2PEQ(1, T + h, Pp1);
        P2PEQ(1, T + 2.0 * h, Pp2);
    }
    // Slope of the vapour-pressure curve: one-sided at the ends of the range, central (fourth order) inside.
    double dPdT;
    if (!below)
        dPdT = (4.0 * Pp1 - Pp2 - 3.0 * P0) / (2.0 * h);
    else if (!above)
        dPdT = (3.0 * P0 - 4.0 * Pm1 + Pm2) / (2.0 * h);
    else
        dPdT = (8.0 * Pp1 - Pp2 - 8.0 * Pm1 + Pm2) / (12.0 * h);
    SL = SV + 1000.0 * dPdT * (1.0 / DL - 1.0 / DV);
    HL = HV - 1000.0 * dPdT * (1.0 / DV - 1.0 / DL) * T;
    UL = HL - 1000.0 * P0 / DL;
}
