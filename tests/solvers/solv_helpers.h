// Shared helpers of the solver tests: loading library fluids and fixtures, capturing the screen, and the
// superancillary expansions of the published fluid data (Chebyshev series of the saturation pressure and both
// saturated densities of the very equation the reference file carries), read straight from its JSON file.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fluid/readref.h"
#include "fluid/state.h"
#include "platform/console.h"

namespace solvtest {

inline std::string fixture(const char* name) { return std::string(VELD_TEST_DIR) + "fixtures/" + name; }

// A normal load of a library fluid (found in the source tree's fluids/ folder) or of a fixture path.
inline void load(const std::string& name) {
    FS.IDEALG = false;
    std::string fname = name;
    READREF(1, fname);
}

// Collects what the screen receives while it lives.
struct Screen {
    FILE* sink = std::tmpfile();
    Screen() { SETSCREEN(sink); }
    std::string text() {
        std::fflush(sink);
        std::rewind(sink);
        std::string t;
        for (int c; (c = std::fgetc(sink)) != EOF;) t += char(c);
        return t;
    }
    ~Screen() {
        SETSCREEN(stdout);
        std::fclose(sink);
    }
};

// Just enough JSON to walk the fluid data files: objects, arrays, numbers, strings, true/false/null.
struct Json {
    enum Kind { NUL, NUM, STR, ARR, OBJ, BOOL } kind = NUL;
    double num = 0;
    std::string str;
    std::vector<Json> arr;
    std::map<std::string, Json> obj;
    const Json& operator[](const std::string& key) const {
        static const Json none;
        auto it = obj.find(key);
        return it == obj.end() ? none : it->second;
    }
};

struct JsonReader {
    const std::string& s;
    size_t p = 0;
    void ws() {
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    }
    std::string string() {
        std::string out;
        ++p;  // opening quote
        while (p < s.size() && s[p] != '"') {
            if (s[p] == '\\') ++p;
            out += s[p++];
        }
        ++p;
        return out;
    }
    Json value() {
        ws();
        Json v;
        const char c = s[p];
        if (c == '{') {
            v.kind = Json::OBJ;
            ++p;
            for (ws(); s[p] != '}'; ws()) {
                std::string key = string();
                ws();
                ++p;  // colon
                v.obj[key] = value();
                ws();
                if (s[p] == ',') ++p;
            }
            ++p;
        } else if (c == '[') {
            v.kind = Json::ARR;
            ++p;
            for (ws(); s[p] != ']'; ws()) {
                v.arr.push_back(value());
                ws();
                if (s[p] == ',') ++p;
            }
            ++p;
        } else if (c == '"') {
            v.kind = Json::STR;
            v.str = string();
        } else if (s.compare(p, 4, "true") == 0 || s.compare(p, 5, "false") == 0) {
            v.kind = Json::BOOL;
            p += s[p] == 't' ? 4 : 5;
        } else if (s.compare(p, 4, "null") == 0) {
            p += 4;
        } else {
            v.kind = Json::NUM;
            size_t used = 0;
            v.num = std::stod(s.substr(p, 40), &used);
            p += used;
        }
        return v;
    }
};

// The superancillary of one fluid: p (MPa), rhoL and rhoV (mol/dm3) as functions of T (K).
struct Superanc {
    bool present = false;
    double tmin = 0, tmax = 0;
    struct Interval {
        double xmin, xmax;
        std::vector<double> coef;
    };
    std::vector<Interval> p, dl, dv;

    static double eval(const std::vector<Interval>& ex, double T) {
        for (const auto& iv : ex) {
            if (T < iv.xmin || T > iv.xmax) continue;
            const double x = (2.0 * T - (iv.xmax + iv.xmin)) / (iv.xmax - iv.xmin);
            // Clenshaw's recurrence for sum c_k T_k(x).
            double b1 = 0, b2 = 0;
            for (size_t k = iv.coef.size(); k-- > 1;) {
                const double b0 = 2.0 * x * b1 - b2 + iv.coef[k];
                b2 = b1;
                b1 = b0;
            }
            return x * b1 - b2 + iv.coef[0];
        }
        return NAN;
    }
    double P(double T) const { return eval(p, T) * 1e-6; }
    double DL(double T) const { return eval(dl, T) * 1e-3; }
    double DV(double T) const { return eval(dv, T) * 1e-3; }
};

inline Superanc superancillary(const std::string& fluid) {
    Superanc sa;
    std::ifstream in("/work/shared/fluid-data/" + fluid + ".json");
    if (!in) return sa;
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    JsonReader r{text};
    const Json root = r.value();
    const Json& node = root["EOS"]["SUPERANCILLARY"];
    if (node.kind != Json::OBJ) return sa;
    auto intervals = [&](const char* key) {
        std::vector<Superanc::Interval> out;
        for (const auto& iv : node[key].arr) {
            Superanc::Interval x{iv["xmin"].num, iv["xmax"].num, {}};
            for (const auto& c : iv["coef"].arr) x.coef.push_back(c.num);
            out.push_back(x);
        }
        return out;
    };
    sa.p = intervals("jexpansions_p");
    sa.dl = intervals("jexpansions_rhoL");
    sa.dv = intervals("jexpansions_rhoV");
    sa.present = !sa.p.empty();
    if (sa.present) {
        sa.tmin = sa.p.front().xmin;
        sa.tmax = sa.p.back().xmax;
    }
    return sa;
}

}  // namespace solvtest
