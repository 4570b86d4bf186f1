// The property report: one state point becomes one line of 10-character fields, in the user's units, written to
// the output unit and the screen and kept in the scratch pad; and the title and heading box above such lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/pairs.h"
#include "state/record.h"
#include "state/settings.h"

// Evaluates the marked properties at (T, D) and writes the report line. ISAT = 1 for the saturated (coexisting)
// liquid, 2 for the saturated vapour, whose U, H and S come from the saturation record of that phase (the caller
// knows the phase: near TC densities alone do not tell it); IMIX = 1 (with ISAT 1) for the two-phase mixture line,
// NOECHO = 1 keeps the line off the screen. P = 0 is computed from T and D. A single-phase state outside the range of
// validity produces nothing.
void PROPS(int ISAT, int IMIX, int NOECHO, const std::string& LABEL, double T, double D, double P);

// The sink that reports the lines of a state or a table as the screens do: each through PROPS, echoed to the
// screen while it is on.
const LineSink& REPORTLINES();

// Forgets which notes the run has shown: each distinct note about a transport value (" *** VISCOSITY OF R152a
// BELOW 240 K IS EXTRAPOLATED ***") appears once on the screen in a run, after the first line it concerns.
void NOTESRESET();

// The title line and heading box on the output unit (full width), when titles are on.
void HEADOUT();

// The title line and the heading box on the screen: the 80-column box, or with `full` the box of the output unit.
void HEADSCR(bool full);
