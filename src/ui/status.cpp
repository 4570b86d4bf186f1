// The status screen and the configuration file that keeps the settings from one run to the next.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/listread.h"
#include "state/config.h"
#include "state/settings.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/units.h"
#include "ui/veldoran.h"

// A number on the status screen: fixed-point fields move three places right, so they end in column 10.
static std::string status_number(double X) {
    const std::string r = FORMT(X);
    return r.substr(7) == "   " ? "   " + r.substr(0, 7) : r;
}

static std::string trimmed(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

static std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// Labels of the marked-property rows, properties 1 to 11, 12 to 22 and 23 to 31.
static const char* const STATLABEL[NPROP + 1] = {
    "",     "P   ", "T   ", "D   ", "V   ",  "U   ",   "H   ",      "S   ",   "Cv  ",       "Cp  ",   "W   ",
    "Z",    "A   ", "G   ", "B   ", "C   ",  "F   ",   "dP/dT ",    "dP/dD ", "d2P/dD2   ", "VI  ",   "THCND ",
    "ST  ", "JT  ", "k   ", "kT  ", "Beta ", "BetaS ", "BulkModS ", "Kappa ", "BulkModT ",  "DeCnst",
};

void STATUS() {
    const int i = FS.IFLUID;
    CLS();
    SCRWRITE("  WORKING FLUID:  " + padded(FS.FLNAME[i], 25));
    SCRWRITE("  GAS CONSTANT:" + status_number(1000.0 * FS.R[i] / UI.SFAC) + " " + UI.SUNIT);
    SCRWRITE("  MOLAR MASS:    " + FMTF(FS.WM[i], 7, 3) + " g/mol");
    SCRWRITE("");
    SCRWRITE("  CURRENT OPTION SETTINGS:");
    const std::string note = OUTNOTE();
    SCRWRITE("    OUTPUT DEVICE:  " + UI.OUTFIL.substr(0, 60) + note);
    std::string units;
    for (const std::string* u : {&UI.PUNIT, &UI.TUNIT, &UI.DUNIT, &UI.EUNIT, &UI.SUNIT, &UI.WUNIT})
        units += (units.empty() ? "" : ", ") + trimmed(*u);
    SCRWRITE("    UNITS SYSTEM:   " + units.substr(0, 60));
    SCRWRITE(std::string("    IDEAL GAS PROPERTIES:  ") + (FS.IDEALG ? "YES" : "NO ") +
             "  TITLES:  " + (UI.TITLES ? "YES" : "NO "));
    SCRWRITE("    VARIABLES DISPLAYED (Marked with an asterisk):");
    for (auto [first, last] : {std::pair{1, 11}, {12, 22}, {23, 31}}) {
        std::string row = "    ";
        for (int k = first; k <= last; ++k) row += std::string(UI.IDISP[k] == 1 ? "*" : " ") + STATLABEL[k];
        SCRWRITE(row);
    }
    SCRWRITE("");
    SCRWRITE("  CRITICAL POINT VALUES:");
    SCRWRITE("    CRITICAL TEMPERATURE:" + status_number(FS.TC[i] / UI.TFAC - UI.TOFF) + " " + UI.TUNIT);
    SCRWRITE("    CRITICAL PRESSURE:   " + status_number(FS.PC[i] / UI.PFAC - UI.POFF) + " " + UI.PUNIT);
    SCRWRITE("    CRITICAL DENSITY:    " + status_number(FS.DC[i] / UI.DFAC) + " " + UI.DUNIT);
    SCRWRITE("");
    SCRWRITE("  RANGE OF VALIDITY:");
    SCRWRITE("    TEMPERATURE:        " + status_number(FS.TLOW[i] / UI.TFAC - UI.TOFF) + " TO " +
             status_number(FS.THIGH[i] / UI.TFAC - UI.TOFF) + " " + UI.TUNIT);
    SCRWRITE("    HIGH PRESSURE LIMIT:" + status_number(FS.PHIGH[i] / UI.PFAC - UI.POFF) + " " + UI.PUNIT);
    SCRWRITE("    MAXIMUM DENSITY:    " + status_number(FS.DHIGH[i] / UI.DFAC) + " " + UI.DUNIT);
    if (FS.WAITON) PAUSE2();
}

static const std::string DISKERR = " *** DISK ERROR OCCURED WHILE OPENING FILE ***";

// The configuration file named by the answer, "conf.sav" when blank; "" after the message for a name that cannot
// be a file's (a control character, more than 80 characters).
static std::string config_name() {
    std::string name = trimmed(KBANSWER());
    const size_t lead = name.find_first_not_of(' ');
    if (lead == std::string::npos) return "conf.sav";
    name = name.substr(lead);
    if (const std::string fault = NAMEFAULT(name); !fault.empty()) {
        SCRWRITE(fault);
        PAUSE2();
        return "";
    }
    return name;
}

// The lines of the configuration file for the current settings.
static std::vector<std::string> config_lines(int slot) {
    OUTSYNC();
    std::vector<std::string> L;
    L.push_back(CONFHEAD);
    L.push_back(padded(FS.REFFIL[slot].empty() ? LASTREF(slot) : FS.REFFIL[slot], 80));
    L.push_back("#    Output file (NUL-screen, PRN-printer)");
    L.push_back(padded(UI.OUTFIL, 80));
    L.push_back("#    Displayed variables (1 indicates displayed)");
    L.push_back("#    P  T  D  V  U  H  S  Cv Cp W  Z  A  G  B  C  F");
    const char* comments[3] = {nullptr, "#    dP/dT dP/dD d2P/dD2  VIS   THCND    ST",
                               "#    JT    k     kT   Beta BulkModS Bs  Kappa  BulkModT   DE"};
    for (int n = 0; n < 3; ++n) {
        if (comments[n]) L.push_back(comments[n]);
        std::string line = FLAGLINE[n].lead;
        for (int k = FLAGLINE[n].first; k <= FLAGLINE[n].last; ++k)
            line += FMTI(UI.IDISP[k], FLAGLINE[n].widths[k - FLAGLINE[n].first]);
        L.push_back(line);
    }
    L.push_back("#      Units selection (1-5, 5 is custom)");
    L.push_back(UI.USYS.substr(0, 1));
    if (UI.USYS == "5") {
        L.push_back("#    Custom unit selection");
        for (const SavedUnit& u : SAVEDUNIT) L.push_back(padded(UI.*u.name, 39) + u.label);
    }
    return L;
}

// Why the configuration must not be saved under `name`, or "" when it may: it would replace the results in the
// output file, a file of another kind, or a file kept read-only.
static std::string unsaveable(const std::string& name) {
    if (!ISNULDEV(OUTDEST()) && OUTDEST() != "prn" && SAMEFILE(name, OUTDEST())) return "IS THE OUTPUT FILE";
    std::string first;
    if (FIRSTLINE(name, first) && !first.empty() && !ISCONFIG(first)) return "IS NOT A CONFIGURATION FILE";
    if (READONLY(name)) return "IS READ-ONLY";
    return "";
}

// Writes the configuration. The old file is replaced only by a complete new one.
static void write_config(int slot) {
    CLS();
    for (int k = 0; k < 20; ++k) SCRWRITE("");
    SCRPROMPT(FMTA(" Configuration Filename <conf.sav> : ", 40));
    const std::string name = config_name();
    const std::vector<std::string> lines = config_lines(slot);
    if (name.empty() || ISNULDEV(name)) return;
    const std::string why = unsaveable(name);
    if (!why.empty()) {
        SCRFREE(" *** " + name + " " + why + "; CONFIGURATION NOT SAVED ***");
        PAUSE2();
        return;
    }
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    if (!TXTREPLACE(name, text)) {
        SCRFREE(DISKERR);
        PAUSE2();
        return;
    }
    CONFNAMED(name);
}

// Reads the configuration offered at start-up.
static void read_config(int slot) {
    CLS();
    if (FS.SCREEN) {
        for (int k = 0; k < 18; ++k) SCRWRITE("");
        SCRWRITE("     " + FMTA("Press ENTER to continue", 32));
        SCRWRITE("");
        SCRWRITE(std::string(22, ' ') + "- OR -");
        SCRWRITE("");
        SCRPROMPT("     " + FMTA("Enter Configuration Filename <conf.sav>: ", 42));
    }
    const std::string name = config_name();
    if (name.empty() || ISNULDEV(name)) return;
    CONFNAMED(name);
    bool failed = false;
    FILE* f = CONFOPEN(name, failed);
    if (failed) {
        SCRFREE(DISKERR);
        PAUSE2();
        return;
    }
    std::string line;
    if (!f || !TXTLINE(f, line)) {
        // Empty or absent: nothing to restore, and no empty file left behind.
        TXTCLOSE(f);
        FILEDEL(name);
        return;
    }
    // The output device as its record is read; a unit name of no unit told and paused over.
    const ConfigHooks hooks{[] {
                                OUTPUTX(UI.OUTFIL == "nul" ? 1 : UI.OUTFIL == "prn" ? 3 : 2);
                            },
                            [](const std::string& message) {
                                SCRFREE(message);
                                PAUSE2();
                            }};
    const Restored how = CONFRECORDS(f, name, slot, hooks);
    TXTCLOSE(f);
    if (how == Restored::ENDED_EARLY)
        SCRFREE(" *** CONFIGURATION FILE " + name + " ENDS EARLY; DEFAULTS KEPT FOR THE REST ***");
    if (how == Restored::BAD_FLAGS) {
        SCRFREE(" *** CONFIGURATION FILE " + name + ": DISPLAY FLAGS NOT READABLE; DEFAULTS KEPT ***");
        PAUSE2();
    }
}

void SAVECO(int slot, int mode) {
    if (mode == 0)
        read_config(slot);
    else
        write_config(slot);
}
