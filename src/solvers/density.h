// Density from pressure and temperature.
#pragma once

// The density at (T, P). Below TC, KPH 1 asks for the liquid, 2 for the vapour and any other value lets the
// ancillary vapour pressure decide (liquid only when P exceeds it by more than 5e-10 MPa, or by 5e-4 of it where
// it is below 1e-6 MPa); between TC and the equation's own critical temperature, where that lies above TC, the
// equation's saturation pressure decides. A bracketed search first, Newton steps from the top of the bracket when
// it fails. 0 with FS.IERR set when both fail.
double DOFPT(int KPH, double T, double P);

// DOFPT first takes Newton steps inside the bracket from the ideal-gas or the ancillary density and falls back on
// the bracketed search; false runs the search alone (tests and benchmarks compare the two).
extern bool NEWTONPT;

// The density at (T, P) by Halley-corrected Newton steps from D0. Below TC the root must stay on the side of DC
// where D0 lies (FS.IERR = 1 otherwise). 0 with FS.IERR set on failure.
double DNEWT(double D0, double T, double P);

// The liquid density at T and the pressure of the ancillary pressure equation of kind I (3: melting line).
double DOFT3(int I, double T);
