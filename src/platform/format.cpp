#include "platform/format.h"
#include "platform/format_seam.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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

// Rounding is to nearest on the exact binary value. std::to_chars with a precision converts the exact value and
// rounds an exact tie to even; here a tie goes away from zero, so a tie that went down is found and moved up.
//
// Write |x| = M 2^E with M odd. |x| lies exactly halfway between two multiples of 10^u when 2|x| / 10^u is an odd
// integer Q. As M is odd, that needs E + 1 = u and, for u > 0, 5^u dividing M (Q = M 5^-u, or M 5^-u for u < 0).
// The tie went down, to the lower multiple (Q - 1)/2, when that is even: Q = 1 (mod 4), and as 5 = 1 (mod 4) that
// is M = 1 (mod 4).
bool tie_went_down(double ax, int u) {
    int e2;
    const double f = std::frexp(ax, &e2);
    uint64_t m = static_cast<uint64_t>(std::ldexp(f, 53));
    int e = e2 - 53;
    const int tz = std::countr_zero(m);
    m >>= tz;
    e += tz;
    if (e + 1 != u || (m & 3u) != 1u) return false;
    if (u <= 0) return true;
    if (u > 22) return false;  // 5^23 exceeds every 53-bit M
    uint64_t p = 1;
    for (int k = 0; k < u; ++k) p *= 5;
    return m % p == 0;
}

// Adds one unit in the last place of a digit string; false when the carry runs off the front (all nines).
bool bump(char* first, char* last) {
    for (char* c = last; c-- != first;) {
        if (*c != '9') {
            ++*c;
            return true;
        }
        *c = '0';
    }
    return false;
}

// Conversion buffer: on the stack for every field a report writes, on the heap for a very wide one.
struct BUFFER {
    char local[128];
    std::string heap;
    char* get(size_t n) {
        if (n <= sizeof local) return local;
        heap.resize(n);
        return heap.data();
    }
};

// A finite nonzero |x| rounded to `keep` significant digits (keep >= 1).
DECIMAL significant(double ax, int keep) {
    DECIMAL v;
    BUFFER b;
    const size_t n = static_cast<size_t>(keep) + 16;
    char* buf = b.get(n);
    const auto r = std::to_chars(buf, buf + n, ax, std::chars_format::scientific, keep - 1);
    const char* e = std::find(buf, r.ptr, 'e');
    v.dig.reserve(static_cast<size_t>(keep) + 1);
    v.dig.push_back(buf[0]);
    if (keep > 1) v.dig.append(buf + 2, static_cast<size_t>(e - (buf + 2)));
    int ex = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, ex);
    v.exp = ex + 1;
    if (tie_went_down(ax, v.exp - keep) && !bump(v.dig.data(), v.dig.data() + v.dig.size())) {
        v.dig.insert(v.dig.begin(), '1');
        v.dig.pop_back();
        ++v.exp;
    }
    strip_zeros(v);
    return v;
}

// A finite |x| rounded to d decimals (d >= 0), when its integer part has at most `maxint` digits; otherwise any
// value with more than `maxint` integer digits.
DECIMAL decimals(double ax, int d, int maxint) {
    DECIMAL v;
    if (ax == 0.0) return v;
    if (maxint < 309 && ax >= std::pow(10.0, maxint)) {  // too wide for the field whatever the rounding
        v.dig = "1";
        v.exp = maxint + 1;
        return v;
    }
    BUFFER b;
    const size_t n = static_cast<size_t>(d) + static_cast<size_t>(std::min(maxint, 309)) + 8;
    char* buf = b.get(n);
    const auto r = std::to_chars(buf, buf + n, ax, std::chars_format::fixed, d);
    // Integer digits, then the decimals, as one digit string.
    char* dot = std::find(buf, r.ptr, '.');
    const int ni = static_cast<int>(dot - buf);
    if (dot != r.ptr) std::memmove(dot, dot + 1, static_cast<size_t>(r.ptr - dot - 1));
    char* end = dot != r.ptr ? r.ptr - 1 : r.ptr;
    int exp = ni;
    if (tie_went_down(ax, -d) && !bump(buf, end)) {
        *end++ = '0';
        buf[0] = '1';
        ++exp;
    }
    const char* first = buf;
    while (first != end && *first == '0') {
        ++first;
        --exp;
    }
    if (first == end) return v;
    v.dig.assign(first, static_cast<size_t>(end - first));
    v.exp = exp;
    strip_zeros(v);
    return v;
}

// The digit of place value 10^p.
char digit_at(const DECIMAL& v, int p) {
    int i = v.exp - 1 - p;
    return (i >= 0 && i < static_cast<int>(v.dig.size())) ? v.dig[i] : '0';
}

