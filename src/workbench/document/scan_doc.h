// The scanned document: lines with their marks, the scan format that reads them, and the file they came from.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "formatdb/lvtxt_store.h"
#include "lvmodel/elements/lv_objects.h"
#include "scanline/doc_position.h"
#include "scanline/line_record.h"
#include "workbench/document/doc_observer.h"
#include "workbench/document/doc_type.h"
#include "workbench/document/line_cache.h"
#include "workbench/format/scan_format.h"
#include "workbench/recognition/line_recognizer.h"

class CScanApp;

// What an LV import knows about the LV as a whole, for the start of an export.
struct LvIdentification {
    chain currencyCode;
    chain currencyName;
    chain lvName;
    chain lvDescription;
    chain lvDate;
    chain projectDescription;
    chain clientDescription;
    chain bidderDescription;
};

struct CKurzTextOptionen {
    bool wholeWords = true;
    bool inProtocol = false;
};

// Knows no window. Line numbers count from 1.
class CScanDoc final : public ScanLineCounter {
public:
    // What an import writes in the OZ columns of an element that has no OZ; the export refuses it for that.
    static constexpr std::string_view kMissingOz = "OZ fehlt!";

    // Starts as a new, empty document.
    explicit CScanDoc(CScanApp& app);
    ~CScanDoc();
    CScanDoc(const CScanDoc&) = delete;
    CScanDoc& operator=(const CScanDoc&) = delete;

    CScanApp& App() const { return m_app; }
    void AddObserver(ScanDocObserver& observer);
    void RemoveObserver(ScanDocObserver& observer);
    void UpdateAllViews();

    // ---- Single lines ----

    int GetLineCount() const override { return m_store.LineCount(); }
    int GetPageCount() const { return m_store.PageCount(); }

    // The recognised line; the one behind the last is blank, any other null. The record may be changed for PutLine.
    // It stays valid until ReloadLines, or until a line LineCache::kCapacity or more away is fetched.
    ScanLineRecord* GetLine(int line);
    // Takes over a changed line, from GetLine or a copy; the line behind the last is appended.
    bool PutLine(const ScanLineRecord& record);
    // Adds the record as line `lineNo`, before the line that has this number now. Both end with ReloadLines.
    bool AppendLine(const ScanLineRecord& record);
    bool DeleteLine(const ScanLineRecord& record);

    void FlagAllLines(bool update);
    bool FlushLines();
    // Writes changed lines back, forgets the cached ones and updates the views.
    void ReloadLines();

    // ---- Passes over many lines: FlushLines before, and ReloadLines after one that wrote ----

    // Stored lines are not recognised: call RecognizeLine on what is read, unless IsRecognizedAsStored says that it
    // would change nothing.
    ScanDbLvtxtAccess& SequentialAccess() { return *m_sequentialAccess; }
    bool RecognizeLine(ScanLineRecord& record, int markedColumns = kScanLineColumns) const {
        return m_recognizer.RecognizeLine(record, markedColumns);
    }
    bool IsRecognizedAsStored(const ScanLineRecord& record) const { return m_recognizer.IsRecognizedAsStored(record); }
    bool IsRecognizedAsStored(const ScanLineHead& head) const { return m_recognizer.IsRecognizedAsStored(head); }

    // ---- The scan format ----

    CScanFormat& Format() { return m_format; }
    const CScanFormat& Format() const { return m_format; }
    // To be called after any change to the format or the unit list.
    void OnFormatChanged();
    // Takes the record, when there is one, and has the lines so far painted while a load goes on.
    void SetFormatRecord(const ScanFormRecord* source = nullptr);
    // Reports an unknown name.
    bool LoadFormatByName(std::string_view name);
    bool NewFormat();

    // ---- The file ----

    // Empty for an untitled document.
    const std::filesystem::path& GetPathName() const { return m_path; }
    // The file's name, or "Unbenannt".
    chain GetTitle() const;
    const CScanDocType& GetDocType() const { return m_docType; }
    // In a batch run, for a file read as text that looks like an LV of another format. Reads the file again, so it is
    // asked only when the text cannot be converted.
    ImportRefusal GetImportRefusal() const;
    bool WasReadAsText() const { return !m_readAsText.empty(); }
    bool HasContent() const { return GetLineCount() > 0 || !m_path.empty(); }
    bool IsModified() const { return m_modified && HasContent(); }
    void SetModifiedFlag(bool modified = true);

