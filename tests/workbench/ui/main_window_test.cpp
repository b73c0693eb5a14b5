// The main window, driven by keys, mouse and menus.
#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>

#include "base/texts/text_table.h"
#include "platform/os/code_page.h"
#include "support/ui/started_window.h"
#include "workbench/application/external_programs.h"
#include "workbench/ui/frame/help_topics.h"

namespace fs = std::filesystem;

namespace {

using test::Click;
using testing::HasSubstr;

// Every test gets a freshly started window. The helpers send Qt events directly to the widgets, so
// a handler has run by the time a helper returns, apart from work that it leaves to the event
// loop.
struct MainWindowTest : testing::Test, test::StartedWindow {
    using StartedWindow::Run;

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(&View(), key, modifiers); }
    std::string Shown() const { return test::ShownText(Frame()).toStdString(); }

    // Drops the files at one fixed point of the window. A path need not exist, which lets a test
    // drop a missing file.
    void Drop(const std::vector<fs::path>& files) const {
        QList<QUrl> urls;
        for (const fs::path& file : files) {
            urls << QUrl::fromLocalFile(file.c_str());
        }
        QMimeData data;
        data.setUrls(urls);
        // Qt passes a drop on to a widget that accepted the enter before it, so the enter has to
        // come first. Both go to the window handle, from where Qt finds the widget under the
        // point.
        QDragEnterEvent enter({200, 200}, Qt::CopyAction, &data, Qt::LeftButton, {});
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(Frame().windowHandle(), &enter);
        QApplication::sendEvent(Frame().windowHandle(), &drop);
        // Gives the event loop time for anything the drop handler has posted, while the data is
        // still alive.
        QTest::qWait(20);
    }

    // The angle is in eighths of a degree: 120 is one notch of a usual wheel, and a negative angle
    // scrolls down.
    void Wheel(int angle, Qt::KeyboardModifiers modifiers = {}) const {
        QWheelEvent event({9, 9}, {9, 9}, {}, {0, angle}, {}, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View().viewport(), &event);
    }

    // Returns null when no popup came up, as qobject_cast passes a null pointer through. A request
    // by key goes to the view, which has the focus, one by mouse to the viewport under the
    // pointer.
    QMenu* OpenContextMenu(QContextMenuEvent::Reason reason, QPoint point = {}) const {
        QWidget* target = reason == QContextMenuEvent::Keyboard ? &View() : View().viewport();
        QContextMenuEvent event(reason, point, View().viewport()->mapToGlobal(point));
        QApplication::sendEvent(target, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Showing a second window takes the activation from the main window, and activating that again
    // makes it look for changed files. The wait lets the activation arrive.
    void SwitchAwayAndBack() const {
        QWidget other;
        test::Show(other);
        Frame().activateWindow();
        QTest::qWait(50);
    }

    // A program that writes down its arguments, a line each.
    fs::path Recorder(const char* name) const {
        // The arguments are written to a side file and then renamed, so whoever waits for the
        // record finds it complete. Both names derive from $0, which gives each recorder a record
        // of its own.
        const fs::path program = test::WriteFile(
            folder / name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.new\" && mv \"$0.new\" \"$0.arguments\"\n");
        fs::permissions(program, fs::perms::owner_all);
        return program;
    }
    // The recorded program runs as a process of its own, so its record is waited for. A record
    // left by an earlier start is returned at once and must be removed before the next one is
    // awaited.
    static std::string ArgumentsOf(const fs::path& recorder) {
        const fs::path record = recorder.native() + ".arguments";
        return QTest::qWaitFor([&] { return exists(record); }) ? test::ReadFile(record) : "not started";
    }
};

// Moves the time well past that of the last write, so the change shows even where two writes fall
// within one tick of the file system's clock.
void Touch(const fs::path& file) {
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
}

TEST_F(MainWindowTest, TypesAndSavesANewDocument) {
    EXPECT_FALSE(IsEnabled(Command::FileSave));
    QTest::keyClicks(&View(), "Ma");
    QInputMethodEvent composed;
    // Text from an input method arrives without key presses. The Backspace then removes the x, and
    // Ctrl+B must leave no character behind, so "Maß€" remains.
    composed.setCommitString("ß€x");
    QApplication::sendEvent(&View(), &composed);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_B, Qt::ControlModifier);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Frame().isWindowModified());

