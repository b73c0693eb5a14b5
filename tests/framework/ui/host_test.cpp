/*
 * Runs the Qt side of the host services: message boxes, long operations, the clipboard, fonts and
 * icons. A box blocks its caller until it is closed, so the handler that answers it is given to
 * ui.OnDialog before the call that opens it. The tests of long operations post events first and
 * then let the host work through the queue, to see which of them get to the window. The clipboard
 * tests go through the application's clipboard, except for the splitting of text, which is
 * attached directly.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "base/messages.h"
#include "framework/message.h"
#include "framework/ui/clipboard.h"
#include "framework/ui/font.h"
#include "framework/ui/icons.h"
#include "platform/host/progress.h"
#include "platform/os/code_page.h"
#include "support/folders.h"
#include "support/ui/ui_test.h"

namespace {

using QtHostTest = test::UiTest;

// The event is posted, not sent, so it waits in the queue until something processes events. The
// queue takes ownership of it, which is why nothing deletes it here.
void PostKey(QWidget& window, Qt::Key key) {
    QApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, key, {}));
}

// The handlers run while the box is open. Enter on the question gives the answer false, and so
// does Esc on the warning, yet the tick set before Esc is still reported by DoNotShowAgain.
TEST_F(QtHostTest, BoxesAreGermanAndShowTagsAsText) {
    ui.OnDialog([](QDialog& box) {
        EXPECT_EQ(test::Field<QLabel>(box, "qt_msgbox_label").textFormat(), Qt::PlainText);
        test::Click(box, "Abbrechen");
    });
    EXPECT_EQ(VunMsgYesNoCancel(Msg::Verbatim, "<img src=x>"), YesNoCancel::Cancel);

    ui.OnDialog([](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_FALSE(CVunQuestion("Wirklich?", false).Ask());

    ui.OnDialog([](QDialog& box) {
        test::Click(box, "Diese Warnung nicht mehr anzeigen.");
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    CVunMessageEx warning("Achtung", MessageIcon::Information);
    EXPECT_FALSE(warning.DoModal());
    EXPECT_TRUE(warning.DoNotShowAgain());
}

// The box about a missing component points to a page: its address is a link, and every other character stays text.
TEST_F(QtHostTest, AnAddressInABoxIsALinkAndTheRestStaysText) {
    ui.OnDialog([](QDialog& box) {
        const auto& label = test::Field<QLabel>(box, "qt_msgbox_label");
        EXPECT_EQ(label.textFormat(), Qt::RichText);
        EXPECT_TRUE(label.textInteractionFlags() & Qt::LinksAccessibleByMouse);
        // The pre-wrap style keeps the line break and the two blanks, which rich text would
        // otherwise fold into one. The & is escaped in the link target and in the visible address
        // alike, and the full stop after each address stays outside its link.
        EXPECT_EQ(label.text(),
                  "<span style=\"white-space:pre-wrap\">&lt;b&gt;Hilfe&lt;/b&gt;\n  unter "
                  "<a href=\"file:///opt/vun/Hilfe%20A&amp;B.html#dbd\">file:///opt/vun/"
                  "Hilfe%20A&amp;B.html#dbd</a>. Kontakt: <a href=\"mailto:dbd@vun.example\">"
                  "mailto:dbd@vun.example</a></span>");
        test::Click(box, "OK");
    });
    VunMsgBox("<b>Hilfe</b>\n  unter file:///opt/vun/Hilfe%20A&B.html#dbd. Kontakt: mailto:dbd@vun.example", "Meldung",
              {MessageIcon::Information});
}

TEST_F(QtHostTest, ALongOperationSeesEscButLetsNoCommandIn) {
    struct Window : QMainWindow {
        int keys = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    } window;
    // The progress bar is looked for inside this window, so it has to be the host's main window
    // before the operation starts.
    ui.Host().SetMainWindow(&window);
    window.statusBar()->showMessage("Bereit");
    test::Show(window);
    bool timerFired = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.callOnTimeout([&] { timerFired = true; });
    {
        Progress progress("Lesen");
        progress.SetPos(40);
        timer.start(0);
        // F9 and the close request are queued ahead of Esc, so they have had their turn by the
        // time Esc is noticed.
        PostKey(window, Qt::Key_F9);
        QApplication::postEvent(window.windowHandle(), new QCloseEvent);
        PostKey(window, Qt::Key_Escape);
        // The loop needs no body, as the call in its condition is what lets the host see the
        // queued keys.
        while (!CurrentHost().EscapePressed()) {
        }
        // The bar does not have to be there at once. Esc was reported by the loop before and must
        // not be reported a second time while this one waits.
        while (!window.findChild<QProgressBar*>()) {
            EXPECT_FALSE(CurrentHost().EscapePressed());
        }
        // The position was set before the bar was seen and has to show on it all the same.
        EXPECT_EQ(window.findChild<QProgressBar*>()->value(), 40);
        EXPECT_EQ(window.keys, 0);
        EXPECT_FALSE(timerFired);
        EXPECT_TRUE(window.isVisible());
    }
    // The end of the block ends the operation, which takes the bar away and brings back the
    // earlier status text.
    EXPECT_EQ(window.findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(window.statusBar()->currentMessage(), "Bereit");
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; })) << "a timer is put off, not lost";
}

TEST_F(QtHostTest, ShowsTheWindowsAtOnceInsideAnOperationButLetsNoCommandIn) {
    struct Window : QMainWindow {
        int keys = 0;
        int paints = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
        void paintEvent(QPaintEvent*) override { ++paints; }
    } window;
    test::Show(window);
    const Progress progress("Lesen");
    // This only schedules a paint, so a higher count right after ShowWindowsNow proves that the
    // painting happened inside that call. The Progress lives to the end of the test, so the checks
    // still run within the operation.
    window.update();
    PostKey(window, Qt::Key_F9);
    QApplication::postEvent(window.windowHandle(), new QCloseEvent);
    const int paintsBefore = window.paints;
    ShowWindowsNow();
    EXPECT_GT(window.paints, paintsBefore);
    EXPECT_EQ(window.keys, 0);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(QtHostTest, ClipboardCarriesTextAndRtfSideBySide) {
    // The second write passes true and leaves the text of the first in place. Other programs get
    // the text with plain line feeds, while ReadClipboard gives back \r\n and the ANSI bytes.
    ui.Host().WriteClipboard(ClipboardFormat::Text, "5 m² à 3 €\r\nx"_ansi, false);
    ui.Host().WriteClipboard(ClipboardFormat::RichText, "{\\rtf1 x}", true);
    EXPECT_EQ(QApplication::clipboard()->text(), "5 m² à 3 €\nx");
    EXPECT_EQ(ui.Host().ReadClipboard(ClipboardFormat::Text), "5 m² à 3 €\r\nx"_ansi);
    EXPECT_EQ(ui.Host().ReadClipboard(ClipboardFormat::RichText), "{\\rtf1 x}");

    // Setting a new text replaces the whole content, so the rich text is gone and opening it below
    // ends in the announced message.
    QApplication::clipboard()->setText("ä");
    CVunClipboardText text(CVunClipboardText::CodePage::Oem, true);
    ASSERT_TRUE(text.Open());
    EXPECT_EQ(*text.ReadLine(), "\x84");
    ui.OnMessage("nicht bereitgestellt");
    EXPECT_FALSE(CVunClipboard(true).Open(ClipboardFormat::RichText));
}

TEST(ClipboardText, SplitsLinesAndCells) {
    // The tab fills up to column 8, so "a" is followed by seven blanks. A form feed starts a new
    // line and stays at its front. \x1A and a zero byte end the text, and the explicit length 3
    // carries the zero byte into the view. A closing line feed adds no empty line: two of them
    // give two lines, not three.
    const std::pair<std::string_view, std::vector<chain>> cases[] = {{"a\tb\r\nc\x1A", {"a       b", "c"}},
                                                                     {"x\fy", {"x", "\fy"}},
                                                                     {"\n\n", {"", ""}},
                                                                     {{"a\0b", 3}, {"a"}},
                                                                     {"", {}}};
    for (const auto& [input, expected] : cases) {
        CVunClipboardText text(CVunClipboardText::CodePage::Ansi, false);
        text.Attach(input);
        EXPECT_EQ(text.GetLineCount(), std::ssize(expected));
        std::vector<chain> lines;
        while (const chain* line = text.ReadLine()) {
            lines.push_back(*line);
        }
        EXPECT_EQ(lines, expected);
    }

    CVunClipboardTabText cells(CVunClipboardText::CodePage::Ansi, false);
    cells.Attach("a\t\tc\n1\t2\t3\n");
    EXPECT_EQ(cells.GetColumnCount(), 3);
    // GetCell answers for the line read last; a cell beyond its end is empty.
    cells.ReadLine();
    EXPECT_EQ(cells.GetCell(2), "c");
    EXPECT_EQ(cells.GetCell(5), "");
    // Lines of two cells and one cell form no table, which shows as a column count of 0.
    cells.Attach("a\tb\nc");
    EXPECT_EQ(cells.GetColumnCount(), 0);
}

TEST_F(QtHostTest, AFontKeepsItsTextAndItsFixedPitch) {
    CVunFont font;
    // The shorter form with five values is accepted, and GetText writes all seven. The face does
    // not exist, but its name is kept for the text, while the font really used must still give "i"
    // and "W" the same width.
    font.CreateFromText("\"No Such Face\" 8 700 34 1", true);
    EXPECT_EQ(font.GetText(), "\"No Such Face\" 8 700 33 1 0 0");
    const QFontMetrics metrics(font.Font());
    EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W'));
    EXPECT_TRUE(CVunFont(font.Font()).GetText().View().ends_with("\" 8 700 49 1 0 0"));
}

TEST_F(QtHostTest, AnIconIsGreyWhenDisabledWhicheverModeIsDrawnFirst) {
    // Fully transparent pixels are passed over, since their colour is not seen.
    const auto isGrey = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > 0 && (pixel.red() != pixel.green() || pixel.green() != pixel.blue())) {
                    return false;
                }
            }
        }
        return true;
    };
    for (const bool disabledFirst : {false, true}) {
        // Each round needs a new icon, or pixmaps drawn in the first order could serve the second.
        const QIcon icon = VunIcon("marker", Qt::red, "OZ");
        const auto draw = [&](QIcon::Mode mode) { return icon.pixmap(24, mode).toImage(); };
        // An empty image has no pixels and would pass as grey, so in the other order the last
        // check draws the disabled picture itself.
        const QImage disabled = disabledFirst ? draw(QIcon::Disabled) : QImage();
        const QImage normal = draw(QIcon::Normal);
        EXPECT_FALSE(isGrey(normal)) << disabledFirst;
        EXPECT_TRUE(isGrey(disabledFirst ? disabled : draw(QIcon::Disabled))) << disabledFirst;
    }
}

TEST_F(QtHostTest, EveryIconDrawsSomething) {
    // The names come from the folder, so a new icon file is tested without a change here.
    for (const auto& file : std::filesystem::directory_iterator(test::SourcePath("src/framework/ui/icons"))) {
        const QImage image = VunIcon(file.path().stem().native()).pixmap(24).toImage();
        // The copy keeps size and format, so the two images can differ only in what was drawn.
        QImage blank = image;
        blank.fill(Qt::transparent);
        EXPECT_NE(image, blank) << file;
    }
}

}  // namespace
