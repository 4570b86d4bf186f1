// Viscosity and thermal conductivity of air, nitrogen, argon and oxygen (AIRTRANS) and the thermal conductivity of
// ammonia (AMMTHC).
#include <cmath>
#include <string>

#include "fluid/state.h"
#include "platform/console.h"
#include "transport/families.h"
#include "transport/transport.h"

namespace {

// Constants of AIRTRANS, one row per constant and one column per fluid: [1] air, [2] nitrogen, [3] argon,
// [4] oxygen. The correlations were fitted and published in single precision, so every value is the nearest
// 32-bit float of the decimal, widened to double; the oxygen internal-energy factor f1 alone is carried in full.
//                                      Air           Nitrogen       Argon          Oxygen
const double RHOC[5] = {0, 11.5225f, 11.21f, 13.850428f, 13.629998f};   // reducing density, mol/dm3
const double TCR[5] = {0, 132.51f, 126.2f, 150.95093f, 154.58101f};     // reducing temperature, K
const double RG[5] = {0, 8.314471f, 8.314112f, 8.31434f, 8.31434f};     // gas constant, J/(mol K)
const double WMR[5] = {0, 28.9585f, 28.0134f, 39.948f, 31.9988f};       // molar mass, g/mol
const double SIGMA[5] = {0, 0.36057f, 0.36502495f, 0.3332f, 0.33841f};  // collision diameter, nm
const double EPSK[5] = {0, 100.0f, 100.01654f, 141.5f, 123.5f};         // potential depth e/k, K
// excess viscosity
const double G1[5] = {0, -11.020753f, -9.4459f, -10.010994f, -13.008332f};
const double G2[5] = {0, 272.25116f, 44.5137f, 40.13607f, 515.18866f};
const double G3[5] = {0, 11.9160595f, 11.009686f, 11.616087f, 13.3381605f};
const double G4[5] = {0, -2057.7156f, -466.32486f, -413.04095f, -4505.537f};
const double G5[5] = {0, 0.09305798f, 0.112546474f, 0.04261474f, 0.0055410075f};
const double G6[5] = {0, -2.2111895f, -0.6100956f, 8.210125f, 11.756318f};
const double G7[5] = {0, 1213.4006f, 589.43854f, 241.28734f, 1589.5005f};
// residual conductivity
const double B1[5] = {0, 0.9299691f, 1.18325f, 0.757894f, 0.8141929f};
const double B2[5] = {0, 0.044124637f, 0.0290297f, 0.0612624f, 0.11289844f};
const double B3[5] = {0, 0.0007922972f, 0.000853486f, -0.00205353f, -0.007064661f};
const double B4[5] = {0, 5.1656945e-5f, 8.50205e-5f, 7.45621e-5f, 0.00028929298f};
const double B5[5] = {0, 0.0f, 0.0f, 0.0f, -3.053734e-6f};
// internal-energy factor
const double F1[5] = {0, 1.326116f, 1.3115307f, 0.0f, 1.05708798993};
const double F2[5] = {0, -0.30744743f, -0.36391142f, 0.0f, 0.005633634f};
// ideal-gas heat capacity: q0 + two Planck-Einstein terms with characteristic temperatures (K)
const double Q0[5] = {0, 3.4908f, 3.5f, 2.5f, 3.5f};
const double Q1[5] = {0, 0.80988467f, 1.0367187f, 0.0f, 1.0445312f};
const double TH1[5] = {0, 3374.0f, 3374.0f, 0.0f, 2256.0f};
const double Q2[5] = {0, 0.21893375f, 0.0f, 0.0f, 0.0f};
const double TH2[5] = {0, 2256.0f, 0.0f, 0.0f, 0.0f};
// critical enhancement
const double A1[5] = {0, 0.0892201f, 0.0835308f, 0.111573f, 0.2192f};
const double A2[5] = {0, -131.0f, -125.0f, -149.0f, -145.55f};  // K
const double A3[5] = {0, 0.00439672f, 0.00223744f, 0.000405959f, 0.00734512f};
const double A4[5] = {0, -1.50578e-5f, -8.23063e-6f, -1.28054e-5f, -2.8295e-5f};
const double A5[5] = {0, 0.0f, 0.0f, -0.000991898f, -0.00071599f};
const double BLOW[5] = {0, 0.18321f, 0.20798f, -0.1523f, 0.13804f};   // below the centre density
const double BHIGH[5] = {0, 0.18321f, 0.20798f, 0.16494f, 0.13804f};  // at or above it
const double B5C[5] = {0, 0.0f, 0.0f, 0.0f, 1.298e-6f};
const double TLIM[5] = {0, 265.0f, 265.0f, 265.0f, 307.0f};  // cut-off, K

// The column of the loaded fluid, 0 for a fluid without these correlations.
int column() {
    const std::string& name = FS.FLNAME[FS.IFLUID];
    if (name == "Air") return 1;
    if (name == "Nitrogen") return 2;
    if (name == "Argon") return 3;
    if (name == "Oxygen") return 4;
    return 0;
}

// One Planck-Einstein term u^2 e^u / (e^u - 1)^2 of the heat capacity, u = theta/T.
double einstein(double theta, double T) {
    const double u = theta / T;
    const double eu = std::exp(u);
    return u * u * eu / ((eu - 1.0) * (eu - 1.0));
}

}  // namespace

