// A property chart written as SVG: the frame, ticks and titles of its axes, one polyline per run of a line, the
// lines' labels placed along them where they collide with nothing, the critical point, the user's points numbered,
// and beside the plot the legend and the table of those points.
#include "cli/diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace cli {

namespace {

constexpr double PANEL = 250;  // the width of the panel right of the plot: legend and table of points
constexpr double LEFT = 100, RIGHT = 920, TOP = 50, BOTTOM = 610;
constexpr double WIDTH = RIGHT + 20 + PANEL, HEIGHT = 680;
constexpr double LABEL_FONT = 11;

struct Style {
    const char* family;
    const char* colour;
    double width;
    const char* legend;  // the legend's name of the family
};
constexpr Style STYLES[] = {
    {"bubble", "#c00000", 2.0, nullptr},         {"dew", "#0040c0", 2.0, nullptr},
    {"triple", "#000000", 1.5, "triple point"},  {"melting", "#404040", 1.5, "melting line"},
    {"isotherm", "#d07000", 1.0, "isotherms"},   {"isobar", "#008040", 1.0, "isobars"},
    {"isochore", "#7030a0", 1.0, "isochores"},   {"quality", "#808080", 0.8, "lines of constant quality"},
    {"isentrope", "#0090a0", 0.8, "isentropes"},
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

std::string text(double x, double y, const std::string& s, const char* anchor, const std::string& extra = "") {
    return "<text x=\"" + fmt("%.1f", x) + "\" y=\"" + fmt("%.1f", y) + "\" text-anchor=\"" + anchor + "\"" + extra +
           ">" + escaped(s) + "</text>\n";
}

// A rectangle of the drawing, x0 < x1 and y0 < y1.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The room a text takes, an upper bound of its sans-serif glyphs' advances: narrow characters 0.42 of the font
// size, m and w 1.0, the rest 0.7; from 0.8 of the font size above the baseline to 0.25 below it.
double text_width(const std::string& s, double font) {
    double em = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte of a UTF-8 character
        em += std::string_view(" .,:;'!|-ijlrtfIJ()").find(static_cast<char>(c)) != std::string_view::npos ? 0.42
              : std::string_view("mwMW%").find(static_cast<char>(c)) != std::string_view::npos             ? 1.0
                                                                                                           : 0.7;
    }
    return em * font;
}

Box text_box(double x, double y, const std::string& s, double font, const char* anchor) {
    const double w = text_width(s, font);
    const double x0 = anchor[0] == 's' ? x : anchor[0] == 'e' ? x - w : x - w / 2;
    return {x0, y - 0.8 * font, x0 + w, y + 0.25 * font};
}

Box padded(Box b, double pad) { return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad}; }

// True when the segment from p to q passes through the box (Liang-Barsky clipping).
bool crosses(const Box& b, double px, double py, double qx, double qy) {
    double t0 = 0, t1 = 1;
    const double dx = qx - px, dy = qy - py;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {px - b.x0, b.x1 - px, py - b.y0, b.y1 - py};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

struct Pt {
    double x = 0, y = 0;
};

// The segments of the drawing binned in square cells, so that a box meets only those near it.
class Segments {
  public:
    static constexpr double CELL = 24;
    void add(Pt a, Pt b, int owner) {
        const int id = static_cast<int>(segs_.size());
        segs_.push_back({a, b, owner});
        for (int i = cell(std::min(a.x, b.x)); i <= cell(std::max(a.x, b.x)); ++i)
            for (int j = cell(std::min(a.y, b.y)); j <= cell(std::max(a.y, b.y)); ++j) bins_[index(i, j)].push_back(id);
    }
    // The number of segments of owners other than `self` through the box; `hard` ends the count at the first of
    // the owners that no label may cross, returning -1.
    int count(const Box& b, int self, const std::vector<bool>& hard) const {
        int n = 0;
        mark_.assign(segs_.size(), false);
        for (int i = cell(b.x0); i <= cell(b.x1); ++i)
            for (int j = cell(b.y0); j <= cell(b.y1); ++j)
                for (int id : bins_[index(i, j)]) {
                    if (mark_[id]) continue;
                    mark_[id] = true;
                    const Seg& s = segs_[id];
                    if (s.owner == self || !crosses(b, s.a.x, s.a.y, s.b.x, s.b.y)) continue;
                    if (s.owner >= 0 && s.owner < static_cast<int>(hard.size()) && hard[s.owner]) return -1;
                    ++n;
                }
        return n;
    }

  private:
    struct Seg {
        Pt a, b;
        int owner;
    };
    static constexpr int NX = static_cast<int>(WIDTH / CELL) + 2, NY = static_cast<int>(HEIGHT / CELL) + 2;
    static int cell(double v) { return static_cast<int>(std::floor(std::clamp(v, 0.0, WIDTH) / CELL)); }
    static int index(int i, int j) { return std::clamp(i, 0, NX - 1) * NY + std::clamp(j, 0, NY - 1); }
    std::vector<Seg> segs_;
    std::vector<std::vector<int>> bins_ = std::vector<std::vector<int>>(static_cast<std::size_t>(NX) * NY);
    mutable std::vector<bool> mark_;
};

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
        labels += text(px, BOTTOM + 20, fmt("%g", v), "middle", " font-size=\"12\"");
    }
    for (double v : ticks(c.y)) {
        const double py = to_pixel(c.y, v);
        s += "<line x1=\"" + fmt("%.0f", LEFT - 5) + "\" y1=\"" + fmt("%.2f", py) + "\" x2=\"" + fmt("%.0f", RIGHT) +
             "\" y2=\"" + fmt("%.2f", py) + "\"/>\n";
        labels += text(LEFT - 8, py + 4, fmt("%g", v), "end", " font-size=\"12\"");
    }
    s += "</g>\n<g class=\"tick-labels\">\n" + labels + "</g>\n";
    s += text((LEFT + RIGHT) / 2, BOTTOM + 45, c.x.title, "middle", " font-size=\"14\"");
    s += text(25, (TOP + BOTTOM) / 2, c.y.title, "middle",
              " font-size=\"14\" transform=\"rotate(-90 25 " + fmt("%.1f", (TOP + BOTTOM) / 2) + ")\"");
    s += text((LEFT + RIGHT) / 2, 30, c.title, "middle", " font-size=\"16\"");
    return s;
}

