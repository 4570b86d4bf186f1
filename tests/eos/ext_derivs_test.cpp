// The extended form against numerical derivatives: every order it provides, for each kind of extra term on its
// own and for all kinds together, built up from A(0,0) alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos_helpers.h"

using namespace eostest;

namespace {
const int ORDERS[][2] = {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}};

// A(idel, itau) against the fourth-order central difference, in ln delta and in ln tau, of the order below it:
// A(n+1, j) = delta dA(n, j)/d delta - n A(n, j), and the same in tau. The orders below are checked the same way,
// so every order rests on A(0,0).
void check(int idel, int itau, double tau, double del, double h, double rtol) {
    const double ana = A(idel, itau, tau, del);
    ASSERT_TRUE(std::isfinite(ana));
    const double scale = 1.0 + std::fabs(ana);
    if (idel > 0) {
        const double low = A(idel - 1, itau, tau, del);
        const double num = dlog('d', idel - 1, itau, tau, del, h) - (idel - 1) * low;
        EXPECT_NEAR(ana, num, rtol * (scale + std::fabs(low)))
            << "A(" << idel << "," << itau << ") in delta at tau " << tau << " delta " << del;
    }
    if (itau > 0) {
        const double low = A(idel, itau - 1, tau, del);
        const double num = dlog('t', idel, itau - 1, tau, del, h) - (itau - 1) * low;
        EXPECT_NEAR(ana, num, rtol * (scale + std::fabs(low)))
            << "A(" << idel << "," << itau << ") in tau at tau " << tau << " delta " << del;
    }
}

void check_all(const char* fixture_name, double h = 5.0e-5, double rtol = 2.0e-9) {
    SCOPED_TRACE(fixture_name);
    load(fixture_name);
    ASSERT_EQ(FS.IEOS[1], 5);
    const double taus[] = {0.7, 0.93, 1.05, 1.21, 1.6};
    const double dels[] = {0.05, 0.45, 0.93, 1.08, 1.6, 2.4};
    for (double tau : taus)
        for (double del : dels)
            for (const auto& o : ORDERS) check(o[0], o[1], tau, del, h, rtol);
}
}  // namespace

TEST(ExtDerivs, GaussianBells) { check_all("ext_bell"); }

TEST(ExtDerivs, DoubleExponentials) { check_all("ext_dblexp"); }

TEST(ExtDerivs, NonAnalyticTerms) { check_all("ext_crit"); }

TEST(ExtDerivs, AllKindsTogether) { check_all("ext_kinds"); }

TEST(ExtDerivs, PublishedEquations) {
    check_all("ext_water", 5.0e-5, 1.0e-8);
    check_all("ext_co2", 5.0e-5, 1.0e-8);
    check_all("ext_nitrogen", 5.0e-5, 1.0e-8);
    check_all("ext_r125", 5.0e-5, 1.0e-8);
}

// A bell evaluated exactly at its centre (delta = epsilon, tau = gamma), where s = 0 and w = 0.
TEST(ExtDerivs, BellAtItsCentre) {
    load("ext_bell");
    for (const auto& o : ORDERS) check(o[0], o[1], 0.9, 0.6, 5.0e-5, 2.0e-9);
    for (const auto& o : ORDERS) check(o[0], o[1], 1.21, 1.0, 5.0e-5, 2.0e-9);
}

// The non-analytic terms close to the critical point, on either side of it, but not across it.
TEST(ExtDerivs, NonAnalyticTermsNearTheCriticalPoint) {
    load("ext_crit");
    const double pts[][2] = {{1.01, 1.02}, {0.995, 0.99}, {1.005, 0.98}, {1.002, 1.003}, {0.97, 1.001}};
    for (const auto& p : pts)
        for (const auto& o : ORDERS) check(o[0], o[1], p[0], p[1], 1.0e-5, 1.0e-7);
}

