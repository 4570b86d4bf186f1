// Drives the console from a test: keyboard lines come from a prepared text, screen lines go to a buffer.
#pragma once

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/console.h"

class ConsoleFeed {
  public:
    explicit ConsoleFeed(const std::string& keys) : keys_(keys), saved_(std::cin.rdbuf(keys_.rdbuf())) {
        screen_ = std::tmpfile();
        SETSCREEN(screen_);
    }
    ~ConsoleFeed() {
        std::cin.rdbuf(saved_);
        std::cin.clear();
        SETSCREEN(stdout);
        std::fclose(screen_);
    }
    ConsoleFeed(const ConsoleFeed&) = delete;
    ConsoleFeed& operator=(const ConsoleFeed&) = delete;

    // Everything written to the screen so far.
    std::string screen() const {
        std::fflush(screen_);
        std::rewind(screen_);
        std::string text;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, screen_)) text.append(buf, n);
        std::fseek(screen_, 0, SEEK_END);
        return text;
    }
    // Keyboard lines not read yet.
    std::string unread() { return keys_.str().substr(static_cast<size_t>(keys_.tellg() < 0 ? keys_.str().size() : static_cast<size_t>(keys_.tellg()))); }

  private:
    std::istringstream keys_;
    std::streambuf* saved_;
    FILE* screen_;
};
