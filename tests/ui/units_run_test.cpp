// The new pressure units as a user reaches them: the custom menu's kPa and Pa in a scripted run of the program, the
// state they give, and the configuration that keeps them, read back by the command line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../cli/cli_helpers.h"
#include "../support/report_lines.h"
#include "../support/tempdir.h"

namespace {

// The report lines of the single-point screen: the last line of the pad after each point.
std::vector<std::string> point_lines(const std::string& screen) {
    std::vector<std::string> lines;
    const std::string arrow = " ====>  ";
    for (size_t at = screen.find("Input Temperature, K ====>  "); at != std::string::npos;
         at = screen.find("Input Temperature, K ====>  ", at + 1)) {
        const size_t a = screen.find(arrow, at) + arrow.size();
        lines.push_back(screen.substr(a, screen.find('\n', a) - a));
    }
    return lines;
}

TEST(UnitsRun, KilopascalAndPascalChosenInTheCustomMenu) {
    TempDir tmp(false);
    const std::string point = "1\n1\n1\n%P\n300\n0\n0\n";  // calculate, single point, P,T at 300 K
    const auto at = [&](const std::string& p) { return std::string(point).replace(point.find("%P"), 2, p); };
    const std::string keys = "\n\nWater\n" + at("0.1") +             // MPa
                             "2\n3\n5\n2\n12\n0\n0\n" + at("100") +  // custom: pressure entry 12, kPa
                             "2\n3\n5\n2\n13\n0\n0\n" + at("1e5") +  // entry 13, Pa
                             "4\nkpa.cfg\n" +                        // saved with Pa
                             "5\n";
    std::string screen;
    ASSERT_EQ(run_program(tmp.path(), keys, screen), 0);
    EXPECT_NE(screen.find("    (12)   kPa\n    (13)   Pa\n"), std::string::npos);
    EXPECT_NE(screen.find("Input Pressure, kPa"), std::string::npos);
    EXPECT_NE(screen.find("Input Pressure, Pa"), std::string::npos);
    const std::vector<std::string> lines = point_lines(screen);
    ASSERT_EQ(lines.size(), 3u) << screen;
    // The same state: every value but the pressure is the same; the pressure is shown in the unit chosen.
    const auto fields = [](const std::string& line) {
        std::vector<std::string> f;
        std::istringstream in(line);
        for (std::string w; in >> w;) f.push_back(w);
        return f;
    };
    const std::vector<std::string> mpa = fields(lines[0]), kpa = fields(lines[1]), pa = fields(lines[2]);
    ASSERT_EQ(mpa.size(), 7u) << lines[0];
    ASSERT_EQ(kpa.size(), mpa.size());
    ASSERT_EQ(pa.size(), mpa.size());
    EXPECT_EQ(mpa[0], ".100000");
    EXPECT_EQ(kpa[0], "100.000");
    EXPECT_EQ(pa[0], "100000.");
    for (size_t k = 1; k < mpa.size(); ++k) {
        EXPECT_EQ(kpa[k], mpa[k]) << k;
        EXPECT_EQ(pa[k], mpa[k]) << k;
    }
    // The configuration keeps Pa, and the command line takes it from there.
    const clitest::Result r =
        clitest::run({"point", "Water", "P,T", "1e5", "300", "--props", "P,T", "--config", tmp.path() + "/kpa.cfg"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<clitest::Row> rows = clitest::csv_rows(r.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(clitest::num(rows[0], "P [Pa]"), 1e5);
}

}  // namespace
