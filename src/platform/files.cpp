#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/console.h"

// The output unit: a file (out_fd), a pipe to the printer spooler (out_pipe, written through its descriptor), or
// nothing (the null device). Lines go straight to the descriptor, unbuffered, so each one is in the file as soon
// as it is written.
static int out_fd = -1;
static FILE* out_pipe = nullptr;
static off_t out_whole = 0;   // the length of the file up to its last whole line
static bool out_regular = false;
static std::string out_name = "nul";
static bool out_failed = false;

const char* const OUTMARK = "# VELDORAN output";

static bool is_regular(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

static bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string> TXTNAMES(const std::string& path) {
    std::vector<std::string> names;
    if (path.empty()) return names;
    if (is_regular(path)) names.push_back(path);
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return names;
    std::vector<std::string> variants;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (!same_ignoring_case(e->d_name, base) || base == e->d_name) continue;
            std::string cand = (slash == std::string::npos ? "" : dir) + e->d_name;
            if (is_regular(cand)) variants.push_back(cand);
        }
        closedir(d);
    }
    std::sort(variants.begin(), variants.end());
    names.insert(names.end(), variants.begin(), variants.end());
    return names;
}

// The files TXTOPEN opened and TXTCLOSE has not closed yet.
static std::vector<FILE*> open_inputs;

FILE* TXTOPEN(const std::string& path) {
    std::string name = path;
    if (!is_regular(path)) {
        const std::vector<std::string> names = TXTNAMES(path);
        name = names.empty() ? "" : names.front();
    }
    FILE* f = name.empty() ? nullptr : std::fopen(name.c_str(), "r");
    if (f) open_inputs.push_back(f);
    return f;
}

void TXTCLOSEALL() {
    for (FILE* f : open_inputs) std::fclose(f);
    open_inputs.clear();
}

bool TXTLINE(FILE* file, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

FILE* TXTCREATE(const std::string& path) {
    if (path.empty()) return nullptr;
    return std::fopen(ISNULDEV(path) ? "/dev/null" : path.c_str(), "w");
}

namespace {

// The file a name finally means: the name itself, or the end of the chain of symbolic links it starts (a link
// relative to the folder it lies in). A dangling link means the file it would create.
std::string link_target(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) return path;
        std::string to(buf.data(), static_cast<std::size_t>(n));
        if (to.empty()) return path;
        const std::size_t slash = path.rfind('/');
        if (to.front() != '/' && slash != std::string::npos) to = path.substr(0, slash + 1) + to;
        path = to;
    }
    return path;
}

// Creates a new file beside `path` under a name no file has yet ("path.new", or that with a number after it),
// returned in `temp`; -1 when none can be created there.
int create_beside(const std::string& path, std::string& temp) {
    for (int n = 0; n < 1000; ++n) {
        temp = path + ".new" + (n == 0 ? "" : std::to_string(n));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    temp.clear();
    return -1;
}

// Writes all of `text` to a descriptor; false (errno set) when the system refuses part of it.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool TXTREPLACE(const std::string& path, std::string_view text) {
    if (path.empty()) return false;
    const std::string target = link_target(path);
    std::string temp;
    const int fd = create_beside(target, temp);
    if (fd < 0) return false;
    struct stat old;
    bool ok = stat(target.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && write_all(fd, text) && fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return true;
    unlink(temp.c_str());
    return false;
}

void TXTWRITE(FILE* file, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
}

void TXTCLOSE(FILE*& file) {
    if (!file) return;
    std::erase(open_inputs, file);
    std::fclose(file);
    file = nullptr;
}

bool FILEDEL(const std::string& path) { return !path.empty() && (unlink(path.c_str()) == 0 || !is_regular(path)); }

std::string NAMEFAULT(std::string_view name) {
    const auto control = [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7f;
    };
    const std::string shown(name.substr(0, 40));
    const std::string more = name.size() > 40 ? "..." : "";
    if (std::any_of(name.begin(), name.end(), control))
        return " *** FILE NAME " + shown + more + " HOLDS A CONTROL CHARACTER ***";
    if (name.size() > 80) return " *** FILE NAME " + shown + more + " IS LONGER THAN 80 CHARACTERS ***";
    return "";
}

bool ISNULDEV(std::string_view name) { return name == "nul" || name == "NUL"; }

// The printer spooler found on the search path, or nullptr.
static const char* spooler() {
    static const char* names[] = {"lpr", "lp"};
    const char* path = std::getenv("PATH");
    if (!path) return nullptr;
    for (const char* name : names) {
        std::string dirs = path;
        size_t start = 0;
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            std::string cand = dirs.substr(start, end - start) + "/" + name;
            if (end > start && access(cand.c_str(), X_OK) == 0) return name;
            start = end + 1;
        }
    }
    return nullptr;
}

// A destination being opened: its descriptor, and the pipe that owns it for the printer.
struct Dest {
    int fd = -1;
    FILE* pipe = nullptr;
    bool regular = false;
    off_t length = 0;
};

static void close_dest(Dest& d) {
    if (d.pipe)
        pclose(d.pipe);
    else if (d.fd >= 0)
        ::close(d.fd);
    d = Dest{};
}

