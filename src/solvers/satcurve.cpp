#include "solvers/satcurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solvers/saturation.h"
#include "solvers/seams.h"

bool SATQUICK = true;

namespace {

// Piecewise Chebyshev series on NINT equal intervals of s = ln sqrt(1 - T/TCE), each of degree NDEG through the
// NDEG + 1 extrema of its polynomial (the ends shared with the neighbours). In s the densities' square-root approach
// to the critical point is smooth; T ln P and T ln DV keep the many decades of the low-temperature vapour in range
// and stay smooth where ln P goes as 1/T. Fitted to the equation's equilibria, they start the Newton steps within
// some 1e-8 of the state.
constexpr int NINT = 10;
constexpr int NDEG = 12;
constexpr double PI = 3.14159265358979323846;

struct Series {
    double c[NINT][NDEG + 1];
};

// The expansions of one slot and the fluid they were made for: a load of another file, or of changed constants,
// makes them again (a stale start could only cost the Newton step's proof, never give a wrong state).
struct Curve {
    bool tried = false, ok = false;
    std::string file;
    double TC = 0, DC = 0, R = 0, AN1 = 0, ANN = 0, MAXW = 0, TCE = 0;
    int NTERM = 0, IEOS = 0;
    double TLO = 0, THI = 0, SLO = 0, H = 0;
    Series tlnp, dl, tlndv;     // T ln P, DL and T ln DV
    double lnp_ends[NINT + 1];  // ln P at the interval ends, for the inverse
};
Curve curves[MAXSLOT + 1];
bool building = false;

bool same_fluid(const Curve& c, int i) {
    const int n = FS.NTERM[i];
    return c.file == FS.REFFIL[i] && c.TC == FS.TC[i] && c.DC == FS.DC[i] && c.R == FS.R[i] && c.NTERM == n &&
           c.IEOS == FS.IEOS[i] && c.AN1 == FS.AN[i][1] && c.ANN == FS.AN[i][n] && c.MAXW == FS.MAXWFL[i];
}

double s_of(const Curve& c, double T) { return std::log(std::sqrt(1.0 - T / c.TCE)); }
double t_of(const Curve& c, double s) { return c.TCE * (1.0 - std::exp(2.0 * s)); }

// The temperature at position x of interval k.
double t_at(const Curve& c, int k, double x) { return t_of(c, c.SLO + c.H * (k + 0.5 * (x + 1.0))); }

// Sum of the series of interval k at x in [-1, 1] (Clenshaw), the first and last coefficients halved.
double eval(const Series& f, int k, double x) {
    const double* a = f.c[k];
    double b1 = 0.5 * a[NDEG], b2 = 0.0;
    for (int j = NDEG - 1; j >= 1; --j) {
        const double b0 = 2.0 * x * b1 - b2 + a[j];
        b2 = b1;
        b1 = b0;
    }
    return x * b1 - b2 + 0.5 * a[0];
}

// Coefficients from the values at the extrema x_j = cos(pi j / NDEG).
void fit(Series& f, int k, const double* v) {
    for (int m = 0; m <= NDEG; ++m) {
        double sum = 0.0;
        for (int j = 0; j <= NDEG; ++j) {
            const double w = (j == 0 || j == NDEG) ? 0.5 : 1.0;
            sum += w * v[j] * std::cos(PI * j * m / NDEG);
        }
        f.c[k][m] = 2.0 * sum / NDEG;
    }
}

// What one state of a phase gives the Newton steps and the record, from one pass over the equation's terms.
struct Phase {
    double P, G, P1, PT, U, H, S;
};

Phase visit(double T, double D) {
    PROPSET(T, D);
    Phase f;
    f.P = PFNDA(T, D);
    f.G = GFNDA(T, D);
    f.P1 = DPDD1(T, D);
    f.PT = DPDT(T, D);
    f.U = UFNDA(T, D);
    f.H = HFNDA(T, D);
    f.S = SFNDA(T, D);
    return f;
}

// Both phases are distinct, mechanically stable and in equilibrium (pressures to 1e-9 of the vapour's plus the
// liquid's rounding, Gibbs energies to 1e-9 R T).
bool stable_pair(double T, double DL, double DV, const Phase& L, const Phase& V) {
    const int i = FS.IFLUID;
    const double RT = FS.R[i] * T;
    return FS.IERR == 0 && DV > 0.0 && DL - DV > 1.0e-4 * (DL + DV) && L.P1 > 0.0 && V.P1 > 0.0 && V.P > 0.0 &&
           std::fabs(L.P - V.P) <= 1.0e-9 * V.P + 1.0e-10 * DL * RT && std::fabs(L.G - V.G) <= 1.0e-9 * 1000.0 * RT;
}

void set_record(const Phase& L, const Phase& V) {
    FS.UVSAT = V.U, FS.HVSAT = V.H, FS.SVSAT = V.S;
    FS.ULSAT = L.U, FS.HLSAT = L.H, FS.SLSAT = L.S;
}

// The Newton step at fixed T on both densities: equal pressures and equal Gibbs energies, dG = dP/D along the
// isotherm.
void step_t(double DL, double DV, const Phase& L, const Phase& V, double& dDL, double& dDV) {
    const double F1 = L.P - V.P, F2 = (L.G - V.G) / 1000.0;  // kJ/mol = MPa dm3/mol
    const double w = 1.0 / DL - 1.0 / DV;
    dDL = (F1 / DV - F2) / (L.P1 * w);
    dDV = (F1 / DL - F2) / (V.P1 * w);
}

// The Newton step at fixed P on the temperature and both densities: each phase at P, equal Gibbs energies. With
// (dG/dT) at fixed density -S + (dP/dT)/D, the temperature step is Clapeyron's.
void step_p(double P, double DL, double DV, const Phase& L, const Phase& V, double& dT, double& dDL, double& dDV) {
    const double F1 = L.P - P, F2 = V.P - P, F3 = (L.G - V.G) / 1000.0;
    dT = (F1 / DL - F2 / DV - F3) * 1000.0 / (V.S - L.S);
    dDL = -(F1 + L.PT * dT) / L.P1;
    dDV = -(F2 + V.PT * dT) / V.P1;
}

// Relative size of a step.
double rel(double step, double value) { return std::fabs(step / value); }

// The equilibrium at a node by simultaneous Newton steps on both densities from the estimate (dl, dv) continued
// from the nodes above it; the stepped densities once a step falls below 1e-6 (their error is of the order of its
// square, far below what the expansions resolve). The
// nodes need only be good starts: every state returned later is proven by its own step. At low temperatures the
// two equations have other solutions than the saturation state (a dense "vapour" at megapascals among them): the
// vapour-pressure equation, which holds the saturation pressure to well within a tenth, tells them apart.
bool node_newton(double T, double& dl, double& dv) {
    double l = dl, v = dv;
    for (int pass = 1; pass <= 8; ++pass) {
        const Phase L = visit(T, l), V = visit(T, v);
        if (FS.IERR != 0 || !(L.P1 > 0.0 && V.P1 > 0.0 && l > v && v > 0.0)) return false;
        double sL, sV;
        step_t(l, v, L, V, sL, sV);
        l += sL;
        v += sV;
        if (!(v > 0.0 && l > v)) return false;
        if (rel(sL, l) <= 1.0e-6 && rel(sV, v) <= 1.0e-6) {
            double PS = 0.0;
            P2PEQ(1, T, PS);
            if (!(std::fabs(V.P - PS) <= 0.1 * PS)) return false;
            dl = l;
            dv = v;
            return true;
        }
    }
    return false;
}

// The parabola through the three points (t[m], y[m]) at T (Lagrange).
double parabola(double T, const double* t, const double* y) {
    return y[0] * (T - t[1]) * (T - t[2]) / ((t[0] - t[1]) * (t[0] - t[2])) +
           y[1] * (T - t[0]) * (T - t[2]) / ((t[1] - t[0]) * (t[1] - t[2])) +
           y[2] * (T - t[0]) * (T - t[1]) / ((t[2] - t[0]) * (t[2] - t[1]));
}

// The expansions from the equation's equilibria at the nodes, from 0.995 of its critical temperature down to the
// bottom of the saturation range (the triple point, or the lowest temperature of a liquid the equation reaches):
// the first ones by SATTEQ, each further one by Newton steps from the parabola through the three above it (SATTEQ
// where they do not settle).
void build(Curve& c, int i) {
    c = Curve{};
    c.tried = true;
    c.file = FS.REFFIL[i];
    c.TC = FS.TC[i], c.DC = FS.DC[i], c.R = FS.R[i], c.NTERM = FS.NTERM[i], c.IEOS = FS.IEOS[i];
    c.AN1 = FS.AN[i][1], c.ANN = FS.AN[i][FS.NTERM[i]], c.MAXW = FS.MAXWFL[i];
    if (FS.MAXWFL[i] <= 0.0 || FS.DHIGH[i] < FS.DC[i]) return;
    double TCE, DCE, PCE;
    CRITEQ(TCE, DCE, PCE);
    c.TCE = TCE;
    c.TLO = std::max(FS.TTRP[i], FS.TLIQL[i]);
    c.THI = std::min({0.995 * TCE, FS.TC[i], FS.MAXWFL[i] * FS.TC[i]});
    if (!(c.THI > c.TLO)) return;
    c.SLO = s_of(c, c.THI);
    c.H = (s_of(c, c.TLO) - c.SLO) / NINT;
    const double record[6] = {FS.UVSAT, FS.ULSAT, FS.HVSAT, FS.HLSAT, FS.SVSAT, FS.SLSAT};
    const int ierr = FS.IERR;
    building = true;
    bool ok = true;
    int found = 0;
    double Tp[3] = {}, dlp[3] = {}, lndvp[3] = {};  // the last three nodes, newest first
    double prev[3] = {};                            // the values at the lower end of the interval above
    for (int k = 0; k < NINT && ok; ++k) {
        double tlnp[NDEG + 1], dl[NDEG + 1], tlndv[NDEG + 1];
        // x_j = cos(pi j / NDEG): j = NDEG is the interval's upper temperature (shared with the interval above),
        // j = 0 its lower one.
        for (int j = NDEG; j >= 0 && ok; --j) {
            if (k > 0 && j == NDEG) {
                tlnp[j] = prev[0], dl[j] = prev[1], tlndv[j] = prev[2];
                continue;
            }
            const double x = std::cos(PI * j / NDEG);
            const double T = std::clamp(t_at(c, k, x), c.TLO, c.THI);
            double DL = 0.0, DV = 0.0;
            bool got = false;
            if (found >= 3) {
                DL = parabola(T, Tp, dlp);
                DV = std::exp(parabola(T, Tp, lndvp));
                got = node_newton(T, DL, DV);
            }
            if (!got) got = SATTEQ(T, DL, DV) && DV > 0.0;
            const double P = got ? PFNDA(T, DV) : 0.0;
            ok = got && P > 0.0;
            if (!ok) break;
            for (int m = 2; m > 0; --m) Tp[m] = Tp[m - 1], dlp[m] = dlp[m - 1], lndvp[m] = lndvp[m - 1];
            Tp[0] = T, dlp[0] = DL, lndvp[0] = std::log(DV);
            ++found;
            tlnp[j] = T * std::log(P), dl[j] = DL, tlndv[j] = T * std::log(DV);
        }
        if (!ok) break;
        prev[0] = tlnp[0], prev[1] = dl[0], prev[2] = tlndv[0];
        fit(c.tlnp, k, tlnp);
        fit(c.dl, k, dl);
        fit(c.tlndv, k, tlndv);
        c.lnp_ends[k] = tlnp[NDEG] / t_at(c, k, -1.0);
        c.lnp_ends[k + 1] = tlnp[0] / t_at(c, k, 1.0);
    }
    building = false;
    FS.UVSAT = record[0], FS.ULSAT = record[1], FS.HVSAT = record[2];
    FS.HLSAT = record[3], FS.SVSAT = record[4], FS.SLSAT = record[5];
    FS.IERR = ierr;
    c.ok = ok;
}

// The expansions of the active slot, made when first needed; null where there are none.
const Curve* curve() {
    const int i = FS.IFLUID;
    if (building || !SATQUICK || FS.IDEALG || i < 1 || i > MAXSLOT) return nullptr;
    Curve& c = curves[i];
    if (!c.tried || !same_fluid(c, i)) build(c, i);
    return c.ok ? &c : nullptr;
}

// Interval and position x in [-1, 1] of temperature T; false outside the span.
bool locate(const Curve& c, double T, int& k, double& x) {
    if (!(T >= c.TLO && T <= c.THI)) return false;
    const double u = (s_of(c, T) - c.SLO) / c.H;
    k = std::clamp(static_cast<int>(u), 0, NINT - 1);
    x = std::clamp(2.0 * (u - k) - 1.0, -1.0, 1.0);
    return true;
}

// The start is close enough for one step to leave an error of the order of its square (1e-14), far below the
// 1e-11 to which the step that would follow must then show it.
constexpr double START = 1.0e-7, PROVEN = 1.0e-11;

// The steps that would follow are below 1e-11 of each density, and the liquid's would move its pressure by less
// than 1e-9 of the vapour pressure beyond the rounding of its own (up to some 1e-11 of D R T where the terms of the
// equation cancel): a stiff liquid at a low vapour pressure needs more than the first.
bool proven(double T, double sL, double sV, double DL, double DV, const Phase& L, const Phase& V) {
    const double rounding = 1.0e-11 * DL * FS.R[FS.IFLUID] * T;
    return rel(sL, DL) <= PROVEN && rel(sV, DV) <= PROVEN && std::fabs(sL * L.P1) <= 1.0e-9 * V.P + rounding;
}

// The temperature of the expansions' pressure P, by regula falsi (Illinois) on the interval whose ends bracket it.
bool invert(const Curve& c, double P, double& T) {
    const double y = std::log(P);
    // ln P falls with s: interval k runs from lnp_ends[k] (its upper temperature) down to lnp_ends[k + 1].
    if (!(y <= c.lnp_ends[0] && y >= c.lnp_ends[NINT])) return false;
    int k = 0;
    while (k < NINT - 1 && y < c.lnp_ends[k + 1]) ++k;
    // x runs from -1 (the interval's upper temperature, higher pressure) to 1.
    auto f = [&](double x) { return eval(c.tlnp, k, x) / t_at(c, k, x) - y; };
    double a = -1.0, b = 1.0, fa = f(a), fb = f(b), x = 0.0;
    if (fa * fb > 0.0) return false;
    int side = 0;
    for (int n = 0; n < 100; ++n) {
        x = fa == fb ? 0.5 * (a + b) : (a * fb - b * fa) / (fb - fa);
        const double fx = f(x);
        if (std::fabs(fx) <= 1.0e-14 || b - a <= 1.0e-14) break;
        if (fx * fb > 0.0) {
            b = x, fb = fx;
            if (side == -1) fa *= 0.5;
            side = -1;
        } else {
            a = x, fa = fx;
            if (side == 1) fb *= 0.5;
            side = 1;
        }
    }
    T = std::clamp(t_at(c, k, x), c.TLO, c.THI);  // the ends of the span to their rounding
    return true;
}

}  // namespace

