// Ideal-gas heat capacity of the fluid in the active slot and its two temperature integrals.
#pragma once

#include "fluid/state.h"

// INDX 0: Cp0/R; 1: integral of Cp0/R dT (K); 2: integral of Cp0/(R T) dT. The integration constants are arbitrary;
// the reference-state constants H0 and S0 absorb them.
void IDGAS(int INDX, double T, double& RESULT);

// The three quantities at T in one loop over the terms, sharing each term's exponentials, logarithm and power, put
// in the cache so that the IDGAS calls at T that follow are answered from it. Each agrees with IDGAS's own value
// to rounding (a power term's integral uses the term's power times T/Tr).
void IDGSET(double T);

// The ammonia and hydrogen forms with built-in coefficients, same arguments.
void IDGNH3(int INDX, double T, double& RESULT);
void IDGHYD(int INDX, double T, double& RESULT);

// Forgets the cached values (a new fluid was loaded).
void IDGRESET();

// The cache of IDGAS: the last temperature and slot, and the quantities computed there so far.
struct IdgCache {
    double T = 0.0;
    int slot = 0;
    double value[3] = {};
    bool valid[3] = {};
};
extern IdgCache IDGCACHE;

// A quantity (INDX 0 to 2) already computed at T in the active slot, as IDGAS answers it: true and RESULT set, or
// false and nothing changed.
inline bool IDGSAVED(int INDX, double T, double& RESULT) {
    const IdgCache& c = IDGCACHE;
    if (T == c.T && FS.IFLUID == c.slot && c.valid[INDX]) {
        RESULT = c.value[INDX];
        return true;
    }
    return false;
}
