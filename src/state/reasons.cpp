#include "state/reasons.h"

#include <algorithm>
#include <cstdio>

#include "fluid/state.h"
#include "state/pairs.h"
#include "state/ranges.h"
#include "state/settings.h"

namespace cli {

namespace {

// A value of quantity q in internal units in the user's.
double user_value(Quantity q, double v) {
    switch (q) {
    case Quantity::P: return v / UI.PFAC - UI.POFF;
    case Quantity::T: return v / UI.TFAC - UI.TOFF;
    case Quantity::D: return v / UI.DFAC;
    case Quantity::H: return v / UI.EFAC;
    case Quantity::S: return v / UI.SFAC;
    case Quantity::X: return v;
    }
    return v;
}

// A bound as the screen shows it: six significant digits.
std::string shown(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6g", x);
    return buf;
}

// A value and its unit: "700 K", "0.5".
std::string with_unit(Quantity q, double user) {
    const std::string u = unit(q);
    return decimal(user, 0) + (u.empty() ? "" : " " + u);
}

// " (valid range: LO to HI UNIT)" of internal bounds, or " (valid range at P 1 MPa: ...)" along a line.
std::string range_text(Quantity q, double lo, double hi, const std::string& where = "") {
    const std::string u = unit(q);
    double a = user_value(q, lo), b = user_value(q, hi);
    if (a > b) std::swap(a, b);  // a scale that runs the other way
    return " (valid range" + where + ": " + shown(a) + " to " + shown(b) + (u.empty() ? "" : " " + u) + ")";
}

// The codes of the quantities in the range routines.
int code(Quantity q) {
    switch (q) {
    case Quantity::P: return QPRES;
    case Quantity::T: return QTEMP;
    case Quantity::D: return QDENS;
    case Quantity::H: return QENTH;
    case Quantity::S: return QENTR;
    case Quantity::X: return 0;
    }
    return 0;
}

// The quantity an engine message names ("*** ENTHALPY OUT OF BOUNDS ***"); `inputs` for the message that refuses
// the pair's state as a whole.
bool named(const std::string& message, Quantity& q, bool& inputs) {
    static const std::pair<const char*, Quantity> WORDS[] = {
        {"PRESSURE OUT OF BOUNDS", Quantity::P}, {"TEMPERATURE OUT OF BOUNDS", Quantity::T},
        {"DENSITY OUT OF BOUNDS", Quantity::D},  {"ENTHALPY OUT OF BOUNDS", Quantity::H},
        {"ENTROPY OUT OF BOUNDS", Quantity::S},  {"QUALITY OUT OF BOUNDS", Quantity::X},
    };
    inputs = message.find("INPUTS ARE OUT OF BOUNDS") != std::string::npos;
    for (const auto& [word, quantity] : WORDS)
        if (message.find(word) != std::string::npos) {
            q = quantity;
            return true;
        }
    return inputs;
}

// The per-slot bounds of a pressure, temperature or density.
bool bounds(Quantity q, double& lo, double& hi) {
    const int i = FS.IFLUID;
    switch (q) {
    case Quantity::P: lo = FS.PLOW[i], hi = FS.PHIGH[i]; return true;
    case Quantity::T: lo = FS.TLOW[i], hi = FS.THIGH[i]; return true;
    case Quantity::D: lo = FS.DLOW[i], hi = FS.DHIGH[i]; return true;
    default: return false;
    }
}

int kind(Quantity q) { return q == Quantity::P ? 1 : q == Quantity::T ? 2 : q == Quantity::D ? 3 : 0; }

}  // namespace

std::string valid_range(Quantity q) {
    double lo, hi;
    return bounds(q, lo, hi) ? range_text(q, lo, hi) : "";
}

std::string refused(const Pair& p, const double x[2], const std::string& refusal) {
    Quantity q = Quantity::P;
    bool inputs = false;
    if (!named(refusal, q, inputs)) return refusal;
    // The pair's quantities in the menu's order, which x follows.
    std::vector<Quantity> menu = p.inputs;
    if (p.swapped) std::reverse(menu.begin(), menu.end());
    const int i = FS.IFLUID;
    if (p.number >= 9) {
        if (q == Quantity::X) return refusal + " (valid range: 0 to 1)";
        double lo, hi;
        SATRANGE(p.number, lo, hi);
        const Quantity first = menu[0];
        const std::string range = range_text(first, lo, hi);
        const bool temperature = p.number == 9 || p.number == 11, pressure = p.number == 10 || p.number == 12;
        if (temperature && x[0] > FS.TC[i])
            return with_unit(first, user_value(first, x[0])) + " is above the critical temperature " +
                   shown(user_value(first, FS.TC[i])) + " " + unit(first) + range;
        if (pressure && x[0] > FS.PC[i])
            return with_unit(first, user_value(first, x[0])) + " is above the critical pressure " +
                   shown(user_value(first, FS.PC[i])) + " " + unit(first) + range;
        return refusal + range;
    }
    if (inputs) q = menu[1];
    // A pressure, temperature or density outside the range of validity: that range, as the value prompt gives it.
    for (size_t n = 0; n < menu.size(); ++n) {
        double lo, hi;
        if (menu[n] == q && bounds(q, lo, hi) && INCHECK(kind(q), x[n])) return refusal + range_text(q, lo, hi);
    }
    // Otherwise the range of the second value along the line of the first, as the screen gives it.
    double lo, hi;
    if (!VRANGE(code(menu[1]), code(menu[0]), x[0], lo, hi)) return refusal;
    const std::string where = " at " + symbol(menu[0]) + " " + with_unit(menu[0], user_value(menu[0], x[0]));
    return refusal + range_text(menu[1], lo, hi, where);
}

std::string negative(const Pair& p, const std::vector<double>& user) {
    for (size_t k = 0; k < p.inputs.size() && k < user.size(); ++k) {
        const Quantity q = p.inputs[k];
        if ((q != Quantity::T && q != Quantity::P) || !(internal(q, user[k]) < 0.0)) continue;
        const char* what = q == Quantity::T ? "temperature" : "pressure";
        std::string text = with_unit(q, user[k]) + " is ";
        if (q == Quantity::T ? UI.TOFF != 0.0 : UI.POFF != 0.0)  // a scale with another zero: the absolute value
            text += shown(internal(q, user[k])) + (q == Quantity::T ? " K, " : " MPa, ");
        text += std::string("a negative absolute ") + what;
        return text + valid_range(q);
    }
    return "";
}

std::string visible(const std::string& text) {
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else if (c >= 0xc2 && c <= 0xef) {
            // A UTF-8 sequence of two or three bytes: the code point, when it is a blank or invisible.
            const size_t n = c >= 0xe0 ? 3 : 2;
            unsigned cp = c & (n == 3 ? 0x0f : 0x1f);
            bool whole = k + n <= text.size();
            for (size_t j = 1; j < n && whole; ++j) {
                const unsigned char d = static_cast<unsigned char>(text[k + j]);
                whole = (d & 0xc0) == 0x80;
                cp = (cp << 6) | (d & 0x3f);
            }
            const bool unseen = cp == 0x00a0 || cp == 0x00ad || (cp >= 0x2000 && cp <= 0x200f) ||
                                (cp >= 0x2028 && cp <= 0x202f) || (cp >= 0x205f && cp <= 0x2064) || cp == 0x3000 ||
                                cp == 0xfeff || (cp >= 0x80 && cp < 0xa0);
            if (whole && unseen) {
                char buf[12];
                std::snprintf(buf, sizeof buf, "\\u%04x", cp);
                out += buf;
                k += n - 1;
            } else {
                out += static_cast<char>(c);
            }
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace cli
