// The lines of a property chart: the saturation dome, the critical and triple points and the families a user
// reads states from, each state found by the program's solvers and checked before it is drawn.

#include <algorithm>
#include <cmath>
#include <functional>

#include "cli/diagram.h"
#include "cli/session.h"
#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "state/catalogue.h"
#include "state/config.h"
#include "state/settings.h"

namespace cli {

namespace {

constexpr int GRID = 90;   // samples of a line along its running variable
constexpr int DOME = 120;  // temperatures of the saturation dome

int slot() { return FS.IFLUID; }

// Air and the other pseudo-pure fluids have bubble and dew lines of their own.
bool pseudo_pure() { return FS.NPVDEW[slot()] > 0; }

bool finite_state(const ChartState& s) {
    return std::isfinite(s.T) && std::isfinite(s.P) && std::isfinite(s.D) && std::isfinite(s.H) && std::isfinite(s.S) &&
           s.P > 0 && s.D > 0;
}

// The enthalpy and entropy at (T, D); false when the equation refuses the state.
bool caloric(ChartState& s) {
    FS.IERR = 0;
    s.H = HFNDA(s.T, s.D);
    s.S = SFNDA(s.T, s.D);
    return FS.IERR == 0 && finite_state(s);
}

// The top of the dome: the equation's critical temperature where saturation is refined to the equation's, else TC.
struct Critical {
    double T = 0, D = 0, P = 0;
};
Critical critical() {
    Critical c;
    CRITEQ(c.T, c.D, c.P);
    if (FS.MAXWFL[slot()] <= 0 || pseudo_pure()) c = {FS.TC[slot()], FS.DC[slot()], FS.PC[slot()]};
    return c;
}

// The coexisting liquid and vapour at T (for air the bubble and the dew states at T); false where the saturation
// routines fail.
bool saturation(double T, ChartState& liq, ChartState& vap) {
    if (T < FS.TTRP[slot()]) return false;  // below the triple point the liquid is no stable phase
    FS.IERR = 0;
    if (T > FS.TC[slot()] && !pseudo_pure()) {
        double DL = 0, DV = 0;
        if (!SATTEQ(T, DL, DV)) return false;
        liq = {T, PFNDA(T, DL), DL, 0, 0};
        vap = {T, PFNDA(T, DV), DV, 0, 0};
        return caloric(liq) && caloric(vap);
    }
    double PV = 0, PL = 0, DV = 0, DL = 0;
    SATT(PV, PL, DV, DL, 0, T);
    if (FS.IERR != 0) return false;
    liq = {T, PL, DL, FS.HLSAT, FS.SLSAT};
    vap = {T, PV, DV, FS.HVSAT, FS.SVSAT};
    return finite_state(liq) && finite_state(vap) && DL > DV;
}

// The saturation temperature at P (the bubble temperature for air), or the lowest temperature of the dome where
// P lies below the triple point or beyond the critical pressure.
double tsat(double P) {
    const int i = slot();
    if (!(P > FS.PTRP[i] && P < FS.PC[i])) return std::max(FS.TTRP[i], FS.TLOW[i]);
    double TV = 0, TL = 0, DV = 0, DL = 0;
    FS.IERR = 0;
    SATP(TV, TL, DV, DL, 0, P);
    return FS.IERR == 0 && TL > 0 ? TL : std::max(FS.TTRP[i], FS.TLOW[i]);
}

// The vapour pressure at T, or the triple-point pressure where T lies outside the dome.
double psat(double T) {
    ChartState l, v;
    return saturation(T, l, v) ? v.P : std::max(FS.PTRP[slot()], FS.PLOW[slot()]);
}

bool in_range(double T, double P, double D) {
    const int i = slot();
    return T >= FS.TLOW[i] && T <= FS.THIGH[i] && P > 0 && P <= FS.PHIGH[i] && D > 0 && D <= FS.DHIGH[i];
}

// The single-phase state at (T, P) of the phase asked for (1 liquid, 2 vapour, 0 decided by the solver), kept only
// when the density found gives back the pressure.
bool at_tp(double T, double P, int phase, ChartState& s) {
    if (!in_range(T, P, FS.DHIGH[slot()] / 2)) return false;
    FS.IERR = 0;
    s = {T, P, DOFPT(phase, T, P), 0, 0};
    if (FS.IERR != 0 || !in_range(T, P, s.D)) return false;
    if (std::fabs(PFNDA(T, s.D) - P) > 1e-7 * P + 1e-12) return false;
    // A root on the other side of the critical density, or one where the pressure falls as the density rises, is
    // a state of no phase that was asked for.
    const double DCi = FS.DC[slot()];
    if ((phase == 1 && s.D <= DCi) || (phase == 2 && s.D >= DCi) || DPDD1(T, s.D) <= 0) return false;
    return caloric(s);
}

// The melting pressure at T, or 0 where the fluid has no melting equation or T lies below the equation's range.
double pmelt(double T) {
    const int i = slot();
    if (!FS.MELTOK[i] || T < FS.TMELTMIN[i] || T < FS.TLOW[i] || T > FS.THIGH[i]) return 0;
    double P = 0;
    P2PEQ(3, T, P);
    return std::isfinite(P) && P > 0 ? P : 0;
}

// True where the melting pressure rises as the temperature falls below the triple point (water's ice Ih): there
// the liquid is a stable phase at pressures above the melting line.
bool melts_below_triple() {
    const double T = FS.TTRP[slot()], a = pmelt(T), b = pmelt(T - 0.5);
    return a > 0 && b > a;
}

// The state at (T, D) outside the two-phase region.
bool at_td(double T, double D, double top, ChartState& s) {
    if (T < top && T >= FS.TTRP[slot()]) {
        ChartState l, v;
        if (!saturation(T, l, v) || (D > v.D && D < l.D)) return false;
    }
    FS.IERR = 0;
    s = {T, PFNDA(T, D), D, 0, 0};
    if (FS.IERR != 0) return false;
    // Below the triple point the fluid is solid left of its melting line; only where the melting pressure rises as
    // the temperature falls (water's ice Ih) is the liquid beyond it, at pressures above the melting pressure.
    if (T < FS.TTRP[slot()] && pmelt(T) > 0 && !(melts_below_triple() && s.P >= pmelt(T))) return false;
    return in_range(T, s.P, D) && caloric(s);
}

// A two-phase state of quality x between the saturated liquid and vapour of one temperature.
ChartState mixture(const ChartState& l, const ChartState& v, double x) {
    return {l.T, l.P, 1.0 / (x / v.D + (1 - x) / l.D), l.H + x * (v.H - l.H), l.S + x * (v.S - l.S)};
}

std::vector<double> grid(double lo, double hi, int n, bool log) {
    std::vector<double> g;
    for (int k = 0; k <= n; ++k) {
        const double u = static_cast<double>(k) / n;
        g.push_back(log ? lo * std::pow(hi / lo, u) : lo + (hi - lo) * u);
    }
    return g;
}

// Where a line running along one variable crosses the two-phase region: below `enter` the states are of phase
// `before`, above `leave` of phase `after`; the saturated states `first` and `second` bound the crossing, joined
// by a straight two-phase stretch for a pure fluid.
struct Crossing {
    double enter = 0, leave = 0;
    int before = 0, after = 0;
    ChartState first, second;
    bool joined = true;
};

using StateAt = std::function<bool(double, int, ChartState&)>;

// The runs of states along `g`; a state the solvers do not find ends a run.
std::vector<std::vector<ChartState>> sweep(const std::vector<double>& g, const StateAt& at, const Crossing* c) {
    std::vector<std::vector<ChartState>> runs(1);
    auto gap = [&] {
        if (!runs.back().empty()) runs.emplace_back();
    };
    auto add = [&](double u, int phase) {
        ChartState s;
        if (at(u, phase, s))
            runs.back().push_back(s);
        else
            gap();
    };
    bool crossed = c == nullptr;
    for (double u : g) {
        if (!crossed && u >= c->enter) {
            runs.back().push_back(c->first);
            if (!c->joined) gap();
            runs.back().push_back(c->second);
            crossed = true;
        }
        if (c && u < c->enter)
            add(u, c->before);
        else if (c && u > c->leave)
            add(u, c->after);
        else if (!c)
            add(u, 0);
    }
    if (runs.back().empty()) runs.pop_back();
    return runs;
}

// Nice values between lo and hi: about n steps of 1, 2 or 5 times a power of ten, or on a log scale the 1-2-5
// values of each decade.
std::vector<double> nice_values(double lo, double hi, int n, bool log) {
    std::vector<double> v;
    // A range that is no interval of finite values (an ideal-gas density from an infinite temperature) has none.
    if (!(std::isfinite(lo) && std::isfinite(hi) && lo < hi) || (log && lo <= 0)) return v;
    if (log) {
        const double marks[] = {1, 2, 5};
        for (int e = static_cast<int>(std::floor(std::log10(lo))); e <= std::ceil(std::log10(hi)); ++e)
            for (double m : marks) {
                const double x = m * std::pow(10.0, e);
                if (x > lo * (1 + 1e-9) && x < hi * (1 - 1e-9)) v.push_back(x);
            }
        while (static_cast<int>(v.size()) > n + 2) {
            std::vector<double> half;
            for (size_t k = 0; k < v.size(); k += 2) half.push_back(v[k]);
            v = half;
        }
        return v;
    }
    const double raw = (hi - lo) / n;
    if (!(raw >= 1e-9 * std::max(std::fabs(lo), std::fabs(hi))) || !std::isnormal(raw)) return v;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = raw / p < 1.5 ? p : raw / p < 3.5 ? 2 * p : raw / p < 7.5 ? 5 * p : 10 * p;
    // Counted steps, some n of them: each value is a multiple of the step, never a sum that rounding could stall.
    const double first = std::ceil(lo / step), last = std::floor(hi / step);
    for (double k = first; k <= last && k - first <= 10.0 * n; ++k) {
        const double x = k * step;
        if (x > lo + 1e-9 * step && x < hi - 1e-9 * step) v.push_back(x);
    }
    return v;
}

// Round values for a family of lines over [lo, hi], spaced so that 5 to 10 of them cross the dome where it spans
// [dlo, dhi] (clipped to [lo, hi]); beyond the dome's top the spacing widens so that some 8 more follow. A log
// quantity (pressure) takes 1, 1-3, 1-2-5 or 1-1.5-2-3-5-7 of each decade, or even steps across a narrow dome.
std::vector<double> dome_values(double lo, double hi, double dlo, double dhi, bool log) {
    dlo = std::max(dlo, lo);
    dhi = std::min(dhi, hi);
    if (!(dlo < dhi) || (log && !(dlo > 0))) return nice_values(lo, hi, 9, log);
    std::vector<double> v;
    auto in = [](double x, double a, double b) { return x > a * (1 + 1e-12) && x < b * (1 - 1e-12); };
    if (log) {
        const std::vector<std::vector<double>> sets = {{1}, {1, 3}, {1, 2, 5}, {1, 1.5, 2, 3, 5, 7}};
        for (const auto& marks : sets) {
            v.clear();
            for (int e = static_cast<int>(std::floor(std::log10(lo))) - 1; e <= std::ceil(std::log10(hi)); ++e)
                for (double m : marks) {
                    const double x = m * std::pow(10.0, e);
                    if (x >= lo && x <= dhi * (1 - 1e-12) && in(x, lo, hi)) v.push_back(x);
                }
            int n = 0;
            for (double x : v) n += in(x, dlo, dhi);
            if (n >= 5) break;
        }
        int n = 0;
        for (double x : v) n += in(x, dlo, dhi);
        if (n < 5) v = nice_values(dlo, dhi, 7, false);
        std::vector<double> above = nice_values(dhi, hi, 4, true);
        while (above.size() > 4) {
            std::vector<double> half;
            for (size_t k = 0; k < above.size(); k += 2) half.push_back(above[k]);
            above = half;
        }
        for (double x : above) v.push_back(x);
        return v;
    }
    double step = 0;
    for (double p = std::pow(10.0, std::ceil(std::log10(dhi - dlo))); step == 0 && p > 1e-9 * (dhi - dlo); p /= 10)
        for (double m : {5.0, 2.0, 1.0})
            if (step == 0 && std::floor(dhi / (m * p) - 1e-9) - std::ceil(dlo / (m * p) + 1e-9) + 1 >= 5) step = m * p;
    if (step == 0) return nice_values(lo, hi, 9, false);
    // Even steps up to a step past the dome's top, then the smallest multiple of 1, 2, 5 or 10 times it that gives
    // at most 8 more.
    const double top = std::min(hi, dhi + step);
    for (double k = std::ceil(lo / step); k * step < top && k - std::ceil(lo / step) < 200; ++k)
        if (in(k * step, lo, hi) || (k * step > lo && k * step < hi)) v.push_back(k * step);
    double wide = step;
    for (double m : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        wide = m * step;
        if ((hi - top) / wide <= 8) break;
    }
    for (double k = std::ceil(top / wide); k * wide < hi && k - std::ceil(top / wide) < 20; ++k)
        if (v.empty() || k * wide > v.back() + 0.5 * step) v.push_back(k * wide);
    return v;
}

// A positive value rounded to a 1-2-5 value: the nearest at or above 0.9 of it, or where `below` the largest at or
// below it.
double round_125(double f, bool below) {
    const double e = std::pow(10.0, std::floor(std::log10(f)));
    double r = below ? 0.5 * e : 10 * e;
    for (double m : {0.5, 1.0, 2.0, 5.0, 10.0}) {
        if (below && m * e <= f * (1 + 1e-12)) r = m * e;
        if (!below && m * e >= 0.9 * f) return m * e;
    }
    return r;
}

double user_value(Quantity q, double internal_value) {
    switch (q) {
    case Quantity::P: return internal_value / UI.PFAC - UI.POFF;
    case Quantity::T: return internal_value / UI.TFAC - UI.TOFF;
    case Quantity::D: return internal_value / UI.DFAC;
    case Quantity::H: return internal_value / UI.EFAC;
    case Quantity::S: return internal_value / UI.SFAC;
    case Quantity::X: return internal_value;
    }
    return internal_value;
}

std::string label_of(double value, const std::string& u) {
    char text[64];
    std::snprintf(text, sizeof text, "%g%s%s", value, u.empty() ? "" : " ", u.c_str());
    return text;
}

ChartAxis axis(const std::string& q, bool log, const std::string& name, const std::string& u) {
    ChartAxis a;
    a.quantity = q;
    a.log = log;
    a.title = name + " [" + u + "]";
    return a;
}

// The saturation dome as two lines, each from the lowest temperature up to the critical point.
void dome(Chart& c, double Tlo, const Critical& cp) {
    ChartLine bubble{"bubble", pseudo_pure() ? "bubble line" : "saturated liquid", 0, {{}}};
    ChartLine dew{"dew", pseudo_pure() ? "dew line" : "saturated vapour", 0, {{}}};
    for (int k = 0; k < DOME; ++k) {
        const double u = static_cast<double>(k) / DOME;
        const double T = Tlo + (cp.T - Tlo) * (1 - std::pow(1 - u, 3));
        ChartState l, v;
        if (saturation(T, l, v)) {
            bubble.runs.back().push_back(l);
            dew.runs.back().push_back(v);
        } else {
            if (!bubble.runs.back().empty()) bubble.runs.emplace_back();
            if (!dew.runs.back().empty()) dew.runs.emplace_back();
        }
    }
    ChartState top{cp.T, cp.P, cp.D, 0, 0};
    if (caloric(top)) {
        c.critical = true;
        c.cp = top;
        if (!pseudo_pure()) {
            bubble.runs.back().push_back(top);
            dew.runs.back().push_back(top);
        }
    }
    ChartState l0, v0;
    if (!pseudo_pure() && Tlo == FS.TTRP[slot()] && saturation(Tlo, l0, v0))
        c.lines.push_back({"triple", "triple point", 0, {{l0, v0}}});
    for (ChartLine* l : {&bubble, &dew}) {
        if (l->runs.back().empty()) l->runs.pop_back();
        c.lines.push_back(*l);
    }
}

// Lines of constant quality across the dome (pure fluids: air's two phases differ in composition).
void qualities(Chart& c, const std::vector<double>& xs, double Tlo, const Critical& cp) {
    if (pseudo_pure()) return;
    for (double x : xs) {
        ChartLine line{"quality", "x=" + label_of(x, ""), x, {{}}};
        for (int k = 0; k < DOME; ++k) {
            const double T = Tlo + (cp.T - Tlo) * (1 - std::pow(1 - static_cast<double>(k) / DOME, 3));
            ChartState l, v;
            if (saturation(T, l, v))
                line.runs.back().push_back(mixture(l, v, x));
            else if (!line.runs.back().empty())
                line.runs.emplace_back();
        }
        if (line.runs.back().empty()) line.runs.pop_back();
        c.lines.push_back(line);
    }
}

// An isotherm from the lowest to the highest pressure, across the dome at its saturation pressures.
ChartLine isotherm(double T, double plo, double phi, const Critical& cp, bool wet = true) {
    ChartLine line{"isotherm", label_of(user_value(Quantity::T, T), unit(Quantity::T)), user_value(Quantity::T, T), {}};
    const StateAt at = [T](double P, int phase, ChartState& s) { return at_tp(T, P, phase, s); };
    Crossing x;
    const bool crosses = T < cp.T && saturation(T, x.second, x.first);
    x.enter = x.first.P;   // the dew pressure
    x.leave = x.second.P;  // the bubble pressure
    x.before = 2;
    x.after = 1;
    x.joined = wet && !pseudo_pure();
    line.runs = sweep(grid(plo, phi, GRID, true), at, crosses ? &x : nullptr);
    return line;
}

// An isobar from the lowest to the highest temperature, across the dome at its saturation temperatures.
ChartLine isobar(double P, double Tlo, double Thi, const Critical& cp) {
    ChartLine line{"isobar", label_of(user_value(Quantity::P, P), unit(Quantity::P)), user_value(Quantity::P, P), {}};
    const StateAt at = [P](double T, int phase, ChartState& s) { return at_tp(T, P, phase, s); };
    Crossing x;
    bool crosses = false;
    if (P < std::min(cp.P, FS.PC[slot()]) && P >= FS.PTRP[slot()]) {
        double TV = 0, TL = 0, DV = 0, DL = 0;
        FS.IERR = 0;
        SATP(TV, TL, DV, DL, 0, P);
        x.first = {TL, P, DL, FS.HLSAT, FS.SLSAT};
        x.second = {TV, P, DV, FS.HVSAT, FS.SVSAT};
        crosses = FS.IERR == 0 && finite_state(x.first) && finite_state(x.second);
    }
    x.enter = x.first.T;
    x.leave = x.second.T;
    x.before = 1;
    x.after = 2;
    x.joined = !pseudo_pure();
    line.runs = sweep(grid(Tlo, Thi, GRID, false), at, crosses ? &x : nullptr);
    return line;
}

// An isentrope from the lowest to the highest pressure: single-phase states from the (P, S) search, two-phase
// ones at the quality the entropy has between the saturated phases of the pressure (pure fluids).
ChartLine isentrope(double S, double plo, double phi) {
    ChartLine line{
        "isentrope", label_of(user_value(Quantity::S, S), unit(Quantity::S)), user_value(Quantity::S, S), {}};
    const StateAt at = [S](double P, int, ChartState& s) {
        if (!in_range(FS.TLOW[slot()], P, FS.DHIGH[slot()] / 2)) return false;
        s = {0, P, 0, 0, 0};
        FS.IERR = 0;
        DTOFPS(s.T, s.D, S, P);
        if (s.T > 0 && FS.IERR == 0) {
            if (!in_range(s.T, P, s.D) || !caloric(s) || std::fabs(PFNDA(s.T, s.D) - P) > 1e-7 * P) return false;
            return std::fabs(s.S - S) <= 1e-7 * std::max(std::fabs(S), FS.R[slot()] * 1000);
        }
        if (pseudo_pure() || P >= FS.PC[slot()] || P < FS.PTRP[slot()]) return false;
        double TV = 0, TL = 0, DV = 0, DL = 0;
        FS.IERR = 0;
        SATP(TV, TL, DV, DL, 0, P);
        const ChartState l{TL, P, DL, FS.HLSAT, FS.SLSAT}, v{TV, P, DV, FS.HVSAT, FS.SVSAT};
        const double x = (S - l.S) / (v.S - l.S);
        if (FS.IERR != 0 || !finite_state(l) || !finite_state(v) || !(x >= 0 && x <= 1)) return false;
        s = mixture(l, v, x);
        return true;
    };
    line.runs = sweep(grid(plo, phi, GRID, true), at, nullptr);
    return line;
}

// An isochore from the lowest to the highest temperature, outside the two-phase region.
ChartLine isochore(double D, double Tlo, double Thi, const Critical& cp) {
    ChartLine line{"isochore", label_of(user_value(Quantity::D, D), unit(Quantity::D)), user_value(Quantity::D, D), {}};
    const double top = cp.T;
    const StateAt at = [D, top](double T, int, ChartState& s) { return at_td(T, D, top, s); };
    line.runs = sweep(grid(Tlo, Thi, GRID, false), at, nullptr);
    // A liquid isochore climbs decades of pressure in a few kelvin: where one step raises the pressure by more
    // than 4 %, states at halved steps are put between (at most 64 to a step), so that the line is smooth.
    for (auto& run : line.runs) {
        std::vector<ChartState> fine;
        std::function<void(const ChartState&, const ChartState&, int)> between = [&](const ChartState& a,
                                                                                     const ChartState& b, int depth) {
            ChartState m;
            if (depth == 0 || std::fabs(std::log(b.P / a.P)) <= 0.04 || !at(0.5 * (a.T + b.T), 0, m)) return;
            between(a, m, depth - 1);
            fine.push_back(m);
            between(m, b, depth - 1);
        };
        for (size_t k = 0; k < run.size(); ++k) {
            if (k) between(run[k - 1], run[k], 6);
            fine.push_back(run[k]);
        }
        run = fine;
    }
    // The isochore leaves the saturation line where one phase has its density: that state begins the run after it.
    // Only densities between the two phases' at the triple point have such a state.
    if (pseudo_pure() || D > FS.DLTRP[slot()] || D < FS.DVTRP[slot()]) return line;
    ChartState sat;
    double D2 = 0;
    FS.IERR = 0;
    SATD(sat.T, sat.P, D2, 0, D);
    sat.D = D;
    if (FS.IERR != 0 || sat.T < Tlo || sat.T >= top || !caloric(sat)) return line;
    for (auto& run : line.runs)
        if (run.front().T > sat.T) {
            run.insert(run.begin(), sat);
            break;
        }
    return line;
}

// The temperature between a and b (the melting line monotonic there) where the melting pressure is P.
double tmelt(double P, double a, double b) {
    const bool rising = pmelt(b) > pmelt(a);
    for (int k = 0; k < 80; ++k) {
        const double m = 0.5 * (a + b), pm = pmelt(m);
        ((pm < P) == rising ? a : b) = m;
    }
    return 0.5 * (a + b);
}

// The melting line from the triple point to the pressure phi: the liquid at the melting pressure, pressures
// spaced on the log scale of the chart. Below the triple point for a fluid whose melting line goes there.
ChartLine melting(double phi) {
    ChartLine line{"melting", "melting line", 0, {{}}};
    const int i = slot();
    const double T0 = FS.TTRP[i], p0 = pmelt(T0);
    if (!(p0 > 0) || !(phi > p0)) return {line.family, line.label, 0, {}};
    // The far end: where the melting pressure reaches phi, or the end of the equation's range short of it.
    const bool below = melts_below_triple();
    double far = T0;
    const double step = below ? -0.25 : 0.25, stop = below ? std::max(FS.TLOW[i], FS.TMELTMIN[i]) : FS.THIGH[i];
    while ((below ? far + step >= stop : far + step <= stop) && pmelt(far + step) > 0 && pmelt(far) < phi) far += step;
    const double pfar = std::min(phi, pmelt(far));
    for (double P : grid(p0, pfar, GRID, true)) {
        const double T = P == p0 ? T0 : tmelt(P, T0, far);
        const double Pm = pmelt(T);
        ChartState s{T, Pm, 0, 0, 0};
        FS.IERR = 0;
        s.D = DOFPT(1, T, Pm);
        if (Pm > 0 && FS.IERR == 0 && in_range(T, Pm, s.D) && caloric(s))
            line.runs.back().push_back(s);
        else if (!line.runs.back().empty())
            line.runs.emplace_back();
    }
    if (line.runs.back().empty()) line.runs.pop_back();
    return line;
}

bool inside(const ChartAxis& a, double v) {
    const double tol = 1e-9 * std::fabs(a.hi - a.lo);
    return v >= std::min(a.lo, a.hi) - tol && v <= std::max(a.lo, a.hi) + tol;
}

// The state a fraction t of the way along a straight two-phase stretch from a to b (one temperature and pressure):
// enthalpy, entropy and specific volume are linear in the quality.
ChartState between(const ChartState& a, const ChartState& b, double t) {
    return {a.T, a.P, 1.0 / ((1 - t) / a.D + t / b.D), a.H + t * (b.H - a.H), a.S + t * (b.S - a.S)};
}

// Splits every run where it leaves the chart: a point outside is not drawn. A straight two-phase stretch (the
// isobar across the wet region of a Mollier chart) that leaves the chart ends at the edge, at the state there.
void clip(Chart& c) {
    auto in = [&c](const ChartState& s) { return inside(c.x, coordinate(c.x, s)) && inside(c.y, coordinate(c.y, s)); };
    auto edge = [&](const ChartState& from, const ChartState& to) {
        double a = 0, b = 1;  // from `from` (inside) towards `to` (outside)
        for (int k = 0; k < 50; ++k) (in(between(from, to, 0.5 * (a + b))) ? a : b) = 0.5 * (a + b);
        return between(from, to, a);
    };
    auto wet = [](const ChartState& a, const ChartState& b) { return a.T == b.T && a.P == b.P && a.D != b.D; };
    for (ChartLine& l : c.lines) {
        std::vector<std::vector<ChartState>> runs;
        for (const auto& run : l.runs) {
            runs.emplace_back();
            for (size_t k = 0; k < run.size(); ++k) {
                const ChartState& s = run[k];
                if (in(s)) {
                    if (runs.back().empty() && k > 0 && wet(run[k - 1], s)) runs.back().push_back(edge(s, run[k - 1]));
                    runs.back().push_back(s);
                } else if (!runs.back().empty()) {
                    if (wet(run[k - 1], s)) runs.back().push_back(edge(run[k - 1], s));
                    runs.emplace_back();
                }
            }
            if (runs.back().empty()) runs.pop_back();
        }
        l.runs = runs;
    }
    c.critical = c.critical && inside(c.x, coordinate(c.x, c.cp)) && inside(c.y, coordinate(c.y, c.cp));
}

// The range of the x axis the lines take within the y range, widened by a little on each side.
void fit_x(Chart& c) {
    double lo = INFINITY, hi = -INFINITY;
    for (const ChartLine& l : c.lines)
        for (const auto& run : l.runs)
            for (const ChartState& s : run)
                if (inside(c.y, coordinate(c.y, s))) {
                    lo = std::min(lo, coordinate(c.x, s));
                    hi = std::max(hi, coordinate(c.x, s));
                }
    if (!(lo < hi)) throw Failure{"no line of the chart lies in the range asked for", 1};
    if (c.x.log) {
        c.x.lo = lo / std::pow(hi / lo, 0.02);
        c.x.hi = hi * std::pow(hi / lo, 0.02);
    } else {
        c.x.lo = lo - 0.03 * (hi - lo);
        c.x.hi = hi + 0.03 * (hi - lo);
    }
}

// The range of an axis: the user's, checked, or the default. A range must be finite, rise, lie above zero on a
// log scale and be at least 1e-9 of its largest value wide, so that its ticks and its lines' steps are distinct
// numbers (a range one rounding wide, or one reaching infinity, has none).
std::pair<double, double> range_of(double lo, double hi, double dlo, double dhi, bool log) {
    const bool asked = lo != 0 || hi != 0;
    const double a = asked ? lo : dlo, b = asked ? hi : dhi;
    const std::string shown = label_of(a, "") + "," + label_of(b, "");
    if (!std::isfinite(a) || !std::isfinite(b)) throw Failure{"a chart range must be finite numbers (" + shown + ")"};
    if (!(a < b) || (log && a <= 0))
        throw Failure{"a chart range must run from a lower to a higher value" +
                      std::string(log ? ", both above zero" : "") + " (" + shown + ")"};
    const double width = log ? b / a - 1 : b - a;
    if (!(width >= 1e-9 * (log ? 1 : std::max(std::fabs(a), std::fabs(b)))) || !std::isnormal(b - a))
        throw Failure{"a chart range must be at least 1e-9 of its values wide (" + shown + ")"};
    return {a, b};
}

// The values a user gives for the chart's lines: finite, and (pressures, densities, temperatures) above zero in
// internal units.
std::vector<double> checked_values(const std::vector<double>& values, Quantity q, const char* what) {
    for (double v : values) {
        if (!std::isfinite(v))
            throw Failure{std::string("--values: ") + what + " " + label_of(v, "") + " is not a finite number"};
        if (q != Quantity::H && q != Quantity::S && !(internal(q, v) > 0))
            throw Failure{std::string("--values: ") + what + " " + label_of(v, unit(q)) + " is not above zero"};
    }
    return values;
}

}  // namespace

double coordinate(const ChartAxis& a, const ChartState& s) {
    if (a.quantity == "P") return user_value(Quantity::P, s.P);
    if (a.quantity == "T") return user_value(Quantity::T, s.T);
    if (a.quantity == "H") return user_value(Quantity::H, s.H);
    if (a.quantity == "S") return user_value(Quantity::S, s.S);
    return 1.0 / s.D / UI.VFAC;
}

Chart make_chart(const ChartRequest& r) {
    const int i = slot();
    // A state off a line is a gap in it, not a message.
    struct Quiet {
        bool was = FS.MSGON;
        Quiet() {
            FS.MSGON = false;
            SCRMUTE(true);  // also the messages the equation gives whatever MSGON says
        }
        ~Quiet() {
            FS.MSGON = was;
            SCRMUTE(false);
        }
    } quiet;
    const Critical cp = critical();
    const double Tdome = std::max(FS.TTRP[i], FS.TLOW[i]);
    const double ptrp = std::max(FS.PVTRP[i] > 0 ? FS.PVTRP[i] : FS.PTRP[i], FS.PLOW[i]);
    // The pressure axis from the triple point, or for a fluid whose triple point lies far below its critical
    // pressure from 5e-5 of the critical pressure (water's 1 kPa), at the round value below; on p-T from the
    // triple point or 1e-5 of the critical pressure, so that the vapour-pressure curve reaches the triple point.
    double Pdlo = user_value(Quantity::P, std::max(ptrp, (r.kind == "pt" ? 1e-5 : 5e-5) * cp.P));
    if (UI.POFF == 0 && Pdlo > 0) Pdlo = round_125(Pdlo, true);
    const double Pdhi = user_value(Quantity::P, std::min(FS.PHIGH[i], 3 * cp.P));
    const double Tdlo = user_value(Quantity::T, Tdome),
                 Tdhi = user_value(Quantity::T, std::min(FS.THIGH[i], 1.8 * cp.T));

    Chart c;
    c.title = FS.FLNAME[i];
    c.cp = {cp.T, cp.P, cp.D, 0, 0};  // its density parts each line into its dense and its dilute side
    const std::vector<double> xs =
        r.qualities.empty() ? std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9} : r.qualities;
    for (double x : xs)
        if (!(x > 0 && x < 1)) throw Failure{"a quality must lie between 0 and 1"};
    const bool fixed_x = r.xlo != 0 || r.xhi != 0;
    if (r.kind == "ph" || r.kind == "pv") {
        const bool ph = r.kind == "ph";
        c.title += ph ? ": pressure-enthalpy chart" : ": pressure-volume chart";
        c.x = ph ? axis("H", false, "Enthalpy h", unit(Quantity::H)) : axis("V", true, "Volume v", PROPUNIT(4));
        c.y = axis("P", true, "Pressure p", unit(Quantity::P));
        std::tie(c.y.lo, c.y.hi) = range_of(r.ylo, r.yhi, Pdlo, Pdhi, true);
        dome(c, Tdome, cp);
        qualities(c, xs, Tdome, cp);
        const std::vector<double> Ts =
            r.values.empty() ? dome_values(Tdlo, Tdhi, user_value(Quantity::T, tsat(internal(Quantity::P, c.y.lo))),
                                           user_value(Quantity::T, cp.T), false)
                             : checked_values(r.values, Quantity::T, "temperature");
        for (double T : Ts)
            c.lines.push_back(
                isotherm(internal(Quantity::T, T), internal(Quantity::P, c.y.lo), internal(Quantity::P, c.y.hi), cp));
        // Isentropes of the vapour side: from the critical entropy to as far beyond the coldest saturated vapour.
        ChartState l, v, top{cp.T, cp.P, cp.D, 0, 0};
        if (ph && saturation(Tdome, l, v) && caloric(top)) {
            const double s0 = user_value(Quantity::S, top.S), s1 = user_value(Quantity::S, 2 * v.S - top.S);
            for (double S : nice_values(s0, s1, 6, false))
                c.lines.push_back(
                    isentrope(internal(Quantity::S, S), internal(Quantity::P, c.y.lo), internal(Quantity::P, c.y.hi)));
        }
        // Isochores of the vapour, in specific volume as refrigerant charts carry them: round volumes from twice
        // the critical volume to the saturated vapour's at the lowest pressure shown.
        const double Plo = internal(Quantity::P, c.y.lo);
        if (ph && saturation(Plo > ptrp ? tsat(Plo) : Tdome, l, v) && cp.D > 0) {
            const double Thi = internal(Quantity::T, Tdhi);
            for (double V : nice_values(2.0 / cp.D / UI.VFAC, 1.0 / v.D / UI.VFAC, 6, true)) {
                ChartLine line = isochore(1.0 / (V * UI.VFAC), Tdome, Thi, cp);
                line.value = V;
                line.label = label_of(V, PROPUNIT(4));
                c.lines.push_back(line);
            }
        }
    } else if (r.kind == "ts") {
        c.title += ": temperature-entropy chart";
        c.x = axis("S", false, "Entropy s", unit(Quantity::S));
        c.y = axis("T", false, "Temperature T", unit(Quantity::T));
        std::tie(c.y.lo, c.y.hi) = range_of(r.ylo, r.yhi, Tdlo, Tdhi, false);
        dome(c, Tdome, cp);
        qualities(c, xs, Tdome, cp);
        const std::vector<double> Ps = r.values.empty()
                                           ? dome_values(std::max(Pdlo, user_value(Quantity::P, ptrp)), Pdhi,
                                                         user_value(Quantity::P, psat(internal(Quantity::T, c.y.lo))),
                                                         user_value(Quantity::P, cp.P), true)
                                           : checked_values(r.values, Quantity::P, "pressure");
        for (double P : Ps)
            c.lines.push_back(
                isobar(internal(Quantity::P, P), internal(Quantity::T, c.y.lo), internal(Quantity::T, c.y.hi), cp));
    } else if (r.kind == "pt") {
        c.title += ": pressure-temperature chart";
        c.x = axis("T", false, "Temperature T", unit(Quantity::T));
        c.y = axis("P", true, "Pressure p", unit(Quantity::P));
        // Where the melting line runs to colder temperatures as the pressure rises (water's ice Ih), the default
        // range starts at the round temperature below where it reaches the top of the chart.
        double Tptlo = Tdlo;
        if (melts_below_triple()) {
            const double lowest = std::max({FS.TLOW[i], FS.TMELTMIN[i], FS.TTRP[i] - 50});
            const double top = internal(Quantity::P, Pdhi);
            const double T = pmelt(lowest) > top ? tmelt(top, FS.TTRP[i], lowest) : lowest;
            Tptlo = std::max(std::floor(user_value(Quantity::T, T)), user_value(Quantity::T, lowest));
        }
        std::tie(c.x.lo, c.x.hi) = range_of(r.xlo, r.xhi, Tptlo, Tdhi, false);
        std::tie(c.y.lo, c.y.hi) = range_of(r.ylo, r.yhi, Pdlo, Pdhi, true);
        dome(c, Tdome, cp);
        c.lines.push_back(melting(internal(Quantity::P, c.y.hi)));
        // The ideal-gas density at the lowest pressure and the highest temperature, halved (MPa = mol/dm3 kJ/mol).
        const double Dlo =
            user_value(Quantity::D, 0.5 * internal(Quantity::P, c.y.lo) / (FS.R[i] * internal(Quantity::T, c.x.hi)));
        const double Dhi = user_value(Quantity::D, FS.DHIGH[i]);
        // Gas isochores spaced on the log scale the pressure has, liquid ones evenly up to the highest density.
        const double Dc = user_value(Quantity::D, cp.D);
        // None close to the critical density, where an isochore would cling to the saturation line.
        std::vector<double> Ds = nice_values(std::max(Dlo, 1e-6 * Dhi), 0.7 * Dc, 5, true);
        for (double D : nice_values(Dc, Dhi, 5, false))
            if (D > 1.3 * Dc) Ds.push_back(D);
        if (!r.values.empty()) Ds = checked_values(r.values, Quantity::D, "density");
        for (double D : Ds)
            c.lines.push_back(
                isochore(internal(Quantity::D, D), internal(Quantity::T, c.x.lo), internal(Quantity::T, c.x.hi), cp));
    } else if (r.kind == "hs") {
        // The Mollier chart: the superheated vapour and the wet region below it, down to a quality of some 0.6 at
        // the lowest pressure, with the critical point.
        c.title += ": enthalpy-entropy (Mollier) chart";
        c.x = axis("S", false, "Entropy s", unit(Quantity::S));
        c.y = axis("H", false, "Enthalpy h", unit(Quantity::H));
        const double plo = internal(Quantity::P, Pdlo), phi = internal(Quantity::P, Pdhi);
        const double Tlo = internal(Quantity::T, Tdlo), Thi = internal(Quantity::T, Tdhi);
        ChartState top{cp.T, cp.P, cp.D, 0, 0}, hot, l, v;
        const bool sat = plo < cp.P && saturation(plo > ptrp ? tsat(plo) : Tdome, l, v);
        if (!sat || !caloric(top) || !at_tp(Thi, std::max(plo, FS.PLOW[i]), 2, hot))
            throw Failure{"no Mollier chart of " + FS.FLNAME[i] + ": its lowest isobar has no saturation states", 1};
        const ChartState wet = mixture(l, v, 0.6);
        const double span = v.S - top.S;
        const double s0 = std::min(top.S, wet.S) - 0.05 * span, s1 = v.S + 0.1 * span;
        const double h0 = std::min(top.H, wet.H), h1 = hot.H;
        std::tie(c.x.lo, c.x.hi) =
            range_of(r.xlo, r.xhi, user_value(Quantity::S, s0), user_value(Quantity::S, s1), false);
        std::tie(c.y.lo, c.y.hi) =
            range_of(r.ylo, r.yhi, user_value(Quantity::H, h0 - 0.03 * (h1 - h0)), user_value(Quantity::H, h1), false);
        dome(c, Tdome, cp);
        qualities(c, xs, Tdome, cp);
        const std::vector<double> Ps = r.values.empty() ? dome_values(std::max(Pdlo, user_value(Quantity::P, ptrp)),
                                                                      Pdhi, Pdlo, user_value(Quantity::P, cp.P), true)
                                                        : checked_values(r.values, Quantity::P, "pressure");
        for (double P : Ps) c.lines.push_back(isobar(internal(Quantity::P, P), Tlo, Thi, cp));
        // Isotherms outside the wet region only: there an isotherm is the isobar of its saturation pressure.
        for (double T :
             dome_values(Tdlo, Tdhi, user_value(Quantity::T, tsat(plo)), user_value(Quantity::T, cp.T), false))
            c.lines.push_back(isotherm(internal(Quantity::T, T), plo, phi, cp, false));
    } else {
        throw Failure{"unknown chart '" + r.kind + "' (ph, ts, pt, pv or hs)"};
    }
    if (r.kind != "pt" && r.kind != "hs") {
        if (fixed_x)
            std::tie(c.x.lo, c.x.hi) = range_of(r.xlo, r.xhi, 0, 1, c.x.log);
        else
            fit_x(c);
    }
    clip(c);
    // An asked-for value whose line lies nowhere in the chart (beyond the range of validity or the chart's ranges)
    // is named, not silently left out.
    const char* family = r.kind == "ts" || r.kind == "hs" ? "isobar" : r.kind == "pt" ? "isochore" : "isotherm";
    if (!r.values.empty())
        for (const ChartLine& l : c.lines)
            if (l.family == family && l.runs.empty())
                c.notes.push_back("--values: the " + l.family + " of " + l.label + " lies nowhere in the chart");
    return c;
}

}  // namespace cli
