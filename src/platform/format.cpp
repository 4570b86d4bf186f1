#include "platform/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string stars(int w) { return std::string(w > 0 ? static_cast<size_t>(w) : 0, '*'); }

// A positive value as decimal digits: value = 0.DIG x 10^EXP, DIG without trailing zeros, empty for zero.
struct DECIMAL {
    std::string dig;
    int exp = 0;
};

void strip_zeros(DECIMAL& v) {
    while (!v.dig.empty() && v.dig.back() == '0') v.dig.pop_back();
    if (v.dig.empty()) v.exp = 0;
}

// The exact decimal expansion of a finite |x|. A double has at most 767 significant decimal digits, and the C
// library writes the exact binary value when asked for that many.
DECIMAL exact(double x) {
    DECIMAL v;
    double ax = std::fabs(x);
    if (ax == 0.0) return v;
    char buf[800];
    std::snprintf(buf, sizeof buf, "%.767e", ax);
    const char* e = std::strchr(buf, 'e');
    if (e == nullptr) return v;
    v.dig.assign(1, buf[0]);
    v.dig.append(buf + 2, static_cast<size_t>(e - (buf + 2)));
    v.exp = std::atoi(e + 1) + 1;
    strip_zeros(v);
    return v;
}

// Keeps `keep` significant digits, rounding to nearest with ties away from zero. As the digits are exact, the
// first dropped digit alone decides: 5 or more rounds up.
DECIMAL round_to(DECIMAL v, int keep) {
    if (keep >= static_cast<int>(v.dig.size())) return v;
    if (keep < 0) return DECIMAL{};
    bool up = v.dig[keep] >= '5';
    v.dig.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && v.dig[i] == '9') v.dig[i--] = '0';
        if (i < 0) {
            v.dig.insert(v.dig.begin(), '1');
            ++v.exp;
        } else {
            ++v.dig[i];
        }
    }
    strip_zeros(v);
    return v;
}

// The digit of place value 10^p.
char digit_at(const DECIMAL& v, int p) {
    int i = v.exp - 1 - p;
    return (i >= 0 && i < static_cast<int>(v.dig.size())) ? v.dig[i] : '0';
}

// Sign, integer digits and the rest (point, decimals, exponent) right-justified in w characters. Without integer
// digits a zero is put before the point when it fits; it may be left out only when digits follow the point.
std::string place(bool neg, const std::string& ip, const std::string& rest, bool zero_optional, int w) {
    std::string sign = neg ? "-" : "";
    std::string s;
    if (!ip.empty()) {
        s = sign + ip + rest;
    } else {
        s = sign + "0" + rest;
        if (static_cast<int>(s.size()) > w && zero_optional) s = sign + rest;
    }
    if (static_cast<int>(s.size()) > w) return stars(w);
    return std::string(w - s.size(), ' ') + s;
}

// Fixed point of an already rounded value with d decimals.
std::string fixed(bool neg, const DECIMAL& v, int d, int w) {
    std::string ip;
    if (!v.dig.empty())
        for (int p = v.exp - 1; p >= 0; --p) ip.push_back(digit_at(v, p));
    std::string rest = ".";
    for (int p = -1; p >= -d; --p) rest.push_back(digit_at(v, p));
    return place(neg && !v.dig.empty(), ip, rest, d > 0, w);
}

}  // namespace

std::string FMTF(double x, int w, int d) {
    if (w < 1) return "";
    if (d < 0 || !std::isfinite(x)) return stars(w);
    DECIMAL v = exact(x);
    if (!v.dig.empty()) v = round_to(v, v.exp + d);
    return fixed(std::signbit(x), v, d, w);
}

