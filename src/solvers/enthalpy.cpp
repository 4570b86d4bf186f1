#include "solvers/enthalpy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/bounds.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "solvers/solve.h"
#include "solvers/tofd.h"
#include "solvers/seams.h"

namespace {

// Density (and, for H2PEQ, pressure) of the last state HOFPT, SOFPT, H2PEQ or S2PEQ found: the searches return
// only the temperature, and the solvers read these back right after.
double DLAST = 0.0;
double PLAST = 0.0;

// The phase HOFPT and SOFPT ask DOFPT for: 0 lets the vapour pressure decide; during a search of DTOFHP or DTOFPS
// on one side of the saturation state, 1 (compressed liquid) or 2 (superheated vapour), so that the end at the
// saturation temperature itself is that side's state.
int KPHISO = 0;

// SATH's survey of the saturated-vapour enthalpy, kept for the fluid (name and triple point) it was made for.
struct SathMemory {
    std::string name;
    double ttrp = 0.0;
    bool valid = false;
    double HVTOP = 0.0;   // at the top temperature of the saturation curve
    double HLTOP = 0.0;   // the liquid's there: lower where the equation's critical point lies above TC
    double HVMAX = 0.0;   // the largest value found along the curve
    double THVMAX = 0.0;  // where it was found
};
SathMemory SATHMEM;

std::string name8() {
    std::string n = FS.FLNAME[FS.IFLUID] + "        ";
    return n.substr(0, 8);
}

// The highest temperature of the saturation curve inside the range.
double saturation_top() {
    const int i = FS.IFLUID;
    double TX = FS.TC[i];
    if (TX > FS.THIGH[i]) TX = FS.THIGH[i];
    if (FS.DHIGH[i] < FS.DC[i] && TX > FS.TLIQL[i]) TX = FS.TLIQL[i];
    return TX;
}

// Where a saturation curve cut off below the critical point ends.
bool curve_cut(double& TE) {
    const int i = FS.IFLUID;
    if (!(FS.TC[i] > FS.THIGH[i] || FS.DHIGH[i] < FS.DC[i])) return false;
    TE = FS.DHIGH[i] < FS.DC[i] ? FS.TLIQL[i] : FS.THIGH[i];
    return true;
}

// The saturated-vapour enthalpy rises from the triple point, passes a maximum and falls towards TC: a walk down
// from the top with steps that reverse and halve whenever the enthalpy falls finds the maximum.
void survey_vapour_enthalpy() {
    const int i = FS.IFLUID;
    SCRWRITE(" Working ...");
    const double TX = saturation_top();
    SATHMEM.HVTOP = H2PEQ(2, TX);
    SATHMEM.HLTOP = FS.HLSAT;
    double HVMAX = SATHMEM.HVTOP;
    double step = (TX - FS.TLOW[i]) / 10.0;
    double t = TX - step, s = 1.0;
    for (;;) {
        const double Hold = HVMAX;
        HVMAX = H2PEQ(2, t);
        if (Hold > HVMAX) {
            s = -s;
            step /= 2.0;
        }
        t -= s * step;
        if (t > TX) {
            step /= 2.0;
            t = TX - step;
            s = 1.0;
            continue;
        }
        if (!(step > 0.005)) break;
    }
    SATHMEM.HVMAX = HVMAX;
    SATHMEM.THVMAX = t;
    SATHMEM.name = name8();
    SATHMEM.ttrp = FS.TTRP[i];
    SATHMEM.valid = true;
}

// Newton's method on (T, D) for the pressure P and the value X of the enthalpy (isH) or the entropy, from
// (T0, D0): each step costs one state, whose derivatives give the Jacobian
//   dH/dT = Cv + 1000 (dP/dT)/D      dH/dD = 1000 ((dP/dD)/D - T (dP/dT)/D^2)
//   dS/dT = Cv/T                     dS/dD = -1000 (dP/dT)/D^2
// The steps converge quadratically: once a full step s (the larger of its relative changes of T and D) follows a
// full step p, the error left after it is about s^3/p^2, and the step is taken as the last one when that is below
// 1e-15 (or s itself below 1e-10), without a state to confirm it. A step that would leave (TLO, THI) or the
// density range is shortened, and far from the state held to a fraction of T and D; a state that is not
// mechanically stable (unless `unstable` lets the steps pass through such states, for a caller that checks the
// root itself), or no convergence in 20 steps ends it without a result.
bool newton_td(bool isH, double X, double P, double TLO, double THI, double T0, double D0, double& T, double& D,
               bool unstable = false) {
    const int i = FS.IFLUID;
    // The density range to EDGETOL beyond its bounds: a state on DHIGH (the isochore's at PHIGH) is inside.
    const double DLO = FS.DLOW[i] * (1.0 - EDGETOL), DHI = FS.DHIGH[i] * (1.0 + EDGETOL);
    auto inside = [&](double t, double d) { return t > TLO && t < THI && d > DLO && d < DHI; };
    double t = T0, d = D0, prev = 0.0;  // prev: the last full step, 0 after a shortened one
    bool found = false;
    for (int k = 0; k < 20 && !found; ++k) {
        if (!inside(t, d)) break;
        const double f1 = PFNDA(t, d) - P;
        const double f2 = (isH ? HFNDA(t, d) : SFNDA(t, d)) - X;
        const double pt = DPDT(t, d), pd = DPDD1(t, d), cv = CVFNDA(t, d);
        if (FS.IERR != 0 || !std::isfinite(pd) || !(unstable || pd > 0.0)) break;
        const double xt = isH ? cv + 1000.0 * pt / d : cv / t;
        const double xd = isH ? 1000.0 * (pd / d - t * pt / (d * d)) : -1000.0 * pt / (d * d);
        const double det = pt * xd - pd * xt;
        if (!(std::fabs(det) > 0.0)) break;
        const double dt = -(f1 * xd - pd * f2) / det, dd = -(pt * f2 - xt * f1) / det;
        if (!std::isfinite(dt) || !std::isfinite(dd)) break;
        // Far from the state the steps are held to a fifth of T and a third of D; a step that would leave the
        // ranges is halved until it stays inside them, at most ten times.
        double lambda = std::min({1.0, 0.2 * t / std::fabs(dt), 0.3 * d / std::fabs(dd)});
        for (int h = 0; h < 10 && !inside(t + lambda * dt, d + lambda * dd); ++h) lambda *= 0.5;
        const double s = std::max(std::fabs(dt / t), std::fabs(dd / d));
        if (lambda == 1.0 && (s <= 1.0e-10 || (prev > 0.0 && s <= 1.0e-5 && s * s * s <= 1.0e-15 * prev * prev)))
            found = inside(t + dt, d + dd);
        prev = lambda == 1.0 ? s : 0.0;
        t += lambda * dt;
        d += lambda * dd;
    }
    FS.IERR = 0;
    if (!found) return false;
    T = t;
    D = d;
    return true;
}

// Near the critical point the isotherm is so flat that a density at (T, P) is fixed only to the pressure's
// tolerance divided by (dP/dD)_T, far more than 1e-9 of it: the searches along the isobar, whose every trial state
// is such a density, lose the enthalpy and entropy there, and DOFPT cannot confirm a root to 1e-9. In (T, D) the
// state is well determined all the same: at the critical point (dP/dD)_T = 0, but the Jacobian of (P, H) or
// (P, S) keeps the determinant -1000 T (dP/dT)^2 / D^2 (times 1/T for S). A root (T, D) of the Newton steps is
// the equilibrium state at (T, P) when it is mechanically stable and lies outside the equation's coexisting
// densities at T (none at or above its critical temperature); where those are not found within 1e-9 below it,
// when it lies on the same stable piece of the isotherm as the root DOFPT finds, which no state of falling
// pressure separates from it. Only for fluids whose saturation is the equation's own up to TC. Nothing it tries prints;
// the saturation record is kept.
bool equilibrium_root(double T, double D, double P) {
    if (!(DPDD1(T, D) > 0.0) || FS.IERR != 0) return false;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    if (T >= TCE) return true;
    const double record[6] = {FS.UVSAT, FS.ULSAT, FS.HVSAT, FS.HLSAT, FS.SVSAT, FS.SLSAT};
    double DL = 0.0, DV = 0.0;
    const bool dome = SATTEQ(T, DL, DV);
    FS.UVSAT = record[0], FS.ULSAT = record[1], FS.HVSAT = record[2];
    FS.HLSAT = record[3], FS.SVSAT = record[4], FS.SLSAT = record[5];
    FS.IERR = 0;
    if (dome) return DL > DV && (D <= DV || D >= DL);
    // No equilibrium found at T: further below the critical temperature than its search resolves (1e-9 of it,
    // where the coexisting densities merge), no decision.
    if (T < TCE * (1.0 - 1.0e-9)) return false;
    const double DP = DOFPT(0, T, P);
    if (FS.IERR != 0 || !(DP > 0.0)) return false;
    constexpr int N = 16;
    for (int k = 1; k < N; ++k)
        if (!(DPDD1(T, D + (DP - D) * k / N) > 0.0)) return false;
    return DPDD1(T, DP) > 0.0 && FS.IERR == 0;
}

// The fast path of DTOFHP and DTOFPS for a single-phase state: Newton steps on (T, D) from the saturation end
// (TS, DS) of the range (KPH 1 liquid, 2 vapour) moved along the isobar by its own slopes, or, above PC and below
// the triple-point pressure (KPH 0), from the state on the isobar at 1.2 TC (the middle of the range when that
// lies lower; above PC, for a value below the critical point's, halfway from the range's lower end to TC). The result
// must lie on that side's branch (the liquid denser, the vapour lighter than the saturated phase). Above PC it must lie
// where the search would look: at or above the temperature at which the isochore DHIGH reaches P, when that is the
// lower end (`dhigh_end`), which the pressure at (T, DHIGH) tells, as it rises with T; and near the critical
// temperature, where the equation's own critical point may lie above TC and its isobar cross a two-phase region, and
// below the triple-point pressure, it must be the root DOFPT finds at (T, P). Otherwise false, and the search runs as
// before. With `nearcritical` (after the search has failed near the critical point) the steps may pass through unstable
// states, and the last test is that of equilibrium_root instead of DOFPT's root, which so near the critical point is
// fixed only loosely. Nothing it tries prints.
bool fast_isobar(bool isH, double X, double P, double TLO, double THI, bool dhigh_end, int KPH, double XS, double TS,
                 double DS, double& T, double& D, bool nearcritical = false) {
    const int i = FS.IFLUID;
    double T0 = 0.5 * (TLO + THI), D0 = 0.0;
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    if (KPH != 0) {
        // dX/dT along the isobar is Cp (enthalpy) or Cp/T (entropy); dD/dT along it is -(dP/dT)/(dP/dD).
        const double cp = CPFNDA(TS, DS), pd = DPDD1(TS, DS), pt = DPDT(TS, DS);
        const double slope = isH ? cp : cp / TS;
        if (slope > 0.0 && pd > 0.0) {
            T0 = TS + (X - XS) / slope;
            D0 = DS - (T0 - TS) * pt / pd;
            // A state far from the saturation end: the straight line may leave the range. The liquid then starts
            // at the saturated liquid's density of the ancillary equation at T0 (a compressed liquid is barely
            // denser), the vapour at the ideal gas's, each kept on its side of the saturated phase.
            const double span = THI - TLO;
            T0 = std::clamp(T0, TLO + 0.01 * span, THI - 0.01 * span);
            if (KPH == 1 && !(D0 > DS && D0 < FS.DHIGH[i])) {
                D0 = DS;
                if (T0 < FS.TC[i]) D2PEQ(1, T0, D0);
                if (!(D0 > DS && D0 < FS.DHIGH[i])) D0 = 0.5 * (DS + FS.DHIGH[i]);
            }
            if (KPH == 2 && !(D0 > FS.DLOW[i] && D0 < DS)) D0 = std::min(P / (FS.R[i] * T0), 0.9 * DS);
        }
    } else {
        // The states asked for lie mostly within a few TC: the isobar's state at 1.2 TC is a nearer start than the
        // middle of a range that reaches far up. Above PC a value below the critical point's belongs to a
        // liquid-like state, reached more surely from the liquid-like side, halfway from the range's lower end to
        // TC: close above PC the isobar rises steeply at the pseudo-critical temperature, where steps from the
        // gas-like side lose the isobar.
        const double TL = 0.5 * (TLO + FS.TC[i]);
        if (1.2 * FS.TC[i] > TLO && 1.2 * FS.TC[i] < T0) T0 = 1.2 * FS.TC[i];
        if (P > FS.PC[i] && TL > TLO && TL < T0 && X < (isH ? HFNDA : SFNDA)(FS.TC[i], FS.DC[i])) T0 = TL;
        D0 = DOFPT(0, T0, P);
    }
    bool found = FS.IERR == 0 && D0 > 0.0 && newton_td(isH, X, P, TLO, THI, T0, D0, T, D, nearcritical);
    if (found && KPH == 1) found = D >= DS;
    if (found && KPH == 2) found = D <= DS;
    if (found && KPH == 0 && dhigh_end) found = PFNDA(T, FS.DHIGH[i]) >= P * (1.0 - EDGETOL) && FS.IERR == 0;
    if (found && nearcritical) {
        found = equilibrium_root(T, D, P);
    } else if (found && KPH == 0 && (P < FS.PC[i] || !(std::fabs(T / FS.TC[i] - 1.0) > 0.1 || P > 1.5 * FS.PC[i]))) {
        const double DP = DOFPT(0, T, P);
        found = FS.IERR == 0 && std::fabs(DP - D) <= 1.0e-9 * D;
    }
    FS.MSGON = msgon;
    FS.IERR = 0;
    return found;
}

// The state near the critical point (T within a tenth of TC, P from half PC to 1.5 PC) by Newton steps on (T, D)
// that may pass through unstable states, for the inputs the search along the isobar has not found: from the fast
// path's start, then from the equation's critical temperature moved along the critical isochore's slope to X, at
// the critical density and on either side of it. The root must be the equilibrium state at its (T, P). Only for
// fluids whose saturation is the equation's own up to TC (their phase boundary decides the root); false, and
// nothing printed, otherwise.
bool near_critical(bool isH, double X, double P, double TLO, double THI, bool dhigh_end, int KPH, double XS, double TS,
                   double DS, double& T, double& D) {
    T = D = 0.0;
    const int i = FS.IFLUID;
    if (!NEWTONHP || FS.IDEALG || !(FS.MAXWFL[i] >= 1.0) || FS.DHIGH[i] < FS.DC[i]) return false;
    if (!(P > 0.5 * FS.PC[i] && P < 1.5 * FS.PC[i])) return false;
    if (fast_isobar(isH, X, P, TLO, THI, dhigh_end, KPH, XS, TS, DS, T, D, true)) return true;
    T = D = 0.0;
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    const double TL = std::max(FS.TLOW[i], 0.9 * FS.TC[i]), TH = std::min(FS.THIGH[i], 1.1 * FS.TC[i]);
    const double XC = (isH ? HFNDA : SFNDA)(TCE, DCE);
    const double cv = CVFNDA(TCE, DCE), pt = DPDT(TCE, DCE);
    const double slope = isH ? cv + 1000.0 * pt / DCE : cv / TCE;  // dX/dT along the critical isochore
    double T0 = TCE;
    if (slope > 0.0) T0 = std::clamp(TCE + (X - XC) / slope, 0.98 * TCE, 1.02 * TCE);
    bool found = false;
    for (double f : {1.0, 1.05, 0.95, 1.15, 0.85}) {
        double t = 0.0, d = 0.0;
        if (newton_td(isH, X, P, TL, TH, T0, f * DCE, t, d, true) && equilibrium_root(t, d, P)) {
            T = t;
            D = d;
            found = true;
            break;
        }
    }
    FS.MSGON = msgon;
    FS.IERR = 0;
    return found;
}

// Whether the phase KPH (1 liquid, 2 vapour) has its own root at (T, P): a stable state on that side of the
// critical density. Nothing it tries prints.
bool phase_root(int KPH, double T, double P, double& D) {
    const int i = FS.IFLUID;
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    D = DOFPT(KPH, T, P);
    bool ok = FS.IERR == 0 && D > 0.0 && DPDD1(T, D) > 0.0 && FS.IERR == 0;
    if (ok) ok = KPH == 1 ? D > FS.DC[i] : D < FS.DC[i];
    FS.MSGON = msgon;
    FS.IERR = 0;
    if (!ok) D = 0.0;
    return ok;
}

// The ends of the single-phase pieces of an isobar below PC on which SATP finds no saturation state (a blend's
// close below PC, where its equation has no liquid at the bubble pressure): the vapour from the dew temperature
// up, the liquid from the warmest temperature at or below the bubble temperature at which its root exists (found
// by halving to 1e-12 of T) down. X at or above the vapour's value there: the vapour's range (KPHISO 2); at or
// below the liquid's: the liquid's (KPHISO 1); between them false, as for any X when neither end is found.
bool blend_isobar_ends(bool isH, double X, double P, double& TLO, double& THI, double& TS, double& DS, double& XS) {
    const int i = FS.IFLUID;
    PROPFN value = isH ? HFNDA : SFNDA;
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    const double TD = TOFP2P(2, P);
    const bool dew = FS.IERR == 0 && TD > FS.TLOW[i];
    FS.IERR = 0;
    const double TB = TOFP2P(1, P);
    const bool bubble = FS.IERR == 0 && TB > FS.TLOW[i];
    FS.IERR = 0;
    FS.MSGON = msgon;
    double D = 0.0;
    if (dew && phase_root(2, TD, P, D)) {
        const double XV = value(TD, D);
        if (FS.IERR == 0 && X >= XV) {
            TLO = TS = TD;
            DS = D;
            XS = XV;
            KPHISO = 2;
            return true;
        }
        FS.IERR = 0;
    }
    if (!bubble) return false;
    double TL = TB;
    if (!phase_root(1, TL, P, D)) {
        // Down from the bubble temperature to a temperature with a liquid root, then halving between the two.
        double TH = TB, step = 1.0e-4 * TB;
        TL = 0.0;
        for (int k = 0; k < 12; ++k, step *= 2.0) {
            const double t = TB - step;
            if (t <= FS.TLOW[i]) break;
            if (phase_root(1, t, P, D)) {
                TL = t;
                break;
            }
            TH = t;
        }
        if (TL == 0.0) return false;
        while (TH - TL > 1.0e-12 * TH) {
            const double t = 0.5 * (TL + TH);
            double d = 0.0;
            if (phase_root(1, t, P, d)) {
                TL = t;
                D = d;
            } else {
                TH = t;
            }
        }
        if (!phase_root(1, TL, P, D)) return false;
    }
    const double XL = value(TL, D);
    if (FS.IERR != 0 || !(X <= XL)) {
        FS.IERR = 0;
        return false;
    }
    THI = TS = TL;
    DS = D;
    XS = XL;
    TLO = std::max(FS.TLOW[i], FS.TLIQL[i]);
    KPHISO = 1;
    return true;
}

// The search of DTOFHP and DTOFPS along the isobar P for the value X of the enthalpy (isH) or the entropy.
void dtofxp(const char* NAME, bool isH, double X, double P, double& T, double& D) {
    const int i = FS.IFLUID;
    PROPFN onisobar = isH ? HOFPT : SOFPT;
    PROPFN value = isH ? HFNDA : SFNDA;
    T = D = 0.0;
    DTOFPATH = 0;
    // From EDGETOL below TLOW and above THIGH: a state at either bound, or a rounding inside it, lies inside.
    double TLO = FS.TLOW[i] * (1.0 - EDGETOL), THI = FS.THIGH[i] * (1.0 + EDGETOL);
    double TS = 0.0, DS = 0.0, XS = 0.0;  // the saturation end of the range, when it has one
    // Above PC without a melting line the range starts where the isochore DHIGH reaches P: a search of its own,
    // found only when the fast path does not give the state.
    bool dhigh_end = false;
    // No saturation state lies above the highest saturation pressure, below PC where the equation's own critical
    // pressure is lower (helium's, R134a's): SATP would refuse such a pressure in words of its own.
    const double PTOP = FS.IDEALG ? FS.PC[i] : std::min(FS.PC[i], PSATMX());
    if (!FS.IDEALG) {
        if (P > PTOP) {
            if (FS.MELTOK[i])
                TLO = TOFP2P(3, P) * (1.0 - EDGETOL);  // below its tolerance: a state on the line lies inside
            else
                dhigh_end = true;
        } else if (double TN = 0.0, DN = 0.0;
                   P >= PTOP * (1.0 - 1.0e-8) && near_critical(isH, X, P, TLO, THI, false, 0, 0.0, 0.0, 0.0, TN, DN)) {
            // Within 1e-8 below the highest saturation pressure the saturation state at P is the critical point's
            // within the resolution of its search, which may not settle: a single-phase state the near-critical
            // steps find (outside the two-phase region at its temperature) is taken without it.
            T = TN;
            D = DN;
            DTOFPATH = 3;
            return;
        } else if (PSATLOW(P) >= FS.PLTRP[i]) {
            // The triple-point pressure itself has its saturation state (at TTRP): an isobar searched there
            // without this test would stop at the jump of H or S from liquid to vapour and return that edge.
            double TV = 0.0, TL = 0.0, DV = 0.0, DL = 0.0;
            // Where the equation has no liquid at the bubble temperature SATP would only fail (and say so).
            bool nosat = NOBUBBLELIQUID(P);
            if (!nosat) {
                SATP(TV, TL, DV, DL, 0, PSATLOW(P));
                nosat = DL == 0.0 && FS.IERR != 0 && FS.DHIGH[i] >= FS.DC[i];
                FS.IERR = 0;
            }
            if (nosat) {
                // No saturation state on the isobar, whose curve reaches the critical point: a blend's equation
                // close below PC (SES36's from about 0.99 PC) has no liquid at its bubble pressure. The vapour is
                // the isobar above the dew temperature, the liquid the isobar below the highest temperature at
                // which its liquid root exists (at or below the bubble temperature); between them the state is not
                // decided and is refused.
                if (!blend_isobar_ends(isH, X, P, TLO, THI, TS, DS, XS)) {
                    FS.IERR = 1;
                    ERRORFNC(NAME);
                    return;
                }
            } else if (DL == 0.0) {
                // No saturation state at this pressure: the range ends at the upper density bound.
                if (!isH) {
                    TLO = X < FS.SDHPH[i] ? FS.TLIQL[i] : FS.TDHPH[i];
                } else if (X > FS.HLIQL[i] && X < FS.HDHPH[i]) {
                    TLO = TOFDP(P, FS.DHIGH[i]) * (1.0 - 0.1 * EDGETOL);
                    THI = FS.TDHPH[i];
                } else {
                    TLO = FS.TDHPH[i];
                }
            } else if (X > (isH ? FS.HVSAT : FS.SVSAT)) {
                // The record holds value(TV, DV) itself; no need to evaluate it again.
                XS = isH ? FS.HVSAT : FS.SVSAT;
                TLO = TS = TV;
                DS = DV;
                KPHISO = 2;
            } else if (X < (XS = value(TL, DL))) {
                THI = TS = TL;
                DS = DL;
                TLO = std::max(FS.TLOW[i], FS.TLIQL[i]);
                KPHISO = 1;
            } else {
                return;  // between the saturated liquid and vapour: two-phase
            }
        }
    }
    const double TOL = SOLVTOL(X);
    // The fast path: the isobar above PC or below the triple-point pressure, or one side of the saturation state
    // between them.
    const bool single = !FS.IDEALG && (P > PTOP || KPHISO != 0 || PSATLOW(P) < FS.PLTRP[i]);
    if (NEWTONHP && single && fast_isobar(isH, X, P, TLO, THI, dhigh_end, KPHISO, XS, TS, DS, T, D)) {
        KPHISO = 0;
        DTOFPATH = 1;
        ERRORFNC(NAME);
        return;
    }
    // A little below the temperature of the isochore DHIGH at P, which TOFDP gives to its pressure tolerance
    // (1.2e-7 K high for n-octane's at 281 MPa): the state on DHIGH itself lies inside the search.
    if (dhigh_end) TLO = TOFDP(P, FS.DHIGH[i]) * (1.0 - 0.1 * EDGETOL);
    DTOFPATH = 2;
    const bool msgon = FS.MSGON;
    FS.MSGON = false;  // the search's own failure is written below, unless the near-critical steps find the state
    T = SOLVY(X, THI, TLO, P, TOL, onisobar);
    FS.MSGON = msgon;
    const int KPH = KPHISO;
    KPHISO = 0;
    D = DLAST;
    if (FS.IERR != 0) {
        const int ierr = FS.IERR;
        T = D = 0.0;
        if (near_critical(isH, X, P, TLO, THI, dhigh_end, KPH, XS, TS, DS, T, D)) {
            DTOFPATH = 3;
            return;
        }
        T = D = 0.0;
        FS.IERR = ierr;
    }
    ERRORFNC(NAME);
}

}  // namespace

