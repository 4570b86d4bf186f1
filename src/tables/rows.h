// The rules every table shares: the kinds of row, the grid and its advance, the end test.
#pragma once

#include <string>

#include "tables/tables.h"

namespace tabrow {

inline const std::string BLANK = "";
inline const std::string LIQUID = " Liquid   ";
inline const std::string VAPOR = " Vapor    ";
inline const std::string SOLID = " Solid    ";

// Rows written since the generator began.
extern int NROWS;
void begin();

// A single-phase row; none for a state its solver did not find (T or D zero). P = 0 lets the report compute the
// pressure from T and D.
void single(const std::string& label, double T, double D, double P);

// A saturated row of the liquid or the vapour; none when the saturation call that filled the record did not find
// the state (`found` false: it set IERR) or the density of the phase is zero.
void saturated(bool liquid, double T, double D, double P, bool found);

// A mixture row at (T, P) with the quality and phase densities of the report's two-phase record; none when either
// phase density is zero.
void mixture(double T, double P);

// X advanced once: temperatures and added pressures by VINC, pressures in multiply mode by the factor. A step that
// cannot move X (a zero start multiplied, an increment below the resolution of X) gives infinity, so a table ends
// instead of repeating one value forever.
double advance(double X, const TabRange& R, bool pressure);

// The first grid value above F: VSTART advanced at least once and until it exceeds F.
double first_above(double F, const TabRange& R, bool pressure);

// The number of grid values of the range from max(VSTART, low) to VEND (at least 1), worked out from the start,
// the end and the step without walking them.
double grid_rows(const TabRange& R, double low, bool pressure);

// True when the grid from `low` on has at most R.MAXROWS values; otherwise the table is refused with a message
// that gives both numbers.
bool within_limit(const TabRange& R, double low, bool pressure);

// The end test after a row at the grid value X.
inline bool at_end(double X, double VEND) { return VEND - X <= 5e-10; }

// A message that refuses a table's inputs: free format on the screen, whatever the screen switch holds.
int refuse(const char* message);
int refuse(const std::string& message);

}  // namespace tabrow
