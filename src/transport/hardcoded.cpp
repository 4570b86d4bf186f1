// Fluid-specific transport correlations with the coefficients their papers print (as TRANSPORT.md of the data
// gives them), one table per correlation. SI inside: T in K, rho in mol/m3, mass density in kg/m3.
#include "transport/hardcoded.h"

#include <cmath>

#include "fluid/state.h"

namespace {

// The mass density (kg/m3) of the fluid whose file gave the block.
double mass_density(const TransBlock& b, double rho) { return rho * FS.WM[b.slot] / 1000.0; }

// ---- higher-order viscosity terms of the aromatic and n-alkane reference correlations
// Each is reduced by the correlation's own critical temperature (K) and mass density (kg/m3).

// Benzene: Avgeri et al., J. Phys. Chem. Ref. Data 43 (2014) 033103 (Avgeri-JPCRD-2014-Benzene).
struct Benzene {
    double Tc, rhoc, c[9];
};
constexpr Benzene BENZENE = {
    562.02, 304.792, {-9.98945, 86.06260, 2.74872, 1.11130, -1.0, -134.1330, -352.473, 6.60989, 88.4174}};

// Toluene: Avgeri et al., J. Phys. Chem. Ref. Data 44 (2015) 033101 (Avgeri-JPCRD-2015-Toluene).
struct Toluene {
    double Tc, rhoc, c[6];
};
constexpr Toluene TOLUENE = {591.75, 291.987, {19.919216, -2.6557905, -135.904211, -7.9962719, -11.014795, -10.113817}};

// n-Hexane: Michailidou et al., J. Phys. Chem. Ref. Data 42 (2013) 033104 (Michailidou-JPCRD-2013-Hexane);
// c1, c2, c5 in Pa s.
struct Hexane {
    double Tc, rhoc, c[9];
};
constexpr Hexane HEXANE = {507.82,
                           233.182,
                           {2.53402335e-6, -9.724061002e-6, 0.469437316, 158.5571631, 72.42916856e-6, 10.60751253,
                            8.628373915, -6.61346441, -2.212724566}};

// n-Heptane: Michailidou et al., J. Phys. Chem. Ref. Data 43 (2014) 023103 (Michailidou-JPCRD-2014-Heptane);
// c1 to c4 in Pa s.
struct Heptane {
    double Tc, rhoc, c[8];
};
constexpr Heptane HEPTANE = {
    540.13, 232.0, {22.15000e-6, -15.00870e-6, 3.71791e-6, 77.72818e-6, 9.73449, 9.51900, -6.34076, -2.51909}};

// ---- heavy water: IAPWS release R4-84 on the viscosity and thermal conductivity of heavy water substance
// (revised 2007, IAPWS-D2O-2007-Transport), reduced by 643.847 K and 358 kg/m3.
constexpr double D2O_T = 643.847, D2O_RHO = 358.0;
constexpr double D2O_ETA = 55.2651e-6;  // Pa s
constexpr double D2O_A[4] = {1.000000, 0.940695, 0.578377, -0.202044};
struct D2OTerm {
    int i, j;
    double B;
};
constexpr D2OTerm D2O_B[] = {{0, 0, 0.4864192},   {1, 0, -0.2448372},   {2, 0, -0.8702035},  {3, 0, 0.8716056},
                             {4, 0, -1.051126},   {5, 0, 0.3458395},    {0, 1, 0.3509007},   {1, 1, 1.315436},
                             {2, 1, 1.297752},    {3, 1, 1.353448},     {0, 2, -0.2847572},  {1, 2, -1.037026},
                             {2, 2, -1.287846},   {5, 2, -0.02148229},  {0, 3, 0.07013759},  {1, 3, 0.4660127},
                             {2, 3, 0.2292075},   {3, 3, -0.4857462},   {0, 4, 0.01641220},  {1, 4, -0.02884911},
                             {3, 4, 0.1607171},   {5, 4, -0.009603846}, {0, 5, -0.01163815}, {1, 5, -0.008239587},
                             {5, 5, 0.004559914}, {3, 6, -0.003886659}};
// conductivity: lambda = 0.742128e-3 W/(m K) times the sum of a dilute gas (a polynomial in T-bar), a background in
// rho-bar, an empirical near-critical part and a liquid correction
constexpr double D2O_LAM = 0.742128e-3;                                         // W/(m K)
constexpr double D2O_L0[6] = {1.0, 37.3223, 22.5485, 13.0465, 0.0, -2.60735};   // powers 0 to 5 of T-bar
constexpr double D2O_BE[5] = {-167.310, 483.656, -191.039, 73.0358, -7.57467};  // B_e, then powers 1 to 4 of rho-bar
constexpr double D2O_B0 = -2.506;                                               // B_e (1 - exp(B_0 rho-bar))
struct D2OCritical {
    double C1, C2, T1, T2, R1, R2, R3, rho3, tauc, a3, b3, a4, b4, D1, D2, p1, rhol;
};
// f1 = exp(T1 Tb + T2 Tb^2), f2 = exp(R1 (rb - 1)^2) + R2 exp(R3 (rb - rho3)^2), tau = Tb/(|Tb - tauc| + tauc),
// f3 = 1 + exp(a3 (tau - 1) + b3), f4 = 1 + exp(a4 (tau - 1) + b4);
// near-critical part C1 f1 f2 [1 + f2^2 (D1 f1^4/f3 + D2 f2/f4)], liquid part C2 f1^p1 [1 - exp(-(rb/rhol)^10)]
constexpr D2OCritical D2O_CRIT = {35429.6,  -741.112, 0.144847, -5.64493, -2.80000, -0.080738543,
                                  -17.9430, 0.125698, 1.1,      60.0,     20.0,     100.0,
                                  15.0,     5000.0e6, 3.5,      1.2,      2.5};

// ---- xylenes: complete viscosities in micropascal seconds, density in mol/dm3
// Dilute gas and initial density, of the same form and constants for all three (as evaluated for the data's check
// values): ln S = -1.4933 + 473.2/T - 57033/T^2, eta0 = C0 sqrt(T)/S, eta1 = (13.2814 - 10862.4/T +
// 1664060/T^2) rho.
constexpr double XYL_S[3] = {-1.4933, 473.2, -57033.0};
constexpr double XYL_B[3] = {13.2814, -10862.4, 1664060.0};

// o-xylene (Cao et al. 2016, Cao-JPCRD-2016-oxylene) and m-xylene (Cao et al. 2016, Cao-JPCRD-2016-mxylene): residual
// part f = (D1 + E1 Tr^-k1) rr^n1 + D2 rr^n2 + E3 rr^n3 / Tr^k3
// + (D4 rr + E4 Tr) rr^n4 + D5 rr^n5, times rr^(2/3) sqrt(Tr).
struct OMXylene {
    double C0, Tc, rhoc;  // Tc in K, rhoc in mol/dm3
    double D[5], E1, E3, E4, n[5], k1, k3;
};
constexpr OMXylene OXYLENE = {0.22225,    630.259,     2.6845,   {-2.05581e-3, 2.38762, 0, 10.4497, 15.9587},
                              2.65651e-3, 1.77616e-12, -18.2446, {10.3, 3.3, 25, 0.7, 0.4},
                              0.8,        4.4};
constexpr OMXylene MXYLENE = {0.22115,  616.89,      2.665,    {-0.268950, -0.0290018, 0, 14.7728, 17.1128},
                              0.320971, 1.72866e-10, -18.9852, {6.8, 3.3, 22.0, 0.6, 0.4},
                              0.3,      3.2};

// p-xylene (Balogun et al. 2015, Balogun-JPCRD-2015-pxylene): residual part
// rr^(2/3) (s1 + s2/sqrt(Tr)) with s1, s2 sums of powers of rr.
constexpr double PXYL_C0 = 0.22005, PXYL_TC = 616.168, PXYL_RHOC = 2.69392;
struct PowerTerm {
    double c, e;
};
constexpr PowerTerm PXYL_S1[] = {{122.919, 1.5}, {-282.329, 2}, {279.348, 3},
                                 {-146.776, 4},  {28.361, 5},   {-0.004585, 11}};
constexpr PowerTerm PXYL_S2[] = {{15.337, 1.5}, {-0.0004382, 11}, {0.00002307, 15}};

// Dilute gas plus initial density of a xylene, micropascal seconds.
double xylene_dilute(double C0, double T, double rhoh) {
    const double lnS = XYL_S[0] + XYL_S[1] / T + XYL_S[2] / (T * T);
    return C0 * std::sqrt(T) / std::exp(lnS) + (XYL_B[0] + XYL_B[1] / T + XYL_B[2] / (T * T)) * rhoh;
}

double om_xylene(const OMXylene& x, double T, double rho) {
    const double rhoh = rho / 1000.0, Tr = T / x.Tc, rr = rhoh / x.rhoc;
    double f = 0.0;
    if (rr > 0.0)
        f = (x.D[0] + x.E1 * std::pow(Tr, -x.k1)) * std::pow(rr, x.n[0]) + x.D[1] * std::pow(rr, x.n[1]) +
            x.E3 * std::pow(rr, x.n[2]) / std::pow(Tr, x.k3) + (x.D[3] * rr + x.E4 * Tr) * std::pow(rr, x.n[3]) +
            x.D[4] * std::pow(rr, x.n[4]);
    const double res = std::cbrt(rr * rr) * std::sqrt(Tr) * f;
    return 1e-6 * (xylene_dilute(x.C0, T, rhoh) + res);
}

}  // namespace

