// The input pairs of the single-point screen, defined once for the screens, the command line and the tests, and
// the state each pair gives at its values: a single-phase state, or the saturated liquid, the mixture and the
// saturated vapour of a two-phase one, each handed to the caller as found, or the message that refuses it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "solvers/bounds.h"  // EDGETOL
#include "state/ranges.h"

// The quality of pairs T,x and P,x, beside the quantities of ranges.h (QPRES, QTEMP, QDENS, QENTH, QENTR).
enum { QQUAL = 6 };

// A value of input quantity q in user units to internal units (K, MPa, mol/dm3, J/mol, J/(mol K)), and back;
// the unit's name ("" for the quality); the message that refuses a value outside its range.
double INTERNAL(int q, double user);
double USERVALUE(int q, double value);
std::string INPUTUNIT(int q);
const char* INPUTMSG(int q);

// One input pair: its number in the single-point menu, its name, the answers that choose it in the menu, and the
// quantity of each of its values (0: it takes one value).
struct PairDef {
    int number;
    const char* name;
    const char* keys[3];
    int inputs[2];
    // The quantity (QPRES, QTEMP or QDENS) of value n when the range check of a single input takes it (pairs 1 to
    // 8), 0 for a value that only the state's own search can judge (an enthalpy, an entropy) or a saturation pair's.
    int checked(int n) const { return number <= 8 && inputs[n] >= QPRES && inputs[n] <= QDENS ? inputs[n] : 0; }
};

// The thirteen pairs, numbers 1 to 13 in order, and one of them by its number.
const std::vector<PairDef>& PAIRS();
const PairDef& PAIR(int number);

// One line of a state as it is found: ISAT 1 for the saturated liquid, 2 for the saturated vapour (with IMIX 1 and
// ISAT 1 the two-phase mixture, whose quality and phase densities are in the two-phase record TP), its label
// (" Liquid", " Vapor" or none), T in K, D in mol/dm3 (0 for the mixture) and P in MPa (0: from T and D).
struct StateLine {
    int ISAT = 0, IMIX = 0;
    std::string_view LABEL;
    double T = 0.0, D = 0.0, P = 0.0;
};
using LineSink = std::function<void(const StateLine&)>;

// The state of pair PAIR at X1 and X2 in internal units (X2 the quality of pairs 11 and 12, unused by 9, 10 and
// 13), checked as the single-point screen checks it: its lines go to `line` in order. nullptr when the state was
// found; otherwise the message that refuses the values, or STATESILENT (no such pair; pairs 9 to 13 in ideal-gas
// mode) or STATEWRITTEN (a solver has written its own message), both empty texts.
const char* STATEOF(int PAIR, double X1, double X2, const LineSink& line);
extern const char STATESILENT[];
extern const char STATEWRITTEN[];

// The range the saturation pairs 9 to 13 accept for their first value (internal units), as STATEOF tests it.
void SATRANGE(int pair, double& lo, double& hi);

// The value check of a pressure (KIND 1), temperature (2) or density (3) in internal units: nullptr when it lies
// within the range of validity, else the message that refuses it.
const char* INCHECK(int KIND, double VALUE);

// The range of validity's bounds of a pressure (KIND 1), temperature (2) or density (3), per slot.
void INBOUNDS(int KIND, const double*& low, const double*& high);

// A value of quantity q just outside [lo, hi] that stands for a bound (a rounding of the unit conversion, or the
// digits a refusal shows the bound in) is that bound; any other value is returned as it is.
double ATBOUND(int q, double v, double lo, double hi);

// A range as typed at a table's prompt (user units) in internal units, normalised to the range of validity: the
// increment positive and not zero, start below end, the ends cut to the limits. With MULTP the pressure
// increment is a factor.
void RANGENORM(bool MULTP, int KIND, double& VINC, double& VEND, double& VSTART);

// The highest pressure of the liquid at T: the melting pressure, or where the melting-line equation gives none
// (no positive pressure) the saturation pressure with a margin.
double PMELTLIM(double T);

// Leaves (T, D, P) unchanged when the point may be reported (P computed from T and D when it was 0); sets all
// three to 0 when it lies outside the range of validity, above the melting line or inside the two-phase region.
void CKLMTS(double& T, double& D, double& P);