bool SATCRV(double T, double& P, double& DL, double& DV) {
    const Curve* c = curve();
    int k;
    double x;
    if (!c || !locate(*c, T, k, x)) return false;
    P = std::exp(eval(c->tlnp, k, x) / T);
    DL = eval(c->dl, k, x);
    DV = std::exp(eval(c->tlndv, k, x) / T);
    return true;
}

bool SATQT(double T, double& DL, double& DV) {
    double P0, dl, dv;
    if (!SATCRV(T, P0, dl, dv)) return false;
    Phase L = visit(T, dl), V = visit(T, dv);
    if (FS.IERR != 0 || !(L.P1 > 0.0 && V.P1 > 0.0)) return false;
    double sL, sV;
    step_t(dl, dv, L, V, sL, sV);
    if (!(rel(sL, dl) <= START && rel(sV, dv) <= START)) return false;
    dl += sL;
    dv += sV;
    // The liquid first: the vapour's state is the one the caller's pressure then reads.
    L = visit(T, dl);
    V = visit(T, dv);
    if (!stable_pair(T, dl, dv, L, V)) return false;
    step_t(dl, dv, L, V, sL, sV);
    if (!proven(T, sL, sV, dl, dv, L, V)) return false;
    set_record(L, V);
    DL = dl;
    DV = dv;
    return true;
}

