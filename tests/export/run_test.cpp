// The run's questions, its ends, and the LV check that interrupts it.
#include "export/export_fixture.h"

namespace {

using ExportRunTest = ExportFixture;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view kBadOz =
    "1        eins\n"
    "x2       zwei\n"
    "         5 m\n"
    "3        drei\n";

TEST_F(ExportRunTest, GoesOnAfterEachKindOfCorrection) {
    const struct {
        OzAnswer answer;
        bool takeOver;
        std::string_view records;
        std::string_view text;
    } cases[] = {
        {OzAnswer::Repeat, true, "3 1 K[eins]\n3 2 5 m K[zwei]\n", "2        zwei\n         5 m\n"},
        {OzAnswer::Repeat, false, "3 1 K[eins]\n3 2 5 m K[zwei]\n", "x2       zwei\n         5 m\n"},
        {OzAnswer::IgnoreOz, true, "3 1 5 m K[eins] L[zwei]\n", "         zwei\n         5 m\n"},
        {OzAnswer::IgnoreOz, false, "3 1 5 m K[eins] L[zwei]\n", "x2       zwei\n         5 m\n"},
        {OzAnswer::IgnorePosition, true, "3 1 K[eins]\n", "\n\n"},
        {OzAnswer::IgnorePosition, false, "3 1 K[eins]\n", "x2       zwei\n         5 m\n"},
    };
    for (const auto& [answer, takeOver, records, text] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(answer) << ' ' << takeOver);
        Scan(kBadOz);
        ASSERT_EQ(Start(), State::WaitingForOz);
        const OzQuestion question = run.GetOzQuestion();
        EXPECT_EQ(question.oz + ": " + question.message, "x2: no number");
        EXPECT_EQ(question.line, 2);
        // A blank OZ is refused whatever the answer is, and the question stays open for the next
        // try.
        EXPECT_FALSE(run.AnswerOz(answer, " ", takeOver));
        if (answer == OzAnswer::IgnorePosition && takeOver) {
            // The box's own answer keeps the lines.
            EXPECT_FALSE(run.AnswerOz(answer, "2", takeOver));
            EXPECT_THAT(host.Transcript(), testing::HasSubstr("Alle Zeilen im Text bis zur"));
            // The answer has to be queued before AnswerOz, which asks during the call.
            host.answers.push_back(MessageAnswer::Yes);
        }

        ASSERT_TRUE(run.AnswerOz(answer, "2", takeOver));
        // Only the end is compared, since a later export by the same fixture begins with "again".
        EXPECT_THAT(Finish(), testing::EndsWith("1\n" + std::string(records) + "3 3 K[drei]\n153\n"));
        EXPECT_EQ(Text(), "1        eins\n" + std::string(text) + "3        drei\n");
        // Rows without takeOver follow rows with it, so Scan must also leave the document
        // unmodified.
        EXPECT_EQ(Doc().IsModified(), takeOver);
    }
}

TEST_F(ExportRunTest, AnUnchangedOzIsAskedForAgainAndLeavesTheLineAlone) {
    Scan("1.       eins\n3.       drei\n2.       zwei\n");
    ASSERT_EQ(Start(), State::WaitingForOz);
    ASSERT_EQ(run.GetOzQuestion().oz, "2");
    // Giving back the refused OZ changes nothing, so even with takeOver the line keeps its "2."
    // with the dot.
    ASSERT_TRUE(run.AnswerOz(OzAnswer::Repeat, "2", true));
    EXPECT_EQ(Steps(), State::WaitingForOz);
    EXPECT_EQ(run.GetOzQuestion().line, 3);
    EXPECT_EQ(corrections, 2);
    EXPECT_EQ(Text(), "1.       eins\n3.       drei\n2.       zwei\n");
    EXPECT_FALSE(Doc().IsModified());

    // "4" is above "3" and is accepted. Now the OZ in the line is replaced, dot included, and the
    // text keeps its column.
    ASSERT_TRUE(run.AnswerOz(OzAnswer::Repeat, "4", true));
    EXPECT_THAT(Finish(), testing::HasSubstr("3 4 K[zwei]"));
    EXPECT_EQ(Text(), "1.       eins\n3.       drei\n4        zwei\n");
    EXPECT_TRUE(Doc().IsModified());
}

// With no position before it, the text behind the ignored OZ goes out in record 6, and "Los"
// itself is left out.
TEST_F(ExportRunTest, AnIgnoredFirstOzBecomesPartOfThePreamble) {
    Scan("Los      Vorwort\n1        eins\n");
    Start();
    run.AnswerOz(OzAnswer::IgnoreOz, "Los", false);
    EXPECT_EQ(Finish(), "1\n6 L[Vorwort]\n3 1 K[eins]\n153\n");
}

