// The shared fluid state: the loaded fluid's constants, its equation coefficients, its range of validity, the
// last saturation state and the control words. Every calculation of the program reads it; the reference-file
// reader fills it and the bounds routine completes it.
//
// Every per-fluid field is an array over two fluid slots, indexed by the active slot IFLUID (1 or 2; element 0 is
// never used). Term and coefficient arrays are indexed from 1 as well: AN[slot][k] is the coefficient of term k.
// Fields without a slot index belong to whichever fluid was loaded last.
#pragma once

#include <string>

constexpr int MAXSLOT = 2;   // fluid slots
constexpr int MAXTRM = 100;  // equation-of-state terms per fluid
constexpr int MAXANC = 20;   // coefficient lines per ancillary or Cp0 equation
constexpr int MAXSPT = 10;   // special terms of the methane form
constexpr int MAXMH = 8;     // density exponents of the Martin-Hou coefficient slots
constexpr int MAXEXT = 30;   // extra terms of the extended form
constexpr int MAXIEXP = 40;  // integer exponents d and l of a term, 0 to this (the library's reach 15)

// The C library keeps a copy per open fluid and assigns it back; clang-tidy sees the loop counter of the implicit
// copy assignment's array members (__i0) as a name of this declaration.
struct FluidState {  // NOLINT(bugprone-reserved-identifier)
    // 1. Selection and mode
    int IFLUID = 0;
    bool IDEALG = false;

    // 2. Identification
    std::string TITLE;                // first line of the reference file
    std::string FLNAME[MAXSLOT + 1];  // fluid name, at most 25 characters
    std::string REFFIL[MAXSLOT + 1];  // name the reference file was opened under; blank before a load

    // 3. Fluid constants
    double WM[MAXSLOT + 1] = {};      // molar mass, g/mol
    double R[MAXSLOT + 1] = {};       // gas constant, kJ/(mol K)
    double DC[MAXSLOT + 1] = {};      // critical (reducing) density, mol/dm3
    double PC[MAXSLOT + 1] = {};      // critical pressure, MPa
    double TC[MAXSLOT + 1] = {};      // critical (reducing) temperature, K
    double ACEN[MAXSLOT + 1] = {};    // acentric factor
    double PTRP[MAXSLOT + 1] = {};    // triple-point pressure, MPa
    double TTRP[MAXSLOT + 1] = {};    // triple-point temperature, K
    double MAXWFL[MAXSLOT + 1] = {};  // Maxwell flag: how far saturation estimates are refined
    int IEOS[MAXSLOT + 1] = {};       // equation form: 1 general, 2 Martin-Hou, 3 methane, 4 ammonia, 5 extended,
                                      // 10 PR, 11 SRK
    int ITSCAL[MAXSLOT + 1] = {};     // temperature scale of the data, 68 or 90

    // 4. Range of validity
    double DLOW[MAXSLOT + 1] = {};
    double DHIGH[MAXSLOT + 1] = {};
    double PLOW[MAXSLOT + 1] = {};
    double PHIGH[MAXSLOT + 1] = {};
    double TLOW[MAXSLOT + 1] = {};
    double THIGH[MAXSLOT + 1] = {};

    // 5. Reference state. After a normal load H0 is the integration constant of h/R (K) and S0 that of s/R.
    double P0[MAXSLOT + 1] = {};
    double T0[MAXSLOT + 1] = {};
    double H0[MAXSLOT + 1] = {};
    double S0[MAXSLOT + 1] = {};
    double SMIX[MAXSLOT + 1] = {};

    // 6. Equation-of-state terms: N delta^d tau^t [exp(gamma delta^l)] with three extra integers per term
    int NTERM[MAXSLOT + 1] = {};
    double AN[MAXSLOT + 1][MAXTRM + 1] = {};
    int IDEXP[MAXSLOT + 1][MAXTRM + 1] = {};
    double TEXP[MAXSLOT + 1][MAXTRM + 1] = {};
    int LEXP[MAXSLOT + 1][MAXTRM + 1] = {};
    double GAMMA[MAXSLOT + 1][MAXTRM + 1] = {};
    int ITERM1[MAXSLOT + 1][MAXTRM + 1] = {};
    int ITERM2[MAXSLOT + 1][MAXTRM + 1] = {};
    int ITERM3[MAXSLOT + 1][MAXTRM + 1] = {};

