#include "fluid/ancillary.h"

#include <cmath>
#include <string>

#include "fluid/state.h"
#include "platform/console.h"
#include "platform/format.h"

namespace {

// The first 8 characters of the fluid name, blank-padded as the messages print it.
std::string name8() {
    std::string n = FS.FLNAME[FS.IFLUID] + "        ";
    return n.substr(0, 8);
}

// " *** P2PEQ: TEMPERATURE   400.000000 > TC for Oxygen   ***"
void tempwarn(const char* routine, double T, const char* relation) {
    MESSAGE(std::string(" *** ") + routine + ": TEMPERATURE" + FMTF(T, 12, 6) + relation + name8() + " ***");
}

[[noreturn]] void oldfile(const char* routine) {
    STOPRUN(std::string(" *** ") + routine + ": Old " + name8() +
            " reference file detected:" + " v 3.0 or above is required***");
}

// Sum of a(k) X^n(k) over the lines of a vapour-pressure equation, with the special codes 1000 to 1003: the
// equation's own lines, or with `dew` the dew-pressure lines of code 32.
double pvsum(double X, double T, bool dew = false) {
    const int i = FS.IFLUID;
    const double theta = 1.0 - T / FS.TC[i];
    const int count = dew ? FS.NPVDEW[i] : FS.NPV[i];
    const double* expo = dew ? FS.PVDEXP[i] : FS.PVEXP[i];
    const double* coef = dew ? FS.PVDCOF[i] : FS.PVCOF[i];
    double S = 0.0;
    for (int k = 1; k <= count; ++k) {
        const double n = expo[k], a = coef[k];
        if (n < 1000.0)
            S += a * std::pow(X, n);
        else if (n == 1000.0)
            S += a * std::log(X);
        else if (n == 1001.0)
            S += a * std::pow(theta, 1.935);
        else if (n == 1002.0)
            S += a * X / (1.0 - X);
        else if (n == 1003.0)
            S += a * std::pow(theta, 1.9);
    }
    return S;
}

// Vapour-pressure form 20, reduced between the triple and the critical point.
double pv20(double T) {
    const int i = FS.IFLUID;
    const double X = (1.0 - FS.TTRP[i] / T) / (1.0 - FS.TTRP[i] / FS.TC[i]);
    static const double expo[5] = {1.6, 1.2, 1.03, 1.4, 1.5};
    double S = 0.0;
    for (int k = 1; k <= FS.NPV[i]; ++k) {
        const double n = FS.PVEXP[i][k], a = FS.PVCOF[i][k];
        if (n < 1000.0)
            S += a * std::pow(X, n);
        else if (n <= 1004.0 && n == std::floor(n))
            S += a * X * std::pow(1.0 - X, expo[int(n) - 1000]);
    }
    return FS.PTRP[i] * std::exp(S);
}

// Vapour-pressure form 21: log10 P as a power series in T with an optional term A (B - T)/T log10(C (B - T)).
double pv21(double T) {
    const int i = FS.IFLUID;
    double S = 0.0, A = 0.0, B = 0.0, C = 0.0;
    for (int k = 1; k <= FS.NPV[i]; ++k) {
        const double n = FS.PVEXP[i][k], a = FS.PVCOF[i][k];
        if (n == 1001.0)
            A = a;
        else if (n == 1002.0)
            B = a;
        else if (n == 1003.0)
            C = a;
        else if (n == 1000.0)
            S += a * std::log10(T);
        else
            S += a * std::pow(T, n);
    }
    if (A != 0.0) S += A * (B - T) / T * std::log10(C * (B - T));
    return std::pow(10.0, S);
}

// The vapour pressure of form IPVTYP on side IPHASE (1 bubble, 2 dew: the same for a pure fluid).
double vapour_pressure(int IPHASE, double T) {
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], PC = FS.PC[i];
    switch (FS.IPVTYP[i]) {
    case 1: return PC * std::exp(TC / T * pvsum(std::sqrt(1.0 - T / TC), T));
    case 32:
        // Bubble and dew pressure, each of form 1.
        return PC * std::exp(TC / T * pvsum(std::sqrt(1.0 - T / TC), T, IPHASE == 2));
    case 2: return PC * std::exp(pvsum(std::sqrt(TC / T - 1.0), T));
    case 3: return PC * T / TC * pvsum(std::sqrt(TC / T - 1.0), T);
    case 4: return std::exp(pvsum(T, T));
    case 5: return PC * std::exp(pvsum(1.0 - T / TC, T));
    case 6: return std::exp(pvsum(T / TC, T)) / 1.0e6;
    case 20: return pv20(T);
    case 21: return pv21(T);
    default: return 0.0;
    }
}

