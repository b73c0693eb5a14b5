// The document and its file: opening, appending, saving and closing.
#include <algorithm>

#include "base/files/file.h"
#include "base/files/file_system.h"
#include "base/messages.h"
#include "formatdb/lines/line_blocks.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/safe_file.h"
#include "workbench/application/scan_app.h"
#include "workbench/application/scan_window.h"
#include "workbench/document/companion_file.h"
#include "workbench/document/document_texts.h"
#include "workbench/document/file_time.h"
#include "workbench/document/scan_doc.h"
#include "workbench/document/text_loader.h"
#include "workbench/document/text_saver.h"

namespace fs = std::filesystem;

namespace {

// Without the dot, as replace_extension puts it in.
constexpr std::string_view kTextExtension = "txt";

}  // namespace

bool CScanDoc::IsClipboardName(const fs::path& path) {
    // The whole path is compared, not just its last part. The same test decides in OpenFile,
    // LoadFile and LoadTextFile, so the clipboard can pass through all of them as a path.
    return path == PathFromAnsi(VunResText(FileMsg::ClipboardName));
}

chain CScanDoc::GetTitle() const {
    return m_path.empty() ? chain(DocMsg::Untitled) : chain(PathForDisplay(m_path.filename()));
}

// Silent, so that a read-only folder fails no run.
void CScanDoc::KeepFormatBesideText() {
    if (!m_path.empty() && !m_docType.IsImported() && !m_format.IsEmpty()) {
        os::WriteFileIfMissing(CompanionPath(m_path), CompanionWriter(m_format.Record()).Finish());
    }
}

ImportRefusal CScanDoc::GetImportRefusal() const {
    return m_readAsText.empty() ? ImportRefusal{} : m_app.Importers().ExplainRefusal(m_readAsText);
}

void CScanDoc::DeleteContents() {
    if (ScanExporter* exporter = m_app.Exporter()) {
        exporter->OnDeleteContents();
    }
    // Has to come before the resets below: it reads m_path, m_docType and m_format, and with an
    // empty path it would write nothing.
    KeepFormatBesideText();
    m_readAsText.clear();
    m_format.Reset(false);
    CloseStore();
    OpenStore();

    m_path.clear();
    m_docType = {};
    m_fileTime.reset();
    m_modified = false;
    m_lvObjects.Clear();
    m_placeholderUnits = false;
    // The LV name of the last import stays for the next export, as the LV texts that go with it do not.
    m_identification = {.lvName = std::move(m_identification.lvName)};
    m_exportedWithDriver = false;
    m_exportFilePath = m_proposedExportFilePath;

    // Observers are told only after all fields are reset, so a callback that queries the document
    // finds it empty and without a path.
    Notify(&ScanDocObserver::OnContentsDeleted);
    Notify(&ScanDocObserver::OnFormatChanged);
    UpdateAllViews();
    Notify(&ScanDocObserver::OnStateChanged);
}

// The path is a copy because a reload passes m_path, which is emptied here.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
bool CScanDoc::OpenFile(fs::path path, CScanDocType type) {
    // The old contents go before the new file is tried, so a failed open leaves an empty document.
    // Nothing here asks about unsaved changes; that is up to the caller.
    DeleteContents();
    // Only the user's choice is carried over. LoadFile fills in the rest from what it finds.
    m_docType = {.selected = type.selected};
    const bool isClipboard = IsClipboardName(path);
    // Taken before the file is read, so that a change meanwhile is noticed.
    const auto fileTime = LastWriteTime(path);
    // A load that fails midway may have appended lines already, hence the second DeleteContents.
    // As m_path is still empty at this point, that call writes no companion file.
    if (!LoadFile(path, m_docType)) {
        DeleteContents();
        m_app.ResetBatchMode();
        return false;
    }
    // Clipboard contents get no path and count as modified, so that Save asks for a name and
    // SaveModified asks before they are lost.
    m_path = isClipboard ? fs::path() : os::AbsolutePath(path);
    m_fileTime = fileTime;
    m_modified = isClipboard;
    Notify(&ScanDocObserver::OnStateChanged);
    return true;
}

bool CScanDoc::LoadFile(const fs::path& path, CScanDocType& type) {
    const WaitCursor wait;
    // The readers append to the store directly, so the document's own lines are flushed before and
    // reloaded after, even when the load fails.
    FlushLines();
    const bool isClipboard = IsClipboardName(path);
    // Only tests that the file can be opened, before a driver is chosen; the readers open it again
    // themselves.
    if (!isClipboard && !VunFileOpen(path, FileOpen::Read)) {
        return false;
    }
    // Stays empty for a file, or when the program has no RTF reader. Clipboard contents are then
    // read as plain text by LoadTextFile.
    const std::optional<std::string> rtf =
        isClipboard && m_app.Parts().readRtf ? CurrentHost().ReadClipboard(ClipboardFormat::RichText) : std::nullopt;
    if (std::error_code error; !isClipboard) {
        const std::uintmax_t size = fs::file_size(path, error);
        LineBlocks::ExpectLinesOfFile(error ? 0 : size);
    }

    bool loaded = false;
    if (rtf) {
        loaded = LoadClipboardRtf(*this, *rtf);
    } else if (ScanImporter* driver = isClipboard ? nullptr : type.GetImportDriver(m_app.Importers(), path)) {
        loaded = driver->Run(*this, path, type.selected);
        if (loaded) {
            type.SetFromDriver(*driver);
        }
    } else {
        // The window simply shows such a file; a batch run has to say why it cannot convert it.
        if (!isClipboard && type.selected == DocTypeCode::Auto && m_app.GetBatchMode() != BatchMode::Interactive) {
            // Only the path is kept; GetImportRefusal asks the drivers for the reason when
            // somebody wants it.
            m_readAsText = path;
        }
        loaded = LoadTextFile(*this, path, type);
    }
    ReloadLines();
    return loaded;
}