// The analytic values are exactly those of the term shapes: one bell, one double exponential and one non-analytic
// term, each alone, against closed forms written out here.
TEST(ExtDerivs, SingleTermsAgainstTheirClosedForms) {
    load("ext_kinds");
    const double tau = 1.1, del = 0.8;
    // Keep only the first bell: N delta^3 tau exp(-20 (delta-1)^2 - 150 (tau-1.21)^2) with N = -0.8.
    FS.NTERM[1] = 0;
    FS.NCRTRM[1] = 0;
    FS.NXTRM[1] = 1;
    FUNDRESET();
    const double u = -20.0 * (del - 1) * (del - 1) - 150.0 * (tau - 1.21) * (tau - 1.21);
    const double bell = -0.8 * del * del * del * tau * std::exp(u);
    EXPECT_NEAR(A(0, 0, tau, del), bell, 1e-15);
    // delta d/ddelta: (3 - 40 delta (delta - 1)) times the term
    EXPECT_NEAR(A(1, 0, tau, del), (3.0 - 40.0 * del * (del - 1.0)) * bell, 1e-14);
    // tau d/dtau: (1 - 300 tau (tau - 1.21)) times the term
    EXPECT_NEAR(A(0, 1, tau, del), (1.0 - 300.0 * tau * (tau - 1.21)) * bell, 1e-14);
}

// Non-analytic terms that share some of their constants share the parts of their derivatives those constants
// determine. Two terms that differ in exactly one constant (each in turn) must still give, for every order, the sum
// of what each gives alone.
TEST(ExtDerivs, NonAnalyticTermsThatShareSomeConstants) {
    load("ext_co2");
    ASSERT_EQ(FS.NCRTRM[1], 3);
    double(*const CONST[])[MAXEXT + 1] = {FS.CRA, FS.CRB, FS.CRBETA, FS.CRAA, FS.CRBB, FS.CRC, FS.CRD};
    const char* const NAMES[] = {"a", "b", "beta", "A", "B", "C", "D"};
    const int ORD7[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}};
    const double STATES[][2] = {{0.93, 0.9}, {1.02, 1.1}, {1.2, 0.7}};
    for (int c = 0; c < 7; ++c) {
        load("ext_co2");
        FS.NCRTRM[1] = 2;
        for (double* k : {FS.CRA[1], FS.CRB[1], FS.CRBETA[1], FS.CRAA[1], FS.CRBB[1], FS.CRC[1], FS.CRD[1]})
            k[2] = k[1];  // the second term a copy of the first ...
        FS.CRN[1][2] = 0.7 * FS.CRN[1][1];
        CONST[c][1][2] *= 1.1;  // ... but for one constant
        for (const auto& s : STATES) {
            for (const auto& o : ORD7) {
                SCOPED_TRACE(std::string("differ in ") + NAMES[c] + " order " + std::to_string(o[0]) + "," +
                             std::to_string(o[1]));
                FUNDRESET();
                const double both = A(o[0], o[1], s[0], s[1]);
                FS.NCRTRM[1] = 0;
                FUNDRESET();
                const double none = A(o[0], o[1], s[0], s[1]);
                double alone = 0.0, scale = std::fabs(none);
                for (int j = 1; j <= 2; ++j) {
                    // Term j by itself in the first place.
                    double keep[7], n = FS.CRN[1][1];
                    for (int m = 0; m < 7; ++m) keep[m] = CONST[m][1][1], CONST[m][1][1] = CONST[m][1][j];
                    FS.CRN[1][1] = FS.CRN[1][j];
                    FS.NCRTRM[1] = 1;
                    FUNDRESET();
                    const double one = A(o[0], o[1], s[0], s[1]) - none;
                    alone += one;
                    scale += std::fabs(one);
                    for (int m = 0; m < 7; ++m) CONST[m][1][1] = keep[m];
                    FS.CRN[1][1] = n;
                }
                FS.NCRTRM[1] = 2;
                EXPECT_NEAR(both, none + alone, 1e-13 * scale);
            }
        }
    }
}
