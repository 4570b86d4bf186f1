// Evaluators of the published transport correlations, one per family of formula, driven by the constants of the
// loaded fluid's TRANSPORT section. Inside, everything is SI: T in K, molar density rho in mol/m3, mass density in
// kg/m3, viscosity in Pa s, conductivity in W/(m K). The fluid-specific forms carry the coefficients their papers
// print, as tables below; the other families take all their constants from the file.
#include "transport/families.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "eos/fundeq.h"
#include "fluid/ancillary.h"
#include "fluid/idgas.h"
#include "fluid/state.h"
#include "fluid/transdata.h"
#include "transport/generalized.h"
#include "transport/hardcoded.h"
#include "transport/seams.h"

int VISMODEL = 0;

namespace {

using Vec = std::vector<double>;
constexpr double PI = std::numbers::pi;
constexpr double AVOGADRO = 6.02214129e23;   // 1/mol, as the correlations were evaluated with
constexpr double BOLTZMANN = 1.3806488e-23;  // J/K

const Vec EMPTY;

// The correlations of the fluid in a slot, and the slot a block belongs to: the one its file was read into (a block
// made here for a single evaluation names its slot itself).
const TransData& data(int slot) { return TRDATA[slot]; }
int slot_of(const TransBlock& b) { return b.slot; }

const Vec& arr(const TransBlock& b, const char* name) {
    const Vec* v = b.find(name);
    return v ? *v : EMPTY;
}
double num(const TransBlock& b, const char* name, double fallback = 0.0) { return b.scalar(name, fallback); }

// x^t with an integer-valued t done by multiplication, so that a negative base keeps its sign.
double power(double x, double t) {
    if (t == std::floor(t) && std::fabs(t) < 64) {
        double r = 1.0, b = t < 0 ? 1.0 / x : x;
        for (int k = 0, n = static_cast<int>(std::fabs(t)); k < n; ++k) r *= b;
        return r;
    }
    return std::pow(x, t);
}

// sum of a_i x^t_i over the arrays a and t of a block
double powsum(const Vec& a, const Vec& t, double x) {
    double s = 0.0;
    for (size_t i = 0; i < a.size() && i < t.size(); ++i) s += a[i] * power(x, t[i]);
    return s;
}

// ---- what the correlations need from the equation of state of the active slot

struct Eos {
    double T = 0, rho = 0, R = 0, tau = 0, del = 0;
    double a00 = 0, a01 = 0, a10 = 0, a20 = 0, a11 = 0, a02 = 0;     // delta^i tau^j d^(i+j) alpha_r, scaled
    double cp0R = 0;                                                 // ideal-gas cp / R
    double prho() const { return R * T * (1.0 + 2.0 * a10 + a20); }  // (dp/drho)_T, Pa m3/mol
    double pT() const { return rho * R * (1.0 + a10 - a11); }        // (dp/dT)_rho, Pa/K
    double p() const { return rho * R * T * (1.0 + a10); }
    double cv0() const { return R * (cp0R - 1.0); }
    double cv() const { return cv0() - R * a02; }
    double cp() const {
        const double x = 1.0 + a10 - a11;
        return cv() + R * x * x / (1.0 + 2.0 * a10 + a20);
    }
    double sres() const { return R * (a01 - a00); }
};

// The equation of state of the fluid in `slot` at (T, rho). The active slot's is evaluated as every property is;
// another slot's (the reference fluid of corresponding states) without making it active, and without its ideal-gas
// heat capacity, which no correlation of a reference fluid needs (cp0R is NaN there).
Eos eos_of(int slot, double T, double rho) {
    const int ierr = FS.IERR;
    Eos e;
    e.T = T;
    e.rho = rho;
    e.R = FS.R[slot] * 1000.0;
    e.tau = FS.TC[slot] / T;
    e.del = rho / 1000.0 / FS.DC[slot];
    if (slot != FS.IFLUID) {
        double A[7] = {};
        if (e.del > 0.0 && e.tau > 0.0) FUNDOF(slot, e.tau, e.del, A);
        e.a00 = A[0], e.a10 = A[1], e.a20 = A[2], e.a01 = A[4], e.a02 = A[5], e.a11 = A[6];
        e.cp0R = std::nan("");
        return e;
    }
    if (e.del > 0.0) {
        FUNDEQ(e.a00, 1, 0, 0, e.tau, e.del);
        FUNDEQ(e.a01, 1, 1, 0, e.tau, e.del);
        FUNDEQ(e.a10, 1, 0, 1, e.tau, e.del);
        FUNDEQ(e.a20, 1, 0, 2, e.tau, e.del);
        FUNDEQ(e.a11, 1, 1, 1, e.tau, e.del);
        FUNDEQ(e.a02, 1, 2, 0, e.tau, e.del);
    }
    IDGAS(0, T, e.cp0R);
    FS.IERR = ierr;
    return e;
}
Eos eos(const TransBlock& b, double T, double rho) { return eos_of(slot_of(b), T, rho); }

// The constants of the fluid a block belongs to.
double molar_mass(const TransBlock& b) { return FS.WM[slot_of(b)] / 1000.0; }   // kg/mol
double gas_constant(const TransBlock& b) { return FS.R[slot_of(b)] * 1000.0; }  // J/(mol K)
double tc_eos(const TransBlock& b) { return FS.TC[slot_of(b)]; }
double rhoc_eos(const TransBlock& b) { return FS.DC[slot_of(b)] * 1000.0; }  // mol/m3

// ---- what an evaluation is worth: the model for the state, its published range, and refusals

// Set by an evaluator whose own test finds that its correlation has no value at the state (a density beyond a
// pole, a state it cannot map), which then returns NaN; read and cleared by the entry points at the end. The
// text completes the note " *** VISCOSITY OF <fluid> LEFT BLANK: <text> ***".
const char* refusal = nullptr;
double refuse(const char* why) {
    if (!refusal) refusal = why;
    return std::nan("");
}
// Set by a model whose value is an estimate rather than a published correlation; read and cleared as `refusal`.
bool estimated = false;
// Why the last viscosity or conductivity of the entry points has no value, as the check of a corresponding-states
// model's conformal state words it (TRNFAULT); empty when it has one or where the evaluator gave `refusal`.
std::string FAULT;

// The viscosity model the evaluators of each slot use (0 for the first), set for the time of one evaluation.
int vmodel_of[MAXSLOT + 1] = {};
int vmodel(int slot) { return vmodel_of[slot] > 0 ? vmodel_of[slot] : 1; }
const TransBlock* vblock(int slot, const char* part) { return data(slot).block("VISCOSITY", part, vmodel(slot)); }

struct UseModel {
    int slot, saved;
    UseModel(int s, int m) : slot(s), saved(vmodel_of[s]) { vmodel_of[slot] = m; }
    ~UseModel() { vmodel_of[slot] = saved; }
    UseModel(const UseModel&) = delete;
    UseModel& operator=(const UseModel&) = delete;
};

// The published range of a model as its VALIDITY block states it; an unstated bound does not limit.
struct Range {
    double Tmin = -INFINITY, Tmax = INFINITY, pmax = INFINITY;
    bool stated = false;  // the source states at least one bound
};
Range range_of(int slot, const char* prop, int model) {
    Range r;
    if (const TransBlock* v = data(slot).block(prop, "VALIDITY", model)) {
        r.Tmin = v->scalar("Tmin", -INFINITY);
        r.Tmax = v->scalar("Tmax", INFINITY);
        r.pmax = v->scalar("pmax", INFINITY);
        r.stated = std::isfinite(r.Tmin) || std::isfinite(r.Tmax) || std::isfinite(r.pmax);
    }
    return r;
}

// The pressure (Pa) of the homogeneous fluid in `slot` at (T, rho), asked only where a range limits it.
double pressure(int slot, double T, double rho) {
    if (!(rho > 0.0)) return 0.0;
    if (slot != FS.IFLUID) return eos_of(slot, T, rho).p();
    const int ierr = FS.IERR;
    double a10 = 0.0;
    FUNDEQ(a10, 1, 0, 1, FS.TC[slot] / T, rho / 1000.0 / FS.DC[slot]);
    FS.IERR = ierr;
    return rho * FS.R[slot] * 1000.0 * T * (1.0 + a10);
}

// Which bound of the range the state of the fluid in `slot` passes (NONE inside it), and that bound in K or MPa.
TransValue::Mark outside(const Range& r, int slot, double T, double rho, double& bound) {
    if (T < r.Tmin) return bound = r.Tmin, TransValue::BELOW_T;
    if (T > r.Tmax) return bound = r.Tmax, TransValue::ABOVE_T;
    if (std::isfinite(r.pmax) && pressure(slot, T, rho) > r.pmax) return bound = r.pmax / 1e6, TransValue::ABOVE_P;
    return TransValue::NONE;
}

// The model of a property of the fluid in `slot` for the state: the first whose stated range covers it, else the
// first (or, for the active fluid, the viscosity model the test seam names, where the file has it).
int model_for(int slot, const char* prop, double T, double rho) {
    const int n = data(slot).models(prop);
    if (slot == FS.IFLUID && VISMODEL > 0 && VISMODEL <= n && std::string_view(prop) == "VISCOSITY") return VISMODEL;
    for (int m = 1; n > 1 && m <= n; ++m) {
        const Range r = range_of(slot, prop, m);
        double bound = 0.0;
        if (r.stated && outside(r, slot, T, rho, bound) == TransValue::NONE) return m;
    }
    return 1;
}

// ---- viscosity: dilute gas

// The Lennard-Jones 12-6 collision integral (Neufeld, Janzen and Aziz).
double omega22(double Tstar) {
    return 1.16145 * std::pow(Tstar, -0.14874) + 0.52487 * std::exp(-0.77320 * Tstar) +
           2.16178 * std::exp(-2.43787 * Tstar);
}

double eta0_collision(const TransBlock& b, double T) {
    const double sig = num(b, "sigma_eta") * 1e9, lnT = std::log(T / num(b, "epsilon_over_k"));
    const double S = std::exp(powsum(arr(b, "a"), arr(b, "t"), lnT));
    return num(b, "C") * std::sqrt(num(b, "molar_mass") * 1000.0 * T) / (sig * sig * S);
}

double eta0_kinetic(const TransBlock& b, double T) {
    const double sig = num(b, "sigma_eta") * 1e9;
    return 26.692e-9 * std::sqrt(molar_mass(b) * 1000.0 * T) / (sig * sig * omega22(T / num(b, "epsilon_over_k")));
}

double eta0_powers_T(const TransBlock& b, double T) { return powsum(arr(b, "a"), arr(b, "t"), T); }

double eta0_powers_Tr(const TransBlock& b, double T) {
    return powsum(arr(b, "a"), arr(b, "t"), T / num(b, "T_reducing"));
}

// Friend, Ingham and Ely: 1/Omega as a sum of powers of T/245 K (the methane conductivity uses it with 174 K).
const double FRIEND_C[9] = {-3.0328138281, 16.918880086,  -37.189364917, 41.288861858,    -24.615921140,
                            8.9488430959,  -1.8739245042, 0.20966101390, -9.6570437074e-3};
double friend_sum(double Ts) {
    double s = 0.0;
    for (int i = 1; i <= 9; ++i) s += FRIEND_C[i - 1] * std::pow(Ts, (i - 4) / 3.0);
    return s;
}

double eta0_ethane(const TransBlock&, double T) {
    const double Ts = T / 245.0;
    return 12.0085e-6 * std::sqrt(Ts) * friend_sum(Ts);
}

double eta0_cyclohexane(const TransBlock&, double T) {
    const double S = std::exp(-1.5093 + 364.87 / T - 39537.0 / (T * T));
    return 0.19592e-6 * std::sqrt(T) / S;
}

const double CO2_A[7] = {1749.354893188350, -369.069300007128, 5423856.34887691, -2.21283852168356,
                         -269503.247933569, 73145.021531826,   5.34368649509278};
double eta0_co2(const TransBlock&, double T) {
    const double t3 = std::cbrt(T);
    const double D = CO2_A[0] + CO2_A[1] * std::pow(T, 1.0 / 6.0) + CO2_A[2] * std::exp(CO2_A[3] * t3) +
                     (CO2_A[4] + CO2_A[5] * t3) / std::exp(t3) + CO2_A[6] * std::sqrt(T);
    return 1.0055e-3 * std::sqrt(T) / D;
}

// ---- viscosity: initial density

double eta1_rainwater(const TransBlock& b, double T, double rho, double eta0) {
    const double sig = num(b, "sigma_eta");
    const double Bstar = powsum(arr(b, "b"), arr(b, "t"), T / num(b, "epsilon_over_k"));
    return eta0 * AVOGADRO * sig * sig * sig * Bstar * rho;
}

double eta1_empirical(const TransBlock& b, double T, double rho, double) {
    const Vec &n = arr(b, "n"), &d = arr(b, "d"), &t = arr(b, "t");
    const double dr = rho / num(b, "rhomolar_reducing", 1.0), tr = num(b, "T_reducing", 1.0) / T;
    double s = 0.0;
    for (size_t i = 0; i < n.size(); ++i) s += n[i] * power(dr, d[i]) * power(tr, t[i]);
    return s;
}

// ---- viscosity: residual (higher-order) part

// Modified Batschinski-Hildebrand: a sum of powers with exponentials exp(+gamma delta^l), and a free-volume term
// that is left out when all its coefficients are zero (it would be 0 times a pole at delta = delta_0).
double etah_mbh(const TransBlock& b, double T, double rho) {
    const double dl = rho / num(b, "rhomolar_reduce"), tu = num(b, "T_reduce") / T;
    const Vec &a = arr(b, "a"), &d1 = arr(b, "d1"), &t1 = arr(b, "t1"), &g = arr(b, "gamma"), &l = arr(b, "l");
    double S = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        S += a[i] * power(dl, d1[i]) * power(tu, t1[i]) * std::exp(g[i] * power(dl, l[i]));
    const Vec &f = arr(b, "f"), &d2 = arr(b, "d2"), &t2 = arr(b, "t2");
    double F = 0.0;
    bool any = false;
    for (size_t j = 0; j < f.size(); ++j) {
        any = any || f[j] != 0.0;
        F += f[j] * power(dl, d2[j]) * power(tu, t2[j]);
    }
    if (!any) return S;
    const double d0 = powsum(arr(b, "g"), arr(b, "h"), tu) / powsum(arr(b, "p"), arr(b, "q"), tu);
    // The free volume, delta_0 - delta, is what the term divides by: at and beyond the close-packed density
    // delta_0 there is none, and the sum has no physical value (near it, it grows without bound).
    if (!(d0 > 0.0 && dl < d0)) return refuse("DENSITY BEYOND THE FREE-VOLUME LIMIT OF ITS CORRELATION");
    return S + F * (1.0 / (d0 - dl) - 1.0 / d0);
}

// The density (mol/m3) of the pole of the free-volume term at T, delta' = delta'_0: infinite where the term is
// left out or its pole lies at no positive density.
double mbh_pole(const TransBlock& b, double T) {
    bool any = false;
    for (double f : arr(b, "f")) any = any || f != 0.0;
    const double tu = num(b, "T_reduce") / T;
    const double d0 = any ? powsum(arr(b, "g"), arr(b, "h"), tu) / powsum(arr(b, "p"), arr(b, "q"), tu) : 0.0;
    return d0 > 0.0 ? d0 * num(b, "rhomolar_reduce") : INFINITY;
}

// Friction theory: the viscosity from the repulsive and attractive parts of the pressure (in bar).
double etah_friction(const TransBlock& b, double T, double rho) {
    const double tu = num(b, "T_reduce") / T;
    const double psi1 = std::exp(tu) - num(b, "c1"), psi2 = std::exp(tu * tu) - num(b, "c2");
    auto kappa = [&](const char* name, double n) {
        const Vec& A = arr(b, name);
        if (A.size() < 3) return 0.0;
        return (A[0] + A[1] * psi1 + A[2] * psi2) * power(tu, n);
    };
    const Eos e = eos(b, T, rho);
    const double p = e.p() / 1e5, pr = T * e.pT() / 1e5, pa = p - pr, pid = rho * e.R * T / 1e5, dpr = pr - pid;
    const double Nrr = num(b, "Nrr");
    return kappa("Aa", num(b, "Na")) * pa + kappa("Ar", num(b, "Nr")) * dpr + kappa("Ai", 1.0) * pid +
           kappa("Aaa", num(b, "Naa")) * pa * pa + kappa("Adrdr", Nrr) * dpr * dpr + kappa("Arr", Nrr) * pr * pr +
           kappa("Aii", num(b, "Nii")) * pid * pid + kappa("Arrr", num(b, "Nrrr")) * pr * pr * pr +
           kappa("Aaaa", num(b, "Naaa")) * pa * pa * pa;
}

// Muzny, Huber and Kazakov (normal hydrogen; used with the parahydrogen density as well).
const double H2_C[6] = {6.43449673e-6, 4.56334068e-2, 2.32797868e-1, 9.58326120e-1, 1.27941189e-1, 3.63576595e-1};
double etah_hydrogen(const TransBlock& b, double T, double rho) {
    const double Tr = T / 33.145, rr = rho * molar_mass(b) / 90.909090909;
    const double r2 = rr * rr;
    return H2_C[0] * r2 *
           std::exp(H2_C[1] * Tr + H2_C[2] / Tr + H2_C[3] * r2 / (H2_C[4] + Tr) + H2_C[5] * r2 * r2 * r2);
}

// Friend, Ingham and Ely: a rational function of delta and tau; the methane conductivity uses the same shape.
struct Rational {
    double g[11];
    double scale, rhored, Tred;
};
const int RAT_R[11] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 1, 1};
const double RAT_S[11] = {0, 1, 0, 1, 1.5, 0, 2, 0, 1, 0, 1};
double rational(const Rational& c, double T, double rho) {
    const double d = rho / c.rhored, t = c.Tred / T;
    double N = 0.0, D = 0.0;
    for (int i = 0; i < 11; ++i) (i < 9 ? N : D) += c.g[i] * power(d, RAT_R[i]) * std::pow(t, RAT_S[i]);
    // Its denominator falls through zero at high density (ethane near 22.6 mol/dm3): there and beyond, no value.
    if (!(1.0 + D > 0.0)) return refuse("DENSITY BEYOND THE POLE OF ITS CORRELATION");
    return c.scale * N / (1.0 + D);
}
const Rational ETHANE_ETAH = {{0.47177003, -0.23950311, 0.39808301, -0.27343335, 0.35192260, -0.21101308, -0.00478579,
                               0.07378129, -0.030435255, -0.30435286, 0.001215675},
                              15.977e-6,
                              6870.0,
                              305.33};
