#include "workbench/document/text_loader.h"

#include <algorithm>
#include <cstring>

#include "base/files/file.h"
#include "base/files/file_system.h"
#include "base/messages.h"
#include "base/strings.h"
#include "framework/line_iterator.h"
#include "platform/host/progress.h"
#include "platform/os/file_io.h"
#include "scanline/composed_line.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/companion_file.h"
#include "workbench/document/document_texts.h"
#include "workbench/document/scan_doc.h"

namespace fs = std::filesystem;

namespace {

// Whatever the indent, a wrapped line keeps room for its text.
constexpr std::size_t kMaxIndent = kScanLineColumns - 56;
constexpr int kLinesOfFirstScreen = 100;

// One look at all columns, as most lines are checked.
bool IsUnmarked(const ScanLineRecord& line) {
    static constexpr ScanLineMarks kNoMarks{};
    return std::memcmp(line.marks.data(), kNoMarks.data(), sizeof kNoMarks) == 0;
}

// A form feed or a line feed; most lines hold no control character at all.
std::size_t FindBreak(std::string_view text) {
    std::size_t at = FindControl(text);
    while (at < text.size() && text[at] != '\f' && text[at] != '\n') {
        at = FindControl(text, at + 1);
    }
    return at;
}

// Replaces the text of a record whose text is blank behind its length, blanking only what the old text held.
void ReplaceText(ScanLineRecord& record, std::string_view text) {
    const std::size_t length = std::min(text.size(), record.text.size());
    const auto old = static_cast<std::size_t>(record.textLength);
    std::copy_n(text.data(), length, record.text.begin());
    if (length < old) {
        std::fill(record.text.begin() + static_cast<std::ptrdiff_t>(length),
                  record.text.begin() + static_cast<std::ptrdiff_t>(old), ' ');
    }
    record.textLength = static_cast<std::int32_t>(length);
}

// Turns text into lines of the store. The first one starts a page.
class LineAppender {
public:
    LineAppender(CScanDoc& document, CompanionReader& companion)
        : m_document(document),
          m_companion(companion),
          m_transaction(document.SequentialAccess(), LvtxtMode::ReadAppend) {}

    int LinesWritten() const { return m_linesWritten; }

    // A form feed starts a page. A bare line feed, as a text with mixed line ends has it, starts a line.
    bool Append(std::string_view text) {
        while (true) {
            const std::size_t end = FindBreak(text);
            if (end == text.size()) {
                return AppendWrapped(text);
            }
            const bool isFormFeed = text[end] == '\f';
            if ((end > 0 || !isFormFeed) && !AppendWrapped(text.substr(0, end))) {
                return false;
            }
            m_newPage |= isFormFeed;
            text.remove_prefix(end + 1);
        }
    }

private:
    bool AppendWrapped(std::string_view text) {
        if (text.size() <= kScanLineColumns) {
            return Write(text);
        }
        const std::string_view words = Trimmed(text);
        if (words.empty()) {
            return Write({});
        }
        const std::size_t indent = std::min(text.find_first_not_of(' '), kMaxIndent);
        std::string line;
        for (IterLinesOfChain pieces(words, kScanLineColumns - indent); !pieces.IsEnd(); pieces.Next()) {
            if (!Write(line.assign(indent, ' ').append(pieces.Line()))) {
                return false;
            }
        }
        return true;
    }

    // One record serves every line: a line without marks is stored as composed, one that the companion marked as it
    // stands.
    bool Write(std::string_view text) {
        ScanLineRecord& record = m_line.record;
        ReplaceText(record, text);
        record.lineNo = m_document.GetLineCount() + 1;
        record.page = std::exchange(m_newPage, false) ? ScanLineRecord::kPageRequest : 0;
        record.cacheState = 0;
        const bool amended = m_companion.ApplyLineEntries(m_linesWritten + 1, record);
        const bool marked = amended && !IsUnmarked(record);
        // Recognition leaves an empty line without marks as it is, and the export need not recognise it again.
        if (record.textLength == 0 && !marked) {
            record.cacheState = ScanLineRecord::kStoredRecognized;
        }
        ScanDbLvtxtAccess& store = m_document.SequentialAccess();
        const bool stored = m_transaction && (marked ? store.Append(record) : store.AppendComposed(m_line));
        if (amended) {
            record.ClearMarks();
            record.oldOz.Clear();
        }
        if (!stored) {
            return false;
        }
        if (++m_linesWritten == kLinesOfFirstScreen) {
            m_document.SetFormatRecord();
        }
        return true;
    }

