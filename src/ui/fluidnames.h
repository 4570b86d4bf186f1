// The names of the fluid library.
#pragma once

#include <string>
#include <vector>

// The reference-file name a typed fluid name means: the library file of any of its names (FLMATCH); any other
// answer, and one that several fluids share, is returned as it stands (a file name or path of the user's own).
std::string FLALIAS(const std::string& answer);

// Every file of the library, alphabetically down columns, in lines of at most width characters.
std::vector<std::string> FLCOLUMNS(size_t width);
