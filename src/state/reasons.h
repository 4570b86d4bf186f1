// Why the command line refuses a value: the engine's message with the range that would have been accepted, as the
// single-point screen shows it after a refusal, or the reason itself where it is the critical point or a
// temperature below absolute zero; and a typed text with its invisible characters shown.
#pragma once

#include <string>
#include <vector>

#include "state/session.h"

namespace cli {

// The message of a state of pair p refused by the engine with `refusal` (not empty), at the values x in internal
// units in the order of the single-point menu's pair: "*** TEMPERATURE OUT OF BOUNDS *** (valid range: 273.16 to
// 2000 K)", "700 K is above the critical temperature 647.096 K (valid range: 273.16 to 647.096 K)".
std::string refused(const Pair& p, const double x[2], const std::string& refusal);

// The message for a negative absolute temperature or pressure among the values of pair p (user units, in the
// pair's order as given), "" when there is none: no fluid has such a state.
std::string negative(const Pair& p, const std::vector<double>& user);

// " (valid range: LO to HI UNIT)" of a pressure, temperature or density as the range of validity bounds it.
std::string valid_range(Quantity q);

// The text with what cannot be seen written out: control characters as \r, \n, \t or \xNN, the blanks and
// invisible characters of Unicode (no-break space, zero-width space, byte-order mark ...) as \u00a0 and the like.
std::string visible(const std::string& text);

}  // namespace cli
