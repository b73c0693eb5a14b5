// The document's lines, its format and its commands.
#include "workbench/document/scan_doc.h"

#include "base/files/profile.h"
#include "base/messages.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/document_texts.h"
#include "workbench/document/line_iterator.h"

namespace {

constexpr std::string_view kShortText = "Kurztext";
constexpr std::string_view kWholeWords = "GanzeWoerter";
constexpr std::string_view kInProtocol = "InProtokoll";

}  // namespace

// The recogniser is given the format and this document, so m_format has to be declared before it.
CScanDoc::CScanDoc(CScanApp& app)
    : m_app(app),
      m_format(app.FormatDatabase(), os::IniFile(app.GetUserIni())),
      m_recognizer(m_format, app.Units(), *this),
      m_lvObjects(os::IniFile(app.GetProgramIni())),
      m_shortTextOptions{.wholeWords = app.GetProfileInt(kShortText, kWholeWords, 1) != 0,
                         .inProtocol = app.GetProfileInt(kShortText, kInProtocol, 0) != 0} {
    OpenStore();
}

CScanDoc::~CScanDoc() {
    KeepFormatBesideText();
    m_app.WriteProfileInt(kShortText, kWholeWords, m_shortTextOptions.wholeWords ? 1 : 0);
    m_app.WriteProfileInt(kShortText, kInProtocol, m_shortTextOptions.inProtocol ? 1 : 0);
}

// One access serves single lines through the cache, the other the passes over many lines, which
// bypass it.
void CScanDoc::OpenStore() {
    m_documentAccess = m_store.Create();
    m_sequentialAccess = m_store.Open();
}

void CScanDoc::CloseStore() {
    // Records left in the cache would be taken for lines of the next store with the same numbers.
    // Changes not yet written are dropped here.
    m_cache.Clear();
    m_sequentialAccess->Close();
    m_documentAccess->Close();
    m_store.Remove();
}

void CScanDoc::AddObserver(ScanDocObserver& observer) {
    m_observers.push_back(&observer);
}

void CScanDoc::RemoveObserver(ScanDocObserver& observer) {
    std::erase(m_observers, &observer);
}

void CScanDoc::UpdateAllViews() {
    Notify(&ScanDocObserver::OnLinesChanged);
}

void CScanDoc::SetModifiedFlag(bool modified) {
    // Observers hear only of a real change, so repeated edits of a modified document stay quiet.
    if (std::exchange(m_modified, modified) != modified) {
        Notify(&ScanDocObserver::OnStateChanged);
    }
}

// Recognition is put off until a line is asked for. After FlagAllLines a cached line is recognised
// again here, without being marked for writing.
ScanLineRecord* CScanDoc::GetLine(int line) {
    ScanLineRecord* record = m_cache.Fetch(*m_documentAccess, line);
    if (record && (record->cacheState & ScanLineRecord::kMustRecognize)) {
        RecognizeLine(*record);
        record->cacheState &= ~ScanLineRecord::kMustRecognize;
    }
    return record;
}

bool CScanDoc::PutLine(const ScanLineRecord& record) {
    if (record.lineNo == GetLineCount() + 1) {
        return AppendLine(record);
    }
    ScanLineRecord* cached = m_cache.Fetch(*m_documentAccess, record.lineNo);
    if (!cached) {
        return false;
    }
    *cached = record;
    // The change stays in the cache until FlushLines or until its slot is needed. Both bits are
    // set, since new text or marks also make the old recognition stale.
    cached->cacheState = ScanLineRecord::kMustWriteBack | ScanLineRecord::kMustRecognize;
    const int line = record.lineNo;
    SetModifiedFlag();
    if (cached->page == ScanLineRecord::kPageRequest || cached->pageLine == ScanLineRecord::kPageRequest) {
        ReloadLines();  // every line's place on its page may have changed
    } else {
        Notify(&ScanDocObserver::OnLineChanged, line);
    }
    return true;
}