double etah_benzene(const TransBlock& b, double T, double rho) {
    const Benzene& k = BENZENE;
    const double* c = k.c;
    const double Tr = T / k.Tc, rr = mass_density(b, rho) / k.rhoc;
    const double s = c[0] * rr * rr + c[1] * rr / (c[2] + c[3] * Tr + c[4] * rr) +
                     (c[5] * rr + c[6] * rr * rr) / (c[7] + c[8] * rr * rr);
    return 1e-6 * std::cbrt(rr * rr) * std::sqrt(Tr) * s;
}

double etah_toluene(const TransBlock& b, double T, double rho) {
    const Toluene& k = TOLUENE;
    const double* c = k.c;
    const double Tr = T / k.Tc, rr = mass_density(b, rho) / k.rhoc, r2 = rr * rr;
    const double s = (c[0] * rr + c[1] * r2 * r2) / Tr + c[2] * r2 * rr / (r2 + c[3] + c[4] * Tr) + c[5] * rr;
    return 1e-6 * std::cbrt(r2) * std::sqrt(Tr) * s;
}

double etah_hexane(const TransBlock& b, double T, double rho) {
    const Hexane& k = HEXANE;
    const double* c = k.c;
    const double Tr = T / k.Tc, rr = mass_density(b, rho) / k.rhoc, r2 = rr * rr;
    const double s = c[0] / Tr + c[1] / (c[2] + Tr + c[3] * r2) +
                     c[4] * (1.0 + rr) / (c[5] + c[6] * Tr + c[7] * rr + r2 + c[8] * rr * Tr);
    return std::cbrt(r2) * std::sqrt(Tr) * s;
}

