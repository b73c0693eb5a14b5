/*
 * Runs WrapText over tagged texts, in which fields stand inline as "[TB01:...]", and compares the
 * outcome in the same notation. LvText holds text and fields apart while the lines change, so
 * putting them together again shows whether each field moved with its words.
 */
#include "exportdriver/driver/wrap_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lvmodel/values/text.h"

namespace {

TEST(WrapText, WrapsCutsAndJoinsLinesWithTheirFields) {
    // With a source width of 12, "Ende." leaves room for "Neu" and keeps its line end, while "Am
    // Rand es." has 11 characters, no room for "Geht", and is joined.
    constexpr WrapOptions kJoin{.width = 20, .wrap = true, .joinLines = true, .sourceWidth = 12};
    const struct {
        const char* text;
        WrapOptions options;
        const char* expected;
    } cases[] = {
        {"Betonstahl-matten liefern\n", {.width = 11, .wrap = true}, "Betonstahl-\nmatten\nliefern\n"},
        {"Betonstahl-matten\n", {.width = 10, .wrap = true}, "Betonstahl\n-matten\n"},
        {"Betonstahl-matten liefern\n\nda", {.width = 11}, "Betonstahl-\n\nda\n"},
        {"Boden\nausheben und seitlich\nlagern\n", kJoin, "Boden ausheben und\nseitlich lagern\n"},
        {"Beton-\nstahl-\nMatte\n", kJoin, "Betonstahl- Matte\n"},
        {"Typ:\nA\n- eins\n", kJoin, "Typ:\nA\n- eins\n"},
        {"Ende.\nNeu\n", kJoin, "Ende.\nNeu\n"},
        {"Am Rand es.\nGeht\n", kJoin, "Am Rand es. Geht\n"},
        {"Roh-\nre aus   [TB01:Typ [gutem Guss] neu] und [TA02:[x]]\n", kJoin,
         "Rohre aus   [TB01:Typ\n[gutem Guss] neu] und\n[TA02:[x]]\n"},
        {"lang genug [TA01:[weg]]\n[TB02:[da]]\n", {.width = 10}, "lang genug\n[TB02:[da]]\n"},
    };
    for (const auto& [tagged, options, expected] : cases) {
        LvText text;
        text.SetAscii(tagged, LvTextPart::Long);
        const int lines = WrapText(text.longAscii, text.EditFields(LvTextPart::Long), options);
        EXPECT_EQ(text.GetAsciiWithFields(LvTextPart::Long), expected);
        // The returned count includes empty lines and a last line that came without a line feed.
        EXPECT_EQ(lines, std::ranges::count(std::string_view(expected), '\n')) << tagged;
    }
}

}  // namespace
