// The derived range of validity of the loaded fluid.
#pragma once

// Derives the corners of the valid region for the active slot after a load.
void SETBOUNDS();
