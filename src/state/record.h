// What a state becomes before it is shown: the row of its marked properties in the user's units, and the
// two-phase record the saturated and mixture lines are read from.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/settings.h"

// The two phases of the last saturation state and the quality of a mixture line, set by the caller before it asks
// for a saturated or mixture line. NOQUAL = 1 labels mixture lines " Two Phs  " instead of with the quality.
struct TwoPhase {
    double DLSAT = 0, DVSAT = 0, QUAL = 0;
    int NOQUAL = 0;
};
extern TwoPhase TP;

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

// The title line of the fluid (the ideal-gas or the real-fluid title format applied to its name), the heading box
// in a box format of the settings, and the two together with the full-width box, as the output unit receives them
// with titles on.
std::vector<std::string> TITLELINES();
std::vector<std::string> BOXLINES(const std::string& fmt);
std::vector<std::string> HEADLINES();
