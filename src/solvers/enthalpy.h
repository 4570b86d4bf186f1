// States given by enthalpy or entropy: single-phase states with pressure or temperature, and states on the
// saturation boundary or the melting line.
#pragma once

// The pressure at which the two-phase tests look for the saturation state: P, or the bubble pressure at the
// triple point PLTRP when P lies below it by no more than 1e-9 of it (the file's triple-point pressure and the
// one the bounds computed agree only to their convergence, and either is the triple point).
double PSATLOW(double P);

// True for an isobar below PC of a fluid whose saturation lies at its bubble and dew pressures, close enough to
// PC (bubble temperature above 0.97 TC) that the equation has no liquid at the bubble temperature: SATP finds no
// saturation state there, and no value between the isobar's liquid and vapour is a state. Writes nothing.
bool NOBUBBLELIQUID(double P);

// Temperature and density at pressure P and enthalpy H (entropy S: note the order of DTOFPS). Both 0 for a
// two-phase state (no message) or on failure (the failure line of "DTOFHP" or "DTOFPS").
void DTOFHP(double& T, double& D, double P, double H);

void DTOFPS(double& T, double& D, double S, double P);

// Density at temperature T and enthalpy H, or entropy S; 0 on failure and, for DOFST, for a two-phase state.
double DOFHT(double T, double H);
double DOFST(double T, double S);

// Enthalpy and entropy at (T, P), the density found by DOFPT with the phase decided from the vapour pressure; 0
// when that search fails.
double HOFPT(double T, double P);
double SOFPT(double T, double P);

// Enthalpy and entropy on a phase boundary at T: IPHASE 1 saturated liquid, 2 saturated vapour, 3 liquid on the
// melting line (0 when the bounds found no usable melting line).
double H2PEQ(int IPHASE, double T);
double S2PEQ(int IPHASE, double T);

// Saturation states with enthalpy H. IPHASE 3 on entry asks for the melting line, anything else for the saturation
// boundary. On return IPHASE is 0 (no such state), 1 (first state a saturated liquid), 2 (a saturated vapour) or
// 3. The saturated-vapour enthalpy passes through a maximum, so a vapour enthalpy may belong to two states: the
// second one is (T2, P2, D2), zeros when there is none.
void SATH(int& IPHASE, double& T2, double& T1, double& P2, double& P1, double& D2, double& D1, double H);

// The saturation state with entropy S (IPHASE as for SATH).
void SATS(int& IPHASE, double& T, double& D, double S);
