// Units of measure: the unit names in force, the conversion factors derived from them, the units menu.
#pragma once

#include <string>
#include <vector>

#include "ui/settings.h"

// Recomputes the twelve factors from the unit names and the constants of the fluid in the active slot. A name it
// does not know gives the quantity's message and a pause, and leaves that factor as it was.
void FACT();

// Installs fixed unit system 1 to 4 (SI molar, SI mass, engineering, dimensionless): the twelve names only.
void SETUNITS(int system);

// A unit name read for one of the twelve names (the member of UiSettings it sets), in the spelling of the unit
// tables: a name written in another letter case ("PSIA") is that unit. "" when it names no unit of the quantity.
std::string UNITNAME(std::string UiSettings::*name, const std::string& text);

// Sets the unit of quantity q of the custom menu (1 temperature, 2 pressure, 3 density, 4 volume, 5 energy, 6 heat
// capacity and entropy, 7 speed of sound, 8 viscosity, 9 thermal conductivity, 10 surface tension) to a name of
// that quantity (UNITNAME: any letter case); a density also sets the labels of the virial coefficients that go
// with it, as the custom menu does. False, and nothing changed, for a name the quantity does not have. The factors
// follow at the next FACT.
bool CUSTOMUNIT(int q, const std::string& unit);
// The names the custom menu offers for quantity q, in the order of its sub-menu.
std::vector<std::string> CUSTOMUNITS(int q);

// The unit system 1 (SI molar) gives one of the twelve names.
std::string SIUNIT(std::string UiSettings::*name);
