// A set of properties at one state in one pass: the residual orders and the ideal-gas quantities that PROPSET
// forms at once must be the values the per-order calls give, for every term-based form, and the property functions
// after it the values they give without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "eos/fundwork.h"
#include "eos_helpers.h"

using eostest::A;
using eostest::load;

namespace {

// Fluids of every form: general (oxygen, a general test equation), methane, ammonia, extended (carbon dioxide and
// water with non-analytic terms, R125 with double exponentials, nitrogen), Martin-Hou and cubic (no term engine:
// PROPSET leaves them to the per-order calls).
const char* const FLUIDS[] = {"eos_oxygen", "eos_general", "eos_methane",  "eos_ammonia",   "ext_co2",
                              "ext_water",  "ext_r125",    "ext_nitrogen", "eos_martinhou", "eos_pengrob"};

// (tau, delta): dilute gas to compressed liquid, hot to cold, the critical point itself and its close neighbours
// (where the non-analytic terms are largest).
const double STATES[][2] = {{0.4, 1e-4},  {0.5, 0.05},  {0.8, 0.6},  {0.95, 1.7}, {1.0, 1.0},
                            {1.0, 0.999}, {1.001, 1.0}, {1.05, 1.2}, {1.3, 2.4},  {2.2, 3.0}};

// Equal within a relative tolerance; a value that is not finite (the ammonia form at its shift temperature)
// must be the same non-finite value.
::testing::AssertionResult close(double got, double want, double rtol) {
    if (!std::isfinite(want)) {
        if (std::isnan(want) ? std::isnan(got) : got == want) return ::testing::AssertionSuccess();
    } else if (std::fabs(got - want) <= rtol * std::fabs(want)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << got << ", not " << want;
}

// Drops every saved value: the next call at any state forms its terms anew.
void forget() {
    FUNDRESET();
    IDGRESET();
}

}  // namespace

TEST(PropSet, SavedOrdersAreThePerOrderValues) {
    for (const char* fluid : FLUIDS) {
        load(fluid);
        for (const auto& s : STATES) {
            const double tau = s[0], del = s[1];
            SCOPED_TRACE(std::string(fluid) + " tau " + std::to_string(tau) + " delta " + std::to_string(del));
            double want[7];
            for (int c = 0; c < 7; ++c) {
                forget();
                want[c] = A(ORDER7[c][0], ORDER7[c][1], tau, del);
            }
            for (bool third : {true, false}) {
                SCOPED_TRACE(third ? "seven orders" : "without (3,0)");
                forget();
                const long before = FUNDWA().NEWSTATE;
                FUNDSET(tau, del, third);
                // The term engine's forms did it with one new state, and saved A(0,0), (0,1), (0,2), (1,0), (1,1),
                // (2,0) and, with the third order, (3,0) (flag 4 IDEL + ITAU).
                if (FS.IEOS[1] == 1 || FS.IEOS[1] == 3 || FS.IEOS[1] == 4 || FS.IEOS[1] == 5) {
                    EXPECT_EQ(FUNDWA().NEWSTATE - before, 1);
                    EXPECT_EQ(std::string(FUNDWA().ARFLAG, 16).substr(0, 15),
                              third ? "111011001000100" : "111011001000000");
                }
                for (int c = 0; c < 7; ++c) {
                    const double got = A(ORDER7[c][0], ORDER7[c][1], tau, del);
                    EXPECT_TRUE(close(got, want[c], 1e-14)) << "A(" << ORDER7[c][0] << "," << ORDER7[c][1] << ")";
                }
            }
        }
    }
}

TEST(PropSet, IdealGasQuantitiesAreThoseOfEachAlone) {
    for (const char* fluid : FLUIDS) {
        load(fluid);
        for (double T : {20.0, 90.0, 150.0, 300.0, 640.0, 1500.0}) {
            SCOPED_TRACE(std::string(fluid) + " T " + std::to_string(T));
            double want[3], got[3];
            for (int k = 0; k < 3; ++k) {
                IDGRESET();
                IDGAS(k, T, want[k]);
            }
            IDGRESET();
            IDGSET(T);
            for (int k = 0; k < 3; ++k) {
                IDGAS(k, T, got[k]);
                EXPECT_TRUE(close(got[k], want[k], 1e-14)) << "IDGAS " << k;
            }
        }
    }
}

TEST(PropSet, PropertiesAfterTheSetAreThoseWithoutIt) {
    using PF = double (*)(double, double);
    const PF FUNCS[] = {PFNDA,  ZFNDA,  AFNDA, GFNDA, UFNDA, HFNDA, SFNDA,
                        CVFNDA, CPFNDA, WFNDA, DPDD1, DPDD2, DPDT,  FUGCOE};
    eostest::Screen screen;  // the speed of sound reports the states inside the two-phase region
    screen.begin();
    for (const char* fluid : FLUIDS) {
        load(fluid);
        for (bool ideal : {false, true}) {
            for (const auto& s : STATES) {
                const double T = FS.TC[1] / s[0], D = s[1] * FS.DC[1];
                SCOPED_TRACE(std::string(fluid) + (ideal ? " ideal gas" : "") + " T " + std::to_string(T) + " D " +
                             std::to_string(D));
                FS.IDEALG = ideal;
                for (size_t k = 0; k < std::size(FUNCS); ++k) {
                    forget();
                    const double want = FUNCS[k](T, D);
                    for (bool third : {true, false}) {
                        forget();
                        PROPSET(T, D, third);
                        EXPECT_TRUE(close(FUNCS[k](T, D), want, 1e-12)) << "function " << k << " third " << third;
                    }
                }
                FS.IDEALG = false;
            }
        }
    }
    screen.end();
}

TEST(PropSet, IdealGasFunctionsFindTheSetAtTheirOwnTemperature) {
    load("eos_oxygen");
    // A temperature that tau = TC/T does not give back exactly: the ideal-gas functions work at TC/tau.
    double T = 300.0;
    while (FS.TC[1] / (FS.TC[1] / T) == T) T += 0.37;
    const double tau = FS.TC[1] / T, D = 5.0;
    forget();
    const double want[] = {ALPHA0(tau, D / FS.DC[1]), DALP01(tau), DALP02(tau)};
    forget();
    PROPSET(T, D);
    // Coefficients changed behind the cache's back show that nothing is computed again.
    for (int k = 1; k <= FS.NCP[1]; ++k) FS.CPCOF[1][k] *= 2.0;
    EXPECT_TRUE(close(ALPHA0(tau, D / FS.DC[1]), want[0], 1e-14));
    EXPECT_TRUE(close(DALP01(tau), want[1], 1e-14));
    EXPECT_TRUE(close(DALP02(tau), want[2], 1e-14));
}

// The ideal-gas derivatives and the temperature of tau are kept from one call to the next: a change of slot, of
// the reference state or of the ideal-gas values behind them must give the fresh values, from the ideal-gas
// integrals themselves.
TEST(PropSet, KeptIdealGasValuesFollowTheirInputs) {
    load("eos_oxygen", 1);
    load("ext_co2", 2);
    const double tau = 1.3, del = 0.7;
    auto check = [&](const char* what) {
        SCOPED_TRACE(std::string(what) + " slot " + std::to_string(FS.IFLUID));
        const int i = FS.IFLUID;
        const double T = FS.TC[i] / tau;
        double cp, h, s;
        IDGAS(0, T, cp);
        IDGAS(1, T, h);
        IDGAS(2, T, s);
        EXPECT_EQ(DALP01(tau), (FS.H0[i] + h - T) / FS.TC[i]);
        EXPECT_EQ(DALP02(tau), (1.0 - cp) / (tau * tau));
        const double D = del * FS.DC[i];
        EXPECT_EQ(ALPHA0(tau, del),
                  (FS.H0[i] + h) / T - (FS.S0[i] + s) + std::log(D * FS.R[i] * T / FS.P0[i]) + FS.SMIX[i] - 1.0);
    };
    for (int slot : {1, 2, 1, 2}) {
        FS.IFLUID = slot;
        check("alternating slots");
    }
    FS.IFLUID = 1;
    check("first");
    FS.H0[1] += 0.25;  // another reference state
    check("new H0");
    IDGRESET();
    for (int k = 1; k <= FS.NCP[1]; ++k) FS.CPCOF[1][k] *= 1.5;  // another ideal-gas heat capacity
    check("new Cp0");
    // The same tau in a slot with the same critical temperature but another reference state.
    FS.TC[2] = FS.TC[1];
    FS.IFLUID = 2;
    check("same TC");
}

// Property functions of one state in two slots, one after the other, at the same T and D: each slot's own values.
TEST(PropSet, PropertiesOfTwoSlotsAtOneState) {
    load("eos_oxygen", 1);
    load("ext_co2", 2);
    const double T = 300.0, D = 5.0;
    double want[3][6];
    for (int slot : {1, 2}) {
        FS.IFLUID = slot;
        forget();
        const double v[6] = {PFNDA(T, D), HFNDA(T, D), SFNDA(T, D), CVFNDA(T, D), CPFNDA(T, D), WFNDA(T, D)};
        std::copy(v, v + 6, want[slot]);
    }
    for (int slot : {1, 2, 1, 2}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        FS.IFLUID = slot;
        PROPSET(T, D);
        const double v[6] = {PFNDA(T, D), HFNDA(T, D), SFNDA(T, D), CVFNDA(T, D), CPFNDA(T, D), WFNDA(T, D)};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(v[k], want[slot][k]) << "function " << k;
    }
}

// The seven sums of the general terms from the plan's constant factors are those of the term engine's own pass,
// to the last bit, for the general equations and the general part of the extended ones (a term without a density
// piece, with one, a negative and a non-integer tau exponent, and the state just beside the critical point).
TEST(PropSet, GeneralSumsFromThePlanAreTheEnginesSums) {
    for (const char* fluid : {"eos_oxygen", "eos_general", "ext_co2", "ext_water", "ext_r125", "ext_nitrogen"}) {
        load(fluid);
        for (const auto& s : STATES) {
            SCOPED_TRACE(std::string(fluid) + " tau " + std::to_string(s[0]) + " delta " + std::to_string(s[1]));
            forget();
            A(0, 0, s[0], s[1]);  // a new state
            double plan[7], engine[7];
            FUNDSUM7G(plan);
            const int i = FS.IFLUID;
            FUNDSUM7(0, FS.NTERM[i], FS.AN[i], FS.IDEXP[i], FS.TEXP[i], engine);
            for (int c = 0; c < 7; ++c) EXPECT_EQ(plan[c], engine[c]) << "order " << c;
            double six[7];
            FUNDSUM7G(six, false);  // the same without the third order
            for (int c = 0; c < 7; ++c) {
                if (c == 3) continue;
                EXPECT_EQ(six[c], engine[c]) << "order " << c << " without the third";
            }
        }
    }
}

// A single order asked for with its sum alone (the general terms' sum from the plan) is the sum of the per-term
// values the same request forms with ISUM 0, added in the form's order, to the last bit: for the general form and
// the general part of the extended one (its extra and non-analytic terms added after it), every order the property
// functions use and two they do not (which keep the term engine's own loops).
TEST(PropSet, OrderSumsFromThePlanAreThoseOfThePerTermValues) {
    const int ORDERS[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}, {0, 3}};
    for (const char* fluid : {"eos_oxygen", "eos_general", "ext_co2", "ext_water", "ext_r125", "ext_nitrogen"}) {
        load(fluid);
        const int i = FS.IFLUID, nt = FS.NTERM[i], ext = FS.IEOS[i] == 5;
        const int nx = ext ? FS.NXTRM[i] : 0, nc = ext ? FS.NCRTRM[i] : 0;
        for (const auto& s : STATES) {
            for (const auto& o : ORDERS) {
                if (ext && o[0] + o[1] > 2 && o[0] != 3) continue;  // the extended form has only the seven
                SCOPED_TRACE(std::string(fluid) + " tau " + std::to_string(s[0]) + " delta " + std::to_string(s[1]) +
                             " order " + std::to_string(o[0]) + "," + std::to_string(o[1]));
                forget();
                const double got = A(o[0], o[1], s[0], s[1]);
                double r;
                FUNDEQ(r, 0, o[1], o[0], s[0], s[1]);
                const double* dt = FUNDWA().DTERM;
                double general = 0.0, extra = 0.0;
                for (int k = 1; k <= nt; ++k) general += FS.AN[i][k] * dt[k];
                for (int k = 1; k <= nx; ++k) extra += FS.XN[i][k] * dt[nt + k];
                double want = general;
                if (ext) want += extra;
                for (int k = 1; k <= nc; ++k) want += FS.CRN[i][k] * dt[nt + nx + k];
                EXPECT_EQ(got, want);
            }
        }
    }
}
