// The engine as the command line and the C library use it: settings without menus, the fluid loaded by name, the
// input pairs by name, values converted from the user's units, a state's report rows taken as numbers or the
// message that refuses it.
#pragma once

#include <cstdio>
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

// The first step of start: the settings every command starts from (no prompt, no screen pauses, the engine's
// messages to `screen` unless quiet, ideal-gas mode or not), with SI molar units and the default marks.
void begin(bool quiet, bool ideal, FILE* screen);

// The reference file of a fluid given by its number in the fluids menu, by any name of a library fluid or as a
// reference file of the user's own. Throws Failure for a name several fluids share, or one of none.
std::string fluid_path(const std::string& fluid);

// Puts the units of --units in force for the loaded fluid (a preset, then overrides; "" SI molar). Throws Failure.
void use_units(const std::string& units);

// Marks the properties of display keys separated by commas (the only ones marked; "" leaves the marks as they
// are) and returns their numbers in the order named. Throws Failure for a key of no property.
std::vector<int> mark(const std::string& props);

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

// The quantity of an input quantity of the engine's tables (QPRES ... QQUAL of ranges.h and pairs.h).
Quantity quantity_of(int q);

// The symbol a quantity's column has in the output ("P", "T", "D", "H", "S", "quality").
std::string symbol(Quantity q);
// The current unit name of a quantity ("" for the quality).
std::string unit(Quantity q);

// A number as given on the command line or an input line; throws Failure (status 2) naming `what` when it is not
// a finite number.
double number(const std::string& text, const std::string& what);

// A value in the user's units to internal units.
double internal(Quantity q, double user);

// The scale of a unit of quantity q that a user names (any name of the custom units menu, in any letter case,
// degrees Celsius also as \u00b0C or degC): a value x in it is (x + offset) * factor in internal units. False when
// the quantity has no unit of that name (the quality has none but the empty one).
bool unit_scale(Quantity q, const std::string& name, double& factor, double& offset);

// The names of the units quantity q may be given in, separated by commas ("" for the quality).
std::string unit_names(Quantity q);

// The shortest decimal that reads back to the same double, or `digits` significant digits when digits > 0.
std::string decimal(double x, int digits);

// The rows of one state of pair p at the values `user` (user units, in the pair's order as named), as the point
// command writes them; none, and in `message` why, when the state is refused or not found. `refusal` receives what
// the engine answered: nullptr (found, or no row within the range of validity), its message, or STATEWRITTEN.
std::vector<ReportRow> state(const Pair& p, const std::vector<double>& user, std::string& message,
                             const char** refusal = nullptr);

// A report row as the command line keeps it: the dielectric constant of a fluid without a dielectric model is an
// empty field (the report's 0 for it is the screen's).
void keep_row(std::vector<ReportRow>& rows, const ReportRow& row);

// The fields of a line: separated by commas (CSV, a quoted field's quotes removed), else by tabs, else by blanks;
// each without its surrounding blanks.
std::vector<std::string> split(const std::string& line);

// The marked properties, in report order.
std::vector<int> marked();

}  // namespace cli
