// The single-point screen and the input routines it shares with the property tables.
#pragma once

#include "solvers/bounds.h"  // EDGETOL

// One pressure (KIND 1), temperature (2) or density (3) typed in user units, with the shortcuts R (the last number
// typed at such a prompt), H and L (the upper and lower bound); VALUE in internal units. QUIT when the answer is not
// a number, lies outside the range of validity (after a message and a pause) or the input has ended.
void INPUT1(bool& QUIT, int KIND, double& VALUE);

// A start, end and increment of pressure (KIND 1) or temperature (2) for a table, normalised to the range of
// validity, then the table's title and heading. With MULTP the pressure increment is a factor.
void INPUT2(bool MULTP, bool& QUIT, int KIND, double& VINC, double& VEND, double& VSTART);

// A range as typed at the INPUT2 prompt (user units) in internal units, normalised to the range of validity as
// INPUT2 does: the increment positive and not zero, start below end, the ends cut to the limits.
void RANGENORM(bool MULTP, int KIND, double& VINC, double& VEND, double& VSTART);

// Leaves (T, D, P) unchanged when the point may be reported (P computed from T and D when it was 0); sets all
// three to 0 when it lies outside the range of validity, above the melting line or inside the two-phase region.
// The highest pressure of the liquid at T: the melting pressure, or where the melting-line equation gives none
// (no positive pressure) the saturation pressure with a margin.
double PMELTLIM(double T);

void CKLMTS(double& T, double& D, double& P);


// The value check of INPUT1 for a pressure (KIND 1), temperature (2) or density (3) in internal units: nullptr
// when it lies within the range of validity, else the message that refuses it.
const char* INCHECK(int KIND, double VALUE);

// The state of input pair PAIR of the single-point menu (1 P,T; 2 P,D; 3 P,H; 4 P,S; 5 T,D; 6 T,S; 7 D,H; 8 D,S;
// 9 TSAT; 10 PSAT; 11 T,x; 12 P,x; 13 DSAT) at the values X1 and X2 in internal units (X2 the quality of pairs 11
// and 12, unused by 9, 10 and 13), checked and reported through PROPS line by line as that screen reports it.
// nullptr when reported; otherwise the message that refuses the values, "" where the screen refuses them without
// one or a solver has written its own. Pairs 9 to 13 are refused in ideal-gas mode.
const char* SPSTATE(int PAIR, double X1, double X2);
