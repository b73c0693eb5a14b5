/*
 * Registers the commands that create, open, append, save and edit documents, fills the list of
 * recent files, and accepts dropped files. Opening and dropping share one pattern: the first file
 * becomes the document, and the others are appended only if that succeeded. The handlers outlive
 * the registering function and hold references to the frame and its document, so both must outlive
 * the commands.
 */
#include "workbench/ui/commands/file_commands.h"

#include <QMenu>
#include <span>

#include "base/messages.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/windows.h"
#include "platform/os/code_page.h"
#include "workbench/application/external_programs.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"
#include "workbench/ui/commands/file_dialogs.h"
#include "workbench/ui/frame/frame_texts.h"
#include "workbench/ui/frame/main_frame.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxRecentFileWidth = 520;

// Compares the whole extension without regard to case: "a.DOC" matches, "a.docx" does not.
bool IsOfficeFile(const fs::path& file) {
    const std::string extension = file.extension();
    return EqualsNoCase(extension, ".doc") || EqualsNoCase(extension, ".xls");
}

// An empty path when there are no recent files; the open dialog then starts in the documents
// folder.
fs::path LatestFile(const CScanApp& app) {
    const std::vector<fs::path> files = app.GetRecentFiles().List();
    return files.empty() ? fs::path() : files.front();
}

void OnFileOpen(CScanMainFrame& frame) {
    CKavroOpenFileDialog dialog(UiText(FrameMsg::OpenTitle), LatestFile(frame.App()), &frame);
    if (!dialog.DoModal()) {
        return;
    }
    const std::vector<fs::path> files = dialog.GetPathNames();
    if (IsOfficeFile(files.front()) && !VunMsgYesNo(FrameMsg::OfficeFile)) {
        return;
    }
    // Set before the opening, because OpenDocumentFile() is given only the path.
    frame.App().DocType() = dialog.GetDocType();
    if (frame.App().OpenDocumentFile(files.front())) {
        // With three files chosen, the second and third are appended; with one, the span is empty.
        frame.Document().AppendFiles(std::span(files).subspan(1), dialog.GetDocType());
    }
}

void OnFileAppend(CScanMainFrame& frame) {
    CKavroOpenFileDialog dialog(UiText(FrameMsg::AppendTitle), LatestFile(frame.App()), &frame);
    if (dialog.DoModal()) {
        frame.Document().AppendFiles(dialog.GetPathNames(), dialog.GetDocType());
    }
}

void OnFileEdit(CScanDoc& document) {
    // The order matters: pending lines are flushed before the document is saved, and the path is
    // looked at last. The editor is not started if a step fails or the document has no path.
    if (document.FlushLines() && document.SaveModified() && !document.GetPathName().empty()) {
        StartFileEditor(document.App(), document.GetPathName(), document.GetDocType().current);
    }
}

void OnDropFiles(CScanMainFrame& frame, std::span<const fs::path> files) {
    if (!files.empty() && frame.Document().IsIdle() && frame.App().OpenDocumentFile(files.front())) {
        for (const fs::path& file : files.subspan(1)) {
            frame.Document().AppendFile(file);
        }
    }
}

void OnRecentFile(CScanApp& app, const fs::path& file) {
    // A file that exists but failed to open stays in the list. The overload with an error code
    // does not throw; if the query itself fails, the file counts as absent.
    if (std::error_code error; !app.OpenDocumentFile(file) && !fs::exists(file, error)) {
        app.GetRecentFiles().Remove(file);
    }
}

void FillRecentFiles(QMenu& menu, CScanMainFrame& frame) {
    menu.clear();
    int number = 0;
    for (const fs::path& file : frame.App().GetRecentFiles().List()) {
        QString label = QString::number(++number);
        // Puts the mnemonic on the last digit: 1 becomes "&1" and 12 becomes "1&2".
        label.insert(label.size() - 1, '&');
        QString name = menu.fontMetrics().elidedText(PathToQString(file), Qt::ElideMiddle, kMaxRecentFileWidth);
        // Ampersands are doubled so that a menu shows them instead of taking them as mnemonics:
        // "R&D" becomes "R&&D". This follows the eliding, which could otherwise split a pair. The
        // action keeps its own copy of the path, as it outlives the loop.
        menu.addAction(label + "  " + name.replace("&", "&&"), &frame,
                       [&frame, file] { frame.RunCommand([&] { OnRecentFile(frame.App(), file); }); });
    }
}

// The list is read whenever "Datei" opens, since programs that run side by side share it.
void AddRecentFiles(CScanMainFrame& frame) {
    auto* menu = new QMenu(&frame);
    QAction& action = frame.Action(Command::RecentFiles);
    action.setMenu(menu);
    frame.AddCommands({{Command::RecentFiles, Needs::Idle, {}, [menu] { return !menu->isEmpty(); }}});
    // Fills the submenu when the menu that holds it opens, because an empty one is disabled and
    // could not be opened to fill itself. The action must already be in its menus here. The
    // commands are updated after the filling, since their condition asks whether the menu is
    // empty.
    for (QObject* holder : action.associatedObjects()) {
        QObject::connect(qobject_cast<QMenu*>(holder), &QMenu::aboutToShow, menu, [menu, &frame] {
            FillRecentFiles(*menu, frame);
            frame.UpdateCommands();
        });
    }
}

}  // namespace

void AddFileCommands(CScanMainFrame& frame) {
    CScanDoc& document = frame.Document();
    frame.AddCommands({
        {Command::FileNew, Needs::Idle, [&] { frame.App().NewDocument(); }},
        {Command::FileOpen, Needs::Idle, [&] { OnFileOpen(frame); }},
        {Command::FileAppend, Needs::ContentAndIdle, [&] { OnFileAppend(frame); }},
        {Command::FileSave, Needs::ContentAndIdle, [&] { document.Save(); }, [&] { return document.IsModified(); }},
        {Command::FileSaveAs, Needs::ContentAndIdle, [&] { document.SaveAs(); }},
        {Command::FileEdit, Needs::ContentAndIdle, [&] { OnFileEdit(document); }},
        {Command::Exit, Needs::Idle, [&] { frame.close(); }, [&] { return frame.MayClose(); }},
    });
    AddRecentFiles(frame);
    VunDropInit(
        frame, [&](const std::vector<fs::path>& files) { frame.RunCommand([&] { OnDropFiles(frame, files); }); },
        [&] { return document.IsIdle(); });
}