    ui.OnDialog([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectNameFilter(files.nameFilters().at(1));
        // The name is given without an extension. The second name filter supplies the ".txt"
        // expected below.
        test::Field<QLineEdit>(dialog, "fileNameEdit").setText((folder / "neu").c_str());
        dialog.accept();
    });
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_THAT(test::ReadFile(folder / "neu.txt"), testing::StartsWith(AnsiToOem("Maß€\r\n"_ansi)));
    EXPECT_TRUE(Frame().windowTitle().startsWith("neu.txt"));
    EXPECT_FALSE(Frame().isWindowModified());
}

TEST_F(MainWindowTest, ThePanesTellWhereTheCaretStands) {
    Open("eins\r\n\fzwei\r\ndrei\r\n");
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, PointAt(7, 3));
    Key(Qt::Key_Insert);
    EXPECT_THAT(Shown(),
                testing::AllOf(HasSubstr("S: 2 / 2"), HasSubstr("Z: 2"), HasSubstr("Sp: 7"), HasSubstr("Über")));
}

TEST_F(MainWindowTest, PaintsTheHighlightOnTheGrid) {
    Open("a\r\nb\r\n");
    View().SetHighlight({true, 2, 60, 2, 61}, false);
    View().SetCaret(1, 1);
    const QImage image = View().viewport()->grab().toImage();
    std::string cells;
    // One cell more on either side than the highlight from 60 to 61 shows that both its ends are
    // inclusive.
    for (int column = 59; column <= 62; ++column) {
        cells += image.pixelColor(PointAt(column, 2)) == Qt::black ? '#' : '.';
    }
    EXPECT_EQ(cells, ".##.");
}

TEST_F(MainWindowTest, ScrollsALongDocumentByItsVisibleLines) {
    std::string text;
    for (int line = 0; line < 100'000; ++line) {
        text += "Text\r\n";
    }
    Open(text);
    // Two half notches add up to one, which scrolls three lines, from 1 to 4. The turn with Ctrl
    // adds nothing to that.
    Wheel(-60);
    Wheel(-60);
    Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(View().TopLeft().Line(), 4);
    EXPECT_EQ(View().Caret().Line(), 1);
    EXPECT_EQ(OpenContextMenu(QContextMenuEvent::Keyboard), nullptr);

    // Unlike the wheel, the scroll bar takes the caret along.
    View().verticalScrollBar()->setValue(70'000);
    EXPECT_EQ(View().Caret().Line(), 70'000);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(View().verticalScrollBar()->value(), View().verticalScrollBar()->maximum());
    EXPECT_TRUE(View().IsVisible(View().Caret()));
}

TEST_F(MainWindowTest, TheContextMenuWorksWhereItWasOpened) {
    Open("eins\r\nzwei\r\n");
    // The click puts the caret between "zw" and "ei", and it stays there when the menu closes. The
    // insertions below show the place.
    QMenu* menu = OpenContextMenu(QContextMenuEvent::Mouse, PointAt(3, 2));
    ASSERT_NE(menu, nullptr);
    menu->close();
    test::Action(Frame(), "Währung").trigger();
    test::Action(Frame(), "Textergänzung Bieter").trigger();
    // The empty line goes in above the caret's line and the caret moves onto it. Key up then
    // reaches "eins", which is the line deleted, so the text begins with the empty line.
    Run(Command::InsertLine);
    Key(Qt::Key_Up);
    Run(Command::DeleteLine);
    EXPECT_EQ(Text(), "\nzw<Währung>[TB01:Vorspann[Hauptteil]Nachspann]ei\n"_ansi);
}

TEST_F(MainWindowTest, PastesBehindTheText) {
    QApplication::clipboard()->clear();
    EXPECT_FALSE(IsEnabled(Command::Paste));
    Open("eins\r\n");
    QApplication::clipboard()->setText("zwei\n");
    // Shift+Insert must paste without also acting as the plain Insert key, which would switch to
    // overwriting.
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "eins\nzwei\n");
    EXPECT_TRUE(View().IsInsertMode());
}

TEST_F(MainWindowTest, OpensSeveralFilesAsTheChosenType) {
    test::WriteFile(folder / "a.DOC", AnsiToOem("ä\r\n"_ansi));
    test::WriteFile(folder / "b.xls", AnsiToOem("ö\r\n"_ansi));
    for (const char* answer : {"Nein", "Ja"}) {
        // Holds in both rounds, since "Nein" in the first one opens nothing.
        EXPECT_EQ(Text(), "");
        ui.OnDialog([&](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).setDirectory((folder / "").c_str());
            test::Field<QComboBox>(dialog, "Öffnen als:").setCurrentText("OEM-Textdatei");
            // The files are named as b, a, but the text shows them appended as a, b.
            test::Field<QLineEdit>(dialog, "fileNameEdit").setText(R"("b.xls" "a.DOC")");
            dialog.accept();
        });
        // A single question covers the whole selection.
        ui.OnMessage("MS-Word", answer);
        Run(Command::FileOpen);
    }
    EXPECT_EQ(Text(), "ä\nö\n"_ansi);
}

