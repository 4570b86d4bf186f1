// The input pairs of the single-point screen, defined once for every interface, and the state each gives: the
// range checks of its values, the solver route, the two-phase rules. Nothing here prints a result: every line of a
// state goes to the caller's sink as it is found.
#include "state/pairs.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "platform/format.h"
#include "platform/listread.h"
#include "solvers/bounds.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/solve.h"
#include "solvers/tofd.h"
#include "state/record.h"
#include "state/settings.h"

const char STATESILENT[] = "";
const char STATEWRITTEN[] = "";

namespace {

// The quantities of the input values: conversion to internal units, unit name, refusal message.
struct Input {
    double UiSettings::*factor;  // nullptr: no unit (the quality)
    double UiSettings::*offset;  // nullptr: no offset
    std::string UiSettings::*unit;
    const char* message;
};

const Input INPUTS[7] = {
    {},
    {&UiSettings::PFAC, &UiSettings::POFF, &UiSettings::PUNIT, " *** PRESSURE OUT OF BOUNDS ***"},
    {&UiSettings::TFAC, &UiSettings::TOFF, &UiSettings::TUNIT, " *** TEMPERATURE OUT OF BOUNDS ***"},
    {&UiSettings::DFAC, nullptr, &UiSettings::DUNIT, " *** DENSITY OUT OF BOUNDS ***"},
    {&UiSettings::EFAC, nullptr, &UiSettings::EUNIT, " *** ENTHALPY OUT OF BOUNDS ***"},
    {&UiSettings::SFAC, nullptr, &UiSettings::SUNIT, " *** ENTROPY OUT OF BOUNDS ***"},
    {nullptr, nullptr, nullptr, " *** QUALITY OUT OF BOUNDS ***"},
};

constexpr std::string_view LIQUID = " Liquid", VAPOR = " Vapor";

}  // namespace

double INTERNAL(int q, double user) {
    const Input& k = INPUTS[q];
    if (!k.factor) return user;
    return (user + (k.offset ? UI.*k.offset : 0.0)) * UI.*k.factor;
}

double USERVALUE(int q, double value) {
    const Input& k = INPUTS[q];
    if (!k.factor) return value;
    return value / UI.*k.factor - (k.offset ? UI.*k.offset : 0.0);
}

std::string INPUTUNIT(int q) { return INPUTS[q].unit ? UI.*INPUTS[q].unit : std::string(); }

const char* INPUTMSG(int q) { return INPUTS[q].message; }

// A value of quantity q typed at a bound of its range, in the digits the program shows the bound in, is that bound:
// the conversion to internal units can miss it by a rounding (0.01 C is 273.15999999999997 K, just below water's
// triple point), and the range shown in a refusal carries six digits (1000 MPa is shown as 145038 psia). Only a
// value outside the range is moved, and only onto the bound it stands for. The tolerance is EDGETOL: a state
// printed at a bound carries the values computed back from the state found there, which lie beyond the bound by
// the searches' tolerances (T,S at PLOW prints a pressure 1e-10 below it), and is accepted when given back.
static bool shown_as(int q, double v, double bound) {
    double digits = 0.0;
    if (!LSTREAL(FORMTTRIM(USERVALUE(q, bound)), digits)) return false;
    return std::fabs(USERVALUE(q, v) - digits) <= 1.0e-12 * std::fmax(std::fabs(digits), 1.0e-300);
}
double ATBOUND(int q, double v, double lo, double hi) {
    constexpr double ROUNDING = EDGETOL;
    if (v < lo && (lo - v <= ROUNDING * std::fabs(lo) || shown_as(q, v, lo))) return lo;
    if (v > hi && (v - hi <= ROUNDING * std::fabs(hi) || shown_as(q, v, hi))) return hi;
    return v;
}

