#include "cli/session.h"

#include <cctype>

#include "fluid/state.h"
#include "tables/kinds.h"

namespace cli {

namespace {

// The text without commas and blanks, in capitals: "P, T" and "pt" both give "PT".
std::string squeezed(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != ',' && c != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TableKind table_named(const std::string& text) {
    const std::string key = squeezed(text);
    std::string list;
    for (const TableDef& k : TABLEKINDS()) {
        list += (list.empty() ? "" : " ") + std::string(k.name);
        if (key == k.name || key == std::to_string(k.number)) {
            if (!k.ideal && FS.IDEALG)
                throw Failure{"table " + std::string(k.name) + " has no ideal-gas form (PT TP DT HP ST)"};
            // a table without a fixed value steps in its range's quantity alone
            const Quantity range = k.steps == 1 ? Quantity::P : Quantity::T;
            return {k.number, k.name, k.fixed != 0, k.fixed != 0 ? quantity_of(k.fixed) : Quantity::P, range};
        }
    }
    throw Failure{"unknown table '" + text + "' (" + list + ")"};
}

}  // namespace cli
