// Fuzz target: the interactive program on the input as its answers, one keyboard line each, from the start-up
// prompt to the end of the input (or the Exit entry, or a stop). The screen goes nowhere; files the answers name
// (output files, configurations, reference files) are in the target's folder or the fluid library, every "/" of
// the answers made "_". There is no print command on the search path: the printer is the file prn.txt. With
// FUZZ_SHOW set in the environment the screen is the standard error stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "fluid/readref.h"
#include "fuzz_front.h"
#include "ui/veldoran.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_front();
    if (setenv("PATH", "/nonexistent", 1) != 0) std::abort();
    REFDIRS(VELD_SOURCE_FLUIDS, "/nonexistent/");
    if (std::getenv("FUZZ_SHOW")) SETSCREEN(stderr);  // to see what an input does when it is run alone
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::MAXLEN) return 0;
    std::string answers(reinterpret_cast<const char*>(data), size);
    fuzz::confine(answers);
    std::istringstream keys(answers);
    std::streambuf* saved = std::cin.rdbuf(keys.rdbuf());
    fuzz::rows_left = fuzz::ROWS;
    try {
        VELDORAN();
    } catch (const fuzz::Stopped&) {
    } catch (const fuzz::Cut&) {}
    fuzz::settle();
    std::cin.rdbuf(saved);
    fuzz::sweep();
    return 0;
}