// The per-slot bounds of a pressure (KIND 1), temperature (2) or density (3) in the shared state.
void INBOUNDS(int KIND, const double*& low, const double*& high) {
    low = KIND == QPRES ? FS.PLOW : KIND == QTEMP ? FS.TLOW : FS.DLOW;
    high = KIND == QPRES ? FS.PHIGH : KIND == QTEMP ? FS.THIGH : FS.DHIGH;
}

void RANGENORM(bool MULTP, int KIND, double& VINC, double& VEND, double& VSTART) {
    const int i = FS.IFLUID;
    VINC = std::abs(VINC);
    double low, high;
    if (KIND == 1) {
        VSTART = (VSTART + UI.POFF) * UI.PFAC;
        VEND = (VEND + UI.POFF) * UI.PFAC;
        if (!MULTP)
            VINC = std::abs(VINC * UI.PFAC);
        else if (VINC == 1.0)
            VINC = 1.100000023841858;
        low = FS.PLOW[i];
        high = FS.PHIGH[i];
    } else {
        VSTART = (VSTART + UI.TOFF) * UI.TFAC;
        VEND = (VEND + UI.TOFF) * UI.TFAC;
        VINC = std::abs(VINC * UI.TFAC);
        low = FS.TLOW[i];
        high = FS.THIGH[i];
    }
    if (VINC == 0.0) VINC = 10000.0;
    if (VSTART > VEND) std::swap(VSTART, VEND);
    if (VSTART > high) {
        VSTART = low;
        VINC = 10000.0;
    }
    if (VEND < low) {
        VEND = high;
        VINC = 10000.0;
    }
    if (VEND > high) VEND = high;
    if (VSTART < 0.0) VSTART = 0.0;
}

// Saturation at T for the limit and two-phase tests: the densities go to the report's two-phase record.
// Saturation into the report's two-phase record; false when the state was not found (the record is then zero).
static bool sat_at_t(double T, double& PV, double& PL) {
    SATT(PV, PL, TP.DVSAT, TP.DLSAT, 0, T);
    return FS.IERR == 0 && TP.DVSAT != 0.0 && TP.DLSAT != 0.0;
}
static bool sat_at_p(double P, double& TV, double& TL) {
    SATP(TV, TL, TP.DVSAT, TP.DLSAT, 0, P);
    return FS.IERR == 0 && TP.DVSAT != 0.0 && TP.DLSAT != 0.0;
}

// Where the equation's critical point lies above TC, its two-phase region reaches above TC: a state there between
// the coexisting densities (left in the report's two-phase record) is no single-phase state.
static bool inside_dome_above_tc(double T, double D) {
    const int i = FS.IFLUID;
    if (FS.IDEALG || T < FS.TC[i]) return false;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    return T < TCE && SATTEQ(T, TP.DLSAT, TP.DVSAT) && TP.DVSAT < D && D < TP.DLSAT;
}

double PMELTLIM(double T) {
    double PM = 0.0;
    P2PEQ(3, T, PM);
    if (PM > 0.0 && !(T < FS.TMELTMIN[FS.IFLUID])) return PM;
    // No melting pressure at T: the melting-line equation is outside the temperatures it was fitted for (deuterium's
    // is valid from 19.72 K and gives negative pressures from its triple point to 19.71 K). How far the liquid goes
    // there before it freezes is not known: it is taken no further than its saturation (the vapour-pressure equation,
    // with a margin for its accuracy), and the vapour stays in range.
    double PS = 0.0;
    P2PEQ(1, T, PS);
    return std::max(PS, FS.PTRP[FS.IFLUID]) * (1.0 + 1.0e-3);
}

