/*
 * Checks the small text helpers against literal results: cutting and padding, finding and blanking
 * control characters, replacing, tokens, Base64, version forms and debug topics. Where a helper
 * handles several bytes at a time, the tests move the interesting byte through a longer text, so
 * that it falls into different words and into the rest. Opposite conversions are run one after the
 * other and must give back the start. The tests share no data; only the debug topics pass through
 * the environment of the process.
 */
#include "base/strings.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "base/base64.h"
#include "base/system/debug_output.h"
#include "base/system/version.h"
#include "base/tokens.h"
#include "platform/os/code_page.h"

namespace {

using testing::ElementsAre;

TEST(Strings, AdjustsAndCuts) {
    // Padding on the right side keeps the end of a text that is too long: "abcde" becomes "cde",
    // and "7" becomes "007".
    EXPECT_EQ(VunStrAdjustRightPad("abcde", 3, '0') + VunStrAdjustRightPad("7", 3, '0'), "cde007");
    // The parts are "ab", "de" and "x ": with true the end is kept instead of the beginning.
    EXPECT_EQ(VunStrAdjustLeft("abcde", 2) + VunStrAdjustLeft("abcde", 2, true) + VunStrAdjustLeft("x", 2), "abdex ");
    // Positions count from 1, and a range reaching past the end is cut there.
    EXPECT_EQ(VunStrCpyRange("abcde", 4, 9), "de");
    EXPECT_EQ(VunStrCpyRange("abcde", 6, 9), "");
    // Only blanks are trimmed, so the tab stays.
    EXPECT_EQ(chain("  \ta ").BlanksTrimm() + chain("  ").BlanksTrimm(), "\ta");
    EXPECT_THAT(Split(";a;", ';'), ElementsAre("", "a", ""));
    EXPECT_EQ(VunOemToAnsi(VunAnsiToOem("• Tür"_ansi)), "• Tür"_ansi);
}

// The finders look at whole words of eight bytes first; a hit must be found in any of them and in the rest.
TEST(Strings, FindsControlsAndTheUpperHalfWhereverTheyStand) {
    const chain ascii = "Mauerwerk aus Kalksandstein, 24 cm";
    // The text has 34 bytes: four whole words, 0 to 31, and a rest of two. Positions 7 and 8 lie
    // on both sides of a word border, and 33 is the last byte of the rest.
    for (std::size_t at : {0, 5, 7, 8, 15, 16, 29, 33}) {
        std::string text(ascii);
        text[at] = '\a';
        EXPECT_EQ(FindControl(text), at);
        EXPECT_EQ(FindControlOrUpperHalf(text), at);
        // The length of the text stands for "not found".
        EXPECT_EQ(FindUpperHalf(text), text.size());
        text[at] = "ä"_ansi.front();
        EXPECT_EQ(FindUpperHalf(text), at);
        // A search from a later start still returns the position in the whole text.
        EXPECT_EQ(FindControlOrUpperHalf(text, at > 0 ? at - 1 : 0), at);
        EXPECT_EQ(FindControl(text), text.size());
        // For 33 the start equals the length, which must be allowed.
        EXPECT_EQ(FindUpperHalf(text, at + 1), text.size());
    }
    // A blank and the last byte of ASCII are neither.
    EXPECT_EQ(FindControlOrUpperHalf(std::string(20, ' ') + "\x7F~"), 22U);
    EXPECT_EQ(VunOemToAnsi(VunAnsiToOem(ascii + "• Tür"_ansi + ascii)), ascii + "• Tür"_ansi + ascii);
}

// Also behind the first control in a word, and no further than the text.
TEST(Strings, CopyBlanksEveryControlAndKeepsTheRest) {
    const std::string kept = std::string("Mauerwerk aus Kalksandstein, 24 cm \x7F").append("ä"_ansi);
    for (std::size_t at : {0, 5, 7, 8, 15, 16, 29, 33}) {
        std::string text = kept;
        std::string expected = kept;
        // The second control is next to the first, the third in a later word. The remainder wraps
        // them round the 37 bytes: 33 gives 33, 34 and 5.
        for (const std::size_t control : {at, (at + 1) % kept.size(), (at + 9) % kept.size()}) {
            text[control] = control % 2 == 0 ? '\t' : '\x1F';
            expected[control] = ' ';
        }
        // The extra '#' shows a write past the end of the text.
        std::string copy(text.size() + 1, '#');
        CopyBlankingControls(text, copy.data());
        EXPECT_EQ(copy, expected + '#');
    }
}

// Tabs and line and page ends are passed over, so that a control behind them is still found.
TEST(Strings, TellsAControlThatReadingBlanks) {
    const std::string kept = "Mauerwerk aus Kalksandstein, 24 cm";
    for (const char passed : {'\t', '\n', '\f', '\r'}) {
        EXPECT_FALSE(HasBlankedControl(std::string(3, passed) + kept + passed)) << int(passed);
        for (const char blanked : {'\0', '\a', '\x1A', '\x1F'}) {
            EXPECT_TRUE(HasBlankedControl(kept + passed + kept + blanked)) << int(passed) << int(blanked);
            // Built with a count, so that '\0' is a character of the text and not its end.
            EXPECT_EQ(HasBlankedControl(std::string(1, blanked)), true) << int(blanked);
        }
    }
    EXPECT_FALSE(HasBlankedControl(""));
    // The last byte of ASCII does not count as a control here.
    EXPECT_FALSE(HasBlankedControl(kept + "\x7F"));
}

TEST(Strings, ReplaceGoesOnBehindTheReplacementAndKeepsItsLimits) {
    chain text = "a-a-a";
    // Only two of three are replaced, and the a's just put in are not searched again, or the text
    // would grow from its own replacement.
    EXPECT_EQ(VunStrReplace(text, "a", "aa", 2), 2);
    EXPECT_EQ(text, "aa-aa-a");
    // -1 sets no limit to the count, but 9 limits the length: the first replacement makes 8
    // characters of 7, and the second, which would make 9, is left out.
    EXPECT_EQ(VunStrReplace(text, "-", "--", -1, 9), 1);
    EXPECT_EQ(text, "aa--aa-a");
    // An empty search text matches nowhere, so the loop cannot run on the spot.
    EXPECT_EQ(VunStrReplace(text, "", "x"), 0);
}

TEST(Tokens, WhatIsPutCanBeGot) {
    chain list;
    // Quotes of both kinds and a closing backslash, then an empty token: each must come back as
    // one token.
    VunStrTokenPut(R"(a "b" 'c' \)", list);
    VunStrTokenPut("", list);
    list += "  'x y' last ";
    std::vector<chain> tokens;
    // The loop ends when there is no token; an empty one is still a token and goes on.
    for (std::string_view rest = list; const auto token = VunStrTokenGet(rest, true);) {
        tokens.push_back(*token);
    }
    EXPECT_THAT(tokens, ElementsAre(R"(a "b" 'c' \)", "", "x y", "last"));
}

TEST(Tokens, Iterator) {
    const auto all = [](CVunIterTokensOfString token) {
        chain joined;
        for (; token; ++token) {
            joined << token.GetTokenNumber() << '<' << *token << '>';
        }
        return joined;
    };
    // A delimiter at the end opens no further token, unless the last argument asks for it as in
    // the next line. Blanks as delimiters count as one however many there are.
    EXPECT_EQ(all({"a;;b;", ';'}), "1<a>2<>3<b>");
    EXPECT_EQ(all({"a;", ';', false, true}), "1<a>2<>");
    EXPECT_EQ(all({"a", ';', false, true}), "1<a>");
    EXPECT_EQ(all({"  a  b ", ' ', false, true}), "1<a>2<b>");
    // A doubled quote inside quotes stands for one, a quote within a word is an ordinary
    // character, and an open quote takes the rest, delimiters included.
    EXPECT_EQ(all({R"("a;""b"c;d"e;'open;)", ';'}), R"(1<a;"bc>2<d"e>3<open;>)");
    // With the third argument a backslash takes the delimiter into the token; a backslash at the
    // very end is dropped.
    EXPECT_EQ(all({R"(a\;b;c\)", ';', true}), "1<a;b>2<c>");
}

TEST(Base64, BothWays) {
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc\xFF\xFE", "YWJj//4="}}) {
        EXPECT_EQ(VunStrBase64Encode(bytes), text);
        EXPECT_EQ(VunBase64StringToBinary(text), bytes);
    }
    // The bytes are "abc", a zero and "a"; the decoded text ends at the zero.
    EXPECT_EQ(VunStrBase64Decode("YW\r\nJj\xE4 AGE="), "abc");
    // Whole groups and groups broken by line ends or stray letters, in turn.
    std::string bytes;
    // 37 is odd, so the first 256 steps give each byte value once.
    for (int i = 0; i < 300; ++i) {
        bytes += static_cast<char>(i * 37);
    }
    // Every length, for the groups that are encoded together and the rest.
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string part = bytes.substr(length, length);
        const chain encoded = VunStrBase64Encode(part);
        // Each group of three bytes begun takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
        EXPECT_EQ(encoded.Len(), (length + 2) / 3 * 4);
        EXPECT_EQ(VunBase64StringToBinary(encoded), part) << length;
    }
    std::string text(VunStrBase64Encode(bytes).View());
    // From back to front, so that an insertion does not shift the places still to come.
    for (const std::size_t at : {398u, 201u, 77u, 13u, 6u}) {
        text.insert(at, at % 2 ? "\r\n" : "\xE4");
    }
    EXPECT_EQ(VunBase64StringToBinary(text), bytes);
    // Wide text of ASCII alone decodes alike, whatever the breaks; a unit beyond it, wherever it stands, is refused.
    std::u16string wide;
    for (const char c : text) {
        if (c != '\xE4') {
            wide += static_cast<char16_t>(c);
        }
    }
    // What was in the buffer must be replaced, not added to.
    std::string room = "left over";
    EXPECT_TRUE(VunBase64AsciiToBinary(wide, room));
    EXPECT_EQ(room, bytes);
    for (const std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{200}, wide.size()}) {
        std::u16string other = wide;
        // The low byte of U+010D is a carriage return, so a decoder that looked at low bytes alone
        // would pass over it as a line break.
        other.insert(at, u"\u010D");
        EXPECT_FALSE(VunBase64AsciiToBinary(other, room)) << at;
    }
}

TEST(Version, Forms) {
    // A fourth number of 1012 reads as beta 12. A part that is no number counts as 0, and with
    // only three parts the external form is empty.
    const CVunProductVersion beta("5, 2, 1, 1012");
    EXPECT_EQ(beta.GetExtern(), "5.2.1 Beta 12");
    EXPECT_EQ(beta.GetIntern(), "052101012");
    EXPECT_EQ(CVunProductVersion("5,2,x,3").GetOldIntern(), "0520a3 ");
    EXPECT_EQ(CVunProductVersion("5,2,1").GetExtern(), "");
    EXPECT_EQ(CVunProductVersion().GetGrouped(), "7,5,0,10000");
    EXPECT_EQ(CVunProductVersion().GetOldIntern(), "0750z  ");
}

TEST(DebugOutput, TopicsAreWholeWords) {
    // "gri" is only the beginning of a topic, and "all" in small letters is a topic like others;
    // "ALL" lets everything through.
    setenv("VUNDEBUG", "grid file all", 1);
    EXPECT_TRUE(VunIsDebugWelcome("file"));
    EXPECT_FALSE(VunIsDebugWelcome("gri"));
    setenv("VUNDEBUG", "ALL", 1);
    EXPECT_TRUE(VunIsDebugWelcome("gri"));
    // The environment belongs to the whole process, so later tests would see the topics.
    unsetenv("VUNDEBUG");
}

}  // namespace