bool NEWTONHP = true;
int DTOFPATH = 0;

// Whether the liquid branch of the isotherm T reaches the pressure P: everywhere where the isotherm has no loop
// (at or above the equation's critical temperature), otherwise where the pressure at the liquid spinodal (the
// density, beyond the critical one, where (dP/dD)_T turns positive) lies below P.
static bool liquid_branch_reaches(double T, double P) {
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    if (!(T < TCE && DPDD1(T, DCE) < 0.0)) return true;
    const double DTOP = FS.DHIGH[FS.IFLUID];
    double DA = DCE, DB = DCE;
    for (double f = 1.01; DB < DTOP && DPDD1(T, DB) <= 0.0; f = 1.0 + 2.0 * (f - 1.0)) {
        DA = DB;
        DB = std::fmin(DCE * f, DTOP);
    }
    if (!(DPDD1(T, DB) > 0.0)) return false;
    for (int k = 0; k < 60 && DB - DA > 1.0e-13 * DB; ++k) {
        const double DM = 0.5 * (DA + DB);
        (DPDD1(T, DM) > 0.0 ? DB : DA) = DM;
    }
    return PFNDA(T, DB) < P;
}

bool NOBUBBLELIQUID(double P) {
    const int i = FS.IFLUID;
    const double MAXW = FS.MAXWFL[i];
    if (FS.IDEALG || !(MAXW > -1.0 && MAXW <= 0.0) || FS.DHIGH[i] < FS.DC[i]) return false;
    if (!(P < std::min(FS.PC[i], PSATMX()) && P >= FS.PLTRP[i])) return false;
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    const double TB = TOFP2P(1, P);
    bool near = FS.IERR == 0 && TB > 0.97 * FS.TC[i] && TB < FS.TC[i] && TB >= FS.TLIQL[i];
    FS.IERR = 0;
    TOFP2P(2, P);
    near = near && FS.IERR == 0;
    FS.IERR = 0;
    FS.MSGON = msgon;
    const bool none = near && !liquid_branch_reaches(TB, P);
    FS.IERR = 0;
    return none;
}

