#include "fluid/idgas.h"

#include <cmath>
#include <string>

#include "fluid/state.h"
#include "platform/console.h"

// The last temperature and slot asked for, and the three results computed there so far. The property functions
// ask for two or three of the quantities at one temperature, so each is computed once.
IdgCache IDGCACHE;
static double& IGTOLD = IDGCACHE.T;
static int& IGSLOT = IDGCACHE.slot;
static double (&IGSAVE)[3] = IDGCACHE.value;
static bool (&IGVALD)[3] = IDGCACHE.valid;

void IDGRESET() { IGVALD[0] = IGVALD[1] = IGVALD[2] = false; }

// Sums of power and Planck-Einstein terms (types 1 to 5). Tr reduces T in the power terms; the Planck-Einstein
// terms use x = theta/T with T itself.
static double cp_sum(int INDX, double T, double Tr) {
    const int i = FS.IFLUID;
    double sum = 0.0;
    for (int k = 1; k <= FS.NCP[i]; ++k) {
        const double n = FS.CPEXP[i][k], c = FS.CPCOF[i][k];
        if (n == 1000.0) {
            // Written with e = exp(-x), so that a characteristic temperature far above T (x beyond the range of
            // exp) gives the vanishing contribution it is instead of an overflow.
            const double th = FS.CPTH[i][k], x = th / T, e = std::exp(-x), om = -std::expm1(-x);
            if (INDX == 0)
                sum += c * x * x * e / (om * om);
            else if (INDX == 1)
                sum += c * th * e / om;
            else
                sum += c * (x * e / om - std::log1p(-e));
        } else if (INDX == 0) {
            sum += c * std::pow(T / Tr, n);
        } else if (INDX == 1) {
            sum += n == -1.0 ? c * Tr * std::log(T) : c * Tr * std::pow(T / Tr, n + 1.0) / (n + 1.0);
        } else {
            sum += n == 0.0 ? c * std::log(T) : c * std::pow(T / Tr, n) / n;
        }
    }
    return sum;
}

// The three sums at once, each term's exponential, logarithm and power formed once for all three (and agreeing
// with cp_sum's to rounding).
static void cp_sums(double T, double Tr, double* out) {
    const int i = FS.IFLUID;
    const double lt = std::log(T), rt = 1.0 / T;
    double r0 = 0.0, r1 = 0.0, r2 = 0.0;
    for (int k = 1; k <= FS.NCP[i]; ++k) {
        const double n = FS.CPEXP[i][k], c = FS.CPCOF[i][k];
        if (n == 1000.0) {
            // With e = exp(-x) and 1 - e: 1 - e is as accurate as expm1 once e is at most 1/2 (the difference is then
            // at least 1/2), and below x = 0.6931 (e above 1/2) expm1 gives both. The entropy's ln(1 - e) is then the
            // logarithm of an accurate 1 - e: its error is a few units of 1e-16, against a sum of order 1.
            const double th = FS.CPTH[i][k], x = th * rt;
            double e, om;
            if (x >= 0.6931) {
                e = std::exp(-x);
                om = 1.0 - e;
            } else {
                const double em = std::expm1(-x);
                e = 1.0 + em;
                om = -em;
            }
            const double g = 1.0 / om, eg = e * g;
            r0 += c * (x * x) * (eg * g);
            r1 += c * th * eg;
            r2 += c * (x * eg - std::log(om));
        } else {
            const double q = T / Tr, pw = n == 0.0 ? 1.0 : std::pow(q, n);
            r0 += c * pw;
            r1 += n == -1.0 ? c * Tr * lt : c * Tr * (pw * q) / (n + 1.0);
            r2 += n == 0.0 ? c * lt : c * pw / n;
        }
    }
    out[0] = r0;
    out[1] = r1;
    out[2] = r2;
}

// Type 30: Cp0/R = (A + B T) / (1 + C T), from the first three coefficient lines.
static double cp_rational(int INDX, double T) {
    const int i = FS.IFLUID;
    const double A = FS.CPCOF[i][1], B = FS.CPCOF[i][2], C = FS.CPCOF[i][3], Q = 1.0 + C * T;
    if (INDX == 0) return (A + B * T) / Q;
    if (INDX == 1) return (A / C - B / (C * C)) * std::log(Q) + B / (C * C) * Q;
    return -A * std::log(Q / T) + B / C * std::log(Q);
}

void IDGAS(int INDX, double T, double& RESULT) {
    if (INDX < 0 || INDX > 2) STOPRUN(" *** IDGAS: INDX IS NOT 0, 1, 0R 2 ***");
    if (IDGSAVED(INDX, T, RESULT)) return;
    if (!(T == IGTOLD && FS.IFLUID == IGSLOT)) IDGRESET();
    const int i = FS.IFLUID;
    double value = 0.0;
    switch (FS.ICPTYP[i]) {
    case 1: value = cp_sum(INDX, T, 1.0); break;
    case 2: value = cp_sum(INDX, T, 1.0) / (1000.0 * FS.R[i]); break;
    case 3: value = cp_sum(INDX, T, FS.TC[i]); break;
    case 4: value = cp_sum(INDX, T, FS.TC[i]) * FS.WM[i] / (1.0e6 * FS.R[i]); break;
    case 5: value = cp_sum(INDX, T, 100.0); break;
    case 30: value = cp_rational(INDX, T); break;
    case 31: IDGNH3(INDX, T, value); break;
    case 32: IDGHYD(INDX, T, value); break;
    default:
        STOPRUN(" *** IDGAS: Old " + FS.FLNAME[i].substr(0, 8) +
                " reference file detected:" + " v 3.0 or above is required***");
    }
    IGTOLD = T;
    IGSLOT = FS.IFLUID;
    IGSAVE[INDX] = value;
    IGVALD[INDX] = true;
    RESULT = value;
}

