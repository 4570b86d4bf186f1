// The work area of the term-based forms of the residual Helmholtz energy (general, methane and ammonia forms).
//
// It holds the per-term values of the last state (delta, tau, slot) and the results already computed there. Only
// the routines of eos/ write it; FUNDWA gives read-only access so that tests and benchmarks can observe the cache.
#pragma once

#include "fluid/state.h"

// Every term is one generalized term  N * delta^d * tau^t * exp(u),  with u the sum of two exponent pieces
//   density piece      u_d = c_d * s^l,   s = delta - centre (s = delta for an ordinary term),
//   temperature piece  u_t = c_t * w^m,   w = tau - centre (w = tau for a double exponential; m need not be an
//                                         integer there),
// and, for the ammonia form, a power of the shifted variable x instead of tau^t. The scaled derivative factors
// of a term follow from the derivatives of its power part and of u by Leibniz's rule, one way for every kind.
// Per-term arrays hold the general terms in elements 1 to NTERM; the extended form (IEOS 5) follows them with its
// extra terms, so they have room for MAXEXT more.
constexpr int MAXWTRM = MAXTRM + MAXEXT;

// The orders (IDEL, ITAU) the property functions use, in the order FUNDSUM7 forms them.
constexpr int ORDER7[7][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}};

struct FundWork {
    double ARSAVE[17];  // saved results: slot s = 4*IDEL + ITAU + 1 holds A(IDEL, ITAU), IDEL and ITAU 0 to 3
    double DOLD;        // delta of the per-term values
    double TOLD;        // tau of the per-term values
    int IOLD;           // slot of the per-term values; -1 marks them stale
    char ARFLAG[16];    // '1' when ARSAVE(s) (character s, from 1) is valid, '0' otherwise

    double TERM[MAXWTRM + 1];   // delta^d tau^t exp(u) of term k (ammonia: rho^d x^t)
    double EXPT[MAXWTRM + 1];   // density piece u_d of term k (0 when the term has none)
    double EXPTS[MAXWTRM + 1];  // temperature piece u_t of term k (0 when the term has none)
    double DELS[MAXWTRM + 1];   // s: delta for an ordinary term, delta - centre for a Gaussian bell
    double TAUS[MAXWTRM + 1];   // w: tau - centre for a Gaussian bell (tau for an ordinary term)
    double DCOEF[MAXWTRM + 1];  // c_d (0: no density piece)
    double TCOEF[MAXWTRM + 1];  // c_t (0: no temperature piece)
    int DLEXP[MAXWTRM + 1];     // l, exponent of the density piece
    double TLEXP[MAXWTRM + 1];  // m, exponent of the temperature piece
    double TRATIO;              // tau d/dtau of the power part is t * TRATIO (1, or tau_h/x for the ammonia form)
    double LDEL, LTAU;          // ln delta and ln tau of the state, where LOGS is set
    bool LOGS;                  // whether the new state formed LDEL and LTAU (some terms needed them)
    double DTERM[MAXWTRM + 1];  // per-term values of the last derivative request that forms them (every ISUM 0
                                // request; a sum alone of the general terms comes from the plan without them):
                                // TERM times its two factors
    int NOTPIECE;               // elements 1 to NOTPIECE hold the general terms' constants of the current plan of
                                // the equation: no temperature piece (EXPTS, TCOEF, TLEXP 0) and the density pieces'
                                // DCOEF and DLEXP; a routine that writes other terms there lowers it

    long NEWSTATE;  // number of times the per-term values were recomputed (observation only)
};

// The work area itself (defined with the term engine) and its read-only view.
extern FundWork FUNDWAREA;
inline const FundWork& FUNDWA() { return FUNDWAREA; }

// A result saved at (DEL, TAU) of the active slot, as FUNDEQ answers a repeated request (ISUM 1, IDEL and ITAU
// 0 to 3, not in ideal-gas mode): true and RES set, FS.IERR cleared; false and nothing changed otherwise.
inline bool FUNDSAVED(double& RES, int ITAU, int IDEL, double TAU, double DEL) {
    const FundWork& w = FUNDWAREA;
    const int s = 4 * IDEL + ITAU;
    if (DEL == w.DOLD && TAU == w.TOLD && w.IOLD == FS.IFLUID && unsigned(IDEL) <= 3u && unsigned(ITAU) <= 3u &&
        w.ARFLAG[s] == '1' && !FS.IDEALG) {
        FS.IERR = 0;
        RES = w.ARSAVE[s + 1];
        return true;
    }
    return false;
}

// The term engine, for the forms kept in other files of eos/ (the extended form). These are the very routines the
// general, methane and ammonia forms run on.
//
// FUNDWK    the work area, writable.
// FUNDCUR   true when the per-term values describe (DEL, TAU, FS.IFLUID).
// FUNDNEWG  a new state: saved results dropped, the keys set to (DEL, TAU, FS.IFLUID), and elements 1 to NTERM
//           filled with the general terms  N delta^d tau^t exp(gamma delta^l)  of the active slot.
// FUNDSUMT  DTERM(base + k) = TERM(base + k) times the scaled factors of order (IDEL, ITAU) of the term with
//           exponents d[k], t[k], for k = 1 to n (IDEL 0 to 6, ITAU 0 to 3); returns the sum of an[k] DTERM(base + k)
//           in ascending k.
inline FundWork& FUNDWK() { return FUNDWAREA; }
inline bool FUNDCUR(double TAU, double DEL) {
    return DEL == FUNDWAREA.DOLD && TAU == FUNDWAREA.TOLD && FUNDWAREA.IOLD == FS.IFLUID;
}
void FUNDNEWG(double TAU, double DEL);
double FUNDSUMT(int ITAU, int IDEL, int base, int n, const double* an, const int* d, const double* t);
// FUNDSUM7  the sums of FUNDSUMT for the seven orders (0,0), (1,0), (2,0), (3,0), (0,1), (0,2), (1,1), in that
//           order, in one pass over the terms; each is FUNDSUMT's sum for its order to the last bit. DTERM is not
//           written.
// FUNDSAVE7 saves such seven results at the current state; without THIRD all but (3,0), whose element of sums is
//           then not read.
void FUNDSUM7(int base, int n, const double* an, const int* d, const double* t, double* sums);
void FUNDSAVE7(const double* sums, bool THIRD = true);
// FUNDSUMG  FUNDSUMT's sum of order (IDEL, ITAU) of the general terms (elements 1 to NTERM, coefficients AN) of
//           the state FUNDNEWG formed last, without DTERM: from the plan for the orders of ORDER7, else by FUNDSUMT.
double FUNDSUMG(int ITAU, int IDEL);
// FUNDSUM7G FUNDSUM7 of the general terms (elements 1 to NTERM) of the state FUNDNEWG formed last, the same sums
//           from the constant parts of their factors, kept with the plan of the equation; without THIRD the
//           sum of order (3,0) is left out (sums[3] is 0).
void FUNDSUM7G(double* sums, bool THIRD = true);
