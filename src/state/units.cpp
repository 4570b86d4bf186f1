// Units of measure. Every value the user types is converted with these factors into internal units (K, MPa,
// mol/dm3, J/mol, J/(mol K), m/s, Pa s, mW/(m K), N/m), and every value shown is converted back: the tables of
// the units, the fixed systems and the factors derived from the unit names in force.
#include "state/units.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "fluid/idgas.h"
#include "fluid/state.h"
#include "state/settings.h"

// Base constants of the customary units.
constexpr double INCH = 0.0254;                              // m
constexpr double FOOT = 12 * INCH;                           // m
constexpr double LBM = 0.45359237;                           // kg
constexpr double LBF = 9.80665 * LBM;                        // N
constexpr double PSI = LBM / (INCH * INCH) * 9.80665 / 1e6;  // MPa
constexpr double BTU = 1000 * 1.05506;                       // J
constexpr double CAL = 4.184;                                // J
constexpr double ATM = 0.101325;                             // MPa
constexpr double MMHG = 0.0001333224;                        // MPa

// How a factor depends on the loaded fluid: the table's number is multiplied by (or divided by) a constant of it.
enum Scale { ONE, PER_WM, BY_WM, BY_TC, BY_PC, BY_DC, PER_DC, BY_RTC, BY_R, SOUND };

struct UnitRow {
    const char* name;
    double factor;
    Scale scale;
    double offset;
};

static const UnitRow TEMPERATURE[] = {
    {"K", 1, ONE, 0},      {"C", 1, ONE, 273.15}, {"R", 5.0 / 9.0, ONE, 0}, {"F", 5.0 / 9.0, ONE, 459.67},
    {"T/Tc", 1, BY_TC, 0},
};
static const UnitRow PRESSURE[] = {
    {"MPa", 1, ONE, 0},
    {"psia", PSI, ONE, 0},
    {"P/Pc", 1, BY_PC, 0},
    {"bar", 0.1, ONE, 0},
    {"mmHg", MMHG, ONE, 0},
    {"atm", ATM, ONE, 0},
    {"MPa gage", 1, ONE, ATM},
    {"psig", PSI, ONE, ATM / PSI},
    {"bar gage", 0.1, ONE, ATM / 0.1},
    {"mmHg gage", MMHG, ONE, ATM / MMHG},
    {"atm gage", ATM, ONE, 1},
    {"kPa", 1e-3, ONE, 0},
    {"Pa", 1e-6, ONE, 0},
};
static const UnitRow DENSITY[] = {
    {"mol/dm3", 1, ONE, 0},
    {"kg/m3", 1, PER_WM, 0},
    {"lbm/ft3", LBM / (FOOT * FOOT * FOOT), PER_WM, 0},
    {"D/Dc", 1, BY_DC, 0},
};
static const UnitRow VOLUME[] = {
    {"dm3/mol", 1, ONE, 0},
    {"m3/kg", 1, BY_WM, 0},
    {"ft3/lbm", FOOT* FOOT* FOOT / LBM, BY_WM, 0},
    {"V/Vc", 1, PER_DC, 0},
};
static const UnitRow ENERGY[] = {
    {"J/mol", 1, ONE, 0},      {"kJ/kg", 1, BY_WM, 0},     {"Btu/lbm", 1.05506 / LBM, BY_WM, 0},
    {"/RTc", 1000, BY_RTC, 0}, {"kcal/kg", CAL, BY_WM, 0},
};
static const UnitRow ENTROPY[] = {
    {"J/mol-K", 1, ONE, 0}, {"kJ/kg-K", 1, BY_WM, 0},     {"Btu/lbm-R", 1.05506 / LBM * 1.8, BY_WM, 0},
    {"/R", 1000, BY_R, 0},  {"kcal/kg-K", CAL, BY_WM, 0},
};
static const UnitRow SPEED[] = {{"m/s", 1, ONE, 0}, {"ft/s", FOOT, ONE, 0}, {"---", 1, SOUND, 0}};
static const UnitRow VISCOSITY[] = {
    {"Pa-s", 1, ONE, 0},
    {"kg/m-s", 1, ONE, 0},
    {"g/cm-s", 0.1, ONE, 0},
    {"poise", 0.1, ONE, 0},
    {"c-poise", 0.001, ONE, 0},
    {"u-poise", 1e-7, ONE, 0},
    {"lbm/ft-s", LBM / FOOT, ONE, 0},
    {"lbf-s/ft2", LBF / (FOOT * FOOT), ONE, 0},
    {"lbm/ft-hr", LBM / FOOT / 3600, ONE, 0},
};
static const UnitRow CONDUCTIVITY[] = {
    {"mW/m-K", 1, ONE, 0},
    {"W/m-K", 1000, ONE, 0},
    {"kg-m/s3-K", 1000, ONE, 0},
    {"g-cm/s3-K", 0.01, ONE, 0},
    {"cal/s-cm-K", 1e5 * CAL, ONE, 0},
    {"lbm-ft/s3-F", 1000 * LBM* FOOT * 1.8, ONE, 0},
    {"lbf/s-F", 1000 * LBF * 1.8, ONE, 0},
    {"Btu/hr-ftF", 1000 * BTU / 3600 / FOOT * 1.8, ONE, 0},
};
static const UnitRow TENSION[] = {{"N/m", 1, ONE, 0}, {"dyne/cm", 0.001, ONE, 0}, {"lbf/ft", LBF / FOOT, ONE, 0}};

