// The property catalogue: the properties a report shows (numbers 1 to NPROP), their heading symbols, the unit
// headings from the unit names in force, the keys that mark them, and the report's headings built from the marks.
#pragma once

#include <string>
#include <vector>

// Property k (1 to 31): its heading symbol, its heading unit for the current unit names (without trailing blanks;
// "" for none), the property a display-menu key toggles (0 for no key), its display-menu text and its keys.
std::string PROPSYMBOL(int k);
std::string PROPUNIT(int k);
int PROPBYKEY(const std::string& key);
const char* PROPMENU(int k);
std::vector<std::string> PROPKEYS(int k);

// Builds the report's headings and line formats (HEAD1, HEAD2, LFMT, HFMTFI, NSHOWN of the settings) for the
// current marks and unit names.
void HEADINGS();
