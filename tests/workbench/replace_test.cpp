/*
 * Plays whole replace runs on a document in a started program and checks the text, the messages
 * and the document's state afterwards. State builds the input, and ReplaceAll carries it through a
 * run: the answer first, then Step until it reports the end, then Finish. The host stands in for
 * the user, taking its replies from host.answers and collecting what was shown in host.messages.
 * The remaining tests need no run: they check the input before a start, the history of texts and
 * the file of saved patterns.
 */
#include <gmock/gmock.h>

#include "scanline/form_record.h"
#include "support/started_app.h"
#include "workbench/format/built_in_formats.h"
#include "workbench/replace/replace_patterns.h"
#include "workbench/replace/replace_run.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

ScanReplaceState State(const chain& search, const chain& replacement, ScanReplaceSettings settings = {}) {
    ScanReplaceState state(std::move(settings));
    state.searchText = search;
    state.replaceText = replacement;
    return state;
}

class ReplaceTest : public testing::Test, protected test::StartedApp {
protected:
    void ReplaceAll(const ScanReplaceState& state, int firstShownLine = 1) {
        // Messages of an earlier run in the same test would otherwise count in the checks on
        // host.messages and the transcript.
        host.messages.clear();
        ReplaceRun run(Doc(), state, firstShownLine);
        // The answer is given before the first step, so the run doesn't stop at the first match to
        // ask for one.
        run.Answer(ReplaceAnswer::ReplaceAll);
        while (run.Step()) {
        }
        run.Finish();
    }
};

TEST_F(ReplaceTest, ReplacesWithinItsLimits) {
    const ScanReplaceSettings mask{.options = ScanEntryOption::Mask};
    // Inserted text is not searched again: in "xaa" the mask ".a" takes "xa", and the "3a" that
    // arises from "123" and the rest stays. With columns 2 to 7, "ab ab ab" loses just its middle
    // match, since the first begins in column 1 and the last ends in column 8. The page limit of 1
    // stops before the line that follows the form feed.
    const struct {
        std::string text;
        ScanReplaceState state;
        std::string expected;
        const char* message;
    } cases[] = {
        {"a b A\n", State("a", "aaa"), "aaa b aaa\n", "2 Ersetzungen"},
        {"abc-abc-x\n", State("abc", ""), "--x\n", "2 Ersetzungen"},
        {"a A\n", State("A", "b", {.options = ScanEntryOption::CaseSensitive}), "a b\n", "1 Ersetzungen"},
        {"12,50 m 3,0\n", State("(#+),(#+)", "\\2/\\1", mask), "50/12 m 0/3\n", "2 Ersetzungen"},
        {"x\ny\n", State("^", "> ", mask), "> x\n> y\n", "2 Ersetzungen"},
        {"xaa\n", State(".a", "123", mask), "123a\n", "1 Ersetzungen"},
        {"a a\na a\n", State("a", "b", {.repeatLimit = 1, .repeatCount = 3}), "b b\nb a\n", "3 Ersetzungen"},
        {"ab ab ab\n", State("ab", "X", {.columnLimit = 1, .columnFrom = 2, .columnTo = 7}), "ab X ab\n", "1 Ers"},
        {"a\na\n\fa\n", State("a", "b", {.pageLimit = 1, .pageCount = 1}), "b\nb\na\n", "2 Ersetzungen"},
        {"a\n", State("z", "b"), "a\n", "\"z\" nicht gefunden"},
    };
    for (const auto& [text, state, expected, message] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Open(text));
        ReplaceAll(state);
        EXPECT_EQ(Text(), expected);
        EXPECT_THAT(host.Transcript(), HasSubstr(message));
        // A run that finds nothing must leave the document unmodified, as the last case does.
        EXPECT_EQ(Doc().IsModified(), text != expected);
        EXPECT_TRUE(Doc().IsIdle());
    }
}

TEST_F(ReplaceTest, AsksOnceBeforeTextIsPushedOutOfTheLine) {
    const std::string filler(253, '-');
    const std::string full = "a" + filler + "a\n";
    const std::string justFits = "a" + filler + "\n";
    const std::string replaced = "bbb" + filler + "\n";
    for (const auto& [answer, expected] : {std::pair{MessageAnswer::No, full}, {MessageAnswer::Yes, replaced}}) {
        ASSERT_TRUE(Open(justFits + full + full));
        host.answers = {answer};
        ReplaceAll(State("a", "bbb"));
        // One answer serves both full lines: No leaves them whole, Yes replaces and drops the "a"
        // at the end.
        EXPECT_EQ(Text(), replaced + expected + expected);
        ASSERT_EQ(host.messages.size(), 2U);
        EXPECT_THAT(host.messages[0].text, HasSubstr("Zeile 2 schiebt"));
    }
}

