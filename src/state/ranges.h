// The range of one input that the range of validity allows while another input is held fixed: what the
// single-point screen shows after it refuses a value, so that the user sees what would have been accepted.
#pragma once

// Quantities of the input pairs.
enum InputQuantity { QPRES = 1, QTEMP = 2, QDENS = 3, QENTH = 4, QENTR = 5 };

// The lowest and highest value (internal units) of quantity Q over the accepted states of the line on which
// quantity FIXED (pressure, temperature or density) has the value V: the isobar, isotherm or isochore, taken
// between its first and last state that the limit check accepts. False when the line has no accepted state.
// Along each line the quantities change monotonically, so the two ends of the line bound them.
bool VRANGE(int Q, int FIXED, double V, double& LO, double& HI);
