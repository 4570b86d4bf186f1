// The residual Helmholtz energy of the loaded fluid and its scaled derivatives.
#pragma once

// Invalidates every saved result of the residual Helmholtz energy (a new fluid was loaded).
void FUNDRESET();
