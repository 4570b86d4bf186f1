// Fluid-specific ("hardcoded") transport correlations whose coefficients are printed in their papers rather than
// given as constants of the reference file: the higher-order viscosity terms of benzene, toluene, n-hexane and
// n-heptane, the complete viscosities of heavy water and of the three xylenes, and the complete conductivity of
// heavy water. Each takes the block of the TRANSPORT section that names it (whose constants it does not need), T in
// K and the molar density rho in mol/m3 of the fluid whose file gave it, and returns Pa s or W/(m K). None calls the
// equation of state: they use T, the mass density from that fluid's molar mass, and their own constants.
#pragma once

#include "fluid/transdata.h"

// Higher-order viscosity terms, added to a collision-integral dilute gas and a Rainwater-Friend initial-density term.
double etah_benzene(const TransBlock& b, double T, double rho);  // Avgeri et al. 2014
double etah_toluene(const TransBlock& b, double T, double rho);  // Avgeri et al. 2015
double etah_hexane(const TransBlock& b, double T, double rho);   // Michailidou et al. 2013
double etah_heptane(const TransBlock& b, double T, double rho);  // Michailidou et al. 2014

// Complete viscosities.
double eta_heavywater(const TransBlock& b, double T, double rho);  // IAPWS R4-84 (2007)
double eta_oxylene(const TransBlock& b, double T, double rho);     // Cao et al. 2016
double eta_mxylene(const TransBlock& b, double T, double rho);     // Cao et al. 2016
double eta_pxylene(const TransBlock& b, double T, double rho);     // Balogun et al. 2015

// Complete conductivity of heavy water (IAPWS R4-84, 2007), with its own empirical near-critical part.
double lam_heavywater(const TransBlock& b, double T, double rho);

// The critical enhancement of a correlation published without one (the pseudo-pure blends of Geller et al.): 0.
double lamc_none(const TransBlock& b, double T, double rho);