double etah_ethane(const TransBlock&, double T, double rho) { return rational(ETHANE_ETAH, T, rho); }

// Laesecke and Muzny: reduced by the triple-point liquid.
double etah_co2(const TransBlock& b, double T, double rho) {
    const double Tt = num(b, "T_triple"), rhotl = 1178.53, M = molar_mass(b);
    const double R = gas_constant(b);
    const double etatl = std::pow(rhotl, 2.0 / 3.0) * std::sqrt(R * Tt) / (std::pow(M, 1.0 / 6.0) * 84446887.43579945);
    const double Tr = T / Tt, rr = rho * M / rhotl;
    const double c1 = 0.360603235428487, c2 = 0.121550806591497, gam = 8.06282737481277;
    return etatl * (c1 * Tr * rr * rr * rr + (rr * rr + std::pow(rr, gam)) / (Tr - c2));
}

// ---- viscosity: complete fluid-specific forms

// IAPWS 2008 (water), with its critical enhancement.
const double W_H0[4] = {1.67752, 2.20462, 0.6366564, -0.241605};
const double W_H[6][7] = {{5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0, 0},
                          {8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0, 0, 0},
                          {-1.08374, 1.88797, -7.72479e-1, 0, 0, 0, 0},
                          {-2.89555e-1, 1.26613, -4.89837e-1, 0, 6.98452e-2, 0, -4.35673e-3},
                          {0, 0, -2.57040e-1, 0, 0, 8.72102e-3, 0},
                          {0, 1.20573e-1, 0, 0, 0, 0, -5.93264e-4}};
