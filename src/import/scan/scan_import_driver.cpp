/*
 * Runs an import from start to finish and decides what becomes of a file that is read only in
 * part. Run resets the state, lets the derived driver's Import write its lines within a
 * transaction, then completes the document and selects its format. Messages gather during the run
 * and are written at its end. A refusal is kept apart from them, because an interactive run lists
 * it as a message while a batch run puts it into its error.
 */
#include "import/scan/scan_import_driver.h"

#include "base/files/profile.h"
#include "base/messages.h"
#include "base/texts/common_texts.h"
#include "formatdb/import_formats.h"
#include "framework/line_iterator.h"
#include "import/scan/lines/line_file.h"
#include "import/scan/refusal/utf16_start.h"
#include "import/scan/scan_import_texts.h"
#include "import/scan/writer/layout.h"
#include "log/log.h"
#include "platform/host/progress.h"
#include "platform/os/code_page.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"

CScanImportDriver::CScanImportDriver(std::string_view key) : m_key(key) {}

CScanImportDriver::~CScanImportDriver() = default;

ImportRefusal CScanImportDriver::ExplainRefusal(const std::filesystem::path& path) {
    // The callback answers for the decoded file: the import type if TestFile takes it, otherwise
    // Auto.
    return ExplainUtf16(path, [this](const std::filesystem::path& decoded) {
        return TestFile(decoded) ? GetImportType() : DocTypeCode::Auto;
    });
}

bool CScanImportDriver::Run(CScanDoc& document, const std::filesystem::path& path, DocTypeCode type) {
    Start(document, path, type);
    const bool complete = WriteFile(path);
    ReleaseInput();
    StoreNewUnits();
    CorrectTextVersion();
    document.ReloadLines();
    // OnFirstPage may already have applied a format. It is chosen again because PricesWritten can
    // answer differently once the whole file is written.
    if (m_applyImportFormat && LinesWritten() > 0) {
        ApplyImportFormat();
    }
    // In batch mode an incomplete run fails however many lines it wrote. An interactive one fails
    // only if it wrote none.
    if (!complete && document.App().GetBatchMode() != BatchMode::Interactive) {
        chain text = VunResChainArgGet(ScanImportMsg::Incomplete, path);
        if (!m_refusal.IsEmpty()) {
            text << ' ' << m_refusal;
        }
        VunMsgError(Msg::Verbatim, text);
        return false;
    }
    if (!complete && LinesWritten() == 0) {
        return false;
    }
    if (const std::string_view key = FindDocumentType(m_foundType).sourceName; !key.empty()) {
        document.App().SuggestExportDriver(key);
    }
    return true;
}

void CScanImportDriver::NameControls(const ImportLineFile& file) {
    if (file.LinesWithControls() > 0) {
        AddMessage(VunResChainArgGet(ScanImportMsg::ControlsBlanked, chain(file.FirstLineWithControls()),
                                     chain(file.LinesWithControls())));
    }
}

void CScanImportDriver::RefuseWithLastMessage() {
    // Without a message, a refusal set earlier stays.
    if (!m_messages.empty()) {
        m_refusal = std::move(m_messages.back());
        m_messages.pop_back();
    }
}

void CScanImportDriver::Start(CScanDoc& document, const std::filesystem::path& path, DocTypeCode type) {
    const bool pageHeaders =
        VunProfileGetString("Import", "SeitenKopfEinfuegen", "1", document.App().GetUserIni()) == "1";
    StartLines(document, PathForDisplay(path), pageHeaders);
    StartRecords();
    m_requestedType = type;
    m_foundType = DocTypeCode::Auto;
    // KeepScanFormat may have cleared this in an earlier run of the same driver.
    m_applyImportFormat = true;
    m_messages.clear();
    m_refusal.Empty();
}

