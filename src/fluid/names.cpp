// The names of the fluid library. The name table itself (nametable.inc) is written by tools/mkref --name-table.
#include "fluid/names.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

struct NameRow {
    const char* file;
    FluidNameKind kind;
    const char* name;
};

#include "fluid/nametable.inc"

// Reference-file names of the numbered fluids; blank numbers name no fluid.
const char* const NUMBERED[31] = {
    "",                                                                                                  // (no fluid 0)
    "Air",     "Nitrogen", "Argon",   "Oxygen",  "Neon",    "Hydrogen", "Parahyd",  "Helium",   "",      // 1-9
    "Methane", "Ethane",   "Propane", "nButane", "iButane", "Ethylene", "Propylne", "Cyclohex", "", "",  // 10-19
    "Water",   "Co2",      "Ammonia", "",        "",        "",         "",         "",         "", "", "",  // 20-30
};

// A name as the match compares it: small letters, without hyphens, blanks and underscores, so that "R-134a",
// "r134a", "Carbon Dioxide" and "carbondioxide" are one name each.
std::string key_of(const std::string& name) {
    std::string key;
    for (char c : name)
        if (c != '-' && c != ' ' && c != '_' && c != '\t')
            key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

// The keys of the table's names, row for row.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> v;
        for (const NameRow& r : NAMES) v.push_back(key_of(r.name));
        return v;
    }();
    return k;
}

// The one file a key means: that of a file name or fluid name, else of every row of the key when they are all
// of one fluid; "" otherwise. `files` receives the files of the key's rows.
std::string file_of(const std::string& key, std::vector<std::string>& files);

// The file and the name a fluid is known by: its file name and its names (one fluid each, as the table is
// written) outrank what several fluids may share (formulas, numbers, aliases).
bool first_rank(FluidNameKind k) { return k == FL_FILE || k == FL_NAME; }

// Edits (insertions, deletions, substitutions, swaps of two neighbours) that turn a into b; three rows of the
// table at a time.
size_t edits(const std::string& a, const std::string& b) {
    const size_t m = b.size();
    std::vector<size_t> before(m + 1), last(m + 1), row(m + 1);
    for (size_t j = 0; j <= m; ++j) last[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= m; ++j) {
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[m];
}

size_t common_start(const std::string& a, const std::string& b) {
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    return k;
}

// The three fluids whose names come nearest to the key, each by its nearest name: fewest edits, then the longest
// common beginning, then the file name before other names.
std::vector<std::string> nearest(const std::string& key) {
    struct Near {
        size_t edits, start;
        int kind;
        const NameRow* row;
    };
    const auto better = [](const Near& x, const Near& y) {
        if (x.edits != y.edits) return x.edits < y.edits;
        if (x.start != y.start) return x.start > y.start;
        if (x.kind != y.kind) return x.kind < y.kind;
        return std::string(x.row->name) < y.row->name;
    };
    std::vector<Near> best;  // one per fluid, by a name that means it alone
    std::vector<std::string> files;
    for (size_t j = 0; j < std::size(NAMES); ++j) {
        const NameRow& r = NAMES[j];
        const std::string& k = keys()[j];
        if (file_of(k, files) != r.file) continue;
        const Near n{edits(key, k), common_start(key, k), r.kind, &r};
        auto same =
            std::find_if(best.begin(), best.end(), [&](const Near& b) { return std::string(b.row->file) == r.file; });
        if (same == best.end())
            best.push_back(n);
        else if (better(n, *same))
            *same = n;
    }
    std::sort(best.begin(), best.end(), better);
    std::vector<std::string> names;
    for (size_t k = 0; k < best.size() && k < 3; ++k) names.push_back(best[k].row->name);
    return names;
}

std::string file_of(const std::string& key, std::vector<std::string>& files) {
    files.clear();
    for (size_t j = 0; j < std::size(NAMES); ++j)
        if (keys()[j] == key) {
            if (first_rank(NAMES[j].kind)) {
                files.assign(1, NAMES[j].file);
                return NAMES[j].file;
            }
            if (std::find(files.begin(), files.end(), NAMES[j].file) == files.end()) files.push_back(NAMES[j].file);
        }
    return files.size() == 1 ? files[0] : "";
}

std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k) s += k + 1 == items.size() ? " or " : ", ";
        s += items[k];
    }
    return s;
}

}  // namespace

FluidMatch FLMATCH(const std::string& typed) {
    FluidMatch m;
    const std::string key = key_of(typed);
    if (key.empty()) return m;
    m.file = file_of(key, m.files);
    if (!m.file.empty() || m.files.size() > 1) {
        if (!m.file.empty()) m.files.clear();
        return m;
    }
    // The nearest names of what could be a name: a text longer than any is compared by its beginning.
    m.nearest = nearest(key.substr(0, 64));
    return m;
}

std::string FLAMBIGUOUS(const std::string& typed, const std::vector<std::string>& files) {
    return "'" + typed + "' could mean " + joined(files);
}

std::string FLNEAREST(const std::vector<std::string>& names) { return joined(names); }

std::vector<FluidNames> FLNAMELIST() {
    std::vector<FluidNames> list;
    for (const NameRow& r : NAMES) {
        if (list.empty() || list.back().file != r.file) list.push_back(FluidNames{r.file, {}, "", ""});
        FluidNames& f = list.back();
        if (r.kind == FL_FORMULA && f.formula.empty()) f.formula = r.name;
        if (r.kind == FL_CAS && f.cas.empty()) f.cas = r.name;
        std::vector<std::string> files;
        if (file_of(key_of(r.name), files) == r.file) f.names.push_back(r.name);
    }
    return list;
}

std::string FLNUMBERED(int n) { return n >= 1 && n <= 30 ? NUMBERED[n] : ""; }
