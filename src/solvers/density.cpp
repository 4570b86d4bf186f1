#include "solvers/density.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "eos/fundeq.h"
#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solvers/bounds.h"
#include "solvers/saturation.h"
#include "solvers/seams.h"
#include "solvers/solve.h"

namespace {

// Converged at the pressure or at the density step; the last pass's density is the result.
enum class Newton { CONVERGED, FAILED };

// Halley-corrected Newton passes on P(T, D) = P from D (updated in place).
Newton newton_passes(double& D, double T, double P) {
    const int i = FS.IFLUID;
    for (int k = 1; k <= 30; ++k) {
        const double dP = PFNDA(T, D) - P;
        // Relative: vapour pressures reach down to 1e-10 MPa, where an absolute limit would accept any density.
        if (std::fabs(dP) <= 5.0e-10 * std::fabs(P)) return Newton::CONVERGED;
        if (FS.IERR != 0 && k > 10) return Newton::FAILED;
        const double P1 = DPDD1(T, D);
        const double P2 = DPDD2(T, D);
        double step = dP / (0.5 * P2 * dP / P1 - P1);
        // Far from the root the curvature term can mislead; plain Newton is safer for large steps.
        if (std::fabs(step) > 15.0) step = -dP / P1;
        const double Dold = D;
        D = Dold + step;
        if (D <= 0.0) D = Dold - dP / P1;
        if (D <= 0.0 || D > 3.0 * FS.DHIGH[i]) return Newton::FAILED;
        if (std::fabs(step / D) <= 5.0e-10) return Newton::CONVERGED;
    }
    return Newton::FAILED;
}

// The last equilibrium found, for the searches along an isotherm (tables, P,H and P,S iterations) that ask for it
// again and again. It stands while the slot and T are the same and the equation still gives both phases the
// pressures it gave them, which a reload with other coefficients would not.
struct Equilibrium {
    int slot = -1;
    double T = 0.0, DL = 0.0, DV = 0.0, PL = 0.0, PV = 0.0;
};
Equilibrium last_equilibrium;

// The equation's own coexisting densities at T (SATTEQ), the saturation record left as it was.
bool equation_saturation(double T, double& DL, double& DV) {
    Equilibrium& e = last_equilibrium;
    if (e.slot == FS.IFLUID && e.T == T && PFNDA(T, e.DL) == e.PL && PFNDA(T, e.DV) == e.PV) {
        DL = e.DL;
        DV = e.DV;
        return true;
    }
    const double record[6] = {FS.UVSAT, FS.ULSAT, FS.HVSAT, FS.HLSAT, FS.SVSAT, FS.SLSAT};
    const bool found = SATTEQ(T, DL, DV);
    FS.UVSAT = record[0], FS.ULSAT = record[1], FS.HVSAT = record[2];
    FS.HLSAT = record[3], FS.SVSAT = record[4], FS.SLSAT = record[5];
    if (found) e = {FS.IFLUID, T, DL, DV, PFNDA(T, DL), PFNDA(T, DV)};
    return found;
}

// The vapour-pressure equations meet the equation's own saturation pressure to within some 5e-4 up to 0.98 TC,
// to 1e-1 above it (R13's). Outside these bands the phase follows from them alone.
double ancillary_band(double T) { return T < 0.98 * FS.TC[FS.IFLUID] ? 2.0e-3 : 0.2; }

// The bracket of a subcritical search, or false when the liquid is asked of an equation that does not reach it.
bool subcritical_bracket(int KPH, double T, double P, double& DLO, double& DHI) {
    const int i = FS.IFLUID;
    // A vapour at a pressure below DLOW R T still lies in the range: the lower end goes down to half the ideal-gas
    // density, where the pressure is surely below P.
    const double DGAS = std::fmin(FS.DLOW[i], 0.5 * P / (FS.R[i] * T));
    bool liquid = KPH == 1;
    if (KPH != 1 && KPH != 2) {
        double PS = 0.0;
        P2PEQ(1, T, PS);
        // Close to the vapour pressure the stable phase is the one on the side of the equation's own saturation
        // pressure, where saturation is refined to it: each phase's search is bracketed by its coexisting density.
        double DL = 0.0, DV = 0.0;
        if (std::fabs(P - PS) <= ancillary_band(T) * PS && equation_saturation(T, DL, DV)) {
            if (P > PFNDA(T, DV)) {
                DLO = DL;
                DHIGH2(T, P, DHI);
            } else {
                DLO = DGAS;
                DHI = DV;
            }
            return true;
        }
        // 5e-10 MPa above the vapour pressure; below 1e-6 MPa, where that would be a sizeable part of it (or
        // several times it), 5e-4 of it.
        liquid = P > PS + std::fmin(5.0e-10, 5.0e-4 * PS);
    }
    if (liquid) {
        if (FS.DHIGH[i] < FS.DC[i]) return false;
        double DL = 0.0;
        D2PEQ(1, T, DL);
        DLO = 0.95 * DL;
        DHIGH2(T, P, DHI);
    } else {
        DLO = DGAS;
        if (FS.DHIGH[i] > FS.DC[i] || T < FS.TLIQL[i]) {
            double DV = 0.0;
            D2PEQ(2, T, DV);
            DHI = 1.05 * DV;
        } else {
            DHI = FS.DHIGH[i];
        }
    }
    return true;
}

// Between TC and the equation's own critical temperature, where that lies above TC, the isotherm still has its two
// phases: the bracket of the phase asked for (KPH 1 or 2) or, for any other KPH, of the phase stable at P. False
// outside that band. The saturation record is left as it was.
bool two_phase_bracket_above_tc(int KPH, double T, double P, double& DLO, double& DHI) {
    const int i = FS.IFLUID;
    if (T > 1.01 * FS.TC[i]) return false;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    if (T >= TCE) return false;
    double DL = 0.0, DV = 0.0;
    if (!equation_saturation(T, DL, DV)) return false;
    const bool liquid = KPH == 1 || (KPH != 2 && P > PFNDA(T, DV));
    if (liquid) {
        DLO = DL;
        DHIGH2(T, P, DHI);
    } else {
        DLO = std::fmin(FS.DLOW[i], 0.5 * P / (FS.R[i] * T));
        DHI = DV;
    }
    return true;
}

// At or above TC the critical isochore splits the gas-like from the liquid-like densities.
void supercritical_bracket(double T, double P, double& DLO, double& DHI) {
    const int i = FS.IFLUID;
    const double DGAS = std::fmin(FS.DLOW[i], 0.5 * P / (FS.R[i] * T));
    if (FS.DHIGH[i] < FS.DC[i]) {
        DLO = DGAS;
        DHIGH2(T, P, DHI);
    } else if (P < PFNDA(T, FS.DC[i])) {
        DLO = DGAS;
        DHI = FS.DC[i];
    } else {
        DLO = FS.DC[i];
        DHIGH2(T, P, DHI);
    }
}

// Where the single-phase root is sought by Newton steps before the bracketed search: the start is the ideal-gas
// density for a gas-like root, the ancillary saturated liquid below TC, and the lower end of the bracket above TC
// (the critical density, whose state the choice of the bracket has just evaluated, or the coexisting liquid).
double newton_start(double T, double P, double DLO, double DHI) {
    const int i = FS.IFLUID;
    double D = P / (FS.R[i] * T);
    if (DLO >= FS.DC[i]) {
        D = DLO;
        if (T < FS.TC[i]) D2PEQ(1, T, D);
    }
    return std::clamp(D, DLO, DHI);
}

// Halley-corrected Newton steps on P(T, D) = P that stay inside the bracket [DLO, DHI] and on the mechanically
// stable part of the isotherm. They converge cubically, so a step below 1e-4 of the density whose size shows that
// rate leaves an error far below 1e-14 of it; one below 1e-9 is taken as it is. False (nothing printed, IERR
// untouched by a failure) when they leave the stable part, meet an equation error or do not settle in 8 steps.
bool newton_in_bracket(double T, double P, double DLO, double DHI, double& D) {
    const int i = FS.IFLUID;
    double x = newton_start(T, P, DLO, DHI), prev = 1.0;
    // On the liquid side a step may overshoot the top of the bracket on the way to a root below it. A root above
    // it is left to the search, which then takes its own Newton steps from the top.
    const double top = DLO >= FS.DC[i] ? 3.0 * FS.DHIGH[i] : DHI;
    int outside = 0;
    for (int k = 1; k <= 8; ++k) {
        FUNDSET(FS.TC[i] / T, x / FS.DC[i]);  // the three orders of one step in one pass over the terms
        const double dP = PFNDA(T, x) - P;
        const double P1 = DPDD1(T, x), P2 = DPDD2(T, x);
        if (FS.IERR != 0 || !(P1 > 0.0)) break;
        const double newton = -dP / P1;
        double step = dP / (0.5 * P2 * dP / P1 - P1);
        // Far from the root the curvature term can turn the step round or blow it up: the plain step then.
        if (!(step * newton > 0.0) || std::fabs(step) > 2.0 * std::fabs(newton)) step = newton;
        double next = x + step;
        // A step out of the bracket goes halfway to the end it crossed and proves nothing about convergence; a
        // root the steps keep heading out for is left to the search.
        const bool inside = next > DLO && next < top;
        if (!inside && ++outside == 2) break;
        if (!inside) next = 0.5 * (x + (next <= DLO ? DLO : top));
        const double rel = std::fabs((next - x) / next);
        if (inside && (rel <= 1.0e-9 || (k >= 2 && rel <= 1.0e-4 && rel * rel * rel <= 1.0e-14 * prev * prev))) {
            if (next > DHI) break;
            D = next;
            return true;
        }
        prev = rel;
        x = next;
    }
    FS.IERR = 0;
    return false;
}

// Around the critical point the isotherm is so flat that a pressure met to 5e-10 of itself leaves the density
// uncertain by up to some 1e-3 of it, and just below the equation's own critical temperature TCE it carries a loop
// whose extremes lie within rounding of each other. Within 2e-3 of TCE, and between TCE and TC where TC (a
// reducing value) lies above it and the isotherm rises throughout, the density is therefore found on the
// equation's own branches of the isotherm, each to the last bits of the density.
bool near_critical(double T) {
    const int i = FS.IFLUID;
    if (FS.DHIGH[i] < FS.DC[i]) return false;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    return std::fabs(T / TCE - 1.0) <= 2.0e-3 || (T >= TCE && T <= FS.TC[i]);
}

// The root of P(T, D) = P between DA, where the pressure lies below P, and DB, where it lies above (DA < DB, the
// isotherm rising between them), to the density's last bits: Newton steps from the critical density (or the
// middle) while they stay inside the shrinking bracket and at least halve the step before them, halving of the
// bracket otherwise (near the critical point, where P - PC grows as the cube of D - DC and Newton steps shrink by
// a third only). False when the ends do not bracket P or the equation fails on the way.
bool rising_root(double T, double P, double DA, double DB, double DCE, double& D) {
    double lo = DA, hi = DB;
    const double flo = PFNDA(T, lo) - P, fhi = PFNDA(T, hi) - P;
    if (FS.IERR != 0) return false;
    if (flo == 0.0 || fhi == 0.0) return D = flo == 0.0 ? lo : hi, true;
    if (!(flo < 0.0) || !(fhi > 0.0)) return false;
    double x = DCE > lo && DCE < hi ? DCE : 0.5 * (lo + hi);
    double f = PFNDA(T, x) - P, slope = DPDD1(T, x);
    double step = hi - lo, before = step;
    for (int pass = 0; pass < 300 && FS.IERR == 0; ++pass) {
        if (f == 0.0) return D = x, true;
        (f < 0.0 ? lo : hi) = x;
        const bool newton =
            slope > 0.0 && x - f / slope > lo && x - f / slope < hi && std::fabs(2.0 * f) <= std::fabs(before * slope);
        before = step;
        const double next = newton ? x - f / slope : 0.5 * (lo + hi);
        step = std::fabs(next - x);
        if (next <= lo || next >= hi || next == x) break;
        x = next;
        f = PFNDA(T, x) - P;
        slope = DPDD1(T, x);
        if (step <= 2.0 * DBL_EPSILON * x || hi - lo <= 4.0 * DBL_EPSILON * hi) break;
    }
    if (FS.IERR != 0) return false;
    // The last point and the bracket's ends: the one nearest P.
    D = x;
    double best = std::fabs(f);
    for (double e : {lo, hi}) {
        if (e == x) continue;
        const double fe = std::fabs(PFNDA(T, e) - P);
        if (fe < best) best = fe, D = e;
    }
    return FS.IERR == 0;
}

// Where the isotherm is flat about the root D at an inflection (on the critical isotherm P - PC grows as the cube
// of D - DC), the rounding of the pressure, some 1e-15 to 1e-13 of it, hides the root within a band of densities,
// and the end of a search is anywhere in it. The densities where the pressure lies 1e-12 of it below and above P
// stand clear of that band on either side, and about an inflection between them (the curvature changes sign) the
// root lies midway: that midpoint replaces D where the band is wider than 1e-8 of the density and the two lie at
// like distances from D. Near a spinodal the curvature keeps its sign, the midpoint would be off the root, and D
// stands. The crossings are sought within the stretch [LO, HI] and no farther than 1e-3 of D.
void centre_flat_root(double T, double P, double LO, double HI, double& D) {
    const double tau = 1.0e-12 * std::fabs(P), slope = DPDD1(T, D);
    if (slope > 0.0 && tau / slope <= 1.0e-8 * D) return;
    double cross[2];
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? -1.0 : 1.0, end = side == 0 ? LO : HI;
        // Out from D, doubling the step, until the pressure passes P -/+ tau; then bisection on that level.
        double inner = D, outer = D;
        bool passed = false;
        for (double h = 1.0e-7 * D; h <= 1.0e-3 * D; h *= 2.0) {
            outer = D + sign * h;
            if ((outer - end) * sign >= 0.0) return;
            if (sign * (PFNDA(T, outer) - P) >= tau) {
                passed = true;
                break;
            }
            inner = outer;
        }
        if (!passed || FS.IERR != 0) return void(FS.IERR = 0);
        for (int k = 0; k < 60 && std::fabs(outer - inner) > 1.0e-11 * D; ++k) {
            const double m = 0.5 * (inner + outer);
            (sign * (PFNDA(T, m) - P) >= tau ? outer : inner) = m;
        }
        cross[side] = 0.5 * (inner + outer);
    }
    const double below = D - cross[0], above = cross[1] - D, mid = 0.5 * (cross[0] + cross[1]);
    const bool inflection = DPDD2(T, cross[0]) * DPDD2(T, cross[1]) < 0.0;
    if (FS.IERR == 0 && inflection && std::fmax(below, above) <= 1.5 * std::fmin(below, above) &&
        std::fabs(PFNDA(T, mid) - P) <= tau && DPDD1(T, mid) > 0.0)
        D = mid;
    FS.IERR = 0;
}

