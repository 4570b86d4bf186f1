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
#include "platform/format.h"
#include "platform/listread.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/solve.h"
#include "solvers/tofd.h"
#include "state/pairs.h"
#include "state/ranges.h"
#include "state/settings.h"
#include "ui/report.h"
#include "ui/screens.h"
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

// The prompt of each quantity's value (the engine's input quantities, QPRES to QQUAL).
static const char* const PROMPT[7] = {"",
                                      "Input Pressure, ",
                                      "Input Temperature, ",
                                      "Input Density, ",
                                      "Input Enthalpy, ",
                                      "Input Entropy, ",
                                      "Input Quality"};

// A value of quantity q refused for lying outside its range: the message, the range that would have been
// accepted (internal units lo to hi, shown in the user's), and the pause.
static void refuse_range(const char* message, int q, double lo, double hi) {
    SCRFREE(message);
    const std::string unit = q != QQUAL ? " " + INPUTUNIT(q) : "";
    SCRFREE("Valid range: " + FORMTTRIM(USERVALUE(q, lo)) + " to " + FORMTTRIM(USERVALUE(q, hi)) + unit);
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
    value = INTERNAL(q, typed);
    return std::isfinite(value) ? Typed::NUMBER : Typed::NONFINITE;
}

static const char* const ARROW[4] = {"", "    ====>  ", " ====>  ", "     ====>  "};

void INPUT1(bool& QUIT, int KIND, double& VALUE) {
    const int i = FS.IFLUID;
    const double *low, *high;
    INBOUNDS(KIND, low, high);
    QUIT = true;
    if (FS.SCREEN) SCRPROMPT(std::string(PROMPT[KIND]) + INPUTUNIT(KIND) + ARROW[KIND]);
    std::string line;
    if (!KBREAD(line)) return;
    line = line.substr(0, 80);
    const char c = line.empty() ? ' ' : line[0];
    if (c == 'R' || c == 'r') {
        VALUE = INTERNAL(KIND, RECALL);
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
            VALUE = INTERNAL(KIND, typed);
        } else {
            VALUE = NAN;
        }
    }
    if (std::isfinite(VALUE)) VALUE = ATBOUND(KIND, VALUE, low[i], high[i]);
    if (!std::isfinite(VALUE) || VALUE < low[i] || VALUE > high[i])
        return refuse_range(INPUTMSG(KIND), KIND, low[i], high[i]);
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

const char* SPSTATE(int PAIR, double X1, double X2) { return STATEOF(PAIR, X1, X2, REPORTLINES()); }

// The screen's end of an attempt at a pair whose first value is X1: the message of a refusal, with the range the
// refused value may take there, then the pause.
static void shown(const char* r, int pair, double X1) {
    if (r == STATEWRITTEN) return PAUSE2();
    if (r == nullptr || r[0] == '\0') return;
    const PairDef& p = PAIR(pair);
    if (pair <= 8) return refuse_on_line(r, p.inputs[1], p.inputs[0], X1);
    if (std::string(r) == INPUTMSG(QQUAL)) return refuse_range(r, QQUAL, 0.0, 1.0);
    double lo, hi;
    SATRANGE(pair, lo, hi);
    refuse_range(r, p.inputs[0], lo, hi);
}

// Reads an enthalpy (J/mol, QENTH) or entropy (J/(mol K), QENTR) typed in user units.
static Typed read_caloric(int q, double& X) {
    const std::string arrow = q == QENTR ? "     ====>  " : "    ====>  ";
    return read_value(q, PROMPT[q] + INPUTUNIT(q) + arrow, X);
}

// Pairs 1 to 8: the two values at their prompts, then the state. A caloric value that is not finite is refused
// as one out of bounds.
static void pair_two(int pair) {
    bool quit;
    double X[2] = {0.0, 0.0};
    for (int n = 0; n < 2; ++n) {
        const int kind = PAIR(pair).checked(n);
        if (kind != 0) {
            INPUT1(quit, kind, X[n]);
            if (quit) return;
            continue;
        }
        const int q = PAIR(pair).inputs[n];
        const Typed t = read_caloric(q, X[n]);
        if (t == Typed::NONFINITE) return shown(INPUTMSG(q), pair, X[0]);
        if (t != Typed::NUMBER) return;
    }
    shown(SPSTATE(pair, X[0], X[1]), pair, X[0]);
}

// Pairs 9 to 13: the saturation temperature, pressure or density, and the quality of pairs 11 and 12. Both
// numbers are read before either is checked; one that is not finite is refused at once.
static void pair_saturation(int pair) {
    static const char* const WHAT[4] = {"", "Pressure", "Temperature", "Density"};
    const int q = PAIR(pair).inputs[0];
    double X = 0.0, Q = 0.0;
    Typed t = read_value(q, std::string("Input Saturation ") + WHAT[q] + ", " + INPUTUNIT(q) + "    ====>  ", X);
    if (t == Typed::NONFINITE) return shown(INPUTMSG(q), pair, X);
    if (t != Typed::NUMBER) return;
    if (pair == 11 || pair == 12) {
        t = read_value(QQUAL, "Input Quality    ====>  ", Q);
        if (t == Typed::NONFINITE) return shown(INPUTMSG(QQUAL), pair, X);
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

static int pair_of(const std::string& answer) {
    for (int n = 1; n <= 13; ++n)
        for (const char* key : PAIR(n).keys) {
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