// Sign, integer digits and the rest (point, decimals, exponent) right-justified in w characters, followed by
// `trail` blanks; w + trail asterisks when they do not fit in w. Without integer digits a zero is put before the
// point when it fits; it may be left out only when digits follow the point.
std::string place(bool neg, std::string_view ip, std::string_view rest, bool zero_optional, int w, int trail = 0) {
    const bool zero = ip.empty();
    size_t len = (neg ? 1 : 0) + (zero ? 1 : ip.size()) + rest.size();
    bool put_zero = zero;
    if (zero && len > static_cast<size_t>(w) && zero_optional) {
        put_zero = false;
        --len;
    }
    if (len > static_cast<size_t>(w)) return stars(w + trail);
    std::string s(static_cast<size_t>(w + trail), ' ');
    char* p = s.data() + (static_cast<size_t>(w) - len);
    if (neg) *p++ = '-';
    if (put_zero) *p++ = '0';
    p = std::copy(ip.begin(), ip.end(), p);
    std::copy(rest.begin(), rest.end(), p);
    return s;
}

// Fixed point of an already rounded value with d decimals, followed by `trail` blanks.
std::string fixed(bool neg, const DECIMAL& v, int d, int w, int trail = 0) {
    std::string ip;
    if (!v.dig.empty())
        for (int p = v.exp - 1; p >= 0; --p) ip.push_back(digit_at(v, p));
    std::string rest(static_cast<size_t>(d) + 1, '.');
    for (int p = -1; p >= -d; --p) rest[static_cast<size_t>(-p)] = digit_at(v, p);
    return place(neg && !v.dig.empty(), ip, rest, d > 0, w, trail);
}

// Ew.dEe of an already rounded value.
std::string exponential(bool neg, const DECIMAL& v, int w, int d, int e) {
    std::string rest(static_cast<size_t>(d) + 1, '.');
    for (int i = 0; i < d; ++i) rest[static_cast<size_t>(i) + 1] = i < static_cast<int>(v.dig.size()) ? v.dig[i] : '0';
    const int ex = v.dig.empty() ? 0 : v.exp, mag = std::abs(ex);
    char buf[8];
    const int nmag = static_cast<int>(std::to_chars(buf, buf + sizeof buf, mag).ptr - buf);
    const char sg = ex < 0 ? '-' : '+';
    if (e > 0) {
        if (nmag > e) return stars(w);
        rest += 'E';
        rest += sg;
        rest.append(static_cast<size_t>(e - nmag), '0');
    } else if (mag <= 99) {
        rest += 'E';
        rest += sg;
        rest.append(static_cast<size_t>(2 - nmag), '0');
    } else if (mag <= 999) {
        rest += sg;
    } else {
        return stars(w);
    }
    rest.append(buf, static_cast<size_t>(nmag));
    return place(neg && !v.dig.empty(), "", rest, true, w);
}

// The quick way to the rounded digits of a finite |x| > 0 for up to 15 significant digits: y = |x| 10^k with
// one rounding (10^k is exact for |k| <= 22), so y is within 1e-15 of itself of the exact product. Rounded to an
// integer it gives the digits unless y lies within 1e-6 of a tie or of the ends of its decade, which only the
// exact conversion decides: then false. `digits` has exactly `keep` digits, value = 0.digits x 10^exp.
constexpr double P10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool quick_significant(double ax, int keep, uint64_t& digits, int& exp) {
    if (keep < 1 || keep > 15 || !(ax > 0.0) || !std::isfinite(ax)) return false;
    // ax = 0.ddd x 10^e: from the binary exponent b (2^b <= ax < 2^(b+1)), log10 ax lies within log10 2 of
    // b log10 2, and a pass or two finds e.
    int e = static_cast<int>(std::floor(std::ilogb(ax) * 0.30102999566398120)) + 1;
    for (int pass = 0; pass < 3; ++pass) {
        const int k = keep - e;
        if (k > 22 || k < -22) return false;
        const double y = k >= 0 ? ax * P10[k] : ax / P10[-k];
        const double lo = P10[keep - 1], hi = P10[keep];
        if (y < lo * (1.0 - 1e-12)) {
            --e;
            continue;
        }
        if (y >= hi * (1.0 + 1e-12)) {
            ++e;
            continue;
        }
        if (y < lo * (1.0 + 1e-12) || y > hi - 0.5 - 1e-6) return false;  // at a decade's end
        const double whole = std::floor(y), frac = y - whole;
        if (std::fabs(frac - 0.5) < 1e-6) return false;  // near a tie
        digits = static_cast<uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
        exp = e;
        return true;
    }
    return false;
}

