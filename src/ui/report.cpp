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

static std::string field10(std::string text) {
    text.resize(10, ' ');
    return text;
}

std::string PROPLINE(const ReportRow& row) {
    std::string line;
    line.reserve(std::size_t{10} * (NPROP + 1));
    line = row.IMIX != 0 ? (TP.NOQUAL == 1 ? " Two Phs  " : field10(" X=" + FMTF(row.QUAL, 6, 4)))
                         : field10(row.LABEL);
    for (int k = 1; k <= NPROP; ++k) {
        if (UI.IDISP[k] != 1) continue;
        switch (row.cell[k]) {
        case Cell::VALUE: line += FORMT(row.value[k]); break;
        case Cell::UND: line += "   UND    "; break;
        case Cell::BLANK: line += std::string(10, ' '); break;
        }
    }
    return line;
}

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

// The title line of the fluid: the ideal-gas or the real-fluid format applied to its 25-character name.
static std::vector<std::string> title_lines() {
    std::string name = FS.FLNAME[FS.IFLUID];
    name.resize(25, ' ');
    return FMTLINES(FS.IDEALG ? UI.TFMTID : UI.TFMTRE, {FMTTEXT(name)});
}

static std::vector<std::string> box_lines(const std::string& fmt) {
    return FMTLINES(fmt, {FMTTEXT(UI.HEAD1), FMTTEXT(UI.HEAD2)});
}

std::vector<std::string> HEADLINES() {
    std::vector<std::string> lines = title_lines();
    for (const std::string& line : box_lines(UI.HFMTFI)) lines.push_back(line);
    return lines;
}

void HEADOUT() {
    if (!UI.TITLES) return;
    for (const std::string& line : HEADLINES()) OUTWRITE(line);
}

void HEADSCR(bool full) {
    for (const std::string& line : title_lines()) SCRWRITE(line);
    for (const std::string& line : box_lines(full ? UI.HFMTFI : UI.HFMTSC)) SCRWRITE(line);
}
