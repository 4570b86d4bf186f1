// Each extra term of the extended form at order (0,0), as the work area holds it, against its formula written out
// with pow and exp: the Gaussian bells, the double exponentials and the non-analytic terms, on a grid of states
// that includes delta = 1 and tau = 1 and their close neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/fundwork.h"
#include "eos_helpers.h"

using eostest::load;

namespace {

// N-free value of extra term j:  delta^d tau^t exp(c_d (delta - eps)^l + c_t (tau - gam)^m).
double extra(int j, double tau, double del) {
    const int i = 1;
    return std::pow(del, FS.XD[i][j]) * std::pow(tau, FS.XT[i][j]) *
           std::exp(FS.XDC[i][j] * std::pow(del - FS.XDE[i][j], FS.XDL[i][j]) +
                    FS.XTC[i][j] * std::pow(tau - FS.XTG[i][j], FS.XTM[i][j]));
}

// n-free value of non-analytic term j:  Delta^b delta psi.
double nonanalytic(int j, double tau, double del) {
    const int i = 1;
    const double x = del - 1.0, y = tau - 1.0;
    const double theta = (1.0 - tau) + FS.CRAA[i][j] * std::pow(x * x, 1.0 / (2.0 * FS.CRBETA[i][j]));
    const double dl = theta * theta + FS.CRBB[i][j] * std::pow(x * x, FS.CRA[i][j]);
    if (dl == 0.0) return 0.0;
    return std::pow(dl, FS.CRB[i][j]) * del * std::exp(-FS.CRC[i][j] * x * x - FS.CRD[i][j] * y * y);
}

// Two ways of forming an exponential's argument differ by a few units in the last place of the argument, so a
// value of e^-700 may differ by some hundred units in its own last place: the tolerance grows with |ln value|.
double tolerance(double want) {
    if (want == 0.0) return 0.0;
    return 1e-15 * (10.0 + std::fabs(std::log(std::fabs(want)))) * std::fabs(want) + 1e-300;  // and subnormals
}

}  // namespace

TEST(ExtTerms, EachExtraTermAsItsFormulaGivesIt) {
    const char* fluids[] = {"ext_co2",    "ext_water", "ext_r125", "ext_nitrogen",
                            "ext_dblexp", "ext_bell",  "ext_crit", "ext_kinds"};
    const double taus[] = {0.45, 0.9, 0.999, 1.0, 1.0001, 1.2, 1.9, 2.8};
    const double dels[] = {1e-6, 0.2, 0.8, 0.9999, 1.0, 1.00005, 1.3, 2.1, 3.2};
    for (const char* fluid : fluids) {
        load(fluid);
        const int nt = FS.NTERM[1], nx = FS.NXTRM[1], nc = FS.NCRTRM[1];
        for (double tau : taus) {
            for (double del : dels) {
                SCOPED_TRACE(std::string(fluid) + " tau " + std::to_string(tau) + " delta " + std::to_string(del));
                double r;
                FUNDEQ(r, 0, 0, 0, tau, del);
                for (int j = 1; j <= nx; ++j) {
                    const double want = extra(j, tau, del);
                    EXPECT_NEAR(FUNDWA().DTERM[nt + j], want, tolerance(want)) << "extra term " << j;
                }
                for (int j = 1; j <= nc; ++j) {
                    const double want = nonanalytic(j, tau, del);
                    EXPECT_NEAR(FUNDWA().DTERM[nt + nx + j], want, tolerance(want)) << "non-analytic " << j;
                }
            }
        }
    }
}