    // Leaves an empty, untitled document, without a question.
    void DeleteContents();
    // Replaces the contents without a question. After a failure the document is empty and untitled.
    bool OpenFile(std::filesystem::path path, CScanDocType type);
    // These add lines behind the present ones.
    bool AppendFile(const std::filesystem::path& path, CScanDocType type = {});
    bool AppendFiles(std::span<const std::filesystem::path> paths, CScanDocType type = {});
    bool OpenClipboard();
    // Whether the path is "(Zwischenablage)", which stands for the clipboard.
    static bool IsClipboardName(const std::filesystem::path& path);

    // These ask the window for a name when they need one.
    bool Save();
    bool SaveAs();
    // Writes the text and its companion file and takes the path. The type is Ansi, Oem, or Auto for the current one.
    bool SaveTo(const std::filesystem::path& path, DocTypeCode type = DocTypeCode::Auto);
    // Offers to save the format and the document; false when the user cancels or saving fails.
    bool SaveModified();
    // Offers to read the file again when another program has changed it.
    void CheckFileChanged();

    // ---- Commands ----

    // Neither an export nor a replace run nor the insertion of a catalogue position is under way.
    bool IsIdle() const;
    void SetReplaceRunActive(bool active) { m_replaceRunActive = active; }
    void SetCatalogueBusy(bool busy) { m_catalogueBusy = busy; }
    // Asks first; true when it was done.
    bool RemoveAllMarks();

    // ---- Between import and export ----

    CScanLvObjects& LvObjects() { return m_lvObjects; }
    const CScanLvObjects& LvObjects() const { return m_lvObjects; }
    LvIdentification& Identification() { return m_identification; }
    const LvIdentification& Identification() const { return m_identification; }
    CKurzTextOptionen& ShortTextOptions() { return m_shortTextOptions; }
    // Whether the import wrote "----" for a blank unit; the export takes that for no unit.
    bool HasPlaceholderUnits() const { return m_placeholderUnits; }
    void NotePlaceholderUnits() { m_placeholderUnits = true; }

    // Until it is set, an export is the first one of this document with the selected driver.
    bool IsExportedWithDriver() const { return m_exportedWithDriver; }
    void SetExportedWithDriver(bool exported) { m_exportedWithDriver = exported; }
    const std::filesystem::path& GetExportFilePath() const { return m_exportFilePath; }
    void SetExportFilePath(std::filesystem::path path) { m_exportFilePath = std::move(path); }
    // The export file of the command line, which also holds for later documents.
    void SetExportFileName(const std::filesystem::path& path) { m_exportFilePath = m_proposedExportFilePath = path; }

private:
    template <class... Args>
    void Notify(void (ScanDocObserver::*event)(Args...), Args... arguments) {
        for (ScanDocObserver* observer : m_observers) {
            (observer->*event)(arguments...);
        }
    }

    void OpenStore();
    void CloseStore();
    void KeepFormatBesideText();
    bool LoadFile(const std::filesystem::path& path, CScanDocType& type);
    std::filesystem::path ProposedSavePath() const;

    CScanApp& m_app;
    std::vector<ScanDocObserver*> m_observers;

    ScanDbLvtxtStore m_store;
    ScanDbLvtxtAccess* m_documentAccess = nullptr;
    ScanDbLvtxtAccess* m_sequentialAccess = nullptr;
    LineCache m_cache;
    CScanFormat m_format;
    LineRecognizer m_recognizer;

    std::filesystem::path m_path;
    CScanDocType m_docType;
    std::filesystem::path m_readAsText;  // in a batch run, where no reader took the file
    std::optional<std::filesystem::file_time_type> m_fileTime;
    bool m_modified = false;
    bool m_replaceRunActive = false;
    bool m_catalogueBusy = false;

    CScanLvObjects m_lvObjects;
    LvIdentification m_identification;
    CKurzTextOptionen m_shortTextOptions;
    bool m_placeholderUnits = false;
    bool m_exportedWithDriver = false;
    std::filesystem::path m_exportFilePath;
    std::filesystem::path m_proposedExportFilePath;
};
