#include "solvers/bounds.h"

#include <cmath>

#include "eos/props.h"
#include "fluid/ancillary.h"
#include "fluid/state.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "solvers/tofd.h"

namespace {

// An equation that describes the vapour only, up to a temperature below TC, cannot go beyond the saturated vapour:
// neither in density at THIGH nor in pressure.
void vapour_only_range(int i) {
    if (!(FS.DHIGH[i] < FS.DC[i] && FS.THIGH[i] < FS.TC[i])) return;
    double PV, PL, DV, DL;
    SATT(PV, PL, DV, DL, 0, FS.THIGH[i]);
    // A saturation state SATT does not find (zeros) bounds nothing.
    if (DV > 0.0 && FS.DHIGH[i] > DV) FS.DHIGH[i] = DV;
    if (PV > 0.0 && FS.PHIGH[i] > PV) {
        FS.PHIGH[i] = PV;
        return;
    }
    double TV, TL, DV2, DL2;
    SATP(TV, TL, DV2, DL2, 0, FS.PHIGH[i]);
    // SATP finds nothing while the liquid corner of a vapour-only range is still unknown; a zero density is no bound.
    if (DV2 > 0.0 && FS.DHIGH[i] > DV2) FS.DHIGH[i] = DV2;
}

// The state at THIGH and PHIGH kept inside the density bound. Where that state is denser than DHIGH, the isochore
// DHIGH reaches THIGH below PHIGH: its pressure there is the highest of the range (the pressure rises with the
// temperature along an isochore and with the density along an isotherm), and becomes PHIGH.
void high_temperature_on_density_bound(int i) {
    const double T = FS.THIGH[i];
    if (FS.DTHPH[i] > FS.DHIGH[i]) {
        FS.DTHPH[i] = FS.DHIGH[i];
        FS.PHIGH[i] = PFNDA(T, FS.DHIGH[i]);
    }
    FS.STHPH[i] = SFNDA(T, FS.DTHPH[i]);
    FS.HTHPH[i] = HFNDA(T, FS.DTHPH[i]);
}

void high_temperature_corner(int i) {
    FS.DTHPH[i] = DOFPT(0, FS.THIGH[i], FS.PHIGH[i]);
    high_temperature_on_density_bound(i);
}

// The saturation state at TLOW; a range that is supercritical throughout has the densest state at (TLOW, PHIGH)
// instead. Its enthalpy and entropy are taken at TLOW as well, like its density and pressure, since every user of
// these bounds reads them as the limits at the low-temperature end of the range.
void low_temperature_corner(int i) {
    const double T = FS.TLOW[i];
    if (T < FS.TC[i]) {
        SATT(FS.PVTRP[i], FS.PLTRP[i], FS.DVTRP[i], FS.DLTRP[i], 0, T);
        FS.HLTRP[i] = FS.HLSAT;
        FS.SLTRP[i] = FS.SLSAT;
        FS.SVTRP[i] = SFNDA(T, FS.DVTRP[i]);
        FS.HVTRP[i] = HFNDA(T, FS.DVTRP[i]);
        return;
    }
    const double D = DOFPT(0, T, FS.PHIGH[i]);
    if (FS.DHIGH[i] > D) FS.DHIGH[i] = D;
    FS.DLTRP[i] = FS.DVTRP[i] = FS.DHIGH[i];
    FS.PLTRP[i] = FS.PVTRP[i] = FS.PHIGH[i];
    FS.HLTRP[i] = FS.HVTRP[i] = HFNDA(T, FS.DHIGH[i]);
    FS.SLTRP[i] = FS.SVTRP[i] = SFNDA(T, FS.DHIGH[i]);
}

// Without a melting equation (P2PEQ gives PHIGH at every temperature) the saturated liquid at TLOW is the densest
// state of the range.
void melting_test(int i) {
    FS.MELTOK[i] = true;
    if (P2PEQF(3, FS.TLOW[i]) == P2PEQF(3, FS.THIGH[i])) {
        FS.MELTOK[i] = false;
        if (FS.DHIGH[i] > FS.DLTRP[i]) FS.DHIGH[i] = FS.DLTRP[i];
    }
}

void default_corners(int i) {
    FS.TLIQL[i] = FS.TLOW[i];
    FS.PLIQL[i] = FS.PLTRP[i];
    FS.HLIQL[i] = FS.HLTRP[i];
    FS.SLIQL[i] = FS.SLTRP[i];
    FS.TMELTH[i] = FS.TLOW[i];
    FS.PMELTH[i] = FS.PLTRP[i];
    FS.DMELTH[i] = FS.DLTRP[i];
    FS.HMELTH[i] = FS.HLTRP[i];
    FS.SMELTH[i] = FS.SLTRP[i];
    FS.PMELTL[i] = FS.PLTRP[i];
    FS.DMELTL[i] = FS.DLTRP[i];
}

// A density bound below the saturated liquid at TLOW cuts the saturation curve where one phase has that density.
void liquid_corner(int i) {
    if (!(FS.DHIGH[i] < FS.DLTRP[i])) return;
    double T, P, D2;
    // A vapour density bound: its saturation temperature is what is being sought, so the search may not stop at
    // the provisional TLIQL (TLOW) as it does once TLIQL is known.
    if (FS.DHIGH[i] < FS.DC[i]) FS.TLIQL[i] = 0.0;
    SATD(T, P, D2, 0, FS.DHIGH[i]);
    FS.TLIQL[i] = T;
    FS.PLIQL[i] = P;
    const bool liquid = FS.DHIGH[i] > FS.DC[i];
    FS.HLIQL[i] = liquid ? FS.HLSAT : FS.HVSAT;
    FS.SLIQL[i] = liquid ? FS.SLSAT : FS.SVSAT;
}

// The high-density corner on the melting line: at PHIGH, or lower down the line where it meets DHIGH.
void melting_corner(int i) {
    if (!FS.MELTOK[i]) return;
    FS.TMELTH[i] = TOFP2P(3, FS.PHIGH[i]);
    FS.PMELTH[i] = FS.PHIGH[i];
    P2PEQ(3, FS.TLOW[i], FS.PMELTL[i]);
    // Either state may lie outside the range (below TLOW, or denser than DHIGH): a search that fails is handled
    // below and in low_melting_point, and is no message of the load.
    const bool msgon = FS.MSGON;
    FS.MSGON = false;
    const double DM = DOFPT(0, FS.TMELTH[i], FS.PMELTH[i]);
    FS.DMELTL[i] = DOFPT(1, FS.TLOW[i], FS.PMELTL[i]);
    FS.MSGON = msgon;
    if (DM == 0.0) {
        // No state there: the melting line at PHIGH lies below TLOW (a range that ends at a dew pressure below the
        // melting pressure at TLOW). The line bounds nothing; the corner keeps its defaults and the density bound
        // stays, instead of dropping to the zero of the failed search.
        FS.TMELTH[i] = FS.TLOW[i];
        FS.PMELTH[i] = FS.PLTRP[i];
        return;
    }
    FS.DMELTH[i] = DM;
    if (FS.DHIGH[i] > FS.DMELTH[i]) FS.DHIGH[i] = FS.DMELTH[i];
    if (FS.DHIGH[i] < FS.DMELTH[i]) {
        FS.TMELTH[i] = TOFD2P(3, FS.DHIGH[i]);
        P2PEQ(3, FS.TMELTH[i], FS.PMELTH[i]);
        FS.DMELTH[i] = FS.DHIGH[i];
    }
    FS.SMELTH[i] = SFNDA(FS.TMELTH[i], FS.DMELTH[i]);
    FS.HMELTH[i] = HFNDA(FS.TMELTH[i], FS.DMELTH[i]);
}

// The melting point at TLOW, never above the saturated liquid there in entropy.
void low_melting_point(int i) {
    // A melting point whose liquid density search failed (0) lies outside the range and bounds nothing.
    if (FS.DMELTL[i] > 0.0 && FS.DHIGH[i] > FS.DMELTL[i]) {
        FS.SMELTL[i] = S2PEQ(3, FS.TLOW[i]);
        FS.HMELTL[i] = H2PEQ(3, FS.TLOW[i]);
        if (FS.SMELTL[i] <= FS.SLTRP[i]) return;
    }
    FS.SMELTL[i] = FS.SLTRP[i];
    FS.HMELTL[i] = FS.HLTRP[i];
}

// The state at DHIGH and PHIGH: the high-density corner itself where the melting line at PHIGH set the density
// bound, the high-temperature corner where that lies on the density bound, and otherwise the temperature of the
// isochore DHIGH at PHIGH. (Below the melting line a dense isochore need not rise in pressure with the
// temperature: some equations give more than PHIGH there, and no search would bracket the melting temperature.)
void pressure_density_corner(int i) {
    FS.TDHPH[i] = FS.TMELTH[i];
    FS.HDHPH[i] = FS.HMELTH[i];
    FS.SDHPH[i] = FS.SMELTH[i];
    if (!(FS.DHIGH[i] <= FS.DMELTH[i])) return;
    if (FS.MELTOK[i] && FS.DHIGH[i] == FS.DMELTH[i] && FS.PMELTH[i] == FS.PHIGH[i]) return;
    if (FS.DTHPH[i] == FS.DHIGH[i]) {
        FS.TDHPH[i] = FS.THIGH[i];
        FS.HDHPH[i] = FS.HTHPH[i];
        FS.SDHPH[i] = FS.STHPH[i];
        return;
    }
    // A search that fails (no temperature of the range reaches PHIGH on this isochore) leaves the corner at its
    // defaults instead of a state at zero temperature.
    const double T = TOFDP(FS.PHIGH[i], FS.DHIGH[i]);
    if (T == 0.0) return;
    FS.TDHPH[i] = T;
    FS.HDHPH[i] = HFNDA(T, FS.DHIGH[i]);
    FS.SDHPH[i] = SFNDA(T, FS.DHIGH[i]);
}

// Below DC the equation has no liquid: the saturation solvers refine the vapour only.
void vapour_only_maxwell(int i) {
    if (FS.DHIGH[i] < FS.DC[i] && FS.MAXWFL[i] > -1.0) FS.MAXWFL[i] = -1.0;
}

}  // namespace

