// The ancillary equations of the loaded fluid: explicit estimates of the vapour pressure, the melting pressure and
// the saturated densities as functions of temperature, from the PV, PM, DL and DV sections of its reference file.
// Air, a pseudo-pure fluid, has bubble and dew pressures of its own: from its file (vapour-pressure code 32), or
// from the built-in equations (code 31).
//
// IPHASE 1 is the liquid side (bubble point), 2 the vapour side (dew point), 3 the melting line. Above TC (sides 1
// and 2) a warning is written and the result is left as the caller set it; below TTRP - 1.1 K a warning is written
// and the value is still computed.
#pragma once

// Pressure (MPa) on a phase boundary at T (K). Side 3 without a melting equation gives PHIGH; below TMELTMIN (the
// lowest temperature of the melting equation's validity, where the file gives one) it is the equation's value all
// the same, continuous for the searches, which the callers that need a melting pressure there take for none.
void P2PEQ(int IPHASE, double T, double& P);

// Saturated density (mol/dm3) at T from the ancillary equations: 1 liquid, 2 vapour (D2PEQ of the solvers adds
// 3, the liquid on the melting line, which takes the equation of state). A missing equation stops the program.
void D2PANC(int IPHASE, double T, double& D);

// Air's built-in bubble (1) and dew (2) pressure, of vapour-pressure code 31.
void P2PAIR(int IPHASE, double T, double& P);

// The same as functions, in the shape the root finder searches.
double P2PEQF(int IPHASE, double T);
