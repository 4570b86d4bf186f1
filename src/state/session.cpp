#include "state/session.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "fluid/names.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/listread.h"
#include "state/catalogue.h"
#include "state/config.h"
#include "state/load.h"
#include "state/pairs.h"
#include "state/reasons.h"
#include "state/settings.h"
#include "state/units.h"
#include "transport/transport.h"

namespace cli {

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The text without commas and blanks, in capitals: "P, T" and "pt" both give "PT".
std::string squeezed(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != ',' && c != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The parts of a text between the separator, each without its surrounding blanks.
std::vector<std::string> split_on(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t a = 0;
    for (;;) {
        const size_t b = text.find(sep, a);
        std::string part = text.substr(a, b == std::string::npos ? std::string::npos : b - a);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        parts.push_back(part);
        if (b == std::string::npos) return parts;
        a = b + 1;
    }
}

// The unit names of the custom menu's quantities 1 to 10.
std::string UiSettings::*const QUANTITY_NAME[11] = {
    nullptr,
    &UiSettings::TUNIT,
    &UiSettings::PUNIT,
    &UiSettings::DUNIT,
    &UiSettings::VUNIT,
    &UiSettings::EUNIT,
    &UiSettings::SUNIT,
    &UiSettings::WUNIT,
    &UiSettings::VSUNIT,
    &UiSettings::TCUNIT,
    &UiSettings::STUNIT,
};

// The presets of --units: the four fixed systems of the units menu (by name or number) and "si", the SI units as
// engineers use them (kg-based, K, kPa, kJ/kg), a custom set.
struct Preset {
    const char* name;
    const char* number;
    int system;  // 1 to 4; 0: the custom set SI_NAMES
};
const Preset PRESETS[] = {
    {"si-molar", "1", 1}, {"si-mass", "2", 2}, {"engineering", "3", 3}, {"reduced", "4", 4}, {"si", "", 0}};
const std::pair<int, const char*> SI_NAMES[] = {{1, "K"},       {2, "kPa"}, {3, "kg/m3"}, {4, "m3/kg"}, {5, "kJ/kg"},
                                                {6, "kJ/kg-K"}, {7, "m/s"}, {8, "Pa-s"},  {9, "W/m-K"}, {10, "N/m"}};

// The quantity an override names, by the custom menu's number: the symbols of the report's columns and the keys
// users type.
const std::pair<const char*, int> QUANTITY_KEYS[] = {
    {"T", 1},   {"P", 2},  {"D", 3},   {"RHO", 3}, {"V", 4},      {"H", 5},   {"U", 5},
    {"E", 5},   {"A", 5},  {"G", 5},   {"S", 6},   {"CV", 6},     {"CP", 6},  {"W", 7},
    {"VIS", 8}, {"MU", 8}, {"ETA", 8}, {"THC", 9}, {"LAMBDA", 9}, {"ST", 10}, {"SIGMA", 10},
};
const char* const QUANTITY_LIST = "T, P, D, V, H (U, A, G), S (Cv, Cp), W, VIS, THC, ST";

// A unit as users type it: the degree signs and "deg" spellings of the temperature scales.
std::string unit_spelling(const std::string& unit) {
    static const char* const SAME[][2] = {{"\u00b0C", "C"}, {"degC", "C"},    {"\u00b0F", "F"},
                                          {"degF", "F"},    {"\u00b0R", "R"}, {"degR", "R"}};
    for (const auto& s : SAME)
        if (upper(unit) == upper(s[0])) return s[1];
    return unit;
}

// The units of a command: a preset, then overrides quantity=unit ("si-mass,T=K,P=kPa"; "T=K" alone changes the
// configuration's units or SI molar). Returns the preset's number of the units menu ("" for none); `custom` tells
// whether the names are a custom set (si, or any override) and `overrides` receives them (custom menu number, unit).
std::string units_named(const std::string& text, bool& si, std::vector<std::pair<int, std::string>>& overrides) {
    si = false;
    overrides.clear();
    std::string system;
    const std::vector<std::string> items = text.empty() ? std::vector<std::string>{} : split_on(text, ',');
    for (size_t k = 0; k < items.size(); ++k) {
        const std::string& item = items[k];
        const size_t eq = item.find('=');
        if (eq == std::string::npos) {
            const Preset* found = nullptr;
            for (const Preset& p : PRESETS)
                if (item == p.name || (p.number[0] && item == p.number)) found = &p;
            if (!found)
                throw Failure{"unknown unit system '" + item + "' (si-molar, si-mass, si, engineering or reduced)"};
            if (k != 0) throw Failure{"the unit system '" + item + "' comes first in --units, before the overrides"};
            si = found->system == 0;
            system = si ? "" : std::to_string(found->system);
            continue;
        }
        const std::string key = upper(item.substr(0, eq)), unit = unit_spelling(item.substr(eq + 1));
        int q = 0;
        for (const auto& [name, number] : QUANTITY_KEYS)
            if (key == name) q = number;
        if (q == 0) throw Failure{"unknown quantity '" + item.substr(0, eq) + "' in --units (" + QUANTITY_LIST + ")"};
        std::string offered;
        for (const std::string& n : CUSTOMUNITS(q)) offered += (offered.empty() ? "" : ", ") + n;
        if (q == 1) offered += "; C also as \u00b0C or degC";
        if (UNITNAME(QUANTITY_NAME[q], unit).empty())
            throw Failure{"unknown unit '" + item.substr(eq + 1) + "' for " + item.substr(0, eq) + " (" + offered +
                          ")"};
        overrides.emplace_back(q, unit);
    }
    return system;
}

// A custom set of units: the names of the system in force (or of si), then each override, as the custom menu sets
// them; the factors follow when the fluid is loaded.
void custom_units(bool si, const std::vector<std::pair<int, std::string>>& overrides) {
    if (UI.USYS != "5") SETUNITS(UI.USYS.size() == 1 && UI.USYS[0] >= '1' && UI.USYS[0] <= '4' ? UI.USYS[0] - '0' : 1);
    if (si)
        for (const auto& [q, unit] : SI_NAMES) CUSTOMUNIT(q, unit);
    for (const auto& [q, unit] : overrides) CUSTOMUNIT(q, unit);
    UI.USYS = "5";
}

// Without its surrounding blanks: every character isspace() calls one.
std::string trimmed(std::string s) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t first = 0;
    while (first < s.size() && blank(s[first])) ++first;
    return s.substr(first);
}

}  // namespace

