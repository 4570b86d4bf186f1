// Isochores, isenthalps and isentropes. Their solvers find no state inside the two-phase region and none beyond
// the range of validity, so each table works out first where its path meets the saturation boundary, the melting
// line or a bound, lowers its end to that point and writes the boundary states itself: mixture rows inside the
// two-phase region, the saturated row where the path leaves it, the state at the bound.
#include <algorithm>

#include "eos/props.h"
#include "fluid/state.h"
#include "platform/console.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"
#include "tables/rows.h"
#include "ui/report.h"
#include "ui/settings.h"

using namespace tabrow;

namespace {

double quality_of_density(double D) { return (1.0 / D - 1.0 / TP.DLSAT) / (1.0 / TP.DVSAT - 1.0 / TP.DLSAT); }

// The saturation state in the two-phase record has two phases. At the critical point they merge into one state,
// no mixture of which has a quality (0/0): the saturated row at that temperature is the state.
bool two_phases() { return TP.DLSAT > TP.DVSAT; }

// The saturation state at T into the report's two-phase record; PV and PL its pressures.
void sat_record(double T, double& PV, double& PL) { SATT(PV, PL, TP.DVSAT, TP.DLSAT, 0, T); }

// An isochore whose own saturation temperature could not be found: a row is written only where the saturation
// state at its temperature shows it single-phase.
bool single_phase_at(double T, double D) {
    const int i = FS.IFLUID;
    if (T >= FS.TC[i]) return true;
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, T);
    return DV != 0.0 && DL != 0.0 && (D < DV || D > DL);
}

// The isochore's mixture rows from F up to its saturation temperature TS, the saturated row at TS, and where the
// single-phase rows go on. False when the table ends there.
bool isochore_dome(double D, double F, double TS, const TabRange& R, double& T) {
    const int i = FS.IFLUID;
    double PV, PL;
    sat_record(F, PV, PL);
    if (PL == PV && F != TS) {
        TP.QUAL = quality_of_density(D);
        if (two_phases()) mixture(F, PV);
        // These rows run up to TS even where it lies beyond the end.
        for (T = first_above(F, R, false); T <= TS; T = advance(T, R, false)) {
            sat_record(T, PV, PL);
            if (!two_phases()) continue;
            TP.QUAL = quality_of_density(D);
            mixture(T, PV);
        }
    } else {
        T = first_above(TS, R, false);
    }
    if (T >= FS.THIGH[i]) return false;
    double PS, D2;
    SATD(TS, PS, D2, 0, D);
    // The denser phase is the liquid (air's other phase is not given: SATD names the phase it took D for).
    saturated(D2 != 0.0 ? D > D2 : SATDPH(D) == 1, TS, D, PS, FS.IERR == 0);
    return D <= FS.DHIGH[i] && T <= R.VEND;
}

}  // namespace

int TABDT(double D, TabRange R) {
    const int i = FS.IFLUID;
    begin();
    if (!within_limit(R, FS.TLOW[i], false)) return -1;
    if (D > FS.DTHPH[i]) R.VEND = std::min(R.VEND, TOFDP(FS.PHIGH[i], D));
    double F = std::max(R.VSTART, FS.TLOW[i]);
    const std::string* label = &BLANK;
    bool sat_known = true;
    double T = 0.0;
    bool loop_at_T = false;
    if (!FS.IDEALG) {
        if (FS.DVTRP[i] <= D && D <= FS.DLTRP[i]) {
            double TS, PS, D2;
            SATD(TS, PS, D2, 0, D);
            sat_known = FS.IERR == 0 && TS != 0.0;
            TS = std::min(TS, FS.THIGH[i]);
            if (sat_known && F <= TS) {
                if (!isochore_dome(D, F, TS, R, T)) return NROWS;
                loop_at_T = true;
            }
        } else if (D > FS.DMELTL[i]) {
            const double TM = TOFD2P(3, D);
            if (TM > R.VEND) return NROWS;  // the whole range lies below the melting temperature
            if (F < TM) {
                F = TM;
                label = &SOLID;
            }
        }
    }
    auto row = [&](const std::string& lab, double Trow) {
        if (sat_known || single_phase_at(Trow, D)) single(lab, Trow, D, 0.0);
    };
    const double near_end = R.VEND - 5e-10;
    if (!loop_at_T) {
        F = std::min(F, R.VEND);
        row(*label, F);
        if (at_end(F, R.VEND)) return NROWS;
        T = first_above(F, R, false);
        if (T > near_end) T = R.VEND;
    }
    for (;;) {
        row(BLANK, T);
        if (at_end(T, R.VEND)) break;
        T = advance(T, R, false);
        if (T > near_end) T = R.VEND;  // a grid value within 5e-10 K below the end is the end
    }
    return NROWS;
}

bool TABHCHK(double H) {
    const int i = FS.IFLUID;
    if (H >= FS.HMELTL[i] && H <= HFNDA(FS.THIGH[i], FS.DMINTH[i])) return true;
    refuse(" *** ENTHALPY OUT OF BOUNDS ***");
    return false;
}

