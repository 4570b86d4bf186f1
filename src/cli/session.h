// The engine as the command line uses it: what it shares with the C library (state/session.h), the refusals
// (state/reasons.h), and the table kinds by name.
#pragma once

#include <string>

#include "state/reasons.h"
#include "state/session.h"

namespace cli {

// A table kind of the tables menu: number 1 to 9, name, the quantity of its fixed value (none for TSAT, PSAT,
// MELT) and of its range.
struct TableKind {
    int number = 0;
    std::string name;
    bool fixed = false;
    Quantity fixed_q = Quantity::P, range_q = Quantity::T;
};
TableKind table_named(const std::string& text);

}  // namespace cli
