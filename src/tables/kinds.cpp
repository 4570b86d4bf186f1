#include "tables/kinds.h"

#include <cassert>

#include "state/record.h"

const char TABLESHOWN[] = "";

namespace {

// The generators without a fixed value, in the shape of those with one.
int tsat(double, TabRange R, const LineSink& out) { return TABTSAT(R, out); }
int psat(double, TabRange R, const LineSink& out) { return TABPSAT(R, out); }
int melt(double, TabRange R, const LineSink& out) { return TABMELT(R, out); }

}  // namespace

const std::vector<TableDef>& TABLEKINDS() {
    static const std::vector<TableDef> kinds = {
        {1, "PT", QPRES, 2, true, TABPT}, {2, "TP", QTEMP, 1, true, TABTP}, {3, "DT", QDENS, 2, true, TABDT},
        {4, "HP", QENTH, 1, true, TABHP}, {5, "ST", QENTR, 2, true, TABST}, {6, "TSAT", 0, 2, false, tsat},
        {7, "PSAT", 0, 1, false, psat},   {8, "MELT", 0, 2, false, melt},   {9, "Q", QQUAL, 1, false, TABQ},
    };
    return kinds;
}

const TableDef& TABLEKIND(int number) {
    assert(number >= 1 && number <= 9);
    return TABLEKINDS()[static_cast<size_t>(number - 1)];
}

const char* TABLECHECK(int number, double fixed) {
    switch (number) {
    case 1: return INCHECK(1, fixed);
    case 2: return INCHECK(2, fixed);
    case 3: return TABDENSE(fixed) ? nullptr : INCHECK(3, fixed);
    case 4: return TABHCHK(fixed) ? nullptr : TABLESHOWN;
    case 5: return TABSCHK(fixed) ? nullptr : TABLESHOWN;
    case 8: return TABMCHK() ? nullptr : TABLESHOWN;
    case 9: return TABQCHK(TP.QUAL = fixed) ? nullptr : TABLESHOWN;
    default: return nullptr;
    }
}