namespace {

// The isenthalp's end lowered to where it leaves the range of validity; the melting-cap flag when that is the
// melting line. P1 is the pressure of its first saturation state.
void isenthalp_cap(double H, double P1, TabRange& R, bool& meltcap) {
    const int i = FS.IFLUID;
    if (H < FS.HMELTH[i] && FS.MELTOK[i]) {
        int IPHASE = 3;
        double T2, TM, P2, PM, D2, DM;
        SATH(IPHASE, T2, TM, P2, PM, D2, DM, H);
        if (R.VEND > PM) {
            R.VEND = PM;
            meltcap = true;
        }
    } else if (FS.HLIQL[i] < H && H <= FS.HDHPH[i]) {
        const double T = TOFDH(H, FS.DHIGH[i]);
        R.VEND = std::min(R.VEND, PFNDA(T, FS.DHIGH[i]));
    } else if (FS.HDHPH[i] < H && H <= FS.HTHPH[i]) {
    } else if (H > FS.HTHPH[i]) {
        R.VEND = std::min(R.VEND, PFNDA(FS.THIGH[i], DOFHT(FS.THIGH[i], H)));
    } else if (!FS.MELTOK[i] && FS.HLTRP[i] < H && H <= FS.HLIQL[i]) {
        R.VEND = std::min(R.VEND, P1);
    } else {
        SCRFREE(" *** TABLES: ERROR IN CONSTANT H *** ");
    }
}

// The saturation states of an isenthalp (SATH): the first (T1, P1, D1) of kind IPHASE, the second (T2, P2, D2) or
// zeros.
struct SatStates {
    int IPHASE = 0;
    double T1 = 0, P1 = 0, D1 = 0, T2 = 0, P2 = 0, D2 = 0;
};

// The saturated rows of an isenthalp, each after the saturation call that fills the record for it.
void isenthalp_saturated(const SatStates& s) {
    double PV, PL, DV, DL;
    if (s.D2 != 0.0) {
        SATT(PV, PL, DV, DL, 0, s.T2);
        saturated(false, s.T2, s.D2, s.P2, FS.IERR == 0 && DV != 0.0);
    }
    SATT(PV, PL, DV, DL, 0, s.T1);
    saturated(s.IPHASE == 1, s.T1, s.D1, s.P1, FS.IERR == 0 && DV != 0.0 && DL != 0.0);
}

}  // namespace

int TABHP(double H, TabRange R) {
    const int i = FS.IFLUID;
    begin();
    if (!TABHCHK(H)) return -1;
    if (R.MULTP && R.VINC <= 1.0) return refuse(" *** PRESSURE FACTOR MUST BE ABOVE 1 ***");
    if (!within_limit(R, FS.PLOW[i], true)) return -1;
    bool pending = false, meltcap = false;
    const std::string* label = &BLANK;
    double P = R.VSTART;
    if (R.VSTART < FS.PLOW[i]) P = std::min(R.MULTP ? R.VINC * UI.PFAC : R.VINC, R.VEND);
    SatStates s;
    // Steps: 10 a row at P, 11 the saturated rows when they are due, 12 the step onto the end.
    int step = 9;
    if (FS.IDEALG) {
        if (H < HFNDA(FS.TLOW[i], 0.1) || H > HFNDA(FS.THIGH[i], 0.1)) return refuse(" *** ENTHALPY OUT OF BOUNDS ***");
    } else {
        SATH(s.IPHASE, s.T2, s.T1, s.P2, s.P1, s.D2, s.D1, H);
        // Between the saturated enthalpies at THIGH, where the range cuts the saturation curve below TC.
        if (s.T1 == FS.THIGH[i]) return NROWS;
        isenthalp_cap(H, s.P1, R, meltcap);
        if (s.IPHASE != 0) {
            pending = true;
            if (s.D2 == 0.0) {
                step = 11;  // at lower pressures the isenthalp is two-phase: it begins with the saturated row
            } else {
                if (s.P2 < R.VEND && R.VEND < s.P1) R.VEND = s.P1;
                if (s.P2 < P && P < s.P1) step = 11;
            }
        }
    }
    if (step == 9) step = P <= R.VEND ? 10 : 11;
    for (;;) {
        if (step == 10) {
            double T, D;
            DTOFHP(T, D, P, H);
            double Prow = P;
            if (D > FS.DHIGH[i]) {
                Prow = 0.0;
                D = FS.DHIGH[i];
                T = TOFDH(H, D);
            }
            single(*label, T, D, Prow);
            if (R.VEND - P < 5e-10 || Prow == 0.0) break;
            P = advance(P, R, true);
        }
        if (pending && P > s.P2) {
            pending = false;
            isenthalp_saturated(s);
            while (P < s.P1) P = advance(P, R, true);
            // The saturated state at or beyond the end closes the table; an end above it is still reached.
            if (s.P1 > R.VEND || at_end(s.P1, R.VEND) || P < FS.PLOW[i]) break;
        }
        if (P > R.VEND) {
            P = R.VEND;
            if (meltcap) label = &SOLID;
        }
        step = 10;
    }
    return NROWS;
}

