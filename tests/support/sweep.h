// The consistency sweep of a fluid: single-phase states (T, D) spread over its range of validity, each given back
// to every solver as the pair of inputs a user would type (P,T; P,D; P,H; P,S; T,D; T,S; D,H; D,S), and
// saturation states at temperatures from the triple point to the critical point given back through the pressure
// and through each phase's density. A state that does not come back is a failure; one that comes back more than
// 1e-8 (relative, in T, D and for saturation also P) away from where it started is off.
//
// The single-phase states come from the equation alone: P, H and S are evaluated at (T, D), so every inversion
// is checked against the equation, not against another solver. The saturation states are the program's own
// (SATT at T), checked for the equation's identities (the pressures of both phases, equal Gibbs energies where
// the Maxwell flag asks for them) and given back through SATP and SATD. T,x and P,x reach the same two routines
// as TSAT and PSAT and are covered by them.
//
// The grid includes the edges of the range: the isotherms TLOW, THIGH, the triple point and TC, each with its
// neighbour one ulp inside, and on every isotherm the states at PLOW, PHIGH (or the melting pressure), DLOW and
// DHIGH and one ulp inside each. With Grid::back every single-phase state a pair of the point screen prints for a
// grid state (through STATEOF, the rows the report would print) is given back through the other seven pairs, which
// must print it again as one single-phase line within 1e-8 in T and D (faults of the pair BACK).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"
#include "state/load.h"
#include "state/pairs.h"
#include "state/record.h"
#include "state/settings.h"
#include "state/units.h"
#include "screen.h"

namespace sweep {

// BACK: a state one input pair of the point screen printed, given back to it through another pair (Fault::from
// and Fault::to, the pairs' numbers 1 to 8 on that screen).
enum Pair { PT, PD, PH, PS, TD, TS, DH, DS, TSAT, PSAT, DSATL, DSATV, BACK, NPAIR };
inline const char* const PAIRNAME[NPAIR] = {"P,T", "P,D",  "P,H",  "P,S",     "T,D",     "T,S", "D,H",
                                            "D,S", "TSAT", "PSAT", "DSAT(L)", "DSAT(V)", "back"};
// The point screen's pairs 1 to 8 as the solvers' pairs above.
inline constexpr Pair SCREENPAIR[9] = {PT, PT, PD, PH, PS, TD, TS, DH, DS};

constexpr double OFF = 1e-8;  // relative deviation beyond which a state is off

// The near-critical band: states within BAND_T (relative) of TC in temperature and BAND_D of DC in density, and
// saturation states above (1 - BAND_T) TC. Near the critical point the derivatives the inversions divide by vanish,
// and 1e-8 in T or D is more than the double-precision inputs determine.
constexpr double BAND_T = 0.01, BAND_D = 0.25;

// How dense the grid is: temperatures below and above TC, densities or pressures per phase, and saturation
// temperatures.
// With `back` each state one of the point screen's pairs prints is given back through the other seven.
struct Grid {
    int nsub, nsuper, nphase, nsat;
    bool back;
};
inline constexpr Grid COARSE{6, 4, 3, 8, true};
inline constexpr Grid DENSE{40, 24, 12, 120, true};

// The point screen's pair of inputs for a state (T, D): their values in internal units.
inline void screen_inputs(int pair, double T, double D, double& X1, double& X2) {
    const double P = PFNDA(T, D);
    switch (pair) {
    case 1: X1 = P, X2 = T; break;
    case 2: X1 = P, X2 = D; break;
    case 3: X1 = P, X2 = HFNDA(T, D); break;
    case 4: X1 = P, X2 = SFNDA(T, D); break;
    case 5: X1 = T, X2 = D; break;
    case 6: X1 = T, X2 = SFNDA(T, D); break;
    case 7: X1 = D, X2 = HFNDA(T, D); break;
    default: X1 = D, X2 = SFNDA(T, D); break;
    }
}

// The rows the point screen prints for a pair and its inputs, taken from the report as numbers.
inline std::vector<ReportRow>& printed_rows() {
    static std::vector<ReportRow> rows;
    return rows;
}
inline std::vector<ReportRow> screen_rows(int pair, double X1, double X2) {
    printed_rows().clear();
    STATEOF(pair, X1, X2, [](const StateLine& l) {
        ReportRow r;
        if (PROPROW(l.ISAT, l.IMIX, std::string(l.LABEL), l.T, l.D, l.P, r)) printed_rows().push_back(r);
    });
    return printed_rows();
}

struct Fault {
    Pair pair;
    double T, D, P;  // the state (for saturation: T, the liquid density and the vapour pressure)
    bool failed;     // no state came back; otherwise the relative deviation:
    double dev;
    bool band;
    int from = 0, to = 0;  // BACK: the pair that printed the state and the pair it was given back to
};

struct Result {
    int states = 0, saturation = 0;
    int failed[NPAIR] = {}, off[NPAIR] = {};            // outside the band
    int failed_band[NPAIR] = {}, off_band[NPAIR] = {};  // inside it
    std::vector<Fault> faults;