std::string FMTE(double x, int w, int d, int e) {
    if (w < 1) return "";
    if (d < 1 || e < 0 || !std::isfinite(x)) return stars(w);
    DECIMAL v = round_to(exact(x), d);
    std::string rest = ".";
    for (int i = 0; i < d; ++i) rest.push_back(i < static_cast<int>(v.dig.size()) ? v.dig[i] : '0');
    int ex = v.dig.empty() ? 0 : v.exp;
    std::string mag = std::to_string(std::abs(ex));
    char sg = ex < 0 ? '-' : '+';
    if (e > 0) {
        if (static_cast<int>(mag.size()) > e) return stars(w);
        rest += 'E';
        rest += sg;
        rest += std::string(e - mag.size(), '0') + mag;
    } else if (std::abs(ex) <= 99) {
        rest += 'E';
        rest += sg;
        rest += std::string(2 - mag.size(), '0') + mag;
    } else if (std::abs(ex) <= 999) {
        rest += sg;
        rest += mag;
    } else {
        return stars(w);
    }
    return place(std::signbit(x) && !v.dig.empty(), "", rest, true, w);
}

std::string FMTG(double x, int w, int d, int e) {
    if (w < 1) return "";
    if (d < 1 || e < 0 || !std::isfinite(x)) return stars(w);
    int n = e > 0 ? e + 2 : 4;
    // Rounded to d significant digits, 0.1 <= |x| < 10^d is exactly 0 <= exponent <= d, and the fixed-point
    // decimals d - exponent keep those same digits.
    DECIMAL v = round_to(exact(x), d);
    if (v.dig.empty() || (v.exp >= 0 && v.exp <= d)) {
        if (w - n < 1) return stars(w);
        std::string f = v.dig.empty() ? fixed(false, v, d - 1, w - n) : fixed(std::signbit(x), v, d - v.exp, w - n);
        if (f[0] == '*') return stars(w);
        return f + std::string(n, ' ');
    }
    return FMTE(x, w, d, e);
}

std::string FMTI(long long n, int w) {
    if (w < 1) return "";
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) > w) return stars(w);
    return std::string(w - s.size(), ' ') + s;
}

std::string FMTA(std::string_view s, int w) {
    if (w < 1) return "";
    size_t uw = static_cast<size_t>(w);
    if (s.size() >= uw) return std::string(s.substr(0, uw));
    return std::string(uw - s.size(), ' ') + std::string(s);
}

FMTITEM FMTTEXT(std::string_view s) {
    FMTITEM it;
    it.kind = FMTKIND::TEXT;
    it.text = std::string(s);
    return it;
}

FMTITEM FMTREAL(double x) {
    FMTITEM it;
    it.kind = FMTKIND::REAL;
    it.x = x;
    return it;
}

FMTITEM FMTINT(long long n) {
    FMTITEM it;
    it.kind = FMTKIND::INTEGER;
    it.n = n;
    return it;
}

// ---------------------------------------------------------------------------------------------------------------
// Text formats: the format is parsed into a tree of nodes, then run against the items.

