// Output options: which properties a report shows (the display menu and the headings built from it) and where
// the report goes (the output device menu).
#include <algorithm>
#include <string>

#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/format.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/settings.h"
#include "ui/veldoran.h"

// The property catalogue: menu text, the keys that toggle the mark, the heading symbol and how its unit heading
// is formed from the current unit names.
enum HeadUnit { U_P, U_T, U_D, U_V, U_E, U_S, U_W, U_B, U_C, U_VS, U_TC, U_ST, U_NONE, U_DASH,
                U_PT, U_TP, U_PERT, U_PERP };

struct Property {
    const char* menu;
    const char* keys[3];
    const char* symbol;
    HeadUnit unit;
};

static const Property CATALOGUE[NPROP + 1] = {
    {},
    {"1.  Pressure (P)", {"1", "P", "p"}, "P", U_P},
    {"2.  Temperature (T)", {"2", "T", "t"}, "T", U_T},
    {"3.  Density (D)", {"3", "D", "d"}, "D", U_D},
    {"4.  Specific Volume (V)", {"4", "V", "v"}, "V", U_V},
    {"5.  Internal Energy (U)", {"5", "U", "u"}, "U", U_E},
    {"6.  Enthalpy (H)", {"6", "H", "h"}, "H", U_E},
    {"7.  Entropy (S)", {"7", "S", "s"}, "S", U_S},
    {"8.  Isochoric Heat Capacity (CV)", {"8", "CV", "cv"}, "Cv", U_S},
    {"9.  Isobaric Heat Capacity (CP)", {"9", "CP", "cp"}, "Cp", U_S},
    {"10. Speed of Sound (W)", {"10", "W", "w"}, "W", U_W},
    {"11. Compressibility Factor (Z)", {"11", "Z", "z"}, "Z", U_DASH},
    {"12. Helmholtz Energy (A)", {"12", "A", "a"}, "A", U_E},
    {"13. Gibbs Free Energy (G)", {"13", "G", "g"}, "G", U_E},
    {"14. Second Virial Coefficient (B)", {"14", "B", "b"}, "B", U_B},
    {"15. Third Virial Coefficient (C)", {"15", "C", "c"}, "C", U_C},
    {"16. Fugacity Coefficient (F)", {"16", "F", "f"}, "F", U_DASH},
    {"17. dP/dT (PT)", {"17", "PT", "pt"}, "dP/dT", U_PT},
    {"18. dP/dD (PD1)", {"18", "PD1", "pd1"}, "dP/dD", U_NONE},
    {"19. d^2(P)/(dD)^2 (PD2)", {"19", "PD2", "pd2"}, "d2P/dD2", U_NONE},
    {"20. Viscosity (VIS)", {"20", "VIS", "vis"}, "VIS", U_VS},
    {"21. Thermal Conductivity (THC)", {"21", "THC", "thc"}, "THCND", U_TC},
    {"22. Surface Tension (ST)", {"22", "ST", "st"}, "ST", U_ST},
    {"23. Joule-Thomson Coefficient", {"23"}, "JT", U_TP},
    {"24. Isentropic Expansion Coefficient", {"24"}, "k", U_DASH},
    {"25. Isothermal Expansion Coefficient", {"25"}, "kT", U_DASH},
    {"26. Volume Expansivity", {"26"}, "Beta", U_PERT},
    {"27. Adiabatic Compressibility", {"27"}, "BetaS", U_PERP},
    {"28. Adiabatic Bulk Modulus", {"28"}, "BulkModS", U_P},
    {"29. Isothermal Compressibility", {"29"}, "Kappa", U_PERP},
    {"30. Isothermal Bulk Modulus", {"30"}, "BulkModT", U_P},
    {"31. Dielectric Constant", {"31"}, "De Cnst", U_NONE},
};

// A unit name up to its last non-blank character.
static std::string trimmed(std::string name) {
    name.resize(10, ' ');
    int n = 0;
    LENGTH(name, n);
    return name.substr(0, static_cast<size_t>(n));
}

// A key padded to the three characters an answer is compared with.
static std::string pad3(std::string key) {
    key.resize(3, ' ');
    return key;
}

