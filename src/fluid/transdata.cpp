#include "fluid/transdata.h"

#include <cmath>
#include <utility>

#include "fluid/readref.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/listread.h"

TransData TRDATA[MAXSLOT + 1];

const std::vector<double>* TransBlock::find(std::string_view name) const {
    for (const TransConst& c : consts)
        if (c.name == name) return &c.v;
    return nullptr;
}

double TransBlock::scalar(std::string_view name, double fallback) const {
    const std::vector<double>* v = find(name);
    return v && v->size() == 1 ? (*v)[0] : fallback;
}

const TransBlock* TransData::block(std::string_view prop, std::string_view part, int model) const {
    for (const TransBlock& b : blocks)
        if (b.prop == prop && b.part == part && b.model == model) return &b;
    return nullptr;
}

namespace {
bool correlation_block(const TransBlock& b) { return b.part != "VALIDITY" && b.part != "MODEL"; }
}  // namespace

bool TransData::has(std::string_view prop) const {
    for (const TransBlock& b : blocks)
        if (b.prop == prop && correlation_block(b)) return true;
    return false;
}

int TransData::models(std::string_view prop) const {
    int n = 0;
    for (const TransBlock& b : blocks)
        if (b.prop == prop && correlation_block(b) && b.model > n) n = b.model;
    return n;
}

void TRNRESET(int slot) { TRDATA[slot].blocks.clear(); }

namespace {

// No block has more constants, no constant more values, no section more blocks than these.
constexpr int MAXBLK = 20, MAXCONST = 40, MAXVAL = 100;

[[noreturn]] void section_error(const std::string& file, const std::string& what) {
    STOPRUN(" *** READREF: INPUT ERROR IN THE TRANSPORT SECTION OF REFERENCE FILE " + file + ": " + what + " ***");
}

// The next line split into its items; the end of the file stops the load.
std::vector<std::string> items_of_next(FILE* unit, const std::string& file, const std::string& what) {
    std::string line;
    if (!TXTLINE(unit, line)) section_error(file, "IT ENDS IN " + what);
    return LSTSPLIT(line);
}

int count_of(const std::string& item, int limit, const std::string& file, const std::string& what) {
    int n = 0;
    if (!LSTINT(item, n) || n < 0 || n > limit)
        section_error(file, "THE COUNT OF " + what + " MUST BE 0 TO " + std::to_string(limit));
    return n;
}

TransConst read_const(FILE* unit, const std::string& file, const std::string& where) {
    std::vector<std::string> items = items_of_next(unit, file, where);
    if (items.size() < 2) section_error(file, "A CONSTANT OF " + where + " LACKS ITS COUNT");
    TransConst c{items[0], {}};
    const std::string what = c.name + " OF " + where;
    const int n = count_of(items[1], MAXVAL, file, what);
    size_t k = 2;
    while (static_cast<int>(c.v.size()) < n) {
        if (k == items.size()) {
            items = items_of_next(unit, file, what);
            k = 0;
            continue;
        }
        double x = 0.0;
        if (!LSTREAL(items[k++], x) || !std::isfinite(x)) section_error(file, "A VALUE OF " + what + " IS NO NUMBER");
        c.v.push_back(x);
    }
    return c;
}

}  // namespace

void TRNREAD(FILE* unit, const std::string& file, int slot) {
    TransData& td = TRDATA[slot];
    td.blocks.clear();
    std::vector<std::string> items = items_of_next(unit, file, "ITS COUNT");
    if (items.empty()) section_error(file, "NO COUNT OF BLOCKS");
    const int nblk = count_of(items[0], MAXBLK, file, "BLOCKS");
    // the model each property's blocks belong to: 1 until a marker block names another
    std::vector<std::pair<std::string, int>> current;
    auto model_of = [&](const std::string& prop) {
        for (const auto& [p, m] : current)
            if (p == prop) return m;
        return 1;
    };
    for (int b = 1; b <= nblk; ++b) {
        const std::string where = "BLOCK " + std::to_string(b);
        items = items_of_next(unit, file, where);
        if (items.size() < 4) section_error(file, where + " NEEDS PROPERTY, PART, FAMILY AND COUNT");
        TransBlock blk{items[0], items[1], items[2], items.size() >= 5 ? items[3] : "", {}, slot};
        const int nc = count_of(items[items.size() >= 5 ? 4 : 3], MAXCONST, file, "CONSTANTS OF " + where);
        for (int k = 0; k < nc; ++k) blk.consts.push_back(read_const(unit, file, where));
        if (blk.part == "MODEL") {
            int m = 0;
            if (!LSTINT(blk.family, m) || m < 2 || m > MAXMODEL)
                section_error(file, where + ": THE NUMBER OF A MODEL MUST BE 2 TO " + std::to_string(MAXMODEL));
            bool known = false;
            for (auto& [p, n] : current)
                if (p == blk.prop) n = m, known = true;
            if (!known) current.emplace_back(blk.prop, m);
        }
        blk.model = model_of(blk.prop);
        td.blocks.push_back(std::move(blk));
    }
}
