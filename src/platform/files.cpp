#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "platform/console.h"

// The output unit: a file (out_fd), a pipe to the printer spooler (out_pipe, written through its descriptor), or
// nothing (the null device). Lines go straight to the descriptor, unbuffered, so each one is in the file as soon
// as it is written.
static int out_fd = -1;
static FILE* out_pipe = nullptr;
static off_t out_whole = 0;  // the length of the file up to its last whole line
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

// The files TXTOPEN opened and TXTCLOSE has not closed yet, with their names and the number of lines read so far
// (for the message about a line too long to be read).
struct OpenInput {
    FILE* file;
    std::string name;
    long lines = 0;
};
static std::vector<OpenInput> open_inputs;

FILE* TXTOPEN(const std::string& path) {
    std::string name = path;
    if (!is_regular(path)) {
        const std::vector<std::string> names = TXTNAMES(path);
        name = names.empty() ? "" : names.front();
    }
    FILE* f = name.empty() ? nullptr : std::fopen(name.c_str(), "r");
    if (f) open_inputs.push_back({f, name});
    return f;
}

void TXTCLOSEALL() {
    for (const OpenInput& in : open_inputs) std::fclose(in.file);
    open_inputs.clear();
}

bool TXTLINE(FILE* file, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    bool whole = true;
    while ((c = std::getc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() < TXTMAXLINE)
            line.push_back(static_cast<char>(c));
        else
            whole = false;
    }
    OpenInput* in = nullptr;
    for (OpenInput& o : open_inputs)
        if (o.file == file) in = &o;
    if (in && any) ++in->lines;
    if (!whole) {
        // No record of a text file the program reads is anywhere near this long: the file is not one of them.
        const std::string where = in ? "LINE " + std::to_string(in->lines) + " OF " + in->name : "A LINE";
        STOPRUN(" *** " + where + " IS LONGER THAN " + std::to_string(TXTMAXLINE) + " CHARACTERS ***");
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

FILE* TXTCREATE(const std::string& path) {
    if (path.empty()) return nullptr;
    return std::fopen(ISNULDEV(path) ? "/dev/null" : path.c_str(), "w");
}

namespace {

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
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string reason(int error) { return std::strerror(error); }

// What a name given for output is, from its entry (the link itself, not what it points to) and, for a link, the
// file the kernel opens through it.
struct Target {
    Delivery how = Delivery::REFUSED;
    std::string why;       // why it is refused
    std::string replaced;  // the path of the regular file that is replaced (a link's end)
    struct stat st {};     // that file as it was looked at
};

// A special file that is written directly, or why it is not.
Target special(const struct stat& st) {
    Target t;
    t.st = st;
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
        t.how = Delivery::DIRECT;
    else if (S_ISDIR(st.st_mode))
        t.why = "is a folder";
    else if (S_ISBLK(st.st_mode))
        t.why = "is a block device, which is never written";
    else
        t.why = "is not a regular file";
    return t;
}

// A regular file that is replaced whole, or why it is not: the user must be able to write it, and a file with
// other names (hard links) would lose them, so it is refused rather than split from them.
Target regular(const std::string& path, const struct stat& st) {
    Target t;
    t.st = st;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0)
        t.why = "is read-only";
    else if (st.st_nlink > 1)
        t.why = "has " + std::to_string(st.st_nlink - 1) + " other name(s) (hard links) and is not replaced";
    else {
        t.how = Delivery::REPLACE;
        t.replaced = path;
    }
    return t;
}

// The end of a symbolic link, as the kernel follows it (so that the protection of links in shared sticky folders
// applies): only a regular file the user owns is taken, and replaced under its own name.
Target through_link(const std::string& path) {
    Target t;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        t.why = errno == ENOENT ? "is a symbolic link to nothing"
                                : "is a symbolic link that cannot be followed (" + reason(errno) + ")";
        return t;
    }
    struct stat st;
    const bool ok = fstat(fd, &st) == 0;
    ::close(fd);
    if (!ok || !S_ISREG(st.st_mode)) {
        t.why = "is a symbolic link to something other than a regular file";
        return t;
    }
    if (st.st_uid != geteuid()) {
        t.why = "is a symbolic link to a file of another user";
        return t;
    }
    // The same file under its real name, checked to be the one the kernel opened.
    char* real = realpath(path.c_str(), nullptr);
    struct stat again;
    const bool same = real && stat(real, &again) == 0 && again.st_dev == st.st_dev && again.st_ino == st.st_ino;
    const std::string end = real ? real : "";
    std::free(real);
    if (!same) {
        t.why = "is a symbolic link whose end changed while it was looked at";
        return t;
    }
    return regular(end, st);
}

Target classify(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        Target t;
        const int error = errno;
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        struct stat dir;
        if (error == ENOENT && stat(folder.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode)) {
            t.how = Delivery::CREATE;
            t.replaced = path;
        } else if (error == ENOENT || error == ENOTDIR)
            t.why = "is in a folder that does not exist (" + folder + ")";
        else
            t.why = "cannot be looked at (" + reason(error) + ")";
        return t;
    }
    if (S_ISLNK(st.st_mode)) return through_link(path);
    if (S_ISREG(st.st_mode)) return regular(path, st);
    return special(st);
}

