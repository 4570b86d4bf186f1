// Every supported derivative order of every form of the residual Helmholtz energy, against numerical derivatives
// that lead back to A(0,0), and A(0,0) itself against a direct evaluation of the equation.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "eos/fundeq.h"
#include "eos/props.h"
#include "eos_helpers.h"
#include "fluid/state.h"

using namespace eostest;

namespace {

struct State {
    double tau, del;
};

// The general and methane forms, evaluated straight from the coefficients with library powers.
double direct_terms(double tau, double del, bool methane) {
    const int i = FS.IFLUID;
    double sum = 0.0;
    int m = 0;
    for (int k = 1; k <= FS.NTERM[i]; ++k) {
        const double g = FS.GAMMA[i][k];
        const int l = FS.LEXP[i][k];
        double u = 0.0;
        if (methane && (g == -20.0 || g == -40.0)) {
            ++m;
            u = g * std::pow(del - FS.SPT2[m], l) + FS.SPT3[m] * std::pow(tau - FS.SPT1[m], l);
        } else if (methane || l != 0) {
            u = g * std::pow(del, l);
        }
        sum += FS.AN[i][k] * std::pow(del, FS.IDEXP[i][k]) * std::pow(tau, FS.TEXP[i][k]) * std::exp(u);
    }
    return sum;
}

void check_all(const std::vector<std::pair<int, int>>& orders, const std::vector<State>& states, double rtol = 2e-8) {
    for (const State& s : states)
        for (const auto& [idel, itau] : orders) check_order(idel, itau, s.tau, s.del, rtol);
}

std::vector<std::pair<int, int>> grid(int maxdel, int maxtau) {
    std::vector<std::pair<int, int>> v;
    for (int d = 0; d <= maxdel; ++d)
        for (int t = 0; t <= maxtau; ++t) v.push_back({d, t});
    return v;
}

// The orders of the closed-form equations.
const std::vector<std::pair<int, int>> CLOSED = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}};

}  // namespace

TEST(FundeqDerivatives, GeneralFormEveryOrder) {
    load("eos_general");
    const std::vector<State> states = {{0.8, 0.3}, {1.0, 1.0}, {1.3, 1.7}, {2.2, 2.6}, {0.5, 0.05}};
    for (const State& s : states)
        EXPECT_NEAR(A(0, 0, s.tau, s.del), direct_terms(s.tau, s.del, false),
                    1e-14 * (1 + std::fabs(direct_terms(s.tau, s.del, false))));
    check_all(grid(6, 3), states);
}

TEST(FundeqDerivatives, GeneralTermWithoutExponentialIgnoresGamma) {
    load("eos_general");
    // Term 2 is -0.8 delta tau^1.5 with gamma 3 but l = 0: keep only it.
    FS.NTERM[1] = 2;
    FS.AN[1][1] = 0.0;
    FUNDRESET();
    const double tau = 1.2, del = 0.7;
    EXPECT_DOUBLE_EQ(A(0, 0, tau, del), -0.8 * del * std::pow(tau, 1.5));
    EXPECT_DOUBLE_EQ(A(1, 0, tau, del), -0.8 * del * std::pow(tau, 1.5));
    EXPECT_DOUBLE_EQ(A(2, 0, tau, del), 0.0);
    EXPECT_DOUBLE_EQ(A(0, 2, tau, del), -0.8 * del * std::pow(tau, 1.5) * 1.5 * 0.5);
}

TEST(FundeqDerivatives, MethaneFormEveryOrder) {
    load("eos_methane");
    // Near and on the centres of the bells (delta 1, tau 1.07 and 1.11), in the liquid and in the dilute gas.
    const std::vector<State> states = {{1.07, 1.0}, {1.11, 0.95}, {1.02, 1.3}, {0.9, 2.5}, {2.05, 2.77}, {1.5, 0.01}};
    for (const State& s : states) {
        const double d = direct_terms(s.tau, s.del, true);
        EXPECT_NEAR(A(0, 0, s.tau, s.del), d, 1e-13 * (1 + std::fabs(d)));
    }
    check_all(grid(3, 2), states);
}

TEST(FundeqDerivatives, MethaneBellAtItsExactCentreIsSmooth) {
    load("eos_methane");
    // delta = 1 and tau = 1.11 are the centres: the factors there equal the limits from either side.
    for (int idel = 0; idel <= 3; ++idel)
        for (int itau = 0; itau <= 2; ++itau) {
            const double at = A(idel, itau, 1.11, 1.0);
            const double side = 0.5 * (A(idel, itau, 1.11 + 1e-9, 1.0 + 1e-9) + A(idel, itau, 1.11 - 1e-9, 1.0 - 1e-9));
            EXPECT_NEAR(at, side, 1e-6 * (1 + std::fabs(at))) << idel << "," << itau;
            EXPECT_TRUE(std::isfinite(at));
        }
}

