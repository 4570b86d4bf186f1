// A property chart written as SVG: the frame, ticks and titles of its axes, one polyline per run of a line, the
// labels and the critical point.
#include "cli/diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace cli {

namespace {

constexpr double WIDTH = 960, HEIGHT = 680;
constexpr double LEFT = 100, RIGHT = 920, TOP = 50, BOTTOM = 610;

struct Style {
    const char* family;
    const char* colour;
    double width;
};
constexpr Style STYLES[] = {
    {"bubble", "#c00000", 2.0}, {"dew", "#0040c0", 2.0},     {"triple", "#000000", 1.5}, {"isotherm", "#d07000", 1.0},
    {"isobar", "#008040", 1.0}, {"isochore", "#7030a0", 1.0}, {"quality", "#808080", 0.8},
    {"isentrope", "#0090a0", 0.8},
};

const Style& style(const std::string& family) {
    for (const Style& s : STYLES)
        if (family == s.family) return s;
    return STYLES[0];
}

std::string escaped(const std::string& text) {
    std::string e;
    for (char c : text) {
        switch (c) {
        case '&': e += "&amp;"; break;
        case '<': e += "&lt;"; break;
        case '>': e += "&gt;"; break;
        case '"': e += "&quot;"; break;
        default: e += c;
        }
    }
    return e;
}

std::string fmt(const char* f, double a, double b = 0) {
    char t[64];
    std::snprintf(t, sizeof t, f, a, b);
    return t;
}

std::string text(double x, double y, const std::string& s, const char* anchor, const char* extra = "") {
    return "<text x=\"" + fmt("%.1f", x) + "\" y=\"" + fmt("%.1f", y) + "\" text-anchor=\"" + anchor + "\"" + extra +
           ">" + escaped(s) + "</text>\n";
}

// The tick values of an axis: 1-2-5 steps on a linear scale, decades (with 2 and 5 when few) on a log scale.
std::vector<double> ticks(const ChartAxis& a) {
    std::vector<double> t;
    if (!(std::isfinite(a.lo) && std::isfinite(a.hi) && a.lo < a.hi) || (a.log && a.lo <= 0)) return t;
    if (a.log) {
        const double decades = std::log10(a.hi / a.lo);
        const double marks[] = {1, 2, 5};
        for (int e = static_cast<int>(std::floor(std::log10(a.lo))); e <= std::ceil(std::log10(a.hi)); ++e)
            for (double m : marks) {
                if (m != 1 && decades > 4) continue;
                const double v = m * std::pow(10.0, e);
                if (v >= a.lo && v <= a.hi) t.push_back(v);
            }
        return t;
    }
    const double raw = (a.hi - a.lo) / 8;
    if (!std::isnormal(raw)) return t;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = raw / p < 1.5 ? p : raw / p < 3.5 ? 2 * p : raw / p < 7.5 ? 5 * p : 10 * p;
    // Counted multiples of the step (at most some 80), never a running sum that rounding could stall.
    const double first = std::ceil(a.lo / step), last = std::floor(a.hi / step);
    for (double k = first; k <= last && k - first <= 80; ++k) {
        const double v = k * step;
        t.push_back(std::fabs(v) < 1e-9 * step ? 0 : v);
    }
    return t;
}

std::string axes(const Chart& c) {
    std::string s = "<rect x=\"" + fmt("%.0f", LEFT) + "\" y=\"" + fmt("%.0f", TOP) + "\" width=\"" +
                    fmt("%.0f", RIGHT - LEFT) + "\" height=\"" + fmt("%.0f", BOTTOM - TOP) +
                    "\" fill=\"none\" stroke=\"#000\"/>\n<g class=\"ticks\" stroke=\"#ccc\" stroke-width=\"0.5\">\n";
    std::string labels;
    for (double v : ticks(c.x)) {
        const double px = to_pixel(c.x, v);
        s += "<line x1=\"" + fmt("%.2f", px) + "\" y1=\"" + fmt("%.0f", TOP) + "\" x2=\"" + fmt("%.2f", px) +
             "\" y2=\"" + fmt("%.0f", BOTTOM + 5) + "\"/>\n";
        labels += text(px, BOTTOM + 20, fmt("%g", v), "middle");
    }
    for (double v : ticks(c.y)) {
        const double py = to_pixel(c.y, v);
        s += "<line x1=\"" + fmt("%.0f", LEFT - 5) + "\" y1=\"" + fmt("%.2f", py) + "\" x2=\"" + fmt("%.0f", RIGHT) +
             "\" y2=\"" + fmt("%.2f", py) + "\"/>\n";
        labels += text(LEFT - 8, py + 4, fmt("%g", v), "end");
    }
    s += "</g>\n<g class=\"tick-labels\" font-size=\"12\">\n" + labels + "</g>\n";
    s += text((LEFT + RIGHT) / 2, BOTTOM + 45, c.x.title, "middle", " font-size=\"14\"");
    s += text(25, (TOP + BOTTOM) / 2, c.y.title, "middle",
              (" font-size=\"14\" transform=\"rotate(-90 25 " + fmt("%.1f", (TOP + BOTTOM) / 2) + ")\"").c_str());
    s += text(WIDTH / 2, 30, c.title, "middle", " font-size=\"16\"");
    return s;
}

std::string transform_of(const ChartAxis& a) {
    return std::string(a.log ? "log" : "lin") + fmt(" %.17g", a.lo) + fmt(" %.17g", a.hi) + fmt(" %.17g", a.pixel0) +
           fmt(" %.17g", a.pixel1);
}

}  // namespace

