// The started application with its real main window, for tests that link workbench_ui.
#pragma once

#include <QAction>
#include <QStatusBar>

#include "support/started_app.h"
#include "support/ui/ui_test.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/frame/main_window.h"
#include "workbench/ui/view/scan_text_view.h"

namespace test {

struct StartedWindow {
    explicit StartedWindow(ScanAppParts parts = {}, MainWindow::Extender extend = {},
                           const CommandLine& commandLine = {})
        : window(ui.Host(), std::move(extend)), app((parts.window = &window, std::move(parts))) {
        if (!app.InitInstance(commandLine)) {
            throw std::runtime_error("the application did not start");
        }
        Show(Frame());
    }
    ~StartedWindow() { app.ExitInstance(); }

    CScanDoc& Doc() const { return app.GetScanDoc(); }
    CScanMainFrame& Frame() const { return window.Frame(); }
    CScanTextView& View() const { return Frame().View(); }
    QString Status() const { return Frame().statusBar()->currentMessage(); }

    // Writes the bytes to a file of that name in `folder` and opens it, dropping any changes.
    bool Open(std::string_view bytes, const std::filesystem::path& name = "lv.txt") {
        return Doc().OpenFile(WriteFile(folder / name, bytes), {});
    }
    std::string Text() const { return DocumentText(Doc()); }

    bool IsEnabled(Command command) const {
        Frame().UpdateCommands();
        return Frame().Action(command).isEnabled();
    }
    // As if chosen from the menu; a disabled command fails the test.
    void Run(Command command) const {
        ASSERT_TRUE(IsEnabled(command)) << Frame().Action(command).text().toStdString();
        Frame().Action(command).trigger();
    }

    // The modeless dialog of that title, whose layout is checked. Throws when it is not open.
    QDialog& OpenDialog(const QString& title) const {
        for (QDialog* dialog : Frame().findChildren<QDialog*>()) {
            if (dialog->isVisible() && dialog->windowTitle() == title) {
                Show(*dialog);
                EXPECT_EQ(LayoutFaults(*dialog), std::vector<std::string>());
                return *dialog;
            }
        }
        throw std::runtime_error("no dialog \"" + title.toStdString() + '"');
    }

    // In View().viewport(): just inside the left edge of the cell, at half its height.
    QPoint PointAt(int column, int line) const {
        const ScanViewGeometry view = View().Geometry();
        return {(column - view.firstColumn) * view.charWidth + 1,
                (line - view.firstLine) * view.lineHeight + view.lineHeight / 2};
    }

    // Chooses the marker and drags over the columns, down to `lastLine` if that is given.
    void Mark(Command marker, ColumnRange columns, int line, int lastLine = 0) const {
        Run(marker);
        View().ScrollTo(1, line - 4);
        const QPoint end = PointAt(columns.last + 1, std::max(line, lastLine));
        QTest::mousePress(View().viewport(), Qt::LeftButton, {}, PointAt(columns.first, line));
        QTest::mouseMove(View().viewport(), end);
        QTest::mouseRelease(View().viewport(), Qt::LeftButton, {}, end);
    }

    UiSession ui;
    TempDir folder;
    MainWindow window;
    CScanApp app;
};

}  // namespace test
