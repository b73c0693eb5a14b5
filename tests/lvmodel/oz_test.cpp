/*
 * Checks the mask that describes the levels of an OZ and the values fitted to it. A mask comes
 * from a text, from a breakdown or from GAEB XML, and one that breaks the rules comes out empty.
 * FromTextAndMask cuts a text into levels by the mask, while FromText relies on the dots alone;
 * comparing, parents, shown and compact texts then work level by level on the result.
 */
#include <gtest/gtest.h>

#include "lvmodel/values/oz_mask.h"
#include "lvmodel/values/oz_value.h"
#include "platform/gaeb/gaeb_document.h"

namespace {

using Kind = LvOzValue::Kind;
using Type = LvOzBreakdownEntry::Type;

// The default mask has two group levels of two characters, a position of four and an index of one.
LvOzValue Oz(std::string_view text, std::string_view mask = "1122PPPPI") {
    return LvOzValue::FromTextAndMask(text, LvOzMask::FromMaskText(mask));
}

TEST(LvOzMask, GoesRoundItsText) {
    for (const char* text : {"1122PPPPI", "PPPP", "11PPPPHH", "aaBBPPPPJ", "aabbccddQQII", "123456789R"}) {
        EXPECT_EQ(LvOzMask::FromMaskText(text).ToMaskText(), text);
    }
    // The leading blank and what follows the blank after the mask do not count.
    EXPECT_EQ(LvOzMask::FromMaskText(" 1122PPPPI 000"), LvOzMask::FromMaskText("1122PPPPI"));
    // The simple text keeps the widths and drops the kinds of characters, so levels of letters
    // turn into numbered ones.
    EXPECT_EQ(LvOzMask::FromMaskText("aaBBRRRRJ").ToSimpleMaskText(), "1122PPPPI");
}

TEST(LvOzMask, IsEmptyForAnInvalidText) {
    // Among the reasons are an index before the position, a group after it, level marks out of
    // sequence, as in 1322, and a missing position. The last text has 11 characters, fewer than
    // the valid aabbccddQQII, so it is not its length that rules it out.
    for (const char* text :
         {"", "000", "1122IIPPPP", "11PP33", "1322PPPP", "1122", "11AAPPPPI", "PPQQ", "123456789PI"}) {
        EXPECT_EQ(LvOzMask::FromMaskText(text), LvOzMask()) << text;
    }
}

TEST(LvOzMask, IsBuiltFromABreakdown) {
    const LvOzBreakdownEntry group{Type::Group, "Titel", 2};
    const LvOzBreakdownEntry position{Type::Position, "", 4};
    const LvOzBreakdownEntry index{Type::Index, "", 1, false, true};
    const auto build = [](std::vector<LvOzBreakdownEntry> entries) { return LvOzMask::FromBreakdown(entries); };

    // The group of length 0 takes no level, so Titel becomes level 2 and the text is 1 + 22 + PPPP
    // + I. A lot is named "Los" whatever its label says.
    const LvOzMask mask = build({{Type::Lot, "x", 1}, {Type::Group, "unused", 0}, group, position, index});
    EXPECT_EQ(mask.ToMaskText(), "122PPPPI");
    EXPECT_EQ(mask.GetLevelName(1), "Los");
    EXPECT_EQ(mask.GetLevelName(2), "Titel");
    // A breakdown may consist of groups alone, although the mask text "1122" is refused.
    EXPECT_EQ(build({group}).GetLevelCount(), 1);

    EXPECT_TRUE(build({index, position}).IsEmpty());
    EXPECT_TRUE(build({position, group}).IsEmpty());
    // Six groups of 2 and a position of 4 make 16 characters on only 7 levels. The text 123456789R
    // has ten levels and is valid, so here the width is too much.
    EXPECT_TRUE(build({group, group, group, group, group, group, position}).IsEmpty());
    EXPECT_TRUE(build(std::vector(12, group)).IsEmpty());
    EXPECT_TRUE(build({{Type::Position, "", -1}}).IsEmpty());
    // A huge length must be turned down as a number, before a text of that size is built.
    EXPECT_TRUE(build({{Type::Position, "", 2'000'000'000}}).IsEmpty());
}

TEST(LvOzMask, IsReadFromGaebXml) {
    GaebDocument document(GaebSyntax::DaXml);
    ASSERT_TRUE(document.LoadBytes(R"(<GAEB>
        <BoQBkdn><Type>Lot</Type><Length>1</Length><Num>No</Num></BoQBkdn>
        <BoQBkdn><Type>BoQLevel</Type><LblBoQBkdn>Titel</LblBoQBkdn><Length>2</Length><Num>Yes</Num></BoQBkdn>
        <BoQBkdn><Type>Item</Type><Length>3</Length><Num>Yes</Num><Alignment>left</Alignment></BoQBkdn>
        <BoQBkdn><Type>Index</Type><Length>1</Length><Num>No</Num><Alignment>left</Alignment></BoQBkdn>
        <Other><Length>1</Length></Other></GAEB>)"));
    // Gets the first BoQBkdn and takes in its siblings of that name. The element Other has a
    // length too but adds no level.
    const LvOzMask mask = LvOzMask::FromGaebXml(document.Root().Child("BoQBkdn"));
    EXPECT_EQ(mask.ToMaskText(), "A22PPPI");
    EXPECT_EQ(mask.GetLevelName(2), "Titel");
    // The position is expected to be right-aligned although its entry says left.
    EXPECT_TRUE(mask.IsRightAligned(3));
}

TEST(LvOzMask, TakesANewLevelBeforeThePosition) {
    LvOzMask mask = LvOzMask::FromMaskText("111PPI");
    // In 111PPI the position is level 2, so a group cannot go in at level 3. At level 1 the old
    // group moves down and its marks change from 111 to 222.
    EXPECT_FALSE(mask.InsertLevel(3, 2, "Los", true, true));
    EXPECT_TRUE(mask.InsertLevel(1, 2, "Los", true, true));
    EXPECT_EQ(mask.ToMaskText(), "11222PPI");
    EXPECT_EQ(mask.GetLevelName(1), "Los");
    EXPECT_FALSE(LvOzMask::FromMaskText("123456789P").InsertLevel(1, 2, "Los", true, true));
}

TEST(LvOzValue, IsFittedToTheMask) {
    const struct {
        std::string_view text;
        std::string_view formatted;
        int levels;
        Kind kind;
        bool error = false;
    } cases[] = {
        {"01020030", "01.02.0030", 3, Kind::Position},
        {"0102", "01.02", 2, Kind::Group},
        {"01020030A", "01.02.0030.A", 4, Kind::BelowPosition},
        {"01  0030", "01.__.0030", 3, Kind::Position},
        {"01__3", "01.__.   3", 3, Kind::Position},
        {"0102    ", "01.02.    ", 3, Kind::Position, true},
        {"010200301X", "01.02.0030.1X", 4, Kind::BelowPosition, true},
        {"1. 2 .30", " 1. 2.  30", 3, Kind::Position},
        {"_..30", "__.__.  30", 3, Kind::Position},
        {"01.02.", "01.02", 2, Kind::Group},
        {"001.02", "001.02", 2, Kind::Group, true},
        {"01.02.0030.A.7", "01.02.0030.A.7", 4, Kind::BelowPosition, true},
    };
    // Without dots the mask cuts the text: 01020030 becomes 01, 02 and 0030, and the end of the
    // text decides the kind. Short levels are padded, so 3 becomes "   3", and a blank group level
    // becomes "__". Text that is too wide is kept whole and flagged as an error, as 001.02 shows.
    for (const auto& expected : cases) {
        const LvOzValue oz = Oz(expected.text);
        EXPECT_EQ(oz.formatted, expected.formatted);
        EXPECT_EQ(oz.levels, expected.levels) << expected.text;
        EXPECT_EQ(oz.kind, expected.kind) << expected.text;
        EXPECT_EQ(oz.error, expected.error) << expected.text;
    }
    // These mask letters align to the left, so the padding goes behind the text.
    EXPECT_EQ(Oz("A.1", "aaQQQ").formatted, "A .1  ");
    EXPECT_TRUE(Oz("0102", "").error);
}

TEST(LvOzValue, IsBuiltWithoutAMask) {
    // Trailing dots make no levels, but a blank level between two dots counts and is written as
    // "__".
    const LvOzValue oz = LvOzValue::FromText("1.  .30..", Kind::Position, false);
    EXPECT_EQ(oz.formatted, "1.__.30");
    EXPECT_EQ(oz.levels, 3);
    EXPECT_EQ(LvOzValue::FromText(" 1 . 2 ", Kind::Group, true).formatted, "1.2");
    EXPECT_TRUE(LvOzValue::FromText("1. .A", Kind::BelowPosition, false).error);
}

// A quoted level is one level, whatever it holds, and loses its quotes; the formatted text quotes it again.
TEST(LvOzValue, KeepsAQuotedLevelWhole) {
    const LvOzValue oz = LvOzValue::FromText("01.'2.3'.0010", Kind::Position, false);
    EXPECT_EQ(oz.levels, 3);
    EXPECT_EQ(oz.GetLevelText(2), "2.3");
    EXPECT_EQ(oz.GetLevelText(3), "0010");
    EXPECT_EQ(oz.GetParent(2).formatted, "01.'2.3'");
    EXPECT_EQ(oz.GetCompactText(), "012.30010");
    // The texts part at level 2, where "2.3" stands against "2". The split of the unquoted text
    // gives it four levels.
    EXPECT_EQ(oz.Compare(LvOzValue::FromText("01.2.3.0010", Kind::Position, false)), 2);

    const LvOzValue fitted = Oz("01.'2.3'.\"0\"\"1\"");
    EXPECT_EQ(fitted.levels, 3);
    EXPECT_TRUE(fitted.error);  // 2.3 is wider than its level
    EXPECT_EQ(fitted.GetLevelText(2), "2.3");
    // A doubled quote inside quotes stands for one, which leaves three characters, padded on the
    // left to the four of the position.
    EXPECT_EQ(fitted.GetLevelText(3), " 0\"1");
    EXPECT_EQ(LvOzValue::FromText("'it''s'.1", Kind::Position, false).formatted, "it's.1");
}

TEST(LvOzValue, ComparesLevelByLevel) {
    // The number is the first level that differs and its sign the order. A missing level sorts
    // first, so 01.02 against 01.02.0030 gives -3. Padding puts 9 before 10, since "   9" is
    // compared with "  10".
    EXPECT_EQ(Oz("01020030").Compare(Oz("01020040")), -3);
    EXPECT_EQ(Oz("02").Compare(Oz("01020040")), 1);
    EXPECT_EQ(Oz("0102").Compare(Oz("01020030")), -3);
    EXPECT_EQ(Oz("01020030A").Compare(Oz("01020030")), 4);
    EXPECT_EQ(Oz("1.2.9").Compare(Oz("1.2.10")), -3);
    EXPECT_EQ(Oz("01020030").Compare(Oz("01.02.0030")), 0);
}

// The shown and compact texts of every shape: omitted and empty levels, quotes, blanks, dots at either end.
TEST(LvOzValue, IsShownAndCompactedLevelByLevel) {
    const struct {
        std::string_view formatted;
        std::string_view shown;
        std::string_view compact;
        std::string_view compactWithUnderscores;
    } cases[] = {
        {"", "", "", ""},
        {"01.02.0030", "01.02.0030", "01020030", "01020030"},
        {"01.02.0030.A", "01.02.0030.A", "01020030A", "01020030A"},
        {" 1. 2.  30", " 1. 2.  30", " 1 2  30", " 1 2  30"},
        {"01.__.0030", "01.0030", "01  0030", "01__0030"},
        {"__.01", "01", "  01", "__01"},
        {"_1.2", "_1.2", "_12", "_12"},
        {"01..0030", "01.0030", "010030", "010030"},
        {".01", "01", "01", "01"},
        {"01.", "01", "01", "01"},
        {"..", "", "", ""},
        {"01.'2.3'.0010", "01.2.3.0010", "012.30010", "012.30010"},
        {"01.'_'.5", "01.5", "01 5", "01_5"},
        {"it''s.1", "it''s.1", "it''s1", "it''s1"},
    };
    for (const auto& expected : cases) {
        LvOzValue oz;
        // Sets the text alone, leaving levels and kind at their defaults, so the shown and compact
        // texts must come from the text itself. A level of underscores is left out when shown and
        // holds its width when compacted, while the underscore in "_1" is part of the level and
        // stays.
        oz.formatted = chain(expected.formatted);
        EXPECT_EQ(oz.GetShownText(), expected.shown) << expected.formatted;
        EXPECT_EQ(oz.GetCompactText(), expected.compact) << expected.formatted;
        EXPECT_EQ(oz.GetCompactText(true), expected.compactWithUnderscores) << expected.formatted;
    }
}

TEST(LvOzValue, GivesAndChangesItsParts) {
    LvOzValue oz = Oz("01.._30.A");
    EXPECT_EQ(oz.GetParent(3).kind, Kind::Position);
    EXPECT_EQ(oz.GetParent(2).kind, Kind::Group);
    EXPECT_EQ(oz.GetParent(2).formatted, "01.__");
    EXPECT_EQ(oz.GetLevelText(3, true), "_30");
    EXPECT_EQ(oz.GetLevelText(5), "");
    // Two blanks stand for the omitted level and a third is the padding of "_30" to four
    // characters.
    EXPECT_EQ(oz.GetCompactText(), "01   _30A");
    EXPECT_EQ(oz.GetCompactText(true), "01__ _30A");

    // The new text must have the width of the level, here four, and the level must exist. After
    // both refusals the value is unchanged, as the last check shows for level 2.
    EXPECT_FALSE(oz.SetLevelText(3, "1"));
    EXPECT_FALSE(oz.SetLevelText(5, ""));
    EXPECT_TRUE(oz.SetLevelText(3, "0040"));
    EXPECT_EQ(oz.formatted, "01.__.0040.A");
}

}  // namespace