    // 6a. Extra terms of the extended form (IEOS 5), per slot, from the "EXTRA TERMS" section; the counts are 0
    // for every other form and for a file without the section.
    //
    // Exponential terms: the Gaussian bells  N delta^d tau^t exp(-eta (delta - eps)^2 - beta (tau - gam)^2)  and
    // the double exponentials  N delta^d tau^t exp(-delta^l - tau^m),  both stored in the one shape
    //   N delta^d tau^t exp(XDC (delta - XDE)^XDL + XTC (tau - XTG)^XTM)
    // (bell: XDC = -eta, XDL = 2, XDE = eps, XTC = -beta, XTM = 2, XTG = gam; double exponential: XDC = XTC = -1,
    // XDE = XTG = 0), in the order of the file.
    int NXTRM[MAXSLOT + 1] = {};
    double XN[MAXSLOT + 1][MAXEXT + 1] = {};
    int XD[MAXSLOT + 1][MAXEXT + 1] = {};
    double XT[MAXSLOT + 1][MAXEXT + 1] = {};
    double XDC[MAXSLOT + 1][MAXEXT + 1] = {};
    int XDL[MAXSLOT + 1][MAXEXT + 1] = {};
    double XDE[MAXSLOT + 1][MAXEXT + 1] = {};
    double XTC[MAXSLOT + 1][MAXEXT + 1] = {};
    double XTM[MAXSLOT + 1][MAXEXT + 1] = {};
    double XTG[MAXSLOT + 1][MAXEXT + 1] = {};
    // Non-analytic near-critical terms  n Delta^b delta psi,  in the order of the file, with
    //   theta = (1 - tau) + A ((delta - 1)^2)^(1/(2 beta)),  Delta = theta^2 + B ((delta - 1)^2)^a,
    //   psi = exp(-C (delta - 1)^2 - D (tau - 1)^2).
    // Together with the exponential terms at most MAXEXT.
    int NCRTRM[MAXSLOT + 1] = {};
    double CRN[MAXSLOT + 1][MAXEXT + 1] = {};     // n
    double CRA[MAXSLOT + 1][MAXEXT + 1] = {};     // a
    double CRB[MAXSLOT + 1][MAXEXT + 1] = {};     // b
    double CRBETA[MAXSLOT + 1][MAXEXT + 1] = {};  // beta
    double CRAA[MAXSLOT + 1][MAXEXT + 1] = {};    // A
    double CRBB[MAXSLOT + 1][MAXEXT + 1] = {};    // B
    double CRC[MAXSLOT + 1][MAXEXT + 1] = {};     // C
    double CRD[MAXSLOT + 1][MAXEXT + 1] = {};     // D

    // 7. Martin-Hou coefficient slots (shared), sorted from the terms at load
    double MHK = 0, MHB = 0, MHC1 = 0, MHC2 = 0, MHC3 = 0;
    double MHA[MAXMH + 1] = {};
    double MHBT[MAXMH + 1] = {};
    double MHCE[MAXMH + 1] = {};

    // 8. Ideal-gas heat capacity and ancillary equations: type code (0 = absent), count, coefficient columns
    int ICPTYP[MAXSLOT + 1] = {}, NCP[MAXSLOT + 1] = {};
    double CPEXP[MAXSLOT + 1][MAXANC + 1] = {}, CPCOF[MAXSLOT + 1][MAXANC + 1] = {};
    double CPTH[MAXSLOT + 1][MAXANC + 1] = {};
    int IPVTYP[MAXSLOT + 1] = {}, NPV[MAXSLOT + 1] = {};
    double PVEXP[MAXSLOT + 1][MAXANC + 1] = {}, PVCOF[MAXSLOT + 1][MAXANC + 1] = {};
    // Vapour-pressure code 32 (a pseudo-pure fluid with bubble- and dew-pressure equations of its own): the lines
    // above are the bubble pressure's, these the dew pressure's. The count is 0 for every other code.
    int NPVDEW[MAXSLOT + 1] = {};
    double PVDEXP[MAXSLOT + 1][MAXANC + 1] = {}, PVDCOF[MAXSLOT + 1][MAXANC + 1] = {};
    int IPMTYP[MAXSLOT + 1] = {}, NPM[MAXSLOT + 1] = {};
    double PMEXP[MAXSLOT + 1][MAXANC + 1] = {}, PMCOF[MAXSLOT + 1][MAXANC + 1] = {};
    // The lowest temperature at which the melting-line equation is valid, where the data give one above the triple
    // point (deuterium's Simon equation from 19.72 K): below it there is no melting pressure. 0 where none is given.
    double TMELTMIN[MAXSLOT + 1] = {};
    int IDLTYP[MAXSLOT + 1] = {}, NDL[MAXSLOT + 1] = {};
    double DLEXP[MAXSLOT + 1][MAXANC + 1] = {}, DLCOF[MAXSLOT + 1][MAXANC + 1] = {};
    int IDVTYP[MAXSLOT + 1] = {}, NDV[MAXSLOT + 1] = {};
    double DVEXP[MAXSLOT + 1][MAXANC + 1] = {}, DVCOF[MAXSLOT + 1][MAXANC + 1] = {};

