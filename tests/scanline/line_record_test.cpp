/*
 * Checks the marks and the text of a scan line, by fixed examples and by a randomised comparison
 * with a plain model. SetLineMarks writes codes into the mark array beside the text, and the
 * searches then read runs of equal codes from it. Columns count from 1 to 256 and ranges include
 * both ends, while the arrays behind them count from 0. SetText leaves the marks alone, whereas
 * ReplaceText moves them with the characters. The last test feeds damaged bytes to a form record.
 */
#include "scanline/line_record.h"

#include <gtest/gtest.h>

#include <random>

#include "scanline/form_record.h"

namespace {

using Mark = ScanMarkCode;

ScanLineRecord LineOf(std::string_view text) {
    ScanLineRecord line;
    line.SetText(text);
    return line;
}

TEST(LineMarks, OnlyHigherCodesOverwriteAndNoneClearsAll) {
    ScanLineRecord line;
    // Ranges are clipped to the line, so this marks columns 1 to 3.
    SetLineMarks(line.marks, -4, 3, Mark::OZ);
    // Column 3 keeps OZ, the higher code, so this run begins at column 4.
    SetLineMarks(line.marks, 3, 300, Mark::Einheit);
    SetLineMarks(line.marks, 1, 1, Mark::KurztextByUser);
    // A range that ends before it begins changes nothing.
    SetLineMarks(line.marks, 10, 5, Mark::Kopf);
    EXPECT_EQ(line.GetMarkRun(2), (ColumnRange{2, 3}));
    EXPECT_EQ(line.GetMarkRun(7), (ColumnRange{4, 256}));
    EXPECT_EQ(line.GetMark(0), Mark::None);
    EXPECT_EQ(line.GetMark(257), Mark::None);

    // The mark set by the user in column 1 survives; the others fall back to None and join into
    // one run.
    line.ClearAutoMarks();
    EXPECT_EQ(line.GetMark(1), Mark::KurztextByUser);
    EXPECT_EQ(line.GetMarkRun(2), (ColumnRange{2, 256}));
    SetLineMarks(line.marks, 0, 300, Mark::None);
    EXPECT_EQ(line.marks, ScanLineMarks{});
}

TEST(LineMarks, RunsEndWhereTheExactCodeChanges) {
    ScanLineRecord line = LineOf("01 kurz lang");
    SetLineMarks(line.marks, 1, 2, Mark::OZ);
    SetLineMarks(line.marks, 4, 7, Mark::Kurztext);
    SetLineMarks(line.marks, 8, 12, Mark::PosText);
    // Kurztext in columns 4 to 7 matches by class, yet the run stops at 7, where the exact code
    // changes to PosText, although column 8 matches as well.
    EXPECT_EQ(line.FindMarkRun(Mark::PosText, ScanMarkMask::Class), (ColumnRange{4, 7}));
    EXPECT_EQ(line.FindMarkRun(Mark::PosText, ScanMarkMask::Class, 8), (ColumnRange{8, 12}));
    EXPECT_FALSE(line.FindMarkRun(Mark::PosText, ScanMarkMask::Class, 13));
    EXPECT_FALSE(line.FindMarkRun(Mark::None, ScanMarkMask::Class, 257));
    // Columns that do not belong to the position come out as blanks, so the text keeps its
    // columns.
    EXPECT_EQ(line.GetPositionText(), "   kurz lang");
    EXPECT_EQ(line.GetTextMasked(Mark::Preise, 1, 0, true), "lang");

    // The result tells whether a mark was cleared, hence false the second time. By group, Kurztext
    // does not reach PosText, and "lang" stays.
    EXPECT_TRUE(line.ClearMarksMasked(1, 256, Mark::Kurztext, ScanMarkMask::Group));
    EXPECT_FALSE(line.ClearMarksMasked(1, 256, Mark::Kurztext, ScanMarkMask::Group));
    EXPECT_EQ(line.GetPositionText(), "        lang");
}

// Marks are set and searched several columns at a time: runs that begin and end at every column, up to the line's end,
// must come out as column by column, and so must the starts of all runs at once.
TEST(LineMarks, SearchesAgreeWithAColumnByColumnSearch) {
    constexpr Mark kCodes[] = {Mark::None, Mark::Kurztext, Mark::PosText | Mark::Fixed, Mark::OZ, Mark::Preise};
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        ScanLineRecord line;
        ScanLineMarks marks{};
        std::string text(kScanLineColumns, ' ');
        for (int column = 1; column <= kScanLineColumns;) {
            // Even rounds draw runs of up to 40 columns and odd rounds of up to 6, so that both
            // long stretches and many changes close together occur.
            const int length = 1 + static_cast<int>(random() % (round % 2 == 0 ? 40 : 6));
            const int last = std::min(column + length - 1, kScanLineColumns);
            const Mark code = kCodes[random() % std::size(kCodes)];
            // Now and then over the run before, where only a higher code wins.
            const int first = random() % 4 == 0 ? std::max(column - length, 1) : column;
            SetLineMarks(line.marks, first, last, code);
            for (int index = first - 1; index < last; ++index) {
                // The model of SetLineMarks for one column: None always clears, and another code
                // wins only if it is higher.
                marks[index] = code == Mark::None ? code : std::max(marks[index], code);
            }
            if (random() % 3 == 0) {
                std::fill(text.begin() + column - 1, text.begin() + last, 'x');
            }
            column = last + 1;
        }
        ASSERT_EQ(line.marks, marks) << round;
        // The text comes after the marks and must not disturb them, as the searches below still
        // compare with the model.
        line.SetText(text);
        const LineMarkRunStarts starts = FindLineMarkRunStarts(line.marks);
        for (int index = 0; index < kScanLineColumns; ++index) {
            const bool startsHere = index == 0 || marks[index] != marks[index - 1];
            // One bit for each column, the lowest bit first in words of 64: column 65 has index
            // 64, which is bit 0 of the second word.
            ASSERT_EQ((starts[index / 64] >> (index % 64) & 1) != 0, startsHere) << round << " " << index;
        }

        for (int start = 1; start <= kScanLineColumns; ++start) {
            const Mark code = kCodes[random() % std::size(kCodes)];
            // Starts alternate between the two masks, so both are tried all along the line.
            const ScanMarkMask mask = start % 2 == 0 ? ScanMarkMask::Class : ScanMarkMask::Exact;
            // 0 stands for no match, as columns begin at 1.
            int expected = 0;
            for (int column = start; column <= kScanLineColumns && expected == 0; ++column) {
                expected = MarkMatches(line.GetMark(column), code, mask) ? column : 0;
            }
            ASSERT_EQ(line.FindMark(code, mask, start), expected) << round << " " << start;

            // Grows from the start column in both directions while the exact code stays the same.
            ColumnRange run{start, start};
            while (run.first > 1 && line.GetMark(run.first - 1) == line.GetMark(start)) {
                --run.first;
            }
            while (run.last < kScanLineColumns && line.GetMark(run.last + 1) == line.GetMark(start)) {
                ++run.last;
            }
            ASSERT_EQ(line.GetMarkRun(start), run) << round << " " << start;

            // May reach beyond column 256, so that the clipping is tested too.
            const ColumnRange range{start, start + static_cast<int>(random() % 80)};
            ColumnRange trimmed{std::max(range.first, 1), std::min(range.last, kScanLineColumns)};
            while (trimmed && text[trimmed.first - 1] == ' ') {
                ++trimmed.first;
            }
            while (trimmed && text[trimmed.last - 1] == ' ') {
                --trimmed.last;
            }
            // A range of blanks shrinks to one whose first column lies past its last.
            // TrimColumnRange gives the default range instead, so the two are made equal here.
            ASSERT_EQ(TrimColumnRange(text, range), trimmed ? trimmed : ColumnRange{}) << round << " " << start;
        }
    }
}

