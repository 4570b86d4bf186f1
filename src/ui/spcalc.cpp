// The single-point screen: a pair of input values becomes a state, checked against the range of validity and
// reported as one line, or as the saturated liquid, mixture and saturated vapour lines of a two-phase state.
#include "ui/spcalc.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/listread.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/solve.h"
#include "solvers/tofd.h"
#include "ui/ranges.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/settings.h"
#include "ui/veldoran.h"

// The last number typed at an INPUT1 prompt, and the last range typed at an INPUT2 prompt, in the user units of
// the moment they were typed.
static double RECALL = 0.0;
static double RLAST[3] = {};

// A message that ends an attempt: a free-format line and the pause.
static void refuse(const char* message) {
    SCRFREE(message);
    PAUSE2();
}

// The first number of a line; false when the line does not begin with one.
static bool first_number(const std::string& line, double& x) {
    const std::vector<std::string> items = LSTSPLIT(line);
    return !items.empty() && LSTREAL(items[0], x);
}

// What a value prompt received: a number, a value that is not finite (too large, inf or nan: a value outside
// every range), text that is no number at all, or nothing because the input has ended.
enum class Typed { NUMBER, NONFINITE, TEXT, END };

static Typed typed_value(const std::string& line, double& x) {
    const std::vector<std::string> items = LSTSPLIT(line);
    if (!items.empty() && LSTREAL(items[0], x)) return std::isfinite(x) ? Typed::NUMBER : Typed::NONFINITE;
    if (!items.empty() && LSTNONFIN(items[0])) return Typed::NONFINITE;
    return Typed::TEXT;
}

static const char* const NOT_A_NUMBER = " *** INPUT IS NOT A NUMBER ***";

// The quantities typed at the prompts: prompt, conversion to internal units, unit name, refusal message.
struct Quantity {
    const char* prompt;
    double UiSettings::*factor;  // nullptr: no unit (the quality)
    double UiSettings::*offset;  // nullptr: no offset
    std::string UiSettings::*unit;
    const char* message;
};

enum { QQUAL = 6 };
static const Quantity QUANTITY[7] = {
    {},
    {"Input Pressure, ", &UiSettings::PFAC, &UiSettings::POFF, &UiSettings::PUNIT, " *** PRESSURE OUT OF BOUNDS ***"},
    {"Input Temperature, ", &UiSettings::TFAC, &UiSettings::TOFF, &UiSettings::TUNIT,
     " *** TEMPERATURE OUT OF BOUNDS ***"},
    {"Input Density, ", &UiSettings::DFAC, nullptr, &UiSettings::DUNIT, " *** DENSITY OUT OF BOUNDS ***"},
    {"Input Enthalpy, ", &UiSettings::EFAC, nullptr, &UiSettings::EUNIT, " *** ENTHALPY OUT OF BOUNDS ***"},
    {"Input Entropy, ", &UiSettings::SFAC, nullptr, &UiSettings::SUNIT, " *** ENTROPY OUT OF BOUNDS ***"},
    {"Input Quality", nullptr, nullptr, nullptr, " *** QUALITY OUT OF BOUNDS ***"},
};

// A value of quantity q in user units to internal units, and back.
static double internal(int q, double user) {
    const Quantity& k = QUANTITY[q];
    if (!k.factor) return user;
    return (user + (k.offset ? UI.*k.offset : 0.0)) * UI.*k.factor;
}
static double user(int q, double value) {
    const Quantity& k = QUANTITY[q];
    if (!k.factor) return value;
    return value / UI.*k.factor - (k.offset ? UI.*k.offset : 0.0);
}

// A number as the report shows it, without the blanks of its field.
static std::string shown(double x) {
    const std::string f = FORMT(x);
    const size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
    return f.substr(a, b - a + 1);
}

// A value of quantity q refused for lying outside its range: the message, the range that would have been
// accepted (internal units lo to hi, shown in the user's), and the pause.
static void refuse_range(const char* message, int q, double lo, double hi) {
    SCRFREE(message);
    const std::string unit = QUANTITY[q].unit ? " " + UI.*QUANTITY[q].unit : "";
    SCRFREE("Valid range: " + shown(user(q, lo)) + " to " + shown(user(q, hi)) + unit);
    PAUSE2();
}

