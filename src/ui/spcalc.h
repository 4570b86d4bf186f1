// The single-point screen and the input routines it shares with the property tables.
#pragma once

#include "state/pairs.h"

// One pressure (KIND 1), temperature (2) or density (3) typed in user units, with the shortcuts R (the last number
// typed at such a prompt), H and L (the upper and lower bound); VALUE in internal units. QUIT when the answer is not
// a number, lies outside the range of validity (after a message and a pause) or the input has ended.
void INPUT1(bool& QUIT, int KIND, double& VALUE);

// A start, end and increment of pressure (KIND 1) or temperature (2) for a table, normalised to the range of
// validity, then the table's title and heading. With MULTP the pressure increment is a factor.
void INPUT2(bool MULTP, bool& QUIT, int KIND, double& VINC, double& VEND, double& VSTART);

// The state of input pair PAIR at the values X1 and X2 in internal units (STATEOF), reported through PROPS line by
// line as the single-point screen reports it. nullptr when reported; otherwise the message that refuses the values,
// "" where the screen refuses them without one or a solver has written its own.
const char* SPSTATE(int PAIR, double X1, double X2);
