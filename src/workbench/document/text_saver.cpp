/*
 * Builds the text and its companion in memory in one pass over the store, so that both describe
 * the same lines. Files are touched only after that pass is complete: both are written through
 * SafeFile first and then committed, one after the other.
 */
#include "workbench/document/text_saver.h"

#include "base/files/file.h"
#include "base/files/file_system.h"
#include "base/messages.h"
#include "platform/host/progress.h"
#include "platform/os/code_page.h"
#include "platform/os/safe_file.h"
#include "workbench/document/companion_file.h"
#include "workbench/document/document_texts.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"

namespace fs = std::filesystem;

namespace {

// A control character would split or shift the line when it is read again, and its marks would no longer fit.
void AppendLineText(std::string& bytes, const ScanLineRecord& line, bool oem) {
    if (line.pageLine == 1 && line.page != 1) {
        bytes += '\f';
    }
    for (const char c : line.Text()) {
        // Without the cast, characters from 0x80 up, such as umlauts, would be negative where char
        // is signed and would turn into blanks. A tab becomes one blank, so the columns behind it
        // stay.
        const bool isControl = static_cast<unsigned char>(c) < ' ';
        const char shown = isControl ? ' ' : c;
        bytes += oem ? AnsiToOem(shown) : shown;
    }
    bytes += "\r\n";
}

bool WriteBeside(os::SafeFile& file, const fs::path& path, std::string_view bytes) {
    if (!file.Open(path)) {
        return VunFileFailed(FileMsg::CannotCreate, path);
    }
    return file.Write(bytes) || VunFileFailed(FileMsg::CannotWrite, path);
}

bool PutInPlace(os::SafeFile& file, const fs::path& path) {
    return file.Commit(os::Durability::PowerCut) || VunFileFailed(FileMsg::CannotWrite, path);
}

}  // namespace

bool SaveTextFile(CScanDoc& document, const fs::path& path, unsigned writeFlags) {
    // LoadTextFile looks for no companion beside a file with this extension, so the marks would
    // not come back.
    if (HasCompanionExtension(path)) {
        VunMsgError(DocMsg::ReservedExtension, path);
        return false;
    }
    Progress progress(VunResText(DocMsg::Writing));
    progress.SetRange(0, document.GetLineCount());

    std::string text;
    CompanionWriter companion(document.Format().Record());
    int linesWritten = 0;
    for (CScanDbLvIter lines(document.SequentialAccess()); !lines.End(); lines.Next()) {
        // Compared as a whole, not as a bit; any other value writes the characters unconverted.
        // SaveTo repeats this comparison to record the character set, so the two must agree.
        AppendLineText(text, lines.Line(), writeFlags == LineFlags::AnsiToOem);
        companion.WriteLineEntries(lines.Line());
        progress.SetPos(++linesWritten);
    }
    // An iteration that ends early is caught here, before a file is opened, so an existing file is
    // not replaced by a shortened one.
    if (linesWritten != document.GetLineCount()) {
        return false;  // the store has said why
    }

    // The text goes first, so that its companion is never the older of the two.
    const fs::path companionPath = CompanionPath(path);
    os::SafeFile textFile;
    os::SafeFile companionFile;
    // Each step runs only if the one before it succeeded. If the last one fails, the text is
    // already committed and the result is still false.
    return WriteBeside(textFile, path, text) &&
           WriteBeside(companionFile, companionPath, std::move(companion).Finish()) && PutInPlace(textFile, path) &&
           PutInPlace(companionFile, companionPath);
}