struct Quantity {
    std::string UiSettings::*name;
    double UiSettings::*factor;
    double UiSettings::*offset;  // nullptr: no offset
    const UnitRow* rows;
    int nrows;
    const char* message;
};

#define ROWS(t) (t), static_cast<int>(sizeof(t) / sizeof((t)[0]))
static const Quantity QUANTITY[] = {
    {&UiSettings::TUNIT, &UiSettings::TFAC, &UiSettings::TOFF, ROWS(TEMPERATURE), "Temperature units do not exist."},
    {&UiSettings::PUNIT, &UiSettings::PFAC, &UiSettings::POFF, ROWS(PRESSURE), "Pressure units do not exist."},
    {&UiSettings::DUNIT, &UiSettings::DFAC, nullptr, ROWS(DENSITY), "Density units do not exist."},
    {&UiSettings::VUNIT, &UiSettings::VFAC, nullptr, ROWS(VOLUME), "Volume units do not exist."},
    {&UiSettings::EUNIT, &UiSettings::EFAC, nullptr, ROWS(ENERGY), "Enthalpy units do not exist."},
    {&UiSettings::SUNIT, &UiSettings::SFAC, nullptr, ROWS(ENTROPY), "Entropy units do not exist."},
    {&UiSettings::WUNIT, &UiSettings::WFAC, nullptr, ROWS(SPEED), "Speed units do not exist."},
    {&UiSettings::VSUNIT, &UiSettings::VSFAC, nullptr, ROWS(VISCOSITY), "Viscosity units do not exist."},
    {&UiSettings::TCUNIT, &UiSettings::TCFAC, nullptr, ROWS(CONDUCTIVITY), "Thermal conductivity units do not exist."},
    {&UiSettings::STUNIT, &UiSettings::STFAC, nullptr, ROWS(TENSION), "Surface Tension units do not exist."},
};
#undef ROWS

// The fluid constant a row's factor is scaled with.
static double scaled(const UnitRow& row) {
    const int i = FS.IFLUID;
    switch (row.scale) {
    case ONE: return row.factor;
    case PER_WM: return row.factor / FS.WM[i];
    case BY_WM: return row.factor * FS.WM[i];
    case BY_TC: return row.factor * FS.TC[i];
    case BY_PC: return row.factor * FS.PC[i];
    case BY_DC: return row.factor * FS.DC[i];
    case PER_DC: return row.factor / FS.DC[i];
    case BY_RTC: return row.factor * FS.R[i] * FS.TC[i];
    case BY_R: return row.factor * FS.R[i];
    case SOUND: {
        // The ideal-gas speed of sound at the critical temperature: 1e6 R/WM is the gas constant in J/(kg K).
        double c = 0.0;
        IDGAS(0, FS.TC[i], c);
        return std::sqrt(1e6 * FS.R[i] / FS.WM[i] * FS.TC[i] * c / (c - 1.0));
    }
    }
    return row.factor;
}

