// A chart as a PNG image: the SVG rasterised by rsvg-convert, run directly (no shell) on a temporary copy of it.
#include "cli/diagram.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/session.h"

namespace cli {

namespace {

constexpr const char* RASTERISER = "rsvg-convert";
constexpr int NOT_FOUND = 127;  // the child's status when the program cannot be started

// The SVG in a new private file of the temporary folder; its name, or "" when none can be written.
std::string svg_file(const std::string& svg) {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir && *dir ? dir : "/tmp") + "/veldoran-XXXXXX.svg";
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) return "";
    size_t done = 0;
    while (done < svg.size()) {
        const ssize_t n = ::write(fd, svg.data() + done, svg.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 || done < svg.size()) {
        unlink(name.c_str());
        return "";
    }
    return name;
}

// Runs the rasteriser on a file with its output on a pipe; the PNG it wrote and its exit status.
int rasterise(const std::string& svgname, std::string& png) {
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid < 0) {
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return -1;
    }
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, STDIN_FILENO);
        // "--" ends the options: a temporary folder whose name begins with "-" is still a file name.
        const char* argv[] = {RASTERISER, "--format", "png", "--", svgname.c_str(), nullptr};
        execvp(RASTERISER, const_cast<char* const*>(argv));
        _exit(NOT_FOUND);
    }
    ::close(pipefd[1]);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(pipefd[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        png.append(buf, static_cast<size_t>(n));
    }
    ::close(pipefd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool WANTSPNG(const std::string& output) {
    if (output.size() < 4) return false;
    std::string ext = output.substr(output.size() - 4);
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext == ".png";
}

std::string svg_to_png(const std::string& svg) {
    const std::string name = svg_file(svg);
    if (name.empty()) throw Failure{"cannot write a temporary file for the PNG image", 1};
    std::string png;
    const int status = rasterise(name, png);
    unlink(name.c_str());
    if (status == NOT_FOUND && png.empty())
        throw Failure{std::string("PNG output needs ") + RASTERISER + " (Debian package librsvg2-bin); install it or "
                      "write an .svg file", 1};
    if (status != 0 || png.empty()) throw Failure{std::string(RASTERISER) + " could not make the PNG image", 1};
    return png;
}

}  // namespace cli
