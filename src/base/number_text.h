// Numbers as text and back, and the rounding and comparison of amounts. Nothing here depends on the locale.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How a fixed-point number is written; combine with |.
enum NumberFlags : unsigned {
    kNumberPlain = 0,
    kNumberZeroPad = 0x01,    // fill with zeros after the sign instead of blanks before it
    kNumberBlankSign = 0x02,  // a blank where the minus would be
    kNumberGrouped = 0x04,    // groups of three digits
    kNumberGerman = 0x08,     // decimal comma, and full stops between the groups
    kNumberNational = 0x10,   // the user's notation, which is the German one
};

// Halves round away from zero, and a value that rounds to zero has no sign.
std::string FixedPointText(double value, int decimals, unsigned flags = kNumberPlain, int width = 0);

// Always with a decimal point and without groups.
std::string VunStrFromDouble(double value, int width, int decimals, unsigned flags = kNumberPlain);

// The number at the start of the text, after white space, with an optional exponent; 0 when there is none.
// `used` receives the number of characters read.
double LeadingDouble(std::string_view text, std::size_t* used = nullptr);

// The decimal number at the start of the text, limited to 32 bits. `trailing` tells whether more than blanks follow.
std::int32_t VunStrToLong(std::string_view text, bool* trailing = nullptr);
int VunStrToInt(std::string_view text, bool* trailing = nullptr);

// The same for a number with a decimal point. An exponent (D, E, d, e) is not read and counts as trailing text.
double VunStrToDouble(std::string_view text, bool* trailing = nullptr);

// Equality to 15 significant digits of `a`.
bool VunEqual(double a, double b);

// What std::round gives, without calling into the library.
inline double RoundHalfAway(double value) {
    const double magnitude = std::abs(value);
    if (!(magnitude < 0x1p52)) {
        return value;  // whole already
    }
    // Below 2^52 the fraction is exactly what the whole part leaves.
    const auto whole = static_cast<double>(static_cast<std::int64_t>(magnitude));
    return std::copysign(magnitude - whole >= 0.5 ? whole + 1 : whole, value);
}

// What std::pow(10.0, exponent) gives, without computing it each time.
double PowerOfTen(int exponent);

// Commercial rounding: 2.675 gives 2.68 although it is stored a little lower. Negative places give tens, hundreds, ….
double VunRound(double value, int places);
