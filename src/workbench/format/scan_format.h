// The current scan format of a document: its record, its compiled patterns and its place in the format database.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "platform/os/ini_file.h"
#include "scanline/form_record.h"
#include "workbench/format/prepared_format.h"

class CKavroDbFormat;

// What the format dialogs, the markers and the LV check share about the current format.
struct FormatState {
    static constexpr int kNoEntry = -1;

    bool modified = false;  // the record differs from the stored one
    bool changed = false;   // format or unit list changed since the LV check last ran
    int selectedKind = kNoEntry;
    int selectedIgnore = kNoEntry;
    bool dialogOpen = false;
};

enum class FormatSaveResult { NotSaved = 0, Overwritten = 1, Added = 2 };

// Dialogs and markers write into Record() and call SetModified. Columns and separators count at once, texts and
// their options after the next Prepare. Flagging the lines for recognition is up to the document.
class CScanFormat {
public:
    // Asks the user for a name and calls SaveUnder with it.
    using SaveDialog = std::function<FormatSaveResult(CScanFormat&)>;

    // The database need not be open yet. The profile keeps the name of the last format and of the default format.
    CScanFormat(CKavroDbFormat& database, os::IniFile profile);
    ~CScanFormat();
    CScanFormat(const CScanFormat&) = delete;
    CScanFormat& operator=(const CScanFormat&) = delete;

    // Without one, as in batch mode, a format that has no name cannot be saved.
    void SetSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }

    ScanFormRecord& Record() { return m_record; }
    const ScanFormRecord& Record() const { return m_record; }
    const PreparedFormat& Prepared() const { return m_prepared; }
    FormatState& State() { return m_state; }

    // Empties the format. The defaults are in the record only, until the next Prepare.
    void Reset(bool withDefaults);
    void Prepare();
    // Takes a record from elsewhere and prepares it.
    void SetRecord(const ScanFormRecord& record);
    // Neither a name nor any setting.
    bool IsEmpty() const { return m_record == ScanFormRecord(); }

    // Names are cut to 25 characters everywhere.
    std::string_view GetName() const { return m_record.name; }
    void SetName(std::string_view name) { m_record.name = name; }
    // The name under which a format was last prepared or saved, also in an earlier run.
    const chain& GetLastName() const { return m_lastName; }

    bool IsModified() const { return m_state.modified; }
    void SetModified(bool modified = true);
    bool IsChanged() const { return m_state.changed; }
    void SetChanged(bool changed) { m_state.changed = changed; }

    // ---- The format database ----

    // Adds the default format and the built-in formats where they are missing, and resets the current one.
    // Only the first call does anything.
    void InitDefaultFormats();

    bool Exists(std::string_view name) const;
    std::vector<chain> GetNames() const;
    // An unknown name leaves the format as it is.
    bool Load(std::string_view name);
    // Overwrites without a question. An empty name is asked for with the save dialog.
    FormatSaveResult Save(std::string_view name);
    FormatSaveResult SaveCurrent() { return Save(GetName()); }
    FormatSaveResult SaveAs() { return Save({}); }
    // Offers to save a modified format; false when the user cancels or saving fails.
    bool AskSave();
    // After AskSave, starts an unnamed format from the default one. It is not yet prepared.
    bool New();

    // ---- For the format dialog ----

    // Asks before it overwrites a format other than the current one.
    FormatSaveResult SaveUnder(std::string_view name);
    // Makes the named format the current, unmodified one; an empty one when there is none.
    bool Select(std::string_view name);
    // Asks, deletes the named format and empties the current one.
    bool Delete(std::string_view name);
    void TakeBackup();
    // Brings back the record of TakeBackup, prepared.
    void RestoreBackup();

    // The numbers count from 1. Later entries move up.
    void DeleteKindEntry(int number);
    void DeleteIgnoreEntry(int number);

private:
    bool Read(std::string_view name, ScanFormRecord& record) const;

    CKavroDbFormat& m_database;
    os::IniFile m_profile;
    SaveDialog m_saveDialog;
    ScanFormRecord m_record;
    PreparedFormat m_prepared;
    FormatState m_state;
    chain m_lastName;
    chain m_defaultName;
    bool m_hasDefaultFormats = false;
    ScanFormRecord m_backup;
    bool m_backupWasModified = false;
};