void CKLMTS(double& T, double& D, double& P) {
    const int i = FS.IFLUID;
    auto fail = [&] { T = D = P = 0.0; };
    if (T == 0.0 || D == 0.0) return fail();
    const bool given = P != 0.0;
    if (!given) P = PFNDA(T, D);
    // A temperature or density a search found lies within its tolerance of a bound it meets, on either side (P,S
    // at a dilute propane gas on DLOW finds a density 3.5e-16 below it); one given as an input has been checked
    // against its bound already (and moved onto it when within that tolerance).
    if (T > FS.THIGH[i] * (1.0 + EDGETOL) || T < FS.TLOW[i] * (1.0 - EDGETOL) || D > FS.DHIGH[i] * (1.0 + EDGETOL) ||
        D < FS.DLOW[i] * (1.0 - EDGETOL))
        return fail();
    // Such a state is the state at the bound: it is printed there (a temperature below TLOW by a rounding would
    // be refused by the saturation routines when given back, R22's 2e-11 K below its triple point).
    const double Tb = std::clamp(T, FS.TLOW[i], FS.THIGH[i]), Db = std::clamp(D, FS.DLOW[i], FS.DHIGH[i]);
    if (Tb != T || Db != D) {
        T = Tb;
        D = Db;
        if (!given) P = PFNDA(T, D);
    }
    // A pressure bound of a state given by its density bounds the density by the state at that pressure on the
    // isotherm, as the pressure pairs find it: to EDGETOL of the pressure, since the pressure computed back from a
    // density they found can lie beyond the bound by a rounding (R134a at 70 MPa, 298.27 K: 70 + 1.4e-14) or by
    // their tolerances (P,H at PHIGH; D,H at PLOW, whose temperature is 1e-9 off in a dilute gas), and a state
    // printed there must be accepted when it is given back.
    // In a stiff liquid the pressure computed back carries D (dP/dD) times the density's rounding, far more than
    // EDGETOL of a low pressure (ethanol's saturated liquid at its triple point, 7.4e-10 MPa): there the density is
    // what is bounded, to EDGETOL, by the state at the bound.
    const auto beyond = [&](double PB, bool above) {
        if (above ? !(P > PB) : !(P < PB)) return false;
        if (given) return true;
        const double stiff = D * DPDD1(T, D);
        const double tol = EDGETOL * std::fmax(PB, std::isfinite(stiff) ? stiff : 0.0);
        return above ? P - PB > tol : PB - P > tol;
    };
    if (beyond(FS.PHIGH[i], true) || beyond(FS.PLOW[i], false)) return fail();
    // The melting line has no input of its own to be moved onto: a state within EDGETOL of it in pressure is a
    // state on it, given or found (nitrogen's liquid at TLOW + 9e-14 K, 3e-6 MPa above the melting pressure at TLOW).
    // The melting line bounds the liquid: a vapour at the triple point's pressure is none of its states (ethane's
    // at TLOW + 1e-14 K, whose pressure P,D finds 1e-8 above the melting equation's at TLOW).
    if (D > FS.DC[i] && P - PMELTLIM(T) > EDGETOL * PMELTLIM(T)) return fail();
    double PV, PL;
    if (T < FS.TLIQL[i]) {
        sat_at_t(T, PV, PL);
        if (TP.DVSAT < D && D < TP.DLSAT) return fail();
    } else if (T < FS.TC[i] && P < FS.PC[i]) {
        double DL = 0.0, DV = 0.0;
        D2PEQ(1, T, DL);
        D2PEQ(2, T, DV);
        if (1.05 * DV < D && D < 0.95 * DL) {
            sat_at_t(T, PV, PL);
            if (TP.DVSAT < D && D < TP.DLSAT) return fail();
        }
    } else if (inside_dome_above_tc(T, D)) {
        return fail();
    }
}

// The three lines of a two-phase state: saturated liquid, the mixture (when both phases share the temperature
// and pressure given), saturated vapour.
static void two_phase(const LineSink& out, double TL, double PL, double TV, double PV, bool mixture) {
    out({1, 0, LIQUID, TL, TP.DLSAT, PL});
    if (mixture) out({1, 1, "", TV, 0.0, PV});
    out({2, 0, VAPOR, TV, TP.DVSAT, PV});
}

static double quality_from_density(double D) { return (1.0 / D - 1.0 / TP.DLSAT) / (1.0 / TP.DVSAT - 1.0 / TP.DLSAT); }