constexpr double W_TS = 647.096, W_RHOS = 322.0, W_PS = 22.064e6;

// rho-bar times the excess of the reduced compressibility over its value at 1.5 T* (scaled to T), for water.
double water_dchi(const TransBlock& b, double T, double rho, double Rw) {
    const double rb = rho * molar_mass(b) / W_RHOS;
    auto chi = [&](double t) { return W_PS / W_RHOS / (Rw * t * (eos(b, t, rho).prho() / (gas_constant(b) * t))); };
    const double d = rb * (chi(T) - chi(1.5 * W_TS) * 1.5 * W_TS / T);
    return d < 0.0 ? 0.0 : d;
}

double eta_water(const TransBlock& b, double T, double rho) {
    const double Tb = T / W_TS, rb = rho * molar_mass(b) / W_RHOS;
    const double mu0 =
        100.0 * std::sqrt(Tb) / (W_H0[0] + W_H0[1] / Tb + W_H0[2] / (Tb * Tb) + W_H0[3] / (Tb * Tb * Tb));
    double s = 0.0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 7; ++j)
            if (W_H[i][j] != 0.0) s += W_H[i][j] * power(1.0 / Tb - 1.0, i) * power(rb - 1.0, j);
    const double mu1 = std::exp(rb * s);
    // critical enhancement
    const double Rw = gas_constant(b) / molar_mass(b);
    const double dchi = water_dchi(b, T, rho, Rw);
    const double xi = 0.13 * std::pow(dchi / 0.06, 0.630 / 1.239);  // nm
    const double qc = 1.0 / 1.9, qd = 1.0 / 1.1;
    double Y;
    if (xi < 0.3817016416) {
        const double x = qc * xi, y = qd * xi;
        Y = 0.2 * x * std::pow(y, 5) * (1.0 - x + x * x - 765.0 / 504.0 * y * y);
    } else {
        const double x = qc * xi, psid = std::acos(1.0 / std::sqrt(1.0 + qd * xi * qd * xi));
        const double w = std::sqrt(std::fabs((x - 1.0) / (x + 1.0))) * std::tan(psid / 2.0);
        const double L = x > 1.0 ? std::log((1.0 + w) / (1.0 - w)) : 2.0 * std::atan(std::fabs(w));
        Y = std::sin(3.0 * psid) / 12.0 - std::sin(2.0 * psid) / (4.0 * x) +
            (1.0 - 1.25 * x * x) * std::sin(psid) / (x * x) -
            ((1.0 - 1.5 * x * x) * psid - std::pow(std::fabs(x * x - 1.0), 1.5) * L) / (x * x * x);
    }
    return 1e-6 * mu0 * mu1 * std::exp(0.068 * Y);
}