// Quantity q refused on the line where quantity `fixed` has the value v: the range along that line when it has
// accepted states, else the message alone.
static void refuse_on_line(const char* message, int q, int fixed, double v) {
    double lo, hi;
    if (VRANGE(q, fixed, v, lo, hi)) return refuse_range(message, q, lo, hi);
    refuse(message);
}

// Reads one value of quantity q after its prompt, converted to internal units. NUMBER when it is one; NONFINITE
// when it is not finite before or after the conversion (the caller refuses it with its range); TEXT after the
// not-a-number message; END when the input has ended.
static Typed read_value(int q, const std::string& prompt, double& value) {
    if (FS.SCREEN) SCRPROMPT(prompt);
    std::string line;
    if (!KBREAD(line)) return Typed::END;
    double typed = 0.0;
    const Typed t = typed_value(line, typed);
    if (t == Typed::TEXT) refuse(NOT_A_NUMBER);
    if (t != Typed::NUMBER) return t;
    value = internal(q, typed);
    return std::isfinite(value) ? Typed::NUMBER : Typed::NONFINITE;
}

static const char* const ARROW[4] = {"", "    ====>  ", " ====>  ", "     ====>  "};

// A value of quantity q typed at a bound of its range, in the digits the program shows the bound in, is that bound:
// the conversion to internal units can miss it by a rounding (0.01 C is 273.15999999999997 K, just below water's
// triple point), and the range shown in a refusal carries six digits (1000 MPa is shown as 145038 psia). Only a
// value outside the range is moved, and only onto the bound it stands for.
static bool shown_as(int q, double v, double bound) {
    double digits = 0.0;
    if (!LSTREAL(shown(user(q, bound)), digits)) return false;
    return std::fabs(user(q, v) - digits) <= 1.0e-12 * std::fmax(std::fabs(digits), 1.0e-300);
}
static double at_bound(int q, double v, double lo, double hi) {
    constexpr double ROUNDING = 1.0e-13;
    if (v < lo && (lo - v <= ROUNDING * std::fabs(lo) || shown_as(q, v, lo))) return lo;
    if (v > hi && (v - hi <= ROUNDING * std::fabs(hi) || shown_as(q, v, hi))) return hi;
    return v;
}

// The per-slot bounds of a pressure (KIND 1), temperature (2) or density (3) in the shared state.
static void input_bounds(int KIND, const double*& low, const double*& high) {
    low = KIND == QPRES ? FS.PLOW : KIND == QTEMP ? FS.TLOW : FS.DLOW;
    high = KIND == QPRES ? FS.PHIGH : KIND == QTEMP ? FS.THIGH : FS.DHIGH;
}

void INPUT1(bool& QUIT, int KIND, double& VALUE) {
    const int i = FS.IFLUID;
    const double *low, *high;
    input_bounds(KIND, low, high);
    QUIT = true;
    if (FS.SCREEN) SCRPROMPT(std::string(QUANTITY[KIND].prompt) + UI.*QUANTITY[KIND].unit + ARROW[KIND]);
    std::string line;
    if (!KBREAD(line)) return;
    line = line.substr(0, 80);
    const char c = line.empty() ? ' ' : line[0];
    if (c == 'R' || c == 'r') {
        VALUE = internal(KIND, RECALL);
    } else if (c == 'H' || c == 'h') {
        VALUE = high[i];  // the bound itself: a round trip through the user's unit could miss it by a digit
    } else if (c == 'L' || c == 'l') {
        VALUE = low[i];
    } else {
        double typed = 0.0;
        const Typed t = typed_value(line, typed);
        if (t == Typed::TEXT) return refuse(NOT_A_NUMBER);
        if (t == Typed::NUMBER) {
            RECALL = typed;
            VALUE = internal(KIND, typed);
        } else {
            VALUE = NAN;
        }
    }
    if (std::isfinite(VALUE)) VALUE = at_bound(KIND, VALUE, low[i], high[i]);
    if (!std::isfinite(VALUE) || VALUE < low[i] || VALUE > high[i])
        return refuse_range(QUANTITY[KIND].message, KIND, low[i], high[i]);
    QUIT = false;
}