// The type is a copy, so whatever the load learns about the appended file leaves m_docType alone.
bool CScanDoc::AppendFile(const fs::path& path, CScanDocType type) {
    const int linesBefore = GetLineCount();
    const bool loaded = LoadFile(path, type);
    // Lines are counted because a load that fails halfway keeps what it has appended, and the
    // document is then modified in spite of the false result.
    if (GetLineCount() != linesBefore) {
        SetModifiedFlag();
    }
    return loaded;
}

bool CScanDoc::AppendFiles(std::span<const fs::path> paths, CScanDocType type) {
    // Stops at the first file that fails; the files before it stay appended. An empty list gives
    // true.
    return std::ranges::all_of(paths, [&](const fs::path& path) { return AppendFile(path, type); });
}

bool CScanDoc::OpenClipboard() {
    return AppendFile(PathFromAnsi(VunResText(FileMsg::ClipboardName)), {.selected = DocTypeCode::Text});
}

bool CScanDoc::Save() {
    // After an import m_path names the source file, which a plain save would overwrite with text.
    return m_path.empty() || m_docType.IsImported() ? SaveAs() : SaveTo(m_path);
}

fs::path CScanDoc::ProposedSavePath() const {
    fs::path path = m_path.empty() ? PathFromAnsi(GetTitle()) : m_path;
    // An imported "offer.d83" is proposed as "offer.txt" in the same folder, while a text file
    // keeps its name and extension.
    return m_path.empty() || m_docType.IsImported() ? path.replace_extension(kTextExtension) : path;
}

bool CScanDoc::SaveAs() {
    ScanWindow* window = m_app.Parts().window;
    const SaveTarget proposal{ProposedSavePath(), CScanDocType::TypeCodeByIndex(m_docType.GetSaveFilterIndex(), true)};
    // Without a window nobody can be asked, and the save ends with false.
    const std::optional<SaveTarget> target = window ? window->AskSaveTarget(proposal) : std::nullopt;
    return target && SaveTo(target->path, target->type);
}

bool CScanDoc::SaveTo(const fs::path& path, DocTypeCode type) {
    const WaitCursor wait;
    const unsigned writeFlags = CScanDocType{.current = m_docType.current, .saveAs = type}.GetWriteFlags();
    // SaveTextFile reads from the store, so pending lines must get there first. On failure the
    // path, type, time and modified flag stay as they were.
    if (!FlushLines() || !SaveTextFile(*this, path, writeFlags)) {
        return false;
    }
    // A document opened with Auto and written with AnsiToOem ends up with current Oem and selected
    // Text.
    const DocTypeCode written = writeFlags == LineFlags::AnsiToOem ? DocTypeCode::Oem : DocTypeCode::Ansi;
    // Should the file be read again, it is a text in this character set, whatever it was opened as.
    m_docType = {.current = written, .selected = m_docType.selected == written ? written : DocTypeCode::Text};
    m_path = os::AbsolutePath(path);
    // Read after the write, or CheckFileChanged would take this save for a change from outside.
    m_fileTime = LastWriteTime(m_path);
    m_modified = false;
    m_app.GetRecentFiles().Add(m_path);
    Notify(&ScanDocObserver::OnStateChanged);
    return true;
}

// True means that the caller may discard the contents. A cancelled question or a failed save gives
// false.
bool CScanDoc::SaveModified() {
    if (!m_format.AskSave()) {
        return false;
    }
    if (!IsModified()) {
        return true;
    }
    const YesNoCancel answer = VunMsgYesNoCancel(DocMsg::SaveChanges, GetTitle());
    return answer == YesNoCancel::Yes ? Save() : answer == YesNoCancel::No;
}

void CScanDoc::CheckFileChanged() {
    if (!m_fileTime || !IsIdle()) {
        return;
    }
    const auto fileTime = LastWriteTime(m_path);
    // The new time is stored at once, so a change is reported once even if the user declines to
    // reload. When no time can be read, the old one is kept for the next check.
    if (!fileTime || std::exchange(m_fileTime, fileTime) == fileTime) {
        return;
    }
    if (IsModified()) {
        VunMsgOk(DocMsg::ChangedByBoth);
    } else if (VunMsgYesNo(DocMsg::ReloadChangedFile) && m_format.AskSave()) {
        OpenFile(m_path, m_docType);
    }
}