// Arp, McCarty and Friend (helium), in micropoise inside.
double eta_helium(const TransBlock& b, double T, double rho) {
    const double r = rho * molar_mass(b) / 1000.0, x = std::log(T <= 300.0 ? T : 300.0);
    const double x2 = x * x, x3 = x2 * x;
    const double B = -47.5295259 / x + 87.6799309 - 42.0741589 * x + 8.33128289 * x2 - 0.589252385 * x3;
    const double C = 547.309267 / x - 904.870586 + 431.404928 * x - 81.4504854 * x2 + 5.37008433 * x3;
    const double D = -1684.39324 / x + 3331.08630 - 1632.19172 * x + 308.804413 * x2 - 20.2936367 * x3;
    const double l0 = -0.135311743 / x + 1.00347841 + 1.20654649 * x - 0.149564551 * x2 + 0.012520841 * x3;
    const double lE = B * r + C * r * r + D * r * r * r;
    double eta = std::exp(l0 + lE);
    if (T > 100.0) {
        const double etag = 196.0 * std::pow(T, 0.71938) * std::exp(12.451 / T - 295.67 / (T * T) - 4.1249);
        eta += etag - std::exp(l0);
    }
    return eta * 1e-7;
}

// Shan, Penoncello and Jacobsen (R23): dilute gas and liquid terms blended by density, and a critical bump; the
// conductivity has the same shape.
struct ShanForm {
    double C1, C2, dG, rhoL, peak;
};
double shan(const ShanForm& c, double dilute, double T, double rho) {
    const double rb = rho / 1000.0, Ru = 8.31451;
    const double liq =
        c.C2 * c.rhoL * c.rhoL / (c.rhoL - rb) * std::sqrt(T) * std::exp(rb / (c.rhoL - rb) * c.dG / (Ru * T));
    const double crit = c.peak / (std::cosh(rb - 7.5114) * std::cosh(T - 299.2793));
    return std::pow((c.rhoL - rb) / c.rhoL, c.C1) * dilute + std::pow(rb / c.rhoL, c.C1) * liq + crit;
}
double eta_r23(const TransBlock&, double T, double rho) {
    const double a[5] = {0.4425728, -0.5138403, 0.1547566, -0.02821844, 0.001578286};
    const double lt = std::log(T / 243.91);
    double s = 0.0;
    for (int i = 4; i >= 0; --i) s = s * lt + a[i];
    const double dg = 1.25 * 0.021357 * std::sqrt(70.014 * T) / (0.4278 * 0.4278 * std::exp(s));
    return 1e-6 * shan({1.3163, 0.1832, 771.23, 32.174, 3.967}, dg, T, rho);
}

// ---- viscosity: assembling the parts

using Dilute = double (*)(const TransBlock&, double T);
using Initial = double (*)(const TransBlock&, double T, double rho, double eta0);
using Dense = double (*)(const TransBlock&, double T, double rho);  // residual and complete forms

template <class F>
struct Family {
    const char* name;
    F fn;
};
const Family<Dilute> ETA_DILUTE[] = {{"collision_integral", eta0_collision},
                                     {"kinetic_theory", eta0_kinetic},
                                     {"powers_of_T", eta0_powers_T},
                                     {"powers_of_Tr", eta0_powers_Tr},
                                     {"Ethane", eta0_ethane},
                                     {"Cyclohexane", eta0_cyclohexane},
                                     {"CarbonDioxideLaeseckeJPCRD2017", eta0_co2},
                                     {"collision_integral_powers_of_Tstar", eta0_powers_tstar}};
const Family<Initial> ETA_INITIAL[] = {{"Rainwater-Friend", eta1_rainwater}, {"empirical", eta1_empirical}};
const Family<Dense> ETA_RESIDUAL[] = {{"modified_Batschinski_Hildebrand", etah_mbh},
                                      {"friction_theory", etah_friction},
                                      {"Hydrogen", etah_hydrogen},
                                      {"Ethane", etah_ethane},
                                      {"CarbonDioxideLaeseckeJPCRD2017", etah_co2},
                                      {"Benzene", etah_benzene},
                                      {"Toluene", etah_toluene},
                                      {"n-Hexane", etah_hexane},
                                      {"n-Heptane", etah_heptane}};
double eta_ecs(const TransBlock& b, double T, double rho);
const Family<Dense> ETA_COMPLETE[] = {
    {"Water", eta_water},           {"Helium", eta_helium},    {"R23", eta_r23},          {"ECS", eta_ecs},
    {"HeavyWater", eta_heavywater}, {"o-Xylene", eta_oxylene}, {"m-Xylene", eta_mxylene}, {"p-Xylene", eta_pxylene},
    {"Chung", eta_chung},           {"rhosr-CS", eta_rhosr}};

template <class F, size_t N>
F lookup(const Family<F> (&table)[N], const TransBlock* b) {
    if (b)
        for (const Family<F>& f : table)
            if (b->family == f.name) return f.fn;
    return nullptr;
}

// The viscosity of the fluid in `slot`, and its parts, of the model that slot's evaluation uses.
double eta_dilute(int slot, double T) {
    const TransBlock* b = vblock(slot, "DILUTE");
    const Dilute f = lookup(ETA_DILUTE, b);
    return f ? f(*b, T) : 0.0;
}

// The initial-density and residual parts: all but the dilute gas.
double eta_background(int slot, double T, double rho) {
    double eta = 0.0;
    if (const TransBlock* b = vblock(slot, "INITIAL"))
        if (const Initial f = lookup(ETA_INITIAL, b)) eta += f(*b, T, rho, eta_dilute(slot, T));
    if (const TransBlock* b = vblock(slot, "RESIDUAL"))
        if (const Dense f = lookup(ETA_RESIDUAL, b)) eta += f(*b, T, rho);
    return eta;
}

// The viscosity of the model chosen for the state.
double viscosity(int slot, double T, double rho) {
    UseModel use(slot, model_for(slot, "VISCOSITY", T, rho));
    if (const TransBlock* b = vblock(slot, "COMPLETE"))
        if (const Dense f = lookup(ETA_COMPLETE, b)) return f(*b, T, rho);
    return eta_dilute(slot, T) + eta_background(slot, T, rho);
}

// ---- thermal conductivity: dilute gas

using LamDilute = double (*)(const TransBlock&, double T);

double lam0_ratio(const TransBlock& b, double T) {
    const double Tr = T / num(b, "T_reducing", 1.0);
    return powsum(arr(b, "A"), arr(b, "n"), Tr) / powsum(arr(b, "B"), arr(b, "m"), Tr);
}

double lam0_eta0_poly(const TransBlock& b, double T) {
    const Vec &A = arr(b, "A"), &t = arr(b, "t");
    double s = A.empty() ? 0.0 : A[0] * eta_dilute(slot_of(b), T) * 1e6;
    for (size_t i = 1; i < A.size() && i < t.size(); ++i) s += A[i] * power(tc_eos(b) / T, t[i]);
    return s;
}

double lam0_co2(const TransBlock&, double T) {
    const double L[4] = {0.0151874307, 0.0280674040, 0.0228564190, -0.00741624210};
    const double tau = 304.1282 / T;
    return 1e-3 / std::sqrt(tau) / (L[0] + tau * (L[1] + tau * (L[2] + tau * L[3])));
}

double lam0_ethane(const TransBlock& b, double T) {
    double cp0R = 0.0;
    IDGAS(0, T, cp0R);
    const double r = 305.33 / tc_eos(b);
    const double q = -(r * r) * (cp0R - 1.0);
    const double fint = 1.7104147 - 0.6936482 / (T / 245.0);
    return 0.276505e-3 * eta0_ethane(TransBlock{}, T) * 1e6 * (3.75 - fint * (q + 1.5));
}

// ---- thermal conductivity: residual

using LamDense = double (*)(const TransBlock&, double T, double rho);