// Reads numbers from the keyboard until `count` are in, going on to further lines; false when one is not a
// number (after the message) or the input ends.
static bool read_numbers(std::string line, double* x, int count) {
    int got = 0;
    for (;;) {
        for (const std::string& item : LSTSPLIT(line)) {
            if (got == count) return true;
            if (!LSTREAL(item, x[got])) {
                refuse(NOT_A_NUMBER);
                return false;
            }
            ++got;
        }
        if (got == count) return true;
        if (!KBREAD(line)) return false;
    }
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

void INPUT2(bool MULTP, bool& QUIT, int KIND, double& VINC, double& VEND, double& VSTART) {
    QUIT = false;
    if (FS.SCREEN) {
        if (KIND == 1) {
            SCRWRITE("  Input Pressure Information in " + UI.PUNIT);
            SCRWRITE("  (1)  P1   (Starting Pressure)");
            SCRWRITE("  (2)  P2   (Ending Pressure)");
            SCRWRITE("  (3)  PINC (Pressure Increment)");
        } else {
            SCRWRITE("  Input Temperature Information in " + UI.TUNIT);
            SCRWRITE("  (1)  T1   (Starting Temperature)");
            SCRWRITE("  (2)  T2   (Ending Temperature)");
            SCRWRITE("  (3)  TINC (Temperature Increment)");
        }
        SCRWRITE("");
        SCRWRITE("");
    }
    std::string line;
    if (!KBREAD(line)) {
        QUIT = true;
        return;
    }
    line = line.substr(0, 80);
    const bool factors = MULTP && KIND == 1;
    // Pressure factors and the lowest starting pressure of a factor table are single-precision constants.
    VSTART = factors ? 0.0010000000474974513 : -10000.0;
    VEND = 10000.0;
    const char c = line.empty() ? ' ' : line[0];
    if (c == 'R' || c == 'r') {
        VSTART = RLAST[0];
        VEND = RLAST[1];
        VINC = RLAST[2];
    } else if (c == 'Q' || c == 'q') {
        VINC = factors ? 1.100000023841858 : 1.0;
    } else if (c == 'W' || c == 'w') {
        VINC = factors ? 1.2000000476837158 : 10.0;
    } else if (c == 'E' || c == 'e') {
        VINC = factors ? 1.5 : 100.0;
    } else {
        double v[3];
        if (!first_number(line, v[0])) {
            refuse(NOT_A_NUMBER);
            QUIT = true;
            return;
        }
        if (!read_numbers(line, v, 3)) {
            QUIT = true;
            return;
        }
        VSTART = v[0];
        VEND = v[1];
        VINC = v[2];
        RLAST[0] = VSTART;
        RLAST[1] = VEND;
        RLAST[2] = VINC;
    }
    RANGENORM(MULTP, KIND, VINC, VEND, VSTART);
    CLS();
    // The titles switch alone decides whether the output unit gets the title and heading box: a table written
    // with the screen off keeps its units.
    if (FS.SCREEN) HEADSCR(true);
    HEADOUT();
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
    if (PM > 0.0) return PM;
    // No melting pressure at T: the melting-line equation is outside the temperatures it was fitted for (deuterium's
    // gives negative pressures from its triple point to 19.6 K). How far the liquid goes there before it freezes
    // is not known: it is taken no further than its saturation (the vapour-pressure equation, with a margin for
    // its accuracy), and the vapour stays in range.
    double PS = 0.0;
    P2PEQ(1, T, PS);
    return std::max(PS, FS.PTRP[FS.IFLUID]) * (1.0 + 1.0e-3);
}

void CKLMTS(double& T, double& D, double& P) {
    const int i = FS.IFLUID;
    auto fail = [&] {
        T = D = P = 0.0;
    };
    if (T == 0.0 || D == 0.0) return fail();
    if (P == 0.0) P = PFNDA(T, D);
    if (P > FS.PHIGH[i] || P < FS.PLOW[i] || T > FS.THIGH[i] || T < FS.TLOW[i] || D > FS.DHIGH[i] ||
        D < FS.DLOW[i])
        return fail();
    if (P > PMELTLIM(T)) return fail();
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
static void two_phase(double TL, double PL, double TV, double PV, bool mixture) {
    PROPS(1, 0, 0, " Liquid", TL, TP.DLSAT, PL);
    if (mixture) PROPS(1, 1, 0, "", TV, 0.0, PV);
    PROPS(2, 0, 0, " Vapor", TV, TP.DVSAT, PV);
}

static double quality_from_density(double D) {
    return (1.0 / D - 1.0 / TP.DLSAT) / (1.0 / TP.DVSAT - 1.0 / TP.DLSAT);
}

// A saturation state whose liquid and vapour have one density is the critical point: no mixture of its phases
// has a quality (it would be 0/0), and an input that meets it is that single state.
static bool phases_merged() { return !(TP.DLSAT > TP.DVSAT); }

// A solver called with its own messages off: this screen reports the failure in its own words.
template <typename F> static void quietly(F call) {
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    call();
    FS.MSGON = msgon;
}

// A message that ends an attempt, or nothing when the state was reported.
using Refusal = const char*;
static constexpr Refusal REPORTED = nullptr;
static const char SILENT[] = "";   // refused without a word
static const char WRITTEN[] = "";  // refused in the words a solver has written itself

// A single-phase point after its limit check, or the message.
static Refusal report_checked(double T, double D, double P, Refusal message) {
    CKLMTS(T, D, P);
    if (D == 0.0) return message;
    PROPS(0, 0, 0, "", T, D, P);
    return REPORTED;
}

static Refusal state_pt(double P, double T) {
    const int i = FS.IFLUID;
    if (T < FS.TC[i] && !FS.IDEALG && FS.MAXWFL[i] <= 0.0) {
        // A fluid whose bubble and dew pressures differ is two-phase between them.
        double PV, PL;
        if (sat_at_t(T, PV, PL) && PV < P && P < PL) {
            two_phase(T, PL, T, PV, false);
            return REPORTED;
        }
    }
    double D = 0.0;
    quietly([&] { D = DOFPT(0, T, P); });
    return report_checked(T, D, P, " *** INPUTS ARE OUT OF BOUNDS ***");
}

static Refusal state_pd(double P, double D) {
    const int i = FS.IFLUID;
    double T = 0.0;
    quietly([&] { T = TOFDP(P, D); });
    if (T != 0.0) return report_checked(T, D, P, " *** DENSITY OUT OF BOUNDS ***");
    if (P < PSATMX() && P > FS.PLTRP[i] && !FS.IDEALG) {
        double TV, TL;
        if (sat_at_p(P, TV, TL) && TP.DVSAT <= D && D <= TP.DLSAT) {
            if (phases_merged()) return report_checked(TL, D, P, " *** DENSITY OUT OF BOUNDS ***");
            TP.QUAL = quality_from_density(D);
            two_phase(TL, P, TV, P, TL == TV);
            return REPORTED;
        }
    }
    return " *** DENSITY OUT OF BOUNDS ***";
}

// Pairs P,H and P,S: the single-phase solver, then the two-phase test at the pressure.
static Refusal state_p_caloric(bool entropy, double P, double X) {
    const int i = FS.IFLUID;
    const char* message = entropy ? " *** ENTROPY OUT OF BOUNDS ***" : " *** ENTHALPY OUT OF BOUNDS ***";
    double T = 0.0, D = 0.0;
    quietly([&] { entropy ? DTOFPS(T, D, X, P) : DTOFHP(T, D, P, X); });
    if (D != 0.0) return report_checked(T, D, P, message);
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
            if (phases_merged() || !(XV > XL)) return report_checked(TL, TP.DLSAT, P, message);
            TP.QUAL = (X - XL) / (XV - XL);
            two_phase(TL, P, TV, P, TL == TV);
            return REPORTED;
        }
    }
    return message;
}