double PSATLOW(double P) {
    const double PL = FS.PLTRP[FS.IFLUID];
    return P < PL && P >= PL * (1.0 - 1.0e-9) ? PL : P;
}

void DTOFHP(double& T, double& D, double P, double H) { dtofxp("DTOFHP", true, H, P, T, D); }

void DTOFPS(double& T, double& D, double S, double P) { dtofxp("DTOFPS", false, S, P, T, D); }

double HOFPT(double T, double P) {
    DLAST = DOFPT(KPHISO, T, P);
    if (FS.IERR != 0 && KPHISO != 0) DLAST = DOFPT(0, T, P);  // near TC that side's root may not exist
    if (FS.IERR != 0) return 0.0;
    return HFNDA(T, DLAST);
}

double SOFPT(double T, double P) {
    DLAST = DOFPT(KPHISO, T, P);
    if (FS.IERR != 0 && KPHISO != 0) DLAST = DOFPT(0, T, P);
    if (FS.IERR != 0) return 0.0;
    return SFNDA(T, DLAST);
}

// The saturated vapour and liquid at T below TC, which bound the single-phase pieces of the isotherm. Where SATT
// finds no saturation state (within a few tenths of a percent of TC of a blend, whose bubble pressure the equation
// may have no liquid for), the ancillary densities widened by 1 % stand in, so that the states clear of the
// two-phase region are still found: a state between them is not decided and is refused. False where not even
// those exist; SATT's own failure is no message here.
struct Dome {
    double DV = 0.0, DL = 0.0, SV = 0.0, SL = 0.0;
};

