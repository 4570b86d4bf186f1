// The engine as the command line uses it: settings without menus, the fluid loaded by name, the input pairs and
// table kinds by name, values converted from the user's units, and the report rows taken as numbers.
#pragma once

#include <string>
#include <vector>

#include "state/record.h"

namespace cli {

// A failure that ends a command: its message and exit status (2 for a usage error).
struct Failure {
    std::string message;
    int status = 2;
};

// Settings of one command.
struct Setup {
    std::string fluid;
    std::string units;   // a preset (si-molar, si-mass, si, engineering, reduced or 1 to 4) and overrides
                         // quantity=unit, separated by commas; "": si-molar or the configuration's
    std::string config;  // a saved configuration file: its units and marks
    std::string props;   // display keys separated by commas; empty: the default marks
    bool ideal = false;
    bool quiet = false;
};

// Starts the engine for a command: default settings, the fluid loaded, units and marks set, messages of the
// engine to the standard error stream. Throws Failure.
void start(const Setup& s);

// The help of --units: its presets (and which of them use degrees Celsius) and the form of an override.
extern const char* const UNITS_HELP;

// The quantities a value can be given in.
enum class Quantity { P, T, D, H, S, X };

// One input pair of the single-point menu: its number there, its name, its two quantities (one for pairs 9, 10, 13).
// A pair named in the other order ("T,P" for P,T) has its name and quantities in that order, and `swapped` set:
// its values, given in that order, are the menu's pair's in reverse.
struct Pair {
    int number = 0;
    std::string name;
    std::vector<Quantity> inputs;
    bool swapped = false;
};

// The pair named "P,T", "PT", "pt", "1", "T,x", "TSAT" ... as the single-point menu names or keys it, or a pair of
// two quantities in either order ("T,P", "tp", "x,T"). Throws.
Pair pair_named(const std::string& text);

// A table kind of the tables menu: number 1 to 9, name, the quantity of its fixed value (none for TSAT, PSAT,
// MELT) and of its range.
struct TableKind {
    int number = 0;
    std::string name;
    bool fixed = false;
    Quantity fixed_q = Quantity::P, range_q = Quantity::T;
};
TableKind table_named(const std::string& text);

// The symbol a quantity's column has in the output ("P", "T", "D", "H", "S", "quality").
std::string symbol(Quantity q);
// The current unit name of a quantity ("" for the quality).
std::string unit(Quantity q);

// A number as given on the command line or an input line; throws Failure (status 2) naming `what` when it is not
// a finite number.
double number(const std::string& text, const std::string& what);

// A value in the user's units to internal units.
double internal(Quantity q, double user);

// A report row as the command line keeps it: the dielectric constant of a fluid without a dielectric model is an
// empty field (the report's 0 for it is the screen's).
void keep_row(std::vector<ReportRow>& rows, const ReportRow& row);

// The fields of a line: separated by commas (CSV, a quoted field's quotes removed), else by tabs, else by blanks;
// each without its surrounding blanks.
std::vector<std::string> split(const std::string& line);

// The marked properties, in report order.
std::vector<int> marked();

}  // namespace cli
