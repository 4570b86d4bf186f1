#include "fluid/bounds.h"

// The derived bounds need the saturation and density solvers; until they exist a load leaves the bounds at zero.
void SETBOUNDS() {}