std::vector<const char*> FACTORS() {
    std::vector<const char*> unknown;
    for (const Quantity& q : QUANTITY) {
        const std::string& name = UI.*q.name;
        const UnitRow* row = nullptr;
        for (int k = 0; k < q.nrows && !row; ++k)
            if (name == q.rows[k].name) row = &q.rows[k];
        if (!row) {
            unknown.push_back(q.message);
            continue;
        }
        UI.*q.factor = scaled(*row);
        if (q.offset) UI.*q.offset = row->offset;
    }
    return unknown;
}

// The fixed systems, names in the order P T D V E S W B C VS TC ST.
static const char* const SYSTEM[4][12] = {
    {"MPa", "K", "mol/dm3", "dm3/mol", "J/mol", "J/mol-K", "m/s", "dm3/mol", "dm6/mol2", "Pa-s", "mW/m-K", "dyne/cm"},
    {"MPa", "C", "kg/m3", "m3/kg", "kJ/kg", "kJ/kg-K", "m/s", "m3/kg", "m6/kg2", "Pa-s", "mW/m-K", "dyne/cm"},
    {"psia", "F", "lbm/ft3", "ft3/lbm", "Btu/lbm", "Btu/lbm-R", "ft/s", "ft3/lbm", "ft6/lbm2", "lbm/ft-s", "lbf/s-F",
     "lbf/ft"},
    {"P/Pc", "T/Tc", "D/Dc", "V/Vc", "/RTc", "/R", "---", "Dc/D", "Dc/D2", "Pa-s", "mW/m-K", "dyne/cm"},
};

static std::string UiSettings::*const NAMEORDER[12] = {
    &UiSettings::PUNIT, &UiSettings::TUNIT,  &UiSettings::DUNIT,  &UiSettings::VUNIT,
    &UiSettings::EUNIT, &UiSettings::SUNIT,  &UiSettings::WUNIT,  &UiSettings::BUNIT,
    &UiSettings::CUNIT, &UiSettings::VSUNIT, &UiSettings::TCUNIT, &UiSettings::STUNIT,
};

void SETUNITS(int system) {
    for (int k = 0; k < 12; ++k) UI.*NAMEORDER[k] = SYSTEM[system - 1][k];
}

static bool same_letters(const std::string& a, const char* b) {
    size_t k = 0;
    for (; k < a.size() && b[k]; ++k)
        if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k])))
            return false;
    return k == a.size() && !b[k];
}

std::string SIUNIT(std::string UiSettings::*name) {
    for (int k = 0; k < 12; ++k)
        if (NAMEORDER[k] == name) return SYSTEM[0][k];
    return "";
}

// Choices of the custom sub-menus (rows 1 to 10), the virial labels that go with a density choice (rows 11, 12)
// and the gauge pressures (row 13).
static const char* const UNAME[13][6] = {
    {"K", "C", "R", "F", "T/Tc", ""},
    {"MPa", "psia", "bar", "mmHg", "atm", "P/Pc"},
    {"mol/dm3", "kg/m3", "lbm/ft3", "D/Dc", "", ""},
    {"dm3/mol", "m3/kg", "ft3/lbm", "V/Vc", "", ""},
    {"J/mol", "kJ/kg", "Btu/lbm", "/RTc", "kcal/kg", ""},
    {"J/mol-K", "kJ/kg-K", "Btu/lbm-R", "/R", "kcal/kg-K", ""},
    {"m/s", "ft/s", "---", "", "", ""},
    {"Pa-s", "g/cm-s", "c-poise", "u-poise", "lbm/ft-s", "lbm/ft-hr"},
    {"mW/m-K", "g-cm/s3-K", "cal/s-cm-K", "lbf/s-F", "Btu/hr-ftF", ""},
    {"N/m", "dyne/cm", "lbf/ft", "", "", ""},
    {"dm3/mol", "m3/kg", "ft3/lbm", "Dc/D", "", ""},
    {"dm6/mol2", "m6/kg2", "ft6/lbm2", "(Dc/D)2", "", ""},
    {"MPa gage", "psig", "bar gage", "mmHg gage", "atm gage", ""},
};