// The density between DBAD, where the slope of the isotherm T is negative, and DGOOD, where it is positive, at
// which it turns: a spinodal, to 1e-12 of the density (the pressure there differs from the extreme's by far less
// than its rounding). Returned on the rising side.
double spinodal_between(double T, double DBAD, double DGOOD) {
    for (int k = 0; k < 100 && std::fabs(DGOOD - DBAD) > 1.0e-12 * DGOOD; ++k) {
        const double m = 0.5 * (DBAD + DGOOD);
        (DPDD1(T, m) > 0.0 ? DGOOD : DBAD) = m;
    }
    return DGOOD;
}

// The rising stretches of the isotherm T between DLO and DHI: [DLO, DHI] itself where the slope is positive at the
// equation's critical density and on a grid of 1e-2 of it from 0.9 to 1.1 times it; otherwise the stretches
// between the spinodals of each falling one, where P lies within the pressures of the falling stretches (else the
// one stretch of the isotherm on P's side of them). Some equations (chlorine's) carry more than one loop there, also a
// little above their critical temperature.
int rising_stretches(double T, double P, double DLO, double DHI, double DCE, double (&ends)[2][8]) {
    constexpr int N = 21;
    double d[N + 1];
    bool up[N + 1];
    bool any_down = false;
    int m = 0;
    for (int k = 0; k < N; ++k) {
        const double x = DCE * (0.9 + 0.01 * k);
        if (x <= DLO || x >= DHI) continue;
        d[m] = x;
        up[m] = DPDD1(T, x) > 0.0;
        any_down = any_down || !up[m];
        ++m;
    }
    // The loop just below the critical temperature is narrower than the grid: its middle is the critical density.
    if (DCE > DLO && DCE < DHI && !(DPDD1(T, DCE) > 0.0)) {
        int at = 0;
        while (at < m && d[at] < DCE) ++at;
        for (int k = m; k > at; --k) d[k] = d[k - 1], up[k] = up[k - 1];
        d[at] = DCE;
        up[at] = false;
        ++m;
        any_down = true;
    }
    int n = 0;
    ends[0][0] = DLO;
    if (!any_down) {
        ends[1][0] = DHI;
        return 1;
    }
    // A pressure above (below) every pressure of the grid's falling stretches and their neighbours lies on the
    // isotherm above (below) them alone: the spinodals are not needed.
    int first = 0, last = m - 1;
    while (up[first]) ++first;
    while (up[last]) --last;
    if (first > 0 && last < m - 1) {
        double pmin = PFNDA(T, d[first - 1]), pmax = pmin;
        for (int k = first; k <= last + 1; ++k) {
            const double pk = PFNDA(T, d[k]);
            pmin = std::fmin(pmin, pk);
            pmax = std::fmax(pmax, pk);
        }
        if (P > pmax) return ends[0][0] = d[last + 1], ends[1][0] = DHI, 1;
        if (P < pmin) return ends[1][0] = d[first - 1], 1;
    }
    double left = DLO;  // the start of the rising stretch in progress
    bool rising = true;
    double last_up = DLO;
    for (int k = 0; k < m; ++k) {
        if (rising && !up[k]) {
            if (n < 8) ends[0][n] = left, ends[1][n] = spinodal_between(T, d[k], last_up), ++n;
            rising = false;
        } else if (!rising && up[k]) {
            left = spinodal_between(T, d[k - 1], d[k]);
            rising = true;
        }
        if (up[k]) last_up = d[k];
    }
    if (!rising) {
        // The last falling stretch ends above the grid: its spinodal lies between its end and DHI.
        const double x = spinodal_between(T, d[m - 1], DHI);
        if (!(DPDD1(T, DHI) > 0.0)) return n;
        left = x;
    }
    if (n < 8) ends[0][n] = left, ends[1][n] = DHI, ++n;
    return n;
}