// A saturation state whose liquid and vapour have one density is the critical point: no mixture of its phases
// has a quality (it would be 0/0), and an input that meets it is that single state.
static bool phases_merged() { return !(TP.DLSAT > TP.DVSAT); }

// A solver called with its own messages off: this screen reports the failure in its own words.
template <typename F>
static void quietly(F call) {
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    call();
    FS.MSGON = msgon;
}

// A message that ends an attempt, or nothing when the state was reported.
using Refusal = const char*;
static constexpr Refusal REPORTED = nullptr;
static constexpr const char* SILENT = STATESILENT;    // refused without a word
static constexpr const char* WRITTEN = STATEWRITTEN;  // refused in the words a solver has written itself

// A single-phase point after its limit check, or the message.
static Refusal report_checked(const LineSink& out, double T, double D, double P, Refusal message) {
    CKLMTS(T, D, P);
    if (D == 0.0) return message;
    out({0, 0, "", T, D, P});
    return REPORTED;
}

static Refusal state_pt(const LineSink& out, double P, double T) {
    const int i = FS.IFLUID;
    if (T < FS.TC[i] && !FS.IDEALG && FS.MAXWFL[i] <= 0.0) {
        // A fluid whose bubble and dew pressures differ is two-phase between them, and at them: the state at its
        // bubble pressure is the bubble-line liquid beside the vapour it is in equilibrium with, as T,D, P,H and
        // P,S give it (R507A at 200 K and 0.0232330 MPa was printed as a vapour above the dew pressure).
        double PV, PL;
        if (sat_at_t(T, PV, PL) && PV <= P && P <= PL) {
            two_phase(out, T, PL, T, PV, false);
            return REPORTED;
        }
    }
    double D = 0.0;
    quietly([&] { D = DOFPT(0, T, P); });
    return report_checked(out, T, D, P, " *** INPUTS ARE OUT OF BOUNDS ***");
}

static Refusal state_pd(const LineSink& out, double P, double D) {
    const int i = FS.IFLUID;
    double T = 0.0;
    quietly([&] { T = TOFDP(P, D); });
    if (T != 0.0) return report_checked(out, T, D, P, " *** DENSITY OUT OF BOUNDS ***");
    if (P < PSATMX() && P > FS.PLTRP[i] && !FS.IDEALG) {
        double TV, TL;
        if (sat_at_p(P, TV, TL) && TP.DVSAT <= D && D <= TP.DLSAT) {
            if (phases_merged()) return report_checked(out, TL, D, P, " *** DENSITY OUT OF BOUNDS ***");
            TP.QUAL = quality_from_density(D);
            two_phase(out, TL, P, TV, P, TL == TV);
            return REPORTED;
        }
    }
    return " *** DENSITY OUT OF BOUNDS ***";
}

// Pairs P,H and P,S: the single-phase solver, then the two-phase test at the pressure.
static Refusal state_p_caloric(const LineSink& out, bool entropy, double P, double X) {
    const int i = FS.IFLUID;
    const char* message = entropy ? " *** ENTROPY OUT OF BOUNDS ***" : " *** ENTHALPY OUT OF BOUNDS ***";
    double T = 0.0, D = 0.0;
    quietly([&] { entropy ? DTOFPS(T, D, X, P) : DTOFHP(T, D, P, X); });
    if (D != 0.0) return report_checked(out, T, D, P, message);
    // Below the triple-point pressure there is no saturation state to compare with: SATP would refuse and leave
    // a zero record, inside which H = 0 or S = 0 would pass for two-phase.
    // Where the equation has no liquid at the bubble temperature (a blend close below PC) no saturation state is
    // found, and a value the search refused is no state at all.
    if (P < PSATMX() && !FS.IDEALG && PSATLOW(P) >= FS.PLTRP[i] && !NOBUBBLELIQUID(P)) {
        double TV, TL;
        const bool found = sat_at_p(PSATLOW(P), TV, TL);
        const double XL = entropy ? FS.SLSAT : FS.HLSAT, XV = entropy ? FS.SVSAT : FS.HVSAT;
        // Where the phases have merged the saturation state is the critical point, found at P to the searches'
        // tolerance: a value within that tolerance of its enthalpy or entropy is that state.
        const bool at_merged = found && phases_merged() && std::fabs(X - XL) <= SOLVTOL(X);
        if (found && ((XL <= X && X <= XV) || at_merged)) {
            if (phases_merged() || !(XV > XL)) return report_checked(out, TL, TP.DLSAT, P, message);
            TP.QUAL = (X - XL) / (XV - XL);
            two_phase(out, TL, P, TV, P, TL == TV);
            return REPORTED;
        }
    }
    return message;
}

