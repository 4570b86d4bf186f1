// Shared helpers of the equation-of-state tests: loading a fixture, calling FUNDEQ as a function, numerical
// derivatives, and capturing what the screen receives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "../support/screen.h"
#include "eos/fundeq.h"
#include "eos/props.h"
#include "fluid/idgas.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "state/load.h"

namespace eostest {

inline std::string fixture(const char* name) { return std::string(VELD_TEST_DIR) + "fixtures/" + name; }

// Loads a fixture reference file into a slot. The load is a raw one, so that no range of validity is derived (the
// fixtures carry no ancillary equations); the reference state is then converted as a normal load converts it:
// H0 and S0 of the file (J/mol, J/(mol K) at T0) become the integration constants of h/R and s/R.
inline void load(const char* name, int slot = 1) {
    FS.IDEALG = false;
    std::string fname = "-" + fixture(name);
    READREF(slot, fname);
    double h = 0.0, s = 0.0;
    IDGAS(1, FS.T0[slot], h);
    IDGAS(2, FS.T0[slot], s);
    FS.H0[slot] = FS.H0[slot] / 1000.0 / FS.R[slot] - h;
    FS.S0[slot] = FS.S0[slot] / 1000.0 / FS.R[slot] - s;
}

// A(IDEL, ITAU) through FUNDEQ.
inline double A(int idel, int itau, double tau, double del) {
    double r = -1.0;
    FUNDEQ(r, 1, itau, idel, tau, del);
    return r;
}

// x d/dx of A(idel, itau) in delta (wrt = 'd') or tau ('t'), by the fourth-order central difference in ln x.
inline double dlog(char wrt, int idel, int itau, double tau, double del, double h = 2.0e-4) {
    auto f = [&](double e) {
        return wrt == 'd' ? A(idel, itau, tau, del * std::exp(e)) : A(idel, itau, tau * std::exp(e), del);
    };
    return (-f(2 * h) + 8 * f(h) - 8 * f(-h) + f(-2 * h)) / (12 * h);
}

// Scaled derivatives climb by one order as  A(n+1, j) = delta dA(n,j)/ddelta - n A(n,j)  and the same in tau.
// Checks A(idel, itau) against the numerical derivative of the order below it in delta (when idel > 0) and in
// tau (when itau > 0). The orders below are themselves checked the same way, down to A(0,0).
inline void check_order(int idel, int itau, double tau, double del, double rtol = 2.0e-8) {
    const double ana = A(idel, itau, tau, del);
    if (idel > 0) {
        const double low = A(idel - 1, itau, tau, del);
        const double num = dlog('d', idel - 1, itau, tau, del) - (idel - 1) * low;
        EXPECT_NEAR(ana, num, rtol * (1.0 + std::fabs(ana) + std::fabs(low)))
            << "A(" << idel << "," << itau << ") from delta, tau " << tau << " delta " << del;
    }
    if (itau > 0) {
        const double low = A(idel, itau - 1, tau, del);
        const double num = dlog('t', idel, itau - 1, tau, del) - (itau - 1) * low;
        EXPECT_NEAR(ana, num, rtol * (1.0 + std::fabs(ana) + std::fabs(low)))
            << "A(" << idel << "," << itau << ") from tau, tau " << tau << " delta " << del;
    }
}

// A published state and how closely p, h and s must reproduce it.
struct Point {
    const char* what;
    double T, D, p, h, s;     // K, mol/dm3, MPa, J/mol, J/(mol K)
    double ptol, htol, stol;  // relative; 0: not checked
};

inline void check(const Point& c) {
    SCOPED_TRACE(c.what);
    if (c.ptol > 0) {
        EXPECT_NEAR(PFNDA(c.T, c.D), c.p, c.ptol * std::fabs(c.p));
    }
    if (c.htol > 0) {
        EXPECT_NEAR(HFNDA(c.T, c.D), c.h, c.htol * std::fabs(c.h));
    }
    if (c.stol > 0) {
        EXPECT_NEAR(SFNDA(c.T, c.D), c.s, c.stol * std::fabs(c.s));
    }
}

// Collects the lines the screen receives between begin() and end().
struct Screen {
    std::unique_ptr<ScreenCapture> capture;
    void begin() { capture = std::make_unique<ScreenCapture>(); }
    std::string end() {
        const std::string text = capture->text();
        capture.reset();
        return text;
    }
};

}  // namespace eostest
