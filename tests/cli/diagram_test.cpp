// Property charts: the SVG is well-formed XML, and every point of every drawn line, read back through the axis
// transform written in the document, is a state the solvers and the saturation routines evaluated here confirm;
// the dome meets at the critical point; lines stop where the range of validity ends; every library fluid's
// charts are drawn.
#include "cli_helpers.h"
#include "../support/fluid_files.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/diagram.h"
#include "cli/session.h"
#include "eos/props.h"
#include "fluid/readref.h"
#include "fluid/state.h"
#include "solvers/density.h"
#include "solvers/enthalpy.h"
#include "solvers/saturation.h"
#include "state/settings.h"

namespace {

struct Element {
    std::string name;
    std::map<std::string, std::string> attrs;
    std::string text;  // the character data right after the start tag, entities left as written
};

// A small XML checker: elements properly nested and closed, attributes quoted and not repeated, only the
// predefined and numeric entities. Returns the elements in document order; fails the test on a fault.
std::vector<Element> parse_xml(const std::string& s) {
    std::vector<Element> out;
    std::vector<std::string> open;
    size_t i = 0;
    auto entity_ok = [&](size_t at, size_t end) {
        for (size_t k = at; k < end; ++k)
            if (s[k] == '&') {
                const size_t semi = s.find(';', k);
                const std::string e = s.substr(k, semi - k + 1);
                if (semi > end || (e != "&amp;" && e != "&lt;" && e != "&gt;" && e != "&quot;" && e != "&apos;" &&
                                   e.rfind("&#", 0) != 0))
                    return false;
            } else if (s[k] == '<') {
                return false;
            }
        return true;
    };
    if (s.rfind("<?xml", 0) == 0) i = s.find("?>") + 2;
    while (i < s.size()) {
        const size_t lt = s.find('<', i);
        if (lt == std::string::npos) {
            EXPECT_TRUE(entity_ok(i, s.size()));
            break;
        }
        EXPECT_TRUE(entity_ok(i, lt)) << "text at " << i;
        EXPECT_TRUE(lt == i || !open.empty() || s.find_first_not_of(" \n", i) == lt) << "text outside the root";
        const size_t gt = s.find('>', lt);
        if (gt == std::string::npos) {
            ADD_FAILURE() << "unclosed tag at " << lt;
            return out;
        }
        std::string tag = s.substr(lt + 1, gt - lt - 1);
        i = gt + 1;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) {
                ADD_FAILURE() << "</" << tag.substr(1) << "> closes " << (open.empty() ? "nothing" : open.back());
                return out;
            }
            open.pop_back();
            continue;
        }
        const bool empty = tag.back() == '/';
        if (empty) tag.pop_back();
        Element e;
        size_t k = tag.find_first_of(" \n");
        e.name = tag.substr(0, k);
        while (k != std::string::npos && (k = tag.find_first_not_of(" \n", k)) != std::string::npos) {
            const size_t eq = tag.find('=', k);
            if (eq == std::string::npos || eq + 1 >= tag.size() || tag[eq + 1] != '"') {
                ADD_FAILURE() << "attribute without a quoted value in <" << tag << ">";
                return out;
            }
            const size_t close = tag.find('"', eq + 2);
            const std::string name = tag.substr(k, eq - k), value = tag.substr(eq + 2, close - eq - 2);
            EXPECT_TRUE(entity_ok(eq + 2 + lt + 1, close + lt + 1)) << value;
            EXPECT_EQ(e.attrs.count(name), 0u) << "repeated attribute " << name;
            e.attrs[name] = value;
            k = close + 1;
        }
        EXPECT_TRUE(!out.empty() || e.name == "svg") << "root " << e.name;
        EXPECT_TRUE(out.empty() || !open.empty()) << "a second root element";
        if (!empty) e.text = s.substr(i, s.find('<', i) == std::string::npos ? 0 : s.find('<', i) - i);
        out.push_back(e);
        if (!empty) open.push_back(e.name);
    }
    EXPECT_TRUE(open.empty()) << "unclosed <" << (open.empty() ? "" : open.back()) << ">";
    return out;
}

// An axis transform as the document writes it: "log|lin lo hi pixel0 pixel1".
cli::ChartAxis transform(const std::string& text) {
    std::istringstream in(text);
    std::string scale;
    cli::ChartAxis a;
    in >> scale >> a.lo >> a.hi >> a.pixel0 >> a.pixel1;
    a.log = scale == "log";
    return a;
}

// The value back from a drawing coordinate, written here from the transform's definition.
double value_at(const cli::ChartAxis& a, double px) {
    const double u = (px - a.pixel0) / (a.pixel1 - a.pixel0);
    return a.log ? a.lo * std::pow(a.hi / a.lo, u) : a.lo + u * (a.hi - a.lo);
}

// A drawn line read back: its family, value and points in the user's units.
struct Drawn {
    std::string family;
    double value = 0;
    std::vector<std::pair<double, double>> points;
};

struct Document {
    cli::ChartAxis x, y;
    std::vector<Drawn> lines;
    std::vector<std::pair<double, double>> critical, overlay;
};

Document read_chart(const std::string& svg) {
    Document d;
    const std::vector<Element> els = parse_xml(svg);
    if (els.empty()) return d;
    d.x = transform(els[0].attrs.at("data-x"));
    d.y = transform(els[0].attrs.at("data-y"));
    for (const Element& e : els) {
        if (e.name == "circle" && e.attrs.count("class") && e.attrs.at("class") == "critical")
            d.critical.push_back(
                {value_at(d.x, std::stod(e.attrs.at("cx"))), value_at(d.y, std::stod(e.attrs.at("cy")))});
        if (e.name == "circle" && e.attrs.count("class") && e.attrs.at("class") == "overlay-point")
            d.overlay.push_back(
                {value_at(d.x, std::stod(e.attrs.at("cx"))), value_at(d.y, std::stod(e.attrs.at("cy")))});
        if (e.name != "polyline" || e.attrs.at("class") == "overlay") continue;
        Drawn l{e.attrs.at("class"), std::stod(e.attrs.at("data-value")), {}};
        std::istringstream in(e.attrs.at("points"));
        for (std::string pair; in >> pair;) {
            const size_t comma = pair.find(',');
            l.points.push_back(
                {value_at(d.x, std::stod(pair.substr(0, comma))), value_at(d.y, std::stod(pair.substr(comma + 1)))});
        }
        d.lines.push_back(l);
    }
    return d;
}

void load(const std::string& fluid, const std::string& units) {
    cli::Setup s;
    s.fluid = fluid;
    s.units = units;
    s.quiet = true;
    cli::start(s);
    FS.MSGON = false;
}

