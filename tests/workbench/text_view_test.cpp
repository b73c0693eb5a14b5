// The rules of the text view that need no window: editing, caret movement and scrolling.
#include "support/started_app.h"
#include "workbench/view/caret_movement.h"
#include "workbench/view/line_editor.h"
#include "workbench/view/scan_view.h"

namespace {

using Place = std::pair<int, int>;  // column, line

// Column first, then line, as in SetCaret, so that expectations and positions read alike.
Place PlaceOf(const CScanDocPos& position) {
    return {position.Column(), position.Line()};
}

std::string NumberedLines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) {
        text += "Zeile " + std::to_string(line) + "\r\n";
    }
    return text;
}

// 100 columns by 25 lines.
struct TextView : testing::Test, test::StartedApp {
    // '<' is Backspace, '>' Delete, '\n' Enter and '^' Insert.
    void Press(std::string_view keys) {
        for (const char key : keys) {
            switch (key) {
                case '<': editor.Backspace(); break;
                case '>': editor.Delete(); break;
                case '\n': editor.Enter(); break;
                case '^': view.ToggleInsert(); break;
                default: editor.Type(key);
            }
        }
    }

    // The editor works on the view, so the view has to be declared before it.
    ScanView view{Doc()};
    ScanLineEditor editor{view};
};

TEST_F(TextView, EditsAtTheCaret) {
    const struct {
        Place start;
        // Cases that switch to overwriting end with a second '^', since the view and its mode live
        // on into the next case.
        std::string_view keys;
        std::string_view text;
        Place end;
    } cases[] = {
        {{2, 1}, "xy", "axybc\n\ndef\n", {4, 1}}, {{2, 1}, "^xyz^", "axyz\n\ndef\n", {5, 1}},
        {{6, 1}, "x", "abc  x\n\ndef\n", {7, 1}}, {{1, 4}, "x", "abc\n\ndef\nx\n", {2, 4}},
        {{2, 1}, "\n", "a\nbc\n\ndef\n", {1, 2}}, {{9, 1}, "\n", "abc\n\n\ndef\n", {1, 2}},
        {{2, 1}, "^\n^", "abc\n\ndef\n", {1, 2}}, {{1, 4}, "\n", "abc\n\ndef\n\n", {1, 5}},
        {{2, 1}, ">", "ac\n\ndef\n", {2, 1}},     {{4, 1}, ">>", "abcdef\n", {4, 1}},
        {{1, 2}, ">", "abc\ndef\n", {1, 2}},      {{4, 3}, ">", "abc\n\ndef\n", {4, 3}},
        {{9, 1}, ">", "abc\n\ndef\n", {9, 1}},    {{1, 1}, "<", "abc\n\ndef\n", {1, 1}},
        {{1, 3}, "<<<", "abdef\n", {3, 1}},       {{6, 1}, "<<<", "ab\n\ndef\n", {3, 1}},
        {{1, 4}, "<", "abc\n\ndef\n", {4, 3}},
    };
    for (const auto& [start, keys, text, end] : cases) {
        SCOPED_TRACE(testing::PrintToString(start) + " " + testing::PrintToString(keys));
        Open("abc\r\n\r\ndef\r\n");
        view.SetCaret(start.first, start.second);
        Press(keys);
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(PlaceOf(view.Caret()), end);
        // Keys that leave the text as it was must not mark the document as modified.
        EXPECT_EQ(Doc().IsModified(), text != "abc\n\ndef\n");
    }
}

TEST_F(TextView, AFullLineLosesNothing) {
    // Two columns stay free, so Delete at the end of the line can pull up only "vw" of "vwxyz";
    // "xyz" remains in the next line.
    const std::string nearlyFull(kScanLineColumns - 2, 'a');
    Open("\r\nvwxyz\r\n");
    editor.InsertTextAtCaret(nearlyFull);
    EXPECT_TRUE(view.IsVisible(view.Caret()));
    Press(">!");
    MoveCaret(view, CaretMove::LineEnd);
    // The line is full now: neither joining more text nor overwriting behind its end may change
    // anything.
    Press(">^!");
    EXPECT_EQ(Text(), nearlyFull + "vw\nxyz\n");
}