double lamr_polynomial(const TransBlock& b, double T, double rho) {
    const Vec &B = arr(b, "B"), &t = arr(b, "t"), &d = arr(b, "d");
    const double tu = num(b, "T_reducing") / T, dl = rho * molar_mass(b) / num(b, "rhomass_reducing");
    double s = 0.0;
    for (size_t i = 0; i < B.size(); ++i) s += B[i] * power(tu, t[i]) * power(dl, d[i]);
    return s;
}

double lamr_polyexp(const TransBlock& b, double T, double rho) {
    const Vec &A = arr(b, "A"), &t = arr(b, "t"), &d = arr(b, "d"), &g = arr(b, "gamma"), &l = arr(b, "l");
    const double tu = tc_eos(b) / T, dl = rho / rhoc_eos(b);
    double s = 0.0;
    for (size_t i = 0; i < A.size(); ++i)
        s += A[i] * power(tu, t[i]) * power(dl, d[i]) * std::exp(-g[i] * power(dl, l[i]));
    return s;
}

// ---- thermal conductivity: critical enhancement

// Simplified Olchowy-Sengers, with the viscosity of the fluid's own model at the state.
double lamc_olchowy(const TransBlock& b, double T, double rho) {
    const double Tc = tc_eos(b), rhoc = rhoc_eos(b), pc = num(b, "p_reducing", FS.PC[slot_of(b)] * 1e6);
    const double qD = num(b, "qD", 2e9), xi0 = num(b, "zeta0", 1.94e-10), Gam = num(b, "GAMMA", 0.0496);
    const double gam = num(b, "gamma", 1.239), nu = num(b, "nu", 0.63), RD = num(b, "R0", 1.03);
    const double Tref = num(b, "T_ref", 1.5 * Tc);
    if (!(rho > 0.0)) return 0.0;
    const Eos e = eos(b, T, rho);
    const Eos er = eos(b, Tref, rho);
    const double dchi = pc * rho / (rhoc * rhoc) * (1.0 / e.prho() - Tref / T / er.prho());
    if (!(dchi >= 2.22e-15)) return 0.0;
    const double xi = xi0 * std::pow(dchi / Gam, nu / gam), y = qD * xi;
    const double cp = e.cp(), cv = e.cv(), dl = rho / rhoc;
    const double Om = 2.0 / PI * ((cp - cv) / cp * std::atan(y) + cv / cp * y);
    const double Om0 = 2.0 / PI * (1.0 - std::exp(-1.0 / (1.0 / y + y * y / (3.0 * dl * dl))));
    const double eta = viscosity(slot_of(b), T, rho);
    if (!(eta > 0.0 && std::isfinite(eta))) {
        refusal = nullptr;  // the viscosity's own reason belongs to the viscosity
        FAULT.clear();
        return refuse("THE VISCOSITY ITS CRITICAL TERM NEEDS HAS NO POSITIVE VALUE");
    }
    return rho * cp * RD * BOLTZMANN * T / (6.0 * PI * eta * xi) * (Om - Om0);
}

double lamc_r123(const TransBlock& b, double T, double rho) {
    const double t = tc_eos(b) / T - 1.0, d = rho / rhoc_eos(b) - 1.0;
    return 0.486742e-2 * std::exp(-100.0 * t * t * t * t - 7.08535 * d * d);
}

// Tufeu et al. (ammonia); infinite at its critical temperature 405.4 K itself.
double lamc_ammonia(const TransBlock& b, double T, double rho) {
    const double Tc = 405.4, rc = 235.0, rm = rho * molar_mass(b), t = std::fabs(T - Tc) / Tc;
    const double kB = 1.3806504e-23, Lam = 1.2, nu = 0.63, gam = 1.24, Dl = 0.50, z0 = 1.34e-10, az = 1.0,
                 G0 = 0.423e-8;
    const double ax = az / 0.7;
    const double etaB = (2.60 + 1.6 * t) * 1e-5, dPdT = (2.18 - 0.12 / std::exp(17.8 * t)) * 1e5;
    const double XT = 0.61 * rc + 16.5 * std::log(t);
    const double dli = Lam * kB * T * T / (6.0 * PI * etaB * z0 * std::pow(t, -nu) * (1.0 + az * std::pow(t, Dl))) *
                       dPdT * dPdT * G0 * std::pow(t, -gam) * (1.0 + ax * std::pow(t, Dl));
    const double dlid = dli * std::exp(-36.0 * t * t);
    if (rm < 0.6 * rc) {
        const double dd = 0.6 * rc - 0.96 * rc;
        return dlid * XT * XT / (XT * XT + dd * dd) * rm * rm / (0.36 * rc * rc);
    }
    const double dd = rm - 0.96 * rc;
    return dlid * XT * XT / (XT * XT + dd * dd);
}

// ---- thermal conductivity: complete fluid-specific forms

// IAPWS 2011 (water).
const double WL0[5] = {2.443221e-3, 1.323095e-2, 6.770357e-3, -3.454586e-3, 4.096266e-4};
const double WL[5][6] = {{1.60397357, -0.646013523, 0.111443906, 0.102997357, -0.0504123634, 0.00609859258},
                         {2.33771842, -2.78843778, 1.53616167, -0.463045512, 0.0832827019, -0.00719201245},
                         {2.19650529, -4.54580785, 3.55777244, -1.40944978, 0.275418278, -0.0205938816},
                         {-1.21051378, 1.60812989, -0.621178141, 0.0716373224, 0, 0},
                         {-2.7203370, 4.57586331, -3.18369245, 1.1168348, -0.19268305, 0.012913842}};
double lam_water(const TransBlock& b, double T, double rho) {
    const double Tb = T / W_TS, rb = rho * molar_mass(b) / W_RHOS, Rw = 461.51805;
    double den = 0.0;
    for (int k = 0; k < 5; ++k) den += WL0[k] / power(Tb, k);
    const double l0 = std::sqrt(Tb) / den;
    double s = 0.0;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 6; ++j) s += WL[i][j] * power(1.0 / Tb - 1.0, i) * power(rb - 1.0, j);
    const double l1 = std::exp(rb * s);
    const double dchi = water_dchi(b, T, rho, Rw);
    const double xi = dchi > 0.0 ? 0.13 * std::pow(dchi / 0.06, 0.630 / 1.239) : 0.0;
    const double y = xi / 0.4;
    double l2 = 0.0;
    if (y >= 1.2e-7) {
        const Eos e = eos(b, T, rho);
        const double cp = e.cp() / molar_mass(b), cv = e.cv() / molar_mass(b), kappa = cp / cv;
        const double Z = 2.0 / (PI * y) *
                         (((1.0 - 1.0 / kappa) * std::atan(y) + y / kappa) -
                          (1.0 - std::exp(-1.0 / (1.0 / y + y * y / (3.0 * rb * rb)))));
        l2 = 177.8514 * rb * (cp / Rw) * Tb * Z / (eta_water(b, T, rho) / 1e-6);
    }
    return 1e-3 * (l0 * l1 + l2);
}

// Hands and Arp (helium), with its critical term between 3.5 and 12 K.
const double HE_C[11] = {1.862970530e-4,  -7.275964435e-7, -1.427549651e-4, 3.290833592e-5,
                         -5.213335363e-8, 4.492659933e-8,  -5.924416513e-9, 7.087321137e-6,
                         -6.013335678e-6, 8.067145814e-7,  3.995125013e-7};
