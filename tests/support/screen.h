// Collects what the screen receives while it lives; the screen goes back to standard output afterwards.
#pragma once

#include <cstdio>
#include <string>

#include "platform/console.h"

class ScreenCapture {
  public:
    ScreenCapture() : sink_(std::tmpfile()) { SETSCREEN(sink_); }
    ~ScreenCapture() {
        SETSCREEN(stdout);
        std::fclose(sink_);
    }
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // Everything written so far.
    std::string text() const {
        std::fflush(sink_);
        std::rewind(sink_);
        std::string t;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, sink_)) t.append(buf, n);
        std::fseek(sink_, 0, SEEK_END);
        return t;
    }

  private:
    FILE* sink_;
};
