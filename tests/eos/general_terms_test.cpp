// The general terms of a new state, each formed from shared powers of tau and delta and shared exponentials of
// the density pieces, against the single exponential exp(t ln tau + d ln delta + gamma delta^l) of each term, for
// the general equations and the general part of the extended ones, from the dilute gas to the compressed liquid;
// and the terms followed when the equation in the slot changes without a new load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/fundwork.h"
#include "eos_helpers.h"

using eostest::A;
using eostest::load;

namespace {

// One general term of the active slot at (tau, delta) by a single exponential, and the size of its argument's
// pieces: the exponential of a rounded argument is itself uncertain by that times the unit roundoff.
double single_exp(int k, double tau, double del, double& size) {
    const int i = FS.IFLUID, l = FS.LEXP[i][k];
    const double u = l != 0 ? FS.GAMMA[i][k] * std::pow(del, l) : 0.0;
    const double a = FS.TEXP[i][k] * std::log(tau), b = FS.IDEXP[i][k] * std::log(del);
    size = 1.0 + std::fabs(a) + std::fabs(b) + std::fabs(u);
    return std::exp(a + b + u);
}

// The largest difference of a general term of the work area after a new state at (tau, delta) from its single
// exponential, relative to the term and the size of its argument, and that of A(0,0) from the sum of the single
// exponentials, relative to the sum of the terms' magnitudes (what rounding of the terms can disturb).
struct Deviation {
    double term = 0.0, sum = 0.0;
};
Deviation deviation(double tau, double del) {
    FUNDRESET();
    const double a00 = A(0, 0, tau, del);
    const int i = FS.IFLUID;
    Deviation dev;
    double want = 0.0, scale = 0.0;
    for (int k = 1; k <= FS.NTERM[i]; ++k) {
        double size;
        const double t = single_exp(k, tau, del, size), got = FUNDWA().TERM[k];
        if (t != 0.0) dev.term = std::fmax(dev.term, std::fabs(got - t) / t / size);
        want += FS.AN[i][k] * t;
        scale += std::fabs(FS.AN[i][k] * t);
    }
    if (FS.IEOS[i] == 1) dev.sum = std::fabs(a00 - want) / scale;
    return dev;
}

const char* const FLUIDS[] = {"eos_general", "eos_oxygen", "ext_co2", "ext_water", "ext_r125", "ext_nitrogen"};

}  // namespace

TEST(GeneralTerms, SharedPowersAreTheSingleExponentials) {
    const double TAUS[] = {0.3, 0.5, 0.77, 1.0, 1.0001, 1.3, 2.2, 3.5};
    const double DELS[] = {1e-9, 1e-4, 0.05, 0.6, 1.0, 1.7, 2.6, 3.5};
    for (const char* fluid : FLUIDS) {
        load(fluid);
        for (double tau : TAUS)
            for (double del : DELS) {
                SCOPED_TRACE(std::string(fluid) + " tau " + std::to_string(tau) + " delta " + std::to_string(del));
                const Deviation d = deviation(tau, del);
                EXPECT_LT(d.term, 1e-15);
                EXPECT_LT(d.sum, 1e-14);
            }
    }
}

// Exponents changed in the slot after the load, as a caller that builds an equation term by term does: off the
// grid of eighths (a third, a negative irrational), high powers (up to 64 formed by multiplication) and beyond
// them, a new density piece, then a longer equation.
TEST(GeneralTerms, ChangedTermsAreFollowed) {
    load("eos_general");
    const double tau = 1.37, del = 0.81;
    EXPECT_LT(deviation(tau, del).sum, 1e-15);
    struct Change {
        int k;
        double t;
        int d, l;
        double g;
    };
    const Change CHANGES[] = {{1, 1.0 / 3.0, 1, 0, 0.0}, {3, -0.7071, 2, 0, 0.0}, {6, 44.0, 2, 3, -0.7},
                              {7, 12.375, 48, 4, -1.3},  {2, 1.5, 1, 5, -0.4},    {8, 0.125, 8, 1, -2.0},
                              {4, 81.0, 3, 2, -1.0},     {5, 2.5, 70, 1, -1.0},   {4, 50.0, 66, 1, -1.0}};
    for (const Change& c : CHANGES) {
        SCOPED_TRACE("term " + std::to_string(c.k) + " t " + std::to_string(c.t));
        FS.TEXP[1][c.k] = c.t;
        FS.IDEXP[1][c.k] = c.d;
        FS.LEXP[1][c.k] = c.l;
        FS.GAMMA[1][c.k] = c.g;
        const Deviation d = deviation(tau, del);
        EXPECT_LT(d.term, 1e-15);
        EXPECT_LT(d.sum, 1e-14);
    }
    FS.NTERM[1] = 9;
    FS.AN[1][9] = 0.07;
    FS.IDEXP[1][9] = 3;
    FS.TEXP[1][9] = 2.625;
    FS.LEXP[1][9] = 2;
    FS.GAMMA[1][9] = -1.0;
    const Deviation d = deviation(tau, del);
    EXPECT_LT(d.term, 1e-15);
    EXPECT_LT(d.sum, 1e-14);
}
