/*
 * Exercises LvText, which holds a short and a long plain form, RTF and markup side by side, and
 * the classes that store or fill such a text. Tagged input goes through SetAscii, which keeps the
 * plain words in shortAscii or longAscii and the fields as tokens of positions in them;
 * GetAsciiWithFields joins the two again, so both must change together. The packing test sets the
 * markup and both plain forms before it packs, because packed markup leans on the plain text it
 * was packed against. The last two tests reach the same text through CScanLvObjects and
 * CVunLvTextASCIIBuilder.
 */
#include "lvmodel/values/text.h"

#include <gtest/gtest.h>

#include "lvmodel/elements/lv_objects.h"
#include "lvmodel/objects/position.h"
#include "platform/os/code_page.h"

namespace {

using enum LvTextPart;
using Kind = LvTextToken::Kind;

TEST(LvText, TakesTaggedFieldsApartAndWritesThemBack) {
    LvText text;
    const std::string_view tagged = "x[TA07:Farbe [rot] ]y[TB01:[]][TB02:[a\nb]]";
    EXPECT_TRUE(text.SetAscii(tagged, Long));
    // The inner brackets of a field become single quotes in the plain form. The three quotes in a
    // row are the empty pair of TB01 followed by the opening quote of TB02.
    EXPECT_EQ(text.longAscii, "xFarbe 'rot' y'''a\nb'");
    ASSERT_EQ(text.Fields(Long).size(), 3U);
    // The numbers are positions in the plain form, counted from 0: the field starts at 1 behind
    // the x, its quotes stand at 7 and 11, and its last character is the blank at 12, so the end
    // is inclusive.
    EXPECT_EQ(text.Fields(Long)[0], (LvTextToken{Kind::Client, "07", 1, 7, 11, 12}));
    EXPECT_EQ(text.GetAsciiWithFields(Long), tagged);
    EXPECT_EQ(text.GetAsciiWithFields(Short), "");

    // A quote marks a gap in the plain form, so quotes that a gap itself contains do not come
    // back: 'a' returns as a, and a gap with a lone quote returns empty.
    text.SetAscii("[TB01:['a']][TB02:[']]", Long);
    EXPECT_EQ(text.GetAsciiWithFields(Long), "[TB01:[a]][TB02:[]]");
}

TEST(LvText, LeavesEverythingBehindABrokenMarkerPlain) {
    // One broken marker each: an unknown kind letter, a letter in the number, a bracket left open,
    // no inner bracket, and two that end early. In the first, the sound TA01 behind the broken
    // marker is not taken either. SetAscii returns false but still stores the input unchanged.
    for (const char* tagged : {"[TC07:[a]] [TA01:[b]]", "[TA7x:[a]]", "[TA01:[a]", "[TA01:a]", "[TA0", "[T"}) {
        LvText text;
        EXPECT_FALSE(text.SetAscii(tagged, Short)) << tagged;
        EXPECT_EQ(text.shortAscii, tagged);
    }
}

TEST(LvText, CountsOnlyFlaggedForms) {
    LvText text;
    // Written straight into the member, the text sets no flag in forms, and empty markup sets none
    // either, so IsEmpty still holds.
    text.longAscii = "unflagged";
    text.SetMarkup(u"");
    EXPECT_TRUE(text.IsEmpty());
    // White space before the opening brace is dropped, the blank behind it stays.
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
    // Without its tokens the copy can't rebuild any marker and gives the bare plain form, while
    // the source keeps its own.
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
    // Only the second token is used: it covers index 1 alone, and with no quotes at -1 and -2 the
    // whole b becomes the gap. The third starts at 0, before what is already written, and the
    // fourth at 9 in a text of three characters.
    text.EditFields(Long) = {
        {}, {Kind::Bidder, "1", 1, -1, -2, 1}, {Kind::Bidder, "2", 0, 0, 1, 1}, {Kind::Client, "3", 9, 9, 12, 20}};
    EXPECT_EQ(text.GetAsciiWithFields(Long), "a[TB01:[b]]c");
}

TEST(LvText, PackedMarkupComesBackByteForByte) {
    const std::string lines = "<p><span>Außenwand aus Kalksandstein, 24 cm,</span></p><p><span>Preis in €</span></p>";
    const std::string description = "<Description><CompleteText><DetailTxt><Text>" + lines +
                                    "</Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt><p><span>Wand</span></p>"
                                    "</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>";
    // The case with empty plain forms still packs, so the frame of a Description shortens even
    // where no text matches. The LblTx element is the one case that stays as it is.
    const struct {
        std::string markup;
        std::string_view shortPlain, longPlain;
        bool packs;
    } kCases[] = {
        {description, "Wand", "Außenwand aus Kalksandstein, 24 cm,\nPreis in €"_ansi, true},
        // Runs that the plain form holds otherwise, or not at all, go as they stand.
        {description, "Wand", "Innenwand\nPreis in €"_ansi, true},
        {description, "", "", true},
        {"<Description><CompleteText><DetailTxt><Text><p><span style=\"font-weight:bold;\">A &amp; B → C</span></p>"
         "<!-- a > b --><![CDATA[<p>x</p>]]>\r\n  <p/><p><span>\x01\x81</span></p></Text></DetailTxt></CompleteText>"
         "</Description>",
         "", "A & B ? C\n\n\x01\x81", true},
        {"<LblTx><p><span>Rohbau</span></p></LblTx>", "Rohbau", "", false},
        {"<Description><CompleteText><DetailTxt><Text><p><span>unclosed</span></p></Text></DetailTxt><p <span", "",
         "unclosed", true},
    };
    for (const auto& [markup, shortPlain, longPlain, packs] : kCases) {
        LvText text;
        text.SetMarkup(markup, gaeb::AllTextsWritten::WithLevels(2));
        text.SetPlainAscii(chain(shortPlain), Short);
        text.SetPlainAscii(chain(longPlain), Long);
        // The packed text is copied once more before it is unpacked, so the packed state has to
        // survive a copy; text itself stays unpacked as the reference.
        const LvText copy = [&] {
            LvText packed = text;
            packed.PackMarkup();
            EXPECT_EQ(packed.IsMarkupPacked(), packs) << markup;
            EXPECT_EQ(packed.Markup().size() < markup.size(), packs) << markup;
            return packed;
        }();
        LvText unpacked = copy;
        unpacked.UnpackMarkup();
        EXPECT_FALSE(unpacked.IsMarkupPacked());
        EXPECT_EQ(unpacked.Markup(), markup);
        EXPECT_EQ(unpacked.MarkupTextsWritten(), text.MarkupTextsWritten());
        EXPECT_EQ(unpacked.shortAscii, shortPlain);
        EXPECT_EQ(unpacked.longAscii, longPlain);
    }
    // What the plain form matches, it holds in far fewer bytes.
    LvText text;
    text.SetMarkup(description);
    text.SetPlainAscii("Wand", Short);
    text.SetPlainAscii("Außenwand aus Kalksandstein, 24 cm,\nPreis in €"_ansi, Long);
    text.PackMarkup();
    // Capacity, not size, is what the string occupies; the description itself is longer than 200
    // bytes.
    EXPECT_LT(text.Markup().capacity(), 32U);
    // New markup has to end the packed state, or it would be unpacked as something it is not.
    text.SetMarkup("<LblTx/>");
    EXPECT_FALSE(text.IsMarkupPacked());
}

TEST(LvObjects, HandOutTheirTextsAsTheyWereKept) {
    CVunLvPosition position;
    position.description.text.SetMarkup(
        "<Description><CompleteText><DetailTxt><Text><p><span>Oberboden abtragen und lagern</span></p></Text>"
        "</DetailTxt></CompleteText></Description>");
    position.description.text.SetPlainAscii("Oberboden abtragen und lagern", Long);
    CScanLvObjects objects(true);
    const CScanLvObjects::Handle first = objects.Add(position);
    // The same position goes in twice, and each handle must give back the full text.
    const CScanLvObjects::Handle second = objects.Add(position);
    for (const CScanLvObjects::Handle handle : {first, second}) {
        const auto* kept = static_cast<const CVunLvPosition*>(objects.Get(handle));
        EXPECT_EQ(kept->description.text.Markup(), position.description.text.Markup());
        EXPECT_EQ(kept->description.text.longAscii, position.description.text.longAscii);
    }
    // All() is a second way out of the store beside Get() and must hand out the same markup.
    CScanLvObjects all(true);
    all.Add(position);
    EXPECT_EQ(static_cast<const CVunLvPosition&>(*all.All()[0]).description.text.Markup(),
              position.description.text.Markup());
}

TEST(LvTextBuilder, CollectsTheLinesOfFieldsAndDotsTheirGaps) {
    LvText text;
    // The builder writes into the text and the token list it is given, so both must belong to the
    // same part of the same LvText.
    CVunLvTextASCIIBuilder builder(text.longAscii, text.EditFields(Long));
    builder.AddText("Fenster");
    // The three blanks between the quotes come out as three dots; the empty pair in the next call
    // gets ten.
    builder.AddText("Fabrikat: '   '", 'A', "1");
    builder.AddText("''", 'B', "1");
    // Two calls with the same kind and number make one field. The gap opened here is closed by the
    // quote of the next line, so the line break lies inside it.
    builder.AddText("Typ '", 'B', "2");
    builder.AddText("' mm", 'B', "2");
    builder.AddText("liefern", 'T');
    // A bidder's line without quotes is a gap as a whole.
    builder.AddText("ohne", 'B', "3");
    EXPECT_TRUE(builder.Finish());
    EXPECT_EQ(text.GetAsciiWithFields(Long),
              "Fenster\n[TA01:Fabrikat: [...]]\n[TB01:[..........]]\n[TB02:Typ [..........\n] mm]\nliefern\n"
              "[TB03:[ohne]]\n");
}

}  // namespace
