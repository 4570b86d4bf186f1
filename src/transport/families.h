// The published viscosity, thermal-conductivity and surface-tension correlations of the loaded fluid, evaluated
// from the blocks of its TRANSPORT section (fluid/transdata.h): one evaluator per family of formula. A property is
// the sum of its parts (dilute gas, initial density, residual, critical enhancement) or one complete fluid-specific
// form. T in K, D in mol/dm3.
#pragma once

#include <string>

#include "transport/transport.h"

// Whether the active slot's file gives the property ("VISCOSITY", "CONDUCTIVITY", "SURFACE").
bool TRNHAS(const char* prop);

// Viscosity (Pa s) and thermal conductivity (W/(m K)) at (T, D) of the homogeneous fluid, from the model chosen
// for the state, as computed (NaN where the correlation refuses the state by its own test); surface tension (N/m)
// at T, 0 at and above the correlation's own critical temperature.
double TRNETA(double T, double D);
double TRNLAM(double T, double D);

// The same viscosity and conductivity (Pa s, W/(m K)) with their mark or why they have no value (TransValue).
// Where the file gives several models, the first whose published range covers the state is used, the first of
// all where none does (a model whose source states no range covers no state for this choice).
TransValue TRNETAV(double T, double D);
TransValue TRNLAMV(double T, double D);

// The viscosity model TRNETA uses at (T, D): 1 for a fluid with one model.
int TRNMODEL(double T, double D);
double TRNSIG(double T);

// Why the last TRNETA or TRNLAM gave no value (NaN), as a phrase for a note: an extended corresponding-states
// correlation whose conformal state was not found or lies outside the reference fluid's range, or whose reference
// fluid is not loaded. Empty after a call that gave a value, and where the correlation has no reason of its own.
const std::string& TRNFAULT();

// Whether the active slot's value of the property ("VISCOSITY", "CONDUCTIVITY") is an estimate: a correlation the
// file marks estimated (extended corresponding states with parameters estimated from the critical point, for a
// fluid the data give no published correlation for), not a published one.
bool TRNESTIM(const char* prop);
