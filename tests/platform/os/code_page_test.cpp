/*
 * Checks the conversions between UTF-8, UTF-16, the one-byte ANSI code page and the OEM one, then
 * case, order and path display on ANSI text. Fixed samples cover single characters and broken
 * input; sweeps over byte values, offsets and random texts cover the rest. The assertions at the
 * top pin the _ansi suffix to actual byte values, because many later expectations are written with
 * it.
 */
#include "platform/os/code_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

static_assert("Währung €"_ansi == "W\xE4hrung \x80");
static_assert(U'ß'_ansi == '\xDF');

TEST(CodePage, EveryAnsiByteSurvivesUnicode) {
    // All 256 values take part, zero included, so a conversion that stopped at a null byte would
    // fail.
    std::string bytes(256, '\0');
    std::iota(bytes.begin(), bytes.end(), 0);
    EXPECT_TRUE(IsValidUtf8(AnsiToUtf8(bytes)));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes);
    EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(bytes)), bytes);
    EXPECT_EQ(Utf16ToUtf8(AnsiToUtf16(bytes)), AnsiToUtf8(bytes));
}

TEST(CodePage, NarrowingGivesOneByteAndTheNearestLetter) {
    EXPECT_EQ(Utf8ToAnsi("Łódź č ⌀20 −5 μm 中😀"), "Lódz c Ø20 -5 µm ??"_ansi);
    // The surrogate pair is one character and gives one '?', the lone high surrogate gives the
    // second.
    EXPECT_EQ(Utf16ToAnsi(u"😀\xD800x"), "??x");
    EXPECT_EQ(Utf8ToUtf16("ä😀"), u"ä😀");
    EXPECT_EQ(Utf16ToUtf8(u"ä😀"), "ä😀");
}

TEST(CodePage, NoCharacterHidesInALongRunOfAscii) {
    for (std::size_t before = 0; before <= 40; ++before) {
        // The total stays at 41 units while the odd character moves through every offset, so it
        // meets each position within a copied block and in the remainder.
        const std::size_t after = 40 - before;
        // The low byte of U+0141 is that of an A.
        const std::u16string utf16 = std::u16string(before, u'a') + u"Ł" + std::u16string(after, u'z');
        const auto around = [&](const char* text) { return std::string(before, 'a') + text + std::string(after, 'z'); };
        EXPECT_EQ(Utf16ToUtf8(utf16), around("Ł"));
        EXPECT_EQ(Utf16ToAnsi(utf16), around("L"));
        EXPECT_EQ(Utf8ToUtf16(around("Ł")), utf16);
        EXPECT_FALSE(IsValidUtf8(around("\x80")));
    }
}

TEST(CodePage, IllFormedUtf8IsRejectedAndCostsNoNeighbour) {
    // In turn: a lead byte cut short, two overlong forms of '/', the surrogate U+D800, a value
    // above U+10FFFF, a stray continuation byte, and two lead bytes followed by a letter.
    for (const char* text :
         {"\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE4x", "\xC3x"}) {
        EXPECT_FALSE(IsValidUtf8(text));
    }
    // 0xE4 announces two more bytes, but x and y cannot be those, so only the lead byte turns into
    // '?'.
    EXPECT_EQ(Utf8ToAnsi("\xE4xy"), "?xy");
    EXPECT_EQ(Utf8ToAnsi("\xC3xy\xC3"), "?xy?");
}

// Random texts of every byte, around the blocks in which runs of ASCII are copied, appended to what a string holds:
// the conversions give what converting character by character gives.
TEST(CodePage, ConversionsAgreeWithOneCharacterAtATime) {
    const auto oneByOne = [](std::string_view text, bool fromAnsi) {
        std::string result = "head";
        for (std::size_t position = 0; position < text.size();) {
            if (fromAnsi) {
                AppendUtf8(result, AnsiToUnicode(text[position++]));
            } else {
                // DecodeUtf8 moves position past what it read, which is why the loop header has no
                // increment.
                result += UnicodeToAnsi(DecodeUtf8(text, position));
            }
        }
        return result;
    };
    // Pieces of UTF-8, whole and broken, and bytes of any value.
    const std::string_view pieces[] = {"a",        "Mauerwerk ",   "ä",    "€",    "😀", "\xC3",
                                       "\xE2\x82", "\xF0\x9F\x98", "\x80", "\xFF", "č"};
    std::mt19937 random(22);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 80);
        while (std::ssize(text) < length) {
            if (random() % 3 == 0) {
                text += static_cast<char>(random() % 256);
            } else {
                text += pieces[random() % std::size(pieces)];
            }
        }
        std::string ansi = "head";
        AppendUtf8AsAnsi(ansi, text);
        ASSERT_EQ(ansi, oneByOne(text, false)) << text;
        std::string utf8 = "head";
        AppendAnsiAsUtf8(utf8, text);
        ASSERT_EQ(utf8, oneByOne(text, true)) << text;
        // Each ANSI byte becomes exactly one UTF-16 unit, so the sizes match.
        std::u16string utf16(text.size(), u'\0');
        std::ranges::transform(text, utf16.begin(), AnsiToUnicode);
        ASSERT_EQ(AnsiToUtf16(text), utf16) << text;
    }
}

TEST(CodePage, Oem) {
    EXPECT_EQ(AnsiToOem("äöüÄÖÜß²³§Ø"_ansi), "\x84\x94\x81\x8E\x99\x9A\xE1\xFD\xFC\xF5\x9D");
    EXPECT_EQ(AnsiToOem("„Š“ – …"_ansi), "\"S\" - .");
    EXPECT_EQ(OemToAnsi("\xDA\xC4\xB3"), "+-¦"_ansi);
    for (int byte = 0xA0; byte <= 0xFF; ++byte) {
        EXPECT_EQ(OemToAnsi(AnsiToOem(static_cast<char>(byte))), static_cast<char>(byte));
    }
    // The reading of lines blanks no control character in a converted line that held none.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // Without the cast, bytes from 0x80 on would be negative where char is signed and fail the
        // comparison.
        EXPECT_GE(static_cast<unsigned char>(OemToAnsi(static_cast<char>(byte))), ' ') << byte;
    }
}

TEST(CodePage, CaseAndOrder) {
    // ß and µ have no capital in the code page, and ÷ must not become × although they lie 0x20
    // apart like a letter pair.
    EXPECT_EQ(AnsiUpper("maß ä÷šÿµ["_ansi), "MAß Ä÷ŠŸµ["_ansi);
    EXPECT_EQ(AnsiLower("Ü×ŒZ@"_ansi), "ü×œz@"_ansi);
    EXPECT_TRUE(IsAnsiLower(U'ß'_ansi));
    EXPECT_FALSE(IsAnsiAlpha(U'²'_ansi));
    EXPECT_EQ(FindNoCase("Die TÜR"_ansi, "tür"_ansi), 4U);
    EXPECT_FALSE(EndsWithNoCase("d83", ".D83"));
    // CompareNoCase goes by byte value, which puts Ä after b; CollateNoCase sorts it with the a.
    EXPECT_GT(CompareNoCase("Äpfel"_ansi, "birnen"), 0);
    EXPECT_LT(CollateNoCase("Äpfel"_ansi, "birnen"), 0);
}

TEST(CodePage, PathsShowInEitherEncoding) {
    EXPECT_EQ(PathForDisplay("Łódź Straße.txt"), "Lódz Straße.txt"_ansi);
    // The ANSI ß followed by an e is not valid UTF-8, so the bytes are shown unchanged.
    EXPECT_EQ(PathForDisplay("Straße.txt"_ansi), "Straße.txt"_ansi);
}

}  // namespace
