// The report rows of one input, counted where the tables, the single-point screen, the command line and the batch
// hand each state to the report. A table of many thousand rows is a long run, not a fault: past the budget the
// input is cut off (fuzz::Cut), so that the fuzzer goes on with the next one instead of stopping on its timeout.
//
// The count sits between the callers and the report by the linker's symbol wrapping (--wrap of the mangled name of
// PROPS, set in CMakeLists.txt): every call from another object file of the engine reaches __wrap_ first.
#include <string>

#include "fuzz_rows.h"

extern "C" void __real__Z5PROPSiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEddd(
    int ISAT, int IMIX, int NOECHO, const std::string& LABEL, double T, double D, double P);

extern "C" void __wrap__Z5PROPSiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEddd(
    int ISAT, int IMIX, int NOECHO, const std::string& LABEL, double T, double D, double P) {
    if (fuzz::rows_left-- <= 0) throw fuzz::Cut{};
    __real__Z5PROPSiiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEddd(ISAT, IMIX, NOECHO, LABEL, T, D, P);
}

namespace fuzz {
long rows_left = ROWS;
}