// Later lines shift by one, so cached numbers no longer fit. Changes are therefore flushed before
// the insertion, and the cache is cleared after it.
bool CScanDoc::AppendLine(const ScanLineRecord& record) {
    ScanLineRecord added = record;
    added.cacheState = 0;
    if (!FlushLines()) {
        return false;
    }
    // The transaction lives only as long as this if statement, so it has ended before the
    // observers are told and fetch lines again.
    if (const LvtxtTransaction transaction(*m_documentAccess, LvtxtMode::ReadAppend);
        !transaction || !m_documentAccess->Append(added)) {
        return false;
    }
    m_cache.Clear();
    SetModifiedFlag();
    UpdateAllViews();
    return true;
}

bool CScanDoc::DeleteLine(const ScanLineRecord& record) {
    if (!FlushLines()) {
        return false;
    }
    // The blank line behind the last is not stored: there is nothing to delete, and the document
    // does not become modified.
    if (record.lineNo == GetLineCount() + 1) {
        return true;
    }
    if (const LvtxtTransaction transaction(*m_documentAccess, LvtxtMode::ReadDelete);
        !transaction || !m_documentAccess->Delete(record)) {
        return false;
    }
    m_cache.Clear();
    SetModifiedFlag();
    UpdateAllViews();
    return true;
}

void CScanDoc::FlagAllLines(bool update) {
    m_cache.FlagAll();
    if (update) {
        UpdateAllViews();
    }
}

bool CScanDoc::FlushLines() {
    return m_cache.WriteBack(*m_documentAccess);
}

void CScanDoc::ReloadLines() {
    FlushLines();
    m_cache.Clear();
    UpdateAllViews();
}

// The format is prepared before any line is flagged, because observers may call GetLine at once.
// The flagging is silent, as OnFormatChanged already tells the views that every line differs.
void CScanDoc::OnFormatChanged() {
    m_format.Prepare();
    FlagAllLines(false);
    Notify(&ScanDocObserver::OnFormatChanged);
}

void CScanDoc::SetFormatRecord(const ScanFormRecord* source) {
    if (source) {
        m_format.SetRecord(*source);
        OnFormatChanged();
    }
    // Views learn of the new lines first and are then asked to paint them. This happens without a
    // record too.
    UpdateAllViews();
    Notify(&ScanDocObserver::OnFirstLinesLoaded);
}

bool CScanDoc::LoadFormatByName(std::string_view name) {
    if (!m_format.Load(name)) {
        VunMsgError(DocMsg::UnknownFormat, name);
        return false;
    }
    OnFormatChanged();
    return true;
}

bool CScanDoc::NewFormat() {
    if (!m_format.New()) {
        return false;
    }
    OnFormatChanged();
    return true;
}

// A null exporter counts as no export running.
bool CScanDoc::IsIdle() const {
    const ScanExporter* exporter = m_app.Exporter();
    return !m_replaceRunActive && !m_catalogueBusy && !(exporter && exporter->IsRunning());
}

bool CScanDoc::RemoveAllMarks() {
    if (!VunMsgYesNo(DocMsg::RemoveAllMarks)) {
        return false;
    }
    const WaitCursor wait;
    // The pass below reads the store, not the cache, so pending changes must be there first or
    // they would be missed.
    FlushLines();
    m_format.Reset(false);
    for (CScanDbLvIter lines(*m_sequentialAccess, LvtxtMode::ReadRewrite); !lines.End(); lines.Next()) {
        lines.Line().ClearMarks();
        // Stored lines come unrecognised; without this call the line would be written back with
        // results that still rest on the removed marks.
        RecognizeLine(lines.Line());
        lines.Rewrite();
    }
    // The cached copies still carry the old marks. Nothing in them is pending after the flush
    // above, so reloading drops them without overwriting the cleaned lines.
    ReloadLines();
    OnFormatChanged();
    SetModifiedFlag();
    return true;
}