// A fluid by its number, by any name of a library fluid (FLMATCH), or as a reference file of the user's own. A name
// several fluids share is refused with them; a name of none with the three nearest names of the library.
std::string fluid_path(const std::string& fluid) {
    int n = 0;
    if (LSTINT(fluid, n)) {
        std::string path = FLNUMBERED(n).empty() ? "" : REFPATH(FLNUMBERED(n));
        if (path.empty()) throw Failure{"unknown fluid '" + visible(fluid) + "' (veldoran fluids lists the library)"};
        return path;
    }
    const FluidMatch m = FLMATCH(fluid);
    if (m.files.size() > 1) throw Failure{"fluid " + FLAMBIGUOUS(visible(fluid), m.files) + ": name one of them"};
    std::string path = REFPATH(m.file.empty() ? fluid : m.file);
    if (path.empty()) {
        std::string message = "unknown fluid '" + visible(fluid) + "'";
        if (!m.nearest.empty()) message += ": did you mean " + FLNEAREST(m.nearest) + "?";
        throw Failure{message + " (veldoran fluids lists the library)"};
    }
    return path;
}

std::vector<int> mark(const std::string& props) {
    std::vector<int> named;
    if (props.empty()) return named;
    for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
    for (const std::string& key : LSTSPLIT(props)) {
        int k = PROPBYKEY(upper(key));
        for (int j = 1; j <= NPROP && k == 0; ++j)
            if (upper(PROPSYMBOL(j)) == upper(key)) k = j;
        if (k == 0)
            throw Failure{"unknown property '" + key + "' (keys of the display menu: P,T,D,V,U,H,S,CV,CP,W,...)"};
        UI.IDISP[k] = 1;
        named.push_back(k);
    }
    return named;
}

std::string decimal(double x, int digits) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    char buf[64];
    const auto r = digits > 0 ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits)
                              : std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