namespace {

enum class NODE { GROUP, BLANKS, LITERAL, SLASH, COLON, A, F, E, G, I };

struct FNODE {
    NODE kind = NODE::GROUP;
    int rep = 1;                // repeat count (the count of blanks for X)
    int w = 0, d = 0, e = 0;    // width (0 for A without a width), decimals, exponent digits
    std::string text;           // literal
    std::vector<FNODE> kids;    // group contents
};

constexpr int MAXNUM = 99999;     // largest repeat count or width accepted
constexpr int MAXDEPTH = 32;      // deepest nesting of groups
constexpr long long MAXOUT = 1 << 20;   // characters plus records a run may produce
constexpr long long MAXSTEPS = 1 << 24; // descriptors a run may visit

// Blanks removed outside literals; a doubled quote inside a literal is kept as it is. False for an unclosed literal.
bool squeeze(std::string_view fmt, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c == '\'' || c == '"') {
            out.push_back(c);
            ++i;
            bool closed = false;
            while (i < fmt.size()) {
                out.push_back(fmt[i]);
                if (fmt[i] == c) {
                    if (i + 1 < fmt.size() && fmt[i + 1] == c) {
                        out.push_back(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed) return false;
        } else {
            if (c != ' ' && c != '\t') out.push_back(c);
            ++i;
        }
    }
    return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads an unsigned number; -1 when there are no digits, -2 when it is too large.
int number(const std::string& s, size_t& i) {
    if (i >= s.size() || !is_digit(s[i])) return -1;
    long long v = 0;
    while (i < s.size() && is_digit(s[i])) {
        v = v * 10 + (s[i++] - '0');
        if (v > MAXNUM) return -2;
    }
    return static_cast<int>(v);
}

// Parses the items of a list up to and including its closing parenthesis.
bool parse_list(const std::string& s, size_t& i, int depth, std::vector<FNODE>& out) {
    if (depth > MAXDEPTH) return false;
    char prev = 0;  // 0 at the start, 'i' after an item, ',' after a comma, '/' after a slash or colon
    while (i < s.size()) {
        char c = upper(s[i]);
        if (c == ')') {
            if (prev == ',' || (prev == 0 && depth > 0)) return false;
            ++i;
            return true;
        }
        if (c == ',') {
            if (prev != 'i' && prev != '/') return false;
            prev = ',';
            ++i;
            continue;
        }
        if (prev == 'i' && c != '/' && c != ':') return false;  // items need a comma between them
        FNODE node;
        int rep = number(s, i);
        if (rep == -2 || rep == 0) return false;
        bool counted = rep > 0;
        if (!counted) rep = 1;
        if (i >= s.size()) return false;
        c = upper(s[i]);
        node.rep = rep;
        if (c == '/') {
            node.kind = NODE::SLASH;
            ++i;
            out.push_back(node);
            prev = '/';
            continue;
        }
        if (c == ':') {
            if (counted) return false;
            node.kind = NODE::COLON;
            ++i;
            out.push_back(node);
            prev = '/';
            continue;
        }
        if (c == '(') {
            node.kind = NODE::GROUP;
            ++i;
            if (!parse_list(s, i, depth + 1, node.kids)) return false;
        } else if (c == '\'' || c == '"') {
            if (counted) return false;
            node.kind = NODE::LITERAL;
            ++i;
            while (true) {
                if (i >= s.size()) return false;
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) {
                        node.text.push_back(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                node.text.push_back(s[i++]);
            }
        } else if (c == 'X') {
            node.kind = NODE::BLANKS;
            ++i;
        } else if (c == 'A') {
            node.kind = NODE::A;
            ++i;
            int w = number(s, i);
            if (w == -2 || w == 0) return false;
            node.w = w > 0 ? w : 0;
        } else if (c == 'I' || c == 'F' || c == 'E' || c == 'G') {
            node.kind = c == 'I' ? NODE::I : c == 'F' ? NODE::F : c == 'E' ? NODE::E : NODE::G;
            ++i;
            node.w = number(s, i);
            if (node.w <= 0) return false;
            if (c != 'I') {
                if (i >= s.size() || s[i] != '.') return false;
                ++i;
                node.d = number(s, i);
                if (node.d < 0 || (c != 'F' && node.d == 0)) return false;
                if (c != 'F' && i < s.size() && upper(s[i]) == 'E') {
                    ++i;
                    node.e = number(s, i);
                    if (node.e <= 0) return false;
                }
            }
        } else {
            return false;
        }
        out.push_back(node);
        prev = 'i';
    }
    return false;  // no closing parenthesis
}

bool has_data(const std::vector<FNODE>& nodes, size_t from) {
    for (size_t k = from; k < nodes.size(); ++k) {
        const FNODE& n = nodes[k];
        switch (n.kind) {
            case NODE::GROUP:
                if (has_data(n.kids, 0)) return true;
                break;
            case NODE::A: case NODE::F: case NODE::E: case NODE::G: case NODE::I:
                return true;
            default:
                break;
        }
    }
    return false;
}

// The state of one run of a format.
struct FRUN {
    const std::vector<FMTITEM>* items = nullptr;
    size_t next = 0;                  // next item to write
    std::vector<std::string> recs;    // finished records
    std::string line;                 // record under way
    long long pos = 0;                // column where the next characters go (X moves it on)
    long long out = 0;                // characters and records produced
    long long steps = 0;
};

enum class FLOW { GO, STOP, FAIL };

bool put(FRUN& run, std::string_view text) {
    if (run.pos > static_cast<long long>(run.line.size())) {
        run.out += run.pos - static_cast<long long>(run.line.size());
        if (run.out > MAXOUT) return false;
        run.line.resize(static_cast<size_t>(run.pos), ' ');
    }
    run.out += static_cast<long long>(text.size());
    if (run.out > MAXOUT) return false;
    run.line += text;
    run.pos = static_cast<long long>(run.line.size());
    return true;
}

bool end_record(FRUN& run) {
    if (++run.out > MAXOUT) return false;
    run.recs.push_back(run.line);
    run.line.clear();
    run.pos = 0;
    return true;
}

// One data item under its descriptor; false when the item is of the wrong kind.
bool field(const FNODE& n, const FMTITEM& it, std::string& s) {
    bool number = it.kind == FMTKIND::REAL || it.kind == FMTKIND::INTEGER;
    double x = it.kind == FMTKIND::INTEGER ? static_cast<double>(it.n) : it.x;
    switch (n.kind) {
        case NODE::A:
            if (it.kind != FMTKIND::TEXT) return false;
            s = n.w > 0 ? FMTA(it.text, n.w) : it.text;
            return true;
        case NODE::I:
            if (it.kind != FMTKIND::INTEGER) return false;
            s = FMTI(it.n, n.w);
            return true;
        case NODE::F:
            if (!number) return false;
            s = FMTF(x, n.w, n.d);
            return true;
        case NODE::E:
            if (!number) return false;
            s = FMTE(x, n.w, n.d, n.e);
            return true;
        case NODE::G:
            if (!number) return false;
            s = FMTG(x, n.w, n.d, n.e);
            return true;
        default:
            return false;
    }
}

FLOW run_list(FRUN& run, const std::vector<FNODE>& nodes, size_t from) {
    for (size_t k = from; k < nodes.size(); ++k) {
        const FNODE& n = nodes[k];
        if (++run.steps > MAXSTEPS) return FLOW::FAIL;
        switch (n.kind) {
            case NODE::GROUP:
                for (int r = 0; r < n.rep; ++r) {
                    FLOW f = run_list(run, n.kids, 0);
                    if (f != FLOW::GO) return f;
                }
                break;
            case NODE::BLANKS:
                run.pos += n.rep;
                if (run.pos > MAXOUT) return FLOW::FAIL;
                break;
            case NODE::LITERAL:
                if (!put(run, n.text)) return FLOW::FAIL;
                break;
            case NODE::SLASH:
                for (int r = 0; r < n.rep; ++r)
                    if (!end_record(run)) return FLOW::FAIL;
                break;
            case NODE::COLON:
                if (run.next >= run.items->size()) return FLOW::STOP;
                break;
            default:
                for (int r = 0; r < n.rep; ++r) {
                    if (run.next >= run.items->size()) return FLOW::STOP;
                    std::string s;
                    if (!field(n, (*run.items)[run.next++], s)) return FLOW::FAIL;
                    if (!put(run, s)) return FLOW::FAIL;
                    if (++run.steps > MAXSTEPS) return FLOW::FAIL;
                }
                break;
        }
    }
    return FLOW::GO;
}

}  // namespace

std::vector<std::string> FMTLINES(std::string_view fmt, const std::vector<FMTITEM>& items) {
    std::string s;
    if (!squeeze(fmt, s)) return {};
    size_t i = 0;
    if (i >= s.size() || s[i] != '(') return {};
    ++i;
    std::vector<FNODE> top;
    if (!parse_list(s, i, 0, top)) return {};

    // Where the format starts again when it ends with items left: the last group at the outer level.
    size_t again = 0;
    for (size_t k = 0; k < top.size(); ++k)
        if (top[k].kind == NODE::GROUP) again = k;
    bool tail_data = has_data(top, again);

    FRUN run;
    run.items = &items;
    FLOW f = run_list(run, top, 0);
    while (f == FLOW::GO && run.next < items.size()) {
        if (!tail_data) return {};
        if (!end_record(run)) return {};
        f = run_list(run, top, again);
    }
    if (f == FLOW::FAIL) return {};
    run.recs.push_back(run.line);
    return run.recs;
}
