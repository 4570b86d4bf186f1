// Units of measure: the unit names in force, the conversion factors derived from them, the units menu.
#pragma once

// Recomputes the twelve factors from the unit names and the constants of the fluid in the active slot. A name it
// does not know gives the quantity's message and a pause, and leaves that factor as it was.
void FACT();

// Installs fixed unit system 1 to 4 (SI molar, SI mass, engineering, dimensionless): the twelve names only.
void SETUNITS(int system);
