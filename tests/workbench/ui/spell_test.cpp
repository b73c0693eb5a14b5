/*
 * Checks spelling correction on marked position text, first through the menu command with its
 * options sheet, messages and correction dialog, then on the speller alone. The reactions to
 * dialogs are queued on ui before Run, because the dialogs open and close inside that call. The
 * direct tests instead loop over CheckNext, which gives 0 at a misspelled word and 1 at the end,
 * and read the stop from the view's highlight. Text, profile and user dictionary file are compared
 * afterwards.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "framework/spell/spell_session.h"
#include "framework/ui/dialogs/dialog.h"
#include "platform/os/code_page.h"
#include "support/ui/started_window.h"
#include "workbench/spell/scan_speller.h"

namespace {

bool HaveGerman() {
    return std::filesystem::exists(CVunSpellSession::GetDictionaryFolder() / "de_DE.dic");
}

// Both bases have a member named Run, and name lookup would be ambiguous even though the one in
// testing::Test is private; the using declaration selects the window's.
class SpellTest : public testing::Test, protected test::StartedWindow {
protected:
    using StartedWindow::Run;

    // A skip in SetUp keeps the test body from running, so a machine without the dictionary
    // reports skipped tests, not failed ones.
    void SetUp() override {
        if (!HaveGerman()) {
            GTEST_SKIP() << "no German dictionary";
        }
    }

    // The text, with its columns 1 to 60 marked as position text.
    void OpenText(std::string_view text, int lines) {
        ASSERT_TRUE(Open(text));
        Mark(Command::MarkPosText, {1, 60}, 1, lines);
        Run(Command::MarkPosText);
    }

    // The word can arrive after the dialog is already showing, so the event loop runs until the
    // field is filled. EXPECT is used because the ASSERT macros need a function returning void.
    static QString WordOf(QDialog& dialog) {
        auto* word = dialog.findChild<QLineEdit*>("word");
        EXPECT_TRUE(QTest::qWaitFor([word] { return !word->text().isEmpty(); }));
        return word->text();
    }
};

// Stahl- and betondecke are one word broken over two lines and must not be reported. Mauerwek
// occurs twice but only one correction dialog is registered, so the second has to be replaced
// without asking.
TEST_F(SpellTest, CorrectsAWordAndItsRepeats) {
    OpenText("Eine Stahl-\nbetondecke auf Mauerwek\nDas Mauerwek bleibt.\n", 3);
    ui.OnDialog([](QDialog& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Rechtschreibprüfung");
        test::Click(sheet, "OK");
    });
    ui.OnMessage("kein Benutzerwörterbuch", "Ja");
    ui.OnDialog([](QDialog& dialog) {
        EXPECT_EQ(WordOf(dialog), "Mauerwek");
        auto* replacement = dialog.findChild<QComboBox*>("replacement");
        EXPECT_EQ(replacement->itemText(0), "Mauerwerk");
        EXPECT_EQ(replacement->currentText(), "Mauerwerk");
        // The last entry is the misspelled word itself, after the suggestions.
        EXPECT_EQ(replacement->itemText(replacement->count() - 1), "Mauerwek");
        EXPECT_FALSE(test::Button(dialog, "&Hinzufügen").isEnabled()) << "no user dictionary";
        test::Click(dialog, "Hilfe");
        test::Button(dialog, "&immer ersetzen").click();
        test::Click(dialog, "E&rsetzen");
    });
    ui.OnMessage("Die Rechtschreibprüfung wurde beendet!");
    bool helped = false;
    SetDialogHelpHandler([&helped](int) { helped = true; });
    Run(Command::SpellCheck);
    EXPECT_TRUE(ui.AllDialogsSeen());
    EXPECT_TRUE(helped) << "the correction dialog's help button";
    EXPECT_EQ(Text(), "Eine Stahl-\nbetondecke auf Mauerwerk\nDas Mauerwerk bleibt.\n");
    EXPECT_FALSE(View().Highlight().active);
}

// The text is opened but not marked, so the check ends with the request to mark it, and the view
// is already in the mode for doing so.
TEST_F(SpellTest, WithoutPositionTextTheMarkerComes) {
    ASSERT_TRUE(Open("Mauerwek\n"));
    ui.OnDialog([](QDialog& sheet) { test::Click(sheet, "OK"); });
    ui.OnMessage("kein Benutzerwörterbuch", "Ja");
    ui.OnMessage("Bitte markieren Sie zuerst den Positionstext!");
    Run(Command::SpellCheck);
    EXPECT_EQ(View().GetMarkMode(), ScanMarkMode::PosText);
}

// Options that were applied stay, also when the sheet is cancelled; others do not.
TEST_F(SpellTest, CancelledSheetChecksNothingAndKeepsWhatWasApplied) {
    OpenText("Mauerwek\n", 1);
    ui.OnDialog([](QDialog& sheet) {
        test::Click(sheet, "ab &Cursorposition");
        test::Click(sheet, "Anwenden");
        test::Click(sheet, "&Wörter ignorieren, die Zahlen enthalten");
        test::Click(sheet, "Abbrechen");
    });
    // No closing message is registered, since a cancelled sheet must not start the check.
    Run(Command::SpellCheck);
    EXPECT_EQ(Text(), "Mauerwek\n");
    EXPECT_EQ(app.GetProfileInt("Rechtschreibung", "StartAbCursorPos", 0), 1);
    // The fallback is 0, so the 1 was stored by Anwenden. The click after it switched the option
    // off, and Abbrechen dropped that change.
    EXPECT_EQ(app.GetProfileInt("Rechtschreibung", "WoerterMitZahlenIgnorieren", 0), 1);
}

TEST_F(SpellTest, DeletingATypedWordTakesItsOwnEntry) {
    const auto dictionary = test::WriteFile(folder / "eigene.dic", "Alpha\r\nBeta\r\nGamma\r\n");
    app.WriteProfilePath("Rechtschreibung", "Woerterbuch", dictionary);
    OpenText("Haus\n", 1);
    ui.OnDialog([](QDialog& sheet) {
        sheet.findChild<QTabWidget*>()->setCurrentIndex(1);
        auto* words = sheet.findChild<QListWidget*>();
        ASSERT_EQ(words->count(), 3);
        // Gamma is selected while Alpha is typed, which shows that deletion goes by the text in
        // the field and not by the selected row.
        words->setCurrentRow(2);
        auto& word = test::Field<QLineEdit>(sheet, "Wort:");
        EXPECT_EQ(word.text(), "Gamma");
        word.clear();
        test::Type(word, "Alpha");
        test::Click(sheet, "L&öschen");
        ASSERT_EQ(words->count(), 2);
        EXPECT_EQ(words->item(0)->text(), "Beta");
        EXPECT_EQ(words->item(1)->text(), "Gamma");
        test::Click(sheet, "OK");
    });
    ui.OnMessage("Die Rechtschreibprüfung wurde beendet!");
    Run(Command::SpellCheck);
    EXPECT_EQ(test::ReadFile(dictionary), "Beta\r\nGamma\r\n");
}

// The session's part of the correction dialog, played on the speller itself.
TEST_F(SpellTest, SecondCorrectionInALineLandsOnItsWord) {
    OpenText("Wir Mauerwek und Ziegl hier\n", 1);
    CScanSpeller speller(View());
    ASSERT_EQ(speller.CheckNext(), 0);
    EXPECT_EQ(View().Highlight(), (ScanHighlight{true, 1, 5, 1, 12}));
    EXPECT_FALSE(speller.DoReplaceWord("Mauerwerkxxx", speller.Shift() + speller.Position(), speller.WordLength()));
    ASSERT_EQ(speller.CheckNext(), 0);
    ASSERT_EQ(speller.GetCurrentWord(), "Ziegl");
    // Ziegl stood at columns 18 to 22. Mauerwerkxxx has 12 letters in place of 8, so it now stands
    // at 22 to 26; Shift() must bring that difference into the next replacement too.
    EXPECT_EQ(View().Highlight(), (ScanHighlight{true, 1, 22, 1, 26})) << "moved by the 4 longer characters";
    speller.DoReplaceWord("Ziegel", speller.Shift() + speller.Position(), speller.WordLength());
    EXPECT_EQ(speller.CheckNext(), 1);
    EXPECT_EQ(Text(), "Wir Mauerwerkxxx und Ziegel hier\n");
}

TEST_F(SpellTest, ChunksOfAHundredLinesAndTheCaretsLine) {
    std::string text;
    for (int line = 1; line <= 130; ++line) {
        text += line == 2 ? "Mauerwek Hasu Mauerwek\n" : line == 101 || line == 125 ? "ein Fehlerwrt\n" : "Haus\n";
    }
    text += "\nHaus\n";
    OpenText(text, 132);
    View().SetCaret(10, 2);
    CScanSpeller speller(View());
    speller.SetStartAtCursor(true);
    std::vector<std::pair<int, int>> stops;
    while (speller.CheckNext() == 0) {
        stops.emplace_back(View().Highlight().startLine, View().Highlight().startColumn);
    }
    // Left of the caret nothing is reported.
    EXPECT_EQ(stops, (std::vector<std::pair<int, int>>{{2, 10}, {2, 15}, {101, 5}, {125, 5}}));
}

}  // namespace
