#include "platform/console.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

static FILE* screen_sink = stdout;

// Whether anyone can be waiting for what the screen holds before the next keyboard line is read: a person at a
// terminal, or a program reading a pipe that answers the prompts. A screen that goes to a file or to the null
// device, while no one types at a terminal, is read only after the run; there the prompts are not flushed one by
// one (the stream is flushed whenever its buffer fills and at every end of the run, so nothing is lost, and the
// screen is one stream, so nothing is reordered). Worked out once per screen.
static int screen_watched = -1;  // -1 not yet known

static bool watched() {
    if (screen_watched < 0) {
        struct stat st, nul;
        const int fd = fileno(screen_sink);
        bool unread = fd >= 0 && fstat(fd, &st) == 0 &&
                      (S_ISREG(st.st_mode) ||
                       (stat("/dev/null", &nul) == 0 && st.st_dev == nul.st_dev && st.st_ino == nul.st_ino));
        if (isatty(STDIN_FILENO)) unread = false;
        screen_watched = unread ? 0 : 1;
    }
    return screen_watched == 1;
}

void SETSCREEN(FILE* sink) {
    std::fflush(screen_sink);
    screen_sink = sink ? sink : stdout;
    screen_watched = -1;
}

void SCRFLUSH() { std::fflush(screen_sink); }

std::string VISIBLE(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n') || c == 0x7f) {
            out.push_back('^');
            out.push_back(static_cast<char>(c ^ 0x40));  // ESC is ^[, BEL ^G, DEL ^?
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

// Everything the screen receives is shown as text: a typed control character echoed in a message cannot move the
// cursor, ring the bell or start an escape sequence.
static bool muted = false;

void SCRMUTE(bool on) { muted = on; }

static void screen_text(std::string_view text) {
    if (muted) return;
    const std::string shown = VISIBLE(text);
    std::fwrite(shown.data(), 1, shown.size(), screen_sink);
}

void SCRWRITE(std::string_view line) {
    if (muted) return;
    screen_text(line);
    std::fputc('\n', screen_sink);
}

void SCRFREE(std::string_view text) { SCRWRITE(" " + std::string(text)); }

void SCRPROMPT(std::string_view text) {
    screen_text(text);
    if (watched()) std::fflush(screen_sink);
}

void CLS() {
    static const bool terminal = isatty(STDOUT_FILENO);  // the standard output stays where the run began
    if (screen_sink == stdout && terminal) {
        std::fputs("\x1b[2J\x1b[H", stdout);
        std::fflush(stdout);
    }
}

// The keyboard stream as the program starts: it reads the standard input through the C library's own buffer
// (synchronised with stdio), so a line may be taken from that buffer directly, in one call instead of one call per
// character. A stream given another buffer (a test's prepared text) is read as a stream.
static std::streambuf* const keyboard_buffer = std::cin.rdbuf();

static bool read_line(std::string& line) {
    if (std::cin.rdbuf() != keyboard_buffer || !std::cin.good()) return bool(std::getline(std::cin, line));
    static char* buf = nullptr;
    static size_t cap = 0;
    const ssize_t n = ::getline(&buf, &cap, stdin);
    if (n < 0) {
        std::cin.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    line.assign(buf, static_cast<size_t>(n));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return true;
}

bool KBREAD(std::string& line) {
    line.clear();
    bool read;
    if (watched()) {
        std::fflush(screen_sink);
        read = read_line(line);
    } else {
        // The keyboard stream would flush the standard output before every line it reads.
        std::ostream* tied = std::cin.tie(nullptr);
        read = read_line(line);
        std::cin.tie(tied);
    }
    if (!read) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

static bool asks = true;

void KBASKS(bool yes) { asks = yes; }
bool KBASKS() { return asks; }

static std::string unmet;  // the request waiting for an answer, "" when there is none

std::string KBANSWER() {
    // Nobody to answer: the request that needed an answer is the reason the run stops.
    if (!asks)
        STOPRUN(" *** " + (unmet.empty() ? std::string("AN ANSWER WAS NEEDED AND NONE CAN BE GIVEN") : unmet) + " ***");
    std::string line;
    if (!KBREAD(line)) INPUTEND();
    return line;
}

void MESSAGE(std::string_view line) {
    SCRWRITE(line);
    OUTWRITE(line);
}

void RUNINIT() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

void UNMET(std::string_view what) { unmet = what; }
void MET() { unmet.clear(); }

static void (*stop_hook)() = nullptr;

void STOPHOOK(void (*hook)()) { stop_hook = hook; }

// The end of every run: nothing written is lost, no file stays open.
[[noreturn]] static void end_process(int status) {
    OUTCLOSE();
    TXTCLOSEALL();
    unmet.clear();
    std::fflush(screen_sink);
    std::fflush(stdout);
    if (stop_hook) stop_hook();
    std::exit(status);
}

void ENDRUN() { end_process(OUTFAILED() ? RUN_LOST : RUN_DONE); }

void INPUTEND() {
    if (unmet.empty()) ENDRUN();
    SCRWRITE(" *** INPUT ENDED: " + unmet + " ***");
    end_process(OUTFAILED() ? RUN_LOST : RUN_UNMET);
}

void STOPRUN(std::string_view message) {
    muted = false;  // the reason a run stops is always shown
    SCRWRITE(message);
    end_process(RUN_STOPPED);
}
