/*
 * Checks the mask that describes the places of an OZ, and the encoding of an OZ for a partner
 * program. The mask check normalises its argument in place and returns an error kind with a German
 * text; it shows that text on request. The encoding is tested as a round trip through its decoder.
 */
#include <gtest/gtest.h>

#include "base/gaeb90/oz_mask.h"
#include "base/gaeb90/partner_oz.h"
#include "platform/host/scripted_host.h"

namespace {

TEST(Gaeb90OzMask, NamesTheLastFault) {
    using enum VunGaebMaskError;
    const struct {
        chain mask;
        VunGaebMaskOptions options;
        VunGaebMaskError error;
        const char* words = "";
    } cases[] = {
        {"1122PPPPI", {}, None},
        {"PPPP", {}, None},
        {"112PPPPII", {}, LongIndex, "Index"},
        {"112PPPPII", {.allowLongIndex = true}, None},
        {"11PP0PP", {}, Other, "Stelle 5!"},
        {"11PPIP", {}, Other, "Stelle 6!"},
        {"2PPP", {}, Other, "aufsteigend"},
        {"1133PP", {}, Other, "aufsteigend"},
        {"11I", {}, Other, "vor dem Index"},
        {"", {}, NoPositionPlaces, "fehlen"},
        {"12345PPPP", {}, TooManyLevels, "maximal 4"},
        {"12345PPPP", {.longMode = true}, None},
        {"123456PPP", {.allowMoreLevels = true}, None},
        {"1111111111PPP", {}, TooLong, "9 Stellen"},
        {"1111111111PPP", {.longMode = true}, None},
        {"1111111111PPX", {}, Other, "Stelle 13!"},
    };
    // The cases are copied because the check changes the mask it is given. Where words is empty,
    // the search below succeeds in whatever text comes back.
    for (auto [mask, options, error, words] : cases) {
        const VunGaebMaskCheck check = VunCheckGaebOzMaske(mask, options);
        EXPECT_EQ(check.error, error) << mask;
        EXPECT_NE(check.text.View().find(words), std::string_view::npos) << mask;
    }
}

TEST(Gaeb90OzMask, NormalisesAndShowsOnlyFaults) {
    ScriptedHost host;
    chain mask = " 11pppp00 ";
    EXPECT_TRUE(VunCheckGaebOzMaske(mask, {.showMessage = true}));
    // Outer blanks and the trailing zeros are gone and the letters are capitals. This successful
    // check shows nothing, so the transcript holds only the second text.
    EXPECT_EQ(mask, "11PPPP");
    mask = "11";
    EXPECT_FALSE(VunCheckGaebOzMaske(mask, {.showMessage = true}));
    EXPECT_EQ(host.Transcript(), "Die Positionen P in der OZ-Maske fehlen!");
}

TEST(PartnerOz, EveryTextComesBackAndOnlyATildeBecomesABlank) {
    for (int first = ' '; first <= 0xFF; ++first) {
        // The pairs run through the printable ASCII characters behind each first byte from 20 to
        // FF except 7F. A blank in the text must therefore be encoded as something else.
        for (char second = ' '; second <= '~' && first != 0x7F; ++second) {
            const std::string text = {static_cast<char>(first), second, '1'};
            const chain encoded = VunLvGaebExpEncodeOz(text);
            ASSERT_EQ(DecodePartnerOzText(encoded), text);
            ASSERT_EQ(encoded.Find(' ') >= 0, text.find('~') != text.npos) << text;
        }
    }
    EXPECT_TRUE(VunLvGaebExpEncodeOz("1\n2").IsEmpty());
    EXPECT_TRUE(DecodePartnerOzText("1\t2").IsEmpty());
}

}  // namespace
