// Extended corresponding states: the model's own check of its conformal state, the reference fluid evaluated in
// its own slot, the estimates of the fluids without a published correlation, and the measured deviations of the
// estimate from published correlations (the README's table).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "fluid/transdata.h"
#include "platform/console.h"
#include "solvers/density.h"
#include "solvers/saturation.h"
#include "state/load.h"
#include "transport/families.h"
#include "transport/seams.h"
#include "transport/transport.h"

namespace {

const std::string FLUIDS = std::string(VELD_SOURCE_DIR) + "fluids/";

// Loads a library file into slot 1, its messages out of sight.
void load(const std::string& name) {
    FILE* sink = std::tmpfile();
    SETSCREEN(sink);
    FS.IDEALG = false;
    std::string fname = FLUIDS + name;
    READREF(1, fname);
    SETSCREEN(stdout);
    std::fclose(sink);
}

// The saturated liquid (KPH 1) or vapour (2) density at T; 0 where the state is not found.
double saturated(int kph, double T) {
    double PV, PL, DV, DL;
    FILE* sink = std::tmpfile();
    SETSCREEN(sink);
    SATT(PV, PL, DV, DL, 0, T);
    SETSCREEN(stdout);
    std::fclose(sink);
    return FS.IERR != 0 ? 0.0 : kph == 1 ? DL : DV;
}

// Evaluates the active fluid's viscosity model n at every state for the time of a test (the test seam).
struct ViscosityModel {
    explicit ViscosityModel(int n) { VISMODEL = n; }
    ~ViscosityModel() { VISMODEL = 0; }
    ViscosityModel(const ViscosityModel&) = delete;
    ViscosityModel& operator=(const ViscosityModel&) = delete;
};

// R245fa's second viscosity model (Huber 2003, corresponding states on R134a) on its cold liquid: the conformal
// state lies below the triple point of R134a, where R134a's free-volume term runs into its pole and the values were
// negative (-0.56 Pa s at the first state) or far too large. The model finds that itself: no value, and why. The
// file's first model (the residual-entropy scaling) is the one chosen for these states; the seam evaluates the
// second here, the model whose own check this is.
TEST(CorrespondingStates, ColdLiquidOfR245faGivesNoValueFromThePole) {
    load("R245fa");
    ASSERT_EQ(FS.FLNAME[REFSLOT], "R134a");
    ASSERT_EQ(TRDATA[1].models("VISCOSITY"), 2);
    ASSERT_EQ(TRDATA[1].block("VISCOSITY", "COMPLETE", 2)->family, "ECS");
    const ViscosityModel second(2);
    const double eta = VISCTY(196.646, 12.045534817121677);
    EXPECT_TRUE(std::isnan(eta)) << eta;
    EXPECT_NE(TRNFAULT().find("R134a"), std::string::npos) << TRNFAULT();
    EXPECT_NE(TRNFAULT().find("below the range"), std::string::npos) << TRNFAULT();
    // the saturated liquid from the triple point to 185 K, where the values were negative or near the pole
    int blank = 0;
    for (double T = 171.1; T <= 185.0; T += 0.5) {
        const double D = saturated(1, T);
        ASSERT_GT(D, 0.0) << T;
        const double v = VISCTY(T, D);
        EXPECT_TRUE(std::isnan(v) || v > 0.0) << T << " K: " << v;
        if (std::isnan(v)) {
            ++blank;
            EXPECT_FALSE(TRNFAULT().empty()) << T;
        }
    }
    EXPECT_EQ(blank, 28);
    // well inside R134a's range the model gives its value, and no reason
    const double D = saturated(1, 300.0);
    const double v = VISCTY(300.0, D);
    EXPECT_GT(v, 1e-4);
    EXPECT_LT(v, 1e-3);
    EXPECT_TRUE(TRNFAULT().empty()) << TRNFAULT();
}

// The reference fluid is evaluated in its slot without becoming the active fluid: after an evaluation the active
// slot, the error word and the active fluid's own properties are as before.
TEST(CorrespondingStates, TheActiveFluidStaysActive) {
    load("R12");
    ASSERT_EQ(FS.FLNAME[REFSLOT], "R134a");
    const double T = 250.0, D = 12.0;
    const double p = PFNDA(T, D), cp = CPFNDA(T, D);
    FS.IERR = 7;
    const double eta = VISCTY(T, D), lam = THCND(T, D);
    EXPECT_EQ(FS.IFLUID, 1);
    EXPECT_EQ(FS.IERR, 7);
    FS.IERR = 0;
    EXPECT_GT(eta, 0.0);
    EXPECT_GT(lam, 0.0);
    EXPECT_EQ(PFNDA(T, D), p);
    EXPECT_EQ(CPFNDA(T, D), cp);
    // and the reference fluid's equation, asked in its own slot, is R134a's: its pressure at a state of its own
    FS.IFLUID = REFSLOT;
    const double p134 = PFNDA(300.0, 0.05);
    FS.IFLUID = 1;
    EXPECT_NEAR(p134, 0.05 * FS.R[REFSLOT] * 300.0, 0.05 * 0.05 * FS.R[REFSLOT] * 300.0);
}

// The files whose viscosity or conductivity is an estimate (the constant "estimated" of their blocks).
std::vector<std::string> estimated_files() {
    std::vector<std::string> out;
    for (const std::string& name : REFLIBRARY()) {
        std::ifstream in(FLUIDS + name);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("estimated 1 1", 0) == 0) {
                out.push_back(name);
                break;
            }
    }
    return out;
}

