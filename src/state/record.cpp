#include "state/record.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "eos/props.h"
#include "platform/format.h"
#include "fluid/state.h"
#include "solvers/bounds.h"
#include "state/settings.h"
#include "transport/transport.h"

TwoPhase TP;

static std::string field10(std::string text) {
    text.resize(10, ' ');
    return text;
}

static void put(ReportRow& row, int k, double x) {
    row.value[k] = x;
    row.cell[k] = Cell::VALUE;
}

// A surface tension where its correlation has a singular point (no finite value there) leaves the cell blank.
static void put_finite(ReportRow& row, int k, double x) {
    if (std::isfinite(x)) put(row, k, x);
}

// A bound of a published range in the user's units, as the notes print it: at most six significant digits.
static std::string bound_text(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", x);
    return buf;
}

// A viscosity (k = 20) or conductivity (21) in the user's units (`factor`): the value, marked where it is
// extrapolated or estimated, or a blank field; either way with the note that says so.
static void put_transport(ReportRow& row, int k, const TransValue& v, double factor) {
    const std::string head =
        std::string(" *** ") + (k == 20 ? "VISCOSITY" : "THERMAL CONDUCTIVITY") + " OF " + FS.FLNAME[FS.IFLUID];
    if (!v.given()) {
        row.notes.push_back(head + " LEFT BLANK: " + v.why + " ***");
        return;
    }
    put(row, k, v.value / factor);
    if (v.mark == TransValue::NONE) return;
    row.mark[k] = v.mark == TransValue::ESTIMATED ? "estimated" : "extrapolated";
    switch (v.mark) {
    case TransValue::BELOW_T:
    case TransValue::ABOVE_T:
        row.notes.push_back(head + (v.mark == TransValue::BELOW_T ? " BELOW " : " ABOVE ") +
                            bound_text(v.bound / UI.TFAC - UI.TOFF) + " " + UI.TUNIT + " IS EXTRAPOLATED ***");
        break;
    case TransValue::ABOVE_P:
        row.notes.push_back(head + " ABOVE " + bound_text(v.bound / UI.PFAC - UI.POFF) + " " + UI.PUNIT +
                            " IS EXTRAPOLATED ***");
        break;
    default: row.notes.push_back(head + " IS ESTIMATED ***"); break;
    }
}

// Properties 8 to 31 of a single-phase or saturated line, each only when marked.
static void fill_derived(ReportRow& row, double T, double D) {
    const int* M = UI.IDISP;
    // Where the isotherm does not rise, (dP/dD)_T <= 0, the state is not mechanically stable: Cp, which divides
    // by that slope, has no physical value, nor has the Joule-Thomson coefficient, which divides by Cp.
    const bool unstable = (M[9] == 1 || M[23] == 1) && !(DPDD1(T, D) > 0.0);
    if (M[8] == 1) put(row, 8, CVFNDA(T, D) / UI.SFAC);
    if (M[9] == 1 && unstable) row.cell[9] = Cell::UND;
    if (M[9] == 1 && !unstable) put(row, 9, CPFNDA(T, D) / UI.SFAC);
    if (M[10] == 1) put(row, 10, WFNDA(T, D) / UI.WFAC);
    if (M[11] == 1) put(row, 11, ZFNDA(T, D));
    if (M[12] == 1) put(row, 12, AFNDA(T, D) / UI.EFAC);
    if (M[13] == 1) put(row, 13, GFNDA(T, D) / UI.EFAC);
    if (M[14] == 1) put(row, 14, VIR2(T) * UI.DFAC);
    if (M[15] == 1) put(row, 15, VIR3(T) * UI.DFAC * UI.DFAC);
    if (M[16] == 1) put(row, 16, FUGCOE(T, D));
    if (M[17] == 1) put(row, 17, DPDT(T, D) / (UI.PFAC / UI.TFAC));
    if (M[18] == 1) put(row, 18, DPDD1(T, D) / (UI.PFAC / UI.DFAC));
    if (M[19] == 1) put(row, 19, DPDD2(T, D) / (UI.PFAC / (UI.DFAC * UI.DFAC)));
    // Viscosity, thermal conductivity and surface tension exist where the fluid has a correlation: elsewhere their
    // columns stay blank rather than ending the run. Surface tension belongs to the liquid line alone; the
    // dielectric constant is 0 for every fluid but ethane.
    if (M[20] == 1 && HASVISC()) put_transport(row, 20, VISCVAL(T, D), UI.VSFAC);
    if (M[21] == 1 && HASTHCND()) put_transport(row, 21, THCVAL(T, D), UI.TCFAC);
    if (M[22] == 1 && field10(row.LABEL) == field10(" Liquid") && HASSURFTN())
        put_finite(row, 22, SURFTN(T) / UI.STFAC);
    if (M[31] == 1) put(row, 31, DECNST(T, D));
    bool derived = false;
    for (int k = 23; k <= 30; ++k) derived = derived || M[k] == 1;
    if (!derived) return;
    double BULKT, COMPT, BULKS, COMPS, BETA, EXPT, EXPS, AJT;
    PROPERTY(BULKT, COMPT, BULKS, COMPS, BETA, EXPT, EXPS, AJT, T, D);
    if (M[23] == 1 && unstable) row.cell[23] = Cell::UND;
    if (M[23] == 1 && !unstable) put(row, 23, AJT / (UI.TFAC / UI.PFAC));
    if (M[24] == 1) put(row, 24, EXPS);
    if (M[25] == 1) put(row, 25, EXPT);
    if (M[26] == 1) put(row, 26, BETA * UI.TFAC);
    if (M[27] == 1) put(row, 27, COMPS * UI.PFAC);
    if (M[28] == 1) put(row, 28, BULKS / UI.PFAC);
    if (M[29] == 1) put(row, 29, COMPT * UI.PFAC);
    if (M[30] == 1) put(row, 30, BULKT / UI.PFAC);
}