double lam_helium(const TransBlock& b, double T, double rho) {
    const double rm = rho * molar_mass(b), t3 = std::cbrt(T), t23 = t3 * t3;
    const double l0 =
        2.7870034e-3 * std::pow(T, 0.7034007057) *
        std::exp(3.739232544 / T - 26.20316969 / (T * T) + 59.82252246 / (T * T * T) - 49.26397634 / (T * T * T * T));
    const double* c = HE_C;
    const double le = (c[0] + c[1] * T + c[2] * t3 + c[3] * t23) * rm + (c[4] + c[5] * t3 + c[6] * t23) * rm * rm * rm +
                      (rm > 0.0 ? (c[7] + c[8] * t3 + c[9] * t23 + c[10] / T) * rm * rm * std::log(rm / 68.0) : 0.0);
    double lc = 0.0;
    if (T > 3.5 && T < 12.0) {
        const double x0 = 0.392, E1 = 2.8461, E2 = 0.27156, beta = 0.3554, gam = 1.1743, delta = 4.304;
        const double rhoc = 69.158, Tc = 5.18992, pc = 2.2746e5;
        const double dT = std::fabs(1.0 - T / Tc), dr = std::fabs(1.0 - rm / rhoc);
        const double W = (dT / 0.2) * (dT / 0.2) + (dr / 0.25) * (dr / 0.25);
        const Eos e = eos(b, T, rho);
        const double KT = 1.0 / (rho * e.prho());
        double K = KT;
        if (W <= 1.0) {
            const double x = std::pow(dT / dr, 1.0 / beta), u = 1.0 + x / x0, G = 1.0 + E2 * std::pow(u, 2.0 / beta);
            const double h = E1 * u * std::pow(G, (gam - 1.0) / (2.0 * beta));
            const double hp = E1 / x0 * std::pow(G, (gam - 1.0) / (2.0 * beta)) *
                              (1.0 + (gam - 1.0) / (beta * beta) * E2 * std::pow(u, 2.0 / beta) / G);
            const double Kp =
                1.0 / (std::pow(dr, delta - 1.0) * (delta * h - x / beta * hp) * (rm / rhoc) * (rm / rhoc) * pc);
            K = W * KT + (1.0 - W) * Kp;
        }
        const double pT = e.pT();
        lc = 1.29245144e-16 * std::sqrt(K) * T * T / (rm * eta_helium(b, T, rho)) * pT * pT *
             std::exp(-18.66 * dT * dT - 4.25 * dr * dr * dr * dr);
    }
    return l0 + le + lc;
}

double lam_r23(const TransBlock&, double T, double rho) {
    return 1e-3 * shan({0.94215, 0.14914, 2508.58, 68.345, 25.0}, -2.5370 + 0.05366 * T, T, rho);
}

// Friend, Ely and Ingham (methane), with its own viscosity and reduced variables.
const Rational METHANE_ETAR = {{0.41250137, -0.14390912, 0.10366993, 0.40287464, -0.24903524, -0.12953131, 0.06575776,
                                0.02566628, -0.03716526, -0.38798341, 0.03533815},
                               12.149,
                               10139.0,
                               190.55};
double lam_methane(const TransBlock& b, double T, double rho) {
    const double dF = rho / 10139.0, tF = 190.55 / T, t = T / 174.0;
    const double etaF0 = 10.50 * std::sqrt(t) * friend_sum(t);
    const double etaF = etaF0 + rational(METHANE_ETAR, T, rho);
    const Eos e = eos(b, T, rho);
    const double fint = 1.458850 - 0.4377162 / t;
    const double l0 = 0.51828 * etaF0 * (3.75 - fint * (1.5 - e.cv0() / e.R));
    // residual: below the numerical critical point, the saturated-vapour density ancillary scales the last term
    double dsig = 1.0;
    const double Tct = num(b, "T_crit_true"), rct = num(b, "rhomolar_crit_true");
    if (T < Tct && rho < rct) {
        const double Tr = num(b, "rhoV_T_r"), th = 1.0 - T / Tr;
        const double rv = num(b, "rhoV_reducing") * std::exp(Tr / T * powsum(arr(b, "rhoV_n"), arr(b, "rhoV_t"), th));
        dsig = rv / rct;
    }
    const int a[6] = {1, 3, 4, 4, 5, 5}, bb[6] = {0, 0, 0, 1, 0, 1};
    const double j[7] = {2.4149207, 0.55166331, -0.52837734, 0.073809553, 0.24465507, -0.047613626, 1.5554612};
    double s = j[6] * dF * dF / dsig;
    for (int i = 0; i < 6; ++i) s += j[i] * power(dF, a[i]) * power(tF, bb[i]);
    const double lr = 6.29638 * s;
    // critical
    const double Ts = 1.0 - 1.0 / tF, rs = 1.0 - dF;
    const double F = std::exp(-2.646 * std::sqrt(std::fabs(Ts)) - 2.678 * rs * rs + 0.637 * rs);
    const double rd = rhoc_eos(b) / 10139.0, rt = 190.55 / tc_eos(b);
    const double D1 = 1.0 + 2.0 * rd * e.a10 + rd * rd * e.a20, D2 = 1.0 + rd * e.a10 - rd * rt * e.a11;
    double chi = 0.28631 * dF * tF / D1;
    if (std::fabs(Ts) < 0.03) {
        if (std::fabs(rs) < 1e-16) {
            chi = 0.0801 * std::pow(std::fabs(Ts), -1.190);
        } else if (std::fabs(rs) < 0.03) {
            const double beta = 0.355, W = -1.401, S = -6.098, E = 0.287, aa = 3.352, bx = 0.732, Rs = 0.535,
                         Q = 0.1133;
            const double v = std::pow(std::fabs(rs), -1.0 / beta), Om = W * Ts * v;
            const double th = Ts < -v / S ? 1.0 + E * std::pow(1.0 + S * Ts * v, 2.0 * beta) : 1.0;
            chi = Q * std::pow(std::fabs(rs), -aa) * std::pow(th, bx) / (th + Om * (th + Rs));
        }
    }
    const double lc = 91.855 / (etaF * tF * tF) * D2 * D2 * std::pow(chi, 0.4681) * F;
    return 1e-3 * (l0 + lr + lc);
}

const Family<LamDilute> LAM_DILUTE[] = {{"ratio_of_polynomials", lam0_ratio},
                                        {"eta0_and_poly", lam0_eta0_poly},
                                        {"CarbonDioxideHuberJPCRD2016", lam0_co2},
                                        {"Ethane", lam0_ethane}};
const Family<LamDense> LAM_RESIDUAL[] = {{"polynomial", lamr_polynomial}, {"polynomial_and_exponential", lamr_polyexp}};
const Family<LamDense> LAM_CRITICAL[] = {
    {"simplified_Olchowy_Sengers", lamc_olchowy}, {"R123", lamc_r123}, {"Ammonia", lamc_ammonia}, {"None", lamc_none}};
double lam_ecs(const TransBlock& b, double T, double rho);
const Family<LamDense> LAM_COMPLETE[] = {{"Water", lam_water}, {"Helium", lam_helium},
                                         {"R23", lam_r23},     {"Methane", lam_methane},
                                         {"ECS", lam_ecs},     {"HeavyWater", lam_heavywater}};

// The residual conductivity of the fluid in `slot` (the reference fluid of a corresponding-states correlation).
double lamr_residual(int slot, double T, double rho) {
    if (const TransBlock* b = data(slot).block("CONDUCTIVITY", "RESIDUAL"))
        if (const LamDense f = lookup(LAM_RESIDUAL, b)) return f(*b, T, rho);
    return 0.0;
}

double conductivity(int slot, double T, double rho) {
    const TransData& td = data(slot);
    if (const TransBlock* b = td.block("CONDUCTIVITY", "COMPLETE"))
        if (const LamDense f = lookup(LAM_COMPLETE, b)) return f(*b, T, rho);
    double lam = 0.0;
    if (const TransBlock* b = td.block("CONDUCTIVITY", "DILUTE"))
        if (const LamDilute f = lookup(LAM_DILUTE, b)) lam += f(*b, T);
    if (const TransBlock* b = td.block("CONDUCTIVITY", "RESIDUAL"))
        if (const LamDense f = lookup(LAM_RESIDUAL, b)) lam += f(*b, T, rho);
    if (const TransBlock* b = td.block("CONDUCTIVITY", "CRITICAL"))
        if (const LamDense f = lookup(LAM_CRITICAL, b)) lam += f(*b, T, rho);
    return lam;
}