// Every fluid the data give no correlation for has both properties, marked estimated. The dilute-gas viscosity
// is the kinetic theory's with the Lennard-Jones parameters of Chung et al. (1988) from the critical point,
// computed here from the fluid's constants; on the saturated liquid and vapour from the triple point to 0.99 TC every
// value is finite and positive or blank with a reason.
TEST(CorrespondingStates, EveryFluidWithoutACorrelationHasAnEstimate) {
    const std::vector<std::string> files = estimated_files();
    ASSERT_GE(files.size(), 70u);
    for (const std::string& f : files) {
        load(f);
        SCOPED_TRACE(f);
        EXPECT_TRUE(TRNESTIM("VISCOSITY") || TRNESTIM("CONDUCTIVITY"));
        EXPECT_TRUE(HASTHCND());
        const int i = FS.IFLUID;
        if (TRNESTIM("VISCOSITY")) {
            ASSERT_TRUE(HASVISC());
            // Chung et al.: sigma = 0.809 Vc^(1/3) Angstrom (Vc in cm3/mol), eps/k = Tc/1.2593; Neufeld's integral
            const double sigma = 0.809 * std::cbrt(1000.0 / FS.DC[i]), Ts = 1.2593 * 300.0 / FS.TC[i];
            const double omega = 1.16145 * std::pow(Ts, -0.14874) + 0.52487 * std::exp(-0.77320 * Ts) +
                                 2.16178 * std::exp(-2.43787 * Ts);
            const double eta0 = 26.692e-7 * std::sqrt(FS.WM[i] * 300.0) / (sigma * sigma * omega);  // Pa s (26.692 uP)
            EXPECT_NEAR(VISCTY(300.0, 0.0), eta0, 1e-12 * eta0);
        }
        int given = 0, blank = 0;
        for (int k = 0; k <= 20; ++k) {
            const double T = FS.TLOW[i] + (0.99 * FS.TC[i] - FS.TLOW[i]) * k / 20.0;
            for (int kph = 1; kph <= 2; ++kph) {
                const double D = saturated(kph, T);
                if (!(D > 0.0)) continue;
                for (int prop = 0; prop < 2; ++prop) {
                    if (prop == 0 && !HASVISC()) continue;
                    const double v = prop == 0 ? VISCTY(T, D) : THCND(T, D);
                    if (std::isnan(v)) {
                        ++blank;
                        EXPECT_FALSE(TRNFAULT().empty()) << T << " K, " << D << " mol/dm3";
                    } else {
                        ++given;
                        EXPECT_TRUE(std::isfinite(v) && v > 0.0) << T << " K, " << D << " mol/dm3: " << v;
                    }
                }
            }
        }
        // The conductivity's critical enhancement divides by the fluid's own viscosity: a fluid whose published
        // viscosity is of a kind not evaluated (hydrogen sulfide) has its conductivity blank, with the reason.
        if (HASVISC()) {
            EXPECT_GT(given, blank);
        }
    }
}

