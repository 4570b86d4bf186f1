// The equation's own saturation curve of the loaded fluid as expansions in temperature, made at the first use after
// a load from its phase equilibria, and saturation states refined from them in one simultaneous Newton step.
//
// The expansions only give the start: every state returned is the equation's phase equilibrium, shown by the size
// of the Newton step that would follow (below 1e-11 of each variable) and by equal pressures and Gibbs energies of
// the two phases. Where that is not shown, or the fluid's saturation is not refined to the equation's, the functions
// return false and the callers take their own iterations.
#pragma once

// The expansions' saturation pressure and coexisting densities at T; false outside the span they cover (from the
// bottom of the saturation range to 0.995 of the equation's critical temperature) or where they could not be made.
bool SATCRV(double T, double& P, double& DL, double& DV);

// The coexisting densities at T, with the saturation record of both phases (from the equation of state, also for
// a liquid beyond its upper density bound: the callers apply their own rule there). False, the arguments and the
// record untouched, where the state is not shown as above.
bool SATQT(double T, double& DL, double& DV);

// The same at pressure P: the saturation temperature T and both densities.
bool SATQP(double P, double& T, double& DL, double& DV);
