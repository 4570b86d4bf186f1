// Fuzz target: the configuration reader on any bytes a file may hold, then the unit system it leaves applied to a
// loaded fluid and shown on the status screen.
//
// The output destination the file names is opened: the target keeps it inside its own folder (no "/" in it) and
// away from the printer, so that no input can write elsewhere.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "fuzz_common.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/files.h"
#include "state/load.h"
#include "state/settings.h"
#include "ui/screens.h"

namespace {

// The second record after line 1 (the reader's output destination), made a plain name in the current folder. The
// records are found as the reader finds them: a line loses one carriage return at its end, and one that is then
// empty or all blanks and tabs, or begins with "#", is skipped.
std::string confined(std::string text) {
    size_t begin = text.find('\n');
    for (int record = 0; begin != std::string::npos;) {
        ++begin;
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        size_t last = end;
        if (last > begin && text[last - 1] == '\r') --last;
        const std::string line = text.substr(begin, last - begin);
        const bool skipped = line.find_first_not_of(" \t") == std::string::npos || line[0] == '#';
        if (!skipped && ++record == 2) {
            for (size_t k = begin; k < end; ++k)
                if (text[k] == '/' || text[k] == '\\' || text[k] == '\0') text[k] = '_';
            if (line.substr(0, 3) == "prn") text[begin] = 'q';  // the printer
            break;
        }
        begin = end < text.size() ? end : std::string::npos;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start();
    REFDIRS(VELD_SOURCE_FLUIDS, "/nonexistent/");
    std::string name = "R134a";
    READREF(1, name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("conf", confined(std::string(reinterpret_cast<const char*>(data), size)));
    std::istringstream keys("conf\n" + std::string(64, '\n'));
    std::streambuf* saved = std::cin.rdbuf(keys.rdbuf());
    FS.SCREEN = false;
    FS.WAITON = false;
    FS.IDEALG = false;
    try {
        SAVECO(1, 0);
        UNITS(0);
        STATUS();
    } catch (const fuzz::Stopped&) {}
    OUTCLOSE();
    std::cin.rdbuf(saved);
    std::cin.clear();
    fuzz::sweep();
    return 0;
}