// Opens a special file for writing: a device or a FIFO by open() (a FIFO waits for its reader, as a shell's
// redirection does), a socket by connecting to it.
int open_special(const std::string& path, const struct stat& st) {
    if (!S_ISSOCK(st.st_mode)) return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

// Writes the text to a new file beside `path` and renames it into place: a failure leaves what was there as it
// was. An old file's permissions (and, where the system allows, its owner) go to the new one; with `fresh` the
// rename takes place only while nothing has appeared under the name.
bool replace(const std::string& path, std::string_view text, const Target& t, bool fresh, std::string& why) {
    std::string temp;
    const int fd = create_beside(path, temp);
    if (fd < 0) {
        why = "cannot be written: no new file can be made beside it (" + reason(errno) + ")";
        return false;
    }
    bool ok = true;
    int error = 0;
    if (!fresh) {
        ok = fchmod(fd, t.st.st_mode & 07777) == 0;
        if (!ok) error = errno;
        if (t.st.st_uid != geteuid() || t.st.st_gid != getegid()) {
            // Kept where allowed (root; a group of the user's); the file is the user's own otherwise.
            (void)!fchown(fd, t.st.st_uid, t.st.st_gid);
        }
    }
    if (ok && !(write_all(fd, text) && fsync(fd) == 0)) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        const int r = fresh ? renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE)
                            : std::rename(temp.c_str(), path.c_str());
        if (r == 0) return true;
        error = errno;
        if (fresh && (error == EINVAL || error == ENOSYS)) {
            // A file system without the no-replace rename: a hard link does the same (it fails on an existing name).
            if (link(temp.c_str(), path.c_str()) == 0) {
                unlink(temp.c_str());
                return true;
            }
            error = errno;
        }
    }
    unlink(temp.c_str());
    why = error == EEXIST ? "appeared while it was being written and is not replaced"
                          : "cannot be written (" + reason(error) + ")";
    return false;
}

}  // namespace

bool ISSTDOUT(std::string_view name) { return name == "-" || name == "/dev/stdout"; }

Delivery OUTKIND(const std::string& path, std::string& why) {
    why.clear();
    if (path.empty()) {
        why = "has no name";
        return Delivery::REFUSED;
    }
    if (ISSTDOUT(path)) return Delivery::DIRECT;
    Target t = classify(path);
    why = t.why;
    return t.how;
}

DeliverStatus TXTDELIVER(const std::string& path, std::string_view text, std::string& why) {
    why.clear();
    if (path.empty()) {
        why = "has no name";
        return DeliverStatus::REFUSED;
    }
    const Target t = classify(path);
    switch (t.how) {
    case Delivery::REFUSED: why = t.why; return DeliverStatus::REFUSED;
    case Delivery::CREATE:
    case Delivery::REPLACE:
        return replace(t.replaced, text, t, t.how == Delivery::CREATE, why) ? DeliverStatus::WRITTEN
                                                                            : DeliverStatus::FAILED;
    case Delivery::DIRECT: {
        const int fd = open_special(path, t.st);
        if (fd < 0) {
            why = "cannot be opened (" + reason(errno) + ")";
            return DeliverStatus::FAILED;
        }
        struct stat now;
        // What was opened must be what was looked at: a name swapped for a regular file meanwhile is not written.
        // (A connected socket is the connection's own file, never a regular one.)
        const bool socket = S_ISSOCK(t.st.st_mode);
        if (fstat(fd, &now) != 0 ||
            (socket ? S_ISREG(now.st_mode) : now.st_dev != t.st.st_dev || now.st_ino != t.st.st_ino)) {
            ::close(fd);
            why = "changed while it was being opened and is not written";
            return DeliverStatus::REFUSED;
        }
        bool ok = write_all(fd, text);
        int error = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (ok) return DeliverStatus::WRITTEN;
        why = "cannot be written (" + reason(error) + ")";
        return DeliverStatus::FAILED;
    }
    }
    return DeliverStatus::FAILED;
}

