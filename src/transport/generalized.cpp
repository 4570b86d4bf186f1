// Generalized viscosity methods, their fluid-specific constants taken from the block of the TRANSPORT section.
// SI inside: T in K, rho in mol/m3, viscosity in Pa s.
#include "transport/generalized.h"

#include <cmath>
#include <vector>

#include "eos/fundeq.h"
#include "fluid/state.h"

namespace {

using Vec = std::vector<double>;
const Vec EMPTY;

const Vec& arr(const TransBlock& b, const char* name) {
    const Vec* v = b.find(name);
    return v ? *v : EMPTY;
}
double num(const TransBlock& b, const char* name, double fallback = 0.0) { return b.scalar(name, fallback); }

// The Lennard-Jones 12-6 collision integral (Neufeld, Janzen and Aziz 1972).
double omega22(double Tstar) {
    return 1.16145 * std::pow(Tstar, -0.14874) + 0.52487 * std::exp(-0.77320 * Tstar) +
           2.16178 * std::exp(-2.43787 * Tstar);
}

// ---- Chung, Ajlan, Lee and Starling, Ind. Eng. Chem. Res. (1988) (Chung-IECR-1988)
// A_i = a0_i + a1_i omega + a2_i mu_r^4 + a3_i kappa, i = 1..10.
constexpr double CHUNG_A[10][4] = {
    {6.32402, 50.41190, -51.68010, 1189.02000},   {0.12102e-2, -0.11536e-2, -0.62571e-2, 0.37283e-1},
    {5.28346, 254.20900, -168.48100, 3898.27000}, {6.62263, 38.09570, -8.46414, 31.41780},
    {19.74540, 7.63034, -14.35440, 31.52670},     {-1.89992, -12.53670, 4.98529, -18.15070},
    {24.27450, 3.44945, -11.29130, 69.34660},     {0.79716, 1.11764, 0.12348e-1, -4.11661},
    {-0.23816, 0.67695e-1, -0.81630, 4.02528},    {0.68629e-1, 0.34793, 0.59256, -0.72663}};

// ---- Bell and Laesecke (2016, Bell-PURDUE-2016-ETA): the crossover between the liquid and the vapour functions of
// the scaled residual entropy x is a logistic step of this steepness.
constexpr double RHOSR_STEEPNESS = 100.0;

}  // namespace

double eta_chung(const TransBlock& b, double T, double rho) {
    const double Tc = num(b, "T_critical"), Vc = 1e6 / num(b, "rhomolar_critical");  // cm3/mol
    const double Mg = 1000.0 * num(b, "molar_mass"), om = num(b, "acentric"), kap = num(b, "kappa");
    const double mur = 131.3 * num(b, "dipole_moment_D") / std::sqrt(Vc * Tc), mur4 = mur * mur * mur * mur;
    const double Fc = 1.0 - 0.2756 * om + 0.059035 * mur4 + kap;
    double A[10];
    for (int i = 0; i < 10; ++i) A[i] = CHUNG_A[i][0] + CHUNG_A[i][1] * om + CHUNG_A[i][2] * mur4 + CHUNG_A[i][3] * kap;
    const double Ts = T / (Tc / 1.2593);
    const double Om =
        omega22(Ts) - 6.435e-4 * std::pow(Ts, 0.14874) * std::sin(18.0323 * std::pow(Ts, -0.76830) - 7.27371);
    const double Vc23 = std::cbrt(Vc * Vc);
    const double eta0 = 4.0785e-5 * std::sqrt(Mg * T) / (Vc23 * Om) * Fc;  // poise
    const double Y = rho / 1e6 * Vc / 6.0;
    if (!(Y > 0.0)) return eta0 / 10.0;
    const double G1 = (1.0 - 0.5 * Y) / ((1.0 - Y) * (1.0 - Y) * (1.0 - Y));
    const double G2 = (A[0] * (1.0 - std::exp(-A[3] * Y)) / Y + A[1] * G1 * std::exp(A[4] * Y) + A[2] * G1) /
                      (A[0] * A[3] + A[1] + A[2]);
    const double etak = eta0 * (1.0 / G2 + A[5] * Y);
    const double etap =
        36.344e-6 * std::sqrt(Mg * Tc) / Vc23 * A[6] * Y * Y * G2 * std::exp(A[7] + A[8] / Ts + A[9] / (Ts * Ts));
    return (etak + etap) / 10.0;
}

double eta_rhosr(const TransBlock& b, double T, double rho) {
    const int i = b.slot;
    const double sig = num(b, "sigma_eta") * 1e9;  // nm
    const double eta0 = 26.692e-9 * std::sqrt(FS.WM[i] * T) / (sig * sig * omega22(T / num(b, "epsilon_over_k")));
    double sr = 0.0;  // residual molar entropy, J/(mol K)
    const double tau = FS.TC[i] / T, del = rho / 1000.0 / FS.DC[i];
    if (del > 0.0 && i != FS.IFLUID) {  // a fluid evaluated in its own slot, the active one staying as it is
        double A[7] = {};
        FUNDOF(i, tau, del, A);
        sr = FS.R[i] * 1000.0 * (A[4] - A[0]);
    } else if (del > 0.0) {
        const int ierr = FS.IERR;
        double a = 0.0, at = 0.0;
        FUNDEQ(a, 1, 0, 0, tau, del);
        FUNDEQ(at, 1, 1, 0, tau, del);
        FS.IERR = ierr;
        sr = FS.R[i] * 1000.0 * (at - a);
    }
    const double x = rho * sr / num(b, "rhosr_critical");
    const double psi = 1.0 / (1.0 + std::exp(-RHOSR_STEEPNESS * (x - num(b, "x_crossover"))));
    auto cubic = [x](const Vec& c) { return c.size() < 4 ? 0.0 : c[0] + x * (c[1] + x * (c[2] + x * c[3])); };
    const double star = std::exp(psi * cubic(arr(b, "c_liq")) + (1.0 - psi) * cubic(arr(b, "c_vap")));
    return (1.0 + num(b, "C") * (star - 1.0)) * eta0;
}

double eta0_powers_tstar(const TransBlock& b, double T) {
    const Vec &a = arr(b, "a"), &t = arr(b, "t");
    const double Ts = T / num(b, "T_reducing");
    double s = 0.0;
    for (size_t k = 0; k < a.size() && k < t.size(); ++k) s += a[k] * std::pow(Ts, t[k]);
    return num(b, "C") * std::sqrt(T) / s;
}
