// The names of the fluid library and the one routine that finds the fluid a typed name means, for the fluids menu
// and the command line alike. A fluid answers to its file name, its names, its refrigerant numbers with their
// HFC-134a, HCFO-1233zd(E) ... forms, its formula, its CAS number and the aliases of the published data, in any
// letter case and with or without hyphens and blanks ("R-134a", "carbon dioxide", "n butane").
#pragma once

#include <string>
#include <vector>

// The kinds of names, in the order a fluid's names are listed.
enum FluidNameKind { FL_FILE, FL_NAME, FL_NUMBER, FL_FORMULA, FL_CAS, FL_ALIAS };

// What a typed name means: one library file, several (a formula of isomers: the name is refused with them all),
// or none (then the three nearest names of the library).
struct FluidMatch {
    std::string file;
    std::vector<std::string> files;
    std::vector<std::string> nearest;
};
FluidMatch FLMATCH(const std::string& typed);

// The message that refuses a name several fluids share: "'C4H8' could mean 1-Butene, IsoButene, cis-2-Butene or
// trans-2-Butene".
std::string FLAMBIGUOUS(const std::string& typed, const std::vector<std::string>& files);
// The nearest names joined for a question: "R134a, R13 or R14".
std::string FLNEAREST(const std::vector<std::string>& names);

// One fluid of the library: its file, every name it answers to (each resolving to it alone; the file name first)
// and its formula and CAS number ("" where the data give none).
struct FluidNames {
    std::string file;
    std::vector<std::string> names;
    std::string formula, cas;
};
// Every fluid of the library, in the order of the name table.
std::vector<FluidNames> FLNAMELIST();

// The reference file of the library's numbered fluid n (the numbers of the fluids menu: 20 is Water); "" for a
// number that names no fluid.
std::string FLNUMBERED(int n);
