// Transport correlations of a generalized form, whose fluid-specific constants are those of their block in the
// TRANSPORT section: Chung's method for the viscosity, the residual-entropy scaling of the viscosity (Bell and
// Laesecke), and the dilute-gas viscosity with a collision integral as a sum of powers of T/T_reducing
// (Quinones-Cisneros et al.). T in K, molar density rho in mol/m3 of the block's fluid; results in Pa s.
#pragma once

#include "fluid/transdata.h"

// Chung, Ajlan, Lee and Starling (1988): the complete viscosity from the block's critical temperature and
// density, molar mass, acentric factor, dipole moment and association factor; needs T and rho only.
double eta_chung(const TransBlock& b, double T, double rho);

// Bell and Laesecke (2016): the kinetic-theory dilute gas (the block's sigma_eta, epsilon_over_k) scaled by a
// function of rho times the residual entropy of the slot's equation of state.
double eta_rhosr(const TransBlock& b, double T, double rho);

// eta_0 = C sqrt(T) / sum a_i (T/T_reducing)^t_i.
double eta0_powers_tstar(const TransBlock& b, double T);
