// The derived range of validity of the loaded fluid.
#pragma once

// Derives the corners of the valid region of the active slot after a load (temperatures, pressures, densities,
// enthalpies and entropies of the saturation, melting and upper-bound corners) and narrows DHIGH, PHIGH, PLOW and
// MAXWFL where the file's values lie beyond what the equation and the phase boundaries allow.
void SETBOUNDS();

// The upper density bound of a search at (T, P): DHIGH, except for cold helium.
void DHIGH2(double T, double P, double& DH);