bool TXTREPLACE(const std::string& path, std::string_view text) {
    std::string why;
    return TXTDELIVER(path, text, why) == DeliverStatus::WRITTEN;
}

void TXTWRITE(FILE* file, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
}

void TXTCLOSE(FILE*& file) {
    if (!file) return;
    std::erase_if(open_inputs, [file](const OpenInput& in) { return in.file == file; });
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

// Why the last OUTOPEN or OUTCONTINUE could not connect the unit, when it knows more than that it failed.
static std::string out_why;

// The process that holds an advisory lock on the file (from the system's table of locks), 0 when not known.
static long lock_holder(const struct stat& st) {
    FILE* f = std::fopen("/proc/locks", "r");
    if (!f) return 0;
    long holder = 0;
    char line[256];
    while (holder == 0 && std::fgets(line, sizeof line, f)) {
        char type[16], mode[16], access[16], dev[64];
        long pid = 0;
        unsigned long long inode = 0;
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the device in hex, the inode in decimal after it
        if (std::sscanf(line, "%*[^:]: %15s %15s %15s %ld %63[^ ]", type, mode, access, &pid, dev) != 5) continue;
        const char* last = std::strrchr(dev, ':');
        if (!last || std::strcmp(type, "FLOCK") != 0 || pid == getpid()) continue;
        inode = std::strtoull(last + 1, nullptr, 10);
        if (inode == static_cast<unsigned long long>(st.st_ino)) holder = pid;
    }
    std::fclose(f);
    return holder;
}

// Takes this run's lock of an output file, so that two runs never write one file at once; false, with the reason
// (and the other process where the system tells it), when another run holds it.
static bool lock_output(int fd, const struct stat& st) {
    out_why.clear();
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;  // a file system without locks: written as before
        const long pid = lock_holder(st);
        out_why = "IS IN USE BY ANOTHER RUN" + (pid > 0 ? " (PROCESS " + std::to_string(pid) + ")" : std::string());
        return false;
    }
    return true;
}

// Opens a file for the output unit: from its beginning with OUTMARK as its first line, or (append) after its old
// lines. False when it cannot be opened.
static bool open_file(const std::string& path, bool append, Dest& d) {
    // Not emptied on opening: only once this run holds the file's lock, so that a file another run is writing is
    // left whole.
    const int flags = O_CREAT | O_CLOEXEC | (append ? O_RDWR | O_APPEND : O_WRONLY);
    d.fd = ::open(path.c_str(), flags, 0666);
    if (d.fd < 0) {
        out_why.clear();
        return false;
    }
    struct stat st;
    d.regular = fstat(d.fd, &st) == 0 && S_ISREG(st.st_mode);
    // The file the unit writes already: this run's own lock is on the other descriptor, so that one goes first.
    struct stat cur;
    if (d.regular && out_fd >= 0 && fstat(out_fd, &cur) == 0 && cur.st_dev == st.st_dev && cur.st_ino == st.st_ino)
        OUTCLOSE();
    if (d.regular && !lock_output(d.fd, st)) {
        close_dest(d);
        return false;
    }
    if (d.regular && !append && ftruncate(d.fd, 0) != 0) {
        out_why.clear();
        close_dest(d);
        return false;
    }
    if (d.regular && !append) st.st_size = 0;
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

const std::string& OUTWHY() { return out_why; }

bool OUTOPEN(const std::string& name) {
    // The old destination stays connected until the new one is open.
    out_why.clear();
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
    out_why.clear();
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
    } else if (out_fd >= 0)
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