static bool dome_at(double T, Dome& d) {
    double PV, PL;
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    SATTQ(PV, PL, d.DV, d.DL, T);
    FS.MSGON = msgon;
    if (FS.IERR == 0) {
        d.SV = FS.SVSAT;
        d.SL = FS.SLSAT;
        return true;
    }
    FS.IERR = 0;
    D2PEQ(2, T, d.DV);
    D2PEQ(1, T, d.DL);
    d.DV *= 0.99;
    d.DL *= 1.01;
    if (!(d.DV > 0.0 && d.DV < d.DL)) {
        // The ancillary densities have crossed (SES36's within 1e-5 of TC, where the equation has no liquid at the
        // bubble pressure): the vapour piece ends at the vapour of the dew pressure on its own branch, the liquid
        // piece where the liquid has the bubble pressure, or where the equation has none there at the denser of
        // the two ancillary densities widened by 1 %, as above.
        const double widest = std::max(d.DV / 0.99, d.DL / 1.01) * 1.01;
        double PV = 0.0, PL = 0.0;
        P2PEQ(2, T, PV);
        P2PEQ(1, T, PL);
        FS.MSGON = false;
        d.DV = DOFPT(2, T, PV);
        d.DL = DOFPT(1, T, PL);
        FS.MSGON = msgon;
        FS.IERR = 0;
        if (!(d.DV > 0.0)) return false;
        if (!(d.DL > d.DV)) d.DL = std::max(widest, 1.01 * d.DV);
    }
    d.SV = SFNDA(T, d.DV);
    d.SL = SFNDA(T, d.DL);
    return FS.IERR == 0;
}

