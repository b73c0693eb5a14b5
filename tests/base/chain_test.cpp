/*
 * Pins the text type chain down by values: access outside the text, searching, appending with
 * field widths, assigning to a part of a text, parsing numbers and splitting at separators. The
 * tests share no state. Several expectations join the results of a few calls into one text, so a
 * failure has to be taken apart by hand.
 */
#include "base/chain.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/os/code_page.h"

namespace {

TEST(Chain, PositionsOutsideTheTextAreHarmless) {
    chain text = "abcdef";
    EXPECT_EQ(text.Mid(3, INT_MAX), "def");
    EXPECT_EQ(text.Mid(6, 1) + text.Mid(-1, 3) + text.Left(-1) + text.Right(INT_MIN), "");
    EXPECT_EQ(text.Right(9) + text.Right(2), "abcdefef");
    EXPECT_EQ(text[-1] + text[6] + chain().Right(), 0);
    text.SetAt(6, 'x');
    text.SetAt(0, '\0');
    EXPECT_EQ(text, "abcdef");
    EXPECT_EQ(chain("ab", 9) + chain('x', -1) + chain(static_cast<const char*>(nullptr)) + chain(u"cd", 1), "abc");
}

TEST(Chain, FindCountsOverlappingOccurrences) {
    // The second argument counts occurrences from 1: in "aaaa" they start at 0, 1 and 2, so the
    // second is at 1 and a fourth gives -1.
    EXPECT_EQ(chain("aaaa").Find("aa", 2), 1);
    EXPECT_EQ(chain("aaaa").Find("aa", 4), -1);
    EXPECT_EQ(chain("aaaa").Find(""), -1);
}

TEST(Chain, MixesWithOtherKindsOfText) {
    const chain text = "b";
    EXPECT_EQ("a" + text + std::string("c") + 'd' + text, std::string("abcdb"));
    EXPECT_TRUE("a" < text && text < "ä"_ansi && text != chain());
    EXPECT_EQ(chain() << 1 << ' ' << -2L << ' ' << 0.1 + 0.2 << ' ' << THex{-2}, "1 -2 0.3 FFFFFFFE");
}

TEST(Chain, AFieldHoldsForOneAppend) {
    chain text;
    // Width and fill are spent on 42, so 7 follows bare and "a" is padded with blanks. A width of
    // 1 does not cut "long".
    text << cnsetw(4) << cnsetfill('0') << 42 << 7 << cnsetwleft(3) << "a" << cnsetw(1) << "long"
         << "!";
    EXPECT_EQ(text, "00427a  long!");
    text = "ab";
    EXPECT_EQ(text << cnsetw(30) << text, "ab" + chain(' ', 28) + "ab");
}

TEST(Chain, ReplacesParts) {
    const struct {
        int position, count;
        const char* result;
    } cases[] = {{1, 2, "aXdef"},  {4, 9, "abcdX"},  {6, 0, "abcdefX"}, {3, -2, "aXdef"},
                 {2, -5, "Xcdef"}, {7, 1, "abcdef"}, {-1, 2, "abcdef"}};
    // A negative count reaches back from the position: 3 and -2 replace "bc", while 2 and -5 stop
    // at the start of the text and replace "ab".
    for (const auto& [position, count, result] : cases) {
        chain text = "abcdef";
        EXPECT_EQ(text(position, count) = "X", result);
    }
    chain text = "%2 von %1, %10";
    text.Percent(1) = "zehn";
    text.Percent(3) = "nichts";
    EXPECT_EQ(text.Percent(10) = "x", "%2 von zehn, x");
}

TEST(Chain, ReadsNumbersInBothNotations) {
    EXPECT_EQ(chain(" 1.234,5 ").ToDouble(kNumberGerman), 1234.5);
    EXPECT_EQ(chain("+1,234.5 m").ToDouble(), 1234.5);
    EXPECT_EQ(chain("1,5").ToDouble(), 15);
    EXPECT_EQ(chain("-,5").ToDouble(kNumberNational), -0.5);
    EXPECT_EQ(chain("Info").ToDouble(), 0);
    EXPECT_EQ(chain(" -12x").ToInt(), -12);
}

TEST(Chain, TokensSkipRunsOfSeparators) {
    chain joined;
    for (IterTokensOfChain token(";;a;;bc;", ';'); token; ++token) {
        joined << '<' << *token << '>';
    }
    EXPECT_EQ(joined, "<a><bc>");
}

}  // namespace
