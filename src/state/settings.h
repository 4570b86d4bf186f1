// The user-interface settings of the run: unit system, output destination, display marks, title formats, the
// scroll pad. One set for the whole run, changed only through the menus and the configuration file.
#pragma once

#include <string>

constexpr int NPROP = 31;  // displayable properties

struct UiSettings {
    std::string USYS;           // unit system: "1" SI molar ... custom
    std::string OUTFIL;         // output destination: "nul", "prn" or a file name
    int IDISP[NPROP + 1] = {};  // 1 = property shown in reports (element 0 unused)
    bool TITLES = false;        // titles and heading boxes go to the output unit
    std::string TFMTID;         // title format of ideal-gas reports
    std::string TFMTRE;         // title format of real-fluid reports
    std::string HFMTSC;         // heading-box format of the screen
    std::string PAD[11];        // the last ten report lines, line 10 the newest (element 0 unused)
    int SLOT = 1;               // fluid slot the user interface loads and uses

    // Unit names, at most 10 characters each: labels of every value shown, and the keys of the factors.
    std::string PUNIT, TUNIT, DUNIT, VUNIT, EUNIT, SUNIT, WUNIT, BUNIT, CUNIT, VSUNIT, TCUNIT, STUNIT;
    // Factors (and offsets for P and T) from user to internal units: internal = (user + offset) x factor for P
    // and T, internal = user x factor otherwise. Valid for the names and the fluid FACT last saw.
    double PFAC = 1, POFF = 0, TFAC = 1, TOFF = 0, DFAC = 1, VFAC = 1, EFAC = 1, SFAC = 1, WFAC = 1;
    double VSFAC = 1, TCFAC = 1, STFAC = 1;

    // Report headings and line formats, rebuilt from the marks and units before each calculation.
    std::string HEAD1, HEAD2;  // 340 columns: property symbols, unit names
    std::string LFMT;          // format of a report line on the output unit
    std::string HFMTFI;        // format of the heading box on the output unit
    int NSHOWN = 0;            // marked properties when the formats were built
};

extern UiSettings UI;

// The settings every run starts from: SI molar units, the default marks, titles on, output to the null device, no
// fluid remembered.
void SETDEFAULTS();