TEST_F(ExportRunTest, GoesBackToAnEarlierOz) {
    Scan("1        eins\n9        zwei\n3        drei\n");
    Start();
    EXPECT_EQ(run.GetOzQuestion().message, "not above 9");
    run.GoBack(1);
    EXPECT_EQ(run.GetOzQuestion().oz, "9");
    EXPECT_EQ(run.GetOzQuestion().earlier.size(), 1U);
    run.AnswerOz(OzAnswer::Repeat, "1", true);
    Steps();
    EXPECT_EQ(run.GetOzQuestion().message, "not above 1");
    run.AnswerOz(OzAnswer::Repeat, "2", true);

    ASSERT_EQ(Steps(), State::WaitingForFormat);
    run.GoBack(2);
    // The run has entered the OZ question three times: at Start, after the answer "1", and now out
    // of the format question. GoBack(1) did not count, because the run was already asking.
    EXPECT_EQ(corrections, 3);
    // The nine digits reach the record as eight, and "drei" behind them is left whole.
    run.AnswerOz(OzAnswer::Repeat, "123456789", true);
    EXPECT_THAT(Finish(), HasSubstr("3 2 K[zwei]\n3 12345678 K[drei]\n"));
}

TEST_F(ExportRunTest, NeverCorrectsALineThatHasMovedUnderTheQuestion) {
    Scan(kBadOz);
    Start();
    Doc().DeleteLine(*Doc().GetLine(1));
    host.answers.push_back(MessageAnswer::Yes);
    run.AnswerOz(OzAnswer::IgnorePosition, "x2", true);
    EXPECT_EQ(Steps(), State::WaitingForOz);
    EXPECT_EQ(run.GetOzQuestion().line, 1);
    EXPECT_EQ(Text(), kBadOz.substr(kBadOz.find('x')));
}

TEST_F(ExportRunTest, WithoutAWindowABadOzIsAnError) {
    // With nobody to ask, the question turns into one message with OZ, line and reason; the run
    // ends and lets go of the document.
    exporter.SetUi(nullptr);
    Scan(kBadOz);
    EXPECT_FALSE(exporter.ExportToEnd());
    EXPECT_EQ(host.Transcript(), "Fehler bei der Ordnungszahl \"x2\" in Zeile 2: no number");
    EXPECT_TRUE(Doc().IsIdle());
}

TEST_F(ExportRunTest, NeedsOzColumns) {
    Open(kBadOz);
    EXPECT_FALSE(exporter.ExportStartWithSelectedDriver());
    EXPECT_THAT(host.Transcript(), HasSubstr("keinen Spaltenbereich"));
    EXPECT_TRUE(formatNeeded);
}