// Opens a file for the output unit: from its beginning with OUTMARK as its first line, or (append) after its old
// lines. False when it cannot be opened.
static bool open_file(const std::string& path, bool append, Dest& d) {
    const int flags = O_CREAT | O_CLOEXEC | (append ? O_RDWR | O_APPEND : O_WRONLY | O_TRUNC);
    d.fd = ::open(path.c_str(), flags, 0666);
    if (d.fd < 0) return false;
    struct stat st;
    d.regular = fstat(d.fd, &st) == 0 && S_ISREG(st.st_mode);
    d.length = d.regular ? st.st_size : 0;
    // A new file begins with the mark; an old one that ends inside a line gets its line end first, so the next
    // line stands on its own.
    char last = '\n';
    if (append && d.length > 0 && pread(d.fd, &last, 1, d.length - 1) != 1) last = '\n';
    const std::string lead = !append ? std::string(OUTMARK) + "\n" : last != '\n' ? "\n" : "";
    if (!write_all(d.fd, lead)) {
        close_dest(d);
        return false;
    }
    if (d.regular) d.length = lseek(d.fd, 0, SEEK_END);
    return true;
}

// Opens the printer: the spooler's standard input, or the file prn.txt when there is no spooler.
static bool open_printer(Dest& d) {
    // The command is a fixed word, never built from input.
    if (const char* cmd = spooler()) {
        SCRFLUSH();  // the spooler may write to the screen too: after what it already holds
        if ((d.pipe = popen(cmd, "w"))) {
            d.fd = fileno(d.pipe);
            return true;
        }
    }
    d.fd = ::open("prn.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return d.fd >= 0;
}

// Makes `d` the output unit's destination, closing the previous one.
static void connect(Dest& d, const std::string& name) {
    OUTCLOSE();
    out_fd = d.fd;
    out_pipe = d.pipe;
    out_regular = d.regular;
    out_whole = d.length;
    out_name = name;
}

bool OUTOPEN(const std::string& name) {
    // The old destination stays connected until the new one is open.
    Dest d;
    if (!ISNULDEV(name)) {
        const bool opened = name == "prn" ? open_printer(d) : !name.empty() && open_file(name, false, d);
        if (!opened) return false;
    }
    connect(d, ISNULDEV(name) ? "nul" : name);
    return true;
}

bool PRNASFILE() { return out_name == "prn" && !out_pipe; }

OutContinue OUTCONTINUE(const std::string& name) {
    if (ISNULDEV(name) || name == "prn") return OUTOPEN(name) ? OutContinue::STARTED : OutContinue::FAILED;
    struct stat st;
    if (name.empty()) return OutContinue::FAILED;
    // Only a name under which nothing at all exists is created; a link that leads nowhere is not followed.
    if (lstat(name.c_str(), &st) != 0)
        return errno == ENOENT && OUTOPEN(name) ? OutContinue::STARTED : OutContinue::FAILED;
    std::string first;
    if (!FIRSTLINE(name, first) || first != OUTMARK) return OutContinue::FOREIGN;
    Dest d;
    if (!open_file(name, true, d)) return OutContinue::FAILED;
    connect(d, name);
    return OutContinue::CONTINUED;
}

const std::string& OUTDEST() { return out_name; }

bool OUTFAILED() { return out_failed; }

// A write that failed: the user is told at once, the file loses the part of a line that reached it, and the
// unit goes over to the null device.
static void write_failed(int error) {
    out_failed = true;
    SCRWRITE(" *** OUTPUT " + out_name + ": WRITE FAILED (" + std::strerror(error) +
             "); FURTHER OUTPUT GOES TO nul ***");
    if (out_regular && ftruncate(out_fd, out_whole) != 0) {
        // The cut line stays; nothing more can be done about it.
    }
    OUTCLOSE();
}

void OUTWRITE(std::string_view line) {
    if (out_fd < 0) return;
    // The line and its end in one write; the buffer keeps its storage from line to line.
    static std::string text;
    text.assign(line);
    text.push_back('\n');
    if (!write_all(out_fd, text)) return write_failed(errno);
    out_whole += static_cast<off_t>(text.size());
}

void OUTCLOSE() {
    if (out_pipe) {
        SCRFLUSH();
        pclose(out_pipe);
    }
    else if (out_fd >= 0)
        ::close(out_fd);
    out_fd = -1;
    out_pipe = nullptr;
    out_regular = false;
    out_whole = 0;
    out_name = "nul";
}

bool SAMEFILE(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat sa, sb;
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    auto plain = [](std::string s) {
        while (s.rfind("./", 0) == 0) s.erase(0, 2);
        return s;
    };
    return plain(a) == plain(b);
}

bool FIRSTLINE(const std::string& path, std::string& line) {
    if (!is_regular(path)) return false;
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    // A long first line is not one of the short lines this is asked about: 200 characters are enough.
    line.clear();
    for (int c; line.size() < 200 && (c = std::fgetc(f)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::fclose(f);
    return true;
}

bool READONLY(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}
