// Ideal-gas heat capacity of the fluid in the active slot and its two temperature integrals.
#pragma once

// INDX 0: Cp0/R; 1: integral of Cp0/R dT (K); 2: integral of Cp0/(R T) dT. The integration constants are arbitrary;
// the reference-state constants H0 and S0 absorb them.
void IDGAS(int INDX, double T, double& RESULT);

// The ammonia and hydrogen forms with built-in coefficients, same arguments.
void IDGNH3(int INDX, double T, double& RESULT);
void IDGHYD(int INDX, double T, double& RESULT);

// Forgets the cached values (a new fluid was loaded).
void IDGRESET();
