// What every fuzz target shares: a run that stops returns to the fuzzer's loop, screen lines go nowhere, and every
// file a run leaves behind is in one folder of the target's own, emptied after each input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>

#include "platform/console.h"

namespace fuzz {

struct Stopped {};

[[noreturn]] inline void stopped() { throw Stopped{}; }

// Removes every file of the current folder.
inline void sweep() {
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' || (e->d_name[1] && (e->d_name[1] != '.' || e->d_name[2]))) unlink(e->d_name);
        closedir(d);
    }
}

inline char folder[] = "/tmp/veldfuzz.XXXXXX";

// Makes a fresh folder the current directory, removed again when the fuzzer ends, and sends the screen to the
// null device.
inline void start() {
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    std::atexit([] {
        sweep();
        if (chdir("/") == 0) rmdir(folder);
    });
    static FILE* sink = std::fopen("/dev/null", "w");
    SETSCREEN(sink);
    STOPHOOK(stopped);
}

inline void put(const char* name, const std::string& text) {
    FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace fuzz