static std::string unit_heading(HeadUnit u) {
    switch (u) {
    case U_P: return UI.PUNIT;
    case U_T: return UI.TUNIT;
    case U_D: return UI.DUNIT;
    case U_V: return UI.VUNIT;
    case U_E: return UI.EUNIT;
    case U_S: return UI.SUNIT;
    case U_W: return UI.WUNIT;
    case U_B: return UI.BUNIT;
    case U_C: return UI.CUNIT;
    case U_VS: return UI.VSUNIT;
    case U_TC: return UI.TCUNIT;
    case U_ST: return UI.STUNIT;
    case U_NONE: return "";
    case U_DASH: return "---";
    case U_PT: return (trimmed(UI.PUNIT) + "/" + trimmed(UI.TUNIT)).substr(0, 10);
    case U_TP: return (trimmed(UI.TUNIT) + "/" + trimmed(UI.PUNIT)).substr(0, 10);
    case U_PERT: return ("1/" + UI.TUNIT).substr(0, 10);
    case U_PERP: return ("1/" + UI.PUNIT).substr(0, 10);
    }
    return "";
}

// A heading text in its 10-column field: short texts move right (one blank up to 5 characters, two up to 3,
// three for one), so that they stand over the digits of the numbers below.
static std::string head_field(const std::string& text) {
    const size_t n = text.find_last_not_of(' ') == std::string::npos ? 0 : text.find_last_not_of(' ') + 1;
    const size_t shift = n <= 1 ? 3 : n <= 3 ? 2 : n <= 5 ? 1 : 0;
    std::string field = std::string(shift, ' ') + text;
    field.resize(10, ' ');
    return field;
}

// Builds HEAD1, HEAD2, LFMT and HFMTFI for the current marks and unit names.
static void build_headings() {
    int N = 0;
    UI.HEAD1 = std::string(10, ' ');
    UI.HEAD2 = std::string(10, ' ');
    for (int k = 1; k <= NPROP; ++k) {
        if (UI.IDISP[k] != 1) continue;
        ++N;
        UI.HEAD1 += head_field(CATALOGUE[k].symbol);
        UI.HEAD2 += head_field(unit_heading(CATALOGUE[k].unit));
    }
    UI.HEAD1.resize(340, ' ');
    UI.HEAD2.resize(340, ' ');
    const std::string nnn = FMTI(10 * (N + 1) - 1, 3);
    UI.HFMTFI = "(1X," + nnn + "('='),/,2(A" + nnn + ",/),1X," + nnn + "('='))";
    UI.LFMT = "(A" + nnn + ")";
    UI.NSHOWN = N;
}

// One entry of the display menu: the mark and menu text of a property, padded to `width` when one is given.
static std::string entry(int k, size_t width = 0) {
    std::string text = std::string(UI.IDISP[k] == 1 ? "*" : " ") + CATALOGUE[k].menu;
    if (width > text.size()) text.resize(width, ' ');
    return text;
}

static void display_menu() {
    for (;;) {
        CLS();
        SCRWRITE("  OUTPUT MENU (To see eight or more marked properties, use an output file)");
        SCRWRITE("");
        for (int i = 1; i <= 11; ++i) SCRWRITE("  " + entry(i, 37) + entry(i + 11));
        SCRWRITE("");
        for (int i = 23; i <= 26; ++i) SCRWRITE("  " + entry(i, 37) + entry(i + 4));
        SCRWRITE("  " + entry(31));
        SCRWRITE("");
        std::string last = "    0. Return to the main menu";
        last.resize(39, ' ');
        SCRWRITE(last + " -1. Erase all current settings");
        SCRWRITE("");
        SCRPROMPT(" Enter the corresponding letter (or number) to mark or unmark  ---> ");
        const std::string a = ANSWER(3);
        if (a == "0  " || a == "R  " || a == "r  ") return;
        if (a == "-1 ") {
            for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
            continue;
        }
        for (int k = 1; k <= NPROP; ++k)
            for (const char* key : CATALOGUE[k].keys)
                if (key && pad3(key) == a) UI.IDISP[k] = 1 - UI.IDISP[k];
    }
}

void OUTX(int mode) {
    if (mode == 0) {
        for (std::string& line : UI.PAD) line.clear();
        display_menu();
    }
    build_headings();
}

