// The extended form of the residual Helmholtz energy (FS.IEOS 5): the general sum of terms of the slot plus its
// extra terms (fluid/state.h, section 6a) of the modern reference equations.
#pragma once

// A(IDEL, ITAU) of the extended form, with FUNDEQ's arguments and work area:
//   the general terms              N delta^d tau^t exp(gamma delta^l)            (no exponential when l = 0),
//   the Gaussian bells             N delta^d tau^t exp(-eta (delta - eps)^2 - beta (tau - gam)^2),
//   the double exponentials        N delta^d tau^t exp(-delta^l - tau^m),
//   the non-analytic terms         n Delta^b delta psi  (near-critical terms of water and carbon dioxide).
// Orders (IDEL, ITAU) = (0,0), (1,0), (2,0), (3,0), (0,1), (0,2), (1,1); any other stops the program with
// " *** FUNDEXT: IDEL OR ITAU IS OUT OF RANGE ***". The per-term values are formed once per (DEL, TAU, slot) and
// every result is saved, as for the general form; ISUM 0 forms the per-term values DTERM only (general terms in
// elements 1 to NTERM, then the exponential extra terms, then the non-analytic terms).
//
// At the critical point itself (Delta = 0: delta = 1 and tau = 1) a non-analytic term contributes 0 to every
// order. That is its limit for all orders but (0,2), whose limit is infinite (the weak divergence of the isochoric
// heat capacity); so the properties stay finite there, and next to the point they are the equation's own values.
void FUNDEXT(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL);

// FUNDSET for the extended form: the seven orders at once (without (3,0) unless THIRD), each as FUNDEXT forms it.
void FUNDEXTSET(double TAU, double DEL, bool THIRD = true);