TEST(FundeqDerivatives, AmmoniaFormEveryOrder) {
    load("eos_ammonia");
    const double tc = FS.TC[1];
    // x = 500/T - 1.2333498 is positive at 300 K and negative at 500 and 650 K.
    const std::vector<State> states = {{tc / 300.0, 0.5}, {tc / 300.0, 2.1}, {tc / 500.0, 0.9}, {tc / 650.0, 1.6}};
    for (const State& s : states) {
        const double T = tc / s.tau, rho = s.del * FS.DC[1] * FS.WM[1] / 1000.0, x = 500.0 / T - 1.2333498;
        // rho^d |x|^t, negative with x for a positive odd t.
        double d = 0.0;
        for (int k = 1; k <= FS.NTERM[1]; ++k) {
            const double t = FS.TEXP[1][k], sign = (t == 1.0 || t == 3.0) && x < 0 ? -1.0 : 1.0;
            d += FS.AN[1][k] * std::pow(rho, FS.IDEXP[1][k]) * std::pow(std::fabs(x), t) * sign;
        }
        EXPECT_NEAR(A(0, 0, s.tau, s.del), d, 1e-14 * (1 + std::fabs(d)));
    }
    check_all(grid(3, 3), states);
}

TEST(FundeqDerivatives, AmmoniaOddExponentKeepsTheSignOfX) {
    load("eos_ammonia");
    FS.NTERM[1] = 3;
    FS.AN[1][1] = 0.0;  // keep  -0.7 rho x  and  0.4 rho^2 x^2
    FS.AN[1][3] = 0.0;
    FUNDRESET();
    const double tc = FS.TC[1], del = 1.0;
    const double above = A(0, 0, tc / 500.0, del), below = A(0, 0, tc / 300.0, del);
    EXPECT_GT(above, 0.0);  // -0.7 rho x with x < 0
    EXPECT_LT(below, 0.0);
    FS.AN[1][2] = 0.0;
    FS.AN[1][3] = 0.4;
    FUNDRESET();
    EXPECT_GT(A(0, 0, tc / 500.0, del), 0.0);  // x^2 stays positive
    EXPECT_GT(A(0, 0, tc / 300.0, del), 0.0);
}

TEST(FundeqDerivatives, AmmoniaCoefficientAfterTheLastTermIsNotUsed) {
    load("eos_ammonia");
    const double tau = FS.TC[1] / 320.0, del = 1.4;
    double before[4];
    for (int n = 0; n <= 3; ++n) before[n] = A(n, 0, tau, del);
    FS.AN[1][FS.NTERM[1] + 1] = 5.0;  // left over from a longer equation in the slot
    FUNDRESET();
    for (int n = 0; n <= 3; ++n) EXPECT_EQ(A(n, 0, tau, del), before[n]) << n;
    // The residual part vanishes with the density, so Z tends to 1.
    EXPECT_NEAR(A(1, 0, tau, 1e-9), 0.0, 1e-8);
}

TEST(FundeqDerivatives, MartinHouEveryOrder) {
    load("eos_martinhou");
    const double tc = FS.TC[1], dc = FS.DC[1];
    const std::vector<State> states = {
        {tc / 300.0, 1.0 / dc}, {tc / 300.0, 8.0 / dc}, {tc / 450.0, 12.0 / dc}, {tc / 600.0, 0.3 / dc}};
    check_all(CLOSED, states, 1e-7);
}

TEST(FundeqDerivatives, MartinHouReproducesItsPressureEquation) {
    load("eos_martinhou");
    const double R = FS.R[1], tc = FS.TC[1];
    for (double T : {200.0, 300.0, 450.0})
        for (double D : {0.01, 1.0, 5.0, 12.0}) {
            const double v = 1.0 / (D * FS.MHC1), Rp = R / FS.MHC1, s = v - FS.MHB;
            auto F = [&](int i) { return FS.MHA[i] + FS.MHBT[i] * T + FS.MHCE[i] * std::exp(-FS.MHK * T / tc); };
            double p = Rp * T / s;
            for (int i = 2; i <= 8; ++i) p += F(i) / std::pow(s, i);
            const double av = FS.MHC2 * v;
            if (av < 250.0) p += F(1) * std::exp(-av);
            EXPECT_NEAR(PFNDA(T, D), p, 1e-12 * std::fabs(p) + 1e-14) << T << " " << D;
        }
}

