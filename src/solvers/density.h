// Density from pressure and temperature.
#pragma once

// The density at (T, P). Below TC, KPH 1 asks for the liquid, 2 for the vapour and any other value lets the
// ancillary vapour pressure decide (liquid only when P exceeds it by more than 5e-10 MPa, or by 5e-4 of it where
// it is below 1e-6 MPa); between TC and the equation's own critical temperature, where that lies above TC, the
// equation's saturation pressure decides. A bracketed search first, Newton steps from the top of the bracket when
// it fails; the pressure is then met to 1e-10 of it. 0 with FS.IERR set when both fail.
// Near the equation's own critical temperature TCE (within 2e-3 of it, and between it and a higher TC), and for
// KPH 0, the density is the root of the isotherm's rising stretches to the density's last bits: its one root where
// it rises throughout, else the stable one (the lowest Gibbs energy; for the pseudo-pure fluids the side of the
// bubble pressure), never a density where (dP/dD)_T <= 0; at an inflection, where the rounding of the pressure
// hides the root in a band of densities, the middle of that band. Within 2 % of TCE a failed search of KPH 0 falls
// back on the same before failing.
double DOFPT(int KPH, double T, double P);

// The density at (T, P) by Halley-corrected Newton steps from D0. Below TC the root must stay on the side of DC
// where D0 lies (FS.IERR = 1 otherwise). 0 with FS.IERR set on failure.
double DNEWT(double D0, double T, double P);

// The liquid density at T and the pressure of the ancillary pressure equation of kind I (3: melting line).
double DOFT3(int I, double T);

// Saturated density (mol/dm3) at T: 1 liquid, 2 vapour (the ancillary equations, D2PANC), 3 liquid on the melting
// line (from the equation of state at the melting pressure, DOFT3). A missing equation stops the program.
void D2PEQ(int IPHASE, double T, double& D);

// The same as a function, in the shape the root finder searches.
double D2PEQF(int IPHASE, double T);
