// Surface tension of air and of its components nitrogen, argon and oxygen, and the dielectric constant of ethane.
#include <cmath>
#include <string>

#include "fluid/state.h"
#include "platform/console.h"
#include "transport/families.h"
#include "transport/transport.h"

namespace {

// Mole fractions of nitrogen, argon and oxygen ([1], [2], [3]) by fluid name.
struct Composition {
    const char* name;
    double X[4];
};
const Composition MIXES[] = {
    //              N2      Ar      O2
    {"Air", {0, 0.7812, 0.0092, 0.2096}},
    {"Nitrogen", {0, 1.0, 0.0, 0.0}},
    {"Argon", {0, 0.0, 1.0, 0.0}},
    {"Oxygen", {0, 0.0, 0.0, 1.0}},
};

// Pure-component amplitudes (mN/m) and exponents: [1] nitrogen, [2] argon, [3] oxygen.
//                     N2          Ar          O2
const double SAMP[4] = {0, 29.324108, 37.898063, 38.612652};
const double SEXP[4] = {0, 1.259, 1.278, 1.228};

// Pair interaction amplitudes (mN/m), symmetric.
//                         N2         Ar         O2
const double KIJ[4][4] = {{0, 0, 0, 0},
                          {0, 0, 5.4139325, 7.5218818},   // N2
                          {0, 5.4139325, 0, 1.9899995},   // Ar
                          {0, 7.5218818, 1.9899995, 0}};  // O2

// The temperature at which the surface tension of the mixture vanishes.
const double TCMAIR = 131.760965181226;

// Reference temperature of the surface tension, set by AIRCRTPTS before every use.
double TCM = 0.0;

const Composition* composition() {
    for (const Composition& c : MIXES)
        if (FS.FLNAME[FS.IFLUID] == c.name) return &c;
    return nullptr;
}

}  // namespace

void AIRCRTPTS(const double X[4]) {
    if (X[1] == 1.0 || X[2] == 1.0 || X[3] == 1.0) {
        TCM = FS.TC[FS.IFLUID];
        return;
    }
    const double* AIR = MIXES[0].X;
    if (X[1] == AIR[1] && X[2] == AIR[2] && X[3] == AIR[3]) TCM = TCMAIR;
}

double SURFTCM() { return TCM; }

double SURFTN(double T) {
    if (TRNHAS("SURFACE")) return TRNSIG(T);
    const Composition* c = composition();
    if (c == nullptr) STOPRUN(" *** SURFTN:  INVALID FLUID NAME *** ");
    const double* X = c->X;
    double result = 0.0;
    AIRCRTPTS(X);
    const double TAU = 1.0 - T / TCM;
    if (TAU < 0.0) return result;

    // Pure-component terms less the pair terms, whose exponents are the fraction-weighted means of the pair.
    double SIG = 0.0;
    for (int i = 1; i <= 3; ++i) SIG += X[i] * SAMP[i] * std::pow(TAU, SEXP[i]);
    for (int i = 1; i <= 2; ++i) {
        for (int j = i + 1; j <= 3; ++j) {
            const double NIJ = X[i] * X[j] != 0.0 ? (X[i] * SEXP[i] + X[j] * SEXP[j]) / (X[i] + X[j]) : 1.0;
            SIG -= X[i] * X[j] * KIJ[i][j] * std::pow(TAU, NIJ);
        }
    }
    result = SIG / 1000.0;
    return result;
}

bool HASDECNST() { return FS.FLNAME[FS.IFLUID] == "Ethane"; }

double DECNST(double T, double D) {
    double EPS = 0.0;
    if (!HASDECNST()) return EPS;
    // Molar polarization (cm3/mol) at the density in mol/cm3, then the Clausius-Mossotti relation.
    const double RHO = D / 1000.0;
    const double PM = 11.18 + 30.7 * RHO - 1627.0 * RHO * RHO - 0.021 * T * RHO;
    EPS = (1.0 + 2.0 * RHO * PM) / (1.0 - RHO * PM);
    return EPS;
}

bool HASSURFTN() { return TRNHAS("SURFACE") || composition() != nullptr; }
