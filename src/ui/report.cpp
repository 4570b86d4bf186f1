#include "ui/report.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <set>
#include <vector>

#include "eos/props.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/format.h"
#include "state/settings.h"
#include "transport/transport.h"

// The notes the run has shown.
static std::set<std::string> shown_notes;

void NOTESRESET() { shown_notes.clear(); }

const LineSink& REPORTLINES() {
    static const LineSink report = [](const StateLine& l) {
        PROPS(l.ISAT, l.IMIX, 0, std::string(l.LABEL), l.T, l.D, l.P);
    };
    return report;
}

void PROPS(int ISAT, int IMIX, int NOECHO, const std::string& LABEL, double T, double D, double P) {
    ReportRow row;
    if (!PROPROW(ISAT, IMIX, LABEL, T, D, P, row)) return;
    const std::string line = PROPLINE(row);
    // The pad moves up by one: the oldest line's storage takes the newest.
    for (int k = 1; k < 10; ++k) UI.PAD[k].swap(UI.PAD[k + 1]);
    UI.PAD[10].assign(line);
    for (const std::string& out : FMTLINES(UI.LFMT, {FMTTEXT(line)})) OUTWRITE(out);
    if (NOECHO == 0 && FS.SCREEN) SCRWRITE(line.substr(0, 80));
    for (const std::string& note : row.notes)
        if (shown_notes.insert(note).second && FS.SCREEN) SCRWRITE(note);
    MET();
}

void HEADOUT() {
    if (!UI.TITLES) return;
    for (const std::string& line : HEADLINES()) OUTWRITE(line);
}

void HEADSCR(bool full) {
    for (const std::string& line : TITLELINES()) SCRWRITE(line);
    for (const std::string& line : BOXLINES(full ? UI.HFMTFI : UI.HFMTSC)) SCRWRITE(line);
}
