/*
 * Drives the editor as a user would and checks what it shows, what it writes to disk and what it
 * stores in its ini file. The fixture gives each test a folder and an EditorApp of its own; Start
 * opens the frame, and the helpers act on the active document. Dialogs and messages block the
 * command that opens them, so their answers are registered with ui before the command is
 * triggered, in the order in which they appear. A second editor runs as a real process. Two tests
 * at the beginning check text conversion and settings without a window.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "base/files/profile.h"
#include "companions/editor/editor_app.h"
#include "framework/ui/qt_text.h"
#include "platform/os/paths.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/ui/ui_test.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(EditorText, EachModeKeepsItsBytesAndLineEnds) {
    struct Case {
        std::string_view bytes;
        DisplayMode mode;
        QString shown;
    };
    // 0x84 is ä in the OEM code page, 0xE4 in ANSI. The form feed is written apart from the "2",
    // which would otherwise be read as part of the escape.
    const Case cases[] = {
        {"M\x84nner\r\n", DisplayMode::Oem, "Männer\n"},
        {"M\xE4nner\r\n\x0C"
         "2",
         DisplayMode::Ansi, "Männer\n\f2"},
        {"\xC9\xCD\xBB\n\x84", DisplayMode::Oem, "╔═╗\nä"},
        {"ohne Zeilenende", DisplayMode::Ansi, "ohne Zeilenende"},
    };
    for (const auto& [bytes, mode, shown] : cases) {
        const EditorText text = DecodeText(bytes, mode);
        EXPECT_EQ(text.text, shown);
        // A lone line feed must come back as one, so the decoded text has to carry its kind of
        // line end along.
        EXPECT_EQ(EncodeText(text, mode), bytes);
    }
    // A text that was not decoded from a file gets CR LF. The č falls back to a plain c, while the
    // euro sign becomes a question mark.
    EXPECT_EQ(EncodeText({"č€\n"}, DisplayMode::Oem), "c?\r\n") << "OEM has no euro sign";
    EXPECT_EQ(EncodeText({"€\n"}, DisplayMode::Ansi), "\x80\r\n");
}

TEST(EditorSettings, DefaultsAndTheMaximisedWindow) {
    const test::TempDir folder;
    const fs::path ini = folder / "edit.ini";
    // The ini file does not exist yet, so each value is a default.
    const EditorSettings defaults = EditorSettings::Read(ini);
    EXPECT_EQ(defaults.startFont, "Courier");
    EXPECT_EQ(defaults.fontSize, -13);
    EXPECT_EQ(QRect(defaults.left, defaults.top, defaults.width, defaults.height), QRect(20, 40, 648, 427));

    VunProfilePutInt("VUNEDIT", "FontSize", -20, ini);
    // -32768 is no window style and falls back to the normal window.
    VunProfilePutInt("VUNEDIT", "WinStyle", -32768, ini);
    EXPECT_EQ(EditorSettings::Read(ini).fontSize, -20) << "key names ignore case";
    EXPECT_EQ(EditorSettings::Read(ini).style, EditorSettings::Style::Normal);

    // An empty path selects the ini file in the user's configuration folder.
    EXPECT_EQ(EditorSettings::IniPath({}), os::ConfigHome() / "VUN" / "VUNEDIT.INI");
}

class EditorTest : public test::UiTest {
protected:
    // Adds the ini file of the test to the arguments, so that neither the user's settings nor
    // those of another test are read or overwritten. The short wait lets events that are still
    // queued run before the test acts.
    EditorFrame& Start(CommandLine arguments = {}) {
        arguments.insert(arguments.end(), {"-p", Ini()});
        EXPECT_TRUE(app.Start(arguments));
        test::Show(app.Frame());
        QTest::qWait(5);
        return app.Frame();
    }
    fs::path Ini() const { return folder / "edit.ini"; }
    // A second call with the same name overwrites the file, which is how the tests change a
    // document behind the editor's back.
    fs::path File(const char* name, std::string_view bytes) const { return test::WriteFile(folder / name, bytes); }
    // Needs an open document, as the pointer is not checked.
    DocumentWindow& Active() { return *app.Frame().ActiveDocument(); }
    QString Shown() { return Active().Control().toPlainText(); }
    QAction& Command(const char* text) { return test::Action(app.Frame(), text); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&Active().Control(), key, modifiers);
    }
    QStringList Menus() {
        QStringList titles;
        for (QAction* menu : app.Frame().menuBar()->actions()) {
            titles << menu->text();
        }
        return titles;
    }
    // Chooses the file and the filter of the save dialog.
    void OnSaveDialog(const fs::path& file, const QString& filter) {
        // Must be called before the command that opens the dialog. The handler runs after this
        // method has returned, so it copies the file and the filter; references would point to
        // arguments that are gone.
        ui.OnDialog([=](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Speichern unter... ");
            static_cast<QFileDialog&>(dialog).selectNameFilter(filter);
            // The name is that of the input field in Qt's own file dialog, so this relies on the
            // dialog not being the system's.
            test::Field<QLineEdit>(dialog, "fileNameEdit").setText(PathToQString(file));
            dialog.accept();
        });
    }

    // Runs a second editor in the folder of the test, while this one goes on answering.
    int StartAgain(const QStringList& arguments) {
        QProcess second;
        // Relative names among the arguments, such as "A b.txt", refer to this folder.
        second.setWorkingDirectory(PathToQString(folder.Path()));
        second.setProcessChannelMode(QProcess::ForwardedChannels);  // in the test's output, for a failure
        second.start(
            "env", QStringList{"QT_QPA_PLATFORM=offscreen", PathToQString(test::BuildPath("bin/VUNEDIT"))} + arguments);
        // Waiting this way keeps the event loop of this process running. QProcess::waitForFinished
        // would block it, and the second editor could get no answer from the first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000));
        QTest::qWait(20);
        return second.exitCode();
    }

    // Declared before the editor and so destroyed after it: the files keep their folder until the
    // editor is gone.
    test::TempDir folder;
    EditorApp app;
};

TEST_F(EditorTest, AnOemFileIsShownAndSavedInItsCodePage) {
    const fs::path file = File("A b.txt", "M\x84nner\r\n");
    EditorFrame& frame = Start({"-o", file});
    EXPECT_EQ(Active().Caption(), "A b.txt");
    EXPECT_EQ(frame.windowTitle(), "VUN-Edit - [A b.txt]");
    EXPECT_EQ(Shown(), "Männer\n");
    EXPECT_TRUE(test::ShownText(*frame.statusBar()).contains("Anzeigemodus: OEM"));

    // The cursor has to stand behind the last line end, or "Tür" would go in front of the text.
    Press(Qt::Key_End, Qt::ControlModifier);
    Active().Control().insertPlainText("Tür");
    Command("Speichern").trigger();
    // The old bytes are unchanged and the new ü is written as 0x81, its OEM code.
    EXPECT_EQ(test::ReadFile(file), "M\x84nner\r\nT\x81r");
    EXPECT_FALSE(Active().Control().document()->isModified());
}

TEST_F(EditorTest, SaveAsTakesNewNamesAndKeepsTheOldOneAfterAFailure) {
    const fs::path file = File("a.txt", "\x84");
    EditorFrame& frame = Start({"-o", file});

    // The folder "fehlt" is not created, so writing must fail. The dialog comes first and the
    // message second, and they are registered in that order.
    OnSaveDialog(folder / "fehlt" / "b.txt", "ANSI-Text-Datei (*.txt)");
    ui.OnMessage("Fehler beim Schreiben der Datei");
    Command("Speichern unter").trigger();
    // Name and mode may change only once the file has been written; otherwise the next save would
    // go to a file that does not exist.
    EXPECT_EQ(Active().Path(), file);
    EXPECT_EQ(Active().Mode(), DisplayMode::Oem);

    // The filter for all files says nothing about a code page, so the document keeps its mode. The
    // ANSI filter further down changes it, and the same ä is then written as 0xE4 instead of 0x84.
    OnSaveDialog(folder / "C.txt", "alle Dateien (*.*)");
    Command("Speichern unter").trigger();
    EXPECT_EQ(test::ReadFile(folder / "C.txt"), "\x84") << "the mode stays OEM";
    EXPECT_EQ(Active().Caption(), "C.txt");

    OnSaveDialog(folder / "d.txt", "ANSI-Text-Datei (*.txt)");
    Command("Speichern unter").trigger();
    EXPECT_EQ(test::ReadFile(folder / "d.txt"), "\xE4");
    EXPECT_TRUE(test::ShownText(*frame.statusBar()).contains("Anzeigemodus: ANSI"));

    Command("Neu").trigger();
    EXPECT_EQ(Active().Caption(), "unbenannt");
    QTest::keyClicks(&Active().Control(), "x");
    OnSaveDialog(folder / "e.txt", "OEM-Text-Datei (*.txt)");
    // An untitled document has no file yet, so plain saving opens the save dialog as well.
    Command("Speichern").trigger();
    EXPECT_EQ(test::ReadFile(folder / "e.txt"), "x");
    EXPECT_FALSE(Active().IsUntitled());
}

TEST_F(EditorTest, ASecondStartHandsOverToTheRunningEditor) {
    const fs::path file = File("A b.txt", "alt");
    EditorFrame& frame = Start({"-a", file});
    EXPECT_EQ(StartAgain({"-a", "A b.txt"}), 0);
    EXPECT_EQ(frame.Documents().size(), 1U) << "an unchanged file only comes to the front";

    // Ten seconds ahead, so that the change shows even where file times are coarse and both writes
    // fall into the same tick.
    last_write_time(File("A b.txt", "neu"), last_write_time(file) + 10s);
    // With "Nein" the editor keeps the text it has, although the file now holds "neu".
    ui.OnMessage("geaendert worden!", "Nein");
    EXPECT_EQ(StartAgain({"-a", "A b.txt"}), 0);
    EXPECT_EQ(Shown(), "alt");

    File("o.txt", "\x81");
    // The option -o of the second start reaches the running editor: 0x81 is shown as ü. Its ini
    // file must not be created.
    EXPECT_EQ(StartAgain({"-o", "o.txt", "-p", "egal.ini"}), 0);
    ASSERT_EQ(frame.Documents().size(), 2U);
    EXPECT_EQ(Shown(), "ü");
    EXPECT_TRUE(Active().isMaximized());
    EXPECT_FALSE(exists(folder / "egal.ini"));
}

TEST_F(EditorTest, AHandOverWaitsUntilNoDialogIsOpen) {
    EditorFrame& frame = Start();
    const fs::path file = File("a.txt", "a");
    ui.OnDialog([&](QDialog& dialog) {
        // Called while the dialog is open. The wait inside the handler gives the editor time to
        // open the file too early, if it were to do so.
        frame.OnHandOver({.file = file});
        QTest::qWait(300);
        EXPECT_TRUE(frame.Documents().empty());
        dialog.accept();
    });
    Command("Über VUN-Edit").trigger();
    // The document opens from the event loop at some point after the dialog has closed, so the
    // test waits for it instead of looking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.Documents().size() == 1; }));
}

TEST_F(EditorTest, AFileChangedElsewhereIsReadAgainWhenTheUserAgrees) {
    const fs::path file = File("a.txt", "alt");
    Start({file});
    last_write_time(File("a.txt", "neu"), last_write_time(file) + 10s);
    ui.OnMessage("geaendert worden.", "Ja");
    // Gaining the focus makes the editor look at the file again; the control may have it already,
    // so it is taken away first.
    Active().Control().clearFocus();
    Active().Control().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.AllDialogsSeen(); }));
    // The message has been answered, but the text may be read only after its handler returns.
    QTest::qWait(5);
    EXPECT_EQ(Shown(), "neu");
}

TEST_F(EditorTest, KeysSetAttributesAndAlignmentOnScreenOnly) {
    const fs::path file = File("a.txt", "Beton");
    Start({file});
    // Everything is selected first, so that the keys work on the whole word.
    Press(Qt::Key_A, Qt::ControlModifier);
    for (const Qt::Key key : {Qt::Key_F, Qt::Key_H, Qt::Key_T}) {
        Press(key, Qt::ControlModifier);
    }
    // Three keys leave two attributes, not three, and the vertical position of the characters
    // agrees with them.
    EXPECT_EQ(Active().Attributes(), kBold | kSubscript);
    EXPECT_EQ(Active().Control().textCursor().charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Active().Control().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(Shown(), "Beton") << "Ctrl+Z centres and undoes nothing";
    Command("Speichern").trigger();
    // The file holds plain text, so neither attributes nor alignment may leave a trace in it.
    EXPECT_EQ(test::ReadFile(file), "Beton");
}

TEST_F(EditorTest, FindAgainWaitsForANewSearchAfterAFailedOne) {
    Start({File("a.txt", "Beton B25 beton")});
    ui.OnDialog([](QDialog& dialog) {
        test::Type(test::Field(dialog, "Suchen nach"), "beton");
        test::Click(dialog, "Weitersuchen");
    });
    Command("Suchen").trigger();
    // The cursor stands behind the match: "Beton" covers 0 to 5 and "beton" 10 to 15. Case is
    // ignored, or the first match would be passed over.
    EXPECT_EQ(Active().Control().textCursor().position(), 5);
    Command("Weitersuchen").trigger();
    EXPECT_EQ(Active().Control().textCursor().position(), 15);
    ui.OnMessage("Suchbegriff nicht gefunden");
    Command("Weitersuchen").trigger();
    Command("Weitersuchen").trigger();  // nothing, and no message

    // Back to the start, since the cursor still stands behind the last match.
    Press(Qt::Key_Home, Qt::ControlModifier);
    // Only the replacement is typed: the dialog brings the search text along from the search
    // before.
    ui.OnDialog([](QDialog& dialog) {
        test::Type(test::Field(dialog, "Ersetzen durch"), "Holz");
        test::Click(dialog, "Alle ersetzen");
        dialog.reject();
    });
    Command("Ersetzen").trigger();
    EXPECT_EQ(Shown(), "Holz B25 Holz");

    // After replacing nothing is selected, so cutting only gives a message.
    ui.OnMessage("Kein Block markiert");
    Command("Ausschneiden").trigger();
}

TEST_F(EditorTest, ClosingAsksForChangesAndStoresTheMaximisedWindow) {
    EditorFrame& frame = Start();
    // Without a document there are only two menus; the first document brings the other four.
    EXPECT_EQ(Menus(), QStringList({"&Datei", "&Hilfe"}));
    Command("Neu").trigger();
    EXPECT_EQ(Menus().size(), 6);
    QTest::keyClicks(&Active().Control(), "x");

    ui.OnMessage("Änderungen in 'unbenannt' speichern ?", "Abbrechen");
    // Cancelling the question must also cancel the closing.
    Command("Schliessen").trigger();
    EXPECT_EQ(frame.Documents().size(), 1U);

    frame.showMaximized();
    ui.OnMessage("Änderungen in 'unbenannt' speichern ?", "Nein");
    EXPECT_TRUE(frame.close());
    // A maximised window is stored as style 2, with -32768 in place of each position and size, so
    // that the size of the screen is not taken for one the user chose.
    EXPECT_EQ(VunProfileGetInt("VUNEDIT", "WinStyle", 0, Ini()), 2);
    for (const char* key : {"WinPosLeft", "WinPosTop", "WinSizeWidth", "WinSizeHeight"}) {
        EXPECT_EQ(VunProfileGetInt("VUNEDIT", key, 0, Ini()), -32768) << key;
    }
    EXPECT_EQ(VunProfileGetString("VUNEDIT", "StartFont", "", Ini()), "Courier");
}

// A window stored on a large screen, or at a smaller scale, opens inside this one.
TEST_F(EditorTest, AStoredWindowIsKeptInsideTheScreen) {
    // Written before Start, as the editor reads its window from the ini file when it starts.
    test::WriteFile(Ini(),
                    "[VUNEDIT]\r\nWinStyle=0\r\nWinPosLeft=300\r\nWinPosTop=200\r\n"
                    "WinSizeWidth=4000\r\nWinSizeHeight=3000\r\n");
    EditorFrame& frame = Start();
    const QRect screen = frame.screen()->availableGeometry();
    // The frame geometry includes title bar and borders, so these must fit as well, not just the
    // contents.
    EXPECT_TRUE(screen.contains(frame.frameGeometry()))
        << frame.frameGeometry().width() << " x " << frame.frameGeometry().height() << " on " << screen.width() << " x "
        << screen.height();
}

TEST_F(EditorTest, AChosenFontServesTheActiveDocumentAndTheNextStart) {
    EditorFrame& frame = Start({File("a.txt", "a")});
    DocumentWindow& first = Active();
    // The second document becomes the active one, while the reference still refers to the first.
    frame.OpenNamed(File("b.txt", "b"), DisplayMode::Ansi);
    ui.OnDialog([](QDialog& dialog) {
        // The font dialog is reached as a plain QDialog, so its font is read and set by the name
        // of the property.
        QFont font = dialog.property("currentFont").value<QFont>();
        font.setPointSize(18);
        dialog.setProperty("currentFont", font);
        dialog.accept();
    });
    Command("Auswahl").trigger();
    EXPECT_EQ(Active().Control().font().pointSize(), 18);
    EXPECT_NE(first.Control().font().pointSize(), 18);

    // Read again, the other document takes the font chosen since.
    last_write_time(File("a.txt", "neu"), last_write_time(folder / "a.txt") + 10s);
    ui.OnMessage("geaendert worden.", "Ja");
    // Coming to the front makes the first document look at its file, which is newer by now.
    frame.findChild<QMdiArea*>()->setActiveSubWindow(&first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.AllDialogsSeen(); }));
    QTest::qWait(5);
    EXPECT_EQ(first.Control().toPlainText(), "neu");
    EXPECT_EQ(first.Control().font().pointSize(), 18);
    EXPECT_TRUE(frame.close());
    // 18 points at 96 dots per inch are 18 * 96 / 72 = 24 pixels, stored as a negative number.
    // Read back, they must give 18 points again.
    EXPECT_EQ(VunProfileGetInt("VUNEDIT", "FontSize", 0, Ini()), -24);
    EXPECT_EQ(EditorSettings::Read(Ini()).Font().pointSize(), 18);
}

TEST_F(EditorTest, PrintsUnderTheCaptionAndTabsWithCtrlTab) {
    // The form feed begins a second page, which the page count in the PDF shows. The name is
    // longer than the title, so that its shortening can be seen.
    Start({File("Küche und Bad im Erdgeschoss.txt", "eins\r\n\fzwei\r\n")});
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "\teins\n\fzwei\n");
    const fs::path pdf = folder / "a.pdf";
    ui.OnDialog([&](QDialog& dialog) {
        test::Field<QLineEdit>(dialog, "filename").setText(PathToQString(pdf));
        dialog.accept();
    });
    Command("Drucken").trigger();
    const std::string printed = test::ReadFile(pdf);
    EXPECT_NE(printed.find("/Count 2"), std::string::npos);
    std::string title;  // the first 19 characters of the caption, in UTF-16 as the PDF holds them
    for (const QChar c : QString("Küche und Bad im Er")) {
        // In UTF-16 with the high byte first, a character below 256 is a zero and its Latin-1
        // code; ü gives 00 FC.
        title += {'\0', c.toLatin1()};
    }
    // The bracket closes a text in a PDF, so the title must end right after these 19 characters.
    EXPECT_NE(printed.find(title + ')'), std::string::npos);
}

TEST_F(EditorTest, AnInsertedFileNamesAnUntitledDocumentThatStillAsksForAName) {
    Start();
    Command("Neu").trigger();
    // Inserting into an empty untitled document gives it the name of the file for display only.
    ui.OnFileDialog(File("teil.txt", "Teil\r\n"));
    Command("Einfügen").trigger();
    EXPECT_EQ(Active().Caption(), "teil.txt");
    EXPECT_EQ(Shown(), "Teil\n");
    EXPECT_TRUE(Active().IsUntitled());
    OnSaveDialog(folder / "neu.txt", "ANSI-Text-Datei (*.txt)");
    // Were the caption taken for a file name, this would overwrite "teil.txt" without asking; the
    // last check shows that it keeps its contents.
    Command("Speichern").trigger();
    EXPECT_EQ(test::ReadFile(folder / "neu.txt"), "Teil\r\n");
    EXPECT_EQ(test::ReadFile(folder / "teil.txt"), "Teil\r\n");
}

TEST_F(EditorTest, TheEditorsDialogsAreLightGrey) {
    Start({File("a.txt", "a")});
    for (const char* command : {"Über VUN-Edit", "Suchen", "Ersetzen"}) {
        SCOPED_TRACE(command);
        // The colours are copied out because the dialog is gone once the command returns.
        QColor window;
        QColor button;
        ui.OnDialog([&](QDialog& dialog) {
            window = dialog.palette().color(QPalette::Window);
            button = dialog.findChild<QPushButton*>()->palette().color(QPalette::Button);
            dialog.reject();
        });
        // Returns only after the dialog has closed, so both colours are set when they are
        // compared.
        Command(command).trigger();
        EXPECT_EQ(window, QColor(192, 192, 192));
        EXPECT_EQ(button, QColor(192, 192, 192));
    }
}

}  // namespace