static Refusal state_td(const LineSink& out, double T, double D) {
    const int i = FS.IFLUID;
    if (T < FS.TC[i] && !FS.IDEALG) {
        double PV, PL;
        if (sat_at_t(T, PV, PL) && TP.DVSAT <= D && D <= TP.DLSAT && !phases_merged()) {
            TP.QUAL = quality_from_density(D);
            two_phase(out, T, PL, T, PV, PL == PV);
            return REPORTED;
        }
    } else if (inside_dome_above_tc(T, D)) {
        // Above TC but inside the equation's own two-phase region.
        const double PS = PFNDA(T, TP.DVSAT);
        TP.QUAL = quality_from_density(D);
        two_phase(out, T, PS, T, PS, true);
        return REPORTED;
    }
    double P = 0.0, Tc = T, Dc = D;
    CKLMTS(Tc, Dc, P);
    if (Dc == 0.0) return " *** DENSITY OUT OF BOUNDS ***";
    out({0, 0, "", T, D, 0.0});
    return REPORTED;
}

static Refusal state_ts(const LineSink& out, double T, double S) {
    const int i = FS.IFLUID;
    double D = 0.0;
    quietly([&] { D = DOFST(T, S); });
    if (D != 0.0) return report_checked(out, T, D, 0.0, " *** ENTROPY OUT OF BOUNDS ***");
    if (T < FS.TC[i] && !FS.IDEALG && T != 0.0) {
        double PV, PL;
        if (!sat_at_t(T, PV, PL) || !(FS.SLSAT <= S && S <= FS.SVSAT)) return " *** ENTROPY OUT OF BOUNDS ***";
        if (phases_merged() || !(FS.SVSAT > FS.SLSAT))
            return report_checked(out, T, TP.DLSAT, 0.0, " *** ENTROPY OUT OF BOUNDS ***");
        TP.QUAL = (S - FS.SLSAT) / (FS.SVSAT - FS.SLSAT);
        two_phase(out, T, PL, T, PV, PL == PV);
        return REPORTED;
    }
    if (T >= FS.TC[i] && !FS.IDEALG) {
        // Above TC but inside the equation's own two-phase region, by entropy: the mixture of its phases at T.
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        if (T < TCE && SATTEQ(T, TP.DLSAT, TP.DVSAT) && TP.DLSAT > TP.DVSAT && FS.SLSAT <= S && S <= FS.SVSAT) {
            const double PS = PFNDA(T, TP.DVSAT);
            TP.QUAL = (S - FS.SLSAT) / (FS.SVSAT - FS.SLSAT);
            two_phase(out, T, PS, T, PS, true);
            return REPORTED;
        }
    }
    return " *** ENTROPY OUT OF BOUNDS ***";
}

// Pairs D,H and D,S: the temperature from the density and the caloric value.
static Refusal state_d_caloric(const LineSink& out, bool entropy, double D, double X) {
    double T = 0.0;
    quietly([&] { T = entropy ? TOFDS(X, D) : TOFDH(X, D); });
    double P = 0.0;
    CKLMTS(T, D, P);
    if (T == 0.0) return entropy ? " *** ENTROPY OUT OF BOUNDS ***" : " *** ENTHALPY OUT OF BOUNDS ***";
    out({0, 0, "", T, D, P});
    return REPORTED;
}

