// The property tables: one generator per kind of path (the menu that drives them is TABLES, in ui/screens.h). Each
// takes the fixed value of its path and a range in internal units (as INPUT2 hands it over: VSTART <= VEND, VINC > 0),
// walks the range, finds the state at every grid value and writes one report line per state found, with the saturated,
// melting-line and bound rows where the path meets them. The menu dialogue of TABLES reads the inputs; any other caller
// may drive the same generators.
//
// Every generator hands each row to `out` as it is found (a StateLine, as the single-point screen's states) and
// returns the number of rows, or -1 when it refused its inputs: then it has written its message to the screen and
// given no row.
#pragma once

#include "state/pairs.h"

// A range of grid values. With MULTP a pressure range advances by the factor VINC instead of adding it.
// MAXROWS limits the grid values a table may walk within the range of validity; a range with more is refused
// before any row is computed.
struct TabRange {
    double VSTART = 0.0, VEND = 0.0, VINC = 0.0;
    bool MULTP = false;
    double MAXROWS = 1.0e6;
};

int TABPT(double P, TabRange R, const LineSink& out);  // isobar on temperature steps
int TABTP(double T, TabRange R, const LineSink& out);  // isotherm on pressure steps
int TABDT(double D, TabRange R, const LineSink& out);  // isochore on temperature steps
int TABHP(double H, TabRange R, const LineSink& out);  // isenthalp on pressure steps
int TABST(double S, TabRange R, const LineSink& out);  // isentrope on temperature steps
int TABTSAT(TabRange R, const LineSink& out);          // saturation states on temperature steps
int TABPSAT(TabRange R, const LineSink& out);          // saturation states on pressure steps
int TABMELT(TabRange R, const LineSink& out);          // the liquid on the melting line, on temperature steps
int TABQ(double Q, TabRange R, const LineSink& out);   // two-phase states of one quality, on pressure steps

// The checks a fixed value passes before its range is asked for; false after the message.
bool TABHCHK(double H);   // enthalpy within the range of validity
bool TABSCHK(double S);   // entropy within the range of validity
bool TABQCHK(double Q);   // quality from 0 to 1
bool TABMCHK();           // the fluid has a melting-line equation
bool TABDENSE(double D);  // a density above DHIGH whose isochore still makes a table (two-phase up to THIGH)
