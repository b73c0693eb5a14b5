/*
 * Drives the dialogs as a user would, with real key presses and clicks on real widgets. DoModal
 * blocks until its dialog closes, so the steps inside a dialog and the messages it will raise are
 * queued on the fixture first, and the results are checked after it returns. Where no modal loop
 * is needed, the dialog is merely shown and then examined or sent events directly.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTreeView>

#include "base/files/profile.h"
#include "framework/app/app.h"
#include "framework/ui/controls/edit.h"
#include "framework/ui/controls/edit_int.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/dialogs/about_dialog.h"
#include "framework/ui/dialogs/file_dialog.h"
#include "framework/ui/dialogs/input_dialog.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/property_sheet.h"
#include "framework/ui/dialogs/row_choice_dialog.h"
#include "framework/ui/windows.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/ui/ui_test.h"

namespace {

using DialogTest = test::UiTest;

// A sheet page with one number from 1 to 9. Its widgets are created by the member initialisers,
// which run before the constructor body, so the body can put them straight into the form. The
// number field is laid out first although the check box is created first; the tab order test
// depends on that difference.
struct NumberPage : CVunPropertyPage {
    NumberPage(const QString& title, int start) : CVunPropertyPage(title) {
        auto* form = new QFormLayout(this);
        form->addRow(new CVunLabel(title + ":", field), field);
        form->addRow(option);
        field->SetInt(start);
    }
    // Returning false keeps the sheet on this page. The number is stored in value only here, so
    // value remains 0 until the page has been left or confirmed once.
    bool OnKillActive() override { return field->GetIntChecked(value); }

    QCheckBox* option = new QCheckBox("Kurztext zusätzlich in Langtext abstellen", this);
    // Created without a parent; adding it to the form makes the page its owner.
    CVunEditInt* field = VunSpinEditCreate(1, 9);
    int value = 0;
};

TEST_F(DialogTest, ASheetStaysOnThePageThatRefuses) {
    CVunPropertySheet sheet(QString("Optionen"));
    NumberPage* first = sheet.AddPage(new NumberPage("Zeilen", 3));
    // 77 lies outside 1 to 9, so this page refuses to be left until the number is corrected.
    NumberPage* second = sheet.AddPage(new NumberPage("Spalten", 77));
    ui.OnDialog([&](QDialog&) {
        EXPECT_TRUE(first->field->hasFocus());
        QTest::keyClick(first->field, Qt::Key_Tab);
        EXPECT_TRUE(first->option->hasFocus()) << "the tab order follows the layout";

        // The first page accepts its 3, but the second refuses 77. The sheet therefore stays open
        // and brings the refusing page, index 1, to the front.
        test::Click(sheet, "OK");
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        sheet.SetActivePage(0);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        test::Type(test::Field(sheet, "Spalten"), "7");
        // Return in the field confirms the sheet just as OK does, and 7 is now in range.
        QTest::keyClick(second->field, Qt::Key_Return);
    });
    // Two messages are due, one for the click on OK and one for the attempt to go back to the
    // first page.
    ui.OnMessage("von 1 bis 9");
    ui.OnMessage("von 1 bis 9");
    EXPECT_TRUE(sheet.DoModal());
    EXPECT_EQ(first->value, 3);
    EXPECT_EQ(second->value, 7);
}

TEST_F(DialogTest, TheLayoutCheckFindsClippedAndOverlappingTexts) {
    CVunPropertySheet sheet(QString("Optionen"));
    sheet.AddPage(new NumberPage("Zeilen", 1));
    NumberPage* behind = sheet.AddPage(new NumberPage("Spalten", 1));
    // Forty pixels are too few for the long caption, which gives the clipped text. The label added
    // next is placed by hand, outside the layout, and so lies over the form.
    behind->option->setFixedWidth(40);
    (new QLabel("frei", behind))->setGeometry(0, 0, 60, 25);
    test::Show(sheet);
    const auto faults = test::LayoutFaults(sheet);
    // The free label may touch more than one widget, so only the lower bound is fixed, together
    // with the first and the last fault.
    ASSERT_GE(faults.size(), 2U);
    EXPECT_TRUE(faults.front().ends_with("is clipped"));
    EXPECT_TRUE(faults.back().starts_with("QLabel \"frei\" overlaps"));
}

TEST_F(DialogTest, InputEndsOnlyWithAnAcceptedText) {
    chain result = "alt";
    // The check changes the text in place and accepts it only if it was in capitals already. A
    // text it had to change is put back into the field for the user to confirm.
    CVunInputStringDlg dialog("Name:", result, 5, [](chain& text) {
        const chain typed = text;
        return text.MakeUpper() == typed;
    });
    ui.OnDialog([&](QDialog&) {
        // The limit of 5 cuts the seven letters to "größe". The first OK turns that into "GRÖßE"
        // and refuses; the second finds nothing left to change and accepts. The ß has no single
        // capital letter and stays as it is.
        test::Type(test::Field(dialog, "Name"), "größere");
        test::Click(dialog, "OK");
        EXPECT_EQ(result, "alt");
        EXPECT_EQ(dialog.Edit().text(), "GRÖßE");
        test::Click(dialog, "OK");
    });
    EXPECT_TRUE(dialog.DoModal());
    EXPECT_EQ(ToQString(result), "GRÖßE");
}

TEST_F(DialogTest, ARowChoiceTakesOneRowOnly) {
    const HostTable table{.caption = "LV-Auswahl",
                          .columns = {{"ID", 30}, {"LV-Bezeichnung", 100}},
                          .rows = {{"7", "Neu"}, {"5", "Mitte"}, {"3", "Alt"}}};
    CVunRowChoiceDlg dialog(table);
    ui.OnDialog([&](QDialog&) {
        // Two items are one row here, since the table has two columns.
        EXPECT_EQ(dialog.Grid().selectedItems().size(), 2) << "the first row is selected";
        const QTableWidget& grid = dialog.Grid();
        EXPECT_NEAR(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width(), 1);
        EXPECT_NEAR(grid.columnWidth(1) * 30.0 / grid.columnWidth(0), 100, 2) << "widths in proportion";
        EXPECT_TRUE(test::LayoutFaults(dialog).empty());
        // The range covers rows 0 and 1, and OK refuses two selected rows with the message queued
        // below. The dialog stays open, and row 1 alone is then accepted.
        dialog.Grid().setRangeSelected({0, 0, 1, 1}, true);
        test::Click(dialog, "OK");
        dialog.Grid().clearSelection();
        dialog.Grid().setRangeSelected({1, 0, 1, 1}, true);
        test::Click(dialog, "OK");
    });
    ui.OnMessage("Bitte einen Datensatz auswählen!");
    EXPECT_TRUE(dialog.DoModal());
    // The chosen row is a zero-based index into the table's rows, not the ID shown in it, which
    // would be 5.
    EXPECT_EQ(dialog.GetChosenRow(), 1U);
}

TEST_F(DialogTest, FileDialogTranslatesFiltersAndSortsItsNames) {
    const test::TempDir folder;
    for (const char* name : {"b.txt", "A.TXT", "c.txt"}) {
        // 1536 bytes are one and a half KiB, which the size column has to show with a decimal
        // comma as "1,50 KiB".
        test::WriteFile(folder / name, std::string(1536, 'x'));
    }
    // The filter string is a list of name and pattern pairs divided by bars and closed by two.
    // Semicolons between patterns become blanks, and "*.*" becomes "*", which also matches names
    // without a dot.
    CVunFileDialog open(CVunFileDialog::Kind::Open, {}, folder.Path(), "Text (*.txt)|*.txt;*.asc|Alle (*.*)|*.*||");
    EXPECT_EQ(open.nameFilters().join('|'), "Text (*.txt *.asc)|Alle (*)");
    // Filters are counted from 1, so 2 means the last of the two.
    open.SetFilterIndex(2);
    open.EnableMultiSelect();
    ui.OnDialog([&](QDialog& dialog) {
        const QTreeView& files = test::Field<QTreeView>(dialog, "treeView");
        const auto shown = [&](int column) { return files.model()->index(0, column, files.rootIndex()).data(); };
        // The file model reads the folder in the background, so the first row has no size until
        // that is done.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(1).toString().isEmpty(); }));
        EXPECT_EQ(shown(1).toString(), "1,50 KiB");
        EXPECT_TRUE(shown(3).toString().contains(QRegularExpression(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d$)")));
        // The names are entered as b, c, A, and GetPathNames has to return them as A, b, c.
        test::Field<QLineEdit>(dialog, "fileNameEdit").setText(R"("b.txt" "c.txt" "A.TXT")");
        dialog.accept();
    });
    ASSERT_TRUE(open.DoModal());
    EXPECT_EQ(open.GetFilterIndex(), 2);
    EXPECT_EQ(open.GetPathNames(), (std::vector{folder / "A.TXT", folder / "b.txt", folder / "c.txt"}));

    CVunFileDialog save(CVunFileDialog::Kind::Save, "d83", folder / "alt.d83", "GAEB|*.d83||");
    // The name is given without an extension, and the dialog appends the default one, "d83".
    ui.OnFileDialog("Küche");
    ASSERT_TRUE(save.DoModal());
    EXPECT_EQ(save.GetPathName(), folder / "Küche.d83");
}

TEST_F(DialogTest, MessageMarkupPassesOnKnownTagsOnly) {
    // The known tags b, hr and a stay, though the link loses its style attribute. The unknown img
    // tag and the lone "<" are escaped to show as text, and the line break becomes a br tag.
    ui.OnMessage(R"(<b>a</b> &lt;img src=&quot;x&quot;&gt;<hr><a href="https://x.example">b</a><br>1 &lt; 2)");
    CVunMessageBox(R"(<b>a</b> <img src="x"><hr><a href="https://x.example" style="">b</a>)"
                   "\n1 < 2",
                   {}, MessageIcon::Information)
        .DoModal();
}

TEST_F(DialogTest, DroppedFilesAreCopiedAndOnlyWhenWelcome) {
    QWidget window;
    bool welcome = false;
    std::vector<std::filesystem::path> dropped;
    // The first callback receives the files; the second is asked whether a drop is welcome at that
    // moment.
    VunDropInit(
        window, [&](const auto& files) { dropped = files; }, [&] { return welcome; });
    QMimeData data;
    data.setUrls({QUrl("https://x.example/a"), QUrl::fromLocalFile("/lv/Küche.txt")});
    for (const bool idle : {false, true}) {
        welcome = idle;
        // Shift asks for a move. The window has to answer with a copy, because a move would let
        // the source delete its files.
        QDragEnterEvent enter({}, Qt::MoveAction | Qt::CopyAction, &data, {}, Qt::ShiftModifier);
        QApplication::sendEvent(&window, &enter);
        EXPECT_EQ(enter.isAccepted(), idle);
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    }
    QDropEvent drop({}, Qt::CopyAction, &data, {}, {});
    QApplication::sendEvent(&window, &drop);
    // The files may be handed over after the drop event has returned, so the test waits for them.
    // Of the two addresses only the local file may arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dropped.empty(); }));
    EXPECT_EQ(dropped, std::vector<std::filesystem::path>{"/lv/Küche.txt"});
}

// The labels still belong to the window, so the pointers are valid only as long as it lives.
std::vector<CVunLabel*> Links(const QWidget& window) {
    std::vector<CVunLabel*> links;
    std::ranges::copy_if(window.findChildren<CVunLabel*>(), std::back_inserter(links),
                         [](const CVunLabel* label) { return !label->Link().isEmpty(); });
    return links;
}

struct AboutApp : CVunApp {
    AboutApp() : CVunApp("VUN-Kavro") {}
    std::chrono::year_month_day GetReleaseDate() const override { return std::chrono::year(2020) / 11 / 10; }
};

TEST_F(DialogTest, AboutLinksToTheInstallationsAddressesOnly) {
    AboutApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // The dialog is a temporary that is gone after this statement, so only the emptiness of the
    // list may be used. Without addresses in the program's settings there is no link at all.
    EXPECT_TRUE(Links(CVunAboutDlg(app)).empty());

    const test::TempDir folder;
    // This script takes the place of the desktop's opener. It writes the arguments it was called
    // with to a file beside itself, each followed by a bar.
    const std::filesystem::path opener =
        test::WriteFile(folder / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" >\"$0.arguments\"\n");
    permissions(opener, std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // The path is put back however the test ends, also when an ASSERT returns early.
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    // The folder replaces the whole search path, so no real opener can start. The script still
    // runs, since it names its shell by full path and printf is built into the shell.
    qputenv("PATH", folder.Path().c_str());
    VunProfilePutString("Hersteller", "WebSite", "https://x.example", app.GetProgramIni());
    VunProfilePutString("Hersteller", "Mail", "hilfe@x.example", app.GetProgramIni());

    CVunAboutDlg about(app);
    test::Show(about);
    ASSERT_EQ(Links(about).size(), 2U);
    CVunLabel& mail = *Links(about).back();
    const QColor link = mail.palette().color(mail.foregroundRole());
    QEnterEvent enter({}, {}, {});
    QApplication::sendEvent(&mail, &enter);
    EXPECT_EQ(mail.palette().color(mail.foregroundRole()), Qt::red);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&mail, &leave);
    EXPECT_EQ(mail.palette().color(mail.foregroundRole()), link);

    QTest::mouseClick(&mail, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return exists(folder / "xdg-open.arguments"); }));
    // The shell creates the file before printf has written to it, so its existence alone does not
    // mean that the arguments are in it.
    QTest::qWait(50);
    EXPECT_TRUE(
        test::ReadFile(folder / "xdg-open.arguments").starts_with("mailto:hilfe@x.example?subject=VUN-Kavro%20"));
}

TEST_F(DialogTest, AboutSetsTheDealerNumberBehindTheInstallationsCode) {
    AboutApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CVunAboutDlg about(app);
    test::Show(about);
    EXPECT_TRUE(test::ShownText(about).contains("vom 10.11.2020\n© 1992 - 2020"));
    const auto enter = [](QDialog& dialog, const char* text) {
        test::Type(*dialog.findChild<QLineEdit*>(), text);
        test::Click(dialog, "OK");
    };
    // The question for the password hides behind a double click on the icon with Ctrl held down.
    const auto askForPassword = [&] {
        QTest::mouseDClick(&test::Field(about, "appIcon"), Qt::LeftButton, Qt::ControlModifier);
    };

    for (const char* password : {"", "tavokin"}) {
        // The password is captured by reference, so the dialog has to run within this pass of the
        // loop, which askForPassword sees to.
        ui.OnDialog([&](QDialog& dialog) { enter(dialog, password); });
        ui.OnMessage("Passwort ist falsch");
        askForPassword();  // an installation without a code takes no password, not even an empty one
    }

    const std::filesystem::path delivered = test::SourcePath("data/supplement/VunKavro.ini");
    VunProfilePutString("Hersteller", "HaendlerCode", VunProfileGetString("Hersteller", "HaendlerCode", {}, delivered),
                        app.GetProgramIni());
    ui.OnDialog([&](QDialog& dialog) { enter(dialog, "TAVOKIN"); });
    // This second dialog follows only after the password has been accepted. The ten-digit number
    // is refused with a message and leaves the dialog open; "000123" is then taken as 123.
    ui.OnDialog([&](QDialog& dialog) {
        enter(dialog, "1234567890");
        enter(dialog, "000123");
    });
    ui.OnMessage("ungültig");
    askForPassword();
    EXPECT_EQ(app.GetDealerId(), 123);

    // The about dialog is still the one built earlier, so the code has to be read anew at each
    // attempt for this change to count.
    VunProfilePutString("Hersteller", "HaendlerCode", "anders", app.GetProgramIni());
    ui.OnDialog([&](QDialog& dialog) { enter(dialog, "tavokin"); });
    ui.OnMessage("Passwort ist falsch");
    askForPassword();
}

}  // namespace
