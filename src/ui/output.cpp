// Output options: which properties a report shows (the display menu and the headings built from it) and where
// the report goes (the output device menu).
#include <algorithm>
#include <string>

#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/format.h"
#include "state/catalogue.h"
#include "state/config.h"
#include "state/settings.h"
#include "ui/report.h"
#include "ui/screens.h"
#include "ui/veldoran.h"

// A key padded to the three characters an answer is compared with.
static std::string pad3(std::string key) {
    key.resize(3, ' ');
    return key;
}

// One entry of the display menu: the mark and menu text of a property, padded to `width` when one is given.
static std::string entry(int k, size_t width = 0) {
    std::string text = std::string(UI.IDISP[k] == 1 ? "*" : " ") + PROPMENU(k);
    if (width > text.size()) text.resize(width, ' ');
    return text;
}

static void display_menu() {
    for (;;) {
        CLS();
        SCRWRITE("  OUTPUT MENU (To see eight or more marked properties, use an output file)");
        SCRWRITE("");
        for (int i = 1; i <= 11; ++i) SCRWRITE("  " + entry(i, 37) + entry(i + 11));
        SCRWRITE("");
        for (int i = 23; i <= 26; ++i) SCRWRITE("  " + entry(i, 37) + entry(i + 4));
        SCRWRITE("  " + entry(31));
        SCRWRITE("");
        std::string last = "    0. Return to the main menu";
        last.resize(39, ' ');
        SCRWRITE(last + " -1. Erase all current settings");
        SCRWRITE("");
        SCRPROMPT(" Enter the corresponding letter (or number) to mark or unmark  ---> ");
        const std::string a = ANSWER(3);
        if (a == "0  " || a == "R  " || a == "r  ") return;
        if (a == "-1 ") {
            for (int k = 1; k <= NPROP; ++k) UI.IDISP[k] = 0;
            continue;
        }
        for (int k = 1; k <= NPROP; ++k)
            for (const std::string& key : PROPKEYS(k))
                if (pad3(key) == a) UI.IDISP[k] = 1 - UI.IDISP[k];
    }
}

void OUTX(int mode) {
    if (mode == 0) {
        for (std::string& line : UI.PAD) line.clear();
        display_menu();
    }
    HEADINGS();
}

// An answer without trailing blanks.
static std::string without_trailing_blanks(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// What the status screen adds to the output device: how a restored file was taken, or why it was not.
static std::string note;

// The output device as it really is: a failed write has put the output unit on the null device.
void OUTSYNC() {
    if (OUTDEST() == UI.OUTFIL) return;
    note = " (" + UI.OUTFIL + ": a write failed)";
    UI.OUTFIL = OUTDEST();
}

std::string OUTNOTE() {
    OUTSYNC();
    return note;
}

// A destination that cannot be taken: the message, the pause, and the output where it was.
static void refuse(const std::string& name, const std::string& why) {
    SCRWRITE(" *** OUTPUT FILE " + name + " " + why + "; OUTPUT STAYS ON " + OUTDEST() + " ***");
    PAUSE2();
}

void OUTCONN(const std::string& name) {
    if (const std::string fault = NAMEFAULT(name); !fault.empty()) {
        SCRWRITE(fault);  // a name that cannot be a file's: refused before anything is created
        PAUSE2();
        return;
    }
    const std::string why = OUTGUARD(name);
    if (!why.empty()) return refuse(name, why);
    if (OUTOPEN(name))
        note.clear();
    else
        refuse(name, OUTWHY().empty() ? "CANNOT BE OPENED" : OUTWHY());
    UI.OUTFIL = OUTDEST();
    if (PRNASFILE()) {
        // Said once, when the printer is chosen, and then kept on the status screen.
        note = " (the file prn.txt: no print command found)";
        SCRWRITE(" No print command (lpr or lp) found: printer output goes to the file prn.txt");
        PAUSE2();
    }
}

// The device menu's connection: the screen shows the output again.
static void connect(const std::string& name) {
    OUTCONN(name);
    FS.SCREEN = true;
}

// The output file restored with a configuration: continued after the lines of the earlier runs. A file this
// program did not write is left alone, and the output stays where it was.
static void reconnect(const std::string& name) {
    switch (OUTCONTINUE(name)) {
    case OutContinue::CONTINUED: note = ISNULDEV(name) || name == "prn" ? "" : " (continued)"; break;
    case OutContinue::STARTED: note = ISNULDEV(name) || name == "prn" ? "" : " (new file)"; break;
    case OutContinue::FOREIGN:
        note = " (" + name + " left alone: not a VELDORAN output file)";
        refuse(name, "IS NOT A VELDORAN OUTPUT FILE");
        break;
    case OutContinue::FAILED:
        note = " (" + name + " cannot be opened)";
        refuse(name, OUTWHY().empty() ? "CANNOT BE OPENED" : OUTWHY());
        break;
    }
    UI.OUTFIL = OUTDEST();
    FS.SCREEN = true;
}

static const char* const DEVICEMENU[] = {
    "  OUTPUT MENU (Select an output option):",
    "",
    "  (1)  Display   (Output to the display only)",
    "  (2)  File      (Output to the display and a file)",
    "  (3)  Printer   (Output to the display and the printer)",
    "  (4)  No Screen (Do not send output to screen)",
    "  (0)  Quit      (Return to the main menu)",
};

void OUTPUTX(int mode) {
    if (mode == 1) return connect("nul");
    if (mode == 2) return reconnect(UI.OUTFIL);
    if (mode == 3) return connect("prn");
    for (;;) {
        CLS();
        if (FS.SCREEN) {
            for (const char* line : DEVICEMENU) SCRWRITE(line);
            SCRWRITE("");
            SCRWRITE("");
        }
        const char c = ANSWER(1)[0];
        if (c == '1' || c == 'D' || c == 'd') return connect("nul");
        if (c == '2' || c == 'F' || c == 'f') {
            SCRWRITE(" Enter the filespec for your output file.");
            SCRWRITE("");
            SCRWRITE("");
            const std::string name = without_trailing_blanks(KBANSWER());
            return connect(name.empty() ? "nul" : name);
        }
        if (c == '3' || c == 'P' || c == 'p') return connect("prn");
        if (c == '4') {
            FS.SCREEN = false;
            return;
        }
        if (c == '0' || c == 'Q' || c == 'q') return;
    }
}