double etah_heptane(const TransBlock& b, double T, double rho) {
    const Heptane& k = HEPTANE;
    const double* c = k.c;
    const double Tr = T / k.Tc, rr = mass_density(b, rho) / k.rhoc, r2 = rr * rr;
    const double s =
        c[0] * rr + c[1] * r2 + c[2] * r2 * rr + c[3] * rr / (c[4] + c[5] * Tr + c[6] * rr + r2 + c[7] * rr * Tr);
    return std::cbrt(r2) * std::sqrt(Tr) * s;
}

double eta_heavywater(const TransBlock& b, double T, double rho) {
    const double Tb = T / D2O_T, rb = mass_density(b, rho) / D2O_RHO;
    const double mu0 = std::sqrt(Tb) / (D2O_A[0] + D2O_A[1] / Tb + D2O_A[2] / (Tb * Tb) + D2O_A[3] / (Tb * Tb * Tb));
    const double x = 1.0 / Tb - 1.0, y = rb - 1.0;
    double s = 0.0;
    for (const D2OTerm& t : D2O_B) s += t.B * std::pow(x, t.i) * std::pow(y, t.j);
    return D2O_ETA * mu0 * std::exp(rb * s);
}

double lam_heavywater(const TransBlock& b, double T, double rho) {
    const D2OCritical& k = D2O_CRIT;
    const double Tb = T / D2O_T, rb = mass_density(b, rho) / D2O_RHO;
    double l0 = 0.0;
    for (int i = 5; i >= 0; --i) l0 = l0 * Tb + D2O_L0[i];
    const double dl = D2O_BE[0] * (1.0 - std::exp(D2O_B0 * rb)) +
                      rb * (D2O_BE[1] + rb * (D2O_BE[2] + rb * (D2O_BE[3] + rb * D2O_BE[4])));
    const double f1 = std::exp(k.T1 * Tb + k.T2 * Tb * Tb);
    const double f2 = std::exp(k.R1 * (rb - 1.0) * (rb - 1.0)) + k.R2 * std::exp(k.R3 * (rb - k.rho3) * (rb - k.rho3));
    const double tau = Tb / (std::fabs(Tb - k.tauc) + k.tauc);
    const double f3 = 1.0 + std::exp(k.a3 * (tau - 1.0) + k.b3);
    const double f4 = 1.0 + std::exp(k.a4 * (tau - 1.0) + k.b4);
    const double f14 = f1 * f1 * f1 * f1;
    const double dlc = k.C1 * f1 * f2 * (1.0 + f2 * f2 * (k.D1 * f14 / f3 + k.D2 * f2 / f4));
    const double dll = k.C2 * std::pow(f1, k.p1) * (1.0 - std::exp(-std::pow(rb / k.rhol, 10.0)));
    return D2O_LAM * (l0 + dl + dlc + dll);
}

double eta_oxylene(const TransBlock&, double T, double rho) { return om_xylene(OXYLENE, T, rho); }

double eta_mxylene(const TransBlock&, double T, double rho) { return om_xylene(MXYLENE, T, rho); }

double eta_pxylene(const TransBlock&, double T, double rho) {
    const double rhoh = rho / 1000.0, Tr = T / PXYL_TC, rr = rhoh / PXYL_RHOC;
    double s1 = 0.0, s2 = 0.0;
    if (rr > 0.0) {
        for (const PowerTerm& t : PXYL_S1) s1 += t.c * std::pow(rr, t.e);
        for (const PowerTerm& t : PXYL_S2) s2 += t.c * std::pow(rr, t.e);
    }
    const double res = std::cbrt(rr * rr) * (s1 + s2 / std::sqrt(Tr));
    return 1e-6 * (xylene_dilute(PXYL_C0, T, rhoh) + res);
}

double lamc_none(const TransBlock&, double, double) { return 0.0; }