double to_pixel(const ChartAxis& a, double v) {
    const double u = a.log ? std::log(v / a.lo) / std::log(a.hi / a.lo) : (v - a.lo) / (a.hi - a.lo);
    return a.pixel0 + u * (a.pixel1 - a.pixel0);
}

double from_pixel(const ChartAxis& a, double px) {
    const double u = (px - a.pixel0) / (a.pixel1 - a.pixel0);
    return a.log ? a.lo * std::pow(a.hi / a.lo, u) : a.lo + u * (a.hi - a.lo);
}

std::string chart_svg(const Chart& chart) {
    Chart c = chart;
    c.x.pixel0 = LEFT;
    c.x.pixel1 = RIGHT;
    c.y.pixel0 = BOTTOM;
    c.y.pixel1 = TOP;
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    fmt("%.0f", WIDTH) + "\" height=\"" + fmt("%.0f", HEIGHT) + "\" viewBox=\"0 0 " +
                    fmt("%.0f %.0f", WIDTH, HEIGHT) + "\" font-family=\"sans-serif\" data-x=\"" + transform_of(c.x) +
                    "\" data-y=\"" + transform_of(c.y) + "\">\n<title>" + escaped(c.title) + "</title>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n" + axes(c);
    std::string labels;
    std::vector<std::pair<double, double>> placed;
    for (const ChartLine& l : c.lines) {
        const Style& st = style(l.family);
        for (const auto& run : l.runs) {
            s += "<polyline class=\"" + l.family + "\" data-value=\"" + fmt("%.17g", l.value) +
                 "\" fill=\"none\" stroke=\"" + st.colour + "\" stroke-width=\"" + fmt("%.1f", st.width) +
                 "\" points=\"";
            for (size_t k = 0; k < run.size(); ++k)
                s += (k ? " " : "") + fmt("%.3f", to_pixel(c.x, coordinate(c.x, run[k]))) + "," +
                     fmt("%.3f", to_pixel(c.y, coordinate(c.y, run[k])));
            s += "\"/>\n";
        }
        if (l.runs.empty() || l.family == "bubble" || l.family == "dew") continue;
        // Quality lines are labelled at their cold end, the others where they leave the chart.
        const ChartState& at = l.family == "quality" ? l.runs.front().front() : l.runs.back().back();
        const double px = to_pixel(c.x, coordinate(c.x, at)), py = to_pixel(c.y, coordinate(c.y, at));
        // A label that would overlap one already placed is left off; near the right edge it ends at its line.
        const bool end = px > RIGHT - 60;
        const double left = end ? px - 3 - 6.5 * l.label.size() : px + 3;  // about 6.5 pixels a character
        bool crowded = false;
        for (auto [qx, qy] : placed) crowded = crowded || (std::fabs(qx - left) < 52 && std::fabs(qy - py) < 12);
        if (crowded) continue;
        placed.push_back({left, py});
        labels += text(end ? px - 3 : px + 3, py - 3, l.label, end ? "end" : "start",
                       (std::string(" fill=\"") + st.colour + "\"").c_str());
    }
    s += "<g class=\"labels\" font-size=\"11\">\n" + labels + "</g>\n";
    if (c.critical) {
        const double px = to_pixel(c.x, coordinate(c.x, c.cp)), py = to_pixel(c.y, coordinate(c.y, c.cp));
        s += "<circle class=\"critical\" cx=\"" + fmt("%.3f", px) + "\" cy=\"" + fmt("%.3f", py) +
             "\" r=\"4\" fill=\"#000\"/>\n" + text(px + 6, py - 6, "critical point", "start", " font-size=\"11\"");
    }
    // The user's points, joined in their order; one outside the chart breaks the line.
    std::string joined, dots;
    auto flush = [&] {
        if (!joined.empty())
            s += "<polyline class=\"overlay\" fill=\"none\" stroke=\"#e00070\" stroke-width=\"1.5\" points=\"" + joined +
                 "\"/>\n";
        joined.clear();
    };
    for (auto [x, y] : c.overlay) {
        const bool in = (c.x.log ? x > 0 : true) && (c.y.log ? y > 0 : true) && x >= std::min(c.x.lo, c.x.hi) &&
                        x <= std::max(c.x.lo, c.x.hi) && y >= std::min(c.y.lo, c.y.hi) && y <= std::max(c.y.lo, c.y.hi);
        if (!in) {
            flush();
            continue;
        }
        const std::string p = fmt("%.3f", to_pixel(c.x, x)) + "," + fmt("%.3f", to_pixel(c.y, y));
        joined += (joined.empty() ? "" : " ") + p;
        dots += "<circle class=\"overlay-point\" cx=\"" + fmt("%.3f", to_pixel(c.x, x)) + "\" cy=\"" +
                fmt("%.3f", to_pixel(c.y, y)) + "\" r=\"3\" fill=\"#e00070\"/>\n";
    }
    flush();
    s += dots;
    // A legend of the dome's two lines.
    s += "<g class=\"legend\" font-size=\"12\">\n";
    double y = TOP + 20;
    for (const ChartLine& l : c.lines)
        if (l.family == "bubble" || l.family == "dew") {
            s += "<line x1=\"" + fmt("%.0f", RIGHT - 150) + "\" y1=\"" + fmt("%.1f", y - 4) + "\" x2=\"" +
                 fmt("%.0f", RIGHT - 125) + "\" y2=\"" + fmt("%.1f", y - 4) + "\" stroke=\"" + style(l.family).colour +
                 "\" stroke-width=\"2\"/>\n" + text(RIGHT - 120, y, l.label, "start");
            y += 16;
        }
    return s + "</g>\n</svg>\n";
}

}  // namespace cli