TEST_F(MainWindowTest, ARecentFileThatIsGoneLeavesTheList) {
    app.OpenDocumentFile(test::WriteFile(folder / "a&b.txt", "eins\r\n"));
    app.OpenDocumentFile(test::WriteFile(folder / "weg.txt", "zwei\r\n"));
    fs::remove(folder / "weg.txt");
    const auto chooseFirst = [&] {
        // The list of recent files is brought up to date when the File menu is about to show, so
        // the signal is sent by hand before each choice.
        emit Frame().menuBar()->actions().first()->menu()->aboutToShow();
        EXPECT_TRUE(IsEnabled(Command::RecentFiles));
        Frame().Action(Command::RecentFiles).menu()->actions().first()->trigger();
    };
    ui.OnMessage("weg.txt");
    // The first choice meets the missing file, which is reported and dropped from the list. That
    // moves "a&b.txt" to the top for the second choice, and its ampersand must not be lost as an
    // access key.
    chooseFirst();
    chooseFirst();
    EXPECT_EQ(Text(), "eins\n");
}

TEST_F(MainWindowTest, DroppedFilesAreOpenedAndAppendedUnlessARunIsActive) {
    // The missing file stands between two good ones, so the text also shows that opening goes on
    // after a failure.
    const std::vector files{test::WriteFile(folder / "a.txt", "eins\r\n"), folder / "fehlt.txt",
                            test::WriteFile(folder / "c.txt", "drei\r\n")};
    // During a run the drop is ignored altogether: no message is queued here for the missing file.
    Doc().SetReplaceRunActive(true);
    Drop(files);
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(IsEnabled(Command::FileNew) || IsEnabled(Command::FileOpen) || IsEnabled(Command::Exit));
    EXPECT_FALSE(Frame().close());

    Doc().SetReplaceRunActive(false);
    ui.OnMessage("fehlt.txt");
    Drop(files);
    EXPECT_EQ(Text(), "eins\ndrei\n");
}

TEST_F(MainWindowTest, NoticesChangedFilesOnComingBack) {
    Open("alt\r\n");
    // Nothing has changed yet, so coming back must raise no question.
    SwitchAwayAndBack();
    Touch(test::WriteFile(folder / "lv.txt", "neu\r\n"));
    Touch(app.Settings().unitsFile);
    ui.OnMessage("neu gelesen werden?", "Ja");
    SwitchAwayAndBack();
    EXPECT_EQ(Text(), "neu\n");

    // A change of the units file alone is read without asking and noted in the status line. The
    // next return without a change clears the note.
    Touch(app.Settings().unitsFile);
    SwitchAwayAndBack();
    EXPECT_THAT(Status().toStdString(), HasSubstr("ist neu gelesen worden"));
    SwitchAwayAndBack();
    EXPECT_EQ(Status(), "");
}

TEST_F(MainWindowTest, EditorAndViewerGetTheFileAsOneArgument) {
    const fs::path editor = Recorder("VunEdit.exe");
    app.WriteProfilePath("Dateien", "DateiEditor", editor);
    // The quotes and the blank before -x would split the name if a command line were put together
    // as one string. The recorder writes a line for each argument, so the name has to come back
    // whole.
    const fs::path file = test::WriteFile(folder / "a\" -x \"b.txt", "eins\r\n");
    Doc().OpenFile(file, {.selected = DocTypeCode::Oem});
    Run(Command::FileEdit);
    EXPECT_EQ(ArgumentsOf(editor), "-o\n" + file.native() + "\n-p\n" + app.GetUserIni().native() + "\n");

    const fs::path viewer = Recorder("vunview.exe");
    app.WriteProfilePath("Dateien", "DateiBetrachter", viewer);
    StartFileViewer(app, file, DocTypeCode::Text);
    const fs::path viewerIni = app.GetUserIni().parent_path() / "VunView.ini";
    EXPECT_EQ(ArgumentsOf(viewer), file.native() + "\n-a\n-p\n" + viewerIni.native() + "\n-m\nVUN-Kavro\n");

    // A program not named VunEdit.exe gets the bare path, without the switches seen above.
    app.Settings().editor = Recorder("editor");
    Run(Command::EditUnits);
    EXPECT_EQ(ArgumentsOf(app.Settings().editor), app.Settings().unitsFile.native() + "\n");
}

