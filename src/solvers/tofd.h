// Temperature from density: along an isochore for a given enthalpy, entropy or pressure, and the inverses of the
// ancillary equations.
#pragma once

#include <string_view>

#include "eos/props.h"

// The temperature at which FUNC(T, D) = Y along the isochore D; NAME (6 characters) names the solver in its
// failure line. When the isochore crosses the two-phase region the search starts just below its saturation
// temperature, and an enthalpy or entropy reachable only inside the two-phase region gives 0 without a message.
double TOFDX(std::string_view NAME, PROPFN FUNC, double Y, double D);
double TOFDH(double H, double D);
double TOFDS(double S, double D);
double TOFDP(double P, double D);  // P/(R D) in ideal-gas mode

// The temperature at which the phase-boundary pressure of kind I (1 bubble, 2 dew, 3 melting) equals P; TTRP on
// failure, TLOW at once for a melting line the bounds found unusable.
double TOFP2P(int I, double P);

// The temperature at which the ancillary density of kind I (1 liquid, 2 vapour, 3 melting-line liquid) equals D;
// TTRP on failure.
double TOFD2P(int I, double D);
