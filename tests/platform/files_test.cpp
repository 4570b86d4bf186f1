#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/tempdir.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

int chmod_x(const char* p) { return chmod(p, 0755); }

class Files : public ::testing::Test {
  protected:
    TempDir tmp;
    const std::string& dir = tmp.path();
    void TearDown() override { OUTCLOSE(); }
};

TEST_F(Files, OutputUnitOverwritesAFileAndKeepsEveryLineOnClose) {
    std::ofstream("report.txt") << "old contents\n";
    ASSERT_TRUE(OUTOPEN("report.txt"));
    OUTWRITE("first");
    OUTWRITE("");
    OUTWRITE("third");
    OUTCLOSE();
    EXPECT_EQ(slurp("report.txt"), "# VELDORAN output\nfirst\n\nthird\n");  // the mark of this program's output first
    OUTWRITE("after close");                                                // discarded, no crash
    EXPECT_EQ(slurp("report.txt"), "# VELDORAN output\nfirst\n\nthird\n");
}

TEST_F(Files, NullDeviceNamesWriteNothingAnywhere) {
    for (const char* name : {"nul", "NUL"}) {
        ASSERT_TRUE(OUTOPEN(name));
        OUTWRITE("discarded");
        OUTCLOSE();
        EXPECT_NE(access(name, F_OK), 0) << name;
    }
    // Other spellings are ordinary file names.
    ASSERT_TRUE(OUTOPEN("Nul"));
    OUTWRITE("kept");
    OUTCLOSE();
    EXPECT_EQ(slurp("Nul"), "# VELDORAN output\nkept\n");
}

TEST_F(Files, PrinterWithoutASpoolerWritesPrnTxt) {
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    setenv("PATH", dir.c_str(), 1);  // no lpr, no lp
    ASSERT_TRUE(OUTOPEN("prn"));
    OUTWRITE("to the printer");
    OUTCLOSE();
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(slurp("prn.txt"), "to the printer\n");
}

TEST_F(Files, PrinterPipesThroughTheSpooler) {
    // A stand-in spooler on the search path receives the lines on its standard input.
    std::ofstream("lpr") << "#!/bin/sh\ncat > '" << dir << "/spooled'\n";
    ASSERT_EQ(chmod_x("lpr"), 0);
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    setenv("PATH", (dir + ":" + saved).c_str(), 1);
    ASSERT_TRUE(OUTOPEN("prn"));
    OUTWRITE("line 1");
    OUTWRITE("line 2");
    OUTCLOSE();
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(slurp("spooled"), "line 1\nline 2\n");
    EXPECT_NE(access("prn.txt", F_OK), 0);
}

TEST_F(Files, UncreatableFileKeepsThePreviousDestination) {
    ASSERT_TRUE(OUTOPEN("first.txt"));
    OUTWRITE("one");
    EXPECT_FALSE(OUTOPEN("no/such/folder/out.txt"));
    OUTWRITE("two");
    OUTCLOSE();
    EXPECT_EQ(slurp("first.txt"), "# VELDORAN output\none\ntwo\n");
}

TEST_F(Files, ReconnectingTheSameFileStartsItAfresh) {
    ASSERT_TRUE(OUTOPEN("same.txt"));
    OUTWRITE("old run");
    ASSERT_TRUE(OUTOPEN("same.txt"));
    OUTWRITE("new run");
    OUTCLOSE();
    EXPECT_EQ(slurp("same.txt"), "# VELDORAN output\nnew run\n");
}

TEST_F(Files, OpeningPrefersTheExactNameThenAnyLetterCase) {
    std::ofstream("Co2") << "upper\n";
    FILE* f = TXTOPEN("CO2");
    ASSERT_NE(f, nullptr);
    std::string line;
    EXPECT_TRUE(TXTLINE(f, line));
    EXPECT_EQ(line, "upper");
    TXTCLOSE(f);
    EXPECT_EQ(f, nullptr);
    std::ofstream("CO2") << "exact\n";
    f = TXTOPEN("CO2");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(TXTLINE(f, line));
    EXPECT_EQ(line, "exact");
    TXTCLOSE(f);
    EXPECT_EQ(TXTOPEN("missing"), nullptr);
    EXPECT_EQ(TXTOPEN(""), nullptr);
    EXPECT_EQ(TXTOPEN("."), nullptr);  // a folder is not a text file
}