void AIRPARTS(double& LAM0, double& LAMI, double& LAMR, double& LAMC, double& ETA, double T, double D) {
    const int k = column();
    if (k == 0) STOPRUN(" *** AIRTRANS:  INVALID FLUID NAME *** ");

    // Collision integral of the reduced temperature, and the dilute-gas viscosity in mPa s.
    const double TS = T / EPSK[k];
    const double OMEGA =
        1.16145 / std::pow(TS, 0.14874) + 0.52487 * std::exp(-0.7732 * TS) + 2.16178 * std::exp(-2.43787 * TS);
    const double ETA0 = 2.669167e-5 * std::sqrt(WMR[k] * T) / (SIGMA[k] * SIGMA[k] * OMEGA);

    // Excess viscosity: the exponential of E less its zero-density limit.
    const double THETA = D / RHOC[k] - 1.0;
    const double E = G1[k] + G2[k] / T + (G3[k] + G4[k] / std::pow(T, 1.5)) * std::pow(D, 0.1) +
                     THETA * std::pow(D, 0.5) * (G5[k] + G6[k] / T + G7[k] / (T * T));
    const double ETAMPA = ETA0 + (std::exp(E) - std::exp(G1[k] + G2[k] / T)) / 1.0e4;
    ETA = ETAMPA / 1000.0;

    // Ideal-gas heat capacity (J/(mol K)) for the internal degrees of freedom; absent terms are skipped.
    double CPR = Q0[k];
    if (Q1[k] != 0.0) CPR += Q1[k] * einstein(TH1[k], T);
    if (Q2[k] != 0.0) CPR += Q2[k] * einstein(TH2[k], T);
    const double CP0 = 8.31434 * CPR;

    // Conductivity in mW/(m K): translational and internal dilute-gas parts (both from the dilute-gas viscosity),
    // the residual polynomial in density and the critical enhancement.
    LAM0 = RG[k] * 15000.0 * ETA0 / (4.0 * WMR[k]);
    const double FINT = F1[k] + F2[k] * TCR[k] / T;
    LAMI = FINT * 1000.0 * (CP0 - 2.5 * RG[k]) * ETA0 / WMR[k];
    LAMR = B1[k] * D + B2[k] * D * D + B3[k] * D * D * D + B4[k] * D * D * D * D + B5[k] * D * D * D * D * D;

    // Critical enhancement: symmetric in temperature about Tc, cut off at Tlim; a Gaussian in density around a
    // centre that moves with temperature, with its own width (and, for oxygen, a fifth-power term) below it.
    LAMC = 0.0;
    const double TP = std::fabs(T - TCR[k]) + TCR[k];
    if (TP < TLIM[k]) {
        double AMP = A1[k] / (TP + A2[k]) + A3[k] + A4[k] * TP;
        if (AMP < 0.0) AMP = 0.0;
        const double RHO0 = RHOC[k] + A5[k] * std::pow(TP - TCR[k], 1.5);
        const double DEL = D - RHO0;
        const double X = D < RHO0 ? BLOW[k] * DEL + B5C[k] * std::pow(DEL, 5) : BHIGH[k] * DEL;
        LAMC = AMP * 1000.0 * std::exp(-X * X);
    }
}

void AIRTRANS(double& LAMBDA, double& ETA, double T, double D) {
    double LAM0, LAMI, LAMR, LAMC;
    AIRPARTS(LAM0, LAMI, LAMR, LAMC, ETA, T, D);
    LAMBDA = LAM0 + LAMI + LAMR + LAMC;
}

