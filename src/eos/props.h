// Thermodynamic properties of the loaded fluid at temperature T (K) and molar density D (mol/dm3), from the
// ideal-gas Helmholtz energy alpha0 (through IDGAS and the reference constants H0, S0, P0, SMIX) and the residual
// part of FUNDEQ. In ideal-gas mode (FS.IDEALG) the residual part is 0 and the same functions give ideal-gas
// properties.
//
// Units: P MPa, energies J/mol, entropy and heat capacities J/(mol K), speed of sound m/s, derivatives of P in
// MPa, dm3 and mol. With delta = D/DC, tau = TC/T, A(i,j) the scaled residual derivatives of FUNDEQ and
// Rj = 1000 R (J/(mol K)):
//
//   PFNDA  D R T (1 + A10)                    ZFNDA  1 + A10
//   AFNDA  Rj T (a0 + A00)                    GFNDA  Rj T (1 + a0 + A00 + A10)
//   UFNDA  Rj T (tau a0_t + A01)              HFNDA  Rj T (1 + tau a0_t + A01 + A10)
//   SFNDA  Rj (tau a0_t + A01 - a0 - A00)     CVFNDA -Rj (tau^2 a0_tt + A02)
//   CPFNDA Cv + Rj (1 + A10 - A11)^2 / (1 + 2 A10 + A20)
//   WFNDA  sqrt(1e6 (Cp/Cv) dP/dD / WM); 0 with " WFNDA: NEGATIVE ARGUMENT." where the radicand is negative
//   DPDD1  R T (1 + 2 A10 + A20)              DPDD2  R T (2 A10 + 4 A20 + A30) / D
//   DPDT   R D (1 + A10 - A11)                FUGCOE exp(A00 + A10) / (1 + A10)
//
// FS.IERR after a call reflects its last FUNDEQ call and its own reports. Repeated calls at one (T, D) reuse the
// saved results of FUNDEQ, so a report line evaluates the terms of the equation once.
#pragma once

// A set of properties at one state: every residual derivative the functions below use and the three ideal-gas
// quantities at (T, D), each formed once in one pass over the terms (FUNDSET, IDGSET), so that the property
// functions called next at (T, D) take them from the saved results. Nothing is reported here; a state the
// functions refuse is refused by them as without it. The solvers, which need one or two orders at each new
// state, call the functions directly. THIRD: the third density derivative too, which only DPDD2 needs.
void PROPSET(double T, double D, bool THIRD = true);

// The shape in which the solvers receive PFNDA, HFNDA, SFNDA and UFNDA.
using PROPFN = double (*)(double T, double D);

double PFNDA(double T, double D);
double ZFNDA(double T, double D);
double AFNDA(double T, double D);
double GFNDA(double T, double D);
double UFNDA(double T, double D);
double HFNDA(double T, double D);
double SFNDA(double T, double D);
double CVFNDA(double T, double D);
double CPFNDA(double T, double D);
double WFNDA(double T, double D);
double DPDD1(double T, double D);
double DPDD2(double T, double D);  // 0 for the fluid named "R-114"; " *** DPDD2: DENSITY IS ZERO ***" at D = 0
double DPDT(double T, double D);
double FUGCOE(double T, double D);

// Second (dm3/mol) and third (dm6/mol2) virial coefficients, from A(1,0) and A(2,0) at a density of 1e-9 mol/dm3.
double VIR2(double T);
double VIR3(double T);

// The ideal-gas part: alpha0 at (tau, delta) (note the order), and its first and second tau derivatives.
// ALPHA0 reports " *** ALPHA0: DEL OR TAU IS ZERO ***" and DALP01 " *** DALP01: TAU IS LESS THAN ZERO ***" (screen
// only), set FS.IERR to 1 and return 0.
double ALPHA0(double TAU, double DEL);
double DALP01(double TAU);
double DALP02(double TAU);

// Derived properties at (T, D), from P, w, dP/dD, dP/dT and Cp (called in that order):
//   BULKT  isothermal bulk modulus (MPa)          COMPT  isothermal compressibility (1/MPa)
//   BULKS  adiabatic bulk modulus (MPa)           COMPS  adiabatic compressibility (1/MPa; 0 when BULKS is 0)
//   BETA   volume expansivity (1/K)               EXPT   isothermal expansion coefficient D dP/dD / P
//   EXPS   isentropic expansion coefficient w^2 / (1e6 (P/D)/WM)
//   AJT    Joule-Thomson coefficient (K/MPa)
void PROPERTY(double& BULKT, double& COMPT, double& BULKS, double& COMPS, double& BETA, double& EXPT, double& EXPS,
              double& AJT, double T, double D);
