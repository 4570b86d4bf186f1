// A fresh folder for one test, made the current directory while the test runs and removed after it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

inline std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempDir {
  public:
    explicit TempDir(bool enter = true) : enter_(enter) {
        char tmpl[] = "/tmp/veldtest.XXXXXX";
        dir_ = mkdtemp(tmpl);
        char buf[4096];
        cwd_ = getcwd(buf, sizeof buf) ? buf : ".";
        if (enter_ && chdir(dir_.c_str()) != 0) dir_.clear();
    }
    ~TempDir() {
        if (enter_) (void)!chdir(cwd_.c_str());
        if (!dir_.empty()) (void)!std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir_; }
    // Writes a file below the folder.
    void put(const std::string& rel, const std::string& text) const { std::ofstream(dir_ + "/" + rel) << text; }

  private:
    bool enter_;
    std::string dir_, cwd_;
};

// Runs the program in `dir` with `input` as its keyboard; returns its exit status (-1 when it did not exit) and
// what it wrote to the screen.
inline int run_program(const std::string& dir, const std::string& input, std::string& screen) {
    std::ofstream(dir + "/input") << input;
    const std::string cmd = "cd '" + dir + "' && '" + VELD_BINARY + "' < input > screen 2>&1";
    const int rc = std::system(cmd.c_str());
    screen = slurp(dir + "/screen");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}