TEST(FundeqDerivatives, MartinHouWithoutExponentialTerm) {
    load("eos_martinhou");
    const double tau = FS.TC[1] / 350.0, del = 2.3 / FS.DC[1];  // alpha v = 1.74
    double with[7];
    for (int k = 0; k < 7; ++k) with[k] = A(CLOSED[k].first, CLOSED[k].second, tau, del);
    const double mhc2 = FS.MHC2;
    FS.MHC2 = 0.0;  // no exponential term at all
    for (int k = 0; k < 7; ++k) {
        EXPECT_NE(A(CLOSED[k].first, CLOSED[k].second, tau, del), with[k]) << k;
        check_order(CLOSED[k].first, CLOSED[k].second, tau, del, 1e-7);
    }
    // At a volume where alpha v reaches 250 the term is dropped as well: the same values as without it.
    FS.MHC2 = 250.0 * 2.0 * FS.MHC1 * FS.DC[1];  // alpha v = 250 at delta = 0.5/DC
    const double d2 = 0.5 / FS.DC[1];
    double on[7];
    for (int k = 0; k < 7; ++k) on[k] = A(CLOSED[k].first, CLOSED[k].second, tau, d2);
    FS.MHC2 = 0.0;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(A(CLOSED[k].first, CLOSED[k].second, tau, d2), on[k]) << k;
    FS.MHC2 = mhc2;
}

TEST(FundeqDerivatives, MartinHouThirdDerivativeIsZeroForR114) {
    load("eos_martinhou");
    const double tau = 1.2, del = 1.5;
    EXPECT_NE(A(3, 0, tau, del), 0.0);
    FS.FLNAME[1] = "R-114";
    EXPECT_EQ(A(3, 0, tau, del), 0.0);
    EXPECT_NE(A(2, 0, tau, del), 0.0);
}

TEST(FundeqDerivatives, CubicFormsEveryOrderAndTheirPressureEquations) {
    for (const char* name : {"eos_pengrob", "eos_srk"}) {
        SCOPED_TRACE(name);
        load(name);
        const bool pr = FS.IEOS[1] == 10;
        const std::vector<State> states = {{0.7, 0.1}, {1.0, 1.0}, {1.3, 2.0}, {2.0, 2.6}};
        for (const auto& [idel, itau] : CLOSED)
            for (const State& s : states) check_order(idel, itau, s.tau, s.del, 1e-7);
        // The pressure equation, from its own constants.
        const double R = FS.R[1], tc = FS.TC[1], pc = FS.PC[1], w = FS.ACEN[1];
        const double b = (pr ? 0.0778 : 0.08664) * R * tc / pc, ac = (pr ? 0.45724 : 0.42748) * R * R * tc * tc / pc;
        const double m = pr ? 0.37464 + 1.54226 * w - 0.26992 * w * w : 0.48 + double(1.574f) * w - 0.176 * w * w;
        for (const State& s : states) {
            const double T = tc / s.tau, v = 1.0 / (s.del * FS.DC[1]);
            const double al = std::pow(1.0 + m * (1.0 - std::sqrt(T / tc)), 2), a = ac * al;
            const double p = R * T / (v - b) - a / (pr ? v * v + 2 * b * v - b * b : v * v + b * v);
            EXPECT_NEAR(PFNDA(T, 1.0 / v), p, 1e-12 * std::fabs(p) + 1e-13);
            // the second density derivative of that pressure, in closed form
            const double q = pr ? v * v + 2 * b * v - b * b : v * v + b * v, q1 = pr ? 2 * v + 2 * b : 2 * v + b;
            const double dpdv = -R * T / ((v - b) * (v - b)) + a * q1 / (q * q);
            const double d2pdv2 = 2 * R * T / std::pow(v - b, 3) + a * (2 * q - 2 * q1 * q1) / std::pow(q, 3);
            const double d2pdD2 = std::pow(v, 4) * d2pdv2 + 2 * std::pow(v, 3) * dpdv;
            EXPECT_NEAR(DPDD2(T, 1.0 / v), d2pdD2, 1e-9 * std::fabs(d2pdD2) + 1e-12);
        }
        // Every order vanishes with the density.
        for (const auto& [idel, itau] : CLOSED) EXPECT_NEAR(A(idel, itau, 1.1, 1e-9), 0.0, 1e-8);
    }
}