void IDGSET(double T) {
    const int i = FS.IFLUID;
    double v[3];
    const int type = FS.ICPTYP[i];
    if (type >= 1 && type <= 5) {
        cp_sums(T, type == 3 || type == 4 ? FS.TC[i] : type == 5 ? 100.0 : 1.0, v);
        for (double& x : v) x = type == 2 ? x / (1000.0 * FS.R[i]) : type == 4 ? x * FS.WM[i] / (1.0e6 * FS.R[i]) : x;
    } else {
        // The other forms (and an unknown type, which stops the program there) quantity by quantity.
        for (int k = 0; k < 3; ++k) IDGAS(k, T, v[k]);
    }
    IGTOLD = T;
    IGSLOT = FS.IFLUID;
    for (int k = 0; k < 3; ++k) {
        IGSAVE[k] = v[k];
        IGVALD[k] = true;
    }
}

// Ammonia: Cp0/R as a power series in T with built-in coefficients A1 .. A11.
static const double NH3A[12] = {0.0,           3.872727,       -0.64463724,   -3.2238759,
                                0.0021376925,  -8.6890833e-06, 2.4085149e-08, -3.6893175e-11,
                                3.5034664e-14, -2.0563027e-17, 6.85342e-21,   -9.9392427e-25};

void IDGNH3(int INDX, double T, double& RESULT) {
    double sum;
    if (INDX == 0) {
        sum = NH3A[1];
        for (int i = 2; i <= 11; ++i) sum += (i - 2) * (i - 3) * NH3A[i] * std::pow(T, i - 3);
    } else if (INDX == 1) {
        sum = NH3A[1] * T;
        for (int i = 2; i <= 11; ++i) sum += (i - 3) * NH3A[i] * std::pow(T, i - 2);
    } else {
        sum = NH3A[1] * std::log(T);
        for (int i = 2; i <= 11; ++i) sum += (i - 2) * NH3A[i] * std::pow(T, i - 3);
    }
    RESULT = sum;
}

// Hydrogen: three temperature ranges, each with its polynomial, an Einstein term and the integration constants
// that join the ranges.
struct HydRange {
    double G[9];  // G[1..8]
    double theta, CH, CS;
};
static const HydRange HYD[3] = {
    {{0.0, 52621851.64597, -1487906.248823, 16013.91392264, -80.31235938946, 0.2307407941873, -0.000317638624837,
      1.643857271214e-07, 9.230816464058},
     3000.0,
     0.0,
     0.0},  // T > 140 K
    {{0.0, 290596.579227, -28311.03639248, 1050.424877391, -15.35751501769, 0.1218941696566, -2.599406479908e-05,
      -1.288757333406e-06, 171744.1975231},
     3000.0,
     74880.4778693,
     -383.280510075},                                                                           // 40 K < T <= 140 K
    {{0.0, 0.0, 0.0, 0.0, 2.5000315, 0.0, 0.0, 0.0, 0.0}, 0.0, 78754.1672267, -463.254320411},  // T <= 40 K
};

void IDGHYD(int INDX, double T, double& RESULT) {
    if (T <= 40.0) {
        const HydRange& h = HYD[2];
        RESULT = INDX == 0 ? h.G[4] : INDX == 1 ? h.G[4] * T + h.CH : h.G[4] * std::log(T) + h.CS;
        return;
    }
    const HydRange& h = T > 140.0 ? HYD[0] : HYD[1];
    const double* G = h.G;
    const double x = h.theta / T, ex = std::exp(x), em1 = std::expm1(x);
    const double T2 = T * T, T3 = T2 * T;
    if (INDX == 0)
        RESULT = G[1] / T3 + G[2] / T2 + G[3] / T + G[4] + G[5] * T + G[6] * T2 + G[7] * T3 +
                 G[8] * x * x * ex / (em1 * em1);
    else if (INDX == 1)
        RESULT = -G[1] / (2 * T2) - G[2] / T + G[3] * std::log(T) + G[4] * T + G[5] * T2 / 2 + G[6] * T3 / 3 +
                 G[7] * T3 * T / 4 + h.CH + G[8] * h.theta / em1;
    else
        RESULT = -G[1] / (3 * T3) - G[2] / (2 * T2) - G[3] / T + G[4] * std::log(T) + G[5] * T + G[6] * T2 / 2 +
                 G[7] * T3 / 3 + h.CS + G[8] * (x / (1 - 1 / ex) - std::log(em1));
}