std::string transform_of(const ChartAxis& a) {
    return std::string(a.log ? "log" : "lin") + fmt(" %.17g", a.lo) + fmt(" %.17g", a.hi) + fmt(" %.17g", a.pixel0) +
           fmt(" %.17g", a.pixel1);
}

// A white ground under a label: the lines it lies on break there, as on a printed chart.
std::string background(const Box& b) {
    return "<rect class=\"label-ground\" x=\"" + fmt("%.1f", b.x0) + "\" y=\"" + fmt("%.1f", b.y0) + "\" width=\"" +
           fmt("%.1f", b.x1 - b.x0) + "\" height=\"" + fmt("%.1f", b.y1 - b.y0) + "\" fill=\"#fff\"/>\n";
}

// The labels of a chart, each put where its box lies inside the plot and meets no label placed before it, no
// line that a label may not cross (the dome, the user's points) and as few other lines as can be.
class Labeller {
  public:
    explicit Labeller(std::vector<bool> hard) : hard_(std::move(hard)) {}
    Segments segments;

    // A box no later label may meet (a point's marker, the critical point).
    void reserve(const Box& b) { placed_.push_back(b); }

    // The best place along a stretch of line of owner `self`, where the fraction `pref` of its length is the
    // preferred spot; an empty string when every place collides.
    std::string along(const std::vector<Pt>& pts, int self, double pref, const std::string& label, const char* colour,
                      const std::string& owner) {
        std::string t = along(pts, self, pref, label, colour, owner, 0);
        return t.empty() ? along(pts, self, pref, label, colour, owner, 16) : t;  // farther beside it when crowded
    }
    std::string along(const std::vector<Pt>& pts, int self, double pref, const std::string& label, const char* colour,
                      const std::string& owner, double far) {
        if (pts.size() < 2) return "";
        std::vector<double> arc(1, 0.0);
        for (size_t k = 1; k < pts.size(); ++k)
            arc.push_back(arc.back() + std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y));
        const double length = arc.back();
        if (!(length > 0)) return "";
        const double w = text_width(label, LABEL_FONT);
        const double step = std::max(4.0, length / 150);
        double best = INFINITY, bx = 0, by = 0;
        size_t seg = 1;
        for (double at = 0; at <= length; at += step) {
            while (seg + 1 < pts.size() && arc[seg] < at) ++seg;
            const double u = (at - arc[seg - 1]) / std::max(arc[seg] - arc[seg - 1], 1e-12);
            const Pt p{pts[seg - 1].x + u * (pts[seg].x - pts[seg - 1].x),
                       pts[seg - 1].y + u * (pts[seg].y - pts[seg - 1].y)};
            // On the line, then beside it: right, left, above, below.
            const double lift = 0.3 * LABEL_FONT;  // the baseline below the point puts the text's middle on it
            const Pt spots[] = {{p.x, p.y + lift},
                                {p.x + w / 2 + 4, p.y + lift},
                                {p.x - w / 2 - 4, p.y + lift},
                                {p.x, p.y - 0.5 * LABEL_FONT - 2},
                                {p.x, p.y + 1.1 * LABEL_FONT + 2},
                                {p.x + w / 2 + 14 + far, p.y + lift},
                                {p.x - w / 2 - 14 - far, p.y + lift},
                                {p.x, p.y - 0.5 * LABEL_FONT - 10 - far},
                                {p.x, p.y + 1.1 * LABEL_FONT + 10 + far}};
            for (int k = 0; k < 9; ++k) {
                const Box b = padded(text_box(spots[k].x, spots[k].y, label, LABEL_FONT, "middle"), 2);
                if (b.x0 < LEFT + 1 || b.x1 > RIGHT - 1 || b.y0 < TOP + 1 || b.y1 > BOTTOM - 1) continue;
                const double cost = (k == 0 ? 0.0 : k < 5 ? 4.0 : 12.0) + 8.0 * std::fabs(at / length - pref);
                if (cost >= best) continue;
                bool free = true;
                for (const Box& q : placed_) free = free && !overlap(b, q);
                if (!free) continue;
                const int n = segments.count(b, self, hard_);
                if (n < 0 || cost + 6.0 * n >= best) continue;
                best = cost + 6.0 * n;
                bx = spots[k].x;
                by = spots[k].y;
            }
        }
        if (!std::isfinite(best)) return "";
        const Box b = text_box(bx, by, label, LABEL_FONT, "middle");
        placed_.push_back(padded(b, 2));
        return background(b) + text(bx, by, label, "middle",
                                    " class=\"label\" " + owner + " font-size=\"" + fmt("%g", LABEL_FONT) +
                                        "\" fill=\"" + colour + "\"");
    }

    // A text put at the spot given (anchored at its start) that meets no placed box and no line that a label may
    // not cross, and of those the fewest other lines, the earlier spot on a tie; "" when every spot collides.
    std::string first_free(const std::vector<Pt>& spots, const std::string& label, const std::string& cls,
                           double font) {
        int fewest = -1;
        Pt at;
        for (const Pt& p : spots) {
            const Box b = padded(text_box(p.x, p.y, label, font, "start"), 1);
            if (b.x0 < LEFT + 1 || b.x1 > RIGHT - 1 || b.y0 < TOP + 1 || b.y1 > BOTTOM - 1) continue;
            bool free = true;
            for (const Box& q : placed_) free = free && !overlap(b, q);
            const int n = free ? segments.count(b, -2, hard_) : -1;
            if (n >= 0 && (fewest < 0 || n < fewest)) {
                fewest = n;
                at = p;
            }
        }
        if (fewest < 0) return "";
        const Box b = text_box(at.x, at.y, label, font, "start");
        placed_.push_back(padded(b, 1));
        return background(b) +
               text(at.x, at.y, label, "start", " class=\"" + cls + "\" font-size=\"" + fmt("%g", font) + "\"");
    }

  private:
    std::vector<bool> hard_;
    std::vector<Box> placed_;
};

