// The formatting module against the exact-decimal reference, field for field, on a large sample of values: random
// bit patterns over the whole range, short decimals and exact ties at every rounding place, and the neighbours of
// every boundary where a field changes its form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "format_reference.h"
#include "platform/format.h"
#include "ui/report.h"
#include "platform/format_seam.h"

namespace {

struct Rng {
    uint64_t s = 0x9e3779b97f4a7c15ULL;
    uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    double unit() { return double(next() >> 11) / 9007199254740992.0; }
    int below(int n) { return int(next() % uint64_t(n)); }
};

double from_bits(uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The values of the sample, both signs of each.
std::vector<double> sample() {
    Rng r;
    std::vector<double> v;
    auto both = [&v](double x) {
        v.push_back(x);
        v.push_back(-x);
    };
    // Random bit patterns: every exponent (subnormals, infinities and NaNs included) ...
    for (int k = 0; k < 300; ++k) both(from_bits(r.next() & 0x7fffffffffffffffULL));
    // ... and the magnitudes a report shows, 1e-14 to 1e14, uniform in the logarithm.
    for (int k = 0; k < 900; ++k) both(std::pow(10.0, -14.0 + 28.0 * r.unit()));
    // Short decimals n x 10^k, which lie within an ulp of a rounding tie of a field.
    for (int k = 0; k < 500; ++k) both(double(1 + r.below(9999999)) * std::pow(10.0, r.below(25) - 16));
    for (int k = 0; k < 200; ++k) both((double(r.below(99999)) + 0.5) * std::pow(10.0, r.below(15) - 9));
    // Exact ties: odd multiples of a power of two (ties at a decimal place below the point) and integers ending
    // in 5 and zeros (1234500000 to four digits).
    for (int k = 0; k < 400; ++k) both(std::ldexp(double(2 * r.below(1 << 22) + 1), -1 - r.below(30)));
    for (int k = 0; k < 200; ++k) both(double(2 * r.below(99999) + 1) * 5.0 * std::pow(10.0, r.below(12)));
    // The boundaries of the report field and of fixed point, with the doubles right next to them.
    const double edges[] = {1e-9,     0.1,      999999.5, 999950000.0, 99999.5,   999995000.0,           0.09999995,
                            9.999995, 99.99995, 0.5,      1.0,         9.9999995, 0.099999995,           1e6,
                            1e10,     1e-10,    1e100,    1e-100,      5e-324,    1.7976931348623157e308};
    for (double e : edges) {
        double lo = e, hi = e;
        both(e);
        for (int k = 0; k < 3; ++k) {
            lo = std::nextafter(lo, 0.0);
            hi = std::nextafter(hi, std::numeric_limits<double>::infinity());
            both(lo);
            both(hi);
        }
    }
    both(0.0);
    both(std::numeric_limits<double>::infinity());
    both(std::numeric_limits<double>::quiet_NaN());
    return v;
}

struct Descriptor {
    char kind;
    int w, d, e;
};

// Every descriptor the program writes numbers with, then some wider and plainer ones.
const Descriptor DESCRIPTORS[] = {
    {'F', 7, 5, 0}, {'F', 6, 4, 0},   {'F', 7, 3, 0},  {'F', 9, 4, 0},   {'F', 12, 6, 0}, {'G', 9, 4, 2},
    {'G', 9, 5, 1}, {'G', 10, 6, 1},  {'G', 10, 5, 1}, {'G', 9, 4, 1},   {'G', 9, 3, 2},  {'E', 22, 14, 3},
    {'F', 3, 0, 0}, {'F', 30, 20, 0}, {'E', 10, 3, 0}, {'E', 40, 30, 2}, {'G', 10, 3, 0}, {'G', 24, 17, 3},
};

std::string fast(const Descriptor& f, double x) {
    return f.kind == 'F' ? FMTF(x, f.w, f.d) : f.kind == 'E' ? FMTE(x, f.w, f.d, f.e) : FMTG(x, f.w, f.d, f.e);
}

std::string exact(const Descriptor& f, double x) {
    return f.kind == 'F'   ? formatref::FMTF(x, f.w, f.d)
           : f.kind == 'E' ? formatref::FMTE(x, f.w, f.d, f.e)
                           : formatref::FMTG(x, f.w, f.d, f.e);
}

}  // namespace

TEST(FormatSample, EveryFieldAsTheExactDecimalExpansionGivesIt) {
    const std::vector<double> values = sample();
    int failures = 0;
    long compared = 0;
    for (double x : values) {
        const std::string want = formatref::FORMT(x);
        ++compared;
        if (FORMT(x) != want && ++failures <= 20)
            ADD_FAILURE() << "FORMT of " << std::hexfloat << x << ": '" << FORMT(x) << "', not '" << want << "'";
        for (const Descriptor& f : DESCRIPTORS) {
            const std::string got = fast(f, x), ref = exact(f, x);
            ++compared;
            if (got != ref && ++failures <= 20)
                ADD_FAILURE() << f.kind << f.w << "." << f.d << "E" << f.e << " of " << std::hexfloat << x << ": '"
                              << got << "', not '" << ref << "'";
        }
    }
    EXPECT_EQ(failures, 0) << "of " << compared << " fields";
    EXPECT_GT(compared, 100000);
}

namespace {

// Values where the quick digits of FMTG stop being certain: d-digit numbers m + 1/2 + delta scaled by powers of
// ten, delta on both sides of the 1e-6 within which a tie goes to the exact conversion, and the ends of each
// decade (10^(d-1) and 10^d - 1/2) with their neighbours.
std::vector<double> near_margins(int d) {
    Rng r;
    std::vector<double> v;
    const double deltas[] = {0.0, 1e-12, 1e-11, 3e-11, 1e-10, 1e-9, 5e-7, 9.9e-7, 1.01e-6, 2e-6, 1e-5, 1e-3};
    for (int k = 0; k < 150; ++k) {
        const double lo = std::pow(10.0, d - 1), m = std::floor(lo + r.unit() * 9.0 * lo);
        const int shift = r.below(41) - 20;
        for (double delta : deltas)
            for (double sg : {1.0, -1.0}) {
                const double x = (m + 0.5 + sg * delta) * std::pow(10.0, shift - d);
                v.push_back(x);
                v.push_back(-x);
            }
        for (double edge : {lo, 10.0 * lo - 0.5, 10.0 * lo}) {
            double x = edge * std::pow(10.0, shift - d);
            for (int n = 0; n < 3; ++n, x = std::nextafter(x, 0.0)) v.push_back(x);
            x = edge * std::pow(10.0, shift - d);
            for (int n = 0; n < 3; ++n, x = std::nextafter(x, 1e300)) v.push_back(x);
        }
    }
    return v;
}

}  // namespace

// The quick digits give every G field the exact decimal expansion gives, where they are taken and where they give
// way, for the report's descriptors and for wider ones up to 15 significant digits.
TEST(FormatSample, QuickDigitsAsTheExactConversion) {
    const Descriptor G[] = {{'G', 9, 4, 2},  {'G', 9, 5, 1},   {'G', 10, 6, 1}, {'G', 10, 5, 1},
                            {'G', 9, 4, 1},  {'G', 9, 3, 2},   {'G', 10, 3, 0}, {'G', 24, 15, 3},
                            {'G', 12, 1, 0}, {'G', 20, 10, 2}, {'G', 7, 6, 1},  {'G', 16, 8, 0}};
    int failures = 0;
    long compared = 0;
    for (const Descriptor& f : G) {
        for (double x : near_margins(f.d)) {
            const std::string ref = exact(f, x);
            FMTQUICK = false;
            const std::string slow = fast(f, x);
            FMTQUICK = true;
            const std::string quick = fast(f, x);
            compared += 2;
            if ((quick != ref || slow != ref) && ++failures <= 20)
                ADD_FAILURE() << "G" << f.w << "." << f.d << "E" << f.e << " of " << std::hexfloat << x << ": quick '"
                              << quick << "', exact '" << slow << "', not '" << ref << "'";
        }
    }
    for (double x : sample()) {
        const std::string want = formatref::FORMT(x);
        FMTQUICK = false;
        const std::string slow = FORMT(x);
        FMTQUICK = true;
        ++compared;
        if (slow != want && ++failures <= 20)
            ADD_FAILURE() << "FORMT of " << std::hexfloat << x << " without quick digits: '" << slow << "'";
    }
    EXPECT_EQ(failures, 0) << "of " << compared << " fields";
    EXPECT_GT(compared, 100000);
}
