/*
 * Ties the life of the main window to that of the document. OnDocumentCreated makes the frame,
 * announces it to the host, lets the built-in features and then the extender add their commands,
 * and only then shows it. OnDocumentClosing takes it down again. The remaining calls from the
 * application open dialogs or bring the window forward after a batch run.
 */
#include "workbench/ui/frame/main_window.h"

#include "framework/ui/qt_host.h"
#include "workbench/ui/commands/application_commands.h"
#include "workbench/ui/commands/edit_commands.h"
#include "workbench/ui/commands/file_commands.h"
#include "workbench/ui/commands/file_dialogs.h"
#include "workbench/ui/dbd/dbd_commands.h"
#include "workbench/ui/format/format_commands.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/goto/goto_sheet.h"
#include "workbench/ui/layout/layout_commands.h"
#include "workbench/ui/markers/marker_commands.h"
#include "workbench/ui/replace/replace_command.h"
#include "workbench/ui/setup/data_takeover_dialog.h"
#include "workbench/ui/setup/options_sheet.h"
#include "workbench/ui/spell/spell_command.h"

namespace {

using Feature = void (*)(CScanMainFrame&);

// Called in this order for each new frame. A feature left out here keeps its commands without a
// binding.
constexpr Feature kFeatures[] = {
    AddFileCommands, AddEditCommands,   AddApplicationCommands, AddFormatCommands, AddReplaceCommand,
    AddGotoCommand,  AddMarkerCommands, AddSpellCommand,        AddLayoutCommands, AddDbdCommands,
};

}  // namespace

MainWindow::MainWindow(QtHost& host, Extender extend) : m_host(host), m_extend(std::move(extend)) {}

MainWindow::~MainWindow() = default;

void MainWindow::OnDocumentCreated(CScanDoc& document) {
    m_frame = std::make_unique<CScanMainFrame>(document);
    m_host.SetMainWindow(m_frame.get());
    for (const Feature add : kFeatures) {
        add(*m_frame);
    }
    if (m_extend) {
        m_extend(*m_frame);
    }
    m_frame->ShowAsStored();
    // Building the window is not part of what comes next, as the opening of the file that the command line names.
    m_host.RestartPatience();
}

void MainWindow::OnDocumentClosing() {
    // The host lets go of the window first, so it does not hold a pointer to a destroyed frame.
    // The frame must end here because it refers to the document and removes itself as its
    // observer.
    m_host.SetMainWindow(nullptr);
    m_frame.reset();
}

void MainWindow::OnBatchModeLeft() {
    // Batch mode may end while no document, and so no frame, exists.
    if (m_frame) {
        m_frame->ShowAsStored();
        m_frame->raise();
        m_frame->activateWindow();
    }
}

std::optional<SaveTarget> MainWindow::AskSaveTarget(const SaveTarget& proposal) {
    return RunSaveDialog(proposal);
}

bool MainWindow::RunDataTakeover() {
    return CScanDbConvertDlg(m_frame->App(), m_frame.get()).DoModal();
}

void MainWindow::ShowFileTypeOptions() {
    CKavroOptionsSheet(m_frame.get()).DoModal();
}