// The stretches of a run on one side of the critical density, each with its side (1 the dense, 2 the dilute): a
// line that crosses the dome is labelled in the liquid and in the vapour. A line of constant quality, the triple
// and the melting line are one side.
std::vector<std::pair<int, std::vector<Pt>>> stretches(const Chart& c, const ChartLine& l,
                                                       const std::vector<ChartState>& run) {
    std::vector<std::pair<int, std::vector<Pt>>> out;
    const bool one = l.family == "quality" || l.family == "triple" || l.family == "melting" || !(c.cp.D > 0);
    for (const ChartState& s : run) {
        const int side = one || s.D > c.cp.D ? 1 : 2;
        if (out.empty() || out.back().first != side) out.push_back({side, {}});
        out.back().second.push_back({to_pixel(c.x, coordinate(c.x, s)), to_pixel(c.y, coordinate(c.y, s))});
    }
    return out;
}

double length_of(const std::vector<Pt>& pts) {
    double n = 0;
    for (size_t k = 1; k < pts.size(); ++k) n += std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
    return n;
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

    // The dome and the user's points are lines no label may cross; the owner of the points' segments is one past
    // the chart's lines.
    const int points_owner = static_cast<int>(c.lines.size());
    std::vector<bool> hard(c.lines.size() + 1, false);
    hard[points_owner] = true;
    for (size_t k = 0; k < c.lines.size(); ++k) hard[k] = c.lines[k].family == "bubble" || c.lines[k].family == "dew";
    Labeller lab(hard);
    for (size_t k = 0; k < c.lines.size(); ++k) {
        const ChartLine& l = c.lines[k];
        const Style& st = style(l.family);
        for (const auto& run : l.runs) {
            s += "<polyline class=\"" + l.family + "\" data-value=\"" + fmt("%.17g", l.value) +
                 "\" fill=\"none\" stroke=\"" + st.colour + "\" stroke-width=\"" + fmt("%.1f", st.width) +
                 "\" points=\"";
            Pt prev;
            for (size_t j = 0; j < run.size(); ++j) {
                const Pt p{to_pixel(c.x, coordinate(c.x, run[j])), to_pixel(c.y, coordinate(c.y, run[j]))};
                s += (j ? " " : "") + fmt("%.3f", p.x) + "," + fmt("%.3f", p.y);
                if (j) lab.segments.add(prev, p, static_cast<int>(k));
                prev = p;
            }
            s += "\"/>\n";
        }
    }

    // The user's points, joined in their order and numbered; one outside the chart breaks the line.
    std::string joined, dots, numbers;
    std::vector<Pt> marks;
    auto flush = [&] {
        if (!joined.empty())
            s += "<polyline class=\"overlay\" fill=\"none\" stroke=\"#e00070\" stroke-width=\"1.5\" points=\"" +
                 joined + "\"/>\n";
        joined.clear();
    };
    for (size_t k = 0; k < c.overlay.size(); ++k) {
        const auto [x, y] = c.overlay[k];
        const bool in = (c.x.log ? x > 0 : true) && (c.y.log ? y > 0 : true) && x >= std::min(c.x.lo, c.x.hi) &&
                        x <= std::max(c.x.lo, c.x.hi) && y >= std::min(c.y.lo, c.y.hi) && y <= std::max(c.y.lo, c.y.hi);
        if (!in) {
            flush();
            marks.push_back({NAN, NAN});
            continue;
        }
        const Pt p{to_pixel(c.x, x), to_pixel(c.y, y)};
        if (!joined.empty()) lab.segments.add(marks.back(), p, points_owner);
        marks.push_back(p);
        joined += (joined.empty() ? "" : " ") + fmt("%.3f", p.x) + "," + fmt("%.3f", p.y);
        dots += "<circle class=\"overlay-point\" data-number=\"" + std::to_string(k + 1) + "\" cx=\"" +
                fmt("%.3f", p.x) + "\" cy=\"" + fmt("%.3f", p.y) + "\" r=\"3\" fill=\"#e00070\"/>\n";
        lab.reserve({p.x - 4, p.y - 4, p.x + 4, p.y + 4});
    }
    flush();
    s += dots;

    // The critical point and the points' numbers first, then the lines' labels, the shortest stretches (the
    // fewest places) first.
    std::string labels;
    if (c.critical) {
        const Pt p{to_pixel(c.x, coordinate(c.x, c.cp)), to_pixel(c.y, coordinate(c.y, c.cp))};
        s += "<circle class=\"critical\" cx=\"" + fmt("%.3f", p.x) + "\" cy=\"" + fmt("%.3f", p.y) +
             "\" r=\"4\" fill=\"#000\"/>\n";
        lab.reserve({p.x - 5, p.y - 5, p.x + 5, p.y + 5});
        const double w = text_width("critical point", LABEL_FONT);
        labels += lab.first_free({{p.x + 7, p.y - 7},
                                  {p.x + 7, p.y + 15},
                                  {p.x - 7 - w, p.y - 7},
                                  {p.x - 7 - w, p.y + 15},
                                  {p.x - w / 2, p.y - 10},
                                  {p.x - w / 2, p.y + 18}},
                                 "critical point", "critical-label", LABEL_FONT);
    }
    for (size_t k = 0; k < marks.size(); ++k) {
        const Pt p = marks[k];
        if (!std::isfinite(p.x)) continue;
        const std::string n = std::to_string(k + 1);
        const double w = text_width(n, 12);
        std::vector<Pt> spots;
        for (double r : {6.0, 12.0, 20.0})
            for (auto [dx, dy] : {std::pair{1.0, -1.0}, {1.0, 1.0}, {-1.0, -1.0}, {-1.0, 1.0}, {0.0, -1.3}, {0.0, 1.3}})
                spots.push_back({p.x + dx * r + (dx < 0 ? -w : dx == 0 ? -w / 2 : 0), p.y + dy * r + (dy > 0 ? 9 : 0)});
        std::string t = lab.first_free(spots, n, "point-number", 12);
        if (t.empty()) t = lab.first_free({{p.x + 5, p.y - 5}}, n, "point-number", 12);
        numbers += t;
    }
    struct Stretch {
        size_t line;
        std::vector<Pt> pts;
        double length;
    };
    std::vector<Stretch> todo;
    for (size_t k = 0; k < c.lines.size(); ++k) {
        const ChartLine& l = c.lines[k];
        if (l.family == "bubble" || l.family == "dew" || l.runs.empty()) continue;
        // Of each side the longest stretch.
        std::vector<Pt> best[3];
        for (const auto& run : l.runs)
            for (auto& [side, pts] : stretches(c, l, run))
                if (length_of(pts) > length_of(best[side])) best[side] = pts;
        for (int side = 1; side <= 2; ++side)
            if (length_of(best[side]) > 0) todo.push_back({k, best[side], length_of(best[side])});
    }
    std::stable_sort(todo.begin(), todo.end(), [](const Stretch& a, const Stretch& b) { return a.length < b.length; });
    for (const Stretch& t : todo) {
        const ChartLine& l = c.lines[t.line];
        const double pref = l.family == "quality" ? 0.05 : 0.5;
        labels += lab.along(t.pts, static_cast<int>(t.line), pref, l.label, style(l.family).colour,
                            "data-family=\"" + l.family + "\" data-value=\"" + fmt("%.17g", l.value) + "\"");
    }
    s += "<g class=\"labels\">\n" + labels + numbers + "</g>\n";

    // Beside the plot: the legend of the lines drawn, then the table of the user's points.
    s += "<g class=\"legend\">\n";
    double y = TOP + 12;
    const double x0 = RIGHT + 20;
    auto entry = [&](const char* colour, double width, const std::string& name) {
        s += "<line x1=\"" + fmt("%.0f", x0) + "\" y1=\"" + fmt("%.1f", y - 4) + "\" x2=\"" + fmt("%.0f", x0 + 25) +
             "\" y2=\"" + fmt("%.1f", y - 4) + "\" stroke=\"" + colour + "\" stroke-width=\"" + fmt("%.1f", width) +
             "\"/>\n" + text(x0 + 30, y, name, "start", " font-size=\"12\"");
        y += 16;
    };
    for (const ChartLine& l : c.lines)
        if ((l.family == "bubble" || l.family == "dew") && !l.runs.empty()) entry(style(l.family).colour, 2, l.label);
    for (const Style& st : STYLES) {
        if (!st.legend) continue;
        bool drawn = false;
        for (const ChartLine& l : c.lines) drawn = drawn || (l.family == st.family && !l.runs.empty());
        if (drawn) entry(st.colour, st.width + 0.5, st.legend);
    }
    if (c.critical) {
        s += "<circle cx=\"" + fmt("%.1f", x0 + 12) + "\" cy=\"" + fmt("%.1f", y - 4) + "\" r=\"4\" fill=\"#000\"/>\n" +
             text(x0 + 30, y, "critical point", "start", " font-size=\"12\"");
        y += 16;
    }
    if (!c.overlay.empty()) {
        s += "<line x1=\"" + fmt("%.0f", x0) + "\" y1=\"" + fmt("%.1f", y - 4) + "\" x2=\"" + fmt("%.0f", x0 + 25) +
             "\" y2=\"" + fmt("%.1f", y - 4) + "\" stroke=\"#e00070\" stroke-width=\"1.5\"/>\n" +
             text(x0 + 30, y, "points given", "start", " font-size=\"12\"");
        y += 16;
    }
    s += "</g>\n";
    if (!c.overlay.empty() && !c.point_rows.empty()) {
        // One row a point: its number and its values in the columns the table names.
        y += 14;
        s += "<g class=\"point-table\">\n";
        const double col[] = {x0, x0 + 24, x0 + 124, x0 + 224};
        for (size_t r = 0; r < c.point_rows.size() && y < HEIGHT - 10; ++r) {
            const auto& row = c.point_rows[r];
            for (size_t k = 0; k < row.size() && k < 4; ++k)
                s += text(col[k], y, row[k], "start",
                          r == 0 ? " font-size=\"11\" font-weight=\"bold\"" : " font-size=\"11\"");
            y += 14;
        }
        s += "</g>\n";
    }
    return s + "</svg>\n";
}

}  // namespace cli
