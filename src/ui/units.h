// The units menu, and the unit factors put in force as the screens do it.
#pragma once

#include <string>
#include <vector>

#include "state/settings.h"
#include "state/units.h"

// Recomputes the twelve factors (FACTORS); a name no unit has gives the quantity's message and a pause.
void FACT();
