// A chart as a PNG image or a PDF document: the SVG converted by rsvg-convert, run directly (no shell) on a
// temporary copy of it.
#include "cli/diagram.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/session.h"
#include "platform/files.h"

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

// Runs the converter on a file with its output on a pipe; what it wrote and its exit status.
int rasterise(const std::string& svgname, const char* format, std::string& png) {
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
        const char* argv[] = {RASTERISER, "--format", format, "--", svgname.c_str(), nullptr};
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

ChartFormat chart_format(const std::string& output) {
    if (ISSTDOUT(output)) return ChartFormat::SVG;
    const size_t dot = output.find_last_of("./");
    std::string ext = dot == std::string::npos || output[dot] == '/' ? "" : output.substr(dot);
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == ".svg") return ChartFormat::SVG;
    if (ext == ".png") return ChartFormat::PNG;
    if (ext == ".pdf") return ChartFormat::PDF;
    throw Failure{"output file " + output + ": a chart is written as .svg, .png or .pdf, chosen by the name's ending"};
}

std::string svg_convert(const std::string& svg, ChartFormat f) {
    if (f == ChartFormat::SVG) return svg;
    const bool pdf = f == ChartFormat::PDF;
    const std::string what = pdf ? "PDF document" : "PNG image";
    const std::string name = svg_file(svg);
    if (name.empty()) throw Failure{"cannot write a temporary file for the " + what, 1};
    std::string out;
    const int status = rasterise(name, pdf ? "pdf" : "png", out);
    unlink(name.c_str());
    if (status == NOT_FOUND && out.empty())
        throw Failure{std::string(pdf ? "PDF" : "PNG") + " output needs " + RASTERISER +
                          " (Debian package librsvg2-bin); install it or write an .svg file",
                      1};
    if (status != 0 || out.empty()) throw Failure{std::string(RASTERISER) + " could not make the " + what, 1};
    return out;
}

}  // namespace cli
