/*
 * Checks the writing, reading, rounding and comparing of numbers. Fixed cases pin down the layout,
 * and random values compare the fast routines with a slow, simple one: FixedPointText with
 * ByShortestDecimal, RoundHalfAway with std::round. The random generators have fixed seeds, so a
 * failure comes again at the same value.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

// Halves are rounded by the shortest decimal of the value, so 2.675 gives 2.68. A minus disappears
// when only zeros remain: -0.004 gives 0.00, but -0.005 gives -0.01. Zeros used as fill go behind
// the sign and get no separators, as in -001,235.
TEST(NumberText, FixedPoint) {
    const struct {
        double value;
        int decimals;
        unsigned flags;
        int width;
        const char* text;
    } cases[] = {
        {1234567.891, 2, kNumberGrouped | kNumberGerman, 0, "1.234.567,89"},
        {-999999.995, 2, kNumberGrouped, 0, "-1,000,000.00"},
        {123, 0, kNumberGrouped, 0, "123"},
        {-5, 0, kNumberZeroPad, 4, "-005"},
        {-5, 0, kNumberPlain, 4, "  -5"},
        {5, 1, kNumberZeroPad | kNumberBlankSign, 5, " 05.0"},
        {-0.004, 2, kNumberPlain, 0, "0.00"},
        {-0.005, 2, kNumberPlain, 0, "-0.01"},
        {0.125, 2, kNumberPlain, 0, "0.13"},
        {2.675, 2, kNumberPlain, 0, "2.68"},
        {2.5, 0, kNumberPlain, 0, "3"},
        // Values with no more places than are written, near and beyond where they are taken as they stand.
        {0, 3, kNumberPlain, 0, "0.000"},
        {-0.5, 3, kNumberPlain, 0, "-0.500"},
        {1234567890123.45, 2, kNumberPlain, 0, "1234567890123.45"},
        {12345678901234.56, 2, kNumberPlain, 0, "12345678901234.56"},
        {0.1 + 0.2, 16, kNumberPlain, 0, "0.3000000000000000"},
        // Groups, signs and fill together, as the protocol and the scanned lines write prices.
        {-0.0, 2, kNumberBlankSign | kNumberGrouped | kNumberGerman, 8, "    0,00"},
        {-1234.5, 0, kNumberZeroPad | kNumberGrouped, 8, "-001,235"},
        {999.5, 0, kNumberGrouped | kNumberGerman, 0, "1.000"},
        {-123456.785, 3, kNumberGrouped | kNumberGerman, 13, " -123.456,785"},
        {0.0005, 3, kNumberGerman, 0, "0,001"},
        {1125899906842623.0, 0, kNumberGrouped, 0, "1,125,899,906,842,623"},
        {1125899906842624.5, 1, kNumberPlain, 0, "1125899906842624.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixedPointText(c.value, c.decimals, c.flags, c.width), c.text);
    }
    EXPECT_EQ(FixedPointText(DBL_MAX, 0).size(), 309U);
    EXPECT_EQ(FixedPointText(DBL_TRUE_MIN, 1), "0.0");
    // The width comes before the decimals here, and the result has neither separators nor a comma
    // in spite of the two flags.
    EXPECT_EQ(VunStrFromDouble(1234.5, 8, 2, kNumberGerman | kNumberGrouped), " 1234.50");
}

// The writing of numbers as it was first made, digit by digit from the shortest decimal of the value, to which the
// faster one must agree for every value, precision and layout.
std::string ByShortestDecimal(double value, int decimals, unsigned flags, int width) {
    // These come back without sign column or fill, whatever the width and flags.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    }
    // Negative precision counts as none; the random test below asks for -1 as well.
    const auto places = static_cast<std::size_t>(std::clamp(decimals, 0, 100));
    // Large enough for every double without an exponent: the largest has 309 digits, and the
    // smallest takes 326 characters.
    char buffer[400];
    const std::string_view text(buffer,
                                std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::fixed).ptr);
    const std::size_t point = std::min(text.find('.'), text.size());
    // A whole number has no point, so point is then the length of the text. The limit keeps substr
    // from starting beyond the end, where it would throw.
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
    std::string digits(text.substr(0, point));
    // From here digits holds the whole part and exactly the wanted places without a point: 1234.5
    // with two places is 123450.
    digits.append(fraction.substr(0, places)).resize(point + places, '0');
    if (fraction.size() > places && fraction[places] >= '5') {
        auto digit = digits.rbegin();
        // Carries through the nines from the right. For 999.995 with two places, 99999 becomes
        // 00000 and gets a 1 in front, which gives 1000.00.
        for (; digit != digits.rend() && *digit == '9'; ++digit) {
            *digit = '0';
        }
        if (digit == digits.rend()) {
            digits.insert(0, 1, '1');
        } else {
            ++*digit;
        }
    }
    // Decided only after rounding, so that a value rounded to zero loses its minus.
    const bool negative = value < 0 && digits.find_first_not_of('0') != digits.npos;
    const bool german = flags & (kNumberGerman | kNumberNational);
    std::string number;
    // Must be worked out after the rounding, which may have added a digit in front.
    const std::size_t whole = digits.size() - places;
    for (std::size_t index = 0; index < whole; ++index) {
        // A separator stands where the number of digits still to come is a multiple of three: in
        // 1234567 before the 2 and the 5, never before the first digit.
        if ((flags & kNumberGrouped) && index > 0 && (whole - index) % 3 == 0) {
            number += german ? '.' : ',';
        }
        number += digits[index];
    }
    if (places > 0) {
        number.append(1, german ? ',' : '.').append(digits, whole);
    }
    const bool signColumn = negative || (flags & kNumberBlankSign);
    const std::size_t length = number.size() + (signColumn ? 1 : 0);
    // The width is only a minimum. A longer number is not cut, and the comparison keeps the
    // unsigned subtraction from wrapping.
    const std::string fill(width > 0 && std::size_t(width) > length ? width - length : 0,
                           (flags & kNumberZeroPad) ? '0' : ' ');
    const std::string sign = signColumn ? std::string(1, negative ? '-' : ' ') : "";
    // Zeros go between sign and number, blanks in front of the sign: -005 but "  -5".
    return (flags & kNumberZeroPad) ? sign + fill + number : fill + sign + number;
}

TEST(NumberText, FixedPointAgreesWithTheShortestDecimalForEveryValue) {
    std::mt19937_64 random(22);
    const auto randomValue = [&]() -> double {
        switch (random() % 4) {
            case 0: {  // an amount of a few places, as read
                const double scale = PowerOfTen(static_cast<int>(random() % 7));
                // The cast comes before the subtraction, because an unsigned result below zero
                // would wrap to a huge number.
                return static_cast<double>(static_cast<std::int64_t>(random() % 100000000000) - 50000000000) / scale;
            }
            case 1: {  // a half of the last place written, or next to it
                // For example 267.5 / 100 = 2.675, a half at two places. The next line takes in
                // equal shares the double just below, the half itself and the one just above,
                // where a wrong rounding shows first.
                const double half = (static_cast<double>(random() % 2000000) + 0.5) / PowerOfTen(random() % 4);
                return std::nextafter(half, random() % 3 == 0 ? 0.0 : random() % 2 == 0 ? half : 1e300);
            }
            // This includes NaN, infinities and the smallest subnormal values.
            case 2: return std::bit_cast<double>(random());  // any double at all
            default: return static_cast<double>(random() % 100000) * PowerOfTen(static_cast<int>(random() % 40) - 20);
        }
    };
    for (int round = 0; round < 1000000; ++round) {
        const double value = randomValue();
        const int decimals = static_cast<int>(random() % 20) - 1;
        const auto flags = static_cast<unsigned>(random() % 32);
        const int width = static_cast<int>(random() % 24);
        ASSERT_EQ(FixedPointText(value, decimals, flags, width), ByShortestDecimal(value, decimals, flags, width))
            << value << " " << decimals << " " << flags << " " << width;
    }
}

TEST(NumberText, RoundsHalvesAwayFromZeroAsTheLibrary) {
    std::mt19937_64 random(22);
    for (int round = 0; round < 1000000; ++round) {
        const double any = std::bit_cast<double>(random());
        // Dividing by up to 128 leaves fractions, many of them exact halves, in numbers that reach
        // the range where a double has no room for places.
        const double near = static_cast<double>(random() % (1ULL << 54)) / (1 << (random() % 8));
        for (const double value : {any, near, std::nextafter(near, 0.0), -near}) {
            const double rounded = RoundHalfAway(value);
            // The bits are compared because 0.0 == -0.0 would hide a lost sign. NaN is accepted by
            // kind, as it equals nothing, itself included.
            ASSERT_TRUE(std::bit_cast<std::uint64_t>(rounded) == std::bit_cast<std::uint64_t>(std::round(value)) ||
                        (std::isnan(rounded) && std::isnan(value)))
                << value;
        }
    }
    // The first value is the largest double below 0.5: adding 0.5 and cutting off would make it 1
    // instead of 0. 0x1p52 - 0.5 is the largest that still has a half.
    for (const double value :
         {0.49999999999999994, -0.5, 0.5, 2.5, 0x1p52 - 0.5, 0x1p53 + 2, -0.0, 1e300, DBL_TRUE_MIN}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(RoundHalfAway(value)), std::bit_cast<std::uint64_t>(std::round(value)))
            << value;
    }
}

TEST(NumberText, ReadingTellsOfTrailingText) {
    const auto read = [](auto function, const char* text) {
        bool trailing = false;
        // Called in a statement of its own, because the order in which arguments are evaluated is
        // open and the flag could be copied before it is set.
        const double value = function(text, &trailing);
        return std::pair(value, trailing);
    };
    EXPECT_EQ(read(VunStrToDouble, " -1.5  "), std::pair(-1.5, false));
    // An exponent is not read: the value stays 1.5 and the rest counts as trailing text. Blanks
    // alone are no trailing text, but a lone sign is.
    EXPECT_EQ(read(VunStrToDouble, "1.5E3"), std::pair(1.5, true));
    EXPECT_EQ(read(VunStrToDouble, "-"), std::pair(0.0, true));
    EXPECT_EQ(read(VunStrToDouble, "  "), std::pair(0.0, false));
    EXPECT_EQ(read(VunStrToLong, "12 x"), std::pair(12.0, true));
    EXPECT_EQ(read(VunStrToLong, "+"), std::pair(0.0, true));
    // A number too large for 32 bits stops at the limit instead of wrapping round.
    EXPECT_EQ(VunStrToLong("-99999999999999999999999"), INT32_MIN);
}

TEST(NumberText, RoundsCommercially) {
    EXPECT_EQ(VunRound(2.675, 2), 2.68);
    // On paper this is 10.005, which no double holds exactly; it still has to be rounded up as a
    // half.
    EXPECT_EQ(VunRound(1.15 * 8.7, 2), 10.01);
    EXPECT_EQ(VunRound(-2.5, 0), -3);
    EXPECT_EQ(VunRound(1234, -2), 1200);
    EXPECT_EQ(VunRound(123456789012.345, 3), 123456789012.345);
    EXPECT_FALSE(std::signbit(VunRound(-0.001, 2)));
}

TEST(NumberText, ComparesFifteenDigits) {
    EXPECT_TRUE(VunEqual(1000000, 1000000.0000000001));
    // A difference of 1e-14 beside 1 is ignored, one of 1e-13 is not. The tolerance goes with the
    // size of the values, so nothing but zero equals zero, not even 1e-300.
    EXPECT_TRUE(VunEqual(1, 1.00000000000001));
    EXPECT_FALSE(VunEqual(1, 1.0000000000001));
    EXPECT_FALSE(VunEqual(0, 1e-300));
}

}  // namespace
