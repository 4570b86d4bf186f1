#include "cli/session.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "fluid/names.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/listread.h"
#include "ui/screens.h"
#include "ui/settings.h"
#include "ui/veldoran.h"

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

const char* const SYSTEMS[4][2] = {{"si-molar", "1"}, {"si-mass", "2"}, {"engineering", "3"}, {"reduced", "4"}};

std::string system_of(const std::string& units) {
    for (const auto& s : SYSTEMS)
        if (units == s[0] || units == s[1]) return s[1];
    throw Failure{"unknown unit system '" + units + "' (si-molar, si-mass, engineering or reduced)"};
}

// The reference file of a fluid given by its number in the fluids menu, by any name of a library fluid
// (FLMATCH), or as a reference file of the user's own. A name several fluids share is refused with them; a name
// of none with the three nearest names of the library.
std::string fluid_path(const std::string& fluid) {
    int n = 0;
    if (LSTINT(fluid, n)) {
        const std::string path = FLNUMBERED(n).empty() ? "" : REFPATH(FLNUMBERED(n));
        if (path.empty()) throw Failure{"unknown fluid '" + fluid + "' (veldoran fluids lists the library)"};
        return path;
    }
    const FluidMatch m = FLMATCH(fluid);
    if (m.files.size() > 1) throw Failure{"fluid " + FLAMBIGUOUS(fluid, m.files) + ": name one of them"};
    const std::string path = REFPATH(m.file.empty() ? fluid : m.file);
    if (path.empty()) {
        std::string message = "unknown fluid '" + fluid + "'";
        if (!m.nearest.empty()) message += ": did you mean " + FLNEAREST(m.nearest) + "?";
        throw Failure{message + " (veldoran fluids lists the library)"};
    }
    return path;
}

void mark(const std::string& props) {
    if (props.empty()) return;
    for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
    for (const std::string& key : LSTSPLIT(props)) {
        int k = PROPBYKEY(upper(key));
        for (int j = 1; j <= NPROP && k == 0; ++j)
            if (upper(PROPSYMBOL(j)) == upper(key)) k = j;
        if (k == 0) throw Failure{"unknown property '" + key + "' (keys of the display menu: P,T,D,V,U,H,S,CV,CP,W,...)"};
        UI.IDISP[k] = 1;
    }
}

std::vector<ReportRow> collected;
void keep(const ReportRow& row) { collected.push_back(row); }

}  // namespace

void start(const Setup& s) {
    const std::string system = system_of(s.units.empty() ? "1" : s.units);
    KBASKS(false);  // never a prompt: what would need an answer ends the command
    FS.SCREEN = false;
    FS.WAITON = false;
    FS.MSGON = !s.quiet;
    FS.IDEALG = s.ideal;
    SETSCREEN(stderr);
    DEFAULTS();
    UI.TITLES = false;
    UI.USYS = system;
    OUTOPEN("nul");
    if (!s.config.empty()) {
        if (!CONFSETTINGS(s.config)) throw Failure{"configuration file " + s.config + " cannot be read whole"};
        if (!s.units.empty()) UI.USYS = system;  // the option over the file
    }
    std::string path = fluid_path(s.fluid);
    READREF(UI.SLOT, path);
    UNITS(0);
    mark(s.props);
    OUTX(3);
}

struct PairName {
    int number;
    const char* name;
    const char* key;
    std::vector<Quantity> inputs;
};

static const std::vector<PairName>& pair_names() {
    using Q = Quantity;
    static const std::vector<PairName> names = {
        {1, "P,T", "PT", {Q::P, Q::T}},  {2, "P,D", "PD", {Q::P, Q::D}},   {3, "P,H", "PH", {Q::P, Q::H}},
        {4, "P,S", "PS", {Q::P, Q::S}},  {5, "T,D", "TD", {Q::T, Q::D}},   {6, "T,S", "TS", {Q::T, Q::S}},
        {7, "D,H", "DH", {Q::D, Q::H}},  {8, "D,S", "DS", {Q::D, Q::S}},   {9, "TSAT", "TSAT", {Q::T}},
        {10, "PSAT", "PSAT", {Q::P}},    {11, "T,x", "TX", {Q::T, Q::X}},  {12, "P,x", "PX", {Q::P, Q::X}},
        {13, "DSAT", "DSAT", {Q::D}},
    };
    return names;
}

Pair pair_named(const std::string& text) {
    const std::string key = squeezed(text);
    for (const PairName& p : pair_names())
        if (key == p.key || key == std::to_string(p.number)) {
            if (p.number >= 9 && FS.IDEALG)
                throw Failure{"pair " + std::string(p.name) + " has no ideal-gas form (P,T P,D P,H P,S T,D T,S D,H D,S)"};
            return {p.number, p.name, p.inputs};
        }
    throw Failure{"unknown pair '" + text + "' (P,T P,D P,H P,S T,D T,S D,H D,S TSAT PSAT T,x P,x DSAT)"};
}

TableKind table_named(const std::string& text) {
    using Q = Quantity;
    static const TableKind KINDS[] = {
        {1, "PT", true, Q::P, Q::T},     {2, "TP", true, Q::T, Q::P},     {3, "DT", true, Q::D, Q::T},
        {4, "HP", true, Q::H, Q::P},     {5, "ST", true, Q::S, Q::T},     {6, "TSAT", false, Q::P, Q::T},
        {7, "PSAT", false, Q::P, Q::P},  {8, "MELT", false, Q::P, Q::T},  {9, "Q", true, Q::X, Q::P},
    };
    const std::string key = squeezed(text);
    for (const TableKind& k : KINDS)
        if (key == k.name || key == std::to_string(k.number)) {
            if (k.number >= 6 && FS.IDEALG) throw Failure{"table " + k.name + " has no ideal-gas form (PT TP DT HP ST)"};
            return k;
        }
    throw Failure{"unknown table '" + text + "' (PT TP DT HP ST TSAT PSAT MELT Q)"};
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
        throw Failure{what + " '" + text + "' is not a number"};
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

void collect_begin() {
    collected.clear();
    ROWSINK(keep);
}

std::vector<ReportRow> collect_end() {
    ROWSINK(nullptr);
    return std::move(collected);
}

std::vector<int> marked() {
    std::vector<int> k;
    for (int j = 1; j <= NPROP; ++j)
        if (UI.IDISP[j] == 1) k.push_back(j);
    return k;
}

}  // namespace cli
