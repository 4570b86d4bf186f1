// The residual Helmholtz energy of the loaded fluid and its scaled derivatives.
//
// Every routine here returns, for derivative orders IDEL (density) and ITAU (inverse temperature),
//
//   A(IDEL, ITAU) = delta^IDEL * tau^ITAU * d^(IDEL+ITAU) alpha_r / d delta^IDEL d tau^ITAU
//
// at delta = D/DC and tau = TC/T of the active slot FS.IFLUID. A(0,0) is alpha_r itself, A(1,0) = Z - 1, and so on;
// the property functions (eos/props.h) assemble every thermodynamic property from these values.
//
// The argument order is the same for every form: result, sum switch, tau order, delta order, tau, delta.
#pragma once

// The residual Helmholtz energy in the form of the active slot's equation (FS.IEOS):
//   1 general sum of terms  N delta^d tau^t exp(gamma delta^l)  (no exponential when l = 0),
//   2 Martin-Hou (FUNDMH), 3 methane form (FUNDCH4), 4 ammonia form (FUNDNH3), 5 extended form (FUNDEXT,
//   eos/fundext.h), 10 and above cubic (FUNDPR).
// RES    out: A(IDEL, ITAU); 0 on every early exit.
// ISUM   1: form the sum and use the saved results. 0: only the per-term values of the work area are formed,
//        RES is 0 and the saved results are neither read nor written (term-based forms only).
// ITAU   0 to 3.  IDEL  0 to 6 (the special forms accept fewer; see below).
// TAU, DEL must be positive: otherwise " *** FUNDEQ: DEL IS ZERO OR NEGATIVE ***" (or TAU) is reported, FS.IERR is
// set to 1 and RES is 0. An order out of range stops the program. In ideal-gas mode (FS.IDEALG) RES is 0 and the
// per-term values are marked stale, so the next real-fluid call recomputes them.
//
// Cost: a new (DEL, TAU, slot) costs, for the general terms, one exponential per distinct density piece
// (gamma, l) and a few square roots (a logarithm of tau and an exponential per exponent t that is not a multiple
// of 1/8), for the other kinds of term about one exponential each; another order at the same state one pass of
// multiplications over the terms; an order already asked for (IDEL up to 3) nothing.
// FS.IERR is cleared on every call.
void FUNDEQ(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL);

// Forms and saves, in one pass over the terms, every order the property functions use: (0,0), (1,0), (2,0), (3,0),
// (0,1), (0,2) and (1,1), each to the last bit the value FUNDEQ gives for that order alone; without THIRD all but
// (3,0) (only the second density derivative of the pressure uses it), which FUNDEQ then forms when asked. The
// FUNDEQ calls at (DEL, TAU) that follow are then answered from the saved results: a set of properties at one
// state costs one pass instead of one per order. Term-based forms (general, methane, ammonia, extended) only; for the
// others, in ideal-gas mode and where FUNDEQ would refuse the state (DEL or TAU not positive) nothing is done and
// nothing is reported, so the calls that follow behave exactly as without it. FS.IERR is left as it is.
void FUNDSET(double TAU, double DEL, bool THIRD = true);

// The residual Helmholtz energy of the fluid in slot SLOT at its own (TAU, DEL), whichever slot is active: A[c] is
// A(IDEL, ITAU) of the orders ORDER7 lists ((0,0), (1,0), (2,0), (3,0), (0,1), (0,2), (1,1)), each what FUNDEQ gives
// for that slot, with A[3] = 0 (the third density derivative is not formed). For a correlation that needs another
// fluid's equation at the same time as the active one's (the reference fluid of corresponding states): the active
// slot and FS.IERR are as they were on return, and nothing is reported. TAU and DEL must be positive, SLOT 1 to
// MAXSLOT and loaded (a Martin-Hou equation, whose coefficient slots are shared, only that of the fluid loaded
// last); in ideal-gas mode every A[c] is 0.
void FUNDOF(int SLOT, double TAU, double DEL, double A[7]);

// Invalidates the per-term values and every saved result (called by the reference-file reader at every load).
void FUNDRESET();

// Methane form: the general terms (every term carries exp(GAMMA delta^LEXP), even with LEXP = 0) plus the terms
// whose GAMMA is exactly -20 or -40, which are Gaussian bells
//   exp(GAMMA (delta - SPT2)^LEXP + SPT3 (tau - SPT1)^LEXP),
// the m-th such term using row m of the special-terms table. IDEL 0 to 3, ITAU 0 to 2; other orders stop the
// program with " *** FUNDCH4: IDEL IS OUT OF RANGE ***" or " *** FUNDCH4: ITAU IS OUT OF RANGE ***".
void FUNDCH4(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL);

// Ammonia form: sum of N rho^d x^t with the mass density rho = D WM / 1000 (g/cm3) and the shifted inverse
// temperature x = 500/T - 1.2333498 (|x|^t, negative for x < 0 when t is odd). IDEL 0 to 3, ITAU 0 to 3; other
// orders stop the program with the FUNDEQ messages.
void FUNDNH3(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL);

// Martin-Hou equation, evaluated in closed form from the coefficient slots FS.MH*. Orders (0,0), (1,0), (2,0),
// (3,0), (0,1), (0,2), (1,1); any other stops with " *** FUNDMH: IDEL OR ITAU IS OUT OF RANGE ***". ISUM is ignored
// and nothing is saved. A(3,0) is 0 for the fluid named "R-114".
void FUNDMH(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL);

// Peng-Robinson (FS.IEOS 10) and Soave-Redlich-Kwong (11) cubic equations from TC, PC and the acentric factor.
// Orders as FUNDMH ("FUNDPR" in the message), each the exact derivative of the integrated equation. ISUM is
// ignored and nothing is saved.
void FUNDPR(double& RES, int ISUM, int ITAU, int IDEL, double TAU, double DEL);