// The desktop's opener hands the page to the browser.
TEST_F(MainWindowTest, HelpOpensThePageOfTheWindowAndEveryTopicHasOne) {
    const fs::path opener = Recorder("xdg-open");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string searched = std::getenv("PATH");
    // The recorder stands in for the desktop's opener because its folder is searched first.
    setenv("PATH", (folder.Path().native() + ":" + searched).c_str(), 1);
    const fs::path pages = app.GetHelpPath().parent_path();

    Key(Qt::Key_F1);
    EXPECT_EQ(ArgumentsOf(opener), (pages / "index.html").native() + "\n");
    // Otherwise the next wait would end at once with the page of the first call.
    fs::remove(opener.native() + ".arguments");
    Open("01.02  12,5 m\n");
    Run(Command::FormatSelect);
    QDialog& format = OpenDialog("LV-Format");
    Click(format, "Hilfe");
    EXPECT_EQ(ArgumentsOf(opener), (pages / "131172.html").native() + "\n");
    format.reject();
    // The environment belongs to the whole test process, so the path is put back for the tests
    // that follow.
    setenv("PATH", searched.c_str(), 1);

    for (const int topic : HelpTopic::kAll) {
        EXPECT_TRUE(fs::exists(pages / (std::to_string(topic) + ".html"))) << topic;
    }
    EXPECT_THAT(AppTexts().Conflicts(), testing::IsEmpty());
}

// Uses no fixture, since two windows are needed one after the other. The inner block ends the
// first before the second starts and reads what was stored.
TEST(MainWindowRestart, KeepsFontAndPlacementWithinTheDesktop) {
    int lineHeight = 0;
    {
        test::StartedWindow first;
        lineHeight = first.View().Geometry().lineHeight;
        first.ui.OnDialog([](QDialog& dialog) {
            auto& fonts = dynamic_cast<QFontDialog&>(dialog);
            fonts.setCurrentFont(QFont(fonts.currentFont().family(), 24));
            dialog.accept();
        });
        first.Run(Command::Font);
        // The left edge is far outside the desktop. The size must survive the restart, while the
        // position has to be brought back into view.
        first.Frame().setGeometry(9000, 40, 620, 410);

        // The typed character makes closing ask, so the test covers a cancelled close followed by
        // a real one.
        QTest::keyClicks(&first.View(), "x");
        first.ui.OnMessage("speichern?", "Abbrechen");
        EXPECT_FALSE(first.Frame().close());
        first.ui.OnMessage("speichern?", "Nein");
        EXPECT_TRUE(first.Frame().close());
    }
    test::StartedWindow second;
    // Half as high again is the least growth accepted: from a height of 16, more than 24.
    EXPECT_GT(second.View().Geometry().lineHeight, lineHeight * 3 / 2);
    EXPECT_EQ(second.Frame().size(), QSize(620, 410));
    EXPECT_TRUE(second.Frame().screen()->geometry().contains(second.Frame().geometry().center()));
}

TEST_F(MainWindowTest, EveryMenuItemHasAnAccessKeyOfItsOwn) {
    QList<QWidget*> menus{Frame().menuBar()};
    // Walks the menu bar and its submenus without recursion. The set of keys starts empty for each
    // menu, because an access key has to be unique just among the items shown together.
    while (!menus.isEmpty()) {
        QSet<QKeySequence> keys;
        for (const QAction* action : menus.takeLast()->actions()) {
            if (!action->isSeparator()) {
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                EXPECT_FALSE(key.isEmpty() || keys.contains(key)) << action->text().toStdString();
                keys << key;
            }
            if (action->menu()) {
                menus << action->menu();
            }
        }
    }
}

}  // namespace
