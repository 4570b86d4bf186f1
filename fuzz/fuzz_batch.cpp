// Fuzz target: the batch command's input stream, `veldoran batch FLUID PAIR` on the input as its standard input.
// The first byte chooses the fluid and pair (its low three bits), the format (the next two) and the unit system
// (the top three); the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fluid/readref.h"
#include "fuzz_front.h"

namespace {

// Fluids of the four equation forms and transport models the library uses most, with pairs of each kind: two
// values, a quality, one saturation value.
const char* const COMMANDS[8][2] = {
    {"Water", "P,T"}, {"R134a", "P,H"},  {"Nitrogen", "T,D"}, {"Methane", "T,x"},
    {"Co2", "P,S"},   {"Water", "TSAT"}, {"R22", "D,H"},      {"Ammonia", "P,x"},
};
const char* const FORMATS[4] = {"csv", "tsv", "json", "text"};
const char* const UNITS[8] = {"si-molar", "si-mass", "engineering", "reduced", "1", "2", "3", "4"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_front();
    REFDIRS(VELD_SOURCE_FLUIDS, "/nonexistent/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > fuzz::MAXLEN) return 0;
    const unsigned choice = data[0];
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::command({"batch", COMMANDS[choice & 7][0], COMMANDS[choice & 7][1], "--format", FORMATS[(choice >> 3) & 3],
                   "--units", UNITS[choice >> 5]},
                  input);
    return 0;
}
