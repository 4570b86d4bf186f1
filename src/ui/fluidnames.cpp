// The names of the fluid library: the list the fluids menu shows for the answer "?", and the aliases a typed
// name may use. The tables are written by tools/mkref --name-table from the published data.
#include "ui/fluidnames.h"

#include <algorithm>
#include <cctype>

// clang-format off
// ---- names written by tools/mkref --name-table: begin ----
static const char* const LIBFILES[] = {
    "Air", "Argon", "Oxygen", "Neon", "Methane", "Ammonia", "R11", "R12", "R13", "R14", "R21", "R22", "R23", "R32",
    "R113", "R114", "R115", "R123", "R134a", "R141b", "R142b", "R152a", "RC318", "Nitrogen", "Hydrogen", "Helium",
    "Ethane", "Propane", "nButane", "iButane", "Ethylene", "Propylne", "Cyclohex", "Water", "Co2", "R125", "Parahyd",
    "1-Butene", "Acetone", "Benzene", "CarbonMonoxide", "CarbonylSulfide", "Chlorine", "cis-2-Butene", "Cyclopentane",
    "CycloPropane", "D4", "D5", "D6", "Deuterium", "Dichloroethane", "DiethylEther", "DimethylCarbonate",
    "DimethylEther", "Ethanol", "EthylBenzene", "EthyleneOxide", "Fluorine", "HeavyWater", "HFE143m",
    "HydrogenChloride", "HydrogenSulfide", "IsoButene", "Isohexane", "Isopentane", "Krypton", "m-Xylene", "MD2M",
    "MD3M", "MD4M", "MDM", "MethylLinoleate", "MethylLinolenate", "MethylOleate", "MethylPalmitate", "MethylStearate",
    "MM", "n-Decane", "n-Dodecane", "n-Heptane", "n-Hexane", "n-Nonane", "n-Octane", "n-Pentane", "n-Perfluorobutane",
    "n-Perfluorohexane", "n-Perfluoropentane", "n-Undecane", "Neopentane", "NitrousOxide", "Novec649", "o-Xylene",
    "OrthoDeuterium", "OrthoHydrogen", "p-Xylene", "ParaDeuterium", "PropyleneGlycol", "Propyne", "R1123", "R1130(E)",
    "R1132(E)", "R1132a", "R116", "R1224YDZ", "R1233zd(E)", "R1234yf", "R1234ze(E)", "R1234ze(Z)", "R124", "R1243zf",
    "R1336mzz(E)", "R1336mzz(Z)", "R13I1", "R143a", "R161", "R218", "R227EA", "R236EA", "R236FA", "R245ca", "R245fa",
    "R365MFC", "R40", "R404A", "R407C", "R41", "R410A", "R507A", "SES36", "SulfurDioxide", "SulfurHexafluoride",
    "Tetrahydrofuran", "Toluene", "trans-2-Butene", "VinylChloride", "Xenon", "R503", "R13B1",
};