// An answer without trailing blanks.
static std::string without_trailing_blanks(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// What the status screen adds to the output device: how a restored file was taken, or why it was not.
static std::string note;

// The output device as it really is: a failed write has put the output unit on the null device.
void OUTSYNC() {
    if (OUTDEST() == UI.OUTFIL) return;
    note = " (" + UI.OUTFIL + ": a write failed)";
    UI.OUTFIL = OUTDEST();
}

std::string OUTNOTE() {
    OUTSYNC();
    return note;
}

// A destination that cannot be taken: the message, the pause, and the output where it was.
static void refuse(const std::string& name, const std::string& why) {
    SCRWRITE(" *** OUTPUT FILE " + name + " " + why + "; OUTPUT STAYS ON " + OUTDEST() + " ***");
    PAUSE2();
}

// Why a file the user names must not become the output file, or "" when it may: the report would replace the
// configuration or a fluid's data.
std::string OUTGUARD(const std::string& name) {
    if (ISNULDEV(name) || name == "prn") return "";
    if (SAMEFILE(name, CONFNAME())) return "IS THE CONFIGURATION FILE";
    std::string first;
    if (!FIRSTLINE(name, first)) return "";
    if (ISREFTITLE(first)) return "IS A FLUID REFERENCE FILE";
    if (ISCONFIG(first)) return "IS A CONFIGURATION FILE";
    return "";
}

void OUTCONN(const std::string& name) {
    if (const std::string fault = NAMEFAULT(name); !fault.empty()) {
        SCRWRITE(fault);  // a name that cannot be a file's: refused before anything is created
        PAUSE2();
        return;
    }
    const std::string why = OUTGUARD(name);
    if (!why.empty()) return refuse(name, why);
    if (OUTOPEN(name))
        note.clear();
    else
        refuse(name, OUTWHY().empty() ? "CANNOT BE OPENED" : OUTWHY());
    UI.OUTFIL = OUTDEST();
    if (PRNASFILE()) {
        // Said once, when the printer is chosen, and then kept on the status screen.
        note = " (the file prn.txt: no print command found)";
        SCRWRITE(" No print command (lpr or lp) found: printer output goes to the file prn.txt");
        PAUSE2();
    }
}

// The device menu's connection: the screen shows the output again.
static void connect(const std::string& name) {
    OUTCONN(name);
    FS.SCREEN = true;
}

// The output file restored with a configuration: continued after the lines of the earlier runs. A file this
// program did not write is left alone, and the output stays where it was.
static void reconnect(const std::string& name) {
    switch (OUTCONTINUE(name)) {
    case OutContinue::CONTINUED: note = ISNULDEV(name) || name == "prn" ? "" : " (continued)"; break;
    case OutContinue::STARTED: note = ISNULDEV(name) || name == "prn" ? "" : " (new file)"; break;
    case OutContinue::FOREIGN:
        note = " (" + name + " left alone: not a VELDORAN output file)";
        refuse(name, "IS NOT A VELDORAN OUTPUT FILE");
        break;
    case OutContinue::FAILED:
        note = " (" + name + " cannot be opened)";
        refuse(name, OUTWHY().empty() ? "CANNOT BE OPENED" : OUTWHY());
        break;
    }
    UI.OUTFIL = OUTDEST();
    FS.SCREEN = true;
}

static const char* const DEVICEMENU[] = {
    "  OUTPUT MENU (Select an output option):",
    "",
    "  (1)  Display   (Output to the display only)",
    "  (2)  File      (Output to the display and a file)",
    "  (3)  Printer   (Output to the display and the printer)",
    "  (4)  No Screen (Do not send output to screen)",
    "  (0)  Quit      (Return to the main menu)",
};

void OUTPUTX(int mode) {
    if (mode == 1) return connect("nul");
    if (mode == 2) return reconnect(UI.OUTFIL);
    if (mode == 3) return connect("prn");
    for (;;) {
        CLS();
        if (FS.SCREEN) {
            for (const char* line : DEVICEMENU) SCRWRITE(line);
            SCRWRITE("");
            SCRWRITE("");
        }
        const char c = ANSWER(1)[0];
        if (c == '1' || c == 'D' || c == 'd') return connect("nul");
        if (c == '2' || c == 'F' || c == 'f') {
            SCRWRITE(" Enter the filespec for your output file.");
            SCRWRITE("");
            SCRWRITE("");
            const std::string name = without_trailing_blanks(KBANSWER());
            return connect(name.empty() ? "nul" : name);
        }
        if (c == '3' || c == 'P' || c == 'p') return connect("prn");
        if (c == '4') {
            FS.SCREEN = false;
            return;
        }
        if (c == '0' || c == 'Q' || c == 'q') return;
    }
}

std::string PROPSYMBOL(int k) { return CATALOGUE[k].symbol; }

std::string PROPUNIT(int k) {
    std::string unit = unit_heading(CATALOGUE[k].unit);
    const size_t end = unit.find_last_not_of(' ');
    unit.erase(end == std::string::npos ? 0 : end + 1);
    return unit;
}

int PROPBYKEY(const std::string& key) {
    for (int k = 1; k <= NPROP; ++k)
        for (const char* each : CATALOGUE[k].keys)
            if (each && key == each) return k;
    return 0;
}
