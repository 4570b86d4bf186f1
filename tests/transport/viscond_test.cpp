#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "fluid/state.h"
#include "fluid/transdata.h"
#include "platform/console.h"
#include "transport/transport.h"

namespace {

// The built-in correlations look at the fluid name of the active slot only (and ammonia at its molar mass); a slot
// without published correlations of its own, as after loading a file without a transport section.
void fluid(const char* name) {
    FS.IFLUID = 1;
    FS.FLNAME[1] = name;
    TRNRESET(1);
}

// The reducing temperatures of the correlations, in the single precision they are tabled in.
const double TC_AIR = 132.51f, TC_N2 = 126.2f, TC_AR = 150.95093f, TC_O2 = 154.58101f;

struct Parts {
    double lam0, lami, lamr, lamc, eta;
};
Parts parts(double T, double D) {
    Parts p{};
    AIRPARTS(p.lam0, p.lami, p.lamr, p.lamc, p.eta, T, D);
    return p;
}

TEST(Airtrans, NitrogenCheckValues) {
    fluid("Nitrogen");
    struct {
        double T, D, lambda, lambdaTol, eta, etaTol;
    } cases[] = {
        {300.0, 0.0401, 25.80, 0.005, 1.769e-5, 0.0005e-5},  // dilute gas
        {80.0, 28.0, 133.9, 0.05, 1.297e-4, 0.0005e-4},      // compressed liquid
    };
    for (const auto& c : cases) {
        double LAMBDA = 0, ETA = 0;
        AIRTRANS(LAMBDA, ETA, c.T, c.D);
        EXPECT_NEAR(LAMBDA, c.lambda, c.lambdaTol) << c.T;
        EXPECT_NEAR(ETA, c.eta, c.etaTol) << c.T;
        EXPECT_EQ(VISCTY(c.T, c.D), ETA);
        EXPECT_EQ(THCND(c.T, c.D), LAMBDA);
    }
}

TEST(Airtrans, ConductivityIsTheSumOfItsFourParts) {
    const char* names[] = {"Air", "Nitrogen", "Argon", "Oxygen"};
    for (const char* name : names) {
        fluid(name);
        for (double T : {70.0, 140.0, 160.0, 400.0}) {
            for (double D : {0.0, 0.5, 12.0, 30.0}) {
                double LAMBDA = 0, ETA = 0;
                AIRTRANS(LAMBDA, ETA, T, D);
                const Parts p = parts(T, D);
                EXPECT_EQ(LAMBDA, p.lam0 + p.lami + p.lamr + p.lamc) << name << " " << T << " " << D;
                EXPECT_EQ(ETA, p.eta);
                EXPECT_GT(p.lam0, 0.0);
                EXPECT_GE(p.lamc, 0.0);
            }
        }
    }
}

// At zero density the excess viscosity and the residual conductivity vanish, and above the cut-off so does the
// enhancement: argon, without internal degrees of freedom, is left with the translational part alone, whose ratio
// to the viscosity is 15/4 Rg/M. The ratio shows the constants in the precision they are tabled in.
TEST(Airtrans, ArgonDiluteGasIsTranslationalOnly) {
    fluid("Argon");
    for (double T : {90.0, 300.0, 1000.0}) {
        const Parts p = parts(T, 0.0);
        EXPECT_EQ(p.lami, 0.0);
        EXPECT_EQ(p.lamr, 0.0);
        if (T > 265.0) {
            EXPECT_EQ(p.lamc, 0.0);
        }
        const double ratio = p.lam0 / p.eta;  // mW/(m K) per Pa s
        const double single = 3.75e6 * static_cast<double>(8.31434f) / static_cast<double>(39.948f);
        const double full = 3.75e6 * 8.31434 / 39.948;
        EXPECT_NEAR(ratio / single, 1.0, 1e-14) << T;
        EXPECT_GT(std::fabs(ratio / full - 1.0), 1e-9) << T;  // the decimals themselves would not reproduce it
    }
}

// The internal part is fint (cp0 - 5/2 Rg) eta0 / M with fint = f1 + f2 Tc/T: two temperatures give f1 and f2
// back. Oxygen's f1 is the one constant carried in double precision, its f2 is a single-precision value.
TEST(Airtrans, OxygenInternalFactorInDoublePrecision) {
    fluid("Oxygen");
    const double RG = 8.31434f, M = 31.9988f, Q0 = 3.5f, Q1 = 1.0445312f, TH1 = 2256.0f;
    auto fint = [&](double T) {
        const Parts p = parts(T, 0.0);
        const double u = TH1 / T;
        const double cp0 = 8.31434 * (Q0 + Q1 * u * u * std::exp(u) / std::pow(std::exp(u) - 1.0, 2));
        const double eta0 = p.eta * 1000.0;
        return p.lami * M / (1000.0 * (cp0 - 2.5 * RG) * eta0);
    };
    const double T1 = 400.0, T2 = 800.0;
    const double f1 = (fint(T1) * T1 - fint(T2) * T2) / (T1 - T2);
    const double f2 = (fint(T1) - f1) * T1 / TC_O2;
    EXPECT_NEAR(f1, 1.05708798993, 1e-12);
    EXPECT_GT(std::fabs(f1 - static_cast<double>(1.05708798993f)), 1e-8);
    EXPECT_NEAR(f2, static_cast<double>(0.005633634f), 1e-11);
}

// Temperatures below Tc are mirrored above it: the same distance on either side gives the same enhancement.
TEST(CriticalEnhancement, SymmetricAboutTc) {
    struct {
        const char* name;
        double tc;
    } fluids[] = {{"Air", TC_AIR}, {"Nitrogen", TC_N2}, {"Argon", TC_AR}, {"Oxygen", TC_O2}};
    for (const auto& f : fluids) {
        fluid(f.name);
        for (double dT : {0.5, 5.0, 20.0, 60.0}) {
            for (double D : {2.0, 9.0, 11.0, 14.0, 20.0}) {
                const double below = parts(f.tc - dT, D).lamc, above = parts(f.tc + dT, D).lamc;
                EXPECT_EQ(below, above) << f.name << " " << dT << " " << D;
            }
        }
        EXPECT_GT(parts(f.tc + 0.5, 11.0).lamc, 1.0) << f.name;  // and it is not trivially zero
    }
}

// No enhancement at or beyond the cut-off temperature (mirrored or not), at any density; just inside it there is.
TEST(CriticalEnhancement, CutOffAtTlim) {
    struct {
        const char* name;
        double tc, tlim, inside, dpeak;
    } fluids[] = {
        {"Air", TC_AIR, 265.0, 264.0, 11.5},
        {"Nitrogen", TC_N2, 265.0, 264.0, 11.2},
        {"Oxygen", TC_O2, 307.0, 306.0, 13.0},
    };
    for (const auto& f : fluids) {
        fluid(f.name);
        for (double D : {0.0, 1.0, 8.0, f.dpeak, 20.0, 35.0}) {
            EXPECT_EQ(parts(f.tlim, D).lamc, 0.0) << f.name << " " << D;
            EXPECT_EQ(parts(f.tlim + 100.0, D).lamc, 0.0) << f.name << " " << D;
            EXPECT_EQ(parts(2.0 * f.tc - f.tlim, D).lamc, 0.0) << f.name << " " << D;  // mirrored
        }
        EXPECT_GT(parts(f.inside, f.dpeak).lamc, 0.0) << f.name;
    }
}

// A negative amplitude is replaced by zero: for argon it turns negative well inside the cut-off.
TEST(CriticalEnhancement, NegativeAmplitudeGivesNone) {
    fluid("Argon");
    for (double T : {230.0, 250.0, 264.0})
        for (double D : {5.0, 12.0, 13.850428, 20.0}) EXPECT_EQ(parts(T, D).lamc, 0.0) << T << " " << D;
    EXPECT_GT(parts(160.0, 13.85).lamc, 0.0);
}

// At Tc the centre of the Gaussian is the reducing density and its height the amplitude; the decay on either side
// is exp(-x^2) with x = b Delta, plus b5 Delta^5 on oxygen's low-density side. Argon's two widths differ.
TEST(CriticalEnhancement, GaussianInDensity) {
    struct {
        const char* name;
        double tc, rhoc, bLow, bHigh, b5;
    } fluids[] = {
        {"Air", TC_AIR, 11.5225f, 0.18321f, 0.18321f, 0.0},
        {"Nitrogen", TC_N2, 11.21f, 0.20798f, 0.20798f, 0.0},
        {"Argon", TC_AR, 13.850428f, -0.1523f, 0.16494f, 0.0},
        {"Oxygen", TC_O2, 13.629998f, 0.13804f, 0.13804f, 1.298e-6f},
    };
    for (const auto& f : fluids) {
        fluid(f.name);
        const double peak = parts(f.tc, f.rhoc).lamc;
        ASSERT_GT(peak, 0.0) << f.name;
        for (double d : {1.0, 4.0, 8.0}) {
            const double xLow = -f.bLow * d + f.b5 * std::pow(-d, 5), xHigh = f.bHigh * d;
            EXPECT_NEAR(parts(f.tc, f.rhoc - d).lamc / peak, std::exp(-xLow * xLow), 1e-13) << f.name << " " << d;
            EXPECT_NEAR(parts(f.tc, f.rhoc + d).lamc / peak, std::exp(-xHigh * xHigh), 1e-13) << f.name << " " << d;
        }
    }
    // The symmetric fluids decay alike on both sides; argon and oxygen do not.
    for (const auto& f : fluids) {
        fluid(f.name);
        const double low = parts(f.tc, f.rhoc - 8.0).lamc, high = parts(f.tc, f.rhoc + 8.0).lamc;
        if (f.bLow == f.bHigh && f.b5 == 0.0)
            EXPECT_NEAR(low / high, 1.0, 1e-13) << f.name;
        else
            EXPECT_GT(std::fabs(low / high - 1.0), 0.05) << f.name;
    }
}

// Away from Tc the centre of oxygen's and argon's Gaussian moves with temperature: the enhancement is largest at
// rhoc + a5 (T' - Tc)^1.5, for air it stays at rhoc.
TEST(CriticalEnhancement, CentreDensityMoves) {
    struct {
        const char* name;
        double tc, rhoc, a5;
    } fluids[] = {
        {"Air", TC_AIR, 11.5225f, 0.0},
        {"Oxygen", TC_O2, 13.629998f, -0.00071599f},
        {"Argon", TC_AR, 13.850428f, -0.000991898f},
    };
    for (const auto& f : fluids) {
        fluid(f.name);
        const double T = f.tc + 16.0;  // (T' - Tc)^1.5 = 64
        const double centre = f.rhoc + f.a5 * 64.0;
        const double top = parts(T, centre).lamc;
        EXPECT_GT(top, parts(T, centre - 1e-3).lamc) << f.name;
        EXPECT_GT(top, parts(T, centre + 1e-3).lamc) << f.name;
        EXPECT_EQ(top, parts(f.tc - 16.0, centre).lamc) << f.name;
    }
}

TEST(Ammthc, RouteAndParts) {
    fluid("Ammonia");
    FS.WM[1] = 17.03026;
    EXPECT_EQ(THCND(300.0, 30.0), AMMTHC(300.0, 30.0));
    // Dilute gas at zero density: the polynomial in temperature alone (the enhancement goes with density squared).
    const double T = 300.0;
    const double lam0 = 0.03589 - 0.000175 * T + 4.551e-7 * T * T + 1.685e-10 * T * T * T - 4.828e-13 * T * T * T * T;
    EXPECT_NEAR(AMMTHC(T, 0.0), lam0 * 1000.0, 1e-12);
    EXPECT_GT(AMMTHC(300.0, 35.0), AMMTHC(300.0, 0.0));
}

// Towards 405.4 K the critical enhancement grows without bound at every density, from both sides: at 405.4 K
// itself the conductivity is that limit, infinite, and never NaN.
TEST(Ammthc, InfiniteAtItsCriticalTemperature) {
    fluid("Ammonia");
    FS.WM[1] = 17.03026;
    for (double rho : {0.5, 50.0, 141.0, 225.6, 500.0}) {
        const double D = rho / FS.WM[1];
        EXPECT_EQ(AMMTHC(405.4, D), INFINITY) << rho;
        for (double side : {-1.0, 1.0}) {
            double last = 0.0;
            for (double eps : {1e-4, 1e-7, 1e-10, 1e-13}) {
                const double lam = AMMTHC(405.4 * (1.0 + side * eps), D);
                EXPECT_TRUE(std::isfinite(lam)) << rho << " " << side * eps;
                EXPECT_GT(lam, last) << rho << " " << side * eps;
                last = lam;
            }
            EXPECT_GT(last, 1e3) << rho;  // mW/(m K); a few tens away from the critical point
        }
    }
}

// Below 0.6 x 235 kg/m3 the enhancement falls off with the square of the density. The residual part is the same
// at every temperature, so the difference of two isotherms, each less its zero-density value, is the difference
// of the two enhancements alone: divided by the density squared it stays constant there and nowhere else.
TEST(Ammthc, EnhancementFallsOffWithDensitySquared) {
    fluid("Ammonia");
    FS.WM[1] = 17.03026;
    const double T1 = 390.0, T2 = 420.0;
    auto enh = [&](double rho) {
        const double D = rho / FS.WM[1];
        return ((AMMTHC(T1, D) - AMMTHC(T1, 0.0)) - (AMMTHC(T2, D) - AMMTHC(T2, 0.0))) / (rho * rho);
    };
    const double ref = enh(100.0);
    ASSERT_GT(std::fabs(ref), 1e-9);
    for (double rho : {10.0, 50.0, 120.0, 140.9}) EXPECT_NEAR(enh(rho) / ref, 1.0, 1e-7) << rho;
    for (double rho : {180.0, 225.0, 400.0}) EXPECT_GT(std::fabs(enh(rho) / ref - 1.0), 1e-3) << rho;
    // The two branches meet at 141 kg/m3.
    EXPECT_NEAR(enh(141.0 - 1e-9) / enh(141.0), 1.0, 1e-7);
}

TEST(Transport, WhichFluidsHaveWhichCorrelation) {
    struct {
        const char* name;
        bool visc, cond;
    } cases[] = {
        {"Air", true, true},      {"Nitrogen", true, true}, {"Argon", true, true},
        {"Oxygen", true, true},   {"Ammonia", false, true}, {"Methane", false, false},
        {"Ethane", false, false}, {"air", false, false},    {"", false, false},
    };
    for (const auto& c : cases) {
        fluid(c.name);
        EXPECT_EQ(HASVISC(), c.visc) << c.name;
        EXPECT_EQ(HASTHCND(), c.cond) << c.name;
    }
}

TEST(TransportDeathTest, FluidsWithoutTheCorrelationStop) {
    const char* message = " \\*\\*\\* AIRTRANS:  INVALID FLUID NAME \\*\\*\\* ";
    fluid("Ammonia");
    EXPECT_EXIT((SETSCREEN(stderr), VISCTY(300.0, 1.0)), ::testing::ExitedWithCode(1), message);
    fluid("Methane");
    EXPECT_EXIT((SETSCREEN(stderr), VISCTY(300.0, 1.0)), ::testing::ExitedWithCode(1), message);
    EXPECT_EXIT((SETSCREEN(stderr), THCND(300.0, 1.0)), ::testing::ExitedWithCode(1), message);
    double L, E;
    EXPECT_EXIT((SETSCREEN(stderr), AIRTRANS(L, E, 300.0, 1.0)), ::testing::ExitedWithCode(1), message);
}

}  // namespace