TEST_F(Files, LinesWithoutTheirEndsAndTheLastLineWithoutOne) {
    std::ofstream("t") << "a\r\n\nlast";
    FILE* f = TXTOPEN("t");
    std::string line;
    ASSERT_TRUE(TXTLINE(f, line));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(TXTLINE(f, line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(TXTLINE(f, line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(TXTLINE(f, line));
    TXTCLOSE(f);
}

// A file is continued only when this program began it; anything else under the name is left as it was.
TEST_F(Files, ContinuingTakesOnlyAMissingFileOrThisProgramsOwn) {
    const std::string mark = std::string(OUTMARK) + "\n";
    std::ofstream("ours") << mark << "old line\n";
    std::ofstream("theirs") << "root:x:0:0\n";
    std::ofstream("empty");
    std::ofstream("late") << "first line\n" << mark;  // the mark, but not first
    std::ofstream("cut") << mark << "a line cut sh";
    mkdir("folder", 0755);
    ASSERT_EQ(symlink("nowhere/at/all", "dangling"), 0);
    ASSERT_EQ(symlink("ours", "link-to-ours"), 0);
    struct {
        const char* name;
        OutContinue how;
        const char* after;  // the file afterwards
    } cases[] = {
        {"ours", OutContinue::CONTINUED, "old line\nnew line\n"},
        {"link-to-ours", OutContinue::CONTINUED, "old line\nnew line\n"},
        {"cut", OutContinue::CONTINUED, "a line cut sh\nnew line\n"},  // the new line on a line of its own
        {"missing", OutContinue::STARTED, "new line\n"},
        {"theirs", OutContinue::FOREIGN, nullptr},
        {"empty", OutContinue::FOREIGN, nullptr},
        {"late", OutContinue::FOREIGN, nullptr},
        {"folder", OutContinue::FOREIGN, nullptr},
        {"dangling", OutContinue::FOREIGN, nullptr},
        {"no/such/folder/x", OutContinue::FAILED, nullptr},
    };
    for (const auto& c : cases) {
        std::ofstream("ours") << mark << "old line\n";
        const bool folder = std::string(c.name) == "folder";
        const std::string before = folder ? "" : slurp(c.name);
        ASSERT_TRUE(OUTOPEN("nul"));
        EXPECT_EQ(OUTCONTINUE(c.name), c.how) << c.name;
        OUTWRITE("new line");
        EXPECT_EQ(OUTDEST(), c.after ? c.name : "nul") << c.name;
        OUTCLOSE();
        if (!folder) {
            EXPECT_EQ(slurp(c.name), c.after ? mark + c.after : before) << c.name;
        }
    }
    EXPECT_NE(access("nowhere", F_OK), 0);  // the link was not followed to create anything
    EXPECT_EQ(OUTCONTINUE("nul"), OutContinue::STARTED);
    EXPECT_EQ(OUTDEST(), "nul");
}

TEST_F(Files, SameFileReadOnlyAndTheFirstLine) {
    std::ofstream("a") << "first\r\nsecond\n";
    std::ofstream("ro") << "x\n";
    ASSERT_EQ(chmod("ro", 0444), 0);
    mkdir("sub", 0755);
    EXPECT_TRUE(SAMEFILE("a", "./a"));
    EXPECT_TRUE(SAMEFILE("a", "sub/../a"));
    EXPECT_TRUE(SAMEFILE("missing", "./missing"));  // no such file: the names decide
    EXPECT_FALSE(SAMEFILE("a", "ro"));
    EXPECT_FALSE(SAMEFILE("a", "missing"));
    EXPECT_FALSE(SAMEFILE("", ""));
    EXPECT_TRUE(READONLY("ro"));  // whoever runs the program
    EXPECT_FALSE(READONLY("a"));
    EXPECT_FALSE(READONLY("missing"));
    std::string line;
    EXPECT_TRUE(FIRSTLINE("a", line));
    EXPECT_EQ(line, "first");
    EXPECT_FALSE(FIRSTLINE("missing", line));
    EXPECT_FALSE(FIRSTLINE("sub", line));
}

TEST_F(Files, TheNamesANameMayMean) {
    for (const char* name : {"Water", "WATER", "water"}) std::ofstream(name) << name << "\n";
    EXPECT_EQ(TXTNAMES("water"), (std::vector<std::string>{"water", "WATER", "Water"}));
    EXPECT_EQ(TXTNAMES("wAtEr"), (std::vector<std::string>{"WATER", "Water", "water"}));
    EXPECT_EQ(TXTNAMES("./Water"), (std::vector<std::string>{"./Water", "./WATER", "./water"}));
    EXPECT_TRUE(TXTNAMES("steam").empty());
}

TEST_F(Files, DeletingAFile) {
    std::ofstream("gone") << "x\n";
    EXPECT_TRUE(FILEDEL("gone"));
    EXPECT_NE(access("gone", F_OK), 0);
    EXPECT_TRUE(FILEDEL("never-there"));  // nothing left to delete
    mkdir("folder", 0755);
    EXPECT_TRUE(FILEDEL("folder"));  // no file of that name; the folder stays
    EXPECT_EQ(access("folder", F_OK), 0);
}

mode_t mode_of(const char* p) {
    struct stat st;
    return stat(p, &st) == 0 ? st.st_mode & 07777 : 0;
}

// The folder holds only the named entries: no temporary file is left beside a replaced one.
std::vector<std::string> entries() {
    std::vector<std::string> names;
    if (DIR* d = opendir(".")) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Files, ReplacingKeepsTheOldFilesPermissions) {
    std::ofstream("conf.sav") << "old\n";
    ASSERT_EQ(chmod("conf.sav", 0600), 0);
    ASSERT_TRUE(TXTREPLACE("conf.sav", "new\n"));
    EXPECT_EQ(slurp("conf.sav"), "new\n");
    EXPECT_EQ(mode_of("conf.sav"), 0600u);
    ASSERT_EQ(chmod("conf.sav", 0640), 0);
    ASSERT_TRUE(TXTREPLACE("conf.sav", "again\n"));
    EXPECT_EQ(mode_of("conf.sav"), 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"conf.sav"});
}

TEST_F(Files, ReplacingThroughALinkKeepsTheLinkAndUpdatesItsTarget) {
    mkdir("real", 0755);
    std::ofstream("real/conf.sav") << "old\n";
    ASSERT_EQ(chmod("real/conf.sav", 0600), 0);
    ASSERT_EQ(symlink("real/conf.sav", "link.sav"), 0);   // relative to the link's folder
    ASSERT_EQ(symlink("../link.sav", "real/up.sav"), 0);  // a link to that link, relative to its own folder
    ASSERT_TRUE(TXTREPLACE("link.sav", "first\n"));
    struct stat st;
    ASSERT_EQ(lstat("link.sav", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(slurp("real/conf.sav"), "first\n");
    EXPECT_EQ(mode_of("real/conf.sav"), 0600u);
    ASSERT_TRUE(TXTREPLACE("real/up.sav", "second\n"));
    ASSERT_EQ(lstat("real/up.sav", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(slurp("real/conf.sav"), "second\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.sav", "real"}));
}

TEST_F(Files, ReplacingANewFileCreatesItWithTheDefaultPermissions) {
    const mode_t mask = umask(022);
    ASSERT_TRUE(TXTREPLACE("fresh.txt", "line\n"));
    umask(mask);
    EXPECT_EQ(slurp("fresh.txt"), "line\n");
    EXPECT_EQ(mode_of("fresh.txt"), 0644u);
    EXPECT_FALSE(TXTREPLACE("no-such-folder/fresh.txt", "line\n"));
    EXPECT_EQ(entries(), std::vector<std::string>{"fresh.txt"});
}

// A stop in the middle of reading files closes them, and with a hook in place the process goes on from the hook.
TEST_F(Files, StopClosesTheFilesBeingReadAndCallsTheHook) {
    std::ofstream("a") << "a\n";
    std::ofstream("b") << "b\n";
    FILE* a = TXTOPEN("a");
    FILE* b = TXTOPEN("b");
    ASSERT_TRUE(a && b);
    const int fa = fileno(a);
    TXTCLOSE(b);  // closed already: not closed twice
    ASSERT_TRUE(OUTOPEN("out.txt"));
    OUTWRITE("kept");
    FILE* sink = std::tmpfile();
    SETSCREEN(sink);
    STOPHOOK([] { throw 7; });
    int caught = 0;
    try {
        STOPRUN(" *** STOPPED ***");
    } catch (int n) {
        caught = n;
    }
    STOPHOOK(nullptr);
    SETSCREEN(stdout);
    std::fclose(sink);
    EXPECT_EQ(caught, 7);
    EXPECT_EQ(fcntl(fa, F_GETFD), -1);
    EXPECT_EQ(slurp("out.txt"), std::string(OUTMARK) + "\nkept\n");
}

TEST(FileNames, ControlCharactersAndLengthAreRefused) {
    const std::string long81(81, 'x');
    const struct {
        std::string name;
        const char* fault;  // nullptr: the name may be used
    } cases[] = {
        {"out.txt", nullptr},
        {std::string(80, 'y'), nullptr},
        {"dir with blank/r\xc3\xa9sultat", nullptr},  // letters beyond ASCII are not control characters
        {"a\x1b[2Jb", "HOLDS A CONTROL CHARACTER"},
        {"bell\x07", "HOLDS A CONTROL CHARACTER"},
        {"tab\there", "HOLDS A CONTROL CHARACTER"},
        {"del\x7f", "HOLDS A CONTROL CHARACTER"},
        {std::string("nul\0x", 5), "HOLDS A CONTROL CHARACTER"},
        {long81, "IS LONGER THAN 80 CHARACTERS"},
    };
    for (const auto& c : cases) {
        const std::string fault = NAMEFAULT(c.name);
        if (!c.fault) {
            EXPECT_EQ(fault, "") << c.name;
            continue;
        }
        EXPECT_EQ(fault.rfind(" *** FILE NAME ", 0), 0u) << c.name;
        EXPECT_NE(fault.find(std::string(c.fault) + " ***"), std::string::npos) << fault;
        EXPECT_LE(fault.size(), 100u) << "a long name is shown shortened";
    }
}

}  // namespace