static Refusal state_td(double T, double D) {
    const int i = FS.IFLUID;
    if (T < FS.TC[i] && !FS.IDEALG) {
        double PV, PL;
        if (sat_at_t(T, PV, PL) && TP.DVSAT <= D && D <= TP.DLSAT && !phases_merged()) {
            TP.QUAL = quality_from_density(D);
            two_phase(T, PL, T, PV, PL == PV);
            return REPORTED;
        }
    } else if (inside_dome_above_tc(T, D)) {
        // Above TC but inside the equation's own two-phase region.
        const double PS = PFNDA(T, TP.DVSAT);
        TP.QUAL = quality_from_density(D);
        two_phase(T, PS, T, PS, true);
        return REPORTED;
    }
    double P = 0.0, Tc = T, Dc = D;
    CKLMTS(Tc, Dc, P);
    if (Dc == 0.0) return " *** DENSITY OUT OF BOUNDS ***";
    PROPS(0, 0, 0, "", T, D, 0.0);
    return REPORTED;
}

static Refusal state_ts(double T, double S) {
    const int i = FS.IFLUID;
    double D = 0.0;
    quietly([&] { D = DOFST(T, S); });
    if (D != 0.0) return report_checked(T, D, 0.0, " *** ENTROPY OUT OF BOUNDS ***");
    if (T < FS.TC[i] && !FS.IDEALG && T != 0.0) {
        double PV, PL;
        if (!sat_at_t(T, PV, PL) || !(FS.SLSAT <= S && S <= FS.SVSAT)) return " *** ENTROPY OUT OF BOUNDS ***";
        if (phases_merged() || !(FS.SVSAT > FS.SLSAT))
            return report_checked(T, TP.DLSAT, 0.0, " *** ENTROPY OUT OF BOUNDS ***");
        TP.QUAL = (S - FS.SLSAT) / (FS.SVSAT - FS.SLSAT);
        two_phase(T, PL, T, PV, PL == PV);
        return REPORTED;
    }
    if (T >= FS.TC[i] && !FS.IDEALG) {
        // Above TC but inside the equation's own two-phase region, by entropy: the mixture of its phases at T.
        double TCE, DCE, PCE;
        CRITEQ(TCE, DCE, PCE);
        if (T < TCE && SATTEQ(T, TP.DLSAT, TP.DVSAT) && TP.DLSAT > TP.DVSAT && FS.SLSAT <= S && S <= FS.SVSAT) {
            const double PS = PFNDA(T, TP.DVSAT);
            TP.QUAL = (S - FS.SLSAT) / (FS.SVSAT - FS.SLSAT);
            two_phase(T, PS, T, PS, true);
            return REPORTED;
        }
    }
    return " *** ENTROPY OUT OF BOUNDS ***";
}

