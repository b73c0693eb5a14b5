#include "lvmodel/values/text.h"

#include <gtest/gtest.h>

namespace {

using enum LvTextPart;
using Kind = LvTextToken::Kind;

TEST(LvText, TakesTaggedFieldsApartAndWritesThemBack) {
    LvText text;
    const std::string_view tagged = "x[TA07:Farbe [rot] ]y[TB01:[]][TB02:[a\nb]]";
    EXPECT_TRUE(text.SetAscii(tagged, Long));
    EXPECT_EQ(text.longAscii, "xFarbe 'rot' y'''a\nb'");
    ASSERT_EQ(text.Fields(Long).size(), 3U);
    EXPECT_EQ(text.Fields(Long)[0], (LvTextToken{Kind::Client, "07", 1, 7, 11, 12}));
    EXPECT_EQ(text.GetAsciiWithFields(Long), tagged);
    EXPECT_EQ(text.GetAsciiWithFields(Short), "");

    text.SetAscii("[TB01:['a']][TB02:[']]", Long);
    EXPECT_EQ(text.GetAsciiWithFields(Long), "[TB01:[a]][TB02:[]]");
}

TEST(LvText, LeavesEverythingBehindABrokenMarkerPlain) {
    for (const char* tagged : {"[TC07:[a]] [TA01:[b]]", "[TA7x:[a]]", "[TA01:[a]", "[TA01:a]", "[TA0", "[T"}) {
        LvText text;
        EXPECT_FALSE(text.SetAscii(tagged, Short)) << tagged;
        EXPECT_EQ(text.shortAscii, tagged);
    }
}

TEST(LvText, CountsOnlyFlaggedForms) {
    LvText text;
    text.longAscii = "unflagged";
    text.SetMarkup(u"");
    EXPECT_TRUE(text.IsEmpty());
    text.SetShortRtf("\r\n { \\rtf1 x}");
    EXPECT_EQ(text.Rtf(Short), "{ \\rtf1 x}");
    EXPECT_EQ(text.forms, LvTextForm::Rtf);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_FALSE(IsRtfText("{\\rtf"));
}

TEST(LvText, CopiesKeepFieldsAndRtfOfTheirOwn) {
    LvText text;
    text.SetAscii("a[TB01:[b]]", Long);
    text.SetShortRtf("{\\rtf1 k}");
    LvText copy = text;
    copy.EditFields(Long).clear();
    copy.EditRtf(Short) = "{\\rtf1 other}";
    EXPECT_EQ(text.GetAsciiWithFields(Long), "a[TB01:[b]]");
    EXPECT_EQ(text.Rtf(Short), "{\\rtf1 k}");
    EXPECT_EQ(copy.GetAsciiWithFields(Long), "a'b'");

    // Plain text again drops the fields of its part alone; a text without either reads them as empty.
    text.SetPlainAscii("c", Short);
    EXPECT_EQ(text.Fields(Long).size(), 1U);
    text.SetPlainAscii("d", Long);
    EXPECT_TRUE(text.Fields(Long).empty());
    const LvText moved = std::move(copy);
    EXPECT_EQ(moved.Rtf(Short), "{\\rtf1 other}");
    EXPECT_TRUE(LvText().Rtf(Long).IsEmpty() && LvText().Fields(Short).empty());
}

TEST(LvText, LosesNoTextToTokensThatDoNotFitIt) {
    LvText text;
    text.SetPlainAscii("abc", Long);
    text.EditFields(Long) = {
        {}, {Kind::Bidder, "1", 1, -1, -2, 1}, {Kind::Bidder, "2", 0, 0, 1, 1}, {Kind::Client, "3", 9, 9, 12, 20}};
    EXPECT_EQ(text.GetAsciiWithFields(Long), "a[TB01:[b]]c");
}

TEST(LvTextBuilder, CollectsTheLinesOfFieldsAndDotsTheirGaps) {
    LvText text;
    CVunLvTextASCIIBuilder builder(text.longAscii, text.EditFields(Long));
    builder.AddText("Fenster");
    builder.AddText("Fabrikat: '   '", 'A', "1");
    builder.AddText("''", 'B', "1");
    builder.AddText("Typ '", 'B', "2");
    builder.AddText("' mm", 'B', "2");
    builder.AddText("liefern", 'T');
    builder.AddText("ohne", 'B', "3");
    EXPECT_TRUE(builder.Finish());
    EXPECT_EQ(text.GetAsciiWithFields(Long),
              "Fenster\n[TA01:Fabrikat: [...]]\n[TB01:[..........]]\n[TB02:Typ [..........\n] mm]\nliefern\n"
              "[TB03:[ohne]]\n");
}

}  // namespace
