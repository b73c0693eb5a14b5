#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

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
    EXPECT_EQ(VunStrFromDouble(1234.5, 8, 2, kNumberGerman | kNumberGrouped), " 1234.50");
}

TEST(NumberText, ReadingTellsOfTrailingText) {
    const auto read = [](auto function, const char* text) {
        bool trailing = false;
        const double value = function(text, &trailing);
        return std::pair(value, trailing);
    };
    EXPECT_EQ(read(VunStrToDouble, " -1.5  "), std::pair(-1.5, false));
    EXPECT_EQ(read(VunStrToDouble, "1.5E3"), std::pair(1.5, true));
    EXPECT_EQ(read(VunStrToDouble, "-"), std::pair(0.0, true));
    EXPECT_EQ(read(VunStrToDouble, "  "), std::pair(0.0, false));
    EXPECT_EQ(read(VunStrToLong, "12 x"), std::pair(12.0, true));
    EXPECT_EQ(read(VunStrToLong, "+"), std::pair(0.0, true));
    EXPECT_EQ(VunStrToLong("-99999999999999999999999"), INT32_MIN);
}

TEST(NumberText, RoundsCommercially) {
    EXPECT_EQ(VunRound(2.675, 2), 2.68);
    EXPECT_EQ(VunRound(1.15 * 8.7, 2), 10.01);
    EXPECT_EQ(VunRound(-2.5, 0), -3);
    EXPECT_EQ(VunRound(1234, -2), 1200);
    EXPECT_EQ(VunRound(123456789012.345, 3), 123456789012.345);
    EXPECT_FALSE(std::signbit(VunRound(-0.001, 2)));
}

TEST(NumberText, ComparesFifteenDigits) {
    EXPECT_TRUE(VunEqual(1000000, 1000000.0000000001));
    EXPECT_TRUE(VunEqual(1, 1.00000000000001));
    EXPECT_FALSE(VunEqual(1, 1.0000000000001));
    EXPECT_FALSE(VunEqual(0, 1e-300));
}

}  // namespace