// Pairs D,H and D,S: the temperature from the density and the caloric value.
static Refusal state_d_caloric(bool entropy, double D, double X) {
    double T = 0.0;
    quietly([&] { T = entropy ? TOFDS(X, D) : TOFDH(X, D); });
    double P = 0.0;
    CKLMTS(T, D, P);
    if (T == 0.0) return entropy ? " *** ENTROPY OUT OF BOUNDS ***" : " *** ENTHALPY OUT OF BOUNDS ***";
    PROPS(0, 0, 0, "", T, D, P);
    return REPORTED;
}

// Pairs 9 and 11: saturation at a temperature, with or without the quality in TP.QUAL.
static Refusal state_tsat(bool with_quality, double T) {
    const int i = FS.IFLUID;
    if (T < FS.TLOW[i] || T > FS.TC[i] || T > FS.THIGH[i] ||
        (!with_quality && FS.DHIGH[i] < FS.DC[i] && T > FS.TLIQL[i]))
        return " *** TEMPERATURE OUT OF BOUNDS ***";
    if (with_quality && (TP.QUAL < 0.0 || TP.QUAL > 1.0)) return " *** QUALITY OUT OF BOUNDS ***";
    double PV, PL;
    if (!sat_at_t(T, PV, PL)) return WRITTEN;  // SATT has written its message
    two_phase(T, PL, T, PV, with_quality && PL == PV);
    return REPORTED;
}

// Pairs 10 and 12: saturation at a pressure, with or without the quality in TP.QUAL.
static Refusal state_psat(bool with_quality, double P) {
    const int i = FS.IFLUID;
    if (P < FS.PLTRP[i] || P > PSATMX() || P > FS.PHIGH[i] ||
        (!with_quality && FS.DHIGH[i] < FS.DC[i] && P > FS.PLIQL[i]))
        return " *** PRESSURE OUT OF BOUNDS ***";
    if (with_quality && (TP.QUAL < 0.0 || TP.QUAL > 1.0)) return " *** QUALITY OUT OF BOUNDS ***";
    double TV, TL;
    if (!sat_at_p(P, TV, TL)) return WRITTEN;  // SATP has written its message
    two_phase(TL, P, TV, P, with_quality && TL == TV);
    return REPORTED;
}

// Pair 13: the saturation state one of whose phases has the density D.
static Refusal state_dsat(double D) {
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
    if (TP.DLSAT != 0.0) PROPS(1, 0, 0, " Liquid", T, TP.DLSAT, P);
    if (TP.DVSAT != 0.0) PROPS(2, 0, 0, " Vapor", T, TP.DVSAT, P);
    return REPORTED;
}