bool PROPROW(int ISAT, int IMIX, const std::string& LABEL, double T, double D, double P, ReportRow& row) {
    const int i = FS.IFLUID;
    row = ReportRow{};
    row.ISAT = ISAT;
    row.IMIX = IMIX;
    row.LABEL = LABEL;
    if (P == 0.0) P = PFNDA(T, D);
    // A state found at PHIGH or TLOW may lie beyond it by the searches' tolerance (5e-7 MPa at methane's 1000
    // MPa), which the limit check of the pairs accepts as well (EDGETOL).
    if (ISAT == 0 && IMIX == 0 &&
        (T - FS.THIGH[i] > 5e-8 || T < FS.TLOW[i] * (1.0 - EDGETOL) || D - FS.DHIGH[i] > 5e-8 ||
         P - FS.PHIGH[i] > std::fmax(5e-8, EDGETOL * FS.PHIGH[i])))
        return false;
    put(row, 1, P / UI.PFAC - UI.POFF);
    put(row, 2, T / UI.TFAC - UI.TOFF);
    if (IMIX != 0) {
        const double Q = TP.QUAL;
        const double DM = 1.0 / ((1.0 - Q) / TP.DLSAT + Q / TP.DVSAT);
        row.QUAL = Q;
        put(row, 3, DM / UI.DFAC);
        put(row, 4, (1.0 / DM) / UI.VFAC);
        put(row, 5, (Q * FS.UVSAT + (1.0 - Q) * FS.ULSAT) / UI.EFAC);
        put(row, 6, (Q * FS.HVSAT + (1.0 - Q) * FS.HLSAT) / UI.EFAC);
        put(row, 7, (Q * FS.SVSAT + (1.0 - Q) * FS.SLSAT) / UI.SFAC);
        for (int k = 8; k <= NPROP; ++k) row.cell[k] = Cell::UND;
        return true;
    }
    put(row, 3, D / UI.DFAC);
    put(row, 4, (1.0 / D) / UI.VFAC);
    const int* M = UI.IDISP;
    // The marked properties of the equation of state at (T, D) share one evaluation of its terms.
    bool thermo = false;
    for (int k = 5; k <= 30; ++k) thermo = thermo || (M[k] == 1 && (k <= 13 || (k >= 16 && k <= 19) || k >= 23));
    if (thermo) PROPSET(T, D, M[19] == 1);
    if (ISAT != 0) {
        const bool liquid = ISAT == 1;
        put(row, 5, (liquid ? FS.ULSAT : FS.UVSAT) / UI.EFAC);
        put(row, 6, (liquid ? FS.HLSAT : FS.HVSAT) / UI.EFAC);
        put(row, 7, (liquid ? FS.SLSAT : FS.SVSAT) / UI.SFAC);
    } else {
        if (M[5] == 1) put(row, 5, UFNDA(T, D) / UI.EFAC);
        if (M[6] == 1) put(row, 6, HFNDA(T, D) / UI.EFAC);
        if (M[7] == 1) put(row, 7, SFNDA(T, D) / UI.SFAC);
    }
    if (!(ISAT != 0 && D - FS.DHIGH[i] > 5e-10)) fill_derived(row, T, D);
    return true;
}

std::string PROPLINE(const ReportRow& row) {
    std::string line;
    line.reserve(std::size_t{10} * (NPROP + 1));
    line = row.IMIX != 0 ? (TP.NOQUAL == 1 ? " Two Phs  " : field10(" X=" + FMTF(row.QUAL, 6, 4))) : field10(row.LABEL);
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

// The title line of the fluid: the ideal-gas or the real-fluid format applied to its 25-character name.
std::vector<std::string> TITLELINES() {
    std::string name = FS.FLNAME[FS.IFLUID];
    name.resize(25, ' ');
    return FMTLINES(FS.IDEALG ? UI.TFMTID : UI.TFMTRE, {FMTTEXT(name)});
}

std::vector<std::string> BOXLINES(const std::string& fmt) {
    return FMTLINES(fmt, {FMTTEXT(UI.HEAD1), FMTTEXT(UI.HEAD2)});
}

std::vector<std::string> HEADLINES() {
    std::vector<std::string> lines = TITLELINES();
    for (const std::string& line : BOXLINES(UI.HFMTFI)) lines.push_back(line);
    return lines;
}