// alias (in lower case), file name
static const char* const ALIASES[][2] = {
    {"1butene", "1-Butene"},
    {"butene", "1-Butene"},
    {"c11", "n-Undecane"},
    {"c12", "n-Dodecane"},
    {"c2butene", "cis-2-Butene"},
    {"c2h6o", "Ethanol"},
    {"c4f10", "n-Perfluorobutane"},
    {"c5f12", "n-Perfluoropentane"},
    {"c6f14", "n-Perfluorohexane"},
    {"cf3i", "R13I1"},
    {"chloroethene", "VinylChloride"},
    {"cl2", "Chlorine"},
    {"co", "CarbonMonoxide"},
    {"cos", "CarbonylSulfide"},
    {"cyclopen", "Cyclopentane"},
    {"cyclopro", "CycloPropane"},
    {"d2", "Deuterium"},
    {"d2o", "HeavyWater"},
    {"decamethylcyclopentasiloxane", "D5"},
    {"decamethyltetrasiloxane", "MD2M"},
    {"decane", "n-Decane"},
    {"dee", "DiethylEther"},
    {"dmc", "DimethylCarbonate"},
    {"dme", "DimethylEther"},
    {"dodecamethylcyclohexasiloxane", "D6"},
    {"dodecamethylpentasiloxane", "MD3M"},
    {"dodecane", "n-Dodecane"},
    {"ebenzene", "EthylBenzene"},
    {"fluoroethane", "R161"},
    {"h2s", "HydrogenSulfide"},
    {"hcl", "HydrogenChloride"},
    {"heptane", "n-Heptane"},
    {"hexamethyldisiloxane", "MM"},
    {"hexane", "n-Hexane"},
    {"hfe-143m", "HFE143m"},
    {"hfo-1132a", "R1132a"},
    {"hfo-1336mzz-z", "R1336mzz(Z)"},
    {"hfo1123", "R1123"},
    {"ibutene", "IsoButene"},
    {"ihexane", "Isohexane"},
    {"ipentane", "Isopentane"},
    {"mc8h10", "m-Xylene"},
    {"methylchloride", "R40"},
    {"mlinolea", "MethylLinoleate"},
    {"mlinolen", "MethylLinolenate"},
    {"moleate", "MethylOleate"},
    {"mpalmita", "MethylPalmitate"},
    {"mstearat", "MethylStearate"},
    {"mxylene", "m-Xylene"},
    {"n-c10h22", "n-Decane"},
    {"n-c11h24", "n-Undecane"},
    {"n-c12h26", "n-Dodecane"},
    {"n-c5h12", "n-Pentane"},
    {"n-c6h14", "n-Hexane"},
    {"n-c7h16", "n-Heptane"},
    {"n-c8h18", "n-Octane"},
    {"n-c9h20", "n-Nonane"},
    {"n2o", "NitrousOxide"},
    {"nc10h22", "n-Decane"},
    {"nc11h24", "n-Undecane"},
    {"nc12h26", "n-Dodecane"},
    {"nc5h12", "n-Pentane"},
    {"nc6h14", "n-Hexane"},
    {"nc7h16", "n-Heptane"},
    {"nc8h18", "n-Octane"},
    {"nc9h20", "n-Nonane"},
    {"ndodecane", "n-Dodecane"},
    {"neopentn", "Neopentane"},
    {"nheptane", "n-Heptane"},
    {"nhexane", "n-Hexane"},
    {"noctane", "n-Octane"},
    {"nonane", "n-Nonane"},
    {"novec1230", "Novec649"},
    {"npentane", "n-Pentane"},
    {"oc8h10", "o-Xylene"},
    {"octamethylcyclotetrasiloxane", "D4"},
    {"octamethyltrisiloxane", "MDM"},
    {"octane", "n-Octane"},
    {"orthohyd", "OrthoHydrogen"},
    {"oxylene", "o-Xylene"},
    {"pc8h10", "p-Xylene"},
    {"pentane", "n-Pentane"},
    {"pg", "PropyleneGlycol"},
    {"pglycol", "PropyleneGlycol"},
    {"pxylene", "p-Xylene"},
    {"r-1130(e)", "R1130(E)"},
    {"r-1132(e)", "R1132(E)"},
    {"r-1132a", "R1132a"},
    {"r-1132e", "R1132(E)"},
    {"r-1233zd(e)", "R1233zd(E)"},
    {"r-1243zf", "R1243zf"},
    {"r1130e", "R1130(E)"},
    {"r1132e", "R1132(E)"},
    {"r1233zde", "R1233zd(E)"},
    {"r1234ze", "R1234ze(E)"},
    {"r1234zee", "R1234ze(E)"},
    {"r1234zez", "R1234ze(Z)"},
    {"r1336mzze", "R1336mzz(E)"},
    {"r1336mzzz", "R1336mzz(Z)"},
    {"r601", "n-Pentane"},
    {"r601a", "Isopentane"},
    {"re143a", "HFE143m"},
    {"re170", "DimethylEther"},
    {"sf6", "SulfurHexafluoride"},
    {"so2", "SulfurDioxide"},
    {"t2butene", "trans-2-Butene"},
    {"tetradecamethylhexasiloxane", "MD4M"},
    {"thf", "Tetrahydrofuran"},
    {"trans-12-dichloroethene", "R1130(E)"},
    {"trifluoroethylene", "R1123"},
    {"undecane", "n-Undecane"},
    {"vinylidenefluoride", "R1132a"},
    {"xe", "Xenon"},
};
// ---- names written by tools/mkref --name-table: end ----
// clang-format on

static std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string FLALIAS(const std::string& answer) {
    const std::string key = lower(answer);
    for (const char* f : LIBFILES)
        if (lower(f) == key) return f;
    for (const auto& a : ALIASES)
        if (a[0] == key) return a[1];
    return answer;
}

std::vector<std::string> FLCOLUMNS(size_t width) {
    std::vector<std::string> names(std::begin(LIBFILES), std::end(LIBFILES));
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    size_t cell = 0;
    for (const std::string& n : names) cell = std::max(cell, n.size() + 1);  // one blank at least between columns
    const size_t cols = std::max<size_t>(1, (width - 2) / cell);
    const size_t rows = (names.size() + cols - 1) / cols;
    // down the columns, as a reader looks for a name in an alphabetical list
    std::vector<std::string> lines;
    for (size_t r = 0; r < rows; ++r) {
        std::string line = "  ";
        for (size_t c = 0; c < cols && c * rows + r < names.size(); ++c) {
            const std::string& n = names[c * rows + r];
            line += n;
            if ((c + 1) * rows + r < names.size()) line.append(cell - n.size(), ' ');
        }
        lines.push_back(line);
    }
    return lines;
}