bool TABSCHK(double S) {
    const int i = FS.IFLUID;
    if (S <= SFNDA(FS.THIGH[i], FS.DMINTH[i]) && S >= FS.SMELTL[i]) return true;
    refuse(" *** ENTROPY OUT OF BOUNDS ***");
    return false;
}

namespace {

// The isentrope's end lowered to where it leaves the range of validity.
void isentrope_cap(double S, double TSAT, double DSAT, TabRange& R, bool& meltcap) {
    const int i = FS.IFLUID;
    if (!(S < FS.STHPH[i])) return;
    if (S > FS.SDHPH[i]) {
        double T, D;
        DTOFPS(T, D, S, FS.PHIGH[i]);
        R.VEND = std::min(R.VEND, T);
    } else if (S > FS.SLIQL[i] && S > FS.SMELTH[i]) {
        R.VEND = std::min(R.VEND, TOFDS(S, FS.DHIGH[i]));
    } else if (FS.MELTOK[i]) {
        int IPHASE = 3;
        double TM, DM;
        SATS(IPHASE, TM, DM, S);
        if (R.VEND > TM) {
            R.VEND = TM;
            meltcap = true;
        }
    } else if (0.0 < DSAT && DSAT < FS.DHIGH[i]) {
        R.VEND = std::min(R.VEND, TOFDS(S, FS.DHIGH[i]));
    } else {
        R.VEND = std::min(R.VEND, TSAT);
    }
}

}  // namespace

int TABST(double S, TabRange R) {
    const int i = FS.IFLUID;
    begin();
    if (!TABSCHK(S)) return -1;
    if (!within_limit(R, FS.TLOW[i], false)) return -1;
    bool meltcap = false;
    const std::string* label = &BLANK;
    double F = std::max(R.VSTART, FS.TLOW[i]);
    double T = R.VSTART, TSAT = 0.0, DSAT = 0.0;
    bool dome = false;
    if (!FS.IDEALG) {
        if (FS.SLTRP[i] < S && S < FS.SVTRP[i]) {
            int IPHASE = 0;
            SATS(IPHASE, TSAT, DSAT, S);
        }
        isentrope_cap(S, TSAT, DSAT, R, meltcap);
        if (S > SFNDA(FS.TLOW[i], FS.DMINTL[i])) {
            // The isentrope reaches PLOW above TLOW: it starts there.
            double TP0, DP0;
            DTOFPS(TP0, DP0, S, FS.PLOW[i]);
            F = std::max(TP0, R.VSTART);
        } else if (!(S > FS.SVTRP[i] || S < FS.SLTRP[i])) {
            const double TFOUND = TSAT;
            TSAT = std::min(TSAT, FS.THIGH[i]);
            if (TSAT > FS.TLIQL[i] && FS.DHIGH[i] < FS.DC[i]) TSAT = FS.TLIQL[i];
            dome = F < TSAT;
            if (dome) {
                double PV, PL;
                sat_record(F, PV, PL);
                if (PL == PV) {
                    TP.QUAL = (S - FS.SLSAT) / (FS.SVSAT - FS.SLSAT);
                    if (two_phases()) mixture(F, PV);
                    for (T = first_above(F, R, false); T <= TSAT; T = advance(T, R, false)) {
                        sat_record(T, PV, PL);
                        if (!two_phases()) continue;
                        TP.QUAL = (S - FS.SLSAT) / (FS.SVSAT - FS.SLSAT);
                        mixture(T, PV);
                    }
                } else {
                    T = first_above(TSAT, R, false);
                }
                // The saturated row belongs to the state SATS found. A saturation temperature cut to the range is
                // no saturated state of this isentrope, nor is THIGH where the range cuts the saturation curve
                // below TC (SATS then returns THIGH with the vapour's density): the isentrope is two-phase there.
                if (TSAT == TFOUND && TSAT < FS.THIGH[i]) {
                    double DV, DL;
                    SATT(PV, PL, DV, DL, 0, TSAT);
                    const bool liquid = DSAT > FS.DC[i];
                    saturated(liquid, TSAT, DSAT, liquid ? PL : PV, FS.IERR == 0 && DV != 0.0 && DL != 0.0);
                }
                if (TSAT == R.VEND) return NROWS;
                T = std::min(T, R.VEND);
            }
        }
    }
    if (!dome) {
        if (F > R.VEND) return NROWS;
        single(BLANK, F, DOFST(F, S), 0.0);
        T = first_above(F, R, false);
        if (T > R.VEND) return NROWS;
    }
    for (;;) {
        single(*label, T, DOFST(T, S), 0.0);
        if (at_end(T, R.VEND)) break;
        T = advance(T, R, false);
        if (T > R.VEND) {
            T = R.VEND;
            if (meltcap) label = &SOLID;
        }
    }
    return NROWS;
}