// ---- extended corresponding states: the fluid's state mapped onto a state of its reference fluid, which is held
// in a slot of its own (REFSLOT) and evaluated there, the fluid's slot staying the active one

std::string fmt(double x, int digits = 6) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", digits, x);
    return buf;
}

// The slot that holds the reference fluid the block names (its file, opened by its name or by a path), or 0.
int reference_slot(const TransBlock& b) {
    const std::string& f = FS.REFFIL[REFSLOT];
    const bool named = !b.ref.empty() && (f == b.ref || (f.size() > b.ref.size() && f.ends_with("/" + b.ref)));
    return named && !FS.FLNAME[REFSLOT].empty() && TRDATA[REFSLOT].has("VISCOSITY") ? REFSLOT : 0;
}

struct Conformal {
    double T0 = 0, rho0 = 0, f = 0, h = 0;
    bool ok = false;
    // the steps found a state, but one of the reference fluid's two-phase region (no state of a fluid): `ok` is
    // false, and with none found outside it the state has no conformal one
    bool in_dome = false;
};

// Newton steps in ln T0 and ln rho0 from (x, y) towards the reference's state with the residual Helmholtz energy
// a00 and the compressibility factor 1 + a10 of `e` (in the dilute gas the two conditions nearly coincide; plain
// steps still converge where a solution exists). `ok` is false where the steps find none.
Conformal conformal_from(const Eos& e, int ref, double T, double rho, double x, double y) {
    Conformal c;
    for (int it = 0; it < 100; ++it) {
        const Eos r = eos_of(ref, std::exp(x), std::exp(y));
        const double F1 = r.a00 - e.a00, F2 = r.a10 - e.a10;
        const double J11 = -r.a01, J12 = r.a10, J21 = -r.a11, J22 = r.a10 + r.a20;
        const double det = J11 * J22 - J12 * J21;
        // converged: both conditions met to rounding (in the dilute gas the steps themselves stay uncertain)
        if (std::fabs(F1) <= 1e-15 + 1e-13 * std::fabs(e.a00) && std::fabs(F2) <= 1e-15 + 1e-13 * std::fabs(e.a10)) {
            c.ok = true;
            break;
        }
        if (!(det != 0.0) || !std::isfinite(det)) break;
        double dx = -(F1 * J22 - F2 * J12) / det, dy = -(J11 * F2 - J21 * F1) / det;
        // Where A(1,0) is small its rounding can stay just above the test: the steps have stopped moving the state,
        // and the residuals are rounding of the sums of the terms.
        if (std::max(std::fabs(dx), std::fabs(dy)) <= 1e-14 && std::fabs(F1) <= 1e-13 * (1.0 + std::fabs(e.a00)) &&
            std::fabs(F2) <= 1e-13 * (1.0 + std::fabs(e.a10))) {
            c.ok = true;
            break;
        }
        const double big = std::max(std::fabs(dx), std::fabs(dy));
        if (big > 0.5) dx *= 0.5 / big, dy *= 0.5 / big;
        x += dx;
        y += dy;
    }
    c.T0 = std::exp(x);
    c.rho0 = std::exp(y);
    c.f = T / c.T0;
    c.h = c.rho0 / rho;
    c.ok = c.ok && std::isfinite(c.T0) && std::isfinite(c.rho0) && c.T0 > 0.0 && c.rho0 > 0.0;
    return c;
}

// Whether a solution of the conformal equations lies in the reference fluid's two-phase region, where its
// equation of state describes no state of the fluid: mechanically unstable (dp/drho not positive), or, below its
// critical temperature, between its saturated vapour and liquid densities (its ancillary equations) without a
// stable path to the saturated phase on its side (a metastable liquid or vapour is a state of the fluid; a root
// of the equation's loops deep inside the region is not). The conformal equations have such roots beside the one
// of a stable state (the cold liquid of OrthoHydrogen on nitrogen), and the steps may end at either.
bool in_two_phase(const Conformal& c, int ref) {
    const auto stable = [&](double rho) {
        const Eos r = eos_of(ref, c.T0, rho);
        return 1.0 + 2.0 * r.a10 + r.a20 > 0.0;
    };
    if (!stable(c.rho0)) return true;
    if (!(c.T0 < FS.TC[ref] && c.T0 >= FS.TTRP[ref])) return false;
    const int active = FS.IFLUID;
    double DL = 0.0, DV = 0.0;
    FS.IFLUID = ref;  // the ancillary equations of the reference's slot; nothing else is evaluated meanwhile
    D2PANC(1, c.T0, DL);
    D2PANC(2, c.T0, DV);
    FS.IFLUID = active;
    const double d = c.rho0 / 1000.0;
    if (!(DL > 0.0 && DV > 0.0 && d > DV && d < DL)) return false;
    const double edge = d > FS.DC[ref] ? DL : DV;
    constexpr int STEPS = 16;
    for (int k = 1; k <= STEPS; ++k)
        if (!stable(1000.0 * (d + (edge - d) * k / STEPS))) return true;
    return false;
}

// The reference fluid's (T0, rho0) with the fluid's residual Helmholtz energy and compressibility factor, from
// the reduced state as the first guess. A solution in the reference's two-phase region is no conformal state:
// the steps start again from denser and lighter guesses, and take the one solution they find outside it; where
// they find none, or two different ones (no branch to prefer), `ok` is false and `in_dome` true.
Conformal conformal(const TransBlock& b, int ref, double T, double rho) {
    const Eos e = eos(b, T, rho);
    const double Tc = tc_eos(b), rhoc = rhoc_eos(b);
    const double x = std::log(T * FS.TC[ref] / Tc), y = std::log(rho * FS.DC[ref] * 1000.0 / rhoc);
    Conformal c = conformal_from(e, ref, T, rho, x, y);
    if (!c.ok || !in_two_phase(c, ref)) return c;
    Conformal found;
    int distinct = 0;
    for (const double k : {1.1, 1.2, 1.3, 1.5, 0.9, 0.8, 0.7, 0.5}) {
        const Conformal t = conformal_from(e, ref, T, rho, x, y + std::log(k));
        if (!t.ok || in_two_phase(t, ref)) continue;
        if (distinct > 0 && std::fabs(t.T0 / found.T0 - 1.0) < 1e-9 && std::fabs(t.rho0 / found.rho0 - 1.0) < 1e-9)
            continue;
        if (distinct++ == 0) found = t;
    }
    if (distinct == 1) return found;
    c.ok = false;
    c.in_dome = true;
    return c;
}

// Whether the reference fluid's correlation may be evaluated at the conformal state: a state was found, its
// temperature is not below the range of the reference fluid's equation of state, and neither its density nor the
// density the correlation is evaluated at (scaled by psi) lies above it. There the mapping has left the fluid the
// correlation describes: the conformal liquid of a fluid with a lower reduced triple point is a liquid of the
// reference below its triple point, denser than any state its correlation was made for, where its terms run into
// their poles; that the result might still look plausible is no test. (Above the range's top temperature the
// reference's equation and correlation are extrapolated into a hot gas, where they stay smooth: the published check
// states of R11, R12 and R22 lie there.) Otherwise FAULT says why.
bool conformal_usable(const Conformal& c, int ref, double rho_scaled) {
    const std::string name = FS.FLNAME[ref];
    if (c.in_dome) {
        FAULT = "the conformal equations meet the fluid's state only in the two-phase region of the reference fluid " +
                name + ", or at two states outside it";
        return false;
    }
    if (!c.ok) {
        FAULT = "no state of the reference fluid " + name +
                " has the fluid's residual Helmholtz energy and compressibility factor (the conformal equations "
                "have no solution)";
        return false;
    }
    if (c.T0 < FS.TLOW[ref]) {
        FAULT = "the conformal temperature " + fmt(c.T0) + " K lies below the range of the reference fluid " + name +
                " (" + fmt(FS.TLOW[ref]) + " K)";
        return false;
    }
    const double top = std::max(c.rho0, rho_scaled) / 1000.0;
    if (top > FS.DHIGH[ref]) {
        FAULT = "the conformal density " + fmt(top) + " mol/dm3 lies above the range of the reference fluid " + name +
                " (" + fmt(FS.DHIGH[ref]) + " mol/dm3)";
        return false;
    }
    return true;
}