bool SATQP(double P, double& T, double& DL, double& DV) {
    const Curve* c = curve();
    double t;
    // Bubble and dew pressures of their own (a pseudo-pure fluid) are no single saturation curve.
    const int i = FS.IFLUID;
    if (!c || FS.NPVDEW[i] != 0 || FS.IPVTYP[i] == 31 || !invert(*c, P, t)) return false;
    double P0, dl, dv;
    if (!SATCRV(t, P0, dl, dv)) return false;
    Phase L = visit(t, dl), V = visit(t, dv);
    if (FS.IERR != 0 || !(L.P1 > 0.0 && V.P1 > 0.0) || V.S == L.S) return false;
    double sT, sL, sV;
    step_p(P, dl, dv, L, V, sT, sL, sV);
    if (!(rel(sT, t) <= START && rel(sL, dl) <= START && rel(sV, dv) <= START)) return false;
    t += sT;
    dl += sL;
    dv += sV;
    L = visit(t, dl);
    V = visit(t, dv);
    if (!stable_pair(t, dl, dv, L, V) || std::fabs(V.P - P) > 1.0e-9 * P || V.S == L.S) return false;
    step_p(P, dl, dv, L, V, sT, sL, sV);
    if (!(rel(sT, t) <= PROVEN && proven(t, sL, sV, dl, dv, L, V))) return false;
    set_record(L, V);
    T = t;
    DL = dl;
    DV = dv;
    return true;
}
