/*
 * Feeds short RTF texts to the reader and compares the plain lines it delivers, the state it ends
 * in and its reports of bad hex digits. Render runs one reader and gathers what its callbacks
 * receive. ExpectLines wraps a fragment into a complete document before handing it to Render, so
 * it suits input that must end as Complete. Broken documents are passed to Render whole, and the
 * test of a refused line builds its own reader because Render's callback accepts every line.
 */
#include "import/scan/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct Rendered {
    Lines lines;
    RtfReadState state = RtfReadState::Complete;
    int badDigits = 0;
};

Rendered Render(std::string_view rtf) {
    Rendered result;
    // The line is copied into a string, as the view need not stay valid after the call. Returning
    // true asks for the next line.
    const auto onLine = [&](std::string_view line) {
        result.lines.emplace_back(line);
        return true;
    };
    result.state = CVunRTFReader({.onLine = onLine, .onBadHexDigit = [&] { ++result.badDigits; }}).Read(rtf);
    return result;
}

struct Case {
    std::string rtf;
    Lines lines;
};

void ExpectLines(std::initializer_list<Case> cases) {
    for (const Case& test : cases) {
        // The space ends the control word rtf1 and is no text. The line break after the last brace
        // lies outside the document and must add neither a line nor a fault.
        const Rendered rendered = Render("{\\rtf1 " + test.rtf + "}\r\n");
        EXPECT_EQ(rendered.lines, test.lines) << test.rtf;
        EXPECT_EQ(rendered.state, RtfReadState::Complete) << test.rtf;
    }
}

// A page of twenty columns.
const std::string kNarrow = R"(\paperw2100\margl0\margr0 )";

TEST(RtfReader, KeepsAllTheText) {
    ExpectLines({
        {"abc", {"abc"}},
        {R"(a\par\par b\line c\~d\par)", {"a", "", "b", "c d"}},
        {R"(\{\'41\\\}\ldblquote 1\_2\u269?\u9731x)", {R"({A\}"1-2cx)"}},
        {R"({\*\unknown x}\unknown a{\pict 00{\bin1 }}}{\footer f\par}b)", {"ab"}},
        {R"(a\page b)", {"a\f", "b"}},
    });
}

// A column is 105 twips, 2100 for twenty. Justifying "aa bb cc dd ee" spreads 6 missing columns
// over 4 gaps, the first ones taking the remainder: 3, 3, 2 and 2 spaces. An indent of 420 is 4
// columns.
TEST(RtfReader, SetsParagraphsInColumns) {
    ExpectLines({
        {R"(\qc 0123456789\par)", {std::string(36, ' ') + "0123456789"}},
        {R"(abcde\tab x\par\tx1000 a\tab y\tab z)", {"abcde x", "a        y  z"}},
        {kNarrow + R"(\tab\tab\tab\tab  \page)", {"\f"}},
        {kNarrow + R"(\qr abc)", {std::string(17, ' ') + "abc"}},
        {kNarrow + "Mauerwerk der Wand   aus Kalksand-Stein", {"Mauerwerk der Wand", "aus Kalksand-Stein"}},
        {kNarrow + "Mauerwerk Kalksand-Stein bis zu -5,00", {"Mauerwerk Kalksand-", "Stein bis zu -5,00"}},
        {kNarrow + R"(12345678901234567890  \par 123456789012345678901)",
         {"12345678901234567890", "12345678901234567890", "1"}},
        {kNarrow + R"(\qj aa bb cc dd ee 1234567 x)", {"aa   bb   cc  dd  ee", "1234567 x"}},
        {kNarrow + R"(\li420\fi-420 1.\tab Mauerwerk der Aussenwand)", {"1.  Mauerwerk der", "    Aussenwand"}},
    });
}

TEST(RtfReader, SetsCellsSideBySide) {
    // The edges at 1040 and 2080 twips round to columns 10 and 20, where the second and third
    // cells start.
    const std::string row = R"(\trowd\cellx1040\cellx2080\cellx3120 )";
    ExpectLines({
        {row + R"(Mauerwerk der Wand\cell m2\cell\qr 1,50\cell\row\pard Text)",
         {"Mauerwerk m2              1,50", "der Wand", "Text"}},
        {row + R"(a\par b\cell c\cell\row\intbl d\cell e\line f\cell\row)",
         {"a         c", "b", "d         e", "          f"}},
        // Word processors repeat the row's definition in the group that ends it.
        {row + R"(\pard\intbl{a\cell b\cell}{)" + row + R"(\row}\pard c\par d\par)", {"a         b", "c", "d"}},
        {R"(\trowd\clmgf\cellx1040\clmrg\cellx2080\cellx3120 Mauerwerk Wand\cell\cell x\cell\row)",
         {"Mauerwerk Wand      x"}},
        {row + R"(a{\pict )" + std::string(5000, '0') + R"(}b\cell c)", {"ab        c"}},
    });
}

// Edges that do not increase must still leave each cell its text, and a negative \bin length skips
// nothing.
TEST(RtfReader, AbsurdNumbersAreClamped) {
    ExpectLines({
        {R"(\deftab0 a\tab b)", {"a b"}},
        {R"(\paperw0\margl99999999999\li99999\fi-7\ri99999 abc def)", {"abc def"}},
        {R"(\trowd\cellx0\cellx-5 a\cell b\cell c\cell\row)", {"a b c"}},
        {R"(a\bin-4 b\bin0 c)", {"abc"}},
    });
}

TEST(RtfReader, FaultsKeepWhatWasRead) {
    const std::pair<std::string, RtfReadState> faults[] = {
        {R"({\rtf1 a)", RtfReadState::EndInGroup},
        {R"({\rtf1 a{\pict\bin2147483647 })", RtfReadState::EndInGroup},
        {R"({\rtf1 a\)", RtfReadState::EndInControlWord},
        {R"({\rtf1 a\)" + std::string(31, 'x') + "}", RtfReadState::ControlWordTooLong},
    };
    for (const auto& [rtf, state] : faults) {
        const Rendered rendered = Render(rtf);
        EXPECT_EQ(rendered.state, state) << rtf;
        // No \par ended the "a", so the open line has to be delivered on a fault too.
        EXPECT_EQ(rendered.lines, Lines{"a"}) << rtf;
    }

    // The document ends at an extra brace, and what is open is delivered.
    const Rendered extraBrace = Render(R"({\rtf1 a\par}b}c\par)");
    EXPECT_EQ(extraBrace.state, RtfReadState::TooManyClosingBraces);
    EXPECT_EQ(extraBrace.lines, (Lines{"a", "b"}));

    const Rendered badHex = Render(R"({\rtf1\trowd\cellx1040\cellx2080 a\'xy\cell b\cell\row})");
    EXPECT_EQ(badHex.lines, Lines{"axy       b"});
    // One report covers the pair xy, though both characters are wrong; they stay in the text and
    // count towards the cell's width.
    EXPECT_EQ(badHex.badDigits, 1);
}

TEST(RtfReader, ARefusedLineStopsTheReading) {
    int calls = 0;
    // The second line is refused, so neither c nor the unfinished d may reach the callback.
    const CVunRTFReader reader({.onLine = [&](std::string_view) { return ++calls < 2; }});
    EXPECT_EQ(reader.Read(R"({\rtf1 a\par b\line c\par d})"), RtfReadState::Stopped);
    EXPECT_EQ(calls, 2);
}

}  // namespace