// The kind of value INPUT1 reads for each pair's first and second input (0: read by this screen itself).
static const int PAIRINPUT[14][2] = {
    {}, {1, 2}, {1, 3}, {1, 0}, {1, 0}, {2, 3}, {2, 0}, {3, 0}, {3, 0}, {}, {}, {}, {}, {},
};

const char* INCHECK(int KIND, double VALUE) {
    const int i = FS.IFLUID;
    const double *low, *high;
    input_bounds(KIND, low, high);
    return !std::isfinite(VALUE) || VALUE < low[i] || VALUE > high[i] ? QUANTITY[KIND].message : nullptr;
}

static void saturation_range(int pair, double& lo, double& hi);

const char* SPSTATE(int PAIR, double X1, double X2) {
    if (PAIR < 1 || PAIR > 13 || (PAIR >= 9 && FS.IDEALG)) return SILENT;
    for (int n = 0; n < 2; ++n)
        if (const int kind = PAIRINPUT[PAIR][n]; kind != 0) {
            double& X = n == 0 ? X1 : X2;
            const double *low, *high;
            input_bounds(kind, low, high);
            X = at_bound(kind, X, low[FS.IFLUID], high[FS.IFLUID]);
            if (const char* m = INCHECK(kind, X)) return m;
        }
    if (PAIR >= 9) {
        double lo, hi;
        saturation_range(PAIR, lo, hi);
        X1 = at_bound(PAIR == 13 ? QDENS : PAIR == 10 || PAIR == 12 ? QPRES : QTEMP, X1, lo, hi);
    }
    switch (PAIR) {
    case 1: return state_pt(X1, X2);
    case 2: return state_pd(X1, X2);
    case 3: return state_p_caloric(false, X1, X2);
    case 4: return state_p_caloric(true, X1, X2);
    case 5: return state_td(X1, X2);
    case 6: return state_ts(X1, X2);
    case 7: return state_d_caloric(false, X1, X2);
    case 8: return state_d_caloric(true, X1, X2);
    case 11: case 12: TP.QUAL = X2; break;
    default: break;
    }
    switch (PAIR) {
    case 9: case 11: return state_tsat(PAIR == 11, X1);
    case 10: case 12: return state_psat(PAIR == 12, X1);
    default: return state_dsat(X1);
    }
}

// The quantity of each pair's first and second value (QQUAL: the quality of pairs 11 and 12).
static const int PAIRQTY[14][2] = {
    {},           {QPRES, QTEMP}, {QPRES, QDENS}, {QPRES, QENTH}, {QPRES, QENTR}, {QTEMP, QDENS}, {QTEMP, QENTR},
    {QDENS, QENTH}, {QDENS, QENTR}, {QTEMP, 0},  {QPRES, 0},     {QTEMP, QQUAL}, {QPRES, QQUAL}, {QDENS, 0},
};