void SETBOUNDS() {
    const int i = FS.IFLUID;
    // Set before the saturation calls below as well as after the density bound has settled: an equation of the
    // vapour alone would otherwise send them looking for a liquid it does not describe, which they report as
    // errors of a load that succeeds.
    vapour_only_maxwell(i);
    vapour_only_range(i);
    high_temperature_corner(i);
    low_temperature_corner(i);
    if (FS.PLTRP[i] < FS.PLOW[i]) FS.PLOW[i] = FS.PLTRP[i];
    FS.DMINTH[i] = FS.PLOW[i] / (FS.R[i] * FS.THIGH[i]);
    FS.DMINTL[i] = FS.PLOW[i] / (FS.R[i] * FS.TLOW[i]);
    melting_test(i);
    default_corners(i);
    liquid_corner(i);
    melting_corner(i);
    low_melting_point(i);
    // The density bound has settled (at the saturated liquid or on the melting line).
    high_temperature_on_density_bound(i);
    pressure_density_corner(i);
    vapour_only_maxwell(i);
}

void DHIGH2(double T, double P, double& DH) {
    const int i = FS.IFLUID;
    DH = FS.DHIGH[i];
    if (T < 15.0 && FS.FLNAME[i] == "Helium") DH = P > 4.0 ? 36.0 * std::pow(P, 0.161683) + 2.0 : 47.0;
}
