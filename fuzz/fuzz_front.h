// What the fuzz targets of the three front ends share: the command line run in process as `veldoran ARG...` runs
// it, the interactive program's keyboard, the row budget of one input, and what each input leaves to be cleared.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <iostream>
#include <sanitizer/common_interface_defs.h>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "fuzz_common.h"
#include "fuzz_rows.h"
#include "platform/files.h"
#include "ui/report.h"

namespace fuzz {

// The longest input a target takes (the fuzzer's -max_len is lower): a longer one is passed over.
constexpr size_t MAXLEN = 1 << 16;

// A fault the sanitizers cannot see, found by a target's own check: said on the standard error stream and in the
// fuzzer's report, then the input ends as a crash does, so that the fuzzer keeps it.
[[noreturn]] inline void fault(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    __sanitizer_report_error_summary(what.c_str());
    std::abort();
}

// Every "/" of a text becomes "_": the file names of arguments and answers stay names in the target's folder (or
// the fluid library's), never a path elsewhere on the machine.
inline void confine(std::string& text) {
    for (char& c : text)
        if (c == '/') c = '_';
}

// The folder of the target becomes the temporary folder too (the PNG path's SVG copy goes there).
inline void start_front() {
    start();
    if (setenv("TMPDIR", folder, 1) != 0) std::abort();
}

// After each input, whatever way it ended: the files closed, no request waiting.
inline void settle() {
    OUTCLOSE();
    TXTCLOSEALL();
    MET();
    std::cin.clear();
}

// The keyboard while a command runs: the command line never prompts, so a read from it is a fault, reported where
// the read is made.
class NoKeyboard : public std::streambuf {
  protected:
    int_type underflow() override { fault("the command line read a keyboard line (a command must never prompt)"); }
};

// A value printed as a result that is no number: a field "nan" or "inf" in the results of csv, tsv, json or the
// report's lines. "" when there is none.
inline std::string nonfinite(const std::string& out) {
    std::string word;
    for (size_t k = 0; k <= out.size(); ++k) {
        const char c = k < out.size() ? out[k] : '\n';
        if (c == ',' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ':' || c == '{' || c == '}' ||
            c == '"') {
            std::string w;
            for (char ch : word) w += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.erase(0, 1);
            if (w == "nan" || w == "inf" || w == "infinity") return word;
            word.clear();
        } else {
            word += c;
        }
    }
    return "";
}

// Runs `veldoran ARGS...` with `input` as its standard input, in the target's folder, and checks what the program
// promises of every command: an exit status of 0, 1 or 2, no keyboard read, no result that is not a number. A run
// stopped by a condition it cannot continue (a malformed reference file: exit status 1) or cut off by the row
// budget returns -1. With FUZZ_SHOW set in the environment the results and messages are shown.
// A name ending in ".png" in any letter case: a PNG image, binary.
inline bool is_png(const std::string& name) {
    std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : "";
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

inline int command(std::vector<std::string> args, const std::string& input) {
    static NoKeyboard keyboard;
    std::streambuf* saved = std::cin.rdbuf(&keyboard);
    std::vector<const char*> argv{"veldoran"};
    for (std::string& a : args) {
        confine(a);
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    std::istringstream in(input);
    std::ostringstream out, err;
    rows_left = ROWS;
    int status = -1;
    try {
        status = CLIMAIN(static_cast<int>(argv.size() - 1), argv.data(), in, out, err);
    } catch (const Stopped&) {
    } catch (const Cut&) {}
    settle();
    std::cin.rdbuf(saved);
    if (std::getenv("FUZZ_SHOW"))  // to see what an input does when it is run alone
        std::fprintf(stderr, "fuzz: exit status %d\n--- standard output\n%s--- standard error\n%s", status,
                     out.str().c_str(), err.str().c_str());
    if (status < -1 || status > 2) fault("the command line ended with exit status " + std::to_string(status));
    if (const std::string bad = nonfinite(out.str()); !bad.empty()) fault("a result printed as \"" + bad + "\"");
    // The files --output wrote (a PNG image aside; "data" is the input's own).
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (e->d_type != DT_REG || name == "data" || is_png(name)) continue;
            std::ifstream f(name, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(f)), {});
            if (const std::string bad = nonfinite(text); !bad.empty())
                fault("a result printed as \"" + bad + "\" in the file " + name);
        }
        closedir(d);
    }
    sweep();
    return status;
}

}  // namespace fuzz
