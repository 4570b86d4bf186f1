// The tables menu: the choice of table, its switches and the dialogue that reads a table's inputs before the
// generator writes its rows.
#include <string>
#include <vector>

#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/listread.h"
#include "solvers/saturation.h"
#include "state/settings.h"
#include "tables/tables.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/spcalc.h"
#include "ui/veldoran.h"

namespace {

// How an answer of the menu ended: a finished table (pause, then the separator), an answer after which only the
// separator follows, or a table abandoned at a prompt or refused with a message (straight back to the menu).
enum class After { FINISHED, ANSWERED, ABANDONED };

// The two switches of one visit.
struct Visit {
    bool MULTP = false;
    bool separator = false;
};

// The end of a generator call: a refusal has shown its message and waits for the pause.
After ended(int rows) {
    if (rows >= 0) return After::FINISHED;
    PAUSE2();
    return After::ABANDONED;
}

// The range of a table, or false when it was abandoned at the prompt.
bool range(const Visit& v, int kind, TabRange& R) {
    bool quit = false;
    R.MULTP = v.MULTP;
    INPUT2(v.MULTP, quit, kind, R.VINC, R.VEND, R.VSTART);
    return !quit;
}

// A prompt for one number on its own lines; false when the answer is not a number.
bool read_number(const std::string& prompt, double& x) {
    if (FS.SCREEN) {
        SCRWRITE(prompt);
        SCRWRITE("");
        SCRWRITE("");
    }
    std::string line;
    if (!KBREAD(line)) return false;
    const std::vector<std::string> items = LSTSPLIT(line);
    return !items.empty() && LSTREAL(items[0], x);
}

// A table whose fixed value INPUT1 reads (a pressure or a temperature), then its range of the other kind.
After fixed_then_range(const Visit& v, int kind, int range_kind, int (*table)(double, TabRange, const LineSink&)) {
    bool quit = false;
    double X = 0.0;
    TabRange R;
    INPUT1(quit, kind, X);
    if (quit || !range(v, range_kind, R)) return After::ABANDONED;
    return ended(table(X, R, REPORTLINES()));
}

After isobar(const Visit& v) { return fixed_then_range(v, 1, 2, TABPT); }

After isotherm(const Visit& v) { return fixed_then_range(v, 2, 1, TABTP); }

After isochore(const Visit& v) {
    bool quit = false;
    double D = 0.0;
    TabRange R;
    INPUT1(quit, 3, D);
    if (quit && !TABDENSE(D)) return After::ABANDONED;
    if (!range(v, 2, R)) return After::ABANDONED;
    return ended(TABDT(D, R, REPORTLINES()));
}

// The isenthalp and the isentrope: the fixed value typed in the user's unit and checked before the range is asked.
After caloric(const Visit& v, const std::string& prompt, double factor, bool (*check)(double), int kind,
              int (*table)(double, TabRange, const LineSink&)) {
    double x = 0.0;
    TabRange R;
    if (!read_number(prompt, x)) return After::ABANDONED;
    const double X = x * factor;
    if (!check(X)) return ended(-1);
    if (!range(v, kind, R)) return After::ABANDONED;
    return ended(table(X, R, REPORTLINES()));
}

After isenthalp(const Visit& v) { return caloric(v, "  Input Enthalpy, " + UI.EUNIT, UI.EFAC, TABHCHK, 1, TABHP); }

After isentrope(const Visit& v) { return caloric(v, "  Input Entropy, " + UI.SUNIT, UI.SFAC, TABSCHK, 2, TABST); }

After saturation_t(const Visit& v) {
    TabRange R;
    if (!range(v, 2, R)) return After::ABANDONED;
    return ended(TABTSAT(R, REPORTLINES()));
}

After saturation_p(const Visit& v) {
    TabRange R;
    if (!range(v, 1, R)) return After::ABANDONED;
    return ended(TABPSAT(R, REPORTLINES()));
}

After melting(const Visit& v) {
    TabRange R;
    if (!TABMCHK()) return ended(-1);
    if (!range(v, 2, R)) return After::ABANDONED;
    return ended(TABMELT(R, REPORTLINES()));
}

After quality(const Visit& v) {
    TabRange R;
    if (!read_number("  Enter Quality (limits: 0 to 1)", TP.QUAL)) return After::ABANDONED;
    if (!TABQCHK(TP.QUAL)) return ended(-1);
    if (!range(v, 1, R)) return After::ABANDONED;
    return ended(TABQ(TP.QUAL, R, REPORTLINES()));
}

// Answer C: the output unit to another destination, the screen switch as it is.
After change_output() {
    SCRWRITE(" Enter the filespec for your output file.");
    SCRWRITE("");
    SCRWRITE("");
    std::string name = KBANSWER();  // whole: a name longer than 80 characters is refused, not cut
    const size_t end = name.find_last_not_of(' ');
    name.erase(end == std::string::npos ? 0 : end + 1);
    OUTCONN(name.empty() ? "nul" : name);
    return After::ANSWERED;
}

struct Entry {
    const char* keys[3];  // whole four-character answers, case as written
    After (*table)(const Visit&);
};

const Entry ENTRIES[] = {
    {{"1", "PT", "pt"}, isobar},           {{"2", "TP", "tp"}, isotherm},    {{"3", "DT", "dt"}, isochore},
    {{"4", "HP", "hp"}, isenthalp},        {{"5", "ST", "st"}, isentrope},   {{"6", "TSAT", "tsat"}, saturation_t},
    {{"7", "PSAT", "psat"}, saturation_p}, {{"8", "MELT", "melt"}, melting}, {{"9", "Q", "q"}, quality},
};

bool is(const std::string& answer, const char* key) {
    std::string k = key;
    k.resize(4, ' ');
    return answer == k;
}

const char* const MENU[] = {
    "  TABLES MENU (Select an option):",
    "",
    "  (1) PT     (Isobaric properties on temperature increments)",
    "  (2) TP     (Isothermal properties on pressure increments)",
    "  (3) DT     (Isochoric properties on temperature increments)",
    "  (4) HP     (Isenthalpic properties on pressure increments)",
    "  (5) ST     (Isentropic properties on temperature increments)",
};
const char* const REALFLUID[] = {
    "  (6) TSAT   (Saturation properties on temperature increments)",
    "  (7) PSAT   (Saturation properties on pressure increments)",
    "  (8) MELT   (Melting properties on temperature increments)",
    "  (9) Q      (Constant quality properties)",
};
const char* const SWITCHES[] = {
    "  (S) Status (View program status)",
    "  (N) Turn off printing the value of the quality",
    "  (M) Multiply Pinc rather than add",
    "  (C) Change output file name",
    "  (0) Quit   (Return to the main menu)",
    "",
    "",
};

void draw() {
    CLS();
    if (!FS.SCREEN) return;
    for (const char* line : MENU) SCRWRITE(line);
    if (!FS.IDEALG)
        for (const char* line : REALFLUID) SCRWRITE(line);
    for (const char* line : SWITCHES) SCRWRITE(line);
}

// A marker line a later program can split a file of several tables at.
void separator_line() { OUTWRITE(" 0.000001 -100000 -100000 -100000 -100000 -100000 -100000 -100000"); }

// Acts on one answer; false for the answers that return to the main menu.
bool answer(const std::string& a, Visit& v, After& after) {
    after = After::ANSWERED;
    for (const Entry& e : ENTRIES)
        for (const char* key : e.keys)
            if (is(a, key)) {
                UNMET("NO ROWS FOR THE TABLE ASKED FOR");  // until a row meets it
                after = e.table(v);
                return true;
            }
    const char c = a[0];
    if (c == 'S' || c == 's') {
        STATUS();
    } else if (c == 'N' || c == 'n') {
        TP.NOQUAL = 1 - TP.NOQUAL;
    } else if (c == 'M' || c == 'm') {
        v.MULTP = !v.MULTP;
    } else if (c == 'C' || c == 'c') {
        after = change_output();
    } else if (a.compare(0, 2, "GR") == 0 || a.compare(0, 2, "gr") == 0) {
        v.separator = !v.separator;
    } else if (is(a, "0") || is(a, "QUIT") || is(a, "quit")) {
        return false;
    }
    return true;
}

}  // namespace

// A density above DHIGH that INPUT1 refused may still make a table where the range's density bound stops short
// of the liquid: up to the saturated liquid at THIGH the isochore lies in the two-phase region.
bool TABDENSE(double D) {
    const int i = FS.IFLUID;
    if (!(D > FS.DHIGH[i] && FS.THIGH[i] < FS.TC[i])) return false;
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, FS.THIGH[i]);
    return D <= DL;
}

void TABLES() {
    Visit v;
    for (;;) {
        draw();
        After after;
        if (!answer(ANSWER(4), v, after)) return;
        if (after == After::ABANDONED) continue;
        if (after == After::FINISHED && FS.WAITON) PAUSE2();
        if (v.separator) separator_line();
    }
}