// The density at (T, P) on the equation's own isotherm near its critical point: the root of each rising stretch
// of the isotherm that reaches P. KPH 1 takes the densest, 2 the lightest; any other value the stable one: the
// lowest Gibbs energy for an equation whose saturation is its own phase equilibrium, else the side of the
// ancillary vapour pressure (the bubble and dew lines of the pseudo-pure fluids). Where the isotherm rises
// throughout that is its one root, whatever the phase asked for. False, FS.IERR 1, where no stretch reaches P.
bool critical_density(int KPH, double T, double P, double& D) {
    const int i = FS.IFLUID;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    const double DGAS = std::fmin(FS.DLOW[i], 0.5 * P / (FS.R[i] * T));
    double DTOP = 0.0;
    DHIGH2(T, P, DTOP);
    if (DTOP >= FS.DHIGH[i]) DTOP = FS.DHIGH[i] * (1.0 + EDGETOL);
    FS.IERR = 0;
    double ends[2][8];
    const int n = rising_stretches(T, P, DGAS, DTOP, DCE, ends);
    double roots[8];
    int m = 0;
    for (int k = 0; k < n && FS.IERR == 0; ++k)
        if (PFNDA(T, ends[0][k]) <= P && PFNDA(T, ends[1][k]) >= P &&
            rising_root(T, P, ends[0][k], ends[1][k], DCE, roots[m])) {
            centre_flat_root(T, P, ends[0][k], ends[1][k], roots[m]);
            ++m;
        }
    if (m == 0 || FS.IERR != 0) {
        FS.IERR = 1;
        D = 0.0;
        return false;
    }
    D = roots[0];
    if (KPH == 1) D = roots[m - 1];
    if (KPH == 1 || KPH == 2 || m == 1) return true;
    const double MAXW = FS.MAXWFL[i];
    if (MAXW > 0.0 && std::fmin(T, FS.TC[i]) <= MAXW * FS.TC[i]) {
        // At the same T and P the Gibbs energy is A + P/D: the residual of each root's pressure enters with it.
        double best = 0.0;
        for (int k = 0; k < m; ++k) {
            const double g = GFNDA(T, roots[k]) + 1000.0 * (P - PFNDA(T, roots[k])) / roots[k];
            if (k == 0 || g < best) best = g, D = roots[k];
        }
    } else {
        double PS = 0.0;
        P2PEQ(1, std::fmin(T, FS.TC[i]), PS);
        if (P > PS) D = roots[m - 1];
    }
    return true;
}