Document chart_of(const std::string& kind, cli::ChartRequest r = {}) {
    r.kind = kind;
    return read_chart(cli::chart_svg(cli::make_chart(r)));
}

// User units to internal ones and back, as the chart's axes carry them.
double P_in(double p) { return (p + UI.POFF) * UI.PFAC; }
double T_in(double t) { return (t + UI.TOFF) * UI.TFAC; }
double T_user(double t) { return t / UI.TFAC - UI.TOFF; }

struct Sat {
    double TL = 0, TV = 0, DL = 0, DV = 0, HL = 0, HV = 0, SL = 0, SV = 0;
};
Sat sat_p(double P) {
    Sat s;
    const int i = FS.IFLUID;
    if (P <= FS.PTRP[i] * (1 + 1e-6)) {
        // The dome's lowest state, a rounding below the file's triple-point pressure: the triple point itself.
        double PV = 0, PL = 0;
        SATT(PV, PL, s.DV, s.DL, 0, FS.TTRP[i]);
        s.TL = s.TV = FS.TTRP[i];
        s.HL = FS.HLSAT, s.HV = FS.HVSAT, s.SL = FS.SLSAT, s.SV = FS.SVSAT;
        return s;
    }
    SATP(s.TV, s.TL, s.DV, s.DL, 0, P);
    s.HL = FS.HLSAT, s.HV = FS.HVSAT, s.SL = FS.SLSAT, s.SV = FS.SVSAT;
    return s;
}

// The largest deviations found, each in the unit of its check.
struct Worst {
    double T = 0, x = 0, dome = 0, v = 0, s = 0;  // s relative to the line's value
    int checked = 0;
};

// Every point of a p-h chart (SI mass units): an isotherm's point has that temperature (DTOFHP), or in the
// two-phase region that saturation temperature; a quality line's point lies at that fraction of the way from the
// saturated liquid to the vapour of its pressure; the dome's points are the saturated states of their pressure.
Worst check_ph(const Document& d) {
    Worst w;
    const double PCi = FS.PC[FS.IFLUID];
    for (const Drawn& l : d.lines)
        for (auto [h, p] : l.points) {
            const double P = P_in(p), H = h * UI.EFAC;
            if (l.family == "isotherm") {
                double T = 0, D = 0;
                DTOFHP(T, D, P, H);
                if (T <= 0) {
                    const Sat s = sat_p(P);
                    T = std::fabs(s.TL - T_in(l.value)) < std::fabs(s.TV - T_in(l.value)) ? s.TL : s.TV;
                }
                w.T = std::max(w.T, std::fabs(T_user(T) - l.value));
            } else if (l.family == "isochore") {
                // The density of the state (p, h) is 1/v: single-phase from DTOFHP; where the search finds the
                // state two-phase (the isochore's first point, on the saturated vapour), the saturated vapour's.
                double T = 0, D = 0;
                DTOFHP(T, D, P, H);
                const double want = 1.0 / (l.value * UI.VFAC);
                const int i = FS.IFLUID;
                if (T <= 0 && std::fabs(PFNDA(FS.THIGH[i], want) - P) < 1e-4 * P &&
                    std::fabs(HFNDA(FS.THIGH[i], want) - H) < 1e-4 * FS.R[i] * 1000 * FS.TC[i]) {
                    // At the upper temperature bound, where the search refuses a state a rounding beyond it: the
                    // state at the bound and that density has this pressure and enthalpy.
                    D = want;
                } else if (T <= 0) {
                    D = P < FS.PC[i] ? sat_p(P).DV : 0;
                }
                w.v = std::max(w.v, std::fabs(D - want) / want);
            } else if (l.family == "isentrope") {
                // The entropy of the state (p, h): single-phase from DTOFHP, two-phase from the quality h gives.
                double T = 0, D = 0, S = 0;
                DTOFHP(T, D, P, H);
                if (T > 0) {
                    S = SFNDA(T, D);
                } else {
                    const Sat q = sat_p(P);
                    S = q.SL + (H - q.HL) / (q.HV - q.HL) * (q.SV - q.SL);
                }
                w.s = std::max(w.s, std::fabs(S / UI.SFAC - l.value) / std::fabs(l.value));
            } else if ((l.family == "quality" || l.family == "bubble" || l.family == "dew") && P < 0.9 * PCi) {
                const Sat s = sat_p(P);
                if (l.family == "quality")
                    w.x = std::max(w.x, std::fabs((H - s.HL) / (s.HV - s.HL) - l.value));
                else
                    w.dome = std::max(w.dome, std::fabs(H - (l.family == "bubble" ? s.HL : s.HV)) / (s.HV - s.HL));
            } else {
                continue;
            }
            ++w.checked;
        }
    return w;
}

// Every point of a T-s chart: an isobar's point has that pressure's entropy at its temperature (DTOFPS gives
// the temperature back), two-phase points its saturation temperature; the dome and quality lines as on p-h.
Worst check_ts(const Document& d) {
    Worst w;
    const double TCi = FS.TC[FS.IFLUID];
    for (const Drawn& l : d.lines)
        for (auto [s, t] : l.points) {
            const double T = T_in(t), S = s * UI.SFAC;
            if (l.family == "isobar") {
                const double P = P_in(l.value);
                double T2 = 0, D = 0;
                DTOFPS(T2, D, S, P);
                double miss = std::fabs(T_user(T2) - t);
                if (T2 <= 0) {
                    // Two-phase: the saturation temperature of the pressure. At the ends of the range of validity,
                    // where the read-back state may lie a rounding beyond it, the entropy of that end instead.
                    const int i = FS.IFLUID;
                    const Sat q = P < FS.PC[i] ? sat_p(P) : Sat{};
                    miss = P < FS.PC[i] ? std::min(std::fabs(T_user(q.TL) - t), std::fabs(T_user(q.TV) - t)) : INFINITY;
                    const double Tb = std::clamp(T, FS.TLOW[i], FS.THIGH[i]);
                    if (std::fabs(Tb - T) < 1e-3 && miss > 0.02) {
                        const double Db = DOFPT(P >= FS.PC[i] ? 0 : Tb < q.TL ? 1 : 2, Tb, P);
                        miss = std::fabs(SFNDA(Tb, Db) - S) / FS.R[i] / 1000 < 1e-4 ? 0 : INFINITY;
                    }
                }
                w.T = std::max(w.T, miss);
            } else if ((l.family == "quality" || l.family == "bubble" || l.family == "dew") && T < 0.97 * TCi) {
                double PV = 0, PL = 0, DV = 0, DL = 0;
                SATT(PV, PL, DV, DL, 0, T);
                const double SL = FS.SLSAT, SV = FS.SVSAT;
                if (l.family == "quality")
                    w.x = std::max(w.x, std::fabs((S - SL) / (SV - SL) - l.value));
                else
                    w.dome = std::max(w.dome, std::fabs(S - (l.family == "bubble" ? SL : SV)) / (SV - SL));
            } else {
                continue;
            }
            ++w.checked;
        }
    return w;
}