// Pressures the pressure sub-menu offers after the gauge pressures, as entries 12 and 13.

// Pressures the pressure sub-menu offers after the gauge pressures, as entries 12 and 13.
static const char* const MORE_PRESSURES[2] = {"kPa", "Pa"};

// The unit name each custom quantity 1 to 10 sets.
static std::string UiSettings::*const CUSTOM[10] = {
    &UiSettings::TUNIT, &UiSettings::PUNIT, &UiSettings::DUNIT,  &UiSettings::VUNIT,  &UiSettings::EUNIT,
    &UiSettings::SUNIT, &UiSettings::WUNIT, &UiSettings::VSUNIT, &UiSettings::TCUNIT, &UiSettings::STUNIT,
};

std::string UiSettings::*CUSTOMNAME(int q) { return q >= 1 && q <= 10 ? CUSTOM[q - 1] : nullptr; }

const char* CUSTOMCHOICE(int q, int k) {
    if (q < 1 || q > 10) return "";
    if (k >= 1 && k <= 6) return UNAME[q - 1][k - 1];
    if (q == 2 && k >= 7 && k <= 11) return UNAME[12][k - 7];
    if (q == 2 && k >= 12 && k <= 13) return MORE_PRESSURES[k - 12];
    return "";
}

std::vector<std::string> CUSTOMUNITS(int q) {
    // the sub-menu's entries in its order: 1 to 6, and for the pressure the gauge ones and kPa, Pa (7 to 13)
    std::vector<std::string> names;
    for (int k = 1; k <= 13; ++k)
        if (const char* n = CUSTOMCHOICE(q, k); n[0]) names.push_back(n);
    return names;
}

bool CUSTOMUNIT(int q, const std::string& unit) {
    if (q < 1 || q > 10) return false;
    const std::string name = UNITNAME(CUSTOM[q - 1], unit);
    if (name.empty()) return false;
    UI.*CUSTOM[q - 1] = name;
    // The virial coefficients are shown as B x DFAC and C x DFAC^2: their labels go with the density unit alone,
    // whatever volume unit is chosen.
    if (q == 3)
        for (int k = 0; k < 4; ++k)
            if (name == UNAME[2][k]) {
                UI.BUNIT = UNAME[10][k];
                UI.CUNIT = UNAME[11][k];
            }
    return true;
}

std::string UNITNAME(std::string UiSettings::*name, const std::string& text) {
    // The names of the quantity: its table's rows, or for the virial labels the menus' and the systems' ones.
    std::vector<const char*> names;
    for (const Quantity& q : QUANTITY)
        if (q.name == name)
            for (int k = 0; k < q.nrows; ++k) names.push_back(q.rows[k].name);
    const bool second = name == &UiSettings::BUNIT, third = name == &UiSettings::CUNIT;
    if (second || third) {
        for (const char* n : UNAME[second ? 10 : 11])
            if (n[0]) names.push_back(n);
        for (const auto& system : SYSTEM) names.push_back(system[second ? 7 : 8]);
    }
    for (const char* n : names)
        if (text == n) return n;
    for (const char* n : names)
        if (same_letters(text, n)) return n;
    return "";
}

bool UNITSYSTEM(std::vector<const char*>& unknown) {
    if (UI.USYS == "5") {
        unknown = FACTORS();
        return true;
    }
    if (UI.USYS.size() != 1 || UI.USYS[0] < '1' || UI.USYS[0] > '4') return false;
    SETUNITS(UI.USYS[0] - '0');
    unknown = FACTORS();
    return true;
}