// ---- the measured deviations of the estimate from published correlations

struct Stat {
    double sum = 0, max = 0;
    int n = 0, blank = 0;
    void add(double est, double pub) {
        if (!(std::isfinite(pub) && pub > 0.0)) return;  // no published value to compare with
        if (std::isnan(est)) {
            ++blank;
            return;
        }
        const double d = std::fabs(100.0 * (est / pub - 1.0));
        sum += d;
        max = std::max(max, d);
        ++n;
    }
    double aad() const { return n ? sum / n : 0.0; }
};

// What the README states, per fluid and line (saturated liquid, saturated vapour, the 2 PC isobar): the average and
// the largest absolute deviation of the viscosity and of the conductivity, in per cent and rounded up, and the number
// of states where the estimate gives no value (its conformal state not found or outside the reference's range).
// The measurement must stay within them, so that the README's table stays true.
struct Line {
    int eta_aad, eta_max, lam_aad, lam_max, blank;
};
struct Stated {
    const char* file;
    Line line[3];
    int model = 0;  // the viscosity model compared with, 0 for the one chosen for the state
};
const Stated STATED[] = {
    {"Ethane", {{12, 28, 4, 12, 0}, {1, 5, 10, 13, 23}, {7, 28, 10, 15, 0}}},
    {"nButane", {{3, 9, 5, 10, 0}, {5, 6, 11, 15, 17}, {7, 19, 5, 9, 0}}},
    {"iButane", {{20, 56, 3, 11, 0}, {5, 6, 10, 13, 21}, {13, 50, 5, 10, 0}}},
    {"n-Octane", {{5, 18, 23, 36, 0}, {8, 10, 16, 28, 3}, {8, 20, 18, 36, 0}}},
    {"R123", {{6, 25, 2, 13, 6}, {8, 12, 21, 74, 3}, {6, 30, 2, 5, 3}}},
    {"R125", {{12, 14, 3, 5, 0}, {10, 12, 13, 24, 0}, {10, 15, 3, 5, 0}}},
    // R22's fluid-specific correlation (Klein 1997) is the second model of its file, after the residual-entropy
    // scaling with parameters fitted by Bell and Laesecke, which the estimate is not measured against
    {"R22", {{17, 81, 8, 14, 0}, {9, 10, 18, 25, 0}, {13, 101, 6, 15, 0}}, 2},
    {"R23", {{27, 67, 5, 10, 3}, {6, 10, 7, 44, 7}, {19, 63, 5, 9, 1}}},
    {"Argon", {{3, 4, 16, 19, 0}, {3, 4, 3, 14, 0}, {2, 5, 6, 19, 0}}},
    {"Oxygen", {{16, 43, 15, 20, 9}, {3, 7, 6, 9, 16}, {6, 39, 7, 20, 3}}},
    {"Co2", {{6, 13, 6, 9, 0}, {13, 16, 10, 15, 0}, {8, 11, 6, 7, 0}}},
    {"Ammonia", {{62, 89, 22, 27, 7}, {7, 16, 15, 17, 12}, {28, 82, 14, 28, 2}}},
};