// Every point of a p-T chart: an isochore's point has that density (DOFPT on its side of the critical density);
// the saturation line's points lie at the saturation temperature of their pressure.
Worst check_pt(const Document& d) {
    Worst w;
    const int i = FS.IFLUID;
    for (const Drawn& l : d.lines)
        for (auto [t, p] : l.points) {
            const double T = T_in(t), P = P_in(p);
            if (l.family == "isochore") {
                const double D = l.value * UI.DFAC;
                w.v = std::max(w.v, std::fabs(DOFPT(D > FS.DC[i] ? 1 : 2, T, P) - D) / D);
            } else if ((l.family == "bubble" || l.family == "dew") && P < 0.9 * FS.PC[i]) {
                const Sat s = sat_p(P);
                w.dome = std::max(w.dome, std::fabs(T - (l.family == "bubble" ? s.TL : s.TV)));
            } else {
                continue;
            }
            ++w.checked;
        }
    return w;
}

// Every point of a p-v chart: an isotherm's point has the specific volume of that temperature and pressure, or
// in the two-phase region lies at its saturation pressure.
Worst check_pv(const Document& d) {
    Worst w;
    const int i = FS.IFLUID;
    for (const Drawn& l : d.lines)
        for (auto [v, p] : l.points) {
            const double P = P_in(p), D = 1.0 / (v * UI.VFAC);
            if (l.family != "isotherm") continue;
            const double T = T_in(l.value);
            double PV = 0, PL = 0, DV = 0, DL = 0;
            if (T < FS.TC[i]) SATT(PV, PL, DV, DL, 0, T);
            if (T < FS.TC[i] && D < DL * (1 - 1e-4) && D > DV * (1 + 1e-4)) {
                w.v = std::max(w.v, std::fabs(P - PV) / PV);
            } else {
                const double D2 = DOFPT(T < FS.TC[i] ? (D > 0.5 * (DL + DV) ? 1 : 2) : 0, T, P);
                w.v = std::max(w.v, std::fabs(D2 - D) / D);
            }
            ++w.checked;
        }
    return w;
}

// Every point of an h-s (Mollier) chart: an isobar's point has the entropy of its pressure and enthalpy (DTOFHP),
// or in the wet region the entropy of the quality its enthalpy gives; an isotherm's point has the enthalpy of
// its temperature and entropy (DOFST), or is a saturated state of that temperature; a dome point is the
// saturated state of its entropy (SATS).
Worst check_hs(const Document& d) {
    Worst w;
    const int i = FS.IFLUID;
    for (const Drawn& l : d.lines)
        for (auto [s, h] : l.points) {
            const double S = s * UI.SFAC, H = h * UI.EFAC;
            if (l.family == "isobar") {
                const double P = P_in(l.value);
                double T = 0, D = 0, S2 = 0;
                DTOFHP(T, D, P, H);
                if (T > 0) {
                    S2 = SFNDA(T, D);
                } else {
                    const Sat q = P < FS.PC[i] ? sat_p(P) : Sat{};
                    S2 = q.SL + (H - q.HL) / (q.HV - q.HL) * (q.SV - q.SL);
                    // At the upper temperature bound, where the search refuses a state a rounding beyond it, the
                    // state at the bound.
                    if (!(H >= q.HL && H <= q.HV) &&
                        std::fabs(HOFPT(FS.THIGH[i], P) - H) < 1e-4 * FS.R[i] * 1000 * FS.TC[i])
                        S2 = SOFPT(FS.THIGH[i], P);
                }
                w.s = std::max(w.s, std::fabs(S2 - S) / (FS.R[i] * 1000));
            } else if (l.family == "isotherm") {
                const double T = T_in(l.value), D = DOFST(T, S);
                double miss = D > 0 ? std::fabs(HFNDA(T, D) - H) : INFINITY;
                if (T < FS.TC[i]) {
                    double PV = 0, PL = 0, DV = 0, DL = 0;
                    SATT(PV, PL, DV, DL, 0, T);
                    miss = std::min({miss, std::hypot(FS.HVSAT - H, T * (FS.SVSAT - S)),
                                     std::hypot(FS.HLSAT - H, T * (FS.SLSAT - S))});
                }
                w.T = std::max(w.T, miss / (FS.R[i] * 1000 * FS.TC[i]));
            } else if ((l.family == "bubble" || l.family == "dew") && h * UI.EFAC < 0.97 * HFNDA(FS.TC[i], FS.DC[i])) {
                int phase = 0;
                double T = 0, D = 0;
                SATS(phase, T, D, S);
                if (!phase) {
                    // The dome's lowest state, which the search may place a rounding beyond the triple point.
                    double PV = 0, PL = 0, DV = 0, DL = 0;
                    SATT(PV, PL, DV, DL, 0, FS.TTRP[i]);
                    T = FS.TTRP[i];
                    D = l.family == "bubble" ? DL : DV;
                    phase = std::fabs(SFNDA(T, D) - S) < 1e-4 * FS.R[i] * 1000;
                }
                w.dome = std::max(w.dome, phase ? std::fabs(HFNDA(T, D) - H) / (FS.R[i] * 1000 * FS.TC[i]) : INFINITY);
            } else {
                continue;
            }
            ++w.checked;
        }
    return w;
}

}  // namespace

