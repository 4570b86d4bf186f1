// The single-point screen and the input routines it shares with the property tables.
#pragma once

// One pressure (KIND 1), temperature (2) or density (3) typed in user units, with the shortcuts R (the last number
// typed at such a prompt), H and L (the upper and lower bound); VALUE in internal units. QUIT when the answer is not
// a number, lies outside the range of validity (after a message and a pause) or the input has ended.
void INPUT1(bool& QUIT, int KIND, double& VALUE);

// A start, end and increment of pressure (KIND 1) or temperature (2) for a table, normalised to the range of
// validity, then the table's title and heading. With MULTP the pressure increment is a factor.
void INPUT2(bool MULTP, bool& QUIT, int KIND, double& VINC, double& VEND, double& VSTART);

// Leaves (T, D, P) unchanged when the point may be reported (P computed from T and D when it was 0); sets all
// three to 0 when it lies outside the range of validity, above the melting line or inside the two-phase region.
void CKLMTS(double& T, double& D, double& P);