// True when H lies strictly between the enthalpies at the two ends of the isotherm piece [DLO, DHI].
static bool encloses(double T, double H, double DLO, double DHI) {
    return DLO < DHI && (HFNDA(T, DLO) - H) * (HFNDA(T, DHI) - H) < 0.0;
}

double DOFHT(double T, double H) {
    const int i = FS.IFLUID;
    // The density bounds widened by EDGETOL, as for DOFST.
    double DLO = FS.DLOW[i] * (1.0 - EDGETOL);
    double DHI = FS.DHIGH[i] * (1.0 + EDGETOL);
    if (H > FS.HDHPH[i]) DHI = DOFPT(0, T, FS.PHIGH[i]) * (1.0 + EDGETOL);
    if (!FS.IDEALG && T < FS.TC[i]) {
        // Between the saturated densities the isotherm runs through metastable and unstable states, where the
        // equation's enthalpy swings far and meets H at roots that are no equilibrium state. Only the vapour
        // piece [DLOW, DV] and the liquid piece [DL, DHI] are searched: the vapour first (an enthalpy above the
        // saturated vapour's), then the liquid (below the saturated liquid's, or compressed above it). An
        // enthalpy met on neither piece is not bounded.
        Dome d;
        const bool dome = dome_at(T, d);
        if (d.DV != 0.0 || FS.DHIGH[i] >= FS.DC[i]) {
            if (dome && d.DV != 0.0 && encloses(T, H, DLO, d.DV)) {
                DHI = d.DV;
            } else if (dome && d.DL != 0.0 && encloses(T, H, d.DL, DHI)) {
                DLO = d.DL;
            } else {
                FS.IERR = 1;
                ERRORFNC(" DOFHT");
                return 0.0;
            }
        }
    }
    const double D = SOLVX(H, T, DHI, DLO, SOLVTOL(H), HFNDA);
    ERRORFNC(" DOFHT");
    return D;
}

