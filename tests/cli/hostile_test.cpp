// The command line against what users and scripts hand it by accident: output names that are not plain files,
// blank lines of every kind of blank, chart ranges and table steps that have no end, a reference file that needs a
// fluid it cannot find, a file-size limit, lines of megabytes, and two runs that want one output file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../support/child.h"
#include "../support/tempdir.h"
#include "cli_helpers.h"

namespace {

struct Outcome {
    int status = -1;  // the exit status, 128 + the signal for a run killed by one, -1 when it had to be stopped
    std::string out, err;
};

// Runs `veldoran ARGS` in `dir` as a child process with `input` on its standard input, optionally under a limit on
// the size of the files it writes, and with the standard input held open (never at its end) when `hold` is set.
// A run that has not ended after `patience` seconds is killed (a hang is a fault, whatever the machine's speed).
Outcome run_in(const std::string& dir, const std::vector<std::string>& args, const std::string& input = "",
               rlim_t fsize = RLIM_INFINITY, bool hold = false, int patience = 60) {
    int in[2];
    if (pipe(in) != 0) return {};
    const std::string out_path = dir + "/.out", err_path = dir + "/.err";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        close(in[0]);
        close(in[1]);
        const int o = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(o, STDOUT_FILENO);
        dup2(e, STDERR_FILENO);
        const struct rlimit limit = {fsize, fsize};
        if (chdir(dir.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        std::signal(SIGXFSZ, SIG_DFL);  // the program must set its own disposition
        std::vector<const char*> argv{VELD_BINARY};
        for (const std::string& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        execv(VELD_BINARY, const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(in[0]);
    if (!input.empty()) (void)!write(in[1], input.data(), input.size());
    if (!hold) close(in[1]);
    Outcome r;
    int st = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(patience);
    while (waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            st = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (hold) close(in[1]);
    r.status = st == -1 ? -1 : WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.out = slurp(out_path);
    r.err = slurp(err_path);
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    return r;
}

const std::vector<std::string> POINT = {"point", "Water", "P,T", "0.1", "300"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// The one result row of POINT: water at 0.1 MPa and 300 K, a compressed liquid of about 55.3 mol/dm3.
void expect_point_rows(const std::string& text, const std::string& where) {
    const auto rows = clitest::csv_rows(text);
    ASSERT_EQ(rows.size(), 1u) << where << ": " << text;
    EXPECT_NEAR(clitest::num(rows[0], "D [mol/dm3]"), 55.3, 0.1) << where;
}

bool is_kind(const std::string& path, mode_t kind) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Hostile : public ::testing::Test {
  protected:
    TempDir tmp{false};
    const std::string& dir = tmp.path();
    std::string at(const std::string& name) const { return dir + "/" + name; }
};

// Names that are not a plain file of the user's: each refused with its reason and status 2, nothing touched.
TEST_F(Hostile, OutputToWhatIsNotTheUsersFileIsRefusedAndLeftAlone) {
    tmp.put("ro.csv", "read-only\n");
    ASSERT_EQ(chmod(at("ro.csv").c_str(), 0444), 0);
    tmp.put("linked.csv", "two names\n");
    ASSERT_EQ(link(at("linked.csv").c_str(), at("other-name.csv").c_str()), 0);
    ASSERT_EQ(mkdir(at("folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("nowhere.csv", at("dangling.csv").c_str()), 0);
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink("pipe", at("to-pipe").c_str()), 0);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"ro.csv", "is read-only"},
        {"linked.csv", "has 1 other name(s) (hard links) and is not replaced"},
        {"folder", "is a folder"},
        {"dangling.csv", "is a symbolic link to nothing"},
        {"to-pipe", "is a symbolic link to something other than a regular file"},
        {"no-such-folder/x.csv", "is in a folder that does not exist"},
    };
    const std::vector<std::string> before = entries(dir);
    for (const auto& c : cases) {
        const Outcome r = run_in(dir, with(POINT, {"--output", c.name}));
        EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(std::string("output file ") + c.name + " " + c.why), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.name;
    }
    EXPECT_EQ(entries(dir), before);  // no file made, none replaced, no temporary one left
    EXPECT_EQ(slurp(at("ro.csv")), "read-only\n");
    EXPECT_EQ(slurp(at("other-name.csv")), "two names\n");
    EXPECT_TRUE(is_kind(at("pipe"), S_IFIFO));
    if (geteuid() == 0) {
        // A link in the user's folder to a file of another user: not followed, even by root.
        tmp.put("theirs.csv", "theirs\n");
        ASSERT_EQ(chown(at("theirs.csv").c_str(), 65534, 65534), 0);
        ASSERT_EQ(symlink("theirs.csv", at("to-theirs").c_str()), 0);
        const Outcome r = run_in(dir, with(POINT, {"--output", "to-theirs"}));
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("is a symbolic link to a file of another user"), std::string::npos) << r.err;
        EXPECT_EQ(slurp(at("theirs.csv")), "theirs\n");
    }
}

// "-" is the standard output (the program maps the name, and /dev/stdout's, without opening a file; a test names
// no system file, so only "-" is run here).
TEST_F(Hostile, DashIsTheStandardOutput) {
    for (const char* name : {"-"}) {
        const Outcome r = run_in(dir, with(POINT, {"--output", name}));
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        expect_point_rows(r.out, name);
    }
    EXPECT_EQ(entries(dir), std::vector<std::string>{});  // no file named "-"
}

// A FIFO is written as it is: its reader gets the rows, and it stays a FIFO.
TEST_F(Hostile, AFifoIsWrittenToItsReader) {
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] {
        const int fd = ::open(at("pipe").c_str(), O_RDONLY);
        char buf[4096];
        for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
        if (fd >= 0) close(fd);
    });
    const Outcome r = run_in(dir, with(POINT, {"--output", "pipe"}));
    reader.join();
    EXPECT_EQ(r.status, 0) << r.err;
    expect_point_rows(got, "fifo");
    EXPECT_TRUE(is_kind(at("pipe"), S_IFIFO));
    EXPECT_EQ(entries(dir), std::vector<std::string>{"pipe"});
}

// A listening socket is connected to and written; it stays a socket.
TEST_F(Hostile, ASocketIsConnectedToAndWritten) {
    const std::string path = at("sock");
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) GTEST_SKIP() << "the temporary folder's path is too long for a socket";
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(s, 1), 0);
    std::string got;
    std::thread reader([&] {
        const int c = accept(s, nullptr, nullptr);
        char buf[4096];
        for (ssize_t n; c >= 0 && (n = read(c, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
        if (c >= 0) close(c);
    });
    const Outcome r = run_in(dir, with(POINT, {"--output", "sock"}));
    reader.join();
    close(s);
    EXPECT_EQ(r.status, 0) << r.err;
    expect_point_rows(got, "socket");
    EXPECT_TRUE(is_kind(path, S_IFSOCK));
}

// A character device node the test makes itself (the null device's numbers, in the private folder): written
// directly, still a device afterwards. Making a node needs the privilege to; without it the case is skipped.
TEST_F(Hostile, ADeviceNodeStaysADevice) {
    if (mknod(at("mynull").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this test may not create a device node here (" << std::strerror(errno) << ")";
    const Outcome r = run_in(dir, with(POINT, {"--output", "mynull"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(is_kind(at("mynull"), S_IFCHR));
    EXPECT_EQ(entries(dir), std::vector<std::string>{"mynull"});
}

// A writable file, or a link to one of the user's own, is replaced whole; the link stays a link.
TEST_F(Hostile, TheUsersOwnFileIsReplacedAlsoThroughALink) {
    tmp.put("real.csv", "old\n");
    ASSERT_EQ(symlink("real.csv", at("link.csv").c_str()), 0);
    Outcome r = run_in(dir, with(POINT, {"--output", "link.csv"}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(is_kind(at("link.csv"), S_IFLNK));
    expect_point_rows(slurp(at("real.csv")), "through the link");
    r = run_in(dir, with(POINT, {"--output", "new.csv"}));
    EXPECT_EQ(r.status, 0) << r.err;
    expect_point_rows(slurp(at("new.csv")), "a new file");
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"link.csv", "new.csv", "real.csv"}));
}

// Under a file-size limit the write fails with the system's reason, not a signal, and leaves no temporary file;
// an earlier file of that name keeps what it held.
TEST_F(Hostile, AFileSizeLimitIsAWriteErrorWithItsReason) {
    tmp.put("big.csv", "earlier results\n");
    const Outcome r = run_in(dir, {"table", "Water", "PT", "1", "300", "400", "1", "--output", "big.csv"}, "", 2000);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("output file big.csv cannot be written (File too large)"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(at("big.csv")), "earlier results\n");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"big.csv"});
}

// Blank lines of any blanks (vertical tab, form feed, carriage returns) are blank lines, before a header or not.
TEST_F(Hostile, BatchLinesOfAnyBlanksAreBlank) {
    const struct {
        const char* input;
        size_t rows;
    } cases[] = {
        {"\v\n", 0},         {"\f\n", 0}, {"\r\r\n", 0}, {" \t\v\f\r\n0.1 300\n", 1}, {"\v\n\f\nP,T\n0.1,300\n", 1},
        {",\n0.1,300\n", 1},
    };
    for (const auto& c : cases) {
        const Outcome r = run_in(dir, {"batch", "Water", "P,T"}, c.input);
        EXPECT_EQ(r.status, 0) << clitest::arg(c.rows) << " " << r.err;
        const auto rows = clitest::csv_rows(r.out);
        EXPECT_EQ(rows.size(), c.rows) << r.out;
        for (const auto& row : rows) EXPECT_NEAR(clitest::num(row, "D [mol/dm3]"), 55.3, 0.1);
    }
}

// A line longer than the limit is refused with its number, without being kept whole; the next line is read.
TEST_F(Hostile, ABatchLineOfMegabytesIsRefusedWithItsNumber) {
    const std::string input = "0.1 300\n" + std::string(3u << 20, '1') + "\n0.1 300\n";
    const Outcome r = run_in(dir, {"batch", "Water", "P,T"}, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2: longer than 1048576 characters, not read"), std::string::npos) << r.err;
    const auto rows = clitest::csv_rows(r.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].at("line"), "2");
    EXPECT_TRUE(rows[1].at("D [mol/dm3]").empty());
    EXPECT_NEAR(clitest::num(rows[2], "D [mol/dm3]"), 55.3, 0.1);
}

// A reference file with a record of megabytes stops with the line's number, not with its memory.
TEST_F(Hostile, AReferenceFileLineOfMegabytesStopsTheRun) {
    std::ifstream in(std::string(VELD_SOURCE_DIR) + "fluids/Nitrogen");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(text.empty());
    const size_t second = text.find('\n') + 1;
    text.insert(second, std::string(2u << 20, 'x') + "\n");
    tmp.put("Long", text);
    const Outcome r = run_in(dir, {"point", "./Long", "P,T", "0.1", "300"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("LINE 2 OF ./Long IS LONGER THAN 1048576 CHARACTERS"), std::string::npos) << r.err;
}

// Chart ranges with no finite width, and isoline values that are no state: refused at once, never a hang or an
// exhausted memory.
TEST_F(Hostile, ChartRangesMustBeFiniteAndWide) {
    const struct {
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {{"ph", "--xrange", "5,inf"}, "a chart range must be finite numbers"},
        {{"ph", "--xrange", "5,1e999"}, "a chart range must be finite numbers"},
        {{"ph", "--xrange", "1000,1000.0000000000001"}, "at least 1e-9 of its values wide"},
        {{"pt", "--xrange", "0,1e-320"}, "at least 1e-9 of its values wide"},
        {{"pt", "--yrange", "nan,300"}, "a chart range must be finite numbers"},
        {{"pt", "--values", "0"}, "--values: density 0 mol/dm3 is not above zero"},
        {{"ph", "--values", "nan"}, "--values: temperature nan is not a finite number"},
        {{"ts", "--values", "-1"}, "--values: pressure -1 MPa is not above zero"},
    };
    for (const auto& c : cases) {
        const Outcome r = run_in(dir, with(with({"diagram", "Water"}, c.args), {"--output", "x.svg"}));
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[2] << ": " << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
    // Wide ranges of extreme values draw a chart, and quietly.
    for (const auto& args : std::vector<std::vector<std::string>>{{"pt", "--yrange", "2.2250738585072014e-308,300"},
                                                                  {"ts", "--yrange", "1e-300,1e300"}}) {
        const Outcome r = run_in(dir, with(with({"diagram", "Water"}, args), {"--output", "x.svg"}));
        EXPECT_EQ(r.status, 0) << args[2] << ": " << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(slurp(at("x.svg")).find("</svg>"), std::string::npos);
    }
}

// A chart computes many states that do not exist (a gap in a line): none of them is a message.
TEST_F(Hostile, ChartsAreQuiet) {
    for (const char* kind : {"ph", "ts", "pt", "pv"}) {
        const Outcome r = run_in(dir, {"diagram", "Water", kind, "--output", "x.svg"});
        EXPECT_EQ(r.status, 0) << kind;
        EXPECT_EQ(r.err, "") << kind;
    }
}

// The PNG converter gets its file after "--": a temporary folder whose name begins with "-" is a file name.
TEST_F(Hostile, ThePngConverterTakesItsFileAsAName) {
    if (std::system(("command -v rsvg-convert >'" + at("which") + "' 2>&1").c_str()) != 0)
        GTEST_SKIP() << "rsvg-convert is not installed";
    ASSERT_EQ(mkdir(at("-tmp").c_str(), 0700), 0);
    const std::string cmd =
        "cd '" + dir + "' && TMPDIR=-tmp '" + VELD_BINARY + "' diagram Water ph --output x.png 2>err";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(at("err"));
    EXPECT_EQ(slurp(at("x.png")).substr(1, 3), "PNG");
}

// A step too small for the range: the row count is worked out first and refused over the limit, for every kind of
// table; --max-rows raises the limit.
TEST_F(Hostile, TablesOfTooManyRowsAreRefusedBeforeAnyWork) {
    const std::vector<std::vector<std::string>> cases = {
        {"TSAT", "0", "400", "1e-300"},     {"PT", "1", "300", "400", "1e-9"}, {"TP", "300", "0", "10", "1e-300"},
        {"DT", "50", "0", "400", "1e-300"}, {"ST", "5", "0", "400", "1e-300"}, {"PSAT", "0", "1", "1e-300"},
        {"MELT", "0", "400", "1e-300"},     {"Q", "0.5", "0", "1", "1e-300"},  {"HP", "20000", "0", "1", "1e-300"},
    };
    for (const auto& c : cases) {
        const Outcome r = run_in(dir, with({"table", "Water"}, c));
        EXPECT_EQ(r.status, 1) << c[0] << ": " << r.err;
        EXPECT_NE(r.err.find("ROWS, MORE THAN THE LIMIT OF 1000000: TAKE A LARGER STEP"), std::string::npos)
            << c[0] << ": " << r.err;
        EXPECT_EQ(r.out, "") << c[0];
    }
    const Outcome factor =
        run_in(dir, {"table", "Water", "TP", "300", "0.001", "10", "1.0000000000000002", "--multiply"});
    EXPECT_EQ(factor.status, 1);
    EXPECT_NE(factor.err.find("MORE THAN THE LIMIT"), std::string::npos) << factor.err;
    // 1,000,001 grid temperatures from 300 to 400 K: one over the limit, taken with a higher one.
    const std::vector<std::string> fine = {"table", "Water", "PT", "1", "300", "400", "1e-4", "--props", "T"};
    EXPECT_EQ(run_in(dir, fine).status, 1);
    const Outcome raised = run_in(dir, with(fine, {"--max-rows", "2000000"}));
    EXPECT_EQ(raised.status, 0) << raised.err;
    // The header, the grid, and the end itself where the summed steps fall a rounding short of it.
    EXPECT_GE(std::count(raised.out.begin(), raised.out.end(), '\n'), 1 + 1000001);
    EXPECT_LE(std::count(raised.out.begin(), raised.out.end(), '\n'), 1 + 1000002);
}

// A start far below the range with a fine step (some 3e12 steps below water's triple point): the first row is
// found directly, and the rows are the grid values within the range.
TEST_F(Hostile, TheFirstRowIsFoundWithoutWalkingTheGridBelowTheRange) {
    const Outcome r = run_in(dir, {"table", "Water", "TSAT", "0", "273.16000001", "1e-10", "--props", "T"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = clitest::csv_rows(r.out);
    // The saturated liquid and vapour at the lowest temperature, then at the grid values up to the end: some 100,
    // fewer where the summed steps of 1e-10 K round to the 6e-14 K resolution of 273 K.
    ASSERT_GE(rows.size(), 2u * 90);
    EXPECT_LE(rows.size(), 2u * 102);
    EXPECT_EQ(clitest::num(rows.front(), "T [K]"), 273.16);
    for (size_t k = 2; k < rows.size(); ++k) {
        EXPECT_GT(clitest::num(rows[k], "T [K]"), 273.16) << k;
        EXPECT_LE(clitest::num(rows[k], "T [K]"), 273.16000001) << k;
    }
}

// The interactive tables menu refuses such a range the same way, and the run goes on.
TEST_F(Hostile, TheTablesMenuRefusesTooManyRows) {
    // nul, no configuration, water; calculate / tables / isobar at 1 MPa from 300 to 400 K by 1e-9 K; exit.
    std::string screen;
    const int status = run_program(dir, "nul\n\nWater\n1\n2\n1\n1\n300 400 1e-9\n\n0\n0\n5\n", screen);
    EXPECT_NE(screen.find("MORE THAN THE LIMIT OF 1000000"), std::string::npos) << screen;
    EXPECT_NE(status, -1);
}

// A reference file that needs a reference fluid nobody can find: the command fails with status 1 at once, even
// with a standard input that stays open, and never takes input lines for file names.
TEST_F(Hostile, AMissingReferenceFluidEndsTheCommandWithoutAPrompt) {
    std::ifstream in(std::string(VELD_SOURCE_DIR) + "fluids/R11");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (size_t at = text.find("ECS R134a"); at != std::string::npos; at = text.find("ECS R134a", at))
        text.replace(at, 9, "ECS NoSuchRef");
    ASSERT_NE(text.find("ECS NoSuchRef"), std::string::npos) << "R11's file no longer has an ECS block";
    tmp.put("R11x", text);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"point", "./R11x", "T,D", "300", "1"}, {"batch", "./R11x", "T,D"}}) {
        const Outcome r = run_in(dir, args, "300 1\nR134a\n", RLIM_INFINITY, true, 30);
        EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find("Fluid specific reference file not found: ./NoSuchRef"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Re-enter"), std::string::npos) << r.err;
    }
}

// Two interactive runs that name one output file: the second is refused it, with the first run's process named,
// and the first run's lines stay whole.
TEST_F(Hostile, TwoInteractiveRunsDoNotShareAnOutputFile) {
    Child first(dir);
    ASSERT_TRUE(first.started());
    first.type("nul\n\nR134a\n2\n2\n2\nout.txt\n1\n1\n1\n0.5\n300\n");
    std::string text;
    for (int wait = 0; wait < 2000 && text.find("300.000") == std::string::npos; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = slurp(at("out.txt"));
    }
    ASSERT_NE(text.find("300.000"), std::string::npos) << text;
    std::string screen;
    run_program(dir, "nul\n\nR134a\n2\n2\n2\nout.txt\n\n5\n", screen);
    EXPECT_NE(screen.find(" *** OUTPUT FILE out.txt IS IN USE BY ANOTHER RUN"), std::string::npos) << screen;
    // Where the system tells the holder, the message names it: a process other than the second run's.
    if (const size_t at = screen.find("IN USE BY ANOTHER RUN (PROCESS "); at != std::string::npos) {
        const long pid = std::atol(screen.c_str() + at + std::strlen("IN USE BY ANOTHER RUN (PROCESS "));
        EXPECT_GT(pid, 0) << screen;
    }
    EXPECT_EQ(slurp(at("out.txt")), text);
    first.type("0\n5\n");
    first.finish();
    // Once the first run has ended, the file is free again.
    run_program(dir, "nul\n\nR134a\n2\n2\n2\nout.txt\n1\n1\n1\n0.5\n310\n0\n5\n", screen);
    EXPECT_EQ(screen.find("IN USE"), std::string::npos) << screen;
    EXPECT_NE(slurp(at("out.txt")).find("310.000"), std::string::npos);
}

}  // namespace
