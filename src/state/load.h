// Loading a fluid: its reference file read into a slot, with what the layers above the reader derive from it.
#pragma once

#include <string>

// Loads the reference file of a fluid into slot INDX (1 or 2) and makes it the active slot (REFREAD, in
// fluid/readref.h, says how the name is taken and the file found): the equation's kept evaluations dropped, the
// reference fluid of a corresponding-states correlation loaded (TRNREFLOAD) and, for a full load, the range of
// validity derived. FNAME is empty on return when the user gave up, and then nothing was loaded.
void READREF(int INDX, std::string& FNAME);

// After slot 1 was loaded: loads the reference fluid its corresponding-states blocks name into REFSLOT (its
// equation and its correlations; a raw load, without the range of validity) unless it is there already, and
// makes slot 1 active again. The shared title stays that of slot 1.
void TRNREFLOAD(int slot);