TEST(LineText, MarksFollowTheirCharacters) {
    const struct {
        const char* text;
        int start;
        int count;
        const char* result;
        ColumnRange oz;
        ColumnRange unit;
    } cases[] = {
        {"123", 1, 5, "123 m2", {1, 3}, {5, 6}},        {"1234567", 1, 5, "1234567 m2", {1, 7}, {9, 10}},
        {"", 6, 1, "01.01m2", {1, 5}, {6, 7}},          {"x", 1, 0, "x01.01 m2", {1, 6}, {8, 9}},
        {"x", 11, 256, "01.01 m2  x", {1, 5}, {7, 11}}, {"", 7, 256, "01.01 ", {1, 5}, {}},
        {"x", 257, 1, "01.01 m2", {1, 5}, {7, 8}},
    };
    // Start and count name the columns to replace. Seven characters for the five of "01.01" widen
    // the OZ to columns 1 to 7 and push the unit from 7 to 9. Inserted text takes the mark of the
    // character it displaces, and text set beyond the end takes that of the last character, blanks
    // between included. Column 257 lies outside the line, so nothing changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        ScanLineRecord line = LineOf("01.01 m2");
        SetLineMarks(line.marks, 1, 5, Mark::OZ);
        SetLineMarks(line.marks, 7, 8, Mark::Einheit);
        line.ReplaceText(c.text, c.start, c.count);
        EXPECT_EQ(line.Text(), c.result);
        // Compares the whole buffer, so nothing of the longer old text may remain behind a shorter
        // new one.
        EXPECT_EQ(line.text, LineOf(c.result).text);
        EXPECT_EQ(line.FindMarkRun(Mark::OZ, ScanMarkMask::Group), c.oz);
        EXPECT_EQ(line.FindMarkRun(Mark::Einheit, ScanMarkMask::Group), c.unit);
    }
}

