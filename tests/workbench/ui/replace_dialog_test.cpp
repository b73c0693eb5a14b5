/*
 * Drives text replacement through its dialogs in the real main window. Start() fills in the search
 * dialog from a handler registered before F5 is pressed and returns the second dialog, which asks
 * about the matches. The tests click its buttons and read the text after the document is idle
 * again, since a run goes on in the event loop. The last test stays in the search dialog and opens
 * it twice, to see a saved pattern come back.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

#include "support/ui/started_window.h"

namespace {

using test::Click;
using test::Field;

void TypeInCombo(QDialog& dialog, const QString& label, const QString& text) {
    test::Type(*Field<QComboBox>(dialog, label).lineEdit(), text);
}

class ReplaceDialogTest : public testing::Test, protected test::StartedWindow {
protected:
    using StartedWindow::Run;

    // Presses F5 and gives the dialog "Text ersetzen ?" once it shows the first match.
    QDialog& Start(const QString& search, const QString& replacement) {
        // The strings are captured by value. The handler runs while the key press below is being
        // handled.
        ui.OnDialog([=](QDialog& dialog) {
            TypeInCombo(dialog, "Suchen nach:", search);
            TypeInCombo(dialog, "Ersetzen durch:", replacement);
            Click(dialog, "Starten");
        });
        QTest::keyClick(&View(), Qt::Key_F5);
        QDialog& dialog = OpenDialog("Text ersetzen ?");
        // The dialog can be there before the first match is found, and the buttons refer to that
        // match.
        EXPECT_TRUE(QTest::qWaitFor([this] { return View().Highlight().active; }));
        return dialog;
    }

    void WaitForEnd() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return Doc().IsIdle(); }));
    }
};

TEST_F(ReplaceDialogTest, AllMovesTheMarksWithTheText) {
    Open("St 12 St Wand\nSt\n");
    ScanLineRecord& line = *Doc().GetLine(1);
    // Columns 10 to 13 hold "Wand". Both replacements in front of it add two characters, so the
    // mark has to be found at 14 afterwards.
    SetLineMarks(line.marks, 10, 13, ScanMarkCode::Kurztext);
    Doc().PutLine(line);

    QDialog& dialog = Start("St", "Stck");
    // The command is off while a run is active and on again once it has ended.
    EXPECT_FALSE(IsEnabled(Command::Replace));
    ui.OnMessage("3 Ersetzungen vorgenommen!");
    Click(dialog, "Alles");
    WaitForEnd();

    EXPECT_EQ(Text(), "Stck 12 Stck Wand\nStck\n");
    const ColumnRange marked = Doc().GetLine(1)->GetMarkRun(14);
    EXPECT_EQ(Doc().GetLine(1)->GetMark(14), ScanMarkCode::Kurztext);
    EXPECT_EQ(Doc().GetLine(1)->GetRangeText(marked.first, marked.last), "Wand");
    EXPECT_FALSE(View().Highlight().active);
    EXPECT_TRUE(Frame().Action(Command::Replace).isEnabled());
}

TEST_F(ReplaceDialogTest, AsksForEachMatch) {
    Open("a a a a\n");
    QDialog& dialog = Start("a", "bb");
    // The matches start at 1, 3, 5 and 7. The first "bb" pushes the second match to 4, skipping
    // that one leads to 6, and the next "bb" moves the last match from 8 to 9.
    for (const auto& [button, nextColumn] : {std::pair{"Ja", 4}, {"Nein", 6}, {"Ja", 9}}) {
        Click(dialog, button);
        EXPECT_TRUE(QTest::qWaitFor([&, column = nextColumn] { return View().Highlight().startColumn == column; }));
    }
    // Escape ends the run but keeps what was replaced so far.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(Doc().IsIdle());
    EXPECT_EQ(Text(), "bb a bb a\n");
}

TEST_F(ReplaceDialogTest, ALongRunShowsItsProgressAndCanBeCancelled) {
    constexpr int kLines = 100'000;
    std::string text;
    for (int line = 0; line < kLines; ++line) {
        text += "alt alt alt alt\n";
    }
    Open(text);
    QDialog& dialog = Start("alt", "neu");
    Click(dialog, "Alles");
    const auto* progress = dialog.findChild<QProgressBar*>();
    // The run advances while events are processed. The test waits for the first step of the bar,
    // which must show before the run is over.
    while (!Doc().IsIdle() && progress->value() < 1) {
        QApplication::processEvents();
    }
    ASSERT_FALSE(Doc().IsIdle());
    ui.OnMessage("Ersetzungen vorgenommen!");
    Click(dialog, "Abbrechen");

    EXPECT_TRUE(Doc().IsIdle());
    EXPECT_EQ(Doc().GetLine(kLines / 200)->Text(), "neu neu neu neu");
    EXPECT_EQ(Doc().GetLine(kLines)->Text(), "alt alt alt alt");
}

TEST_F(ReplaceDialogTest, PatternsAreSavedLoadedAndDeleted) {
    Open("a\n");
    ui.OnDialog([this](QDialog& dialog) {
        TypeInCombo(dialog, "Suchen nach:", "Stück ");
        // Registered before the click, because the question whether to create the pattern file
        // appears during it.
        ui.OnMessage("Soll die Datei angelegt werden?", "Ja");
        Click(dialog, "Muster >>");
        ui.OnDialog([](QDialog& save) {
            test::Type(Field(save, "Muster speichern unter:"), "Einheit");
            Click(save, "OK");
        });
        Click(dialog, "Speichern");
        EXPECT_EQ(test::LayoutFaults(dialog), std::vector<std::string>());

        // Refusing the empty replacement returns to the search dialog, which still has to be
        // cancelled.
        ui.OnMessage("Der Ersetzungs-Text ist leer", "Nein");
        Click(dialog, "Starten");
        Click(dialog, "Abbrechen");
    });
    Run(Command::Replace);

    ui.OnDialog([this](QDialog& dialog) {
        // A different text is entered first, so finding "Stück " afterwards proves that choosing
        // the pattern loaded it, with its trailing blank.
        TypeInCombo(dialog, "Suchen nach:", "anders");
        Click(dialog, "Muster >>");
        auto& names = Field<QComboBox>(dialog, "Musterliste:");
        QTest::keyClick(&names, Qt::Key_Down);
        EXPECT_EQ(Field<QComboBox>(dialog, "Suchen nach:").currentText(), "Stück ");
        ui.OnMessage("Muster \"Einheit\" löschen?", "Ja");
        Click(dialog, "Löschen");
        EXPECT_EQ(names.count(), 0);
        Click(dialog, "Abbrechen");
    });
    Run(Command::Replace);
}

}  // namespace