double ecs_psi(const TransBlock& b, double rho) {
    return powsum(arr(b, "psi_a"), arr(b, "psi_t"), rho / num(b, "psi_rhomolar_reducing", 1.0));
}

double reference_missing(const TransBlock& b) {
    FAULT = "the reference fluid's file " + b.ref + " is not loaded";
    return std::nan("");
}

double eta_ecs(const TransBlock& b, double T, double rho) {
    if (num(b, "estimated") == 1.0) estimated = true;
    const int ref = reference_slot(b);
    if (ref == 0) return reference_missing(b);
    const double eta0 = eta0_kinetic(b, T);
    if (!(rho > 0.0)) return eta0;
    const Conformal c = conformal(b, ref, T, rho);
    const double psi = ecs_psi(b, rho), M = molar_mass(b);
    if (!conformal_usable(c, ref, psi * c.rho0)) return std::nan("");
    // The reference's free-volume term has a pole of its own: beyond it its viscosity has no meaning.
    if (const TransBlock* r = data(ref).block("VISCOSITY", "RESIDUAL");
        r && r->family == "modified_Batschinski_Hildebrand")
        if (const double pole = mbh_pole(*r, c.T0); psi * c.rho0 >= pole) {
            FAULT = "the conformal density " + fmt(psi * c.rho0 / 1000.0) + " mol/dm3 lies beyond the pole of the " +
                    "reference fluid " + FS.FLNAME[ref] + "'s viscosity correlation (" + fmt(pole / 1000.0) +
                    " mol/dm3 at " + fmt(c.T0) + " K)";
            return std::nan("");
        }
    const double bg = eta_background(ref, c.T0, psi * c.rho0);
    return eta0 + std::sqrt(c.f) * std::pow(c.h, -2.0 / 3.0) * std::sqrt(M / (FS.WM[ref] / 1000.0)) * bg;
}

// The block whose Lennard-Jones parameters give the dilute gas of a corresponding-states conductivity: those of
// the viscosity model used at the state where it carries them (of a file with several models, the conductivity
// is that of the viscosity model used), else the conductivity block's own.
const TransBlock& lj_block(const TransBlock& b, double T, double rho) {
    const int slot = slot_of(b), m = model_for(slot, "VISCOSITY", T, rho);
    for (const char* part : {"COMPLETE", "DILUTE"})
        if (const TransBlock* v = data(slot).block("VISCOSITY", part, m))
            if (v->find("sigma_eta") && v->find("epsilon_over_k")) return *v;
    return b;
}

double lam_ecs(const TransBlock& b, double T, double rho) {
    if (num(b, "estimated") == 1.0) estimated = true;
    const int ref = reference_slot(b);
    if (ref == 0) return reference_missing(b);
    const double M = molar_mass(b), Rm = gas_constant(b) / M;
    const double eta0 = eta0_kinetic(lj_block(b, T, rho), T);
    double cp0R = 0.0;
    IDGAS(0, T, cp0R);
    const double fint = powsum(arr(b, "f_int_a"), arr(b, "f_int_t"), T / num(b, "f_int_T_reducing", 1.0));
    double lam = fint * eta0 * 1e6 * (cp0R * Rm - 2.5 * Rm) / 1000.0 + 3.75 * Rm * eta0;
    if (!(rho > 0.0)) return lam;
    const Conformal c = conformal(b, ref, T, rho);
    const double psi = ecs_psi(b, rho);
    if (!conformal_usable(c, ref, psi * c.rho0)) return std::nan("");
    const double lr0 = lamr_residual(ref, c.T0, psi * c.rho0);
    lam += std::sqrt(c.f) * std::pow(c.h, -2.0 / 3.0) * std::sqrt((FS.WM[ref] / 1000.0) / M) * lr0;
    // the fluid's own critical enhancement, every parameter at its default but the reducing pressure
    TransBlock crit;
    crit.slot = slot_of(b);
    crit.consts.push_back({"p_reducing", {num(b, "p_reducing", FS.PC[slot_of(b)] * 1e6)}});
    const double lamc = lamc_olchowy(crit, T, rho);
    // near the critical point the enhancement divides by the fluid's viscosity, which may have no value there
    if (!std::isfinite(lamc)) {
        if (FAULT.empty()) FAULT = "its critical enhancement needs the fluid's viscosity, which has no value here";
        return std::nan("");
    }
    return lam + lamc;
}

int active_slot() { return FS.IFLUID >= 1 && FS.IFLUID <= MAXSLOT ? FS.IFLUID : 0; }

}  // namespace

bool TRNHAS(const char* prop) { return active_slot() != 0 && data(active_slot()).has(prop); }

bool TRNESTIM(const char* prop) {
    if (active_slot() == 0) return false;
    for (const TransBlock& b : data(active_slot()).blocks)
        if (b.prop == prop && num(b, "estimated") == 1.0) return true;
    return false;
}

const std::string& TRNFAULT() { return FAULT; }

namespace {

// One property of the active fluid at the state: the value of its model for the state, the bound of that model's
// range it passes, what the evaluators refused (their own reason, else the conformal state's fault of a
// corresponding-states model), and whether the value is an estimate.
TransValue evaluate(const char* prop, double (*f)(int, double, double), double T, double rho) {
    refusal = nullptr;
    estimated = false;
    FAULT.clear();
    const int slot = FS.IFLUID;
    TransValue v;
    v.mark = outside(range_of(slot, prop, model_for(slot, prop, T, rho)), slot, T, rho, v.bound);
    v.value = f(slot, T, rho);
    if (refusal)
        v.why = refusal;
    else if (!std::isfinite(v.value) && !FAULT.empty())
        v.why = FAULT;
    if (estimated && v.mark == TransValue::NONE) v.mark = TransValue::ESTIMATED;
    refusal = nullptr;
    estimated = false;
    return v;
}

}  // namespace

double TRNETA(double T, double D) { return evaluate("VISCOSITY", viscosity, T, D * 1000.0).value; }

double TRNLAM(double T, double D) { return evaluate("CONDUCTIVITY", conductivity, T, D * 1000.0).value; }

TransValue TRNETAV(double T, double D) {
    TransValue v = evaluate("VISCOSITY", viscosity, T, D * 1000.0);
    TRNVERDICT(v);
    return v;
}

TransValue TRNLAMV(double T, double D) {
    TransValue v = evaluate("CONDUCTIVITY", conductivity, T, D * 1000.0);
    TRNVERDICT(v);
    return v;
}

int TRNMODEL(double T, double D) { return model_for(FS.IFLUID, "VISCOSITY", T, D * 1000.0); }

double TRNSIG(double T) {
    const TransBlock* b = data(FS.IFLUID).block("SURFACE", "COMPLETE");
    if (!b) return 0.0;
    const double x = 1.0 - T / num(*b, "Tc");
    return x > 0.0 ? powsum(arr(*b, "a"), arr(*b, "n"), x) : 0.0;
}
