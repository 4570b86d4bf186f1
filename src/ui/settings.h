// The user-interface settings of the run: unit system, output destination, display marks, title formats, the
// scroll pad. One set for the whole run, changed only through the menus and the configuration file.
#pragma once

#include <string>

constexpr int NPROP = 31;  // displayable properties

struct UiSettings {
    std::string USYS;          // unit system: "1" SI molar ... custom
    std::string OUTFIL;        // output destination: "nul", "prn" or a file name
    int IDISP[NPROP + 1] = {}; // 1 = property shown in reports (element 0 unused)
    bool TITLES = false;       // titles and heading boxes go to the output unit
    std::string TFMTID;        // title format of ideal-gas reports
    std::string TFMTRE;        // title format of real-fluid reports
    std::string HFMTSC;        // heading-box format of the screen
    std::string PAD[11];       // the last ten report lines, line 10 the newest (element 0 unused)
    int SLOT = 1;              // fluid slot the user interface loads and uses
};

extern UiSettings UI;