// The range the saturation pairs accept for their first value (internal units), as SPSTATE tests it.
static void saturation_range(int pair, double& lo, double& hi) {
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

// The screen's end of an attempt at a pair whose first value is X1: the message of a refusal, with the range the
// refused value may take there, then the pause.
static void shown(Refusal r, int pair, double X1) {
    if (r == WRITTEN) return PAUSE2();
    if (r == REPORTED || r[0] == '\0') return;
    if (pair <= 8) return refuse_on_line(r, PAIRQTY[pair][1], PAIRQTY[pair][0], X1);
    if (std::string(r) == QUANTITY[QQUAL].message) return refuse_range(r, QQUAL, 0.0, 1.0);
    double lo, hi;
    saturation_range(pair, lo, hi);
    refuse_range(r, PAIRQTY[pair][0], lo, hi);
}

// Reads an enthalpy (J/mol, QENTH) or entropy (J/(mol K), QENTR) typed in user units.
static Typed read_caloric(int q, double& X) {
    const std::string arrow = q == QENTR ? "     ====>  " : "    ====>  ";
    return read_value(q, QUANTITY[q].prompt + UI.*QUANTITY[q].unit + arrow, X);
}

// Pairs 1 to 8: the two values at their prompts, then the state. A caloric value that is not finite is refused
// as one out of bounds.
static void pair_two(int pair) {
    bool quit;
    double X[2] = {0.0, 0.0};
    for (int n = 0; n < 2; ++n) {
        const int kind = PAIRINPUT[pair][n];
        if (kind != 0) {
            INPUT1(quit, kind, X[n]);
            if (quit) return;
            continue;
        }
        const Typed t = read_caloric(PAIRQTY[pair][n], X[n]);
        if (t == Typed::NONFINITE) return shown(QUANTITY[PAIRQTY[pair][n]].message, pair, X[0]);
        if (t != Typed::NUMBER) return;
    }
    shown(SPSTATE(pair, X[0], X[1]), pair, X[0]);
}

// Pairs 9 to 13: the saturation temperature, pressure or density, and the quality of pairs 11 and 12. Both
// numbers are read before either is checked; one that is not finite is refused at once.
static void pair_saturation(int pair) {
    static const char* const WHAT[4] = {"", "Pressure", "Temperature", "Density"};
    const int q = PAIRQTY[pair][0];
    double X = 0.0, Q = 0.0;
    Typed t = read_value(q, std::string("Input Saturation ") + WHAT[q] + ", " + UI.*QUANTITY[q].unit + "    ====>  ", X);
    if (t == Typed::NONFINITE) return shown(QUANTITY[q].message, pair, X);
    if (t != Typed::NUMBER) return;
    if (pair == 11 || pair == 12) {
        t = read_value(QQUAL, "Input Quality    ====>  ", Q);
        if (t == Typed::NONFINITE) return shown(QUANTITY[QQUAL].message, pair, X);
        if (t != Typed::NUMBER) return;
    }
    shown(SPSTATE(pair, X, Q), pair, X);
}

static const char* const REALMENU[] = {
    "",
    " SINGLE POINT MENU (Select an input option):",
    "   (1)  P, T      (5)  T, D      (9)  TSAT     (13)  DSAT",
    "   (2)  P, D      (6)  T, S     (10)  PSAT      (S)  Status",
    "   (3)  P, H      (7)  D, H     (11)  T, x      (C)  Clear Pad",
    "   (4)  P, S      (8)  D, S     (12)  P, x      (0)  Quit",
};
static const char* const IDEALMENU[] = {
    "",
    " IDEAL GAS POINT MENU (Select an input option):",
    "   (1)  P, T      (5)  T, D",
    "   (2)  P, D      (6)  T, S      (S)  Status",
    "   (3)  P, H      (7)  D, H      (C)  Clear Pad",
    "   (4)  P, S      (8)  D, S      (0)  Quit",
};

// The keys of the thirteen pairs, as whole four-character answers.
static const char* const PAIRKEYS[14][3] = {
    {},
    {"1", "PT", "pt"},    {"2", "PD", "pd"},     {"3", "PH", "ph"},  {"4", "PS", "ps"},  {"5", "TD", "td"},
    {"6", "TS", "ts"},    {"7", "DH", "dh"},     {"8", "DS", "ds"},  {"9", "TSAT", "tsat"},
    {"10", "PSAT", "psat"}, {"11", "TX", "tx"}, {"12", "PX", "px"}, {"13", "DSAT", "dsat"},
};

static int pair_of(const std::string& answer) {
    for (int n = 1; n <= 13; ++n)
        for (const char* key : PAIRKEYS[n]) {
            std::string k = key;
            k.resize(4, ' ');
            if (answer == k) return n;
        }
    return 0;
}

static void draw() {
    CLS();
    if (!FS.SCREEN) return;
    HEADSCR(false);
    int first = 1;
    while (first <= 10 && UI.PAD[first].find_first_not_of(' ') == std::string::npos) ++first;
    for (int k = first; k <= 10; ++k) SCRWRITE(UI.PAD[k].substr(0, 80));
    for (const char* line : FS.IDEALG ? IDEALMENU : REALMENU) SCRWRITE(line);
    SCRWRITE("");
    SCRPROMPT("   ====>  ");
}

void SPCALC() {
    HEADOUT();
    for (;;) {
        draw();
        const std::string a = ANSWER(4);
        if (a == "C   " || a == "c   ") {
            for (std::string& line : UI.PAD) line.clear();
            continue;
        }
        const int pair = pair_of(a);
        if (pair >= 9 && FS.IDEALG) continue;
        if (pair != 0) UNMET("NO RESULT FOR THE POINT ASKED FOR");  // until a report line meets it
        if (pair >= 1 && pair <= 8) pair_two(pair);
        if (pair >= 9) pair_saturation(pair);
        if (pair != 0) continue;
        if (a[0] == 'S' || a[0] == 's') STATUS();
        if (a == "0   " || a[0] == 'Q' || a[0] == 'q') return;
    }
}