    int outside() const {
        int n = 0;
        for (int p = 0; p < NPAIR; ++p) n += failed[p] + off[p];
        return n;
    }
    int inside() const {
        int n = 0;
        for (int p = 0; p < NPAIR; ++p) n += failed_band[p] + off_band[p];
        return n;
    }
};

inline double rel(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

class Sweeper {
  public:
    explicit Sweeper(const Grid& g) : g_(g) {}

    Result run(const std::string& fluid) {
        ScreenCapture quiet;  // the reader and the saturation routines write their own messages
        std::string name = fluid;
        FS.IDEALG = false;
        READREF(1, name);
        FS.MSGON = false;
        // The report's rows in SI molar units, the internal ones.
        UI.USYS.assign(1, '1');  // (an assignment from a literal trips a false -Wrestrict of gcc 12 here)
        SETUNITS(1);
        FACTORS();
        r_ = Result{};
        for (const auto& [T, D] : states()) single(T, D);
        for (double T : saturation_temperatures()) saturated(T);
        return r_;
    }

  private:
    Grid g_;
    Result r_;

    static int slot() { return FS.IFLUID; }

    static bool in_band(double T, double D) {
        const int i = slot();
        return std::fabs(T / FS.TC[i] - 1.0) <= BAND_T && std::fabs(D / FS.DC[i] - 1.0) <= BAND_D;
    }

    void record(Pair p, double T, double D, double P, bool failed, double dev, bool band) {
        if (!failed && !(dev > OFF)) return;
        (failed ? (band ? r_.failed_band : r_.failed) : (band ? r_.off_band : r_.off))[p]++;
        r_.faults.push_back({p, T, D, P, failed, dev, band});
    }

    // A state of the range: inside the bounds, below the melting line, and for T < TC outside the saturated
    // densities of SATT.
    static bool valid(double T, double D) {
        const int i = slot();
        if (!(D >= FS.DLOW[i] && D <= FS.DHIGH[i] && T >= FS.TLOW[i] && T <= FS.THIGH[i])) return false;
        const double P = PFNDA(T, D);
        if (!(P >= FS.PLOW[i] && P <= FS.PHIGH[i])) return false;
        double PM = 0.0;
        P2PEQ(3, T, PM);
        if (P > PM) return false;
        if (T < FS.TC[i]) {
            double PV, PL, DV, DL;
            SATT(PV, PL, DV, DL, 0, T);
            if (FS.IERR != 0 || !(D < DV || D > DL)) return false;
        } else {
            // Between TC and the equation's own critical temperature, where that lies above TC (R13, R134a,
            // cyclopropane), the densities between its coexisting phases are two-phase states too.
            double TCE, DCE, PCE, DL, DV;
            CRITEQ(TCE, DCE, PCE);
            if (T < TCE && SATTEQ(T, DL, DV) && DV < D && D < DL) return false;
        }
        return true;
    }

    // Fractions 0..1 with more points near both ends.
    static std::vector<double> spread(int n) {
        std::vector<double> f;
        for (int k = 0; k < n; ++k) f.push_back(0.5 - 0.5 * std::cos(M_PI * k / std::max(1, n - 1)));
        return f;
    }

    std::vector<std::pair<double, double>> states() const {
        const int i = slot();
        const double TC = FS.TC[i], TLOW = FS.TLOW[i], THIGH = FS.THIGH[i];
        std::vector<double> temps;
        if (TLOW < TC) {
            // A range that ends below TC (R236EA's published one) has no supercritical isotherms: their share of
            // the grid goes to the subcritical ones.
            const int nsub = THIGH < TC ? g_.nsub + g_.nsuper : g_.nsub;
            for (double f : spread(nsub)) temps.push_back(TLOW + f * (0.998 * TC - TLOW));
            temps.push_back(0.9995 * TC);
        }
        const double T0 = std::max(TC, TLOW);
        for (double f : spread(g_.nsuper)) temps.push_back(T0 * std::pow(THIGH / T0, f) * (f == 0 ? 1.002 : 1.0));
        temps.push_back(TC * 1.0005);
        // The edges: the bounds of temperature and the triple and critical temperatures, each with its neighbours
        // one ulp inside the range.
        const double up = INFINITY, down = -INFINITY;
        for (double T : {TLOW, std::nextafter(TLOW, up), THIGH, std::nextafter(THIGH, down), FS.TTRP[i],
                         std::nextafter(FS.TTRP[i], up), TC, std::nextafter(TC, down), std::nextafter(TC, up)})
            temps.push_back(T);
        std::vector<std::pair<double, double>> out;
        auto add = [&](double T, double D) {
            if (D > 0.0 && valid(T, D)) out.push_back({T, D});
        };
        for (double T : temps) {
            if (!(T >= TLOW && T <= THIGH)) continue;
            double PM = 0.0;
            P2PEQ(3, T, PM);
            const double Ptop = std::min(FS.PHIGH[i], PM);
            // Every bound of the isotherm and one ulp inside it: the pressure bounds (or the melting pressure), the
            // density bounds.
            for (double P : {Ptop, std::nextafter(Ptop, down), FS.PLOW[i], std::nextafter(FS.PLOW[i], up)})
                if (P >= FS.PLOW[i] && P <= Ptop) add(T, DOFPT(0, T, P));
            for (double D :
                 {FS.DHIGH[i], std::nextafter(FS.DHIGH[i], down), FS.DLOW[i], std::nextafter(FS.DLOW[i], up)})
                add(T, D);
            if (T < TC) {
                double PV, PL, DV, DL;
                SATT(PV, PL, DV, DL, 0, T);
                if (FS.IERR != 0) continue;
                // Vapour from the dilute gas to just off the dew line; liquid from just off the bubble line up
                // the isotherm to the highest pressure of the range.
                for (double f : spread(g_.nphase)) {
                    add(T, std::max(FS.DLOW[i], DV * std::pow(1e-4, 1.0 - f)) * (f == 1.0 ? 0.995 : 1.0));
                    const double P = PL * std::pow(Ptop / PL, f);
                    add(T, f == 0.0 ? DL * 1.0005 : DOFPT(1, T, P * (f == 1.0 ? 0.999 : 1.0)));
                }
                // Isobars just below PC, on the liquid side (or near TC the vapour side) of the dome.
                for (double fp : {0.995, 0.9999}) {
                    const double P = fp * FS.PC[i];
                    if (P < Ptop && (P > PL || P < PV)) add(T, DOFPT(P > PL ? 1 : 2, T, P));
                }
            } else {
                for (double fp : {0.995, 0.9999})
                    if (fp * FS.PC[i] < Ptop) add(T, DOFPT(0, T, fp * FS.PC[i]));
                for (double f : spread(g_.nphase + 3)) {
                    const double P = FS.PLOW[i] * 10.0 * std::pow(Ptop * 0.999 / (FS.PLOW[i] * 10.0), f);
                    add(T, DOFPT(0, T, P));
                }
                for (double r : {0.8, 1.0, 1.2}) add(T, r * FS.DC[i]);
            }
        }
        return out;
    }

    std::vector<double> saturation_temperatures() const {
        const int i = slot();
        std::vector<double> out;
        const double lo = std::max(FS.TTRP[i], FS.TLOW[i]);
        double hi = std::min(FS.TC[i], FS.THIGH[i]);
        // Above the equation's own critical temperature, where that lies below TC (R14's, RC318's, R503's), SATT
        // gives the merged state at its critical density: no two phases to give back. The curve ends there.
        if (FS.MAXWFL[i] > 0.0) {
            double TCE, DCE, PCE;
            CRITEQ(TCE, DCE, PCE);
            hi = std::min(hi, TCE);
        }
        if (!(lo < hi)) return out;
        for (double f : spread(g_.nsat)) out.push_back(lo + f * (0.99999 * hi - lo));
        return out;
    }

    void single(double T, double D) {
        const int i = slot();
        ++r_.states;
        const bool band = in_band(T, D);
        const double P = PFNDA(T, D), H = HFNDA(T, D), S = SFNDA(T, D);
        auto both = [&](Pair p, double Tg, double Dg) {
            const bool failed = FS.IERR != 0 || Tg == 0.0 || Dg == 0.0;
            record(p, T, D, P, failed, failed ? 0.0 : std::max(rel(Tg, T), rel(Dg, D)), band);
        };
        double Dg = DOFPT(0, T, P);
        both(PT, T, Dg);
        double Tg = TOFDP(P, D);
        both(PD, Tg, D);
        Tg = Dg = 0.0;
        DTOFHP(Tg, Dg, P, H);
        both(PH, Tg, Dg);
        Tg = Dg = 0.0;
        DTOFPS(Tg, Dg, S, P);
        both(PS, Tg, Dg);
        if (T < FS.TC[i]) {
            double PV, PL, DV, DL;
            SATT(PV, PL, DV, DL, 0, T);
            record(TD, T, D, P, FS.IERR != 0 || (DV <= D && D <= DL), 0.0, band);
            // A liquid whose entropy rises as it is compressed (water below its density maximum) has an entropy
            // that a two-phase state at T shares: DOFST's answer "two-phase" is right as well.
            const double SL = FS.SLSAT, SV = FS.SVSAT;
            Dg = DOFST(T, S);
            if (!(D > DL && SL <= S && S <= SV && Dg == 0.0 && FS.IERR == 0)) both(TS, T, Dg);
        } else {
            Dg = DOFST(T, S);
            both(TS, T, Dg);
        }
        Tg = TOFDH(H, D);
        both(DH, Tg, D);
        Tg = TOFDS(S, D);
        both(DS, Tg, D);
        if (g_.back) back(T, D, band);
    }

    // The state (T, D) through each pair of the point screen; each single-phase state one of them prints is then
    // given back through the other seven pairs, which must print it again as one single-phase line within 1e-8
    // in T and D. A pair that prints no state or a two-phase one for (T, D) is the solvers' fault above.
    void back(double T, double D, bool band) {
        for (int from = 1; from <= 8; ++from) {
            double X1, X2;
            screen_inputs(from, T, D, X1, X2);
            const std::vector<ReportRow> rows = screen_rows(from, X1, X2);
            if (rows.size() != 1 || rows[0].ISAT != 0 || rows[0].IMIX != 0) continue;
            const double Tp = rows[0].value[2], Dp = rows[0].value[3];
            if (!(Tp > 0.0 && Dp > 0.0)) continue;
            for (int to = 1; to <= 8; ++to) {
                if (to == from) continue;
                screen_inputs(to, Tp, Dp, X1, X2);
                const std::vector<ReportRow> again = screen_rows(to, X1, X2);
                const bool failed = again.size() != 1 || again[0].ISAT != 0 || again[0].IMIX != 0;
                const double dev = failed ? 0.0 : std::max(rel(again[0].value[2], Tp), rel(again[0].value[3], Dp));
                if (!failed && !(dev > OFF)) continue;
                (failed ? (band ? r_.failed_band : r_.failed) : (band ? r_.off_band : r_.off))[BACK]++;
                r_.faults.push_back({BACK, Tp, Dp, PFNDA(Tp, Dp), failed, dev, band, from, to});
            }
        }
    }

    void saturated(double T) {
        const int i = slot();
        ++r_.saturation;
        const bool band = T >= (1.0 - BAND_T) * FS.TC[i];
        const bool pure = FS.PLTRP[i] == FS.PVTRP[i];
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, T);
        if (FS.IERR != 0 || DV == 0.0 || DL == 0.0) {
            record(TSAT, T, DL, PV, true, 0.0, band);
            return;
        }
        // The equation's identities: each phase at its pressure, equal Gibbs energies where they are asked for.
        // The liquid's pressure is checked through its density: a stiff liquid's pressure moves by D (dP/dD)
        // times the density's rounding, which at a vapour pressure of 1e-7 MPa is some 1e-6 of it, so the test
        // is the density that has the pressure PL, to 1e-8 of DL.
        const double liquid = std::fabs(PFNDA(T, DL) - PL) / (DL * std::fabs(DPDD1(T, DL)));
        double dev = std::max(std::min(liquid, rel(PFNDA(T, DL), PL)), rel(PFNDA(T, DV), PV));
        if (FS.MAXWFL[i] > 0.0 && T < FS.MAXWFL[i] * FS.TC[i])
            dev = std::max(dev, std::fabs(GFNDA(T, DL) - GFNDA(T, DV)) / (1000.0 * FS.R[i] * T));
        record(TSAT, T, DL, PV, false, dev, band);
        // Back through the pressure of each side (one call for a pure fluid).
        double TV, TL, DVg, DLg;
        SATP(TV, TL, DVg, DLg, 0, PL);
        bool failed = FS.IERR != 0 || TL == 0.0 || DLg == 0.0;
        dev = failed ? 0.0 : std::max(rel(TL, T), rel(DLg, DL));
        if (!failed && pure) dev = std::max({dev, rel(TV, T), rel(DVg, DV)});
        if (!failed && !pure) {
            SATP(TV, TL, DVg, DLg, 0, PV);
            failed = FS.IERR != 0 || TV == 0.0 || DVg == 0.0;
            if (!failed) dev = std::max({dev, rel(TV, T), rel(DVg, DV)});
        }
        record(PSAT, T, DL, PV, failed, dev, band);
        // Back through each phase's density.
        for (const auto& [p, D, Dother, Pside] : {std::tuple{DSATL, DL, DV, PL}, std::tuple{DSATV, DV, DL, PV}}) {
            double Ts = 0.0, Ps = 0.0, D2 = 0.0;
            SATD(Ts, Ps, D2, 0, D);
            failed = FS.IERR != 0 || Ts == 0.0 || (pure && D2 == 0.0);
            dev = failed ? 0.0 : std::max(rel(Ts, T), rel(Ps, Pside));
            if (!failed && pure) dev = std::max(dev, rel(D2, Dother));
            record(p, T, DL, PV, failed, dev, band);
        }
    }
};

// The faults the sweep still finds in the pressure and saturation searches, each with its cause; nullptr for
// any other fault. Call with the fault's fluid loaded.
inline const char* known(const std::string& fluid, const Fault& f) {
    const int i = FS.IFLUID;
    // A printed state given back has the causes of the pair it was given back to.
    if (f.pair == BACK) {
        Fault g = f;
        g.pair = SCREENPAIR[f.to];
        return known(fluid, g);
    }
    // Liquid isochores of water and heavy water near their density maxima: the pressure falls from TLOW, passes a
    // minimum (inside the two phases, or for denser isochores in the liquid) and rises again, so that a pressure
    // on the cold stretch is met on the warm one as well. P,D gives the warmer state: the same pressure at the
    // same density.
    if (f.pair == PD && !f.failed && f.D > FS.DLTRP[i] && DPDT(f.T, f.D) < 0.0) {
        const double Tg = TOFDP(f.P, f.D);
        // The pressure to P,D's tolerance, 5e-10 of the isochore's D R T where that exceeds the pressure.
        const double tol = 1e-9 * std::max(f.P, f.D * FS.R[i] * f.T);
        if (FS.IERR == 0 && Tg > f.T && std::fabs(PFNDA(Tg, f.D) - f.P) <= tol)
            return "colder of two temperatures on the isochore";
    }
    // P,D meets the pressure to 5e-10 of it (or of D R T): on a dense isochore whose pressure rises slowly with
    // T that leaves the temperature uncertain by more than 1e-8 (neon's at 700 MPa, 35 K).
    if (f.pair == PD && !f.failed) {
        const double tol = 5e-10 * std::max(f.P, f.D * FS.R[i] * f.T);
        if (tol / std::fabs(DPDT(f.T, f.D)) >= 0.5 * f.dev * f.T) return "pressure tolerance on a flat isochore";
    }
    // A liquid denser than at the triple point (water's, up to its density maximum near 277 K) has two saturation
    // temperatures: SATD gives the warmer, so the states of the colder branch come back there.
    if (f.pair == DSATL && !f.failed && f.D > FS.DLTRP[i]) {
        double TMX, DMX;
        SATDMX(TMX, DMX);
        if (f.T < TMX) return "colder of two liquid temperatures";
    }
    // A compressed liquid whose density lies within 1e-12 of the saturated liquid's (MethylLinolenate's at
    // 7.8e-13 MPa, 1.5 times its vapour pressure): on the bubble line to the rounding of the density, D,H and D,S
    // rightly find it there, and where the rounding puts its pressure below the vapour pressure (MethylOleate's
    // at 5.2e-13 MPa against 7.9e-13), P,T, P,H and P,S rightly take that pressure for the vapour's.
    // Given back through T,D, T,S or P,D such a state is the saturated liquid as well, or refused as lying a
    // rounding inside the two phases: its density is the bubble line's to 1e-12.
    // The same holds for a vapour within 1e-12 of the saturated vapour's density (the triple-point vapour at TLOW
    // and PLOW = PLTRP): P,H, P,S and T,S rightly find its enthalpy or entropy the saturated vapour's, a two-phase
    // state of quality 1.
    if (f.pair != TSAT && f.pair != PSAT && f.pair != DSATL && f.pair != DSATV && f.T < FS.TC[i]) {
        double PV, PL, DV, DL;
        SATT(PV, PL, DV, DL, 0, f.T);
        if (FS.IERR == 0 && std::fabs(f.D / DL - 1.0) <= 1e-12) return "on the bubble line to rounding";
        if (FS.IERR == 0 && std::fabs(f.D / DV - 1.0) <= 1e-12) return "on the dew line to rounding";
        // The saturation searches meet the pressure to 1e-9 of it (SATP's state at PLTRP, whose enthalpy P,H
        // compares, or R22's vapour pressure at its triple point, 2e-12 off SATT's): a vapour within that of the
        // saturation pressure is on the dew line to their resolution (R13's 1e-9 K above its triple point).
        if (FS.IERR == 0 && f.D < DV * 1.001 && std::fabs(PFNDA(f.T, f.D) / PV - 1.0) <= 1e-9)
            return "on the dew line to rounding";
        // A liquid whose entropy rises as it is compressed (water below its density maximum) has an entropy
        // that a two-phase state at T shares: T,S rightly gives that state.
        if (f.pair == TS && FS.IERR == 0 && f.D > DL && FS.SLSAT <= SFNDA(f.T, f.D) && SFNDA(f.T, f.D) <= FS.SVSAT)
            return "entropy of the two phases met in the liquid";
    }
    // Where the equation has no liquid at the bubble pressure (SES36 from 449.62 K) it has no saturation state:
    // SATT and SATP say so (the file's comment gives the temperatures).
    if (f.pair == TSAT && f.failed && f.T < FS.TC[i] && SATNOLIQ(f.T))
        return "no liquid of the equation at the bubble pressure";
    // SATP refuses pressures below the bubble pressure at the triple point, and the dew pressures of air and of
    // the blends near their triple point lie below it.
    if ((fluid == "Air" || FS.NPVDEW[i] > 0) && f.pair == PSAT && f.failed && f.P < FS.PLTRP[i])
        return "dew pressure below PLTRP";
    return nullptr;
}

// One line per fluid: the states swept and, per pair, failures/off outside the band and [inside it].
inline void print(FILE* out, const std::string& fluid, const Result& r) {
    int unexplained = 0;
    {
        ScreenCapture quiet;
        for (const Fault& f : r.faults) unexplained += !f.band && !known(fluid, f);
    }
    std::fprintf(out, "%-9s %4d states %4d sat  outside %5d (not known %d)  band %5d |", fluid.c_str(), r.states,
                 r.saturation, r.outside(), unexplained, r.inside());
    for (int p = 0; p < NPAIR; ++p) {
        if (r.failed[p] + r.off[p] + r.failed_band[p] + r.off_band[p] == 0) continue;
        std::fprintf(out, " %s %d/%d [%d/%d]", PAIRNAME[p], r.failed[p], r.off[p], r.failed_band[p], r.off_band[p]);
    }
    std::fprintf(out, "\n");
}

}  // namespace sweep
