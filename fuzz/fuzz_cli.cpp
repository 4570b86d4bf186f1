// Fuzz target: the command line's argument vector, `veldoran ARG...` run in process, with a standard input.
//
// The input is lines. The arguments come one a line up to the first empty line; an argument ends at its first NUL
// byte, as an element of a real argument vector does (a line holding a NUL alone is an empty argument). What
// follows the empty line is the standard input, and is also left in the folder as the file "data", so that the
// fluid argument, --config and --points can name a file the fuzzer wrote.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fluid/readref.h"
#include "fuzz_front.h"

namespace {

constexpr size_t MAXARGS = 64;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::start_front();
    REFDIRS(VELD_SOURCE_FLUIDS, "/nonexistent/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::MAXLEN) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end == at) {  // the empty line: the standard input follows
            ++at;
            break;
        }
        std::string arg = text.substr(at, end - at);
        arg.erase(std::min(arg.find('\0'), arg.size()));
        if (args.size() == MAXARGS) return 0;
        args.push_back(arg);
        at = end + 1;
    }
    const std::string input = at < text.size() ? text.substr(at) : "";
    fuzz::put("data", input);
    fuzz::command(args, input);
    return 0;
}
