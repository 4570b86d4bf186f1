// The units menu and its custom menu, and the factors put in force with the messages of names no unit has.
#include "ui/units.h"

#include <string>
#include <vector>

#include "fluid/state.h"
#include "platform/console.h"
#include "platform/listread.h"
#include "state/settings.h"
#include "ui/screens.h"
#include "ui/veldoran.h"

void FACT() {
    for (const char* message : FACTORS()) {
        SCRFREE(message);
        PAUSE2();
    }
}

static const char* const UMENU[10] = {
    "TEMPERATURE MENU",     "PRESSURE MENU",  "DENSITY MENU",
    "SPECIFIC VOLUME MENU", "ENERGY MENU",    "HEAT CAPACITY AND ENTROPY MENU",
    "SPEED MENU",           "VISCOSITY MENU", "THERMAL CONDUCTIVITIY MENU",
    "SURFACE TENSION MENU",
};

// The lines of the custom menu, quantities 1 to 10.
static const char* const CUSTOMLINE[10] = {
    "  (1)  Temperature                ===>  ", "  (2)  Pressure                   ===>  ",
    "  (3)  Density                    ===>  ", "  (4)  Volume                     ===>  ",
    "  (5)  Energy                     ===>  ", "  (6)  Heat Capacity and Entropy  ===>  ",
    "  (7)  Speed of Sound             ===>  ", "  (8)  Viscosity                  ===>  ",
    "  (9)  Thermal Conductivity       ===>  ", "  (10) Surface Tension            ===>  ",
};

// The sub-menu of quantity q, below the custom menu; returns after a choice or a refused answer.
static void custom_choice(int q) {
    SCRFREE(UMENU[q - 1]);
    SCRWRITE("  The current units are " + UI.*CUSTOMNAME(q));
    SCRWRITE("");
    for (int k = 1; k <= 6; ++k)
        if (CUSTOMCHOICE(q, k)[0]) SCRWRITE("    (" + std::to_string(k) + ")    " + CUSTOMCHOICE(q, k));
    if (q == 2) {
        for (int k = 7; k <= 11; ++k)
            SCRWRITE("    (" + std::to_string(k) + (k < 10 ? ")    " : ")   ") + CUSTOMCHOICE(q, k));
        for (int k = 12; k <= 13; ++k) SCRWRITE("    (" + std::to_string(k) + ")   " + CUSTOMCHOICE(q, k));
    }
    SCRWRITE("");
    SCRPROMPT("  Select the units desired ====> ");
    const std::vector<std::string> items = LSTSPLIT(KBANSWER());
    int K = 0;
    if (items.empty() || !LSTINT(items[0], K)) {
        SCRFREE("YOU MUST SELECT A NUMBER IN THIS MENU");
        PAUSE2();
        return;
    }
    const char* chosen = CUSTOMCHOICE(q, K);
    if (!chosen[0]) return;
    CUSTOMUNIT(q, chosen);
}

// The custom menu; leaving it always puts the custom system in force.
static void custom_menu() {
    static const char* const LETTERS[][2] = {{"T ", "t "}, {"P ", "p "}, {"D ", "d "}, {"V ", "v "},
                                             {"E ", "e "}, {"H ", "h "}, {"S ", "s "}};
    for (;;) {
        CLS();
        SCRWRITE("  CUSTOM MENU:");
        SCRWRITE("");
        for (int q = 1; q <= 10; ++q) SCRWRITE(CUSTOMLINE[q - 1] + UI.*CUSTOMNAME(q));
        SCRWRITE("  (0)  Return to main menu");
        SCRWRITE("");
        SCRPROMPT("  Select variables to customize   ===>  ");
        const std::string a = ANSWER(2);
        int q = 0;
        if (!LSTINT(LSTWORD(a), q)) q = 0;
        for (int k = 0; k < 7; ++k)
            if (a == LETTERS[k][0] || a == LETTERS[k][1]) q = k + 1;
        if (q > 10 || q < 0) continue;
        if (q == 0 || a == "R " || a == "r ") {
            UI.USYS = "5";
            FACT();
            return;
        }
        custom_choice(q);
    }
}

static const char* const UNITMENU[] = {
    "  UNITS MENU (Select a system of units):",
    "",
    "  (1)  S. I. (molar)   (MPa, mol, K, Joules, m, s)",
    "  (2)  S. I. (mass)    (MPa, kg, C, kJoules, m, s)",
    "  (3)  Engineering     (psia, lbm, F, Btu, ft, s)",
    "  (4)  Dimensionless Parameters",
    "  (5)  Custom",
    "  (6)  Status",
    "  (0)  Return to the main menu",
};

// Acts on one answer of the units menu; false when the menu is to be shown again.
static bool unit_key(const std::string& a) {
    static const char* const KEYS[4][3] = {{"1 ", "S ", "s "}, {"2 ", "", ""}, {"3 ", "E ", "e "}, {"4 ", "R ", "r "}};
    for (int sys = 1; sys <= 4; ++sys)
        for (const char* key : KEYS[sys - 1])
            if (key[0] && a == key) {
                SETUNITS(sys);
                UI.USYS = std::to_string(sys);
                FACT();
                return true;
            }
    if (a == "5 " || a == "C " || a == "c ") {
        custom_menu();
        return true;
    }
    if (a == "6 ") {
        STATUS();
        return false;
    }
    return a == "0 " || a == "Q " || a == "q ";
}

void UNITS(int mode) {
    for (std::string& line : UI.PAD) line.clear();
    if (mode == 0) {
        if (UI.USYS == "5") return FACT();
        if (UI.USYS.size() != 1 || UI.USYS[0] < '1' || UI.USYS[0] > '4') {
            // A hand-edited configuration: the factors must still be computed before anything is converted.
            SCRWRITE(" UNITS:  OPTSET NOT SET");
            PAUSE2();
            UI.USYS = "1";
        }
        unit_key(UI.USYS + " ");
        return;
    }
    for (;;) {
        CLS();
        if (FS.SCREEN) {
            for (const char* line : UNITMENU) SCRWRITE(line);
            SCRWRITE("");
            SCRWRITE("");
        }
        if (unit_key(ANSWER(2))) return;
    }
}
