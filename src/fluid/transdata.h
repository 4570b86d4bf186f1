// The published transport and surface-tension correlations of the fluid in each slot, as the TRANSPORT section
// of its reference file gives them: a list of blocks, each naming its property (VISCOSITY, CONDUCTIVITY,
// SURFACE), its part (DILUTE, INITIAL, RESIDUAL, CRITICAL, COMPLETE) and the family of its formula, with its
// constants by name. The evaluators of src/transport read them; a slot whose file has no such section holds none.
//
// The section: its key line "TRANSPORT", a count record, then per block a header line
//   PROPERTY PART FAMILY n
// followed by n constant records "name count v1 v2 ...", whose values may run on over further lines. A block of
// the extended corresponding-states family names its reference fluid's reference file before the count:
//   PROPERTY COMPLETE ECS REFERENCE n
// and the reference fluid is loaded into slot REFSLOT with it.
//
// Each viscosity or conductivity model ends with a block of part VALIDITY whose family is the BibTeX key of its
// correlation and whose constants are the bounds of its published range that the source states (Tmin and Tmax
// in K, pmax in Pa; none where it states none). A property with a second model has the marker block
//   VISCOSITY MODEL 2 0
// before the blocks of that model; every block before the first marker belongs to model 1. Files written
// before ranges were recorded have neither kind of block: one model, no range stated.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fluid/state.h"

struct TransConst {
    std::string name;
    std::vector<double> v;
};

struct TransBlock {
    std::string prop, part, family;
    std::string ref;  // the reference fluid's file of a corresponding-states block, blank for every other
    std::vector<TransConst> consts;
    int slot = 0;   // the slot whose file gave the block
    int model = 1;  // which of the property's models the block belongs to
    // The values of a constant, or nullptr where the block has none of that name.
    const std::vector<double>* find(std::string_view name) const;
    // A one-value constant, or `fallback` where the block has none.
    double scalar(std::string_view name, double fallback) const;
};

// No property has more models than this.
constexpr int MAXMODEL = 4;

struct TransData {
    std::vector<TransBlock> blocks;
    // The block of a property and part of one of its models, or nullptr.
    const TransBlock* block(std::string_view prop, std::string_view part, int model = 1) const;
    // Whether the property has a correlation (a block other than a range or a marker).
    bool has(std::string_view prop) const;
    // The number of models of the property: 0 without any, 1 for most.
    int models(std::string_view prop) const;
};

// One entry per slot; element 0 unused.
extern TransData TRDATA[MAXSLOT + 1];

// Reads the section after its key line from `unit` into slot `slot`; `file` names the file in the messages of a
// malformed section, which stop the program.
void TRNREAD(FILE* unit, const std::string& file, int slot);

// Forgets the correlations of a slot (every load does this first).
void TRNRESET(int slot);

// The slot that holds the reference fluid of a corresponding-states correlation of slot 1.
constexpr int REFSLOT = 2;
