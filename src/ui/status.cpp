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
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/settings.h"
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
    "",      "P   ",   "T   ",       "D   ",  "V   ",     "U   ",     "H   ",      "S   ",
    "Cv  ",  "Cp  ",   "W   ",       "Z",     "A   ",     "G   ",     "B   ",      "C   ",
    "F   ",  "dP/dT ", "dP/dD ",     "d2P/dD2   ", "VI  ", "THCND ", "ST  ",      "JT  ",
    "k   ",  "kT  ",   "Beta ",      "BetaS ", "BulkModS ", "Kappa ", "BulkModT ", "DeCnst",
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
    SCRWRITE(std::string("    IDEAL GAS PROPERTIES:  ") + (FS.IDEALG ? "YES" : "NO ") + "  TITLES:  " +
             (UI.TITLES ? "YES" : "NO "));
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

// The custom unit names in the order the file keeps them, with the labels written after them.
struct SavedUnit {
    std::string UiSettings::*name;
    const char* label;
};
static const SavedUnit SAVEDUNIT[12] = {
    {&UiSettings::PUNIT, "Pressure units"},
    {&UiSettings::TUNIT, "Temperature units"},
    {&UiSettings::DUNIT, "Density units"},
    {&UiSettings::BUNIT, "2rd Virial units"},
    {&UiSettings::CUNIT, "3rd Virial units"},
    {&UiSettings::VUNIT, "Specific volume units"},
    {&UiSettings::EUNIT, "Enthalpy units"},
    {&UiSettings::SUNIT, "Heat Capacity and Entropy units"},
    {&UiSettings::WUNIT, "Speed units"},
    {&UiSettings::VSUNIT, "Viscosity units"},
    {&UiSettings::TCUNIT, "Thermal Conductivity units"},
    {&UiSettings::STUNIT, "Surface Tension units"},
};

// The display flags, written as three lines of integers in the columns of their comment lines above them.
struct FlagLine {
    int first, last;
    const char* lead;
    int widths[16];
};
static const FlagLine FLAGLINE[3] = {
    {1, 16, "   ", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {17, 22, "", {7, 7, 7, 7, 7, 7}},
    {23, 31, "", {6, 6, 6, 6, 6, 7, 6, 8, 8}},
};

static const std::string DISKERR = " *** DISK ERROR OCCURED WHILE OPENING FILE ***";

// The first line the writer gives every configuration file.
static const char* const CONFHEAD = "#    File Name";

bool ISCONFIG(const std::string& first) { return trimmed(first) == CONFHEAD; }

// The configuration file in use: offered at start-up, or saved last.
static std::string confname;

std::string CONFNAME() { return confname; }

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
    confname = name;
}

// How far the records of a configuration file went.
enum class Restored { ALL, ENDED_EARLY, BAD_FLAGS };

// Integers of one display-flag record; false when it holds too few or text where a number belongs.
static bool read_flags(const std::string& line, const FlagLine& fl) {
    const std::vector<std::string> items = LSTSPLIT(line);
    const int count = fl.last - fl.first + 1;
    int flags[16];
    if (static_cast<int>(items.size()) < count) return false;
    for (int k = 0; k < count; ++k)
        if (!LSTINT(items[k], flags[k])) return false;
    for (int k = 0; k < count; ++k) UI.IDISP[fl.first + k] = flags[k];
    return true;
}

// While only the settings of a file are taken (CONFSETTINGS): no fluid, no output device, no pause.
static bool settings_only = false;

// A custom unit name of the file as the unit tables spell it. A name of no unit of its quantity would label values
// that are in another unit: the SI unit takes its place, and the user is told.
static std::string saved_unit(const std::string& file, const SavedUnit& u, const std::string& text) {
    std::string known = UNITNAME(u.name, text);
    if (!known.empty()) return known;
    std::string label = u.label;
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string si = SIUNIT(u.name);
    SCRFREE(" *** CONFIGURATION FILE " + file + ": " + label + " " + text + " NOT KNOWN; " + si + " USED ***");
    if (!settings_only) PAUSE2();
    return si;
}

// The records after line 1, each taking effect as it is read, so a file that ends early restores what it holds.
static Restored read_records(FILE* f, const std::string& name, int slot) {
    std::string line;
    if (!FINDREC(line, f)) return Restored::ENDED_EARLY;
    FS.REFFIL[slot] = trimmed(line);
    if (!FINDREC(line, f)) return Restored::ENDED_EARLY;
    UI.OUTFIL = trimmed(line);
    if (!settings_only) OUTPUTX(UI.OUTFIL == "nul" ? 1 : UI.OUTFIL == "prn" ? 3 : 2);
    for (const FlagLine& fl : FLAGLINE) {
        if (!FINDREC(line, f)) return Restored::ENDED_EARLY;
        if (!read_flags(line, fl)) return Restored::BAD_FLAGS;
    }
    if (!FINDREC(line, f)) return Restored::ENDED_EARLY;
    UI.USYS = line.substr(0, 1);
    if (UI.USYS != "5") return Restored::ALL;
    SETUNITS(1);  // the names the file does not reach
    for (const SavedUnit& u : SAVEDUNIT) {
        if (!FINDREC(line, f)) return Restored::ENDED_EARLY;
        UI.*u.name = saved_unit(name, u, trimmed(line.substr(0, std::min<size_t>(line.size(), 10))));
    }
    return Restored::ALL;
}

// Opens the configuration file for reading. A name under which no file exists is tried the way the offer reads:
// as a file that could be created, so a name that cannot be a file gives the disk error; nothing is left behind.
static FILE* open_config(const std::string& name, bool& failed) {
    failed = false;
    std::string first;
    if (FIRSTLINE(name, first))  // an existing regular file that can be read
        if (FILE* f = TXTOPEN(name)) return f;
    if (access(name.c_str(), F_OK) != 0)
        if (FILE* probe = std::fopen(name.c_str(), "a")) {
            std::fclose(probe);
            FILEDEL(name);
            return nullptr;
        }
    failed = true;
    return nullptr;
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
    confname = name;
    bool failed = false;
    FILE* f = open_config(name, failed);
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
    const Restored how = read_records(f, name, slot);
    TXTCLOSE(f);
    if (how == Restored::ENDED_EARLY)
        SCRFREE(" *** CONFIGURATION FILE " + name + " ENDS EARLY; DEFAULTS KEPT FOR THE REST ***");
    if (how == Restored::BAD_FLAGS) {
        SCRFREE(" *** CONFIGURATION FILE " + name + ": DISPLAY FLAGS NOT READABLE; DEFAULTS KEPT ***");
        PAUSE2();
    }
}

bool CONFSETTINGS(const std::string& name) {
    bool failed = false;
    FILE* f = open_config(name, failed);
    std::string line;
    if (!f || !TXTLINE(f, line)) {
        TXTCLOSE(f);
        return false;
    }
    const std::string reffil = FS.REFFIL[UI.SLOT], outfil = UI.OUTFIL;
    settings_only = true;
    const Restored how = read_records(f, name, UI.SLOT);
    settings_only = false;
    TXTCLOSE(f);
    FS.REFFIL[UI.SLOT] = reffil;
    UI.OUTFIL = outfil;
    return how == Restored::ALL && UI.USYS.size() == 1 && UI.USYS[0] >= '1' && UI.USYS[0] <= '5';
}

void SAVECO(int slot, int mode) {
    if (mode == 0)
        read_config(slot);
    else
        write_config(slot);
}