double melting_pressure(double T) {
    const int i = FS.IFLUID;
    const double PT = FS.PTRP[i], TT = FS.TTRP[i];
    const double* a = FS.PMCOF[i];
    switch (FS.IPMTYP[i]) {
    case 1: {
        double S = 0.0;
        for (int k = 1; k <= FS.NPM[i]; ++k) S += a[k] * std::pow(T / TT - 1.0, FS.PMEXP[i][k]);
        return PT * std::exp(S);
    }
    case 2: return PT * (1.0 + a[1] * (std::pow(T / TT, a[2]) - 1.0) + a[3] * (std::pow(T / TT, a[4]) - 1.0));
    case 3: return PT + a[1] * (std::pow(T / TT, a[2]) - 1.0);
    case 4: return PT * (1.0 + a[1] * (std::pow(T / TT, 3.0) - 1.0));
    case 5: return (a[1] * std::pow(T + a[4], a[3]) + a[2]) / 10.0;
    case 6: return a[2] * std::log(T / a[1]);
    case 20: {
        double S = 0.0;
        for (int k = 1; k <= FS.NPM[i]; ++k) S += a[k] * std::pow(T, FS.PMEXP[i][k]);
        return S;
    }
    case 30: return T > 22.0 ? a[1] + a[2] * std::pow(T, a[3]) : a[4] + a[5] * std::pow(T, a[6]);
    case 31: return T <= 279.75 ? PT + 0.3259071 * (T - 279.47) : 383.4 * (std::pow(T / 279.7, 1.41) - 1.0);
    default: return FS.PHIGH[i];
    }
}

// Saturated-liquid forms 1 to 4.
double liquid14(double T) {
    const int i = FS.IFLUID;
    const int type = FS.IDLTYP[i];
    const double TC = FS.TC[i];
    const double X = type == 2 ? std::cbrt(TC / T - 1.0) : type == 4 ? 1.0 - T / TC : std::cbrt(1.0 - T / TC);
    double S = 0.0, Q = 1.0;
    for (int k = 1; k <= FS.NDL[i]; ++k) {
        const double n = FS.DLEXP[i][k], a = FS.DLCOF[i][k];
        if (n < 1000.0)
            S += a * std::pow(X, n);
        else if (n == 1000.0)
            S += a * std::log(T / TC);
        else if (n == 1001.0)
            Q = 1.0 + a * std::pow(X, 0.645);
        else if (n == 1002.0)
            Q = 1.0 + a * std::pow(X, 0.65);
    }
    S /= Q;
    return type == 3 ? FS.DC[i] * std::exp(S) : FS.DC[i] * (1.0 + S);
}

// Saturated-vapour forms 1 to 4.
double vapour14(double T) {
    const int i = FS.IFLUID;
    const int type = FS.IDVTYP[i];
    const double TC = FS.TC[i];
    const double X = type == 2 ? std::cbrt(TC / T - 1.0) : type == 4 ? 1.0 - T / TC : std::cbrt(1.0 - T / TC);
    double S = 0.0;
    for (int k = 1; k <= FS.NDV[i]; ++k) {
        const double n = FS.DVEXP[i][k], a = FS.DVCOF[i][k];
        if (n < 1000.0)
            S += a * std::pow(X, n);
        else if (n == 1000.0)
            S += a * std::log(T / TC);
    }
    return type == 3 ? FS.DC[i] * (1.0 + S) : FS.DC[i] * std::exp(S);
}

// The cube root of the temperature distance to TC, reduced by that of the triple point (forms 20 and 22).
double x20(double T) {
    const int i = FS.IFLUID;
    return std::cbrt((FS.TC[i] - T) / (FS.TC[i] - FS.TTRP[i]));
}

// Saturated-liquid form 20. A file without the triple-point density (code 1100) is not valid; it is taken as the
// critical density then, which keeps the estimate finite and positive.
double liquid20(double T) {
    const int i = FS.IFLUID;
    const double X = x20(T), DC = FS.DC[i];
    double S = 0.0, DT = DC;
    for (int k = 1; k <= FS.NDL[i]; ++k) {
        const double n = FS.DLEXP[i][k], a = FS.DLCOF[i][k];
        if (n < 1000.0)
            S += a * (1.0 - std::pow(X, n));
        else if (n == 1000.0)
            S += a * std::log(X * X * X);
        else if (n == 1001.0)
            S += a * std::log(1.0 / (X * X * X));
        else if (n == 1100.0)
            DT = a;
    }
    return DC + (DT - DC) * std::exp(S);
}

