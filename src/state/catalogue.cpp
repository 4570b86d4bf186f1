// The property catalogue: every property a report can show, with its heading symbol and the unit its heading
// takes from the unit names in force, and the headings and line formats built from the marks.
#include "state/catalogue.h"

#include <string>
#include <vector>

#include "platform/format.h"
#include "state/settings.h"

// The property catalogue: menu text, the keys that toggle the mark, the heading symbol and how its unit heading
// is formed from the current unit names.
enum HeadUnit {
    U_P,
    U_T,
    U_D,
    U_V,
    U_E,
    U_S,
    U_W,
    U_B,
    U_C,
    U_VS,
    U_TC,
    U_ST,
    U_NONE,
    U_DASH,
    U_PT,
    U_TP,
    U_PERT,
    U_PERP
};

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

// A unit name of at most 10 characters up to its last non-blank character.
static std::string trimmed(std::string name) {
    name.resize(10, ' ');
    const size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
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
void HEADINGS() {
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

const char* PROPMENU(int k) { return CATALOGUE[k].menu; }

std::vector<std::string> PROPKEYS(int k) {
    std::vector<std::string> keys;
    for (const char* each : CATALOGUE[k].keys)
        if (each) keys.push_back(each);
    return keys;
}