bool CScanImportDriver::WriteFile(const std::filesystem::path& path) {
    // Held until the function returns, so WriteMessages still writes within it.
    const LvtxtTransaction transaction(Document().SequentialAccess(), LvtxtMode::ReadAppend);
    if (!transaction) {
        return false;
    }
    // Must exist before Import, since OnProgress uses it without a test.
    m_progress = std::make_unique<Progress>(VunResChainArgGet(ScanImportMsg::Importing, path));
    const bool complete = Import(path);
    NameRoundedPositions();
    const bool interactive = Document().App().GetBatchMode() == BatchMode::Interactive;
    if (!complete && interactive && !m_refusal.IsEmpty()) {
        AddMessage(m_refusal);
    }
    // A refusal added above counts as a message, so a file refused before its first line is still
    // listed with its reason and as incomplete. With neither lines nor messages nothing is added.
    const bool leavesLines = LinesWritten() > 0 || !m_messages.empty();
    if (!complete && leavesLines && interactive) {
        AddMessage(VunResChainArgGet(ScanImportMsg::Incomplete, path));
    }
    WriteMessages();
    m_messages.clear();
    m_progress.reset();
    return complete;
}

void CScanImportDriver::WriteMessages() {
    if (Document().App().GetBatchMode() == BatchMode::Logged) {
        for (const chain& message : m_messages) {
            for (IterLinesOfChain lines(message); !lines.IsEnd(); lines.Next()) {
                VunLogFileMsgOut({}, lines.Line());
            }
        }
    } else if (!m_messages.empty()) {
        BeginBlock();
        for (const chain& message : m_messages) {
            if (!WriteMessage(message)) {
                break;
            }
        }
        EndBlock();
        VunMsgOk(ScanImportMsg::FaultsListed);
    }
}

bool CScanImportDriver::WriteMessage(std::string_view message) {
    using namespace ImportLayout;
    // Columns count from 1 and the text column itself holds text, hence the + 1.
    for (IterLinesOfChain lines(message, kScanLineColumns - kTextColumn + 1); !lines.IsEnd(); lines.Next()) {
        PutText(kInfoTag, 1);
        PutText(lines.Line(), kTextColumn);
        if (!CommitLine()) {
            return false;
        }
    }
    return true;
}

void CScanImportDriver::ProposeExportFile(const std::filesystem::path& path, std::string_view original) {
    // C:\LV\Haus.d83 gives Haus.d83. Without a separator, npos + 1 wraps to 0 and the whole text
    // is the name.
    const std::string_view name = original.substr(original.find_last_of("/\\:") + 1);
    // An empty name or one of only dots and blanks, such as .., is no file name and proposes
    // nothing.
    if (name.find_first_not_of(". ") != name.npos && Document().GetExportFilePath().empty()) {
        Document().SetExportFilePath(path.parent_path() / PathFromAnsi(name));
    }
}

bool CScanImportDriver::WriteFileTypeInfo() {
    BeginBlock();
    const bool ok = WriteInfoLines("Datei-Typ", GetName());
    EndBlock();
    return ok;
}

bool CScanImportDriver::OnProgress() {
    m_progress->SetPos(GetProgress());
    return !CurrentHost().EscapePressed();
}

// The user can start reading while the rest is imported.
void CScanImportDriver::OnFirstPage() {
    // KeepScanFormat must be called before the first page is full, or the import format is applied
    // here all the same.
    if (m_applyImportFormat) {
        ApplyImportFormat();
    }
    Document().SetFormatRecord();
}

// A stored format of this name is used as it is, since the user may have adapted it.
void CScanImportDriver::ApplyImportFormat() {
    CScanFormat& format = Document().Format();
    const std::string_view name = ImportFormatName(PricesWritten());
    // The first import under a name saves the built-in format, which later ones then load.
    if (!format.Load(name)) {
        ScanFormRecord record;
        FillImportFormat(record, PricesWritten());
        format.SetRecord(record);
        format.Save(name);
    }
    // Neither loading nor filling the format is a change by the user.
    format.SetModified(false);
    Document().OnFormatChanged();
}