// The search stops where the pressure is met to 5e-10 of it (or 5e-10 MPa on the liquid side): Newton steps
// from there meet it to 1e-10, each kept only while it brings the pressure closer.
void met_to_1e10(double T, double P, double& D) {
    double f = PFNDA(T, D) - P;
    for (int k = 0; k < 4 && std::fabs(f) > 1.0e-10 * std::fabs(P); ++k) {
        const double slope = DPDD1(T, D);
        if (!(slope > 0.0) || FS.IERR != 0) break;
        const double x = D - f / slope, fx = PFNDA(T, x) - P;
        if (FS.IERR != 0 || !(std::fabs(fx) < std::fabs(f)) || !(x > 0.0)) break;
        D = x;
        f = fx;
    }
    FS.IERR = 0;
}

}  // namespace

bool NEWTONPT = true;

double DNEWT(double D0, double T, double P) {
    const int i = FS.IFLUID;
    if (FS.IDEALG) return P / (FS.R[i] * T);
    double D = D0;
    if (newton_passes(D, T, P) == Newton::FAILED) {
        FS.IERR = 2;
        ERRORFNC(" DNEWT");
        return 0.0;
    }
    if (T >= FS.TC[i]) return D;
    // Below TC the two roots of a subcritical isotherm lie on either side of DC; a step across is the other phase.
    const double DC = FS.DC[i];
    if ((D0 < DC && DC < D) || (D0 > DC && DC > D)) FS.IERR = 1;
    if (FS.IERR != 0) {
        ERRORFNC(" DNEWT");
        return 0.0;
    }
    return D;
}