// The densest state of the range at T up to the density DHI: at PHIGH, or at the melting pressure below it.
// Compressed far beyond the melting line some equations turn and their entropy rises again, so that a search up
// to DHIGH would not bracket the state.
static double densest_at(int KPH, double T, double DLO, double DHI) {
    const int i = FS.IFLUID;
    double PM = FS.PHIGH[i];
    P2PEQ(3, T, PM);
    const double PTOP = std::min(PM, FS.PHIGH[i]);
    if (PFNDA(T, DHI) <= PTOP) return DHI;  // DHI itself is no denser than that state
    // Widened by EDGETOL: a state at PTOP given back from its printed density lies a rounding above DTOP.
    const double DTOP = DOFPT(KPH, T, PTOP) * (1.0 + EDGETOL);
    return FS.IERR == 0 && DTOP > DLO && DTOP < DHI ? DTOP : DHI;
}

double DOFST(double T, double S) {
    const int i = FS.IFLUID;
    // The density bounds widened by EDGETOL: a state on DHIGH or DLOW, or a rounding beyond, lies inside.
    double DLO = FS.DLOW[i] * (1.0 - EDGETOL), DHI = FS.DHIGH[i] * (1.0 + EDGETOL);
    if (!FS.IDEALG) {
        double TCE, DCE, PCE, DL = 0.0, DV = 0.0;
        CRITEQ(TCE, DCE, PCE);
        if (T >= FS.TC[i] && T < TCE && SATTEQ(T, DL, DV) && DL > DV) {
            // Between TC and the equation's own critical temperature, where that lies above TC: the isotherm
            // crosses the equation's two-phase region as below TC, and an entropy between its phases' is two-phase.
            if (S > FS.SVSAT) {
                DHI = DV;
            } else if (S < FS.SLSAT) {
                DLO = DL;
                DHI = densest_at(1, T, DLO, DHI);
            } else {
                return 0.0;
            }
        } else if (T >= FS.TC[i]) {
            DHI = T > FS.TDHPH[i] ? DOFPT(0, T, FS.PHIGH[i]) * (1.0 + EDGETOL) : densest_at(0, T, DLO, DHI);
        } else {
            Dome d;
            const bool dome = dome_at(T, d);
            if (d.DV == 0.0 && FS.DHIGH[i] < FS.DC[i]) {
                // Above the end of a vapour-only saturation curve: the whole density range.
            } else if (!dome) {
                FS.IERR = 1;
                ERRORFNC(" DOFST");
                return 0.0;
            } else if (S > d.SV) {
                DHI = d.DV;
            } else if (S < d.SL) {
                DLO = d.DL;
                DHI = densest_at(1, T, DLO, DHI);
            } else {
                return 0.0;  // two-phase
            }
        }
    }
    // In a dilute gas the entropy changes with ln D only by about R: the relative tolerance on a large entropy
    // would leave the density uncertain by more than 1e-8, so the tolerance is also held below 5e-10 R.
    const double TOL = std::min(SOLVTOL(S), 5.0e-10 * 1000.0 * FS.R[i]);
    const double D = SOLVX(S, T, DHI, DLO, TOL, SFNDA);
    ERRORFNC(" DOFST");
    return D;
}