TEST_F(ExportRunTest, EndsAbortedWhenItLosesItsUserItsDocumentOrItsDriver) {
    const std::function<void()> endings[] = {
        [&] {
            // The format is accepted and one step done first, so that the abort meets a run
            // already under way and not one that waits for an answer.
            run.AcceptOzFormat();
            run.Step();
            run.AskAbort();
            Steps();
        },
        [&] { Doc().DeleteContents(); },
        [&] { exporter.List().SelectNone(); },
        [&] {
            // Suspending alone would leave an outcome marked as suspended. Saving the settings
            // after it ends the run for good.
            run.Suspend();
            exporter.SaveSettings();
        },
    };
    for (const auto& ending : endings) {
        // The driver is selected anew in each round, because one of the endings deselects it.
        exporter.SelectDriver("listing");
        Scan("1        eins\n2        zwei\n");
        ASSERT_EQ(Start(), State::WaitingForFormat);
        EXPECT_FALSE(Doc().IsIdle());
        ending();
        EXPECT_EQ(run.GetState(), State::Idle);
        EXPECT_TRUE(outcome && !outcome->complete && !outcome->suspended);
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

TEST_F(ExportRunTest, TheOzFormatShowsWhatWasFoundAndChecksThePreset) {
    Scan(
        "01       Titel\n"
        "01.010   1 m\n"
        "01.020   1 m\n"
        "01.020.1 1 m\n");
    Doc().Format().Record().priceFirst = 0;
    Start();
    OzFormat& format = run.GetOzFormat();
    // Level 1 is two wide, the position three and the index one. The row holds the same widths
    // aligned to the right, with the index last and the position before it.
    EXPECT_EQ(format.FoundMask(), "11PPPI");
    EXPECT_THAT(format.FoundRow(), ElementsAre(0, 0, 0, 0, 0, 2, 3, 1));
    EXPECT_EQ(format.PositionsText(), "3 Positionen, davon 1 Unterpositionen");
    // Outliers are zero-based places in the list of OZs: 3 is "01.020.1".
    EXPECT_THAT(format.Outliers(), ElementsAre(3));
    EXPECT_FALSE(format.CanCorrect());

    // Without an index the last part is the position, so "020" becomes a second level. That is why
    // 01.020 goes out as a group, record 2, at the end.
    format.SetHasIndex(false);
    EXPECT_EQ(format.FoundMask(), "11222P");
    format.SetPresetRow({0, 0, 0, 0, 2, 5, 1, 0});
    EXPECT_EQ(format.PresetMask(), "1122222P");
    // The column is the zero-based place in the row. It only happens to equal the width 5 entered
    // there, which is above the limit of 4.
    EXPECT_EQ(format.Validate().column, 5);
    EXPECT_THAT(host.Transcript(), HasSubstr("von 0 bis 4"));
    format.SetPresetRow({0, 0, 0, 0, 2, 4, 1, 0});
    EXPECT_TRUE(format.Validate().accepted);
    EXPECT_THAT(Finish(), HasSubstr("2 01.020 1 m\n3 01.020.1 1 m\n"));
}

TEST(OzStatistics, FindsLevelsLettersAndOutliers) {
    std::vector<OzListEntry> list(100, {.oz = "1.__.0010"});
    list.insert(list.begin() + 50, 3, {.oz = "1.01.0010.1"});
    list.push_back({.oz = "1.001"});
    OzStatistics statistics = ComputeOzStatistics(list, '.', 5);
    EXPECT_EQ(statistics.dimensions.levels, 4);
    EXPECT_TRUE(statistics.dimensions.hasIndex);
    EXPECT_FALSE(statistics.dimensions.hasLetters);
    // The second level is three wide because of the single "1.001", although that OZ is itself an
    // outlier.
    EXPECT_THAT(statistics.dimensions.widths, ElementsAre(1, 3, 4, 1, 0, 0, 0, 0, 0, 0));
    EXPECT_THAT(statistics.outliers, ElementsAre(50, 51, 52, 103));

    list.push_back({.oz = "1.2.3.4.5.6.7.8.9.A.11"});
    statistics = ComputeOzStatistics(list, '.', 5);
    // Eleven parts still count as ten levels, as many as there are widths.
    EXPECT_EQ(statistics.dimensions.levels, 10);
    EXPECT_TRUE(statistics.dimensions.hasLetters);

    // A level longer than any OZ of a line stays too long, whatever its length.
    list.push_back({.oz = chain("1.") + chain('1', 256)});
    // In eight bits the length 256 would wrap to 0 and look like an empty level.
    EXPECT_EQ(ComputeOzStatistics(list, '.', 5).outliers.back(), 105);
}

TEST_F(ExportRunTest, TheLvCheckWalksTheFindingsAndLetsTheRunGoOn) {
    EXPECT_FALSE(LvCheck::CanStart(run));
    Scan(
        "1        Titel\n"
        "1.1      0 m       EP 1,00 0,00\n"
        "1.2      1 m       EP 1,00 1,00\n"
        "         0 m       EP 1,00\n"
        "1.3      1 m       EP 1,00\n"
        "1.4      Textposition\n"
        "         Alternative\n"
        "1.5      1 m       EP 1,00\n"
        "1.6      Alternative\n"
        "         1 m       EP 1,00\n"
        "1.7      ohne alles\n"
        "1.8      die Menge steht in der letzten Zeile\n"
        "         1 m       EP 1,00 1,00\n");
    Start();
    EXPECT_EQ(run.GetOzFormat().InconsistenciesText(), "6 Positionen mit Unstimmigkeiten");
    EXPECT_EQ(run.GetOzFormat().Tallies().quantity, 3);
    // A suspended run releases the document but keeps its positions, which the check needs and
    // from which the export later goes on.
    run.Suspend();
    EXPECT_TRUE(outcome->suspended && Doc().IsIdle());

    // Repeat looks at the current position and Next moves on, both returning false at the end. The
    // result is one entry for each position with findings, its OZ followed by the message numbers.
    const auto walk = [this](LvCheck& check, bool hideMissingTotals) {
        std::string found;
        for (bool more = check.Repeat(); more; more = check.Next()) {
            found += check.GetOz();
            for (const LvFindingRow& row : check.GetFindings()) {
                found += ' ' + std::to_string(row.text.number);
                // Hiding takes effect from the next position on: 1.3 still shows 5108, the missing
                // total, while 1.5 and the later ones no longer do.
                check.SetHidden(row.finding, hideMissingTotals && row.finding == LvFinding::NoTotalPrice);
            }
            found += ';';
        }
        return found;
    };
    // Only the elements asked for are counted: without the kinds, a text position and an alternative are positions
    // like any other, which want a quantity and a total.
    LvCheck withoutKinds(Doc(), run, {.quantities = true, .totalPrices = true}, 1, false);
    EXPECT_EQ(walk(withoutKinds, false), "1.1 5103;1.2 5104;1.3 5108;1.4 5101 5108;1.5 5108;1.6 5108;1.7 5101 5108;");

    LvCheck check(Doc(), run, LvCheckChoice::Everything(), 1, false);
    EXPECT_EQ(walk(check, true), "1.1 5103;1.2 5109 5104;1.3 5108;1.4 5106;1.7 5101 5107;");
    EXPECT_THAT(host.Transcript(), HasSubstr("Soll der Export gestartet werden?"));
    check.Close();
    EXPECT_THAT(Finish(), testing::StartsWith("1\n2 1 K[Titel]\n"));

    // The check outlives the contents it walked. Next must then refuse with a message and not
    // reach for positions that are gone.
    Doc().DeleteContents();
    EXPECT_FALSE(check.Next());
    EXPECT_THAT(host.Transcript(), HasSubstr("nicht mehr möglich"));
}

}  // namespace
