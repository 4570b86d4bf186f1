// Saturation states: the coexisting liquid and vapour at a given temperature, pressure or phase density, refined
// from the ancillary equations until the equation of state agrees with itself (equal Gibbs energies at equal
// pressure and temperature). For air the liquid (bubble) and vapour (dew) sides carry their own pressure or
// temperature.
//
// Every call zeroes its outputs and the saturation record (FS.UVSAT ... FS.SLSAT) and then fills the record with
// the internal energy, enthalpy and entropy of both phases of the state it returns. KSAT is 0 for every caller.
// FS.MSGON is kept off around the inner density searches and restored on return; the solvers' own messages are
// written whatever it holds.
#pragma once

// Vapour (dew) and liquid (bubble) pressure, vapour and liquid density at temperature T. Where the refinement is
// full (a positive Maxwell flag) the state is the equation's own phase equilibrium up to TC, found from below
// where the ancillary state is too far off, and drawn in by a power law within 1e-7 of the equation's critical
// temperature; above that temperature (an equation whose critical point lies below TC) both densities are its
// critical density.
void SATT(double& PV, double& PL, double& DV, double& DL, int KSAT, double T);

// Vapour (dew) and liquid (bubble) temperature and the two densities at pressure P; where the vapour-pressure
// equation does not reach P, where the refinement from it fails, and near PC where saturation is the equation's own,
// found by a bracketed search on SATT's own pressures (whose trial failures write nothing).
//
// Pressures up to PSATMX: above PC up to the equation's critical pressure where that is higher, with the state
// between TC and the equation's critical temperature.
//
// Both: a state not found (the refinement fails, a density is zero, the liquid is no denser than its vapour below
// TC) zeroes all four outputs and the record, sets FS.IERR = 2 and writes " ***   SATT: FAILED TO CONVERGE ***" or
// " ***   SATP: FAILED TO CONVERGE ***" (SATT's zero density its own message).
void SATP(double& TV, double& TL, double& DV, double& DL, int KSAT, double P);

// The saturation state one of whose phases has density D (the phase SATDPH names): its temperature T, the
// pressure P of that phase and the density D2
// of the other phase (0 for air, whose phases do not share a temperature). A liquid denser than at the triple
// point (up to SATDMX's maximum) has two saturation temperatures: the state is the warmer one, on the branch of the
// liquid line that goes on to TC. A density between the two phases at TC
// of an equation whose critical point lies above TC has its state above TC. On failure " ***   SATD: FAILED TO
// CONVERGE ***", FS.IERR = 2 and zeros.
void SATD(double& T, double& P, double& D2, int KSAT, double D);

// SATD for a caller that goes on without the state where there is none (a search along the isochore D, which
// above the saturation range is single-phase all the same): the same state and FS.IERR, but no message.
void SATDQ(double& T, double& P, double& D2, double D);

// Whether SATT at T (below TC) finds no state because the equation has no liquid at the bubble pressure (the
// pseudo-pure fluids' bubble and dew lines: SES36 from 449.62 K): its message says so.
bool SATNOLIQ(double T);

// SATT for a caller that goes on without the state where there is none (the single-phase pieces of an isotherm,
// bounded otherwise there): the same state and FS.IERR, but no message.
void SATTQ(double& PV, double& PL, double& DV, double& DL, double T);

// The densest saturated liquid SATT gives and its temperature: DLTRP at TLOW, or where the saturated liquid first
// grows denser as T rises (water's), its density maximum, which bounds SATD's liquid densities. Computed once a
// load, by SATT calls that overwrite the saturation record; FS.IERR is kept.
void SATDMX(double& TMX, double& DMX);

// The highest pressure of a saturation state, to which SATP goes: the equation's own critical pressure where
// saturation is refined to the equation's (it differs from PC for equations reduced by other values: R13's lies
// 0.09 MPa above it), PC otherwise.
double PSATMX();

// The phase SATD takes the density D for: 1 (liquid) at or above the density where the saturated liquid and
// vapour lines meet (the equation's own critical density where saturation is the equation's, the equation's
// density at PC where it is at the bubble and dew pressures, DC otherwise), 2 (vapour) below it. Leaves the
// saturation record and FS.IERR as they were.
int SATDPH(double D);

// Liquid entropy, enthalpy and internal energy from the vapour values and the slope of the vapour-pressure
// equation (Clausius-Clapeyron), for liquids the equation of state does not reach.
void CLAP(double& SL, double& HL, double& UL, double SV, double HV, double DV, double DL, double T);

// The equation's own critical point (temperature, density, pressure) of the loaded fluid: (dP/dD)_T = 0 and
// (d2P/dD2)_T = 0, by Newton steps from (TC, DC); (TC, DC, PC) where they do not converge. Computed once a load.
void CRITEQ(double& TCE, double& DCE, double& PCE);

// The equation's coexisting liquid and vapour densities at T, also between TC and the equation's critical
// temperature where that lies above TC, with the saturation record of both phases; false, the record untouched,
// where there is no phase equilibrium (at or above it, or for a fluid whose saturation is not refined to the
// equation's).
bool SATTEQ(double T, double& DL, double& DV);
