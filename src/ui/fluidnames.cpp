// The fluid library as the fluids menu shows it: the list for the answer "?", and a typed name read through the
// library's names (src/fluid/names.h).
#include "ui/fluidnames.h"

#include <algorithm>
#include <cctype>

#include "fluid/names.h"

static std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string FLALIAS(const std::string& answer) {
    const FluidMatch m = FLMATCH(answer);
    return m.file.empty() ? answer : m.file;
}

std::vector<std::string> FLCOLUMNS(size_t width) {
    std::vector<std::string> names;
    for (const FluidNames& f : FLNAMELIST()) names.push_back(f.file);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    size_t cell = 0;
    for (const std::string& n : names) cell = std::max(cell, n.size() + 1);  // one blank at least between columns
    const size_t cols = std::max<size_t>(1, (width - 2) / cell);
    const size_t rows = (names.size() + cols - 1) / cols;
    // down the columns, as a reader looks for a name in an alphabetical list
    std::vector<std::string> lines;
    for (size_t r = 0; r < rows; ++r) {
        std::string line = "  ";
        for (size_t c = 0; c < cols && c * rows + r < names.size(); ++c) {
            const std::string& n = names[c * rows + r];
            line += n;
            if ((c + 1) * rows + r < names.size()) line.append(cell - n.size(), ' ');
        }
        lines.push_back(line);
    }
    return lines;
}
