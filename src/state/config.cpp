// The configuration file that keeps the settings from one run to the next: its records, read as the screens and
// the command line restore them, and the name of the one in use.
#include "state/config.h"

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
#include "platform/listread.h"
#include "state/settings.h"
#include "state/units.h"

static std::string trimmed(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// The custom unit names in the order the file keeps them, with the labels written after them.
const SavedUnit SAVEDUNIT[12] = {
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
const FlagLine FLAGLINE[3] = {
    {1, 16, "   ", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {17, 22, "", {7, 7, 7, 7, 7, 7}},
    {23, 31, "", {6, 6, 6, 6, 6, 7, 6, 8, 8}},
};

// The first line the writer gives every configuration file.
const char* const CONFHEAD = "#    File Name";

bool ISCONFIG(const std::string& first) { return trimmed(first) == CONFHEAD; }

// The configuration file in use: offered at start-up, or saved last.
static std::string confname;

std::string CONFNAME() { return confname; }

void CONFNAMED(const std::string& name) { confname = name; }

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

// A custom unit name of the file as the unit tables spell it. A name of no unit of its quantity would label values
// that are in another unit: the SI unit takes its place, and the user is told (the caller's hook).
static std::string saved_unit(const std::string& file, const SavedUnit& u, const std::string& text,
                              const ConfigHooks& hooks) {
    std::string known = UNITNAME(u.name, text);
    if (!known.empty()) return known;
    std::string label = u.label;
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string si = SIUNIT(u.name);
    hooks.unknown(" *** CONFIGURATION FILE " + file + ": " + label + " " + text + " NOT KNOWN; " + si + " USED ***");
    return si;
}

// The records after line 1, each taking effect as it is read, so a file that ends early restores what it holds.
Restored CONFRECORDS(FILE* f, const std::string& name, int slot, const ConfigHooks& hooks) {
    std::string line;
    if (!FINDREC(line, f)) return Restored::ENDED_EARLY;
    FS.REFFIL[slot] = trimmed(line);
    if (!FINDREC(line, f)) return Restored::ENDED_EARLY;
    UI.OUTFIL = trimmed(line);
    if (hooks.output) hooks.output();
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
        UI.*u.name = saved_unit(name, u, trimmed(line.substr(0, std::min<size_t>(line.size(), 10))), hooks);
    }
    return Restored::ALL;
}

// Opens the configuration file for reading. A name under which no file exists is tried the way the offer reads:
// as a file that could be created, so a name that cannot be a file gives the disk error; nothing is left behind.
FILE* CONFOPEN(const std::string& name, bool& failed) {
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

bool CONFSETTINGS(const std::string& name) {
    bool failed = false;
    FILE* f = CONFOPEN(name, failed);
    std::string line;
    if (!f || !TXTLINE(f, line)) {
        TXTCLOSE(f);
        return false;
    }
    const std::string reffil = FS.REFFIL[UI.SLOT], outfil = UI.OUTFIL;
    // Only the settings: no fluid, no output device, no pause.
    const ConfigHooks hooks{nullptr, [](const std::string& message) { SCRFREE(message); }};
    const Restored how = CONFRECORDS(f, name, UI.SLOT, hooks);
    TXTCLOSE(f);
    FS.REFFIL[UI.SLOT] = reffil;
    UI.OUTFIL = outfil;
    return how == Restored::ALL && UI.USYS.size() == 1 && UI.USYS[0] >= '1' && UI.USYS[0] <= '5';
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