double H2PEQ(int IPHASE, double T) {
    const int i = FS.IFLUID;
    DLAST = PLAST = 0.0;
    if (IPHASE < 1 || IPHASE > 3) {
        SCRWRITE(" ***  H2PEQ: IPHASE NOT SET TO 1, 2, OR 3 *** ");
        return 0.0;
    }
    if (IPHASE == 3) {
        if (!FS.MELTOK[i]) return 0.0;
        D2PEQ(3, T, DLAST);
        P2PEQ(3, T, PLAST);
        return HFNDA(T, DLAST);
    }
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    DLAST = IPHASE == 1 ? DL : DV;
    PLAST = IPHASE == 1 ? PL : PV;
    return IPHASE == 1 ? FS.HLSAT : FS.HVSAT;
}

double S2PEQ(int IPHASE, double T) {
    const int i = FS.IFLUID;
    DLAST = 0.0;
    if (IPHASE < 1 || IPHASE > 3) {
        SCRWRITE(" ***  S2PEQ: IPHASE NOT SET TO 1, 2, OR 3 *** ");
        return 0.0;
    }
    if (IPHASE == 3) {
        if (!FS.MELTOK[i]) return 0.0;
        D2PEQ(3, T, DLAST);
        return SFNDA(T, DLAST);
    }
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    DLAST = IPHASE == 1 ? DL : DV;
    return IPHASE == 1 ? FS.SLSAT : FS.SVSAT;
}

// The saturated enthalpy (or entropy) of phase IPHASE at T between TC and the equation's critical temperature
// (for an equation whose critical point lies above TC), with its density and pressure in DLAST and PLAST; the
// critical point's at and above that temperature.
static double above_tc(int IPHASE, double T, bool entropy) {
    double TCE, DCE, PCE, DL = 0.0, DV = 0.0;
    CRITEQ(TCE, DCE, PCE);
    if (!SATTEQ(T, DL, DV)) {
        DLAST = DCE;
        PLAST = PCE;
        return entropy ? SFNDA(TCE, DCE) : HFNDA(TCE, DCE);
    }
    DLAST = IPHASE == 1 ? DL : DV;
    PLAST = PFNDA(T, DV);
    if (entropy) return IPHASE == 1 ? FS.SLSAT : FS.SVSAT;
    return IPHASE == 1 ? FS.HLSAT : FS.HVSAT;
}
static double h_above_tc(int IPHASE, double T) { return above_tc(IPHASE, T, false); }
static double s_above_tc(int IPHASE, double T) { return above_tc(IPHASE, T, true); }