    CScanDoc& m_document;
    CompanionReader& m_companion;
    LvtxtTransaction m_transaction;
    ComposedLine m_line{};
    int m_linesWritten = 0;
    bool m_newPage = true;
};

// Marks that are older than their text may no longer fit it. False when the user cancels.
bool CheckCompanionDate(CompanionReader& companion, const fs::path& companionPath, const fs::path& textPath) {
    if (!companion.HasLineEntries() || VunFileTimeGet(companionPath) >= VunFileTimeGet(textPath)) {
        return true;
    }
    const YesNoCancel answer = VunMsgYesNoCancel(DocMsg::UseOutdatedMarks, textPath.filename());
    // In a read-only folder neither takes effect, and the question comes again.
    std::error_code error;
    if (answer == YesNoCancel::No) {
        companion.DropLineEntries();
        fs::remove(companionPath, error);
    } else if (answer == YesNoCancel::Yes) {
        if (const fs::file_time_type textTime = fs::last_write_time(textPath, error); !error) {
            fs::last_write_time(companionPath, textTime, error);
        }
    }
    return answer != YesNoCancel::Cancel;
}

// The companion's bytes, empty where there is none. One that cannot be read is reported: its marks would be missing.
std::optional<std::string> ReadCompanion(const fs::path& path) {
    // A pipe or a device of that name would never end.
    if (std::error_code error; !fs::is_regular_file(path, error)) {
        return std::string();
    }
    std::optional<std::string> bytes = os::ReadFile(path);
    if (!bytes) {
        VunFileFailed(FileMsg::CannotOpen, path);
    }
    return bytes;
}

bool ReadLines(VunFileHandle& file, unsigned flags, LineAppender& lines, Progress& progress) {
    std::string_view line;
    LineResult result = LineResult::Line;
    while ((result = VunFileStrGet(file, line, flags)) == LineResult::Line) {
        if (!lines.Append(line)) {
            return false;
        }
        progress.SetPos(VunFilePosGet(file));
    }
    return result == LineResult::EndOfFile;
}

}  // namespace

bool LoadTextFile(CScanDoc& document, const fs::path& path, CScanDocType& type) {
    const bool isClipboard = CScanDoc::IsClipboardName(path);
    const VunFilePtr file = isClipboard ? VunFileOpenClipboard(type.GetOpenFlags())
                                        : VunFileOpen(path, type.GetOpenFlags() | FileOpen::DenyWrite);
    if (!file) {
        return false;
    }
    VunFileSetOption(*file, FileOption::FormFeedEndsLine);

    const fs::path companionPath = isClipboard || HasCompanionExtension(path) ? fs::path() : CompanionPath(path);
    const std::string companionBytes = ReadCompanion(companionPath).value_or("");
    CompanionReader companion(companionBytes);
    if (!CheckCompanionDate(companion, companionPath, path)) {
        return false;
    }
    const bool wasEmpty = document.GetLineCount() == 0;
    if (wasEmpty && companion.Format()) {
        document.SetFormatRecord(&*companion.Format());
    }

    Progress progress(VunResChainArgGet(DocMsg::Reading, path.filename()));
    progress.SetRange(0, VunFileSizeGet(path));
    LineAppender lines(document, companion);
    if (!ReadLines(*file, type.GetReadFlags(), lines, progress)) {
        return false;
    }
    if (wasEmpty) {
        type.SetFromCharSet(VunFileGetCharSet(*file));
    }
    if (lines.LinesWritten() == 0) {
        VunMsgOk(DocMsg::EmptyFile, path);
        document.App().ResetBatchMode();
    }
    return true;
}

bool LoadClipboardRtf(CScanDoc& document, std::string_view rtf) {
    const Progress progress(VunResChainArgGet(DocMsg::Reading, FileMsg::ClipboardName));
    CompanionReader noCompanion;
    LineAppender lines(document, noCompanion);
    bool appended = true;
    document.App().Parts().readRtf(rtf, [&](std::string_view line) { return appended = lines.Append(line); });
    return appended;
}
