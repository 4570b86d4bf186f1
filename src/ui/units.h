// Units of measure: the unit names in force, the conversion factors derived from them, the units menu.
#pragma once

#include <string>

#include "state/settings.h"

// Recomputes the twelve factors from the unit names and the constants of the fluid in the active slot. A name it
// does not know gives the quantity's message and a pause, and leaves that factor as it was.
void FACT();

// Installs fixed unit system 1 to 4 (SI molar, SI mass, engineering, dimensionless): the twelve names only.
void SETUNITS(int system);

// A unit name read for one of the twelve names (the member of UiSettings it sets), in the spelling of the unit
// tables: a name written in another letter case ("PSIA") is that unit. "" when it names no unit of the quantity.
std::string UNITNAME(std::string UiSettings::*name, const std::string& text);

// The unit system 1 (SI molar) gives one of the twelve names.
std::string SIUNIT(std::string UiSettings::*name);