// The points of an h-s (Mollier) chart lie on their values, read back through the axes' transforms, for water in
// both unit systems and for R134a; water's chart shows the wet steam of turbines' exhausts (qualities 0.6 to 0.9
// at 1 kPa) and superheated steam to 800 C.
TEST(Diagram, MollierChartLinesAreStates) {
    for (const char* units : {"si-mass", "si-molar"}) {
        SCOPED_TRACE(units);
        load("Water", units);
        const Document d = chart_of("hs");
        const Worst w = check_hs(d);
        EXPECT_GT(w.checked, 500);
        EXPECT_LT(w.s, 1e-4);  // entropy in units of R
        EXPECT_LT(w.T, 1e-4);  // enthalpy in units of R TC
        EXPECT_LT(w.dome, 2e-3);
        std::map<std::string, int> count;
        for (const Drawn& l : d.lines) count[l.family] += !l.points.empty();
        EXPECT_GE(count["isobar"], 8);
        EXPECT_GE(count["isotherm"], 8);
        EXPECT_GE(count["quality"], 3);
        EXPECT_GT(count["dew"], 0);
        EXPECT_EQ(d.critical.size(), 1u);
        if (std::string(units) == "si-mass") {
            EXPECT_LT(d.x.lo, 5.0);  // kJ/kg-K: the wet steam of a condensing turbine's last stages
            EXPECT_GT(d.x.hi, 9.0);
            EXPECT_LT(d.y.lo, 2000.0);  // kJ/kg
            EXPECT_GT(d.y.hi, 4000.0);
        }
    }
    load("R134a", "si-mass");
    const Worst w = check_hs(chart_of("hs"));
    EXPECT_GT(w.checked, 300);
    EXPECT_LT(w.s, 1e-4);
    EXPECT_LT(w.T, 1e-4);
    EXPECT_LT(w.dome, 2e-3);
}

// The points of every family of every chart kind lie on their values, read back through the axes' transforms.
TEST(Diagram, EveryDrawnPointIsTheStateOfItsLine) {
    struct Case {
        const char* fluid;
        const char* units;
    };
    for (const Case c : {Case{"R134a", "si-mass"}, Case{"Water", "si-mass"}, Case{"Nitrogen", "si-molar"}}) {
        SCOPED_TRACE(c.fluid);
        load(c.fluid, c.units);
        const Worst ph = check_ph(chart_of("ph"));
        EXPECT_GT(ph.checked, 500);
        EXPECT_LT(ph.T, 0.02);     // temperature units
        EXPECT_LT(ph.x, 2e-3);     // quality
        EXPECT_LT(ph.dome, 2e-3);  // fraction of the heat of vaporisation
        EXPECT_LT(ph.s, 1e-4);
        EXPECT_LT(ph.v, 2e-3);  // the isochores' density, relative
        const Worst ts = check_ts(chart_of("ts"));
        EXPECT_GT(ts.checked, 500);
        EXPECT_LT(ts.T, 0.02);
        EXPECT_LT(ts.x, 2e-3);
        EXPECT_LT(ts.dome, 2e-3);
        const Worst pt = check_pt(chart_of("pt"));
        EXPECT_GT(pt.checked, 200);
        EXPECT_LT(pt.v, 2e-3);
        EXPECT_LT(pt.dome, 0.02);
        const Worst pv = check_pv(chart_of("pv"));
        EXPECT_GT(pv.checked, 300);
        EXPECT_LT(pv.v, 2e-3);
    }
}

// The p-h chart carries isochores of the vapour, labelled in specific volume: round values (1, 2 or 5 times a
// power of ten) between the critical volume and the saturated vapour's at the lowest pressure.
TEST(Diagram, IsochoresOfTheVapourOnThePressureEnthalpyChart) {
    for (const char* fluid : {"R134a", "Water"}) {
        SCOPED_TRACE(fluid);
        load(fluid, "si-mass");
        const Document d = chart_of("ph");
        std::vector<double> vs;
        for (const Drawn& l : d.lines)
            if (l.family == "isochore" && !l.points.empty() && std::find(vs.begin(), vs.end(), l.value) == vs.end())
                vs.push_back(l.value);
        EXPECT_GE(vs.size(), 4u);
        EXPECT_LE(vs.size(), 8u);
        for (double v : vs) {
            const double m = v / std::pow(10.0, std::floor(std::log10(v) + 1e-9));
            EXPECT_TRUE(std::fabs(m - 1) < 1e-6 || std::fabs(m - 2) < 1e-6 || std::fabs(m - 5) < 1e-6) << v;
            EXPECT_GT(v, 1.0 / (FS.DC[FS.IFLUID] * UI.VFAC));  // vapour volumes
        }
        const Worst w = check_ph(d);
        EXPECT_LT(w.v, 2e-3);
    }
}

// The published melting pressures, written here from their sources: carbon dioxide's (Span and Wagner 1996,
// p/p0 = 1 + a1 (T/T0 - 1) + a2 (T/T0 - 1)^2) and water's ice V and ice VI branches (IAPWS 2011,
// p/p0 = 1 - a (1 - (T/T0)^t)), in MPa.
double published_melting(const std::string& fluid, double T) {
    if (fluid == "Co2") {
        const double u = T / 216.592 - 1;
        return 0.51795 * (1 + 1955.539 * u + 2055.4593 * u * u);
    }
    if (T < 273.31) return 350.1 * (1 - 1.18721 * (1 - std::pow(T / 256.164, 8)));
    return 623.4 * (1 - 1.07476 * (1 - std::pow(T / 273.31, 4.6)));
}

// The melting line of a p-T chart: each point's pressure is the published melting pressure at its temperature
// (read back through the axes), carbon dioxide's from its triple point to the top of the default chart; water's
// data give the ice V and VI branches only, above 600 MPa, so that its default chart has none and one reaching
// 1000 MPa shows them (within the 1.11 % its fitted form deviates from the published pieces); a fluid without a
// melting equation has no line.
TEST(Diagram, MeltingLineFromThePublishedEquation) {
    struct Case {
        const char* fluid;
        double yhi;  // MPa, 0 for the default range
        double tolerance;
        int least;  // points of the line
    };
    for (const Case c :
         {Case{"Co2", 0, 1e-4, 50}, Case{"Water", 0, 0, 0}, Case{"Water", 1000, 0.015, 20}, Case{"Ammonia", 0, 0, 0}}) {
        SCOPED_TRACE(std::string(c.fluid) + " " + std::to_string(c.yhi));
        load(c.fluid, "si-mass");
        cli::ChartRequest r;
        if (c.yhi > 0) {
            r.ylo = 0.001;
            r.yhi = c.yhi;
        }
        const Document d = chart_of("pt", r);
        int n = 0;
        double coldest = INFINITY, worst = 0, lowest = INFINITY;
        for (const Drawn& l : d.lines) {
            if (l.family != "melting") continue;
            for (auto [t, p] : l.points) {
                const double T = T_in(t), P = P_in(p);
                // The pressure's deviation, allowing the temperature the drawing's thousandth of a pixel holds.
                const double dT = 1e-3 * std::fabs(d.x.hi - d.x.lo) / std::fabs(d.x.pixel1 - d.x.pixel0) * UI.TFAC;
                const double pm = published_melting(c.fluid, T),
                             slope = std::fabs(published_melting(c.fluid, T + dT) - pm);
                worst = std::max(worst, (std::fabs(pm - P) - slope) / P);
                coldest = std::min(coldest, T);
                lowest = std::min(lowest, P);
                ++n;
            }
        }
        if (c.least == 0) {
            EXPECT_EQ(n, 0);
            continue;
        }
        EXPECT_GE(n, c.least);
        EXPECT_LT(worst, c.tolerance);
        EXPECT_NEAR(coldest, FS.TTRP[FS.IFLUID], 0.01);  // from the triple point
        if (std::string(c.fluid) == "Co2") {
            EXPECT_NEAR(lowest, FS.PTRP[FS.IFLUID], 1e-3 * FS.PTRP[FS.IFLUID]);
        }
    }
}

