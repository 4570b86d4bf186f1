// The README's command-line examples, run as a reader would type them: each `$ veldoran ...` (or `$ printf ... |
// veldoran ...`) line of its command-line section through the built program, in a folder of its own, and the
// output lines the README shows under it compared with what the program prints.
#include "cli_helpers.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace clitest;

namespace {

// One example: its line in the README, the command after "$ ", and the output lines shown (up to a "..." line,
// which says that more follows).
struct Example {
    int line = 0;
    std::string command;
    std::vector<std::string> shown;
    bool more = false;
};

// The examples of the section that starts with heading `section` and ends at the next heading of its level.
std::vector<Example> examples(std::istream& in, const std::string& section) {
    std::vector<Example> found;
    bool inside = false;
    Example* open = nullptr;
    int n = 0;
    for (std::string l; std::getline(in, l);) {
        ++n;
        if (l.rfind("## ", 0) == 0) {
            inside = l == section;
            open = nullptr;
            continue;
        }
        if (!inside) continue;
        if (l.rfind("    $ ", 0) == 0) {
            found.push_back({n, l.substr(6), {}, false});
            open = &found.back();
        } else if (open && l.rfind("    ", 0) == 0 && !open->more) {
            const std::string text = l.substr(4);
            if (text == "...")
                open->more = true;
            else
                open->shown.push_back(text);
        } else {
            open = nullptr;
        }
    }
    return found;
}

// Why an example is not run ("" when it is): the test writes only in its own folder and needs no optional tool.
std::string left_out(const Example& e) {
    const struct {
        const char* part;
        const char* reason;
    } rules[] = {
        {"--output", "it writes a file"},
        {">", "it writes a file"},
        {".png", "it needs rsvg-convert"},
        {".pdf", "it needs rsvg-convert"},
    };
    for (const auto& r : rules)
        if (e.command.find(r.part) != std::string::npos) return r.reason;
    if (e.command.find("veldoran ") == std::string::npos) return "it does not run veldoran";
    return "";
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

}  // namespace

TEST(Readme, CommandLineExamplesPrintWhatTheyShow) {
    std::ifstream readme(std::string(VELD_SOURCE_DIR) + "README.md");
    if (!readme) GTEST_SKIP() << "no README.md in the source folder";
    const std::vector<Example> all = examples(readme, "## The command line");
    ASSERT_GE(all.size(), 5u) << "the README's command-line section has lost its examples";
    int ran = 0;
    for (const Example& e : all) {
        SCOPED_TRACE("README.md:" + std::to_string(e.line) + ": " + e.command);
        const std::string why = left_out(e);
        if (!why.empty()) {
            std::printf("left out README.md:%d (%s): %s\n", e.line, why.c_str(), e.command.c_str());
            continue;
        }
        TempDir tmp(false);
        const std::string& dir = tmp.path();
        std::filesystem::create_symlink(VELD_BINARY, dir + "/veldoran");
        std::ofstream(dir + "/example.sh") << e.command << "\n";
        std::ofstream(dir + "/input").flush();  // an empty standard input
        const std::string cmd = "cd '" + dir + "' && PATH=\"$PWD:$PATH\" sh example.sh < input > out 2> err";
        const int rc = std::system(cmd.c_str());
        const int status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        EXPECT_TRUE(status == 0 || status == 1) << status << ": " << slurp(dir + "/err");
        const std::vector<std::string> printed = lines_of(slurp(dir + "/out"));
        ASSERT_FALSE(e.shown.empty()) << "an example without its output";
        if (e.more)
            EXPECT_GE(printed.size(), e.shown.size());
        else
            EXPECT_EQ(printed.size(), e.shown.size());
        for (size_t k = 0; k < e.shown.size() && k < printed.size(); ++k)
            EXPECT_EQ(printed[k], e.shown[k]) << "output line " << k + 1;
        ++ran;
    }
    EXPECT_GE(ran, 5);
}
