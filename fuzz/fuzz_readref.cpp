// Fuzz target: the reference-file reader on any bytes a file may hold, with the whole load behind it (the
// reference state, the range of validity) and the status screen that shows the loaded constants.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "fuzz_common.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "state/load.h"
#include "state/settings.h"
#include "ui/screens.h"
#include "ui/units.h"

// The keyboard is empty: a file the reader passes over ends the run at the prompt for another name.
static std::istringstream no_keys;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start();
    REFDIRS("/nonexistent/", "/nonexistent/");
    std::cin.rdbuf(no_keys.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("fluid", std::string(reinterpret_cast<const char*>(data), size));
    FS.IDEALG = false;
    FS.WAITON = false;
    std::string name = "fluid";
    try {
        READREF(1, name);
        SETUNITS(1);
        FACT();
        STATUS();
    } catch (const fuzz::Stopped&) {}
    fuzz::sweep();
    return 0;
}
