#include "ui/veldoran.h"

#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "state/settings.h"
#include "ui/report.h"
#include "ui/screens.h"

std::string ANSWER(int width) {
    std::string line = KBANSWER();
    line.resize(width, ' ');
    return line;
}

void LENGTH(std::string_view STR, int& N) {
    N = 0;
    for (int k = 0; k < 10 && k < static_cast<int>(STR.size()); ++k)
        if (STR[k] != ' ') N = k + 1;
}

void PAUSE2() {
    if (FS.SCREEN) {
        SCRWRITE("");
        SCRFREE("Press <Enter> to continue ... ");
    }
    KBANSWER();
}

// The banner box, 58 columns wide, in the console's double-line frame. Rows 10 and 14 to 16 name the issuer.
static const char* const BANROW[] = {
    "╔════════════════════════════════════════════════════════╗",
    "║                                                        ║",
    "║                 ████████████████████████               ║",
    "║                 ██████  VELDORAN  ██████               ║",
    "║                 ████████████████████████               ║",
    "║                                                        ║",
    "║       ════ Thermodynamic Properties of Fluids ════     ║",
    "║                                                        ║",
    "║                      (Version 4.0)                     ║",
    "║                  The VELDORAN Project                  ║",
    "║                                                        ║",
    "║                     Distributed by:                    ║",
    "║                                                        ║",
    "║           Thermophysical Properties Software           ║",
    "║      Reference equations of state for pure fluids      ║",
    "║                and for the air mixture                 ║",
    "║                                                        ║",
    "║ Disclaimer:  User assumes all risk and responsibility. ║",
    "║                                                        ║",
    "╚════════════════════════════════════════════════════════╝",
};

void BANNER() {
    CLS();
    if (FS.SCREEN) {
        SCRWRITE("");
        for (const char* row : BANROW) SCRWRITE(std::string(10, ' ') + row);
        SCRWRITE("");
        SCRWRITE("");
        SCRFREE("Press <Enter> To continue ... ");
    }
    const std::string answer = ANSWER(3);
    if (answer == "   ")
        FS.WAITON = true;
    else if (answer == "NUL" || answer == "nul")
        FS.SCREEN = false;
    else
        FS.WAITON = false;
}

// A menu screen: cleared, its lines written while the screen is on, then one answer read whatever the screen shows.
static char menu(const char* const* lines, int count) {
    CLS();
    if (FS.SCREEN) {
        for (int k = 0; k < count; ++k) SCRWRITE(lines[k]);
        SCRWRITE("");
        SCRWRITE("");
    }
    return ANSWER(1)[0];
}

static const char* const MAINMENU[] = {
    "  MAIN MENU (Select an option):",
    "",
    "  (1)  Calc.    (Calculate fluid properties)",
    "  (2)  Options  (Select fluid, output device, or units)",
    "  (3)  Status   (View program status)",
    "  (4)  Save configuration to a file  ",
    "  (5)  Exit     (Exit to Operating System)",
};

static const char* const CALCMENU[] = {
    "  CALCULATE MENU (Select an option):",
    "",
    "  (1)  Point   (Calculate properties at a single point)",
    "  (2)  Tables  (Generate a property table)",
    "  (3)  Status  (View program status)",
    "  (0)  Quit    (Return to the main menu)",
};

static const char* const OPTMENU[] = {
    "  OPTIONS MENU (Select an option):",
    "",
    "  (1)  Fluid   (Select a working fluid)",
    "  (2)  Output  (Select an output device)",
    "  (3)  Units   (Select a system of units)",
    "  (4)  Display (Select which variables to display)",
    "  (5)  Idgas   (Select ideal or real gas properties)",
    "  (6)  Status  (View program status)",
    "  (7)  Titles  (Select whether titles are printed)",
    "  (0)  Quit    (Return to the main menu)",
};

static const char* const IDGMENU[] = {
    "  Select an Option:",        "", "  (1)  Calculate ideal gas properties", "  (2)  Calculate real fluid properites",
    "  (0)  Return to main menu",
};

static const char* const TITMENU[] = {
    "  Select an Option:",        "", "  (1)  Write titles to output file", "  (2)  Do NOT write titles to output file",
    "  (0)  Return to main menu",
};

template <int N>
static char menu(const char* const (&lines)[N]) {
    return menu(lines, N);
}

static bool is_key(char c, const char* keys) {
    return c != '\0' && std::string_view(keys).find(c) != std::string_view::npos;
}

// The calculate menu; returns when the user goes back to the main menu.
static void calc_menu() {
    for (;;) {
        const char c = menu(CALCMENU);
        if (is_key(c, "1Pp")) {
            OUTX(3);
            SPCALC();
            return;
        }
        if (is_key(c, "2Tt")) {
            OUTX(3);
            TABLES();
            return;
        }
        if (is_key(c, "3Ss")) STATUS();
        if (is_key(c, "0Qq")) return;
    }
}

// The options menu; every entry but Status leads back to the main menu.
static void options_menu() {
    for (;;) {
        const char c = menu(OPTMENU);
        if (is_key(c, "1Ff")) {
            FS.REFFIL[UI.SLOT].clear();
            FLUIDS(UI.SLOT);
            return;
        }
        if (is_key(c, "2Oo")) return OUTPUTX(0);
        if (is_key(c, "3Uu")) return UNITS(1);
        if (is_key(c, "4Dd")) return OUTX(0);
        if (is_key(c, "5Ii")) {
            const char a = menu(IDGMENU);
            const bool was = FS.IDEALG;
            if (a == '1') FS.IDEALG = true;
            if (a == '2') FS.IDEALG = false;
            // The pad's lines belong to the other mode: they would stand under the new mode's title.
            if (FS.IDEALG != was)
                for (std::string& line : UI.PAD) line.clear();
            return;
        }
        if (is_key(c, "6Ss")) STATUS();
        if (is_key(c, "7Tt")) {
            const char a = menu(TITMENU);
            if (a == '1') UI.TITLES = true;
            if (a == '2') UI.TITLES = false;
            return;
        }
        if (is_key(c, "0Qq")) return;
    }
}

void DEFAULTS() {
    SETDEFAULTS();
    for (std::string& line : UI.PAD) line.clear();
    NOTESRESET();
}

void VELDORAN() {
    // Underflow already gives zero silently in IEEE arithmetic, without a trap: nothing to switch.
    RUNINIT();
    FS.SCREEN = true;
    FS.IDEALG = false;
    FS.MSGON = true;
    BANNER();
    DEFAULTS();

    OUTOPEN(UI.OUTFIL);
    SAVECO(UI.SLOT, 0);
    FLUIDS(UI.SLOT);

    for (;;) {
        const char c = menu(MAINMENU);
        if (is_key(c, "1Cc")) calc_menu();
        if (is_key(c, "2Oo")) options_menu();
        if (is_key(c, "3Ss")) STATUS();
        if (c == '4') SAVECO(UI.SLOT, 1);
        if (is_key(c, "5Ee")) ENDRUN();
    }
}
