// OZ isolation and page alignment from the menu of the real main window.
#include <QLabel>

#include "framework/ui/controls/edit_int.h"
#include "support/ui/started_window.h"

namespace {

// Run exists in testing::Test as well, so without the using-declaration a call to Run(...) in a
// test would be ambiguous.
class LayoutCommandsTest : public testing::Test, protected test::StartedWindow {
protected:
    using StartedWindow::Run;
};

TEST_F(LayoutCommandsTest, IsolationAskedAtEveryOzKeepsWhatMovedBeforeCancel) {
    ASSERT_TRUE(Open("  01.02.0030 Text\n  01.02.0040 Text\n"));
    // A copy taken before the run, compared afterwards to show that shifting the text leaves the
    // columns of the format alone.
    const ScanFormRecord format = Doc().Format().Record();
    // The answers are registered before Run, because the dialogs open while the command is
    // running.
    ui.OnMessage("Wollen Sie trotzdem weiter machen?", "Ja");
    ui.OnDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Ordnungzahlen freistellen");
        EXPECT_EQ(test::Field<CVunEditInt>(dialog, "Text um ").GetInt(), 10);
        EXPECT_EQ(test::Field<CVunEditInt>(dialog, "von").GetInt(), 1);
        EXPECT_EQ(test::Field<CVunEditInt>(dialog, "bis").GetInt(), 1);
        test::Button(dialog, "Abfrage bei jeder Ordnungszahl").click();
        test::Click(dialog, "Starten");
    });
    ui.OnMessage("Ist  \"01.02.0030\"  eine Ordnungszahl?", "Ja");
    ui.OnMessage("Ist  \"01.02.0040\"  eine Ordnungszahl?", "Abbrechen");
    Run(Command::IsolateOzs);
    EXPECT_TRUE(ui.AllDialogsSeen());
    EXPECT_EQ(Text(), "01.02.0030" + std::string(13, ' ') + "Text\n  01.02.0040 Text\n");
    EXPECT_EQ(Doc().GetLine(1)->Text().find("Text"), 23U) << "in column 24";
    EXPECT_TRUE(Doc().Format().Record() == format);
    EXPECT_TRUE(Doc().IsModified());

    // The text moved before the cancel counts as a change, so closing asks. Cancelling that
    // question keeps the window open.
    ui.OnMessage("Änderungen in lv.txt speichern?", "Abbrechen");
    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(ui.AllDialogsSeen());
}

TEST_F(LayoutCommandsTest, IsolationRefusesPagesBeyondTheLast) {
    // With this entry set, no answer to the warning of the test above is queued here.
    app.WriteProfileInt("OZFreistellen", "OhneWarnung", 1);
    ASSERT_TRUE(Open("1.1 Eins\f2.1 Zwei\n"));
    ui.OnDialog([](QDialog& dialog) {
        // The form feed makes two pages, so 3 is the first number out of range.
        test::Type(test::Field(dialog, "bis"), "3");
        test::Click(dialog, "Starten");
        EXPECT_EQ(dialog.findChild<QLabel*>("error")->text(), "Bereich ist ungültig!max. Seitenanzahl ist:2");
        EXPECT_TRUE(dialog.isVisible());
        // The refused input leaves the dialog open, so it has to be cancelled for the command to
        // return.
        test::Click(dialog, "Abbrechen");
    });
    Run(Command::IsolateOzs);
    EXPECT_TRUE(ui.AllDialogsSeen());
    EXPECT_EQ(Text(), "1.1 Eins\n2.1 Zwei\n");
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(LayoutCommandsTest, PageAlignmentMovesTheSecondPageLeft) {
    ASSERT_TRUE(Open("    Erste Zeile\n    Zweite Zeile\n"));
    EXPECT_FALSE(IsEnabled(Command::AlignPages)) << "one page";
    // Page 1 is indented by 4 and page 2 by 7, so aligning takes three blanks from each line of
    // page 2.
    ASSERT_TRUE(Open("    Erste Zeile\n    Zweite Zeile\f       Dritte Zeile\n       Vierte Zeile\n"));
    ui.OnMessage("Wollen Sie diese zuerst markieren?", "Nein");
    Run(Command::AlignPages);
    EXPECT_EQ(Text(), "    Erste Zeile\n    Zweite Zeile\n    Dritte Zeile\n    Vierte Zeile\n");
    EXPECT_TRUE(Doc().IsModified());

    // "Ja" switches to marking Kopf/Fuß instead of aligning, so the mode is checked here and not
    // the text.
    ui.OnMessage("Wollen Sie diese zuerst markieren?", "Ja");
    Run(Command::AlignPages);
    EXPECT_EQ(View().GetMarkMode(), ScanMarkMode::KopfFuss);
}

}  // namespace