// Gw.dEe of a finite nonzero x from its quick digits, written to `out` as FMTG writes it; false where the quick
// digits are not certain (or the field is too wide for the buffer), for the exact way to decide.
bool quick_g(double x, int w, int d, int e, char* out, size_t& len) {
    if (w > 48 || d > 15) return false;
    uint64_t digits;
    int ex;
    if (!quick_significant(std::fabs(x), d, digits, ex)) return false;
    char dig[16];
    for (int k = d; k-- > 0; digits /= 10) dig[k] = static_cast<char>('0' + digits % 10);
    const bool neg = std::signbit(x);
    const int n = e > 0 ? e + 2 : 4;
    char body[64];
    int blen = 0;
    bool zero_optional = true, zero = false;
    int width = w, trail = 0;
    if (ex >= 0 && ex <= d) {
        // Fixed point: the integer digits, the point, d - ex decimals, then n blanks.
        if (w - n < 1) return false;
        width = w - n;
        trail = n;
        zero = ex == 0;
        zero_optional = d - ex > 0;
        for (int k = 0; k < ex; ++k) body[blen++] = dig[k];
        body[blen++] = '.';
        for (int k = ex; k < d; ++k) body[blen++] = dig[k];
    } else {
        zero = true;
        body[blen++] = '.';
        for (int k = 0; k < d; ++k) body[blen++] = dig[k];
        const int mag = std::abs(ex);
        char mb[8];
        const int nmag = static_cast<int>(std::to_chars(mb, mb + sizeof mb, mag).ptr - mb);
        const char sg = ex < 0 ? '-' : '+';
        if (e > 0) {
            if (nmag > e) return false;
            body[blen++] = 'E';
            body[blen++] = sg;
            for (int k = nmag; k < e; ++k) body[blen++] = '0';
        } else if (mag <= 99) {
            body[blen++] = 'E';
            body[blen++] = sg;
            for (int k = nmag; k < 2; ++k) body[blen++] = '0';
        } else if (mag <= 999) {
            body[blen++] = sg;
        } else {
            return false;
        }
        for (int k = 0; k < nmag; ++k) body[blen++] = mb[k];
    }
    // As `place`: sign, a zero before the point when it fits (or must be written), the body right-justified.
    int need = (neg ? 1 : 0) + (zero ? 1 : 0) + blen;
    bool put_zero = zero;
    if (zero && need > width && zero_optional) {
        put_zero = false;
        --need;
    }
    if (need > width) return false;
    len = static_cast<size_t>(width) + static_cast<size_t>(trail);
    std::memset(out, ' ', len);
    char* p = out + (width - need);
    if (neg) *p++ = '-';
    if (put_zero) *p++ = '0';
    std::memcpy(p, body, static_cast<size_t>(blen));
    return true;
}

}  // namespace

bool FMTQUICK = true;

std::string FMTF(double x, int w, int d) {
    if (w < 1) return "";
    if (d < 0 || !std::isfinite(x)) return stars(w);
    if (d + 1 > w) return stars(w);  // the point and the decimals alone do not fit
    return fixed(std::signbit(x), decimals(std::fabs(x), d, w), d, w);
}

std::string FMTE(double x, int w, int d, int e) {
    if (w < 1) return "";
    if (d < 1 || e < 0 || !std::isfinite(x)) return stars(w);
    return exponential(std::signbit(x), x == 0.0 ? DECIMAL{} : significant(std::fabs(x), d), w, d, e);
}

std::string FMTG(double x, int w, int d, int e) {
    if (w < 1) return "";
    if (d < 1 || e < 0 || !std::isfinite(x)) return stars(w);
    if (FMTQUICK && x != 0.0) {
        char out[64];
        size_t len = 0;
        if (quick_g(x, w, d, e, out, len)) return std::string(out, len);
    }
    int n = e > 0 ? e + 2 : 4;
    // Rounded to d significant digits, 0.1 <= |x| < 10^d is exactly 0 <= exponent <= d, and the fixed-point
    // decimals d - exponent keep those same digits.
    const DECIMAL v = x == 0.0 ? DECIMAL{} : significant(std::fabs(x), d);
    if (v.dig.empty() || (v.exp >= 0 && v.exp <= d)) {
        if (w - n < 1) return stars(w);
        return v.dig.empty() ? fixed(false, v, d - 1, w - n, n) : fixed(std::signbit(x), v, d - v.exp, w - n, n);
    }
    return exponential(std::signbit(x), v, w, d, e);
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
    int rep = 1;              // repeat count (the count of blanks for X)
    int w = 0, d = 0, e = 0;  // width (0 for A without a width), decimals, exponent digits
    std::string text;         // literal
    std::vector<FNODE> kids;  // group contents
};

