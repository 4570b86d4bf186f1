// The property report: one state point becomes one line of 10-character fields, in the user's units, written to
// the output unit and the screen and kept in the scratch pad; and the title and heading box above such lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/settings.h"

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

// Evaluates the marked properties at (T, D) and writes the report line. ISAT = 1 for the saturated (coexisting)
// liquid, 2 for the saturated vapour, whose U, H and S come from the saturation record of that phase (the caller
// knows the phase: near TC densities alone do not tell it); IMIX = 1 (with ISAT 1) for the two-phase mixture line, NOECHO = 1 keeps the line off the screen. P = 0 is computed
// from T and D. A single-phase state outside the range of validity produces nothing.
void PROPS(int ISAT, int IMIX, int NOECHO, const std::string& LABEL, double T, double D, double P);

// What a report line holds before it is formatted: the kind of line, its label, and each property's value in the
// user's units (the report's conversions applied), or why its field has no number.
enum class Cell { BLANK, VALUE, UND };  // UND: a property a two-phase mixture does not have
struct ReportRow {
    int ISAT = 0, IMIX = 0;
    std::string LABEL;  // as the caller gave it; a mixture line's label is formed from QUAL when written
    double QUAL = 0.0;  // of a mixture line
    double value[NPROP + 1] = {};
    Cell cell[NPROP + 1] = {};
    // Of a viscosity or conductivity field: "extrapolated" where the state is outside the published range of the
    // correlation that gave the value, "estimated" for an estimate, "" otherwise.
    std::array<std::string, NPROP + 1> mark;
    // What the screen notes about the row's transport fields: a marked value, or a field left blank and why.
    std::vector<std::string> notes;
};

// The row PROPS would write for the state, with the values of the marked properties (and always P, T, D, V).
// False, and no row, for a single-phase state outside the range of validity.
bool PROPROW(int ISAT, int IMIX, const std::string& LABEL, double T, double D, double P, ReportRow& row);

// The report line of a row: its label and the 10-character fields of the marked properties.
std::string PROPLINE(const ReportRow& row);

// While a sink is set, PROPS hands each row to it instead of writing it (nothing reaches the pad, the output unit
// or the screen); nullptr writes lines again. Lets a caller take the rows of the screens and tables as numbers.
void ROWSINK(void (*sink)(const ReportRow& row));

// Forgets which notes the run has shown: each distinct note about a transport value (" *** VISCOSITY OF R152a
// BELOW 240 K IS EXTRAPOLATED ***") appears once on the screen in a run, after the first line it concerns.
void NOTESRESET();

// The title line and heading box on the output unit (full width), when titles are on.
void HEADOUT();

// The title line and the heading box on the screen: the 80-column box, or with `full` the box of the output unit.
void HEADSCR(bool full);

// The title line and the full-width heading box, as the output unit receives them with titles on.
std::vector<std::string> HEADLINES();
