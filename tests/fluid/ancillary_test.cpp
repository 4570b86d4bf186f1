// The ancillary equations in every form, each checked against its closed form on a fixture with one or two
// coefficient lines, and their warnings and stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "../support/screen.h"
#include "fluid/ancillary.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/density.h"
#include "state/load.h"

namespace {

std::string fixture(const char* name) { return std::string(VELD_TEST_DIR) + "fixtures/" + name; }

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixture fluid (TC 300 K, PC 5 MPa, DC 10 mol/dm3, TTRP 100 K, PTRP 0.01 MPa, PHIGH 100 MPa) with the given
// sections appended, loaded into slot 1. Its Maxwell flag of -3 keeps the load to the file itself.
void load_with(const std::string& sections) {
    const std::string path = "/tmp/solv_anc_" + std::to_string(getpid());
    std::ofstream(path) << slurp(fixture("solv_anc")) << sections;
    std::string name = path;
    READREF(1, name);
    std::remove(path.c_str());
}

const double TC = 300.0, PC = 5.0, DC = 10.0, TT = 100.0, PT = 0.01, R = 0.008314;

struct Case {
    const char* what;
    std::string sections;
    int iphase;
    double T;
    std::function<double(double)> expect;
};

using Capture = ScreenCapture;

void check(const std::vector<Case>& cases, void (*eq)(int, double, double&)) {
    for (const auto& c : cases) {
        load_with(c.sections);
        double v = -1.0;
        eq(c.iphase, c.T, v);
        const double want = c.expect(c.T);
        EXPECT_NEAR(v, want, 1e-13 * std::fabs(want)) << c.what;
    }
}

TEST(VapourPressure, EveryForm) {
    const double T = 240.0, th = 1.0 - T / TC;
    std::vector<Case> cases = {
        {"1", "PV\n1\n2\n1 -6.0\n1.5 0.5\n", 1, T,
         [&](double t) {
             double x = std::sqrt(th);
             return PC * std::exp(TC / t * (-6.0 * x + 0.5 * std::pow(x, 1.5)));
         }},
        {"2", "PV\n2\n1\n2 -3.0\n", 2, T, [&](double t) { return PC * std::exp(-3.0 * (TC / t - 1.0)); }},
        {"3", "PV\n3\n1\n0 0.7\n", 1, T, [&](double t) { return PC * t / TC * 0.7; }},
        {"4", "PV\n4\n2\n0 10.0\n-1 -2000.0\n", 1, T, [&](double t) { return std::exp(10.0 - 2000.0 / t); }},
        {"5", "PV\n5\n1\n1 -7.0\n", 1, T, [&](double) { return PC * std::exp(-7.0 * th); }},
        {"6", "PV\n6\n2\n0 16.0\n-1 -2.0\n", 1, T, [&](double t) { return std::exp(16.0 - 2.0 * TC / t) / 1e6; }},
        {"1 with the special codes", "PV\n5\n4\n1000 0.1\n1001 -2.0\n1002 0.3\n1003 -1.0\n", 1, T,
         [&](double) {
             return PC * std::exp(0.1 * std::log(th) - 2.0 * std::pow(th, 1.935) + 0.3 * th / (1.0 - th) -
                                  std::pow(th, 1.9));
         }},
        {"20", "PV\n20\n6\n1 4.0\n1000 1.0\n1001 1.0\n1002 1.0\n1003 1.0\n1004 1.0\n", 1, T,
         [&](double t) {
             const double x = (1.0 - TT / t) / (1.0 - TT / TC), y = 1.0 - x;
             return PT * std::exp(4.0 * x + x * (std::pow(y, 1.6) + std::pow(y, 1.2) + std::pow(y, 1.03) +
                                                 std::pow(y, 1.4) + std::pow(y, 1.5)));
         }},
        {"21", "PV\n21\n5\n0 2.0\n1000 -1.5\n1001 0.2\n1002 400.0\n1003 0.01\n", 1, T,
         [&](double t) {
             return std::pow(10.0, 2.0 - 1.5 * std::log10(t) + 0.2 * (400.0 - t) / t * std::log10(0.01 * (400.0 - t)));
         }},
    };
    check(cases, P2PEQ);
}

// Code 32: the bubble pressure's lines, a second count record (comments before it are skipped), the dew
// pressure's lines; each set is a form-1 equation of its own side. A later PV section of another code leaves no
// dew lines behind.
TEST(VapourPressure, BubbleAndDewEquationsOfTheFile) {
    load_with("PV\n32\n2\n1 -6.0\n2 0.5\n# dew pressure\n\n1\n1 -7.0\n");
    EXPECT_EQ(FS.IPVTYP[1], 32);
    EXPECT_EQ(FS.NPV[1], 2);
    EXPECT_EQ(FS.NPVDEW[1], 1);
    for (double T : {150.0, 240.0, 299.0}) {
        const double x = std::sqrt(1.0 - T / TC);
        double pb = 0, pd = 0;
        P2PEQ(1, T, pb);
        P2PEQ(2, T, pd);
        EXPECT_NEAR(pb, PC * std::exp(TC / T * (-6.0 * x + 0.5 * x * x)), 1e-13 * pb) << T;
        EXPECT_NEAR(pd, PC * std::exp(TC / T * -7.0 * x), 1e-13 * pd) << T;
        EXPECT_GT(pb, pd) << T;
    }
    double p = 0;
    P2PEQ(2, TC, p);
    EXPECT_EQ(p, PC);  // both curves end at (TC, PC)
    load_with("PV\n32\n1\n1 -6.0\n1\n1 -7.0\nPV\n1\n1\n1 -6.0\n");
    EXPECT_EQ(FS.NPVDEW[1], 0);
    double pb = 0, pd = 0;
    P2PEQ(1, 240.0, pb);
    P2PEQ(2, 240.0, pd);
    EXPECT_EQ(pb, pd);
}

// The shipped air carries the bubble and dew equations published with its equation of state: at the triple point
// they give the published bubble pressure 5.26418 kPa and dew pressure 2.42887 kPa (Lemmon et al. 2000) within
// the equations' stated accuracy, where the built-in pair of an older air equation is 18.7 % above the first.
TEST(VapourPressure, AirAtItsTriplePoint) {
    std::string name = "Air";
    READREF(1, name);
    const int i = FS.IFLUID;
    EXPECT_EQ(FS.IPVTYP[i], 32);
    double pb = 0, pd = 0;
    P2PEQ(1, FS.TTRP[i], pb);
    P2PEQ(2, FS.TTRP[i], pd);
    EXPECT_NEAR(pb, 5.2641810687705665e-3, 1e-4 * pb);
    EXPECT_NEAR(pd, 2.428869447772259e-3, 1.2e-3 * pd);
    EXPECT_EQ(FS.PLTRP[i], pb);  // air's Maxwell flag leaves the pressures as the equations give them
    EXPECT_EQ(FS.PVTRP[i], pd);
}

TEST(VapourPressure, AirHasBubbleAboveDew) {
    load_with("PV\n31\n0\n");
    for (double T : {70.0, 150.0, 250.0, 299.0}) {
        double pb = 0, pd = 0, pa = 0;
        P2PEQ(1, T, pb);
        P2PEQ(2, T, pd);
        P2PAIR(1, T, pa);
        EXPECT_GT(pb, pd) << T;
        EXPECT_EQ(pa, pb);
        const double x = std::sqrt(1.0 - T / TC);
        const double dew = -0.1537763029 * x - 5.544542064 * x * x + 312.7182733 * std::pow(x, 10) -
                           895.9553274 * std::pow(x, 11) + 1834.176566 * std::pow(x, 13) -
                           1321.892808 * std::pow(x, 14);
        EXPECT_NEAR(pd, PC * std::exp(TC / T * dew), 1e-12 * pd);
    }
}

TEST(MeltingPressure, EveryForm) {
    const double T = 150.0, r = T / TT;
    std::vector<Case> cases = {
        {"1", "PM\n1\n2\n1 3.0\n2 -0.5\n", 3, T,
         [&](double) { return PT * std::exp(3.0 * (r - 1.0) - 0.5 * (r - 1.0) * (r - 1.0)); }},
        {"2", "PM\n2\n4\n0 500.0\n0 1.7\n0 20.0\n0 2.5\n", 3, T,
         [&](double) { return PT * (1.0 + 500.0 * (std::pow(r, 1.7) - 1.0) + 20.0 * (std::pow(r, 2.5) - 1.0)); }},
        {"3", "PM\n3\n2\n0 300.0\n0 1.8\n", 3, T, [&](double) { return PT + 300.0 * (std::pow(r, 1.8) - 1.0); }},
        {"4", "PM\n4\n1\n0 2000.0\n", 3, T, [&](double) { return PT * (1.0 + 2000.0 * (r * r * r - 1.0)); }},
        {"5", "PM\n5\n4\n0 0.02\n0 -1.0\n0 2.1\n0 5.0\n", 3, T,
         [&](double t) { return (0.02 * std::pow(t + 5.0, 2.1) - 1.0) / 10.0; }},
        {"6", "PM\n6\n2\n0 90.0\n0 600.0\n", 3, T, [&](double t) { return 600.0 * std::log(t / 90.0); }},
        {"20", "PM\n20\n2\n0 -50.0\n1.5 0.1\n", 3, T, [&](double t) { return -50.0 + 0.1 * std::pow(t, 1.5); }},
        {"30 above 22 K", "PM\n30\n6\n0 -3.0\n0 0.01\n0 2.0\n0 1.0\n0 0.5\n0 1.5\n", 3, 30.0,
         [&](double t) { return -3.0 + 0.01 * t * t; }},
        {"30 below 22 K", "PM\n30\n6\n0 -3.0\n0 0.01\n0 2.0\n0 1.0\n0 0.5\n0 1.5\n", 3, 20.0,
         [&](double t) { return 1.0 + 0.5 * std::pow(t, 1.5); }},
        {"31 low", "PM\n31\n0\n", 3, 279.47, [&](double) { return PT; }},
        {"31 high", "PM\n31\n0\n", 3, 290.0, [&](double t) { return 383.4 * (std::pow(t / 279.7, 1.41) - 1.0); }},
        {"unknown code", "PM\n7\n1\n0 1.0\n", 3, T, [&](double) { return 100.0; }},
        {"no section", "", 3, T, [&](double) { return 100.0; }},
        {"above TC no warning", "PM\n3\n2\n0 300.0\n0 1.8\n", 3, 400.0,
         [&](double t) { return PT + 300.0 * (std::pow(t / TT, 1.8) - 1.0); }},
    };
    check(cases, P2PEQ);
}

TEST(SaturatedDensity, EveryForm) {
    const double T = 240.0, th = 1.0 - T / TC, x3 = std::cbrt(th), y3 = std::cbrt(TC / T - 1.0);
    const double x20 = std::cbrt((TC - T) / (TC - TT));
    std::vector<Case> cases = {
        {"liquid 1", "DL\n1\n2\n1 1.5\n2 0.4\n", 1, T, [&](double) { return DC * (1.0 + 1.5 * x3 + 0.4 * x3 * x3); }},
        {"liquid 2", "DL\n2\n1\n1 1.2\n", 1, T, [&](double) { return DC * (1.0 + 1.2 * y3); }},
        {"liquid 3", "DL\n3\n1\n1 0.9\n", 1, T, [&](double) { return DC * std::exp(0.9 * x3); }},
        {"liquid 4", "DL\n4\n2\n0.5 1.1\n1000 0.2\n", 1, T,
         [&](double t) { return DC * (1.0 + 1.1 * std::sqrt(th) + 0.2 * std::log(t / TC)); }},
        {"liquid 1, divisor 1001", "DL\n1\n2\n1 1.5\n1001 0.3\n", 1, T,
         [&](double) { return DC * (1.0 + 1.5 * x3 / (1.0 + 0.3 * std::pow(x3, 0.645))); }},
        {"liquid 1, later divisor wins", "DL\n1\n3\n1 1.5\n1001 0.3\n1002 0.2\n", 1, T,
         [&](double) { return DC * (1.0 + 1.5 * x3 / (1.0 + 0.2 * std::pow(x3, 0.65))); }},
        {"liquid 20", "DL\n20\n4\n1 0.5\n1000 0.1\n1001 0.05\n1100 40.0\n", 1, T,
         [&](double) {
             const double S = 0.5 * (1.0 - x20) + 0.1 * std::log(x20 * x20 * x20) + 0.05 * std::log(std::pow(x20, -3));
             return DC + (40.0 - DC) * std::exp(S);
         }},
        {"vapour 1", "DV\n1\n2\n1 -2.0\n1000 1.5\n", 2, T,
         [&](double t) { return DC * std::exp(-2.0 * x3 + 1.5 * std::log(t / TC)); }},
        {"vapour 2", "DV\n2\n1\n1 -2.5\n", 2, T, [&](double) { return DC * std::exp(-2.5 * y3); }},
        {"vapour 3", "DV\n3\n1\n1 -0.8\n", 2, T, [&](double) { return DC * (1.0 - 0.8 * x3); }},
        {"vapour 4", "DV\n4\n1\n0.4 -3.0\n", 2, T, [&](double) { return DC * std::exp(-3.0 * std::pow(th, 0.4)); }},
        {"vapour 20", "DV\n20\n3\n1 1.2\n1000 -0.1\n1100 0.005\n", 2, T,
         [&](double t) {
             const double S = 1.2 * x20 - 0.1 * TC * x20 * x20 * x20 / t;
             return DC * std::pow(0.005 / DC, S);
         }},
        {"vapour 22", "DV\n22\n3\n1 1.2\n1001 0.1\n1100 0.005\n", 2, T,
         [&](double) {
             const double S = 1.2 * (1.0 - x20) + 0.1 * std::log(std::pow(x20, -3));
             return DC + (0.005 - DC) * std::exp(S);
         }},
        {"vapour 21", "PV\n5\n1\n1 -7.0\nDV\n21\n3\n1 0.6\n1001 0.5\n1002 2.0\n", 2, T,
         [&](double t) {
             const double ps = PC * std::exp(-7.0 * th), zc = PC / (R * TC * DC);
             const double S = 0.6 * th / (1.0 + 0.5 * th);
             const double z = 1.0 + ps / PC * std::pow(TC / t, 2.0) * (zc - 1.0) * (1.0 + S);
             return ps / (R * t * z);
         }},
    };
    check(cases, D2PEQ);
}

TEST(Ancillary, AtTcGivesTheCriticalPointWithoutAnEquation) {
    load_with("");  // no PV, DL or DV: any evaluated form would give 0 or stop
    double v = 0.0;
    for (int k : {1, 2}) {
        P2PEQ(k, TC, v);
        EXPECT_EQ(v, PC);
        D2PEQ(k, TC, v);
        EXPECT_EQ(v, DC);
    }
}

TEST(Ancillary, TemperatureWarnings) {
    load_with("PV\n5\n1\n1 -7.0\nDL\n1\n1\n1 1.5\nDV\n1\n1\n1 -2.0\n");
    struct W {
        double T;
        bool stays;  // above TC the result keeps its previous value
        const char* p2peq;
        const char* d2peq;
    } cases[] = {
        {TC + 1.0, true, " *** P2PEQ: TEMPERATURE  301.000000 > TC for Testium  ***\n",
         " *** D2PEQ: TEMPERATURE  301.000000 > TC for Testium  ***\n"},
        {TT - 2.0, false, " *** P2PEQ: TEMPERATURE   98.000000 < TTRP for Testium  ***\n",
         " *** D2PEQ: TEMPERATURE   98.000000 < TTRP for Testium  ***\n"},
        {TT - 1.0, false, "", ""},
        {TT, false, "", ""},
    };
    for (const auto& c : cases) {
        double p = -1.0, d = -1.0;
        {
            Capture screen;
            P2PEQ(1, c.T, p);
            EXPECT_EQ(screen.text(), c.p2peq) << c.T;
        }
        {
            Capture screen;
            D2PEQ(2, c.T, d);
            EXPECT_EQ(screen.text(), c.d2peq) << c.T;
        }
        if (c.stays) {
            EXPECT_EQ(p, -1.0);
            EXPECT_EQ(d, -1.0);
        } else {
            EXPECT_NEAR(p, PC * std::exp(-7.0 * (1.0 - c.T / TC)), 1e-15);
            EXPECT_NEAR(d, DC * std::exp(-2.0 * std::cbrt(1.0 - c.T / TC)), 1e-13);
        }
    }
}

TEST(Ancillary, MeltingLineDensityIsTheLiquidAtTheMeltingPressure) {
    load_with("PV\n5\n1\n1 -7.0\nDL\n1\n1\n1 1.5\nDV\n1\n1\n1 -2.0\nPM\n3\n2\n0 70.0\n0 1.8\n");
    double d = 0.0, p = 0.0;
    D2PEQ(3, 150.0, d);
    P2PEQ(3, 150.0, p);
    ASSERT_GT(d, DC);
    // The fixture's equation: P = D R T (1 + 0.5 delta tau^0.25).
    const double del = d / DC, tau = TC / 150.0;
    EXPECT_NEAR(d * R * 150.0 * (1.0 + 0.5 * del * std::pow(tau, 0.25)), p, 5e-10 * p);
}

using AncillaryDeath = ::testing::Test;

TEST(AncillaryDeath, OldFilesAndBadPhasesStop) {
    struct Stop {
        std::string sections;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"PV\n5\n1\n1 -7.0\n",
         [] {
             double d;
             D2PEQ(1, 200.0, d);
         },
         " \\*\\*\\* D2PEQ: Old Testium  reference file detected: v 3.0 or above is required\\*\\*\\*"},
        {"PV\n5\n1\n1 -7.0\nDL\n9\n1\n1 1.5\n",
         [] {
             double d;
             D2PEQ(1, 200.0, d);
         },
         "D2PEQ: Old Testium "},
        {"DL\n1\n1\n1 1.5\n",
         [] {
             double d;
             D2PEQ(4, 200.0, d);
         },
         "D2PEQ: Old Testium "},
        {"PV\n5\n1\n1 -7.0\n",
         [] {
             double p;
             P2PEQ(4, 200.0, p);
         },
         " \\*\\*\\* P2PEQX: Old Testium  reference file detected: v 3.0 or above is required\\*\\*\\*"},
        {"PV\n31\n0\n",
         [] {
             double p;
             P2PAIR(3, 200.0, p);
         },
         " \\*\\*\\* P2PAIR: IPHASE IS NOT 1, 2, OR 3 \\*\\*\\*"},
    };
    for (const auto& c : cases) {
        load_with(c.sections);
        EXPECT_EXIT(
            {
                SETSCREEN(stderr);
                c.call();
            },
            ::testing::ExitedWithCode(1), c.message);
    }
}

}  // namespace
