/*
 * Checks the text viewer, first in the parts that need no window, then as a running application.
 * The window tests share ViewerTest: Start initialises the application with an ini file in the
 * test's own folder and shows the frame, and the helpers press keys, trigger commands and read the
 * text of the active view. Dialogs and messages hold up the command that opens them, so a test
 * says beforehand how they are to be answered. StartAgain launches a second viewer as a process of
 * its own, which hands its arguments to the running one if the suffixes agree.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStatusBar>

#include "base/files/profile.h"
#include "companions/viewer/base_additions.h"
#include "companions/viewer/viewer_app.h"
#include "framework/ui/qt_text.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/ui/ui_test.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(ViewerCommandLine, OptionsMayStandAnywhere) {
    // A value need not follow its option directly. In "-m -p /v.ini K" the first value goes to -p
    // and the next to -m, and in the second case -a and an empty argument stand between -p and its
    // value. /O is an option like -o, while /x.txt is a file. "-oem" leaves the code page at its
    // default, and of several files the last one counts, made absolute.
    const std::pair<CommandLine, MvCmdLineRecord> cases[] = {
        {{"/x.txt", "/O", "-p", "/v.ini", "-m", "K"}, {false, false, "/v.ini", "K", "/x.txt"}},
        {{"-p", "-a", "", "/f.txt"}, {.ini = "/f.txt"}},
        {{"-m", "-p", "/v.ini", "K", "-Q"}, {.quit = true, .ini = "/v.ini", .suffix = "K"}},
        {{"-oem", "/a.txt", "b.txt"}, {.file = fs::current_path() / "b.txt"}},
    };
    for (const auto& [arguments, record] : cases) {
        EXPECT_EQ(MvCmdLineRecord::Parse(arguments), record) << arguments[0];
        EXPECT_EQ(MvCmdLineRecord::FromMessage(record.ToMessage()), record);
    }
}

TEST(ViewerCommandLine, ForeignCutAndRelativeMessagesAreRefused) {
    const std::string message = MvCmdLineRecord{.file = "/x.txt"}.ToMessage();
    // Each beginning of a valid message is tried, from the empty one to the one that lacks a
    // single byte, so a cut at any place must be noticed.
    for (std::size_t size = 0; size < message.size(); ++size) {
        EXPECT_FALSE(MvCmdLineRecord::FromMessage(message.substr(0, size))) << size;
    }
    EXPECT_FALSE(MvCmdLineRecord::FromMessage("X" + message.substr(1)));
    // A relative path is refused because the receiving viewer would resolve it against its own
    // working folder, not the sender's.
    EXPECT_FALSE(MvCmdLineRecord::FromMessage(MvCmdLineRecord{.file = "x.txt"}.ToMessage()));
}

TEST(ViewerAdditions, VersionCaseAndTemporaryNames) {
    EXPECT_EQ(VunVersionGetExtern(), "2.0.0");
    // 0310 becomes 3.1.0: the leading zero goes and dots are set. The b puts "Beta" in front; the
    // z below adds nothing, but the letter behind it is appended.
    EXPECT_EQ(VunVersionGetExtern("0310b   "), "Beta 3.1.0");
    EXPECT_EQ(VunVersionGetExtern("0200zA  "), "2.0.0 A");
    // The bytes are umlauts in the OEM code page: 84, 94 and 81 are ä, ö and ü, and 8E, 99 and 9A
    // are their capitals. Changing case by the ANSI table would give other bytes.
    EXPECT_EQ(VunStrUpper("x\x84\x94\x81"), "X\x8E\x99\x9A");
    EXPECT_EQ(VunStrLower("X\x8E"), "x\x84");
    // Only a name is asked for here, so no file may lie under it afterwards.
    EXPECT_FALSE(exists(VunFileNameTmpGet("Mv", false).value()));
}

class ViewerTest : public test::UiTest {
protected:
    ~ViewerTest() override { app.ExitInstance(); }

    CMainFrame& Start(CommandLine arguments = {}) {
        // The ini option is added for each test, so that settings are read from and written to the
        // test's folder and not the user's.
        arguments.insert(arguments.end(), {"-p", Ini()});
        EXPECT_TRUE(app.InitInstance(arguments));
        test::Show(app.Frame());
        return app.Frame();
    }
    fs::path Ini() const { return folder / "VunView.ini"; }
    fs::path File(const char* name, std::string_view bytes) const { return test::WriteFile(folder / name, bytes); }
    QString Shown() { return app.Frame().ActiveView()->Text().toPlainText(); }
    QAction& Command(const char* text) { return test::Action(app.Frame(), text); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // The key goes to the widget that has the focus, as in real typing, so a wrong focus makes
        // the test fail.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Runs a second viewer in the folder of the test, while this one goes on answering.
    void StartAgain(const QStringList& arguments) {
        QProcess second;
        // Relative file names in the arguments are resolved in this folder.
        second.setWorkingDirectory(PathToQString(folder.Path()));
        second.start(
            "env", QStringList{"QT_QPA_PLATFORM=offscreen", PathToQString(test::BuildPath("bin/VunView"))} + arguments);
        // qWaitFor keeps the event loop of this process running. A blocking wait would leave the
        // second viewer without an answer, and neither would get any further.
        ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000));
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        // Deals with events still in the queue before the test looks at the frame.
        QApplication::processEvents();
    }

    // The folder is declared before app and so destroyed after it: the ini file is still there
    // while the application ends.
    test::TempDir folder;
    CMvApp app;
};

TEST_F(ViewerTest, ReadsTheCodePageThatWasAskedFor) {
    // The byte 81 is ü in the OEM code page but the control character U+0081 when read as ANSI, so
    // the shown text tells which one was used. The line end becomes \n, and the closing 1A, the
    // end mark of old DOS files, is not shown.
    const fs::path oem = File("oem.txt", "T\x81r\r\n\x1A");
    CMainFrame& frame = Start({oem, "-o", "-m", "K"});
    EXPECT_EQ(frame.windowTitle(), "VUN-View für K");
    EXPECT_EQ(Shown(), "Tür\n");

    // The dialog offers ANSI although the open window was read as OEM. Accepting it with the same
    // file therefore reads that file again, now as ANSI.
    ui.OnDialog([&](QDialog& dialog) {
        EXPECT_EQ(test::Field<QComboBox>(dialog, "Öffnen als").currentText(), "ANSI");
        test::Field<QLineEdit>(dialog, "fileNameEdit").setText(PathToQString(oem));
        dialog.accept();
    });
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "T\u0081r\n");
    EXPECT_EQ(frame.Views().size(), 1U) << "the old window is replaced";

    // The encoding named in the XML declaration goes before the code page. Read as ANSI, the two
    // UTF-8 bytes of the ü would show as two characters.
    frame.OpenFile(File("lv.x83", "<?xml encoding=\"UTF-8\"?>Tür"));
    EXPECT_TRUE(Shown().endsWith("Tür"));

    for (const fs::path& unreadable : {folder / "missing.txt", folder.Path()}) {
        ui.OnMessage("VUN-View Fehler");
        EXPECT_FALSE(frame.OpenFile(unreadable));
    }
}

TEST_F(ViewerTest, RtfKeepsItsFormattingWhenTheFontChanges) {
    CMainFrame& frame = Start({File("a.txt", "Text")});
    CMvView* text = frame.ActiveView();
    // The name has no .rtf ending, so the viewer must recognise the format by the content. RTF
    // counts font sizes in half points, which makes \fs40 the 20 points expected below.
    frame.OpenFile(File("notrtf", R"({\rtf1 a\line b\par {\b\fs40 fett}})"));
    CMvView* rich = frame.ActiveView();
    EXPECT_EQ(Shown(), "a\nb\nfett");
    EXPECT_FALSE(Command("Schriftart").isEnabled());
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(rich->CaretPosition().line, 3);

    // F6 goes on to the next window, and with two open that is the plain text again.
    Press(Qt::Key_F6);
    ASSERT_EQ(frame.ActiveView(), text);
    ui.OnDialog([](QDialog& dialog) {
        QFont font = dialog.property("currentFont").value<QFont>();
        font.setPointSize(18);
        dialog.setProperty("currentFont", font);
        dialog.accept();
    });
    Command("Schriftart").trigger();
    EXPECT_EQ(text->Text().defaultFont().pointSize(), 18);
    EXPECT_FALSE(text->Text().defaultFont().italic());
    // The ini file holds the size in the way of Windows fonts, as a negative height in pixels: 18
    // points at 96 dots per inch are 18 * 96 / 72 = 24.
    EXPECT_EQ(VunProfileGetInt("VUNView", "Fontsize", 0, Ini()), -24);
    EXPECT_EQ(rich->Selection().charFormat().fontPointSize(), 20);
    EXPECT_EQ(rich->Selection().charFormat().fontWeight(), QFont::Bold);
}

TEST_F(ViewerTest, FindsCopiesAndTellsThePosition) {
    CMainFrame& frame = Start({File("a.txt", "Beton\r\n\r\nB25beton\r\n")});
    // Nothing is selected yet, so there is nothing to copy; a hit of the search becomes the
    // selection.
    EXPECT_FALSE(Command("Kopieren").isEnabled());
    Press(Qt::Key_F, Qt::ControlModifier);
    QDialog& find = *frame.findChild<QDialog*>();
    EXPECT_EQ(test::LayoutFaults(find), std::vector<std::string>());
    test::Type(test::Field(find, "Suchen nach"), "beton");
    test::Click(find, "Weitersuchen");
    test::Click(find, "Weitersuchen");
    EXPECT_TRUE(test::ShownText(*frame.statusBar()).endsWith("Zeile\n3\n    Spalte\n4"))
        << test::ShownText(*frame.statusBar()).toStdString();
    Command("Weitersuchen").trigger();
    Command("Kopieren").trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Beton") << "the search goes on at the top";

    Command("Schließen").trigger();
    // The window is closed by way of the event loop, so the test waits until printing is no longer
    // offered. The search dialog must then be hidden too, as no text is left to search.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Command("Drucken").isEnabled(); }));
    EXPECT_TRUE(frame.Views().empty());
    EXPECT_FALSE(find.isVisible());
}

TEST_F(ViewerTest, AChangedFileIsReadAgainAtTheNextFocus) {
    const fs::path file = File("a.txt", "alt");
    const auto opened = last_write_time(file);
    CMainFrame& frame = Start({file});
    // The file is checked when the view gains the focus, so the focus is taken away and given
    // back. The short wait lets the event loop finish the reading.
    const auto refocus = [&] {
        frame.ActiveView()->Control().clearFocus();
        frame.ActiveView()->Control().setFocus();
        QTest::qWait(5);
    };
    // The new bytes are on disk in both rounds, and only the file's time differs: 3 seconds later
    // still counts as unchanged, 4 seconds later makes the viewer read it again.
    for (const auto& [later, expected] : {std::pair{3s, "alt"}, {4s, "neu"}}) {
        last_write_time(File("a.txt", "neu"), opened + later);
        refocus();
        EXPECT_EQ(Shown(), expected);
    }
    // A file that has vanished leaves the text last read on show.
    remove(file);
    refocus();
    EXPECT_EQ(Shown(), "neu");
}

TEST_F(ViewerTest, AfterASecondExportTheProtocolIsInFrontAndEachFileKeepsItsCodePage) {
    const fs::path exported = File("lv.p83", "alt");
    const MvCmdLineRecord protocol{.ansi = false, .file = File("lv.prt", "f\x81r")};
    CMainFrame& frame = Start({exported});
    const auto handOver = [&] {
        frame.OnHandOver(protocol);
        QTest::qWait(5);
    };
    handOver();
    // The time is set well ahead, past the few seconds that still count as unchanged, so the
    // export is due to be read again.
    last_write_time(File("lv.p83", "T\xFCr"), last_write_time(protocol.file) + 10s);
    handOver();
    EXPECT_EQ(Shown(), "für");

    // F6 brings the export to the front, where it is read again as ANSI, in which FC is ü. The OEM
    // setting of the protocol must not carry over to it.
    Press(Qt::Key_F6);
    QTest::qWait(5);
    EXPECT_EQ(Shown(), "Tür");
}

TEST_F(ViewerTest, ACopyHasTheSameBytesAndNeverReplacesTheOriginal) {
    const fs::path file = File("a.txt", "T\x81r\r\n");
    CMainFrame& frame = Start({file, "-o"});
    ui.OnFileDialog(folder / "b.txt");
    Command("Kopie speichern unter").trigger();
    // The copy must have the bytes of the file, not the shown text encoded anew: 81 stays 81, and
    // \r\n stays as it is.
    EXPECT_EQ(test::ReadFile(folder / "b.txt"), "T\x81r\r\n");

    // The link has another name but leads to the open file. Comparing names alone would let the
    // copy overwrite its own source.
    create_symlink(file, folder / "link.txt");
    ui.OnMessage("Orginaldatei");
    EXPECT_FALSE(frame.ActiveView()->Document().SaveCopy(folder / "link.txt"));
}

TEST_F(ViewerTest, AFormFeedBeginsAPrintedPage) {
    // The text has three form feeds but gives three pages, not four: eins, zwei and drei. The last
    // form feed has nothing behind it and begins no empty page. The /Count entry in the PDF holds
    // the number of pages.
    CMainFrame& frame = Start({File("a.txt", "eins\r\n\fzwei\fdrei\r\n\f")});
    QPrinter printer;
    printer.setOutputFileName(PathToQString(folder / "a.pdf"));
    MvPrinting::PrintOn(printer, frame.ActiveView()->Text());
    EXPECT_NE(test::ReadFile(folder / "a.pdf").find("/Count 3\n"), std::string::npos);
}

TEST_F(ViewerTest, ASecondStartHandsOverToTheViewerWithItsSuffix) {
    CMainFrame& frame = Start({"-m", "K"});
    File("Küche \"1\".txt", "T\x81r");
    // With another suffix the second viewer does not hand over to this one, and -q makes it end by
    // itself.
    StartAgain({"Küche \"1\".txt", "-m", "andere", "-q"});
    EXPECT_TRUE(frame.Views().empty());

    // The blank, the umlaut and the quotes in the name must survive the way to the running viewer,
    // and -o must come along, or the byte 81 would not show as ü.
    StartAgain({"Küche \"1\".txt", "-o", "-m", "K"});
    ASSERT_EQ(frame.Views().size(), 1U);
    EXPECT_EQ(Shown(), "Tür");

    // The new width must be found in the ini file after the viewer was told to quit.
    frame.resize(640, 400);
    StartAgain({"-m", "K", "-q"});
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(VunProfileGetInt("VUNView", "WinSizeWidth", 0, Ini()), 640);
}

TEST_F(ViewerTest, TheFirstWindowShowsTheTotalsOfAProtocol) {
    // A line of 94 characters must fit beside the vertical scroll bar that 200 line breaks call
    // for. A maximum of 0 means that there is nothing to scroll sideways.
    CMainFrame& frame = Start({File("lv.prt", std::string(94, '9') + std::string(200, '\n'))});
    EXPECT_EQ(frame.ActiveView()->Control().horizontalScrollBar()->maximum(), 0);
}

TEST_F(ViewerTest, APlacementThatCannotBeSeenFallsBack) {
    const CMvSettings settings(Ini());
    // The fallback is fetched before a placement is written, while the ini file has none.
    const QRect fallback = settings.GetWindowRect({0, 0, 1000, 800});
    // The area is 1000 wide and 800 high. A window only 40 wide is refused; a left edge at 999 is
    // still inside and kept, one at 1001 is outside and refused.
    const std::pair<QRect, bool> cases[] = {{{10, 20, 300, 200}, true},
                                            {{10, 20, 40, 200}, false},
                                            {{999, 0, 300, 200}, true},
                                            {{1001, 0, 300, 200}, false}};
    for (const auto& [rect, kept] : cases) {
        settings.WriteWindowRect(rect);
        EXPECT_EQ(settings.GetWindowRect({0, 0, 1000, 800}), kept ? rect : fallback) << rect.left();
    }
}

TEST_F(ViewerTest, MailGoesToTheInstallationsAddressOrIsNotOffered) {
    // The script notes its arguments, each closed by a bar, and ends with 4 to report a failure.
    const fs::path mailer = File("xdg-email", "#!/bin/sh\nprintf '%s|' \"$@\" >\"$0.arguments\"\nexit 4\n");
    permissions(mailer, fs::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // The guard restores PATH even when an ASSERT leaves the test early.
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
    // PATH holds nothing but the test's folder, so no other xdg-email can be found. The script
    // needs no other program, since printf is built into the shell.
    qputenv("PATH", folder.Path().c_str());

    const fs::path file = File("a b.txt", "x");
    Start({file});
    // No address is set yet, so the command is hidden. It is written next, and a new start picks
    // it up.
    EXPECT_FALSE(Command("Senden an VUN").isVisible());
    VunProfilePutString("Hersteller", "Mail", "hilfe@x.example", app.GetProgramDir() / "VunKavro.ini");
    app.ExitInstance();

    Start({file});
    ui.OnMessage("ist fehlgeschlagen");
    Command("Senden an VUN").trigger();
    // The exit status of the mailer arrives later, through the event loop, so the message cannot
    // be expected right after the command.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.AllDialogsSeen(); }));
    EXPECT_EQ(test::ReadFile(folder / "xdg-email.arguments"),
              "--utf8|--subject|Datei aus VUN-View|--attach|" + file.native() + "|mailto:hilfe@x.example|");
}

}  // namespace
