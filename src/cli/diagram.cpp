#include "cli/diagram.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>

#include "fluid/names.h"
#include "platform/files.h"
#include "platform/listread.h"
#include "state/catalogue.h"
#include "state/config.h"
#include "state/settings.h"

namespace cli {

CLI::App* add_diagram(CLI::App& app, DiagramOptions& d) {
    CLI::App* c = app.add_subcommand("diagram", "a property chart of a fluid as SVG, PNG or PDF: ph, ts, pt, pv or hs");
    c->add_option("fluid", d.setup.fluid, "fluid: a reference file name (Water, R134a) or a fluids-menu number")
        ->required();
    c->add_option("kind", d.request.kind,
                  "ph (pressure-enthalpy), ts (temperature-entropy), pt (pressure-temperature), pv (pressure-volume), "
                  "hs (enthalpy-entropy, the Mollier chart)")
        ->required();
    c->add_option(
         "--output", d.output,
         "the file to write: a name ending in .svg writes SVG, .png a PNG image, .pdf a PDF document (both need "
         "rsvg-convert)")
        ->required();
    c->add_option("--units", d.setup.units,
                  std::string(UNITS_HELP) + " (default si-mass for a refrigerant, else si-molar)");
    c->add_option("--config", d.setup.config, "a saved configuration file: its units");
    c->add_option("--xrange", d.xrange, "LO,HI of the horizontal axis, in the chosen units")
        ->expected(2)
        ->delimiter(',');
    c->add_option("--yrange", d.yrange, "LO,HI of the vertical axis, in the chosen units")->expected(2)->delimiter(',');
    c->add_option("--values", d.request.values,
                  "values of the chart's family, separated by commas: temperatures (ph, pv), pressures (ts, hs), "
                  "densities (pt)")
        ->delimiter(',');
    c->add_option("--points", d.points,
                  "a CSV file of states to draw on the chart, joined in their order (a header line names the "
                  "columns as point and batch write them: P [MPa], T [K], H [J/mol], S [J/mol-K], D or V)");
    c->add_option("--qualities", d.request.qualities, "qualities of the lines across the dome (default 0.1 to 0.9)")
        ->delimiter(',');
    // A refrigerant's chart is read in kJ/kg, C and MPa unless the user or the configuration says otherwise.
    c->parse_complete_callback([&d] {
        if (d.setup.units.empty() && d.setup.config.empty() && refrigerant(d.setup.fluid)) d.setup.units = "si-mass";
    });
    return c;
}

bool refrigerant(const std::string& fluid) {
    int n = 0;
    std::string name = LSTINT(fluid, n) ? FLNUMBERED(n) : fluid;
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (name.size() > 1 && name[0] == 'R' && (std::isdigit(static_cast<unsigned char>(name[1])) || name[1] == 'C'))
        return true;
    for (const char* natural : {"CO2", "AMMONIA", "PROPANE", "IBUTANE", "NBUTANE", "PROPYLNE"})
        if (name == natural) return true;
    return false;
}

namespace {

// The column of an axis's quantity in a header line, given in the unit the axis shows (a volume axis also takes a
// density column); throws when there is none or it is in another unit.
struct Column {
    size_t at = 0;
    bool density = false;
};
Column column(const std::vector<std::string>& head, const std::string& q) {
    const int numbers[][2] = {{'P', 1}, {'T', 2}, {'D', 3}, {'V', 4}, {'H', 6}, {'S', 7}};
    for (const char* want : {q.c_str(), q == "V" ? "D" : ""}) {
        for (size_t k = 0; k < head.size() && want[0]; ++k) {
            const std::string& h = head[k];
            const size_t open = h.find('['), close = h.find(']');
            std::string name = h.substr(0, open);
            name.erase(name.find_last_not_of(' ') + 1);
            if (name != want) continue;
            int n = 0;
            for (const auto& m : numbers)
                if (m[0] == want[0]) n = m[1];
            const std::string u = open == std::string::npos ? "" : h.substr(open + 1, close - open - 1);
            if (u != PROPUNIT(n))
                throw Failure{"points: column " + name + " is in " + (u.empty() ? "no unit" : u) + ", the chart in " +
                              PROPUNIT(n) + " (see --units)"};
            return {k, want[0] == 'D'};
        }
    }
    throw Failure{"points: the header line has no column " + q};
}

// The user's points from a CSV file, in the chart's axis values; a line that is not two numbers is skipped.
std::vector<std::pair<double, double>> overlay(const std::string& file, const Chart& c) {
    FILE* f = TXTOPEN(file);
    if (!f) throw Failure{"points: cannot read " + file, 1};
    std::vector<std::pair<double, double>> pts;
    std::string line;
    Column cx, cy;
    bool head = true;
    auto value = [&](const std::vector<std::string>& fields, Column col, double& v) {
        if (col.at >= fields.size() || !LSTREAL(fields[col.at], v) || !std::isfinite(v)) return false;
        if (col.density) v = 1.0 / (v * UI.DFAC) / UI.VFAC;
        return true;
    };
    while (TXTLINE(f, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        const std::vector<std::string> fields = split(line);
        if (head) {
            try {
                cx = column(fields, c.x.quantity);
                cy = column(fields, c.y.quantity);
            } catch (...) {
                TXTCLOSE(f);
                throw;
            }
            head = false;
            continue;
        }
        double x = 0, y = 0;
        if (value(fields, cx, x) && value(fields, cy, y)) pts.push_back({x, y});
    }
    TXTCLOSE(f);
    if (head) throw Failure{"points: " + file + " has no header line"};
    return pts;
}

}  // namespace

std::string diagram(DiagramOptions d, std::ostream& notes) {
    for (char& ch : d.request.kind) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (d.xrange.size() == 2) {
        d.request.xlo = d.xrange[0];
        d.request.xhi = d.xrange[1];
    }
    if (d.yrange.size() == 2) {
        d.request.ylo = d.yrange[0];
        d.request.yhi = d.yrange[1];
    }
    Chart c = make_chart(d.request);
    if (!d.points.empty()) {
        c.overlay = overlay(d.points, c);
        // The table beside the chart: each point's number and its two coordinates.
        // A column's head is the axis's symbol and unit ("h [kJ/kg]" of "Enthalpy h [kJ/kg]").
        auto head = [](const std::string& t) {
            const size_t unit = t.find(" ["), word = unit == std::string::npos ? 0 : t.rfind(' ', unit - 1);
            return word == std::string::npos ? t : t.substr(word + 1);
        };
        c.point_rows.push_back({"#", head(c.x.title), head(c.y.title)});
        char x[32], y[32];
        for (size_t k = 0; k < c.overlay.size(); ++k) {
            std::snprintf(x, sizeof x, "%.5g", c.overlay[k].first);
            std::snprintf(y, sizeof y, "%.5g", c.overlay[k].second);
            c.point_rows.push_back({std::to_string(k + 1), x, y});
        }
    }
    for (const std::string& n : c.notes) notes << "veldoran: " << n << "\n";
    return chart_svg(c);
}

std::string diagram_file(const DiagramOptions& d, std::ostream& notes) {
    const ChartFormat f = chart_format(d.output);  // a name of no chart format is refused before any work
    return svg_convert(diagram(d, notes), f);
}

}  // namespace cli