TEST_F(TextView, SplittingKeepsThePagesAndDropsTheMovedMarks) {
    Open("eins zwei\r\n\fdrei\r\n");
    // A copy of the line, so the marks reach the document only through PutLine.
    ScanLineRecord line = *Doc().GetLine(1);
    SetLineMarks(line.marks, 1, 9, ScanMarkCode::Hinweistext);
    Doc().PutLine(line);

    view.SetCaret(6, 1);
    Press("\n");
    // The split after "eins " cuts the mark of columns 1 to 9 down to 5, and "zwei" arrives
    // without one. Both halves stay on page 1, and the line behind the form feed keeps page 2.
    EXPECT_EQ(Doc().GetLine(1)->FindMarkRun(ScanMarkCode::Hinweistext, ScanMarkMask::Exact).last, 5);
    EXPECT_EQ(Doc().GetLine(2)->GetMark(1), ScanMarkCode::None);
    EXPECT_EQ(Doc().GetLine(2)->page, 1);
    EXPECT_EQ(Doc().GetLine(3)->page, 2);
}

TEST_F(TextView, RefusesEditsDuringARun) {
    Open("abc\r\n");
    // While a replace run is active, each way of editing must be refused, the two calls that
    // bypass the keys included.
    Doc().SetReplaceRunActive(true);
    view.SetCaret(2, 1);
    Press("x<>\n");
    editor.DeleteCaretLine();
    editor.InsertMarkedLine(1, "x", 1, ScanMarkCode::None);
    EXPECT_EQ(Text(), "abc\n");
}

TEST_F(TextView, TheViewFollowsTheCaret) {
    Open("  ein Wort" + std::string(110, ' ') + "weit hinten\r\n" + NumberedLines(99));
    using enum CaretMove;
    const struct {
        CaretMove move;
        Place caret;
        Place topLeft;
    } steps[] = {
        {WordLeft, {1, 1}, {1, 1}},      {WordRight, {3, 1}, {1, 1}},   {WordRight, {7, 1}, {1, 1}},
        {WordRight, {121, 1}, {26, 1}},  {LineEnd, {132, 1}, {34, 1}},  {WordRight, {1, 2}, {1, 1}},
        {WordLeft, {132, 1}, {34, 1}},   {WordLeft, {126, 1}, {34, 1}}, {LineStart, {1, 1}, {1, 1}},
        {PageDown, {1, 25}, {1, 25}},    {Up, {1, 24}, {1, 24}},        {DocumentEnd, {1, 101}, {1, 78}},
        {Right, {1, 101}, {1, 78}},      {PageDown, {1, 101}, {1, 78}}, {PageUp, {1, 77}, {1, 54}},
        {DocumentStart, {1, 1}, {1, 1}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        MoveCaret(view, step.move);
        EXPECT_EQ(PlaceOf(view.Caret()), step.caret);
        EXPECT_EQ(PlaceOf(view.TopLeft()), step.topLeft);
    }
}

TEST_F(TextView, JumpsAndScrollsWithinTheDocument) {
    Open(NumberedLines(100));
    view.ScrollBy(1000, 1000);
    EXPECT_EQ(PlaceOf(view.TopLeft()), Place(159, 78));

    view.ShowPosition(50, 0, ScanView::kCentred, true);
    EXPECT_EQ(PlaceOf(view.TopLeft()), Place(1, 38));
    view.SetHighlight({true, 98, 150, 98, 155}, false);
    EXPECT_EQ(PlaceOf(view.TopLeft()), Place(149, 96));
    EXPECT_EQ(view.LinesToDraw(), 6);

    view.SetMarkMode(ScanMarkMode::OZ);
    // Another document resets scrolling, caret, highlight and mark mode, so nothing points into
    // the old text.
    Open("kurz\r\n");
    EXPECT_EQ(PlaceOf(view.TopLeft()), Place(1, 1));
    EXPECT_EQ(PlaceOf(view.Caret()), Place(1, 1));
    EXPECT_FALSE(view.Highlight().active);
    EXPECT_EQ(view.GetMarkMode(), ScanMarkMode::Standard);
}

}  // namespace