// Pairs 9 and 11: saturation at a temperature, with or without the quality in TP.QUAL.
static Refusal state_tsat(const LineSink& out, bool with_quality, double T) {
    const int i = FS.IFLUID;
    if (T < FS.TLOW[i] || T > FS.TC[i] || T > FS.THIGH[i] ||
        (!with_quality && FS.DHIGH[i] < FS.DC[i] && T > FS.TLIQL[i]))
        return " *** TEMPERATURE OUT OF BOUNDS ***";
    if (with_quality && (TP.QUAL < 0.0 || TP.QUAL > 1.0)) return " *** QUALITY OUT OF BOUNDS ***";
    double PV, PL;
    if (!sat_at_t(T, PV, PL)) return WRITTEN;  // SATT has written its message
    two_phase(out, T, PL, T, PV, with_quality && PL == PV);
    return REPORTED;
}

// Pairs 10 and 12: saturation at a pressure, with or without the quality in TP.QUAL.
static Refusal state_psat(const LineSink& out, bool with_quality, double P) {
    const int i = FS.IFLUID;
    // Between the equation's own critical pressure and a PC above it (ethanol's curve ends 8.5e-5 MPa below PC)
    // there is no saturation state, as there is none above PC.
    if (P > PSATMX() && P <= FS.PC[i] && P <= FS.PHIGH[i] && P >= FS.PLTRP[i])
        return " *** PRESSURE ABOVE THE CRITICAL PRESSURE OF THE EQUATION ***";
    if (P < FS.PLTRP[i] || P > PSATMX() || P > FS.PHIGH[i] ||
        (!with_quality && FS.DHIGH[i] < FS.DC[i] && P > FS.PLIQL[i]))
        return " *** PRESSURE OUT OF BOUNDS ***";
    if (with_quality && (TP.QUAL < 0.0 || TP.QUAL > 1.0)) return " *** QUALITY OUT OF BOUNDS ***";
    double TV, TL;
    if (!sat_at_p(P, TV, TL)) return WRITTEN;  // SATP has written its message
    two_phase(out, TL, P, TV, P, with_quality && TL == TV);
    return REPORTED;
}

// Pair 13: the saturation state one of whose phases has the density D.
static Refusal state_dsat(const LineSink& out, double D) {
    const int i = FS.IFLUID;
    double TMX, DMX;
    SATDMX(TMX, DMX);
    if (D < FS.DVTRP[i] || D > DMX || D > FS.DHIGH[i]) return " *** DENSITY OUT OF BOUNDS ***";
    double T, P;
    SATD(T, P, TP.DVSAT, 0, D);
    if (FS.IERR != 0) {
        // SATD has written its message; a state it did not find is no line.
        TP.DVSAT = 0.0;
        return WRITTEN;
    }
    TP.DLSAT = D;
    // The denser of the two phases is the liquid; air's other phase is not given, and SATD names the phase it
    // took D for. Between DC and the density where the two lines meet DC alone would name the wrong phase.
    if (TP.DVSAT != 0.0 ? D < TP.DVSAT : SATDPH(D) == 2) {
        TP.DLSAT = TP.DVSAT;
        TP.DVSAT = D;
    }
    if (TP.DLSAT != 0.0) out({1, 0, LIQUID, T, TP.DLSAT, P});
    if (TP.DVSAT != 0.0) out({2, 0, VAPOR, T, TP.DVSAT, P});
    return REPORTED;
}

const char* INCHECK(int KIND, double VALUE) {
    const int i = FS.IFLUID;
    const double *low, *high;
    INBOUNDS(KIND, low, high);
    return !std::isfinite(VALUE) || VALUE < low[i] || VALUE > high[i] ? INPUTS[KIND].message : nullptr;
}

