// Batch input as users have it: line ends of either kind, separators of any spreadsheet (commas, semicolons with
// decimal commas, tabs, blanks), header columns in units of their own, and lines that give too much.
#include "cli_helpers.h"

#include <cmath>
#include <string>
#include <vector>

#include "../tables/table_helpers.h"
#include "eos/props.h"
#include "fluid/state.h"

using namespace clitest;

namespace {

// One row a case expects: a state at P (MPa) and T (K), or a refusal of line `line` with its message.
struct Expect {
    long line;
    double P, T;
    std::string message;
};

struct Case {
    const char* name;
    std::string input, pair;
    int status;
    std::vector<Expect> rows;  // the rows of a run that writes any
    std::string err;           // what the standard error says ("" nothing asked)
};

// 1 psi in MPa: the pound-force on the square inch (0.45359237 kg, 9.80665 m/s2, 0.0254 m).
const double PSI = 0.45359237 * 9.80665 / (0.0254 * 0.0254) / 1e6;

}  // namespace

TEST(CliBatchInput, SeparatorsLineEndsAndHeaderUnits) {
    tabtest::use("Water");
    const Case cases[] = {
        {"semicolons, CRLF", "0.1;300\r\n0.2;350\r\n", "P,T", 0, {{1, 0.1, 300, ""}, {2, 0.2, 350, ""}}, ""},
        {"decimal commas", "0,1;300\n0,2;350,5\n", "P,T", 0, {{1, 0.1, 300, ""}, {2, 0.2, 350.5, ""}}, ""},
        {"a separator at the end", "0,1;300;\n0.1,300,\n", "P,T", 0, {{1, 0.1, 300, ""}, {2, 0.1, 300, ""}}, ""},
        {"tabs, CR", "0.1\t300\r\n0.2\t350\t\r\n", "P,T", 0, {{1, 0.1, 300, ""}, {2, 0.2, 350, ""}}, ""},
        {"bar in the header", "P [bar];T [K]\r\n1;300\r\n", "P,T", 0, {{2, 0.1, 300, ""}}, ""},
        {"C and kPa, tabs", "T [C]\tP [kPa]\n26.85\t100\n", "T,P", 0, {{2, 0.1, 300, ""}}, ""},
        {"psia and \u00b0F", "P [psia],T [\u00b0F]\n14.5,80.33\n", "P,T", 0, {{2, 14.5 * PSI, 300, ""}}, ""},
        {"the unit in force, spelt otherwise", "P [mpa],T [k]\n0.1,300\n", "P,T", 0, {{2, 0.1, 300, ""}}, ""},
        {"more values than the pair",
         "0.1 300\n\n0.1 300 400\n0.1;300;1\n",
         "P,T",
         1,
         {{1, 0.1, 300, ""}, {3, 0, 0, "3 values, pair P,T takes 2"}, {4, 0, 0, "3 values, pair P,T takes 2"}},
         "line 3: 3 values, pair P,T takes 2"},
        {"more values than the header",
         "P,T\n0.1,300,5\n",
         "P,T",
         1,
         {{2, 0, 0, "3 values, the header line names 2 columns"}},
         "line 2: 3 values, the header line names 2 columns"},
        {"a unit of no pressure",
         "\nP [furlong],T [K]\n0.1,300\n",
         "P,T",
         2,
         {},
         "line 2: column P is in furlong, which is no unit of P (MPa, psia, bar"},
        {"a unit of another quantity",
         "P [mol/dm3],T [K]\n0.1,300\n",
         "P,T",
         2,
         {},
         "line 1: column P is in mol/dm3, which is no unit of P"},
        {"a column missing", "D,T\n1,300\n", "P,T", 2, {}, "the header line has no column P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run({"batch", "Water", c.pair, "--props", "P,T,D"}, c.input);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (!c.err.empty()) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << "a usage error writes no header";
            continue;
        }
        const std::vector<Row> rows = csv_rows(r.out);
        ASSERT_EQ(rows.size(), c.rows.size()) << r.out;
        for (size_t k = 0; k < rows.size(); ++k) {
            const Expect& e = c.rows[k];
            EXPECT_EQ(rows[k].at("line"), std::to_string(e.line));
            EXPECT_EQ(rows[k].at("message"), e.message);
            if (!e.message.empty()) {
                EXPECT_TRUE(rows[k].at("D [mol/dm3]").empty());
                continue;
            }
            EXPECT_NEAR(num(rows[k], "P [MPa]"), e.P, 1e-12 * e.P);
            EXPECT_NEAR(num(rows[k], "T [K]"), e.T, 1e-12 * e.T);
            // The density found gives back the pressure through the equation of state.
            EXPECT_NEAR(PFNDA(e.T, num(rows[k], "D [mol/dm3]")), e.P, 1e-9 * e.P);
        }
    }
}
