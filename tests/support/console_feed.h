// Drives the console from a test: keyboard lines come from a prepared text, screen lines go to a buffer.
#pragma once

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "screen.h"

class ConsoleFeed {
  public:
    explicit ConsoleFeed(const std::string& keys) : keys_(keys), saved_(std::cin.rdbuf(keys_.rdbuf())) {}
    ~ConsoleFeed() {
        std::cin.rdbuf(saved_);
        std::cin.clear();
    }
    ConsoleFeed(const ConsoleFeed&) = delete;
    ConsoleFeed& operator=(const ConsoleFeed&) = delete;

    // Everything written to the screen so far.
    std::string screen() const { return screen_.text(); }
    // Keyboard lines not read yet.
    std::string unread() {
        const std::streampos at = keys_.tellg();
        return at < 0 ? std::string() : keys_.str().substr(static_cast<size_t>(at));
    }

  private:
    std::istringstream keys_;
    std::streambuf* saved_;
    ScreenCapture screen_;
};