// The bubble and dew lines of a pure fluid end at the critical point, the equation's own (dP/dD and d2P/dD2 zero,
// found here by Newton steps), within the drawing's resolution.
TEST(Diagram, DomeApexAtTheCriticalPoint) {
    for (const char* fluid : {"R134a", "Co2", "Water"}) {
        SCOPED_TRACE(fluid);
        load(fluid, "si-molar");
        const int i = FS.IFLUID;
        // Newton steps on (dP/dD, d2P/dD2) = 0 from the reducing point, derivatives by central differences.
        double T = FS.TC[i], D = FS.DC[i];
        for (int k = 0; k < 30; ++k) {
            const double hT = 1e-5 * T, hD = 1e-5 * D;
            const double f1 = DPDD1(T, D), f2 = DPDD2(T, D);
            const double a = (DPDD1(T + hT, D) - DPDD1(T - hT, D)) / (2 * hT),
                         b = (DPDD1(T, D + hD) - DPDD1(T, D - hD)) / (2 * hD);
            const double c = (DPDD2(T + hT, D) - DPDD2(T - hT, D)) / (2 * hT),
                         d = (DPDD2(T, D + hD) - DPDD2(T, D - hD)) / (2 * hD);
            const double det = a * d - b * c;
            T -= (f1 * d - f2 * b) / det;
            D -= (a * f2 - c * f1) / det;
        }
        const double hc = HFNDA(T, D), pc = PFNDA(T, D);
        const Document doc = chart_of("ph");
        ASSERT_EQ(doc.critical.size(), 1u);
        const double px = 1.0 * (doc.x.hi - doc.x.lo) / (doc.x.pixel1 - doc.x.pixel0);  // one pixel of h
        EXPECT_NEAR(doc.critical[0].first, hc, px);
        EXPECT_NEAR(std::log(doc.critical[0].second / pc), 0, 1.0 * std::log(doc.y.hi / doc.y.lo) / 560);
        // Each line rises to its last point, the critical point.
        for (const char* family : {"bubble", "dew"}) {
            const Drawn* last = nullptr;
            double highest = 0;
            for (const Drawn& l : doc.lines)
                if (l.family == family) {
                    last = &l;
                    for (auto p : l.points) highest = std::max(highest, p.second);
                }
            ASSERT_NE(last, nullptr);
            EXPECT_NEAR(last->points.back().first, hc, px) << family;
            EXPECT_NEAR(last->points.back().second, pc, 1e-4 * pc) << family;
            EXPECT_LT(highest, pc * (1 + 1e-4)) << family;
        }
    }
}

// Lines stop where the range of validity ends, and a state the density search refuses is left out of its line
// rather than drawn: with the upper density bound brought down into the liquid and the upper temperature bound
// below the chart's top, no isobar state lies beyond either, and the cold liquid ends of the isobars are gaps.
TEST(Diagram, LinesStopAtTheRangeOfValidity) {
    load("R134a", "si-molar");
    const int i = FS.IFLUID;
    double PV = 0, PL = 0, DV = 0, DL = 0;
    SATT(PV, PL, DV, DL, 0, 250.0);
    FS.DHIGH[i] = DL;
    FS.THIGH[i] = 400.0;
    cli::ChartRequest r;
    r.kind = "ts";
    r.ylo = 180;
    r.yhi = 450;
    r.values = {0.1, 1, 10};
    const cli::Chart c = cli::make_chart(r);
    int isobars = 0;
    for (const cli::ChartLine& l : c.lines) {
        if (l.family != "isobar") continue;
        ++isobars;
        ASSERT_FALSE(l.runs.empty());
        EXPECT_GT(l.runs.front().front().T, 200.0) << l.label;  // the dense cold liquid is not drawn
        for (const auto& run : l.runs)
            for (const cli::ChartState& s : run) {
                EXPECT_LE(s.T, 400.0) << l.label;
                Sat q = l.value < FS.PC[i] ? sat_p(l.value) : Sat{};
                if (std::fabs(s.T - q.TL) > 1e-9 && std::fabs(s.T - q.TV) > 1e-9) {
                    EXPECT_LE(s.D, FS.DHIGH[i]) << l.label;
                }
            }
    }
    EXPECT_EQ(isobars, 3);
    // An asked-for isotherm beyond the bound is no line at all.
    r.kind = "ph";
    r.ylo = r.yhi = 0;
    r.values = {300, 420};
    for (const cli::ChartLine& l : cli::make_chart(r).lines)
        if (l.family == "isotherm") {
            EXPECT_EQ(l.runs.empty(), l.value > 400) << l.label;
        }
    load("R134a", "si-molar");
}

// Every chart of every library fluid is drawn, parses, and has its dome and a family of lines.
class DiagramLibrary : public testing::TestWithParam<std::string> {};