std::vector<ReportRow> state(const Pair& p, const std::vector<double>& user, std::string& message,
                             const char** refusal) {
    if (refusal) *refusal = nullptr;
    message = negative(p, user);
    if (!message.empty()) return {};
    double x[2] = {0.0, 0.0};
    for (size_t k = 0; k < p.inputs.size(); ++k) x[k] = internal(p.inputs[k], user[k]);
    if (p.swapped) std::swap(x[0], x[1]);  // the menu's pair takes them the other way round
    std::vector<ReportRow> rows;
    const char* why = STATEOF(p.number, x[0], x[1], [&rows](const StateLine& l) {
        ReportRow row;
        if (PROPROW(l.ISAT, l.IMIX, std::string(l.LABEL), l.T, l.D, l.P, row)) keep_row(rows, row);
    });
    if (refusal) *refusal = why;
    // The engine's message with the range that would have been accepted or the reason itself (see refused), or
    // (no row at all) the report's range test.
    if (why && why[0])
        message = refused(p, x, trimmed(why));
    else if (why || rows.empty())
        message = "*** STATE NOT FOUND WITHIN THE RANGE OF VALIDITY ***";
    return rows;
}

void keep_row(std::vector<ReportRow>& rows, const ReportRow& row) {
    rows.push_back(row);
    if (!HASDECNST() && rows.back().cell[31] == Cell::VALUE) rows.back().cell[31] = Cell::BLANK;
}

const char* const UNITS_HELP =
    "units of the values given and shown: a preset, then overrides QUANTITY=UNIT, all separated by commas "
    "(--units si-mass,T=K,P=kPa). Presets: si-molar (the default: K, MPa, mol/dm3, J/mol), si-mass (\u00b0C, MPa, "
    "kg/m3, kJ/kg), si (K, kPa, kg/m3, kJ/kg, W/m-K, N/m), engineering (\u00b0F, psia, lbm/ft3, Btu/lbm), reduced "
    "(T/Tc, P/Pc, D/Dc, /RTc); only si-mass uses \u00b0C. Quantities: T, P, D, V, H (also U, A, G), S (also Cv, "
    "Cp), W, VIS, THC, ST; units: those of the custom units menu, as T=K|C|\u00b0C|F|R|T/Tc, P=MPa|kPa|Pa|bar|psia|"
    "atm|mmHg|P/Pc|MPa gage|bar gage|psig, D=mol/dm3|kg/m3|lbm/ft3|D/Dc, H=J/mol|kJ/kg|Btu/lbm|kcal/kg, "
    "S=J/mol-K|kJ/kg-K|Btu/lbm-R|kcal/kg-K";

void begin(bool quiet, bool ideal, FILE* screen) {
    KBASKS(false);  // never a prompt: what would need an answer ends the command
    FS.SCREEN = false;
    FS.WAITON = false;
    FS.MSGON = !quiet;
    FS.IDEALG = ideal;
    SETSCREEN(screen);
    SCRMUTE(quiet);  // quiet: no solver message at all (a stop still says why)
    SETDEFAULTS();
    UI.TITLES = false;
    UI.USYS = "1";
    OUTOPEN("nul");
}

void use_units(const std::string& units) {
    bool si = false;
    std::vector<std::pair<int, std::string>> overrides;
    const std::string system = units_named(units, si, overrides);
    UI.USYS = system.empty() ? "1" : system;
    if (si || !overrides.empty()) custom_units(si, overrides);
    std::vector<const char*> unknown;
    if (!UNITSYSTEM(unknown)) throw Failure{"unit system '" + UI.USYS + "' is none of 1 to 5", 1};
    if (!unknown.empty()) throw Failure{unknown.front(), 1};
}

void start(const Setup& s) {
    bool si = false;
    std::vector<std::pair<int, std::string>> overrides;
    const std::string system = units_named(s.units, si, overrides);
    begin(s.quiet, s.ideal, stderr);
    UI.USYS = system.empty() ? "1" : system;
    if (!s.config.empty()) {
        if (!CONFSETTINGS(s.config)) throw Failure{"configuration file " + s.config + " cannot be read whole"};
        if (!system.empty()) UI.USYS = system;  // the option over the file
    }
    if (si || !overrides.empty()) custom_units(si, overrides);
    std::string path = fluid_path(s.fluid);
    READREF(UI.SLOT, path);
    std::vector<const char*> unknown;
    if (!UNITSYSTEM(unknown)) throw Failure{"unit system '" + UI.USYS + "' is none of 1 to 5", 1};
    if (!unknown.empty()) throw Failure{unknown.front(), 1};
    mark(s.props);
    HEADINGS();
}

Quantity quantity_of(int q) {
    switch (q) {
    case QPRES: return Quantity::P;
    case QTEMP: return Quantity::T;
    case QDENS: return Quantity::D;
    case QENTH: return Quantity::H;
    case QENTR: return Quantity::S;
    default: return Quantity::X;
    }
}

