/*
 * Pins the helpers for OZ texts: bringing one into normal form, splitting it into parts, comparing
 * two level by level and building a mask from level widths.
 */
#include "scanline/oz.h"

#include <gtest/gtest.h>

namespace {

TEST(Oz, NormalFormHasSingleSeparatorsBetweenLevelsOnly) {
    EXPECT_EQ(NormalizeOz(" .01. 02 . .0010 .", '.'), "01.02.0010");
    EXPECT_EQ(NormalizeOz(" 01  02 0010 ", ' '), "01 02 0010");
    EXPECT_EQ(NormalizeOz("1 .2", '\0'), "1.2");
    EXPECT_EQ(NormalizeOz(" . ", '.'), "");
    // These 51 characters are too long, and the cut must not leave a separator at the end.
    EXPECT_EQ(NormalizeOz(std::string(49, '1') + ".2", '.'), std::string(49, '1'));
}

TEST(Oz, SplitsIntoAnyNumberOfParts) {
    EXPECT_EQ(SplitOz("01.02.0010.", '.'), (OzParts{"01", "02", "0010"}));
    // A part has at least one character, so a separator in first place counts as text.
    EXPECT_EQ(SplitOz("..5", '.'), (OzParts{".", "5"}));
    EXPECT_EQ(SplitOz("1.2.3.4.5.6.7.8.9.10.11.12", '.').size(), 12U);
    EXPECT_TRUE(SplitOz("", '.').empty());
}

TEST(Oz, ComparisonNamesTheFirstLevelThatDiffers) {
    const struct {
        const char* left;
        const char* right;
        int from;
        int to;
        int result;
    } cases[] = {
        {"1.2.10", "1.2.9", 1, 0, 3}, {"1.2.10", "1.2.9", 1, 2, 0}, {"1.2.10", "1.2.9", 0, 2, 3},
        {"01.002", "1.2", 0, 0, 0},   {"1.2", "1.2.1", 0, 0, -3},   {"1.2", "1.2.1", 1, 2, 0},
        {"9.1", "1.2", 2, 0, -2},     {"1.a", "1.B", 0, 0, -2},     {"1.a", "1.A", 0, 0, -2},
        {"10a", "9a", 0, 0, -1},      {"1", "", 0, 0, 1},
    };
    // The sign tells which side is greater, the number at which level. Levels of digits compare by
    // value, so "002" equals "2", but "10a" comes before "9a" as text. From 0 compares all levels
    // whatever the upper bound; to 0 leaves the end open.
    for (const auto& c : cases) {
        const OzParts left = SplitOz(c.left, '.');
        const OzParts right = SplitOz(c.right, '.');
        EXPECT_EQ(CompareOz(left, right, c.from, c.to), c.result) << c.left << " and " << c.right;
        EXPECT_EQ(CompareOz(right, left, c.from, c.to), -c.result) << c.right << " and " << c.left;
    }
}

TEST(Oz, MaskSkipsLeadingEmptyLevelsOnly) {
    EXPECT_EQ(BuildOzMask(std::vector{2, 2, 4, 1}, true), "1122PPPPI");
    // The leading 0 uses up no level number, but the 0 between the groups does, so the digits go
    // from 1 to 3.
    EXPECT_EQ(BuildOzMask(std::vector{0, 2, 0, 1, 4}, false), "113PPPP");
}

}  // namespace
