// The main window with the export and the real GAEB drivers, and a user who works it.
#pragma once

#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "export/exporter.h"
#include "export/ui/export_commands.h"
#include "support/ui/started_window.h"
#include "workbench/format/built_in_formats.h"

// Scan loads a text and sets its columns, PressF9 starts the run, and Reaches lets the event loop
// work until the run is in the expected state. Dialogs that block are answered by handlers
// registered beforehand; windows that stay open beside the run are fetched with Modeless.
class ExportWindowFixture : public testing::Test, protected test::StartedWindow {
protected:
    using State = ExportRun::State;
    using StartedWindow::Run;

    static constexpr std::string_view kTender =
        "01           Rohbau\n"
        "01.010       Aushub\n"
        "             5 m\n"
        "01.020       Beton\n"
        "             7 m\n";

    explicit ExportWindowFixture(ScanAppParts parts = {})
        : StartedWindow(WithExporter(std::move(parts)), AddExportCommands) {
        // It notes the code page option and the file that it is to show.
        const auto viewer = test::WriteFile(
            folder / "vunview", "#!/bin/sh\nprintf %s \"$2\" >\"$0.option\"\nprintf %s \"$1\" >\"$0.txt\"\n");
        // The script needs the right to be executed, or it could not be started as the viewer.
        permissions(viewer, std::filesystem::perms::owner_all);
        app.WriteProfilePath("Dateien", "DateiBetrachter", viewer);
    }

    // The OZ stands in the first 12 columns, and all else from column 14 on.
    void Scan(std::string_view text) {
        ASSERT_TRUE(Open(text));
        ScanFormRecord form = DefaultFormat();
        form.ozFirst = 1;
        form.ozLast = 12;
        // Text, quantity and unit share column 14, so the columns alone do not tell "5 m" from a
        // line of text.
        form.textFirst = form.quantityFirst = form.unitFirst = 14;
        form.quantityLast = form.unitLast = 23;
        form.textLast = 70;
        Doc().SetFormatRecord(&form);
    }

    void PressF9() {
        test::Show(Frame());
        QTest::keyClick(&View(), Qt::Key_F9);
    }
    // Returns as soon as the state is seen, at the latest after a minute. It suits states in which
    // the run stays for a while, as a short one can pass between two looks.
    bool Reaches(State state) {
        return QTest::qWaitFor([&] { return run.GetState() == state; }, 60'000);
    }
    // Null while no such window is shown.
    QDialog* Modeless(const QString& title) const {
        for (QDialog* dialog : Frame().findChildren<QDialog*>()) {
            if (dialog->isVisible() && dialog->windowTitle() == title) {
                return dialog;
            }
        }
        return nullptr;
    }
    // The note holds the last file shown. The viewer is a process of its own, so its note has to
    // be awaited.
    bool ViewerShows(const std::filesystem::path& file) const {
        const auto note = folder / "vunview.txt";
        return QTest::qWaitFor([&] { return exists(note) && test::ReadFile(note) == file.native(); }, 60'000);
    }

    // With the keyboard, from the open list.
    static void Choose(QWidget& window, const QString& label, const QString& entryStart) {
        auto& box = test::Field<QComboBox>(window, label);
        const int row = box.findText(entryStart, Qt::MatchStartsWith);
        // findText gives -1 for an unknown entry, which must not reach the model.
        ASSERT_GE(row, 0) << entryStart.toStdString();
        box.showPopup();
        box.view()->setCurrentIndex(box.model()->index(row, 0));
        QTest::keyClick(box.view(), Qt::Key_Enter);
    }
    static QString TextOf(QWidget& window, const QString& label) {
        return test::Field<QLineEdit>(window, label).text();
    }

    // The base class has started the application by now, and run below needs this reference, so
    // the order of the two members matters.
    Exporter& exporter = Exporter::Of(app);
    ExportRun& run = exporter.Run();

private:
    static ScanAppParts WithExporter(ScanAppParts parts) {
        // Set before the base class starts the window, which calls for the exporter then; it
        // replaces one given by the caller.
        parts.makeExporter = [](CScanApp& started) { return std::make_unique<Exporter>(started); };
        return parts;
    }
};
