// Fixed-width number and text fields with the edit descriptors Fw.d, Ew.dEe, Gw.dEe, Iw and Aw, and a small
// interpreter for text formats written in the same notation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Rules shared by the number fields:
// - Rounding is to nearest on the exact binary value, a tie going away from zero (1234500000 to four significant
//   digits is .1235E+10; 1.005 is stored just below 1.005 and gives 1.00 with two decimals).
// - A negative value is written with a minus sign. A negative value that rounds to zero (and -0.0) is written as
//   zero without a minus sign.
// - The zero before the decimal point of a value below 1 is written when the field has room for it and left out
//   when the field is exactly one character too narrow for it (".3500" in five characters, "0.3500" in six).
// - A value that does not fit, an exponent that needs more digits than allowed, NaN and infinity all give a field
//   of w asterisks, never a truncated number.
// - A width below 1 gives an empty string; a negative d (or d below 1 for E and G, or a negative e) gives w
//   asterisks.

// Fw.d: fixed point with d decimals, right-justified in w characters.
std::string FMTF(double x, int w, int d);

// Ew.dEe: mantissa 0.ddd with d digits, then the letter E, the exponent's sign and e digits. With e = 0 (plain
// Ew.d) the exponent is E+dd when its magnitude is at most 99 and +ddd, without the letter, up to 999.
std::string FMTE(double x, int w, int d, int e);

// Gw.dEe: with n = e + 2 (4 when e = 0), a value that rounds to d significant digits in 0.1 <= |x| < 10^d is
// written in fixed point with those d significant digits in w - n characters followed by n blanks; any other
// value as Ew.dEe. Zero is written as F(w-n).(d-1) followed by n blanks.
std::string FMTG(double x, int w, int d, int e);

// Iw: an integer right-justified in w characters.
std::string FMTI(long long n, int w);

// Aw: a text longer than w gives its first w characters; a shorter one is right-justified, w - length blanks
// followed by the text (as a formatted write does; pass fixed-width fields padded to their own length).
std::string FMTA(std::string_view s, int w);

// One value handed to a text format.
enum class FMTKIND { TEXT, REAL, INTEGER };
struct FMTITEM {
    FMTKIND kind = FMTKIND::TEXT;
    std::string text;
    double x = 0.0;
    long long n = 0;
};
FMTITEM FMTTEXT(std::string_view s);
FMTITEM FMTREAL(double x);
FMTITEM FMTINT(long long n);

// Writes `items` with a text format such as "(17X,'Title of ',A25)" or "(1X,78('='),/,2(A79,/),1X,78('='))" and
// returns the records (lines) produced, without line ends.
//
// The format is a parenthesised list of items separated by commas (the comma is optional before and after "/"):
//   nX               n blanks (a lone X is one blank); blanks at the end of a record are not written
//   'text', "text"   a literal, a doubled quote standing for itself
//   A, Aw            a TEXT item, its own length or w characters
//   Fw.d, Ew.d, Ew.dEe, Gw.d, Gw.dEe   a REAL or INTEGER item
//   Iw               an INTEGER item
//   /, r/            end of the record (r times)
//   :                stop here when no items are left
//   r(...)           a group repeated r times, nested to any reasonable depth
// A repeat count r may stand before a data descriptor or a group. Blanks are ignored outside literals ("A  9" is
// A9), letters may be small, and anything after the closing parenthesis is ignored.
//
// Output stops at the first data descriptor (or ":") reached when no items are left; the record under way is then
// the last one returned. When the format ends with items left, the record ends and the format starts again from
// the last group at the outer level, with its repeat count (from the beginning when there is no such group).
//
// A malformed format, an item of the wrong kind for its descriptor, items left over for a format without data
// descriptors, or a format that would produce an unreasonable amount of output returns an empty vector.
std::vector<std::string> FMTLINES(std::string_view fmt, const std::vector<FMTITEM>& items);

// One number in a 10-character field: fixed point where it is readable, exponential otherwise; every field ends in
// at least one blank.
std::string FORMT(double X);

// A number as the report's 10-character field shows it, without the blanks of the field.
std::string FORMTTRIM(double X);
