// The screens the menus lead to.
#pragma once

#include <string>

#include "state/catalogue.h"
#include "state/config.h"

// Loads the working fluid of the slot: the one remembered in REFFIL, or one chosen in the fluids menu.
void FLUIDS(int slot);

// The reference-file name of fluid number n of the fluids menu; "" for a number that names no fluid.
std::string FLUIDFILE(int n);

// The name of the reference file last loaded into the slot, even after REFFIL was blanked; "" before any load.
std::string LASTREF(int slot);

// Applies the unit system (mode 0, after a load) or shows the units menu (mode 1).
void UNITS(int mode);

// Display menu (mode 0) or only rebuilding the headings and line formats (any other mode).
void OUTX(int mode);

// Output device menu (mode 0), or connecting the device of OUTFIL (modes 1 to 3). Mode 2, used when a
// configuration is restored, continues the file after its old lines, and takes only a file this program wrote.
void OUTPUTX(int mode);

// Connects the output unit to a file (written from its beginning), "nul" or "prn", leaving the screen switch as it
// is. A destination that cannot be opened, or a file that holds the configuration in use, a configuration or a
// fluid's reference data, keeps the previous one, with a message and the pause; OUTFIL names what is connected.
void OUTCONN(const std::string& name);

// Brings OUTFIL in line with the output unit, which a failed write has moved to the null device.
void OUTSYNC();

// What the status screen adds to the output device: how the restored file was taken, or why it was not, or that a
// write failed; "" otherwise.
std::string OUTNOTE();

// The single-point screen.
void SPCALC();

// The tables menu; returns on the answer 0.
void TABLES();

// The status screen.
void STATUS();

// Reads (mode 0) or writes (mode 1) the configuration file.
void SAVECO(int slot, int mode);