constexpr int MAXNUM = 99999;            // largest repeat count or width accepted
constexpr int MAXDEPTH = 32;             // deepest nesting of groups
constexpr long long MAXOUT = 1 << 20;    // characters plus records a run may produce
constexpr long long MAXSTEPS = 1 << 24;  // descriptors a run may visit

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
        case NODE::A:
        case NODE::F:
        case NODE::E:
        case NODE::G:
        case NODE::I: return true;
        default: break;
        }
    }
    return false;
}

// The state of one run of a format.
struct FRUN {
    const std::vector<FMTITEM>* items = nullptr;
    size_t next = 0;                // next item to write
    std::vector<std::string> recs;  // finished records
    std::string line;               // record under way
    long long pos = 0;              // column where the next characters go (X moves it on)
    long long out = 0;              // characters and records produced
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
    run.recs.push_back(std::move(run.line));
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
    default: return false;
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

// A format parsed once: its tree and where it starts again when it ends with items left.
struct PARSED {
    std::string fmt;
    bool ok = false;
    std::vector<FNODE> top;
    size_t again = 0;  // the last group at the outer level
    bool tail_data = false;
};

PARSED parse(std::string_view fmt) {
    PARSED p;
    p.fmt = std::string(fmt);
    std::string s;
    if (!squeeze(fmt, s)) return p;
    size_t i = 0;
    if (i >= s.size() || s[i] != '(') return p;
    ++i;
    if (!parse_list(s, i, 0, p.top)) return p;
    for (size_t k = 0; k < p.top.size(); ++k)
        if (p.top[k].kind == NODE::GROUP) p.again = k;
    p.tail_data = has_data(p.top, p.again);
    p.ok = true;
    return p;
}

// The program writes with a handful of formats, each many times (one per report line): the parsed ones are kept,
// a new one taking the place of the oldest.
const PARSED& parsed(std::string_view fmt) {
    constexpr size_t KEEP = 8;
    static PARSED cache[KEEP];
    static size_t next = 0;
    for (const PARSED& p : cache)  // an unused place is what the empty format parses to
        if (p.fmt == fmt) return p;
    PARSED& slot = cache[next];
    next = (next + 1) % KEEP;
    slot = parse(fmt);
    return slot;
}

}  // namespace

std::vector<std::string> FMTLINES(std::string_view fmt, const std::vector<FMTITEM>& items) {
    const PARSED& p = parsed(fmt);
    if (!p.ok) return {};
    // One text under a format of a single A descriptor (a report line under "(A79)"): that field is the record.
    if (items.size() == 1 && items[0].kind == FMTKIND::TEXT && p.top.size() == 1 && p.top[0].kind == NODE::A &&
        p.top[0].rep == 1) {
        const FNODE& a = p.top[0];
        return {a.w > 0 ? FMTA(items[0].text, a.w) : items[0].text};
    }
    FRUN run;
    run.items = &items;
    FLOW f = run_list(run, p.top, 0);
    while (f == FLOW::GO && run.next < items.size()) {
        if (!p.tail_data) return {};
        if (!end_record(run)) return {};
        f = run_list(run, p.top, p.again);
    }
    if (f == FLOW::FAIL) return {};
    run.recs.push_back(std::move(run.line));
    return run.recs;
}

std::string FORMT(double X) {
    if (std::fabs(X) < 1e-9) return FMTF(0.0, 7, 5) + "   ";
    if (X >= 999950000.0) return FMTG(X, 9, 4, 2) + " ";
    if ((X >= 999999.5 && X < 999950000.0) || (X >= 1e-9 && X < 0.1)) return FMTG(X, 9, 5, 1) + " ";
    if (X >= 0.1 && X < 999999.5) return FMTG(X, 10, 6, 1);
    if (X > -99999.5 && X <= -0.1) return FMTG(X, 10, 5, 1);
    // Four significant digits of a value at or below -999950000 round to -.1000E+10, which a one-digit exponent
    // cannot hold: from there on the three-digit form with its two-digit exponent takes over.
    if ((X <= -99999.5 && X > -999950000.0) || (X > -0.1 && X <= -1e-9)) return FMTG(X, 9, 4, 1) + " ";
    return FMTG(X, 9, 3, 2) + " ";  // and anything that is not a number (asterisks)
}

std::string FORMTTRIM(double X) {
    const std::string f = FORMT(X);
    const size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
    return f.substr(a, b - a + 1);
}