TEST(LineText, WhatDoesNotFitIsCut) {
    ScanLineRecord line = LineOf("ab");
    // 255 characters before "ab" leave room for one more, so "b" drops off the end.
    line.ReplaceText(std::string(255, 'x'), 1, 0);
    EXPECT_EQ(line.Text(), std::string(255, 'x') + "a");
    // Only one "y" fits, in column 256, and it pushes out the "a".
    line.ReplaceText(std::string(300, 'y'), 256, 0);
    EXPECT_EQ(line.GetRangeText(255, 999), "xy");
}

TEST(LineText, FindsWords) {
    const ScanLineRecord line = LineOf("ab  cde f");
    EXPECT_EQ(line.GetWordBounds(6), (ColumnRange{5, 7}));
    EXPECT_EQ(line.GetWordBounds(9), (ColumnRange{9, 9}));
    EXPECT_FALSE(line.GetWordBounds(3));
    // Column, next start and previous start, with 0 for none. From inside a word the previous
    // start is its own, 6 to 5; from its first column it is that of the word before, 5 to 1.
    const int cases[][3] = {{1, 5, 0}, {3, 5, 1}, {5, 9, 1}, {6, 9, 5}, {9, 0, 5}, {40, 0, 9}};
    for (const auto& [column, next, previous] : cases) {
        EXPECT_EQ(line.FindWordStart(column, 1), next) << column;
        EXPECT_EQ(line.FindWordStart(column, -1), previous) << column;
    }
}

TEST(FormRecord, DamagedBytesAreBroughtIntoRange) {
    const ScanFormRecord form = ScanFormRecord::FromBytes(std::string(3000, 'x'));
    // The bytes read as a number far above 256, which is cut to the last column.
    EXPECT_EQ(form.priceLast, 256);
    EXPECT_EQ(form.ignoreColumn.back(), 256);
    // The last byte of the text field is forced to zero, so the text is always terminated.
    EXPECT_EQ(form.Bytes().substr(330, 26), std::string(25, 'x') + '\0');
    // Reserved fields keep their bytes as they came.
    EXPECT_EQ(form.reserved2.back(), 0x78787878);
    EXPECT_EQ(ScanFormRecord::FromBytes(std::string(12, '\xFF')), ScanFormRecord());
}

}  // namespace