// The estimates of the fixture tools/mkref --estimate-fixture writes: per fluid its TRANSPORT section.
bool read_estimate(const std::string& fluid) {
    const std::string path = std::string(VELD_TEST_DIR) + "fixtures/ecs_estimates";
    FILE* unit = std::fopen(path.c_str(), "r");
    if (!unit) return false;
    char buf[200];
    bool found = false;
    while (std::fgets(buf, sizeof buf, unit)) {
        std::istringstream s(buf);
        std::string key, name;
        s >> key >> name;
        if (key == "FLUID" && name == fluid) {
            if (!std::fgets(buf, sizeof buf, unit)) break;  // the key line TRANSPORT
            TRNREAD(unit, path, 1);
            found = true;
            break;
        }
    }
    std::fclose(unit);
    if (found) TRNREFLOAD(1);
    return found;
}

TEST(CorrespondingStates, DeviationsOfTheEstimateFromPublishedCorrelations) {
    const char* lines[3] = {"sat. liquid", "sat. vapour", "2 PC isobar"};
    std::printf("| fluid | reference | line | viscosity AAD / max %% | conductivity AAD / max %% | blank |\n");
    for (const Stated& st : STATED) {
        const char* f = st.file;
        load(f);
        const int i = FS.IFLUID;
        // the states: 40 temperatures on each saturation line from the triple point to 0.99 TC, 40 on the isobar
        std::vector<std::pair<double, double>> states[3];
        for (int k = 0; k < 40; ++k) {
            const double T = FS.TLOW[i] + (0.99 * FS.TC[i] - FS.TLOW[i]) * k / 39.0;
            for (int kph = 1; kph <= 2; ++kph)
                if (const double D = saturated(kph, T); D > 0.0) states[kph - 1].push_back({T, D});
            const double Tp = FS.TLOW[i] + (std::min(FS.THIGH[i], 2.5 * FS.TC[i]) - FS.TLOW[i]) * k / 39.0;
            FILE* sink = std::tmpfile();
            SETSCREEN(sink);
            const double D = DOFPT(0, Tp, 2.0 * FS.PC[i]);
            SETSCREEN(stdout);
            std::fclose(sink);
            if (FS.IERR == 0 && D > 0.0 && D <= FS.DHIGH[i]) states[2].push_back({Tp, D});
        }
        std::vector<double> pub[3][2];
        {
            const ViscosityModel use(st.model);
            if (st.model > 0) {
                ASSERT_GE(TRDATA[1].models("VISCOSITY"), st.model) << f;
            }
            for (int l = 0; l < 3; ++l)
                for (const auto& [T, D] : states[l]) {
                    pub[l][0].push_back(VISCTY(T, D));
                    pub[l][1].push_back(THCND(T, D));
                }
        }
        ASSERT_TRUE(read_estimate(f)) << f;
        ASSERT_TRUE(TRNESTIM("VISCOSITY") && TRNESTIM("CONDUCTIVITY")) << f;
        for (int l = 0; l < 3; ++l) {
            Stat s[2];
            for (size_t k = 0; k < states[l].size(); ++k) {
                const auto& [T, D] = states[l][k];
                s[0].add(VISCTY(T, D), pub[l][0][k]);
                s[1].add(THCND(T, D), pub[l][1][k]);
            }
            std::printf("| %s | %s | %s | %.1f / %.1f | %.1f / %.1f | %d + %d of %zu |\n", f,
                        FS.FLNAME[REFSLOT].c_str(), lines[l], s[0].aad(), s[0].max, s[1].aad(), s[1].max, s[0].blank,
                        s[1].blank, states[l].size());
            const Line& want = st.line[l];
            EXPECT_GE(s[0].n + s[0].blank, 30) << f << " " << lines[l];  // states with a published value
            EXPECT_LE(s[0].aad(), want.eta_aad) << f << " " << lines[l];
            EXPECT_LE(s[0].max, want.eta_max) << f << " " << lines[l];
            EXPECT_LE(s[1].aad(), want.lam_aad) << f << " " << lines[l];
            EXPECT_LE(s[1].max, want.lam_max) << f << " " << lines[l];
            EXPECT_LE(std::max(s[0].blank, s[1].blank), want.blank) << f << " " << lines[l];
        }
    }
}

}  // namespace
