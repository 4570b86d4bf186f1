#include "state/ranges.h"

#include <algorithm>
#include <cmath>

#include "eos/props.h"
#include "fluid/state.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "state/pairs.h"

namespace {

// A state of a line: temperature, density and pressure (0 for the density of a failed solver).
struct State {
    double T, D, P;
};

// The state of the line at parameter x: the temperature of an isobar or isochore, the pressure of an isotherm.
State state_at(int FIXED, double V, double x) {
    switch (FIXED) {
    case QPRES: return {x, DOFPT(0, x, V), V};
    case QTEMP: return {V, DOFPT(0, V, x), x};
    default: return {x, V, 0.0};
    }
}

bool accepted(const State& s) {
    double T = s.T, D = s.D, P = s.P;
    CKLMTS(T, D, P);
    return D != 0.0;
}

// The accepted end between a rejected parameter `out` and an accepted one `in`.
double boundary(int FIXED, double V, double out, double in) {
    for (int k = 0; k < 50; ++k) {
        const double mid = 0.5 * (out + in);
        (accepted(state_at(FIXED, V, mid)) ? in : out) = mid;
    }
    return in;
}

// The first and last accepted parameter of the line between a and b: a scan, then each end refined.
bool ends(int FIXED, double V, double a, double b, double& lo, double& hi) {
    constexpr int N = 48;
    const auto at = [&](int k) { return a + (b - a) * k / N; };
    int first = -1, last = -1;
    for (int k = 0; k <= N; ++k)
        if (accepted(state_at(FIXED, V, at(k)))) {
            if (first < 0) first = k;
            last = k;
        }
    if (first < 0) return false;
    lo = first == 0 ? a : boundary(FIXED, V, at(first - 1), at(first));
    hi = last == N ? b : boundary(FIXED, V, at(last + 1), at(last));
    return true;
}

double value_of(int Q, const State& s) {
    switch (Q) {
    case QPRES: return s.P != 0.0 ? s.P : PFNDA(s.T, s.D);
    case QTEMP: return s.T;
    case QDENS: return s.D;
    case QENTH: return HFNDA(s.T, s.D);
    default: return SFNDA(s.T, s.D);
    }
}

}  // namespace

bool VRANGE(int Q, int FIXED, double V, double& LO, double& HI) {
    const int i = FS.IFLUID;
    // The solvers' own messages stay off: only the caller's refusal is shown.
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    double a = FS.TLOW[i], b = FS.THIGH[i];
    if (FIXED == QTEMP) {
        a = FS.PLOW[i];
        b = FS.PHIGH[i];
    }
    double lo = 0.0, hi = 0.0;
    const bool found = ends(FIXED, V, a, b, lo, hi);
    if (found) {
        const double x1 = value_of(Q, state_at(FIXED, V, lo)), x2 = value_of(Q, state_at(FIXED, V, hi));
        LO = std::min(x1, x2);
        HI = std::max(x1, x2);
    }
    FS.MSGON = msgon;
    return found && std::isfinite(LO) && std::isfinite(HI);
}