double VISCTY(double T, double D) {
    if (TRNHAS("VISCOSITY")) return TRNETA(T, D);
    double LAMBDA = 0.0, ETA = 0.0;
    AIRTRANS(LAMBDA, ETA, T, D);
    return ETA;
}

double THCND(double T, double D) {
    if (TRNHAS("CONDUCTIVITY")) return TRNLAM(T, D) * 1000.0;
    if (FS.FLNAME[FS.IFLUID] == "Ammonia") return AMMTHC(T, D);
    double LAMBDA = 0.0, ETA = 0.0;
    AIRTRANS(LAMBDA, ETA, T, D);
    return LAMBDA;
}

double AMMTHC(double T, double D) {
    const double RHO = D * FS.WM[FS.IFLUID];  // kg/m3

    // Dilute gas and residual part, W/(m K).
    const double LAM0 = 0.03589 - 0.000175 * T + 4.551e-7 * T * T + 1.685e-10 * T * T * T - 4.828e-13 * T * T * T * T;
    const double LAMR =
        0.00016207 * RHO + 1.2038e-6 * RHO * RHO - 2.3139e-9 * RHO * RHO * RHO + 3.2749e-12 * RHO * RHO * RHO * RHO;

    // Critical enhancement from the scaled distance to the critical temperature 405.4 K; the sign of that distance
    // carries into each of its powers.
    const double PI = 3.14159265359;
    const double EPS = (T - 405.4) * (1.0 / 405.4);
    // The enhancement grows without bound towards 405.4 K at every density (as |EPS|^-0.61): exactly there its
    // limit is infinite, not the NaN of the zero and logarithm below.
    if (EPS == 0.0) return INFINITY;
    const double S = EPS < 0.0 ? -1.0 : 1.0;
    const double AEPS = std::fabs(EPS);
    const double ETA = (2.6 + 1.6 * EPS) * 1e-5;
    const double SLOPE = (2.18 - 0.12 / std::exp(17.8 * EPS)) * 100000.0;
    const double P1 = S * std::pow(AEPS, -1.24);
    const double P2 = S * std::pow(AEPS, 0.5);
    const double P3 = S * std::pow(AEPS, -0.63);
    const double W = 235.0 * 0.61 + 16.5 * std::log(AEPS);
    const double LAMC0 = 1.3803e-23 * 1.2 * T * T * SLOPE * SLOPE * 4.23e-9 * P1 * (1.0 + P2 / 0.7) /
                         (6.0 * PI * ETA * 1.34e-10 * P3 * (1.0 + P2));
    const double LAMCC = std::exp(-36.0 * EPS * EPS) * LAMC0;
    // A Lorentzian in density about 0.96 of 235 kg/m3; below 0.6 of it the enhancement falls off as the square of
    // the density.
    double LAMC;
    if (RHO >= 235.0 * 0.6) {
        LAMC = W * W * LAMCC / (W * W + (RHO - 235.0 * 0.96) * (RHO - 235.0 * 0.96));
    } else {
        const double DLO = 235.0 * 0.6 - 235.0 * 0.96;
        LAMC = W * W * LAMCC / (W * W + DLO * DLO) * RHO * RHO / ((235.0 * 0.6) * (235.0 * 0.6));
    }
    return (LAM0 + LAMR + LAMC) * 1000.0;
}

void TRNVERDICT(TransValue& v) {
    if (!v.given()) return;
    if (!std::isfinite(v.value))
        v.why = "ITS CORRELATION GIVES NO FINITE VALUE";
    else if (!(v.value > 0.0))
        v.why = "ITS CORRELATION GIVES NO POSITIVE VALUE";
    if (!v.given()) v.mark = TransValue::NONE;
}

TransValue VISCVAL(double T, double D) {
    if (TRNHAS("VISCOSITY")) return TRNETAV(T, D);
    TransValue v;
    v.value = VISCTY(T, D);
    TRNVERDICT(v);
    return v;
}

TransValue THCVAL(double T, double D) {
    TransValue v;
    if (TRNHAS("CONDUCTIVITY")) {
        v = TRNLAMV(T, D);
        v.value *= 1000.0;
        return v;
    }
    v.value = THCND(T, D);
    TRNVERDICT(v);
    return v;
}

bool HASVISC() { return TRNHAS("VISCOSITY") || column() != 0; }

bool HASTHCND() { return TRNHAS("CONDUCTIVITY") || column() != 0 || FS.FLNAME[FS.IFLUID] == "Ammonia"; }
