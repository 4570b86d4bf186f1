#include "tables/rows.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "fluid/state.h"
#include "platform/console.h"
#include "state/record.h"

namespace tabrow {

int NROWS = 0;

// Where the rows of the generator running now go.
static const LineSink* sink = nullptr;

void begin(const LineSink& out) {
    NROWS = 0;
    sink = &out;
}

static void row(int ISAT, int IMIX, const std::string& label, double T, double D, double P) {
    assert(sink);
    (*sink)({ISAT, IMIX, label, T, D, P});
    ++NROWS;
}

void single(const std::string& label, double T, double D, double P) {
    if (T == 0.0 || D == 0.0) return;
    row(0, 0, label, T, D, P);
}

void saturated(bool liquid, double T, double D, double P, bool found) {
    if (!found || T == 0.0 || D == 0.0) return;
    row(liquid ? 1 : 2, 0, liquid ? LIQUID : VAPOR, T, D, P);
}

void mixture(double T, double P) {
    if (TP.DLSAT == 0.0 || TP.DVSAT == 0.0 || T == 0.0) return;
    row(1, 1, BLANK, T, 0.0, P);
}

double advance(double X, const TabRange& R, bool pressure) {
    const double Y = pressure && R.MULTP ? X * R.VINC : X + R.VINC;
    return Y == X ? INFINITY : Y;
}

double first_above(double F, const TabRange& R, bool pressure) {
    double X = R.VSTART;
    // Far below F (a start of 0 K with a small step) the grid is not walked: it goes straight to the value some
    // steps below F and is walked from there, so that a table begins at once whatever lies below its range.
    constexpr double WALKED = 1.0e6;
    const bool factor = pressure && R.MULTP;
    if (F > X && (factor ? X > 0.0 && R.VINC > 1.0 : R.VINC > 0.0)) {
        const double k = factor ? std::floor(std::log(F / X) / std::log(R.VINC)) : std::floor((F - X) / R.VINC);
        if (k > WALKED) X = factor ? X * std::pow(R.VINC, k - 2) : X + (k - 2) * R.VINC;
    }
    do X = advance(X, R, pressure);
    while (X <= F);
    return X;
}

double grid_rows(const TabRange& R, double low, bool pressure) {
    const double a = std::max(R.VSTART, low), b = R.VEND;
    if (!(b > a)) return 1.0;
    if (pressure && R.MULTP) {
        if (!(R.VINC > 1.0) || !(a > 0.0)) return 1.0;  // refused by the table's own check of the factor
        return std::floor(std::log(b / a) / std::log1p(R.VINC - 1.0)) + 1.0;
    }
    if (!(R.VINC > 0.0)) return 1.0;
    return std::floor((b - a) / R.VINC) + 1.0;
}

bool within_limit(const TabRange& R, double low, bool pressure) {
    const double n = grid_rows(R, low, pressure);
    if (n <= R.MAXROWS) return true;
    char text[160];
    std::snprintf(text, sizeof text,
                  " *** THE RANGE AND STEP GIVE %.*g ROWS, MORE THAN THE LIMIT OF %.0f: TAKE A LARGER STEP ***",
                  n < 1e15 ? 15 : 3, n, R.MAXROWS);
    refuse(std::string(text));
    return false;
}

int refuse(const char* message) {
    SCRFREE(message);
    return -1;
}

int refuse(const std::string& message) { return refuse(message.c_str()); }

}  // namespace tabrow
