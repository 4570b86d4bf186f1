// The derived range of validity of the loaded fluid.
#pragma once

// Derives the corners of the valid region of the active slot after a load (temperatures, pressures, densities,
// enthalpies and entropies of the saturation, melting and upper-bound corners) and narrows DHIGH, PHIGH, PLOW and
// MAXWFL where the file's values lie beyond what the equation and the phase boundaries allow.
void SETBOUNDS();

// How far (relative) a state the searches found, or a value given back from a printed state, may lie beyond a
// bound of the range and still be taken for a state at that bound: above what the searches leave (5e-10 of a
// pressure, some 1e-9 of a dilute gas's temperature from its enthalpy), far below any digit the report prints.
inline constexpr double EDGETOL = 1.0e-8;

// The upper density bound of a search at (T, P): DHIGH, except for cold helium. The density searches widen DHIGH
// itself by EDGETOL, so that a state on it (the isochore's at PHIGH, a root a rounding above the bound) is found.
void DHIGH2(double T, double P, double& DH);
