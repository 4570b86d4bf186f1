// The kinds of property table, defined once for the tables menu, the command line and the tests: each with its
// name, the quantity of its fixed value, the quantity it steps in, the check of the fixed value and the generator.
#pragma once

#include <vector>

#include "state/pairs.h"
#include "tables/tables.h"

struct TableDef {
    int number;        // its entry in the tables menu, 1 to 9
    const char* name;  // "PT", "TP", ... as the menu's line and the command line name it
    int fixed;         // the quantity of its fixed value (QPRES, QTEMP, QDENS, QENTH, QENTR, QQUAL), 0 for none
    int steps;         // the quantity of its range: 1 pressure, 2 temperature (RANGENORM's KIND)
    bool ideal;        // whether it has an ideal-gas form
    int (*run)(double fixed, TabRange R, const LineSink& out);
};

// The nine kinds, numbers 1 to 9 in order, and one of them by its number.
const std::vector<TableDef>& TABLEKINDS();
const TableDef& TABLEKIND(int number);

// The check a table's fixed value passes before its range is taken, as the tables menu checks it: nullptr when
// it may be used; otherwise the message that refuses it (not yet shown), or TABLESHOWN when the check has shown
// its own message.
const char* TABLECHECK(int number, double fixed);
extern const char TABLESHOWN[];