TEST_P(DiagramLibrary, EveryChartIsDrawn) {
    load(GetParam(), "si-mass");
    for (const char* kind : {"ph", "ts", "pt", "pv"}) {
        SCOPED_TRACE(kind);
        const Document d = chart_of(kind);
        std::map<std::string, int> count;
        for (const Drawn& l : d.lines) count[l.family] += !l.points.empty();
        EXPECT_GT(count["bubble"], 0);
        EXPECT_GT(count["dew"], 0);
        EXPECT_GT(count["isotherm"] + count["isobar"] + count["isochore"], 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Library, DiagramLibrary, testing::ValuesIn(REFLIBRARY()),
                         [](const testing::TestParamInfo<std::string>& p) { return fluid_test_name(p.param); });

// The command: the chart written to its file, a fluid reference file never written over, an unknown kind and a
// reversed range refused as usage errors.
TEST(Diagram, CommandWritesTheChartThroughTheOutputRule) {
    TempDir tmp(false);
    const std::string file = tmp.path() + "/chart.svg";
    const clitest::Result r = clitest::run(
        {"diagram", "R134a", "ph", "--output", file, "--units", "si-mass", "--values", "0,40", "--yrange", "0.05,5"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Document d = read_chart(slurp(file));
    int isotherms = 0;
    for (const Drawn& l : d.lines) isotherms += l.family == "isotherm";
    EXPECT_GE(isotherms, 2);
    EXPECT_DOUBLE_EQ(d.y.lo, 0.05);
    EXPECT_DOUBLE_EQ(d.y.hi, 5);
    const std::string ref = tmp.path() + "/Water";
    std::ofstream(ref) << slurp(std::string(VELD_SOURCE_DIR) + "fluids/Water");
    const std::string before = slurp(ref);
    const clitest::Result g = clitest::run({"diagram", "Water", "ph", "--output", ref});
    EXPECT_NE(g.status, 0);
    EXPECT_NE(g.err.find("is a fluid reference file"), std::string::npos) << g.err;
    EXPECT_EQ(slurp(ref), before);
    EXPECT_EQ(clitest::run({"diagram", "Water", "xy", "--output", file}).status, 2);
    EXPECT_EQ(clitest::run({"diagram", "Water", "ph", "--output", file, "--yrange", "5,1"}).status, 2);
}

// True when a program of that name is on PATH.
bool on_path(const std::string& prog) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + prog).c_str(), X_OK) == 0) return true;
    return false;
}