// The pairs as the command line lists them.
static std::string pair_list() {
    std::string list;
    for (const PairDef& p : PAIRS()) list += (list.empty() ? "" : " ") + std::string(p.name);
    return list;
}

Pair pair_named(const std::string& text) {
    const std::string key = squeezed(text);
    for (const PairDef& p : PAIRS()) {
        // The same two quantities in the other order: "T,P" is P,T with its values in that order.
        const std::string name = p.name;
        const size_t comma = name.find(',');
        const std::string other =
            comma == std::string::npos ? "" : name.substr(comma + 1) + "," + name.substr(0, comma);
        const bool swapped = !other.empty() && key == squeezed(other);
        if (key == p.keys[1] || key == p.keys[0] || swapped) {
            if (p.number >= 9 && FS.IDEALG)
                throw Failure{"pair " + std::string(p.name) +
                              " has no ideal-gas form (P,T P,D P,H P,S T,D T,S D,H D,S)"};
            std::vector<Quantity> inputs;
            for (int q : p.inputs)
                if (q != 0) inputs.push_back(quantity_of(q));
            if (!swapped) return {p.number, p.name, inputs};
            return {p.number, other, {inputs.rbegin(), inputs.rend()}, true};
        }
    }
    throw Failure{"unknown pair '" + text + "' (" + pair_list() +
                  ", the pairs of two also in the other order: T,P ...)"};
}

std::string symbol(Quantity q) {
    static const char* const S[] = {"P", "T", "D", "H", "S", "quality"};
    return S[static_cast<int>(q)];
}

std::string unit(Quantity q) {
    switch (q) {
    case Quantity::P: return PROPUNIT(1);
    case Quantity::T: return PROPUNIT(2);
    case Quantity::D: return PROPUNIT(3);
    case Quantity::H: return PROPUNIT(6);
    case Quantity::S: return PROPUNIT(7);
    case Quantity::X: return "";
    }
    return "";
}

double number(const std::string& text, const std::string& what) {
    double x = 0.0;
    const std::vector<std::string> items = LSTSPLIT(text);
    if (items.size() != 1 || !LSTREAL(items[0], x) || !std::isfinite(x))
        throw Failure{what + " '" + visible(text) + "' is not a number"};
    return x;
}

double internal(Quantity q, double user) {
    switch (q) {
    case Quantity::P: return (user + UI.POFF) * UI.PFAC;
    case Quantity::T: return (user + UI.TOFF) * UI.TFAC;
    case Quantity::D: return user * UI.DFAC;
    case Quantity::H: return user * UI.EFAC;
    case Quantity::S: return user * UI.SFAC;
    case Quantity::X: return user;
    }
    return user;
}

// The custom menu's number of each quantity a value can be given in (0: the quality, which has no unit).
static int custom_of(Quantity q) {
    static const int NUMBER[] = {2, 1, 3, 5, 6, 0};  // P T D H S X
    return NUMBER[static_cast<int>(q)];
}

bool unit_scale(Quantity q, const std::string& name, double& factor, double& offset) {
    const int c = custom_of(q);
    if (c == 0) return trimmed(name).empty();
    std::string UiSettings::*const member = CUSTOMNAME(c);
    const std::string known = UNITNAME(member, unit_spelling(trimmed(name)));
    if (known.empty()) return false;
    // The factors with that one name changed, then the name and its factors as they were.
    const std::string saved = UI.*member;
    UI.*member = known;
    FACTORS();
    offset = 0.0;
    switch (q) {
    case Quantity::P: factor = UI.PFAC, offset = UI.POFF; break;
    case Quantity::T: factor = UI.TFAC, offset = UI.TOFF; break;
    case Quantity::D: factor = UI.DFAC; break;
    case Quantity::H: factor = UI.EFAC; break;
    case Quantity::S: factor = UI.SFAC; break;
    case Quantity::X: factor = 1.0; break;
    }
    UI.*member = saved;
    FACTORS();
    return true;
}

std::string unit_names(Quantity q) {
    std::string list;
    const int c = custom_of(q);
    if (c == 0) return list;
    for (const std::string& n : CUSTOMUNITS(c)) list += (list.empty() ? "" : ", ") + n;
    return list;
}

std::vector<int> marked() {
    std::vector<int> k;
    for (int j = 1; j <= NPROP; ++j)
        if (UI.IDISP[j] == 1) k.push_back(j);
    return k;
}

}  // namespace cli
