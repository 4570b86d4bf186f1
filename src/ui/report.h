// The property report: one state point becomes one line of 10-character fields, in the user's units, written to
// the output unit and the screen and kept in the scratch pad; and the title and heading box above such lines.
#pragma once

#include <string>

// One number in a 10-character field: fixed point where it is readable, exponential otherwise; every field ends in
// at least one blank.
std::string FORMT(double X);

// The two phases of the last saturation state and the quality of a mixture line, set by the caller before it asks
// for a saturated or mixture line. NOQUAL = 1 labels mixture lines " Two Phs  " instead of with the quality.
struct TwoPhase {
    double DLSAT = 0, DVSAT = 0, QUAL = 0;
    int NOQUAL = 0;
};
extern TwoPhase TP;

// Evaluates the marked properties at (T, D) and writes the report line. ISAT = 1 for a saturated or coexisting-
// phase line, IMIX = 1 for the two-phase mixture line, NOECHO = 1 keeps the line off the screen. P = 0 is computed
// from T and D. A single-phase state outside the range of validity produces nothing.
void PROPS(int ISAT, int IMIX, int NOECHO, const std::string& LABEL, double T, double D, double P);

// The title line and heading box on the output unit (full width), when titles are on.
void HEADOUT();

// The title line and the heading box on the screen: the 80-column box, or with `full` the box of the output unit.
void HEADSCR(bool full);
