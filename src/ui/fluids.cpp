// Choosing the working fluid: by number from the fluids menu, by a typed name, or the one remembered.
#include <string>

#include "fluid/names.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/listread.h"
#include "state/load.h"
#include "ui/fluidnames.h"
#include "ui/screens.h"
#include "ui/veldoran.h"

static const char* const FLUIDMENU[] = {
    "  FLUIDS MENU (Enter a fluid number or name):",
    "",
    "  --Cryogens--                     --Polar Fluids--",
    "  (1)  Air                         (20)  Water",
    "  (2)  Nitrogen                    (21)  Carbon Dioxide",
    "  (3)  Argon                       (22)  Ammonia",
    "  (4)  Oxygen",
    "  (5)  Neon                       -----Refrigerants----",
    "  (6)  Hydrogen                   R11     R113    RC318",
    "  (7)  Parahydrogen               R12     R114    R500",
    "  (8)  Helium                     R13     R115    R503",
    "                                  R13B1   R123",
    "  --Hydrocarbons--                R14     R125",
    " (10)  Methane                    R21     R134a",
    " (11)  Ethane                     R22     R141b",
    " (12)  Propane                    R23     R142b",
    " (13)  n-Butane                   R32     R152a",
    " (14)  i-Butane",
    " (15)  Ethylene",
    " (16)  Propylene",
    " (17)  Cyclohexane",
    "",
};

// The file last loaded into each slot; blank while the slot holds no fluid, and the user interface never starts a
// calculation without one.
static std::string loaded[3];

std::string LASTREF(int slot) { return loaded[slot]; }

// The fluids menu until the answer names a file: a table number, a typed name, or 0 to keep the fluid in memory
// (refused while there is none).
// The answer "?" shows every fluid of the library in place of the menu until the next answer.
static bool choose(int slot, std::string& name) {
    bool listing = false;
    for (;;) {
        CLS();
        if (FS.SCREEN) {
            if (listing) {
                SCRWRITE("  FLUID LIBRARY (Enter a fluid number or name):");
                SCRWRITE("");
                for (const std::string& line : FLCOLUMNS(80)) SCRWRITE(line);
                SCRWRITE("");
            } else {
                for (const char* line : FLUIDMENU) SCRWRITE(line);
            }
            SCRPROMPT("  ---> ");  // the answer is typed after it
        }
        const std::string answer = LSTNAME(KBANSWER());
        listing = answer == "?";
        if (answer.empty() || listing) continue;
        if (const std::string fault = NAMEFAULT(answer); !fault.empty()) {
            SCRWRITE(fault);
            PAUSE2();
            continue;
        }
        int n = 0;
        if (!LSTINT(answer, n)) {
            // Any name of a library fluid in any letter case (a leading "-", a raw load, kept in front); a name
            // several fluids share is refused with them; any other answer is a file name of the user's own.
            const bool raw = answer[0] == '-';
            const FluidMatch m = FLMATCH(raw ? answer.substr(1) : answer);
            if (m.files.size() > 1) {
                SCRWRITE(" " + FLAMBIGUOUS(raw ? answer.substr(1) : answer, m.files) + ": enter one of them");
                PAUSE2();
                continue;
            }
            name = m.file.empty() ? answer : (raw ? "-" : "") + m.file;
            return true;
        }
        if (n == 0 && !loaded[slot].empty()) return false;
        if (!FLNUMBERED(n).empty()) {
            name = FLNUMBERED(n);
            return true;
        }
    }
}

void FLUIDS(int slot) {
    std::string name = FS.REFFIL[slot];
    for (;;) {
        if (name.empty() && !choose(slot, name)) return;
        READREF(slot, name);
        if (!name.empty()) break;
        // The user gave up asking for a file that is not there: the fluids menu again, the fluid in memory kept.
    }
    loaded[slot] = name;
    UNITS(0);
}

std::string FLUIDFILE(int n) { return FLNUMBERED(n); }