// Big-endian 32-bit number at `at`.
unsigned be32(const std::string& s, size_t at) {
    unsigned v = 0;
    for (size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(s[at + k]);
    return v;
}

// A name ending in .png is a PNG image of the chart: the PNG signature, then the IHDR chunk with the width and
// height the SVG document declares; an older file of that name keeps its permissions.
TEST(Diagram, PngImageOfTheChart) {
    if (!on_path("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    TempDir tmp(false);
    const std::string svg = tmp.path() + "/chart.svg", png = tmp.path() + "/chart.PNG";
    std::ofstream(png) << "old\n";
    ASSERT_EQ(chmod(png.c_str(), 0600), 0);
    ASSERT_EQ(clitest::run({"diagram", "Water", "ts", "--output", svg}).status, 0);
    const clitest::Result r = clitest::run({"diagram", "Water", "ts", "--output", png});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string image = slurp(png);
    ASSERT_GE(image.size(), 24u);
    EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(image.substr(12, 4), "IHDR");
    const std::vector<Element> doc = parse_xml(slurp(svg));
    const auto root = std::find_if(doc.begin(), doc.end(), [](const Element& e) { return e.name == "svg"; });
    ASSERT_NE(root, doc.end());
    EXPECT_EQ(be32(image, 16), std::stoul(root->attrs.at("width")));
    EXPECT_EQ(be32(image, 20), std::stoul(root->attrs.at("height")));
    struct stat st;
    ASSERT_EQ(stat(png.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Without rsvg-convert a PNG is refused with a message naming the package to install, and no file is written.
TEST(Diagram, PngWithoutTheRasteriserNamesThePackage) {
    TempDir tmp(false);
    const std::string png = tmp.path() + "/chart.png";
    const std::string cmd = "cd '" + tmp.path() + "' && PATH='" + tmp.path() + "' '" + VELD_BINARY +
                            "' diagram Water ph --output chart.png 2> err";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_NE(slurp(tmp.path() + "/err").find("librsvg2-bin"), std::string::npos) << slurp(tmp.path() + "/err");
    EXPECT_NE(access(png.c_str(), F_OK), 0);
}

// A user's states from a CSV file, as point and batch write them, are drawn where they lie on each chart; a column in
// another unit than the chart's is a usage error.
TEST(Diagram, PointsOfACsvFileOverlaid) {
    load("R134a", "si-molar");
    struct TD {
        double T, D;
    };
    const TD states[] = {{270.0, 0.1}, {330.0, 0.5}, {300.0, DOFPT(1, 300.0, 2.0)}};  // vapour, vapour, liquid
    TempDir tmp(false);
    const std::string csv = tmp.path() + "/cycle.csv", file = tmp.path() + "/chart.svg";
    {
        std::ofstream out(csv);
        out << "phase,P [" << cli::unit(cli::Quantity::P) << "],T [" << cli::unit(cli::Quantity::T) << "],H ["
            << cli::unit(cli::Quantity::H) << "],S [" << cli::unit(cli::Quantity::S) << "]\r\n";
        for (const TD& s : states) {
            char line[200];
            std::snprintf(line, sizeof line, "single,%.17g,%.17g,%.17g,%.17g\r\n", PFNDA(s.T, s.D), s.T,
                          HFNDA(s.T, s.D), SFNDA(s.T, s.D));
            out << line;
        }
    }
    for (const char* kind : {"ph", "ts"}) {
        SCOPED_TRACE(kind);
        const clitest::Result r =
            clitest::run({"diagram", "R134a", kind, "--units", "si-molar", "--points", csv, "--output", file});
        ASSERT_EQ(r.status, 0) << r.err;
        const Document d = read_chart(slurp(file));
        ASSERT_EQ(d.overlay.size(), 3u);
        // Numbered in their order, and listed in the table beside the chart.
        for (size_t k = 1; k <= 3; ++k) {
            EXPECT_NE(slurp(file).find("data-number=\"" + std::to_string(k) + "\""), std::string::npos);
            EXPECT_NE(slurp(file).find("class=\"point-number\" font-size=\"12\">" + std::to_string(k) + "<"),
                      std::string::npos);
        }
        EXPECT_NE(slurp(file).find("class=\"point-table\""), std::string::npos);
        const bool ph = std::string(kind) == "ph";
        for (size_t k = 0; k < 3; ++k) {
            const double x = ph ? HFNDA(states[k].T, states[k].D) : SFNDA(states[k].T, states[k].D);
            const double y = ph ? PFNDA(states[k].T, states[k].D) : states[k].T;
            EXPECT_NEAR(d.overlay[k].first, x, 1e-3 * (d.x.hi - d.x.lo));
            EXPECT_NEAR(d.overlay[k].second / y, 1, 1e-3);
        }
    }
    std::ofstream(csv) << "P [kPa],H [J/mol]\n100,20000\n";
    const clitest::Result bad =
        clitest::run({"diagram", "R134a", "ph", "--units", "si-molar", "--points", csv, "--output", file});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("kPa"), std::string::npos) << bad.err;
}

// A name ending in .pdf is a PDF document of the chart: pdftoppm renders its first page as an image of the chart's
// proportions. Any other ending is refused as a usage error before a file is written.
TEST(Diagram, PdfDocumentOfTheChartAndOtherEndingsRefused) {
    TempDir tmp(false);
    for (const char* name : {"chart.pdff", "chart", "chart.svg.txt", "chart.jpg"}) {
        const clitest::Result r = clitest::run({"diagram", "Water", "ph", "--output", tmp.path() + "/" + name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_NE(r.err.find("a chart is written as .svg, .png or .pdf"), std::string::npos) << r.err;
        EXPECT_NE(access((tmp.path() + "/" + name).c_str(), F_OK), 0) << name;
    }
    if (!on_path("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const std::string pdf = tmp.path() + "/chart.PDF";
    const clitest::Result r = clitest::run({"diagram", "R134a", "ph", "--output", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string doc = slurp(pdf);
    EXPECT_EQ(doc.substr(0, 5), "%PDF-");
    EXPECT_NE(doc.find("%%EOF"), std::string::npos);
    if (!on_path("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the PDF was not opened";
    const std::string cmd = "pdftoppm -png -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + tmp.path() + "/page'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string page = slurp(tmp.path() + "/page.png");
    ASSERT_GE(page.size(), 24u);
    EXPECT_EQ(page.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The SVG's pixels are 1/96 inch; at 72 dots an inch the page is three quarters of them.
    const std::vector<Element> svg = parse_xml(clitest::run({"diagram", "R134a", "ph", "--output", "-"}).out);
    ASSERT_FALSE(svg.empty());
    EXPECT_NEAR(be32(page, 16), 0.75 * std::stod(svg[0].attrs.at("width")), 2);
    EXPECT_NEAR(be32(page, 20), 0.75 * std::stod(svg[0].attrs.at("height")), 2);
}

// An asked-for isoline that lies nowhere in the chart is named on the standard error; the chart is still drawn
// with the other lines.
TEST(Diagram, AValueOffTheChartIsNamed) {
    TempDir tmp(false);
    const std::string file = tmp.path() + "/chart.svg";
    const clitest::Result r = clitest::run({"diagram", "Water", "ph", "--values", "5000,400", "--output", file});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("--values: the isotherm of 5000 K lies nowhere in the chart"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("400 K"), std::string::npos) << r.err;
    int isotherms = 0;
    for (const Drawn& l : read_chart(slurp(file)).lines) isotherms += l.family == "isotherm" && l.value == 400;
    EXPECT_GT(isotherms, 0);
}

// A text's box from its SVG extents: x, y (the baseline), text-anchor and font-size, each character given the
// room of the widest sans-serif glyphs of its kind (narrow ones 0.42 of the font size, m and w 1.0, the rest 0.7),
// from 0.8 of the font size above the baseline to 0.25 below. An entity counts as one character.
struct TextBox {
    double x0, y0, x1, y1;
    std::string text, cls;
};
TextBox box_of(const Element& e) {
    std::string t;
    for (size_t k = 0; k < e.text.size(); ++k) {
        t += e.text[k];
        if (e.text[k] == '&') k = e.text.find(';', k);
    }
    double em = 0;
    for (unsigned char c : t)
        if ((c & 0xC0) != 0x80)
            em += std::string(" .,:;'!|-ijlrtfIJ()&").find(static_cast<char>(c)) != std::string::npos ? 0.42
                  : std::string("mwMW%").find(static_cast<char>(c)) != std::string::npos              ? 1.0
                                                                                                      : 0.7;
    const double font = std::stod(e.attrs.at("font-size")), w = em * font, x = std::stod(e.attrs.at("x")),
                 y = std::stod(e.attrs.at("y"));
    const std::string anchor = e.attrs.count("text-anchor") ? e.attrs.at("text-anchor") : "start";
    const double x0 = anchor == "end" ? x - w : anchor == "middle" ? x - w / 2 : x;
    return {x0, y - 0.8 * font, x0 + w, y + 0.25 * font, t, e.attrs.count("class") ? e.attrs.at("class") : ""};
}

bool boxes_overlap(const TextBox& a, const TextBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// True when the segment crosses the box: a sample every tenth of a pixel along it lies inside.
bool segment_in_box(const TextBox& b, std::pair<double, double> p, std::pair<double, double> q) {
    const int n = 1 + static_cast<int>(10 * std::hypot(q.first - p.first, q.second - p.second));
    for (int k = 0; k <= n; ++k) {
        const double x = p.first + (q.first - p.first) * k / n, y = p.second + (q.second - p.second) * k / n;
        if (x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1) return true;
    }
    return false;
}

// The default chart of every kind for five fluids, as the command draws it: no two texts overlap; the lines'
// labels, the critical point's and the points' numbers lie inside the plot, off the dome; every other text (the
// legend, ticks, titles) lies outside the plot, where no line runs; every isoline drawn over 100 pixels is
// labelled, with its value.
TEST(Diagram, LabelsNeverCollide) {
    for (const char* fluid : {"Water", "R134a", "Co2", "Nitrogen", "Propane"})
        for (const char* kind : {"ph", "ts", "pt", "pv", "hs"}) {
            SCOPED_TRACE(std::string(fluid) + " " + kind);
            const clitest::Result r = clitest::run({"diagram", fluid, kind, "--output", "-"});
            ASSERT_EQ(r.status, 0) << r.err;
            const std::vector<Element> els = parse_xml(r.out);
            ASSERT_FALSE(els.empty());
            const cli::ChartAxis x = transform(els[0].attrs.at("data-x")), y = transform(els[0].attrs.at("data-y"));
            const double left = std::min(x.pixel0, x.pixel1), right = std::max(x.pixel0, x.pixel1);
            const double top = std::min(y.pixel0, y.pixel1), bottom = std::max(y.pixel0, y.pixel1);
            std::vector<TextBox> boxes;
            std::vector<std::vector<std::pair<double, double>>> dome;
            std::map<std::pair<std::string, double>, double> drawn;  // each line's drawn length in pixels
            std::map<std::pair<std::string, double>, int> labelled;
            for (const Element& e : els) {
                if (e.name == "text" && !e.attrs.count("transform")) {
                    boxes.push_back(box_of(e));
                    if (e.attrs.count("data-family")) {
                        const double v = std::stod(e.attrs.at("data-value"));
                        ++labelled[{e.attrs.at("data-family"), v}];
                        const std::string family = e.attrs.at("data-family");
                        char value[40];
                        if (family != "triple" && family != "melting")
                            std::snprintf(value, sizeof value, "%s%g", family == "quality" ? "x=" : "", v);
                        else
                            value[0] = 0;
                        EXPECT_EQ(boxes.back().text.rfind(value, 0), 0u) << boxes.back().text << " for " << v;
                    }
                }
                if (e.name != "polyline") continue;
                std::vector<std::pair<double, double>> pts;
                std::istringstream in(e.attrs.at("points"));
                for (std::string pair; in >> pair;)
                    pts.push_back(
                        {std::stod(pair.substr(0, pair.find(','))), std::stod(pair.substr(pair.find(',') + 1))});
                double length = 0;
                for (size_t k = 0; k < pts.size(); ++k) {
                    EXPECT_TRUE(pts[k].first >= left - 0.01 && pts[k].first <= right + 0.01 &&
                                pts[k].second >= top - 0.01 && pts[k].second <= bottom + 0.01);
                    if (k) length += std::hypot(pts[k].first - pts[k - 1].first, pts[k].second - pts[k - 1].second);
                }
                const std::string family = e.attrs.at("class");
                if (family == "bubble" || family == "dew" || family == "overlay")
                    dome.push_back(pts);
                else
                    drawn[{family, std::stod(e.attrs.at("data-value"))}] += length;
            }
            int labels = 0;
            for (size_t a = 0; a < boxes.size(); ++a) {
                const TextBox& b = boxes[a];
                for (size_t c = a + 1; c < boxes.size(); ++c)
                    EXPECT_FALSE(boxes_overlap(b, boxes[c])) << "\"" << b.text << "\" and \"" << boxes[c].text << "\"";
                const bool label = b.cls == "label" || b.cls == "critical-label" || b.cls == "point-number";
                labels += label;
                if (!label) {
                    EXPECT_TRUE(b.x1 <= left || b.x0 >= right || b.y1 <= top || b.y0 >= bottom)
                        << "\"" << b.text << "\" in the plot";
                    continue;
                }
                EXPECT_TRUE(b.x0 >= left && b.x1 <= right && b.y0 >= top && b.y1 <= bottom)
                    << "\"" << b.text << "\" off the plot";
                for (const auto& line : dome)
                    for (size_t k = 1; k < line.size(); ++k)
                        EXPECT_FALSE(segment_in_box(b, line[k - 1], line[k])) << "\"" << b.text << "\" on the dome";
            }
            EXPECT_GT(labels, 5);
            for (const auto& [line, length] : drawn)
                if (length > 100 && line.first != "triple") {
                    EXPECT_GT(labelled[line], 0)
                        << line.first << " " << line.second << " unlabelled, " << length << " px";
                }
        }
}

// True when the values rise in even steps of 1, 2 or 5 times a power of ten, each a multiple of its step, or on a
// log scale are 1, 1.5, 2, 3, 5 or 7 times a power of ten.
bool round_values(std::vector<double> v, bool log) {
    std::sort(v.begin(), v.end());
    for (double x : v) {
        if (log) {
            const double m = x / std::pow(10.0, std::floor(std::log10(x) + 1e-9));
            bool ok = false;
            for (double r : {1.0, 1.5, 2.0, 3.0, 5.0, 7.0, 10.0}) ok = ok || std::fabs(m - r) < 1e-6;
            if (!ok) return false;
            continue;
        }
        double step = INFINITY;
        for (size_t k = 1; k < v.size(); ++k) step = std::min(step, v[k] - v[k - 1]);
        const double m = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        if (std::fabs(m - 1) > 1e-6 && std::fabs(m - 2) > 1e-6 && std::fabs(m - 5) > 1e-6) return false;
        if (std::fabs(x / step - std::round(x / step)) > 1e-6) return false;
    }
    return true;
}

// The defaults engineers expect: refrigerant charts in SI mass units, water's in its own; the pressure axis from
// the triple point (water: 1 kPa) past the critical point, and on p-T down to water's triple point; isotherms (p-h)
// and isobars (T-s) of round values, 5 to 10 of them across the dome.
TEST(Diagram, DefaultsOfTheTrade) {
    struct Case {
        const char* fluid;
        const char* units;  // the units the chart must come in without --units
        const char* enthalpy;
    };
    for (const Case c : {Case{"Water", "si-molar", "[J/mol]"}, Case{"R134a", "si-mass", "[kJ/kg]"},
                         Case{"Co2", "si-mass", "[kJ/kg]"}}) {
        SCOPED_TRACE(c.fluid);
        load(c.fluid, c.units);
        const int i = FS.IFLUID;
        const double ttrp = T_user(FS.TTRP[i]), tc = T_user(FS.TC[i]);
        const double ptrp = FS.PTRP[i] / UI.PFAC, pc = FS.PC[i] / UI.PFAC;
        const clitest::Result ph = clitest::run({"diagram", c.fluid, "ph", "--output", "-"});
        ASSERT_EQ(ph.status, 0) << ph.err;
        EXPECT_NE(ph.out.find(std::string("Enthalpy h ") + c.enthalpy), std::string::npos);
        const Document d = read_chart(ph.out);
        if (std::string(c.fluid) == "Water")
            EXPECT_DOUBLE_EQ(d.y.lo, 1e-3);  // 1 kPa: condensers' pressures
        else
            EXPECT_LE(d.y.lo, ptrp);
        EXPECT_GT(d.y.hi, 2 * pc);
        std::vector<double> Ts;
        int across = 0;
        for (const Drawn& l : d.lines)
            if (l.family == "isotherm" && std::find(Ts.begin(), Ts.end(), l.value) == Ts.end()) {
                Ts.push_back(l.value);
                across += l.value > ttrp && l.value < tc;
            }
        EXPECT_TRUE(round_values(Ts, false));
        EXPECT_GE(across, 5);
        EXPECT_LE(across, 10);
        const Document ts = read_chart(clitest::run({"diagram", c.fluid, "ts", "--output", "-"}).out);
        EXPECT_GT(ts.y.hi, tc);
        std::vector<double> Ps;
        across = 0;
        for (const Drawn& l : ts.lines)
            if (l.family == "isobar" && std::find(Ps.begin(), Ps.end(), l.value) == Ps.end()) {
                Ps.push_back(l.value);
                across += l.value > ptrp && l.value < pc;
            }
        EXPECT_TRUE(round_values(Ps, true) || round_values(Ps, false));
        EXPECT_GE(across, 5);
        EXPECT_LE(across, 10);
        // The vapour-pressure curve of the p-T chart starts at the triple point.
        const Document pt = read_chart(clitest::run({"diagram", c.fluid, "pt", "--output", "-"}).out);
        double coldest = INFINITY;
        for (const Drawn& l : pt.lines)
            if (l.family == "dew")
                for (auto p : l.points) coldest = std::min(coldest, p.first);
        EXPECT_NEAR(coldest, ttrp, 0.01);
    }
}