TEST_F(ReplaceTest, AsksBeforeAPriceIsPushedOutOfItsColumns) {
    ScanFormRecord form = DefaultFormat();
    form.priceFirst = 8;
    form.priceLast = 26;
    form.priceDecimal = ',';
    form.priceThousands = '.';
    // The prices end in column 26. Replacing "psch" by "St" moves them two columns left: 2.850,00
    // would then begin in column 6, outside the range from 8, while 12,40 moves from 11 to 9 and
    // stays inside.
    ASSERT_TRUE(Open("1 psch 2.850,00   2.850,00\n1 psch    12,40      12,40\n"));
    Doc().SetFormatRecord(&form);

    ReplaceAll(State("psch", "St"));
    EXPECT_THAT(host.Transcript(), HasSubstr("ein Preis anders"));
    EXPECT_EQ(Text(), "1 psch 2.850,00   2.850,00\n1 St    12,40      12,40\n");

    // Changing the price itself is what was asked for, so only the closing message appears.
    ReplaceAll(State("12,40", "13,50"));
    EXPECT_EQ(host.messages.size(), 1U);
    EXPECT_THAT(Text(), HasSubstr("13,50      13,50"));
}

TEST_F(ReplaceTest, StartsAtTheFirstShownLineUnlessToldOtherwise) {
    ASSERT_TRUE(Open("a\na\n"));
    ReplaceAll(State("a", "b"), 2);
    EXPECT_EQ(Text(), "a\nb\n");
    // The one "a" left stands above the first shown line, so only a run from the start can reach
    // it.
    ReplaceAll(State("a", "c", {.fromStart = 1}), 2);
    EXPECT_EQ(Text(), "c\nb\n");
}

TEST_F(ReplaceTest, RefusesIncompleteInput) {
    const std::pair<ScanReplaceState, ReplaceField> cases[] = {
        {State("", "b"), ReplaceField::SearchText},
        {State("(", "b", {.options = ScanEntryOption::Mask}), ReplaceField::SearchText},
        {State("a", "b", {.columnLimit = 1, .columnFrom = 3}), ReplaceField::ColumnTo},
        {State("a", "b", {.columnLimit = 1, .columnFrom = 3, .columnTo = 257}), ReplaceField::ColumnTo},
        {State("a", "b", {.columnLimit = 1, .columnFrom = 3, .columnTo = 2}), ReplaceField::ColumnFrom},
        {State("a", "b", {.repeatLimit = 1}), ReplaceField::RepeatCount},
        {State("a", "b", {.pageLimit = 1}), ReplaceField::PageCount},
    };
    // A refusal names the field at fault and shows exactly one message. A first column beyond the
    // last is blamed on ColumnFrom, a last column that is absent or above 256 on ColumnTo.
    for (const auto& [state, field] : cases) {
        host.messages.clear();
        EXPECT_EQ(state.CheckForStart(), field);
        EXPECT_EQ(host.messages.size(), 1U);
    }
}

TEST(ReplaceHistory, KeepsTenDifferentTextsAndNoEmptyOne) {
    ScanReplaceState state;
    // Eleven different letters push out "a", the oldest; the second "c" moves to the front instead
    // of taking another place. The string_view keeps the literal's closing zero out of the loop.
    for (const char letter : std::string_view("abcdefghijkc")) {
        state.searchText = letter;
        state.RememberTexts();
    }
    EXPECT_THAT(state.settings.searchHistory, ElementsAre("c", "k", "j", "i", "h", "g", "f", "e", "d", "b"));
    EXPECT_TRUE(state.settings.replaceHistory.empty());
}

TEST_F(ReplaceTest, PatternsKeepBlanksAndRefuseNamesThatWouldBreakTheirFile) {
    const ReplacePatterns patterns(folder / "Ersetzen.mst");
    const ScanReplaceState saved = State(" \"a\" ", "'", {.fromStart = 1, .columnTo = 9, .options = 0x18});
    ASSERT_TRUE(patterns.SavePattern("Eins", "", saved));
    for (const char* name : {"a[b", "a=b", ";a", "musterliste ersetzen"}) {
        EXPECT_FALSE(patterns.SavePattern(name, "", saved)) << name;
    }
    EXPECT_THAT(host.Transcript(), HasSubstr("Zeichen \"[\""));
    // The refused names must leave no trace beside the pattern saved before them.
    EXPECT_THAT(patterns.GetNames(), ElementsAre("Eins"));

    ScanReplaceState loaded;
    patterns.LoadPattern("Eins", loaded);
    EXPECT_EQ(loaded.searchText, saved.searchText);
    EXPECT_EQ(loaded.replaceText, saved.replaceText);
    EXPECT_EQ(loaded.settings, saved.settings);

    // A regular file stands where a folder would be needed, so writing fails and SavePattern has
    // to report it.
    EXPECT_FALSE(ReplacePatterns(folder / "Ersetzen.mst" / "below a file").SavePattern("Eins", "", saved));
}

}  // namespace