double DOFPT(int KPH, double T, double P) {
    const int i = FS.IFLUID;
    if (FS.IDEALG) return P / (FS.R[i] * T);
    double DLO = 0.0, DHI = 0.0, D = 0.0;
    if (KPH != 1 && KPH != 2 && near_critical(T)) {
        critical_density(KPH, T, P, D);
        ERRORFNC(" DOFPT");
        return D;
    }
    if (T >= FS.TC[i]) {
        if (!two_phase_bracket_above_tc(KPH, T, P, DLO, DHI)) supercritical_bracket(T, P, DLO, DHI);
    } else if (!subcritical_bracket(KPH, T, P, DLO, DHI)) {
        FS.IERR = 1;
        ERRORFNC(" DOFPT");
        return 0.0;
    }
    // Not beyond the density bound, but to EDGETOL above it: a root a rounding above DHIGH is the state on it.
    if (DHI >= FS.DHIGH[i]) DHI = FS.DHIGH[i] * (1.0 + EDGETOL);
    // A gas-like root moves with the pressure in proportion: its pressure must be met to a relative tolerance. On
    // the liquid side the pressure's rounding exceeds a relative limit at low pressures, and the usual absolute
    // one already fixes the density far below 1e-10 relative.
    if (NEWTONPT && newton_in_bracket(T, P, DLO, DHI, D)) return D;
    const bool gaslike = DLO < FS.DC[i];
    D = SOLVX(P, T, DHI, DLO, gaslike ? RELTOL(P) : SOLVTOL(P), PFNDA);
    if (FS.IERR != 0) {
        // Within some 2 % of the equation's critical temperature the brackets of the ancillary densities can miss
        // the root (air's liquid below its critical point): the isotherm's own branches are searched before the
        // failure is reported.
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        const bool rescue = KPH != 1 && KPH != 2 && FS.DHIGH[i] >= FS.DC[i] && std::fabs(T / TCE - 1.0) <= 0.02;
        const bool msgon = FS.MSGON;
        if (rescue) FS.MSGON = false;
        D = DNEWT(DHI, T, P);
        FS.MSGON = msgon;
        if (rescue && FS.IERR != 0) {
            const int ierr = FS.IERR;
            if (critical_density(KPH, T, P, D)) return D;
            FS.IERR = ierr;
            ERRORFNC(" DNEWT");
        }
    }
    if (FS.IERR != 0)
        D = 0.0;
    else
        met_to_1e10(T, P, D);
    // A phase asked for near the critical point may come back from the brackets of the equation's own saturation
    // (drawn towards the critical density within 1e-7 of its temperature) in the unstable middle of the loop: the
    // branch's own root then, or a failure where no branch reaches P.
    if (FS.IERR == 0 && !(DPDD1(T, D) > 0.0) && near_critical(T)) critical_density(KPH, T, P, D);
    ERRORFNC(" DOFPT");
    return D;
}

double DOFT3(int I, double T) {
    double P = 0.0;
    P2PEQ(I, T, P);
    return DOFPT(1, T, P);
}

void D2PEQ(int IPHASE, double T, double& D) {
    if (IPHASE == 3) {
        D = DOFT3(3, T);
        return;
    }
    D2PANC(IPHASE, T, D);
}

double D2PEQF(int IPHASE, double T) {
    double D = 0.0;
    D2PEQ(IPHASE, T, D);
    return D;
}
