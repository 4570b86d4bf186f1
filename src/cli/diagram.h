// Property charts of the loaded fluid: pressure-enthalpy, temperature-entropy, pressure-temperature,
// pressure-volume and enthalpy-entropy (Mollier), every line made of states the solvers found, drawn as SVG.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/session.h"

namespace CLI {
class App;
}

namespace cli {

// One state on a line, in internal units (K, MPa, mol/dm3, J/mol, J/(mol K)).
struct ChartState {
    double T = 0, P = 0, D = 0, H = 0, S = 0;
};

// A drawn line: its family ("bubble", "dew", "isotherm", "isobar", "quality", "isochore", "triple"), its value
// in the user's units (0 for the dome) and its label, and its runs of states; a gap between runs is a stretch
// where a solver failed or the range of validity ended.
struct ChartLine {
    std::string family, label;
    double value = 0;
    std::vector<std::vector<ChartState>> runs;
};

// An axis: the quantity ("P", "T", "H", "S", "V"), log or linear, its range in the user's units and its title.
struct ChartAxis {
    std::string quantity, title;
    bool log = false;
    double lo = 0, hi = 1;
    double pixel0 = 0, pixel1 = 1;  // where lo and hi are drawn
};

// The axis transform: a value in the user's units to its drawing coordinate, and back.
double to_pixel(const ChartAxis& a, double v);
double from_pixel(const ChartAxis& a, double px);

// What a user may choose; a zero or empty field takes the chart's default.
struct ChartRequest {
    std::string kind;                           // ph, ts, pt, pv or hs
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;  // ranges in the user's units
    std::vector<double> values;                 // the values of the chart's family (isotherms, isobars, isochores)
    std::vector<double> qualities;              // lines of constant quality
};

struct Chart {
    std::string title;
    ChartAxis x, y;
    std::vector<ChartLine> lines;
    bool critical = false;  // the critical point lies in the chart
    ChartState cp;
    std::vector<std::pair<double, double>> overlay;    // a user's points in axis values, joined in their order
    std::vector<std::vector<std::string>> point_rows;  // the table of the user's points: a header row, then one a point
    std::vector<std::string> notes;                    // asked-for values whose lines lie nowhere in the chart
};

// The chart of the loaded fluid in the current units. Throws Failure for an unknown kind or a bad range.
Chart make_chart(const ChartRequest& r);

// A state's coordinate along an axis, in the user's units.
double coordinate(const ChartAxis& a, const ChartState& s);

// The chart as an SVG document; each run of a line is one polyline carrying its family and value, the root
// element carries the two axis transforms ("log|lin lo hi pixel0 pixel1").
std::string chart_svg(const Chart& c);

// The diagram command: its settings, its registration with the parser and the chart it writes.
struct DiagramOptions {
    Setup setup;
    ChartRequest request;
    std::vector<double> xrange, yrange;
    std::string output, points;
};
CLI::App* add_diagram(CLI::App& app, DiagramOptions& d);
// True for a fluid (a file name or a fluids-menu number) whose charts are read as refrigerant charts, in SI mass
// units by default: the R-numbered fluids and the natural refrigerants (carbon dioxide, ammonia, the light
// hydrocarbons).
bool refrigerant(const std::string& fluid);
// The SVG of the chart asked for, the engine started already. An asked-for value whose line lies nowhere in the
// chart is named on `notes`. Throws Failure.
std::string diagram(DiagramOptions d, std::ostream& notes);
// The chart file in the format its output name asks for (SVG, PNG or PDF). Throws Failure.
std::string diagram_file(const DiagramOptions& d, std::ostream& notes);

// The format of a chart file, chosen by its name's ending: .svg, .png or .pdf in any letter case; the standard
// output takes SVG. Throws Failure (status 2) for any other name.
enum class ChartFormat { SVG, PNG, PDF };
ChartFormat chart_format(const std::string& output);
// The SVG document as a PNG image or a PDF document, made by rsvg-convert (the SVG itself for SVG). Throws
// Failure (status 1) when it is not installed or fails.
std::string svg_convert(const std::string& svg, ChartFormat f);

}  // namespace cli