// The range the saturation pairs accept for their first value (internal units), as SPSTATE tests it.
void SATRANGE(int pair, double& lo, double& hi) {
    const int i = FS.IFLUID;
    const bool quality = pair == 11 || pair == 12;
    if (pair == 9 || pair == 11) {
        lo = FS.TLOW[i];
        hi = std::min(FS.TC[i], FS.THIGH[i]);
        if (!quality && FS.DHIGH[i] < FS.DC[i]) hi = std::min(hi, FS.TLIQL[i]);
    } else if (pair == 10 || pair == 12) {
        lo = FS.PLTRP[i];
        hi = std::min(PSATMX(), FS.PHIGH[i]);
        if (!quality && FS.DHIGH[i] < FS.DC[i]) hi = std::min(hi, FS.PLIQL[i]);
    } else {
        double TMX;
        lo = FS.DVTRP[i];
        SATDMX(TMX, hi);
        hi = std::min(hi, FS.DHIGH[i]);
    }
}

const char* STATEOF(int PAIR, double X1, double X2, const LineSink& out) {
    if (PAIR < 1 || PAIR > 13 || (PAIR >= 9 && FS.IDEALG)) return STATESILENT;
    for (int n = 0; n < 2; ++n)
        if (const int kind = ::PAIR(PAIR).checked(n); kind != 0) {
            double& X = n == 0 ? X1 : X2;
            const double *low, *high;
            INBOUNDS(kind, low, high);
            X = ATBOUND(kind, X, low[FS.IFLUID], high[FS.IFLUID]);
            if (const char* m = INCHECK(kind, X)) return m;
        }
    if (PAIR >= 9) {
        double lo, hi;
        SATRANGE(PAIR, lo, hi);
        X1 = ATBOUND(PAIR == 13 ? QDENS : PAIR == 10 || PAIR == 12 ? QPRES : QTEMP, X1, lo, hi);
    }
    switch (PAIR) {
    case 1: return state_pt(out, X1, X2);
    case 2: return state_pd(out, X1, X2);
    case 3: return state_p_caloric(out, false, X1, X2);
    case 4: return state_p_caloric(out, true, X1, X2);
    case 5: return state_td(out, X1, X2);
    case 6: return state_ts(out, X1, X2);
    case 7: return state_d_caloric(out, false, X1, X2);
    case 8: return state_d_caloric(out, true, X1, X2);
    case 11:
    case 12: TP.QUAL = X2; break;
    default: break;
    }
    switch (PAIR) {
    case 9:
    case 11: return state_tsat(out, PAIR == 11, X1);
    case 10:
    case 12: return state_psat(out, PAIR == 12, X1);
    default: return state_dsat(out, X1);
    }
}

const std::vector<PairDef>& PAIRS() {
    static const std::vector<PairDef> pairs = {
        {1, "P,T", {"1", "PT", "pt"}, {QPRES, QTEMP}},    {2, "P,D", {"2", "PD", "pd"}, {QPRES, QDENS}},
        {3, "P,H", {"3", "PH", "ph"}, {QPRES, QENTH}},    {4, "P,S", {"4", "PS", "ps"}, {QPRES, QENTR}},
        {5, "T,D", {"5", "TD", "td"}, {QTEMP, QDENS}},    {6, "T,S", {"6", "TS", "ts"}, {QTEMP, QENTR}},
        {7, "D,H", {"7", "DH", "dh"}, {QDENS, QENTH}},    {8, "D,S", {"8", "DS", "ds"}, {QDENS, QENTR}},
        {9, "TSAT", {"9", "TSAT", "tsat"}, {QTEMP, 0}},   {10, "PSAT", {"10", "PSAT", "psat"}, {QPRES, 0}},
        {11, "T,x", {"11", "TX", "tx"}, {QTEMP, QQUAL}},  {12, "P,x", {"12", "PX", "px"}, {QPRES, QQUAL}},
        {13, "DSAT", {"13", "DSAT", "dsat"}, {QDENS, 0}},
    };
    return pairs;
}

const PairDef& PAIR(int number) {
    assert(number >= 1 && number <= 13);
    return PAIRS()[static_cast<size_t>(number - 1)];
}
