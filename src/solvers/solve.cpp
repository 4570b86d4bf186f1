#include "solvers/solve.h"

#include <cmath>
#include <string>

#include "fluid/state.h"
#include "platform/console.h"
#include "platform/format.h"
#include "solvers/saturation.h"

namespace {

// The function of a search in one of its four shapes, and the value F(x) - YT of a point.
struct Target {
    double YT;
    double XFIX;
    int MODE;
    int ISEL;
    PROPFN FPROP;
    SELFN FSEL;
};

double residual(const Target& f, double x) {
    switch (f.MODE) {
    case 0: return f.FSEL(f.ISEL, x) - f.YT;
    case 1: return f.FPROP(f.XFIX, x) - f.YT;
    case 2: return f.FPROP(x, f.XFIX) - f.YT;
    default: {
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, x);
        return (f.ISEL == 1 ? DL : DV) - f.YT;
    }
    }
}

// Inverse quadratic interpolation at zero through three points of distinct residuals.
double quadratic(double x1, double f1, double x2, double f2, double x3, double f3) {
    return x1 * f2 * f3 / ((f1 - f2) * (f1 - f3)) + x2 * f1 * f3 / ((f2 - f1) * (f2 - f3)) +
           x3 * f1 * f2 / ((f3 - f1) * (f3 - f2));
}

double search(const Target& f, double X2, double X1, double TOL) {
    double x1 = X1, x2 = X2;
    FS.IERR = 0;
    double f1 = residual(f, x1);
    if (FS.IERR != 0) return 0.0;
    if (std::fabs(f1) <= TOL) return x1;
    double f2 = residual(f, x2);
    if (FS.IERR != 0) return 0.0;
    if (std::fabs(f2) <= TOL) return x2;
    if (f1 * f2 > 0.0) {
        FS.IERR = 1;
        return 0.0;
    }
    for (int k = 1; k <= 50; ++k) {
        const double x3 = x1 + (x2 - x1) * f1 / (f1 - f2);
        const double f3 = residual(f, x3);
        if (f1 == f2 || f2 == f3 || f1 == f3) {
            // No interpolation is possible through equal residuals. The regula-falsi point is a root only when its
            // residual meets the tolerance; otherwise the function is flat or steps here and the search has failed.
            if (std::fabs(f3) <= TOL) return x3;
            if (f3 > 5.0e-6 && FS.MSGON) SCRWRITE(" Solve: Function values equal, final root: " + FMTE(f3, 22, 14, 3));
            FS.IERR = 2;
            return 0.0;
        }
        double x;
        if (k % 6 == 0) {
            // Bisection towards the end on the other side of the root, so a one-sided approach cannot stall.
            x = f1 * f3 > 0.0 ? (x2 + x3) / 2.0 : (x1 + x3) / 2.0;
        } else {
            x = quadratic(x1, f1, x2, f2, x3, f3);
            if ((x - x2) * (x - x1) >= 0.0) x = (x1 + x2) / 2.0;
        }
        const double fx = residual(f, x);
        if (std::fabs(fx) <= TOL) return x;
        // Keep a bracket with residuals of opposite signs at its ends, made of the two best points.
        if (std::fabs(f3) < std::fabs(fx) && fx * f3 > 0.0) {
            if (f3 * f1 > 0.0) {
                x1 = x3, f1 = f3;
            } else {
                x2 = x3, f2 = f3;
            }
        } else if (fx * f3 < 0.0) {
            x1 = x, f1 = fx;
            x2 = x3, f2 = f3;
        } else if (f3 * f1 > 0.0) {
            x1 = x, f1 = fx;
        } else {
            x2 = x, f2 = fx;
        }
    }
    FS.IERR = 2;
    return 0.0;
}

}  // namespace

double SOLVE(double YT, double X2, double X1, double XFIX, double TOL, int MODE, int ISEL, PROPFN FUNC) {
    return search(Target{YT, XFIX, MODE, ISEL, FUNC, nullptr}, X2, X1, TOL);
}

double SOLVE(double YT, double X2, double X1, double XFIX, double TOL, int MODE, int ISEL, SELFN FUNC) {
    return search(Target{YT, XFIX, MODE, ISEL, nullptr, FUNC}, X2, X1, TOL);
}

double SOLV1(double YT, double X2, double X1, double TOL, int ISEL, SELFN FUNC) {
    return SOLVE(YT, X2, X1, 0.0, TOL, 0, ISEL, FUNC);
}

double SOLVX(double YT, double XFIX, double X2, double X1, double TOL, PROPFN FUNC) {
    return SOLVE(YT, X2, X1, XFIX, TOL, 1, 0, FUNC);
}

double SOLVY(double YT, double X2, double X1, double XFIX, double TOL, PROPFN FUNC) {
    return SOLVE(YT, X2, X1, XFIX, TOL, 2, 0, FUNC);
}

double SOLVTOL(double YT) { return std::fabs(YT) > 0.5 ? 5.0e-10 * std::fabs(YT) : 5.0e-10; }

double RELTOL(double YT) { return std::fmax(5.0e-10 * std::fabs(YT), 1.0e-30); }

void ERRORFNC(std::string_view NAME) {
    if (!FS.MSGON) return;
    const std::string name = FMTA(NAME, 6);
    if (FS.IERR == 1)
        MESSAGE("  *** " + name + ": THE ROOT IS NOT BOUNDED ***");
    else if (FS.IERR == 2)
        MESSAGE("  *** " + name + ": FAILED TO CONVERGE ***");
}
