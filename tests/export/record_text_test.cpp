#include "export/records/record_text.h"

#include <gtest/gtest.h>

#include "base/strings.h"

namespace {

using Kind = ScanExpTextKind;

// Lines are parted by '|', and each '*' switches between long and short text.
void Fill(RecordText& text, std::string_view source) {
    text.SetTextWidth(20);
    int lineNo = 0;
    for (const std::string_view line : Split(source, '|')) {
        ++lineNo;
        bool isShort = false;
        for (const std::string_view run : Split(line, '*')) {
            if (!run.empty()) {
                text.AddRun(lineNo, run, isShort ? Kind::Short : Kind::Long);
            }
            isShort = !isShort;
        }
    }
}

std::string Read(RecordText& text, const ScanExpTextRequest& request) {
    std::string result;
    chain line;
    for (bool first = true; text.ReadLine(request, first, line); first = false) {
        result += (first ? "" : "|") + line.Str();
    }
    return result;
}

TEST(RecordText, IsCutWrappedAndJoinedAsAsked) {
    constexpr ScanExpTextRequest kCut{.width = 10};
    constexpr ScanExpTextRequest kWrap{.width = 10, .reduceBlanks = true, .wrap = true};
    constexpr ScanExpTextRequest kJoin{.width = 20, .wrap = true, .joinLines = true};
    const struct {
        std::string_view source;
        ScanExpTextRequest request;
        std::string_view expected;
    } cases[] = {
        {"a  b cdefghijk|x  ", kCut, "a  b cdefg|x"},
        {"a|b", {.width = 10, .joinLines = true}, "a|b"},
        {"a    b cdefghijk", kWrap, "a b|cdefghijk"},
        {"abcde fghi   jk|0123456789 ", kWrap, "abcde fghi|jk|0123456789"},
        {"Stahl-Betonwand", kWrap, "Stahl-|Betonwand"},
        {"0123456789abcdefghijX", kWrap, "0123456789|abcdefghij|X"},
        {"Stahl-|beton mit|Rand und noch mehr", kJoin, "Stahlbeton mit Rand|und noch mehr"},
        {"Ein sehr langer Be-|tonpfahl", kJoin, "Ein sehr langer Be-|tonpfahl"},
        {"Masse:|3 m", kJoin, "Masse:|3 m"},
        {"Ende.|Neu", kJoin, "Ende.|Neu"},
        {"Die Zeile ist voll.|Neu", {.width = 40, .wrap = true, .joinLines = true}, "Die Zeile ist voll. Neu"},
        {"*Rohr*, grau,*DN 50*|lang", {.kind = Kind::Short, .width = 20}, "Rohr DN 50|"},
        {"*Rohr*, grau|lang", {.kind = Kind::Long, .width = 20}, ", grau|lang"},
        {"*Be-*|ton|*Wand*", {.kind = Kind::Short, .width = 20, .wrap = true, .joinLines = true}, "Be- Wand"},
        {"*0123456789*lang*ab*", {.kind = Kind::Short, .width = 10, .wrap = true}, "0123456789|ab"},
    };
    for (const auto& [source, request, expected] : cases) {
        RecordText text;
        Fill(text, source);
        EXPECT_EQ(Read(text, request), expected) << source;
        EXPECT_EQ(Read(text, request), expected) << "read again: " << source;
    }
}

// Of the lines after the first, only whole ones are taken.
TEST(RecordText, WhatWasReadBecomesShortTextAndTheRestStaysLongText) {
    const struct {
        std::string_view source, shortText, longText;
    } cases[] = {
        {"Boden|abtragen|und seitlich lagern", "Boden|abtragen|", "||und seitlich lagern"},
        {"Boden|abtragen und seitlich|lagern", "Boden||", "|abtragen und seitlich|lagern"},
        {"Boden abtragen und seitlich|lagern", "Boden abtragen und|", "seitlich|lagern"},
    };
    for (const auto& c : cases) {
        RecordText text;
        Fill(text, c.source);
        chain line;
        text.ReadLine({.width = 20, .wrap = true, .joinLines = true}, true, line);
        text.TakeConsumedAsShortText();
        EXPECT_EQ(Read(text, {.kind = Kind::Short, .width = 80}), c.shortText) << c.source;
        EXPECT_EQ(Read(text, {.kind = Kind::Long, .width = 80}), c.longText) << c.source;
    }
}

TEST(RecordText, LinesOfFullWidthLoseNothing) {
    const std::string full(256, 'x');
    RecordText text;
    std::string source = full;
    for (int line = 1; line < 20; ++line) {
        source += '|' + full;
    }
    Fill(text, source);
    EXPECT_EQ(Read(text, {.width = 256}), source);
}

}  // namespace