// The state on the boundary IPHASE between TLO and THI whose enthalpy is H, for SATH. Near the critical point the
// saturated enthalpies change so steeply with T that the search can run out of digits in T and stop at a point of
// another enthalpy: a state whose enthalpy misses H by more than 1 part in 10^9 (beyond that the densities near
// the critical point move by more than about 1e-8) is no result, and is reported as not converged.
static void boundary_state(double H, double THI, double TLO, int IPHASE, double& T, double& P, double& D,
                           SELFN BOUNDARY = H2PEQ, double TOL = 5.0e-7) {
    T = SOLV1(H, THI, TLO, TOL, IPHASE, BOUNDARY);
    D = DLAST;
    P = PLAST;
    if (FS.IERR == 0 && !(std::fabs(BOUNDARY(IPHASE, T) - H) <= TOL + 1.0e-9 * std::fabs(H))) FS.IERR = 2;
    if (FS.IERR != 0) T = P = D = 0.0;
    ERRORFNC("  SATH");
}

void SATH(int& IPHASE, double& T2, double& T1, double& P2, double& P1, double& D2, double& D1, double H) {
    const int i = FS.IFLUID;
    if (!(SATHMEM.valid && SATHMEM.name == name8() && SATHMEM.ttrp == FS.TTRP[i])) survey_vapour_enthalpy();
    T2 = T1 = P2 = P1 = D2 = D1 = 0.0;
    FS.IERR = 0;
    if (IPHASE != 3 && (H > SATHMEM.HVMAX || H < FS.HLTRP[i])) {
        IPHASE = 0;
        return;
    }
    double TE;
    bool second_only = false;
    if (IPHASE != 3 && curve_cut(TE)) {
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, TE);
        if (FS.HLSAT < H && H < FS.HVSAT) {
            // The enthalpy is reached across the end of the curve: the end point itself, as a vapour.
            T1 = TE;
            D1 = DV;
            P1 = PV;
            IPHASE = 2;
            second_only = true;
        }
    }
    if (!second_only && IPHASE != 3 && H > SATHMEM.HLTOP && H < SATHMEM.HVTOP) {
        // Between the liquid's and the vapour's enthalpy at TC (an equation whose critical point lies above TC):
        // the saturated liquid or vapour between TC and that point, on the side of the critical enthalpy; then,
        // as below, the vapour below the maximum.
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        IPHASE = H <= HFNDA(TCE, DCE) ? 1 : 2;
        // So near the critical point the equilibrium, and with it the enthalpy, is resolved to some 1e-8 of H.
        boundary_state(H, TCE, FS.TC[i], IPHASE, T1, P1, D1, h_above_tc, 1.0e-8 * std::fabs(H));
        if (FS.IERR != 0) return;
        if (H > FS.HVTRP[i]) boundary_state(H, SATHMEM.THVMAX, FS.TLOW[i], 2, T2, P2, D2);
        return;
    }
    if (!second_only) {
        double TLO = FS.TLOW[i], THI = saturation_top();
        if (IPHASE == 3) {
            THI = FS.TMELTH[i];
        } else if (H < SATHMEM.HVTOP) {
            IPHASE = 1;
        } else {
            IPHASE = 2;
            TLO = SATHMEM.THVMAX;
        }
        boundary_state(H, THI, TLO, IPHASE, T1, P1, D1);
        if (FS.IERR != 0 || IPHASE == 3) return;
    }
    if (H > FS.HVTRP[i]) boundary_state(H, SATHMEM.THVMAX, FS.TLOW[i], 2, T2, P2, D2);
}

void SATS(int& IPHASE, double& T, double& D, double S) {
    const int i = FS.IFLUID;
    T = D = 0.0;
    FS.IERR = 0;
    if (IPHASE != 3 && (S > FS.SVTRP[i] || S < FS.SLTRP[i])) {
        IPHASE = 0;
        return;
    }
    double TLO = FS.TLOW[i], THI = FS.TC[i];
    double TE;
    if (IPHASE != 3 && curve_cut(TE)) {
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, TE);
        if (FS.SLSAT < S && S < FS.SVSAT) {
            T = TE;
            D = DV;
            return;
        }
        THI = TE;
    }
    SELFN boundary = S2PEQ;
    double TOL = 5.0e-7;
    if (IPHASE == 3) {
        THI = FS.TMELTH[i];
    } else {
        IPHASE = S < SFNDA(FS.TC[i], FS.DC[i]) ? 1 : 2;
        // Between the two phases' entropies at TC (an equation whose critical point lies above TC): the saturation
        // state lies between TC and that point, on the side of the critical entropy; so close to it the
        // equilibrium is resolved to some 1e-8 of S.
        double TCE, DCE, PCE, PV, PL, DV, DL;
        CRITEQ(TCE, DCE, PCE);
        if (TCE > FS.TC[i] && THI == FS.TC[i]) {
            SATT(PV, PL, DV, DL, 0, FS.TC[i]);
            if (FS.SLSAT < S && S < FS.SVSAT) {
                IPHASE = S <= SFNDA(TCE, DCE) ? 1 : 2;
                TLO = FS.TC[i];
                THI = TCE;
                boundary = s_above_tc;
                TOL = 1.0e-8 * std::fabs(S) + 5.0e-7;
            }
        }
    }
    T = SOLV1(S, THI, TLO, TOL, IPHASE, boundary);
    if (FS.IERR != 0) DLAST = 0.0;
    D = DLAST;
    ERRORFNC("  SATS");
}