    // 9. Special terms of the methane form (shared)
    int NSPT = 0;
    double SPT1[MAXSPT + 1] = {}, SPT2[MAXSPT + 1] = {}, SPT3[MAXSPT + 1] = {};

    // 10. Derived bounds, zero after a load until the bounds routine fills them
    double DLTRP[MAXSLOT + 1] = {}, DVTRP[MAXSLOT + 1] = {};
    double PLTRP[MAXSLOT + 1] = {}, PVTRP[MAXSLOT + 1] = {};
    double HLTRP[MAXSLOT + 1] = {}, HVTRP[MAXSLOT + 1] = {};
    double SLTRP[MAXSLOT + 1] = {}, SVTRP[MAXSLOT + 1] = {};
    double TLIQL[MAXSLOT + 1] = {}, PLIQL[MAXSLOT + 1] = {}, HLIQL[MAXSLOT + 1] = {}, SLIQL[MAXSLOT + 1] = {};
    double TMELTH[MAXSLOT + 1] = {}, PMELTH[MAXSLOT + 1] = {}, DMELTH[MAXSLOT + 1] = {};
    double HMELTH[MAXSLOT + 1] = {}, SMELTH[MAXSLOT + 1] = {};
    double PMELTL[MAXSLOT + 1] = {}, DMELTL[MAXSLOT + 1] = {};
    double HMELTL[MAXSLOT + 1] = {}, SMELTL[MAXSLOT + 1] = {};
    double TDHPH[MAXSLOT + 1] = {}, HDHPH[MAXSLOT + 1] = {}, SDHPH[MAXSLOT + 1] = {};
    double DTHPH[MAXSLOT + 1] = {}, HTHPH[MAXSLOT + 1] = {}, STHPH[MAXSLOT + 1] = {};
    double DMINTH[MAXSLOT + 1] = {}, DMINTL[MAXSLOT + 1] = {};
    bool MELTOK[MAXSLOT + 1] = {};
    // The equation's own critical point, where (dP/dD)_T and (d2P/dD2)_T vanish: it differs from (TC, DC) for
    // equations reduced by other values. Found by the solvers when first needed after a load.
    double TCEQ[MAXSLOT + 1] = {}, DCEQ[MAXSLOT + 1] = {}, PCEQ[MAXSLOT + 1] = {};
    // The densest saturated liquid and its temperature: DLTRP at TLOW, or a density maximum above it where the
    // saturated liquid first grows denser as T rises (water's near 277 K). Found by the solvers when first needed.
    double TDLMX[MAXSLOT + 1] = {}, DLMX[MAXSLOT + 1] = {};

    // 11. Last saturation state (shared): J/mol and J/(mol K)
    double UVSAT = 0, ULSAT = 0, HVSAT = 0, HLSAT = 0, SVSAT = 0, SLSAT = 0;

    // 12. Control words
    int IERR = 0;         // 0 success, 1 out of range or root not bracketed, 2 no convergence
    int IOUT = 0;         // unit number of the output destination
    bool MSGON = false;   // solver messages are printed
    bool SCREEN = false;  // output is also shown on the screen
    bool WAITON = false;  // wait for Enter after status screens and finished tables
};

// The one process-wide instance.
extern FluidState FS;

// Clears the derived bounds of a slot (section 10), as a load does before the bounds routine runs.
void CLRBOUNDS(int slot);
