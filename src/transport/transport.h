// Transport and other properties from built-in correlations of a few fluids, chosen by the name of the loaded fluid
// (FS.FLNAME of the active slot). None of them calls the equation of state: they use T (K), D (mol/dm3) and their
// own constants only (ammonia's conductivity also the molar mass of the slot).
//
//   viscosity             Pa s        air, nitrogen, argon, oxygen
//   thermal conductivity  mW/(m K)    air, nitrogen, argon, oxygen, ammonia
//   surface tension       N/m         air, nitrogen, argon, oxygen
//   dielectric constant   -           ethane (0 for every other fluid)
//
// A fluid without the correlation asked for stops the program with " *** AIRTRANS:  INVALID FLUID NAME *** " or
// " *** SURFTN:  INVALID FLUID NAME *** ". Callers that must not stop (the property report) ask HASVISC, HASTHCND
// or HASSURFTN first.
#pragma once

#include <string>

// Viscosity (Pa s) of air, nitrogen, argon or oxygen: the ETA of AIRTRANS.
double VISCTY(double T, double D);

// Thermal conductivity (mW/(m K)): AMMTHC for ammonia, the LAMBDA of AIRTRANS otherwise.
double THCND(double T, double D);

// Both transport properties of air, nitrogen, argon or oxygen: a dilute-gas viscosity from a collision integral
// plus an excess part in density; a conductivity made of a translational and an internal dilute-gas part, a
// residual polynomial in density and a critical enhancement that is a Gaussian in density around the critical
// region. LAMBDA in mW/(m K), ETA in Pa s.
void AIRTRANS(double& LAMBDA, double& ETA, double T, double D);

// The same correlation with the conductivity in its four parts (mW/(m K)): translational dilute gas LAM0, internal
// LAMI, residual LAMR and critical enhancement LAMC; LAMBDA of AIRTRANS is their sum. Stops as AIRTRANS does.
void AIRPARTS(double& LAM0, double& LAMI, double& LAMR, double& LAMC, double& ETA, double T, double D);

// Thermal conductivity of ammonia (mW/(m K)): dilute gas, residual and critical enhancement in SI units inside.
double AMMTHC(double T, double D);  // +infinity at exactly 405.4 K, where its critical enhancement diverges

// Surface tension (N/m) of air or of one of its components nitrogen, argon, oxygen; 0 at and above the reference
// temperature of the mixture.
double SURFTN(double T);

// Sets the reference temperature of the surface tension for the mole fractions X[1] (nitrogen), X[2] (argon),
// X[3] (oxygen): the TC of the active slot for a pure component, 131.760965181226 K for the composition of air.
// Any other composition leaves the reference temperature as it was.
void AIRCRTPTS(const double X[4]);

// The reference temperature (K) the last AIRCRTPTS call set; 0 before the first.
double SURFTCM();

// Dielectric constant of ethane from its molar polarization (Clausius-Mossotti); 0 for every other fluid.
double DECNST(double T, double D);
// Whether the loaded fluid has a model of its dielectric constant (ethane): without one DECNST's 0 is no value.
bool HASDECNST();

// Whether the loaded fluid has a viscosity, a thermal conductivity or a surface tension correlation, that is
// whether VISCTY, THCND or SURFTN would return rather than stop.
bool HASVISC();
bool HASTHCND();
bool HASSURFTN();

// What a viscosity or conductivity value is worth to the report. A value is given as computed; given but marked
// where the state is outside the published range of the correlation that gave it (the bound it passes), or where
// it is an estimate rather than a correlation; or not given at all, with the reason, where the correlation has no
// finite positive value at the state or finds by its own test that it has none (a pole).
struct TransValue {
    enum Mark { NONE, BELOW_T, ABOVE_T, ABOVE_P, ESTIMATED };
    double value = 0.0;  // Pa s (VISCVAL) or mW/(m K) (THCVAL); meaningful only where `why` is empty
    Mark mark = NONE;
    double bound = 0.0;  // the bound passed: K for BELOW_T and ABOVE_T, MPa for ABOVE_P
    std::string why;     // not empty: no value, and why ("ITS CORRELATION GIVES NO POSITIVE VALUE")
    bool given() const { return why.empty(); }
    bool marked() const { return given() && mark != NONE; }
};

// The viscosity and the thermal conductivity at (T, D) as the report shows them: the model chosen for the state
// (of a fluid whose data give two, the one whose published range covers it), its mark, or why there is no value.
// For a fluid without the correlation they stop as VISCTY and THCND do.
TransValue VISCVAL(double T, double D);
TransValue THCVAL(double T, double D);

// Leaves `v` without a value, saying why, where its value is not finite or not positive.
void TRNVERDICT(TransValue& v);
