// Shared helpers of the solver tests: loading library fluids and fixtures, capturing the screen, and the
// superancillary expansions of the published fluid data (Chebyshev series of the saturation pressure and both
// saturated densities of the very equation the reference file carries), kept as fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/screen.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "state/load.h"

namespace solvtest {

inline std::string fixture(const char* name) { return std::string(VELD_TEST_DIR) + "fixtures/" + name; }

// A normal load of a library fluid (found in the source tree's fluids/ folder) or of a fixture path.
inline void load(const std::string& name) {
    FS.IDEALG = false;
    std::string fname = name;
    READREF(1, fname);
}

// Collects what the screen receives while it lives.
using Screen = ScreenCapture;

// The superancillary of one fluid: p (MPa), rhoL and rhoV (mol/dm3) as functions of T (K).
struct Superanc {
    bool present = false;
    double tmin = 0, tmax = 0;
    double tcrit = 0, dcrit = 0;  // the equation's critical point (K, mol/dm3), where the expansions end
    struct Interval {
        double xmin, xmax;
        std::vector<double> coef;
    };
    std::vector<Interval> p, dl, dv;

    static double eval(const std::vector<Interval>& ex, double T) {
        for (const auto& iv : ex) {
            if (T < iv.xmin || T > iv.xmax) continue;
            const double x = (2.0 * T - (iv.xmax + iv.xmin)) / (iv.xmax - iv.xmin);
            // Clenshaw's recurrence for sum c_k T_k(x).
            double b1 = 0, b2 = 0;
            for (size_t k = iv.coef.size(); k-- > 1;) {
                const double b0 = 2.0 * x * b1 - b2 + iv.coef[k];
                b2 = b1;
                b1 = b0;
            }
            return x * b1 - b2 + iv.coef[0];
        }
        return NAN;
    }
    double P(double T) const { return eval(p, T) * 1e-6; }
    double DL(double T) const { return eval(dl, T) * 1e-3; }
    double DV(double T) const { return eval(dv, T) * 1e-3; }
};

// Reads the expansions of one fluid from its fixture (written from the published data by tools/mksuperanc).
inline Superanc superancillary(const std::string& fluid) {
    Superanc sa;
    std::ifstream in(std::string(VELD_TEST_DIR) + "fixtures/superanc/" + fluid);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        if (line.rfind("crit ", 0) == 0) {
            words >> name >> sa.tcrit >> sa.dcrit;
            sa.dcrit *= 1e-3;
            continue;
        }
        Superanc::Interval iv{};
        words >> name >> iv.xmin >> iv.xmax;
        for (double c; words >> c;) iv.coef.push_back(c);
        (name == "p" ? sa.p : name == "rhoL" ? sa.dl : sa.dv).push_back(iv);
    }
    sa.present = !sa.p.empty();
    if (sa.present) {
        sa.tmin = sa.p.front().xmin;
        sa.tmax = sa.p.back().xmax;
    }
    return sa;
}

}  // namespace solvtest