// Saturated-vapour forms 20 and 22 (triple-point density as for the liquid form 20).
double vapour2022(double T) {
    const int i = FS.IFLUID;
    const bool f22 = FS.IDVTYP[i] == 22;
    const double X = x20(T), DC = FS.DC[i];
    double S = 0.0, DT = DC;
    for (int k = 1; k <= FS.NDV[i]; ++k) {
        const double n = FS.DVEXP[i][k], a = FS.DVCOF[i][k];
        if (n < 1000.0)
            S += f22 ? a * (1.0 - std::pow(X, n)) : a * std::pow(X, n);
        else if (n == 1000.0)
            S += a * FS.TC[i] * X * X * X / T;
        else if (n == 1001.0)
            S += a * std::log(1.0 / (X * X * X));
        else if (n == 1100.0)
            DT = a;
    }
    return f22 ? DC + (DT - DC) * std::exp(S) : DC * std::pow(DT / DC, S);
}

// Saturated-vapour form 21: a compressibility factor between the ideal gas and the critical point, applied at the
// ancillary vapour pressure.
double vapour21(double T) {
    const int i = FS.IFLUID;
    const double TC = FS.TC[i], PC = FS.PC[i];
    const double X = 1.0 - T / TC;
    double S = 0.0, Q = 1.0, m = 1.0;
    for (int k = 1; k <= FS.NDV[i]; ++k) {
        const double n = FS.DVEXP[i][k], a = FS.DVCOF[i][k];
        if (n < 1000.0)
            S += a * std::pow(X, n);
        else if (n == 1001.0)
            Q = 1.0 + a * X;
        else if (n == 1002.0)
            m = a;
    }
    S /= Q;
    const double ZC = PC / (FS.R[i] * TC * FS.DC[i]);
    double PS = 0.0;
    P2PEQ(1, T, PS);
    const double Z = 1.0 + (PS / PC) * std::pow(TC / T, m) * (ZC - 1.0) * (1.0 + S);
    return PS / (FS.R[i] * T * Z);
}

}  // namespace

void P2PEQ(int IPHASE, double T, double& P) {
    const int i = FS.IFLUID;
    if (T > FS.TC[i] && IPHASE != 3) {
        tempwarn("P2PEQ", T, " > TC for ");
        return;
    }
    if (T < FS.TTRP[i] - 1.1) tempwarn("P2PEQ", T, " < TTRP for ");
    P = 0.0;
    if (FS.IPVTYP[i] == 31 && IPHASE != 3) {
        P2PAIR(IPHASE, T, P);
        return;
    }
    if (T == FS.TC[i] && IPHASE != 3) {
        P = FS.PC[i];
        return;
    }
    if (IPHASE == 1 || IPHASE == 2)
        P = vapour_pressure(IPHASE, T);
    else if (IPHASE == 3)
        P = melting_pressure(T);
    else
        oldfile("P2PEQX");
}

void P2PAIR(int IPHASE, double T, double& P) {
    const int i = FS.IFLUID;
    const double X = std::sqrt(1.0 - T / FS.TC[i]);
    const double X2 = X * X, X4 = X2 * X2;
    double S;
    if (IPHASE == 1) {
        S = 0.2095592444 * X - 6.654905539 * X2 + 22.13718815 * X4 - 84.14553609 * X4 * X + 135.9753732 * X4 * X2 -
            83.66895082 * X4 * X2 * X + 17.97856602 * X4 * X4 * X4;
    } else if (IPHASE == 2) {
        const double X10 = X4 * X4 * X2;
        S = -0.1537763029 * X - 5.544542064 * X2 + 312.7182733 * X10 - 895.9553274 * X10 * X +
            1834.176566 * X10 * X2 * X - 1321.892808 * X10 * X4;
    } else {
        STOPRUN(" *** P2PAIR: IPHASE IS NOT 1, 2, OR 3 ***");
    }
    P = FS.PC[i] * std::exp(FS.TC[i] / T * S);
}

void D2PANC(int IPHASE, double T, double& D) {
    const int i = FS.IFLUID;
    if (T > FS.TC[i]) {
        tempwarn("D2PEQ", T, " > TC for ");
        return;
    }
    if (T < FS.TTRP[i] - 1.1) tempwarn("D2PEQ", T, " < TTRP for ");
    D = 0.0;
    if (T == FS.TC[i]) {
        D = FS.DC[i];
        return;
    }
    const int lt = FS.IDLTYP[i], vt = FS.IDVTYP[i];
    if (IPHASE == 1 && lt >= 1 && lt <= 4)
        D = liquid14(T);
    else if (IPHASE == 2 && vt >= 1 && vt <= 4)
        D = vapour14(T);
    else if (IPHASE == 1 && lt == 20)
        D = liquid20(T);
    else if (IPHASE == 2 && (vt == 20 || vt == 22))
        D = vapour2022(T);
    else if (IPHASE == 2 && vt == 21)
        D = vapour21(T);
    else
        oldfile("D2PEQ");
}

double P2PEQF(int IPHASE, double T) {
    double P = 0.0;
    P2PEQ(IPHASE, T, P);
    return P;
}
