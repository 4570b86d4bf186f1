// The published viscosity, thermal-conductivity and surface-tension correlations of the loaded fluid, evaluated
// from the blocks of its TRANSPORT section (fluid/transdata.h): one evaluator per family of formula. A property is
// the sum of its parts (dilute gas, initial density, residual, critical enhancement) or one complete fluid-specific
// form. T in K, D in mol/dm3.
#pragma once

#include <string>

// Whether the active slot's file gives the property ("VISCOSITY", "CONDUCTIVITY", "SURFACE").
bool TRNHAS(const char* prop);

// Viscosity (Pa s) and thermal conductivity (W/(m K)) at (T, D) of the homogeneous fluid; surface tension (N/m)
// at T, 0 at and above the correlation's own critical temperature.
double TRNETA(double T, double D);
double TRNLAM(double T, double D);
double TRNSIG(double T);

// Why the last TRNETA or TRNLAM gave no value (NaN), as a phrase for a note: an extended corresponding-states
// correlation whose conformal state was not found or lies outside the reference fluid's range, or whose reference
// fluid is not loaded. Empty after a call that gave a value, and where the correlation has no reason of its own.
const std::string& TRNFAULT();

// Whether the active slot's value of the property ("VISCOSITY", "CONDUCTIVITY") is an estimate: a correlation the
// file marks estimated (extended corresponding states with parameters estimated from the critical point, for a
// fluid the data give no published correlation for), not a published one.
bool TRNESTIM(const char* prop);
