/*
 * Keeps the current format record together with its compiled patterns and flags, and moves records
 * between it and the database. Load and RestoreBackup go through SetRecord and so end up prepared,
 * while Reset and New leave the patterns empty until Prepare is called. The modified flag is about
 * saving and is cleared by it; the changed flag outlives a save and stays set until SetChanged
 * clears it.
 */
#include "workbench/format/scan_format.h"

#include <algorithm>

#include "base/messages.h"
#include "formatdb/format_db.h"
#include "workbench/document/document_texts.h"
#include "workbench/format/built_in_formats.h"
#include "workbench/format/format_entries.h"
#include "workbench/format/format_texts.h"

namespace {

constexpr std::string_view kSection = "Dateien";
constexpr std::string_view kLastNameKey = "FormatName";
constexpr std::string_view kDefaultNameKey = "StandardFormatBeiNeu";
constexpr std::string_view kDefaultName = "Standard bei neuem Format";

// Closes the gap in each of the parallel arrays of a list.
template <typename... Arrays>
void EraseAt(int index, Arrays&... arrays) {
    ((*std::shift_left(arrays.begin() + index, arrays.end(), 1) = typename Arrays::value_type{}), ...);
}

}  // namespace

// m_lastName is read from m_profile in the initialiser list, which works because m_profile is
// declared before it.
CScanFormat::CScanFormat(CKavroDbFormat& database, os::IniFile profile)
    : m_database(database),
      m_profile(std::move(profile)),
      m_lastName(m_profile.Get(kSection, kLastNameKey).value_or("")) {
    Reset(true);
}

CScanFormat::~CScanFormat() {
    // Prepare and Save update the member only; the profile gets the last name here.
    m_profile.Set(kSection, kLastNameKey, m_lastName);
}

void CScanFormat::Reset(bool withDefaults) {
    m_record = withDefaults ? DefaultFormat() : ScanFormRecord();
    // The old patterns belong to the old record, so they go with it. The changed flag and the
    // selections are left as they are.
    m_prepared = {};
    m_state.modified = false;
}

void CScanFormat::Prepare() {
    m_prepared = PrepareFormat(m_record);
    // The comparison has to come before the name is taken over. An unnamed format can count as
    // changed, but it does not replace the remembered name.
    if (m_lastName != GetName()) {
        m_state.changed = true;
    }
    if (!GetName().empty()) {
        m_lastName = GetName();
    }
}

void CScanFormat::SetRecord(const ScanFormRecord& record) {
    m_record = ScanFormRecord::FromBytes(record.Bytes());
    Prepare();
}

void CScanFormat::SetModified(bool modified) {
    m_state.modified = modified;
    // Only ever adds to the changed flag: SetModified(false) must not hide a change that the LV
    // check has yet to see.
    m_state.changed |= modified;
}

void CScanFormat::InitDefaultFormats() {
    if (std::exchange(m_hasDefaultFormats, true)) {
        return;
    }
    // The name in use is written back, so the key is in the profile afterwards even if it was
    // missing. With an empty name no default format is added, and New starts from DefaultFormat().
    m_defaultName = m_profile.Get(kSection, kDefaultNameKey).value_or(std::string(kDefaultName));
    m_profile.Set(kSection, kDefaultNameKey, m_defaultName);

    std::vector<ScanFormRecord> formats = BuiltInFormats();
    if (!m_defaultName.IsEmpty()) {
        formats.insert(formats.begin(), DefaultFormat())->name = m_defaultName;
    }
    for (const ScanFormRecord& format : formats) {
        // A format already in the database is kept, so a user's edits to a built-in format survive
        // the next start.
        if (!Exists(format.name)) {
            m_database.InsertFormat(format);
        }
    }
    m_database.Commit();
    Reset(true);
}

bool CScanFormat::Read(std::string_view name, ScanFormRecord& record) const {
    // The name in the record is the key that ReadFormat searches by.
    record.name = name;
    return m_database.ReadFormat(record);
}

bool CScanFormat::Exists(std::string_view name) const {
    ScanFormRecord record;
    return Read(name, record);
}

std::vector<chain> CScanFormat::GetNames() const {
    std::vector<chain> names;
    ScanFormRecord record;
    for (bool found = m_database.ReadFirstFormat(record); found; found = m_database.ReadNextFormat(record)) {
        names.emplace_back(record.name.View());
    }
    return names;
}

bool CScanFormat::Load(std::string_view name) {
    ScanFormRecord record;
    if (!Read(name, record)) {
        return false;
    }
    SetRecord(record);
    return true;
}

FormatSaveResult CScanFormat::Save(std::string_view name) {
    if (name.empty()) {
        // The dialog comes back through SaveUnder, which refuses an empty name, so this branch is
        // not entered a second time.
        return m_saveDialog ? m_saveDialog(*this) : FormatSaveResult::NotSaved;
    }
    SetName(name);
    // Has to be asked before saving, since afterwards the name exists in any case and Added could
    // not be told from Overwritten.
    const bool existed = Exists(GetName());
    if (!m_database.SaveFormat(m_record) || !m_database.Commit()) {
        return FormatSaveResult::NotSaved;
    }
    m_state.modified = false;
    m_lastName = GetName();
    return existed ? FormatSaveResult::Overwritten : FormatSaveResult::Added;
}

bool CScanFormat::AskSave() {
    if (!IsModified()) {
        return true;
    }
    const std::string_view name = GetName().empty() ? VunResText(DocMsg::Untitled) : GetName();
    const YesNoCancel answer = VunMsgYesNoCancel(Msg::SaveModifiedFormat, name);
    // Yes counts only if the save succeeded, No goes on without saving, and Cancel gives false.
    return answer == YesNoCancel::Yes ? SaveCurrent() != FormatSaveResult::NotSaved : answer == YesNoCancel::No;
}

bool CScanFormat::New() {
    if (!AskSave()) {
        return false;
    }
    Reset(true);
    // Reset has already supplied the fallback in case the default format cannot be read. The
    // record is assigned directly, without Prepare, so the default format's name does not become
    // the last name. Clearing the name makes a later save ask for one and not overwrite the
    // default format.
    if (ScanFormRecord pattern; !m_defaultName.IsEmpty() && Read(m_defaultName, pattern)) {
        m_record = pattern;
        SetName({});
    }
    return true;
}

FormatSaveResult CScanFormat::SaveUnder(std::string_view name) {
    // Stored names are cut to this length. Uncut, a name of 30 characters would differ from its
    // own stored form of 25, and the comparison with the current name would fail.
    name = name.substr(0, decltype(ScanFormRecord::name)::kMaxLength);
    if (name.empty() || (name != GetName() && Exists(name) && !VunMsgYesNo(Msg::OverwriteFormat, name))) {
        return FormatSaveResult::NotSaved;
    }
    return Save(name);
}

bool CScanFormat::Select(std::string_view name) {
    const bool found = Load(name);
    if (!found) {
        Reset(false);
    }
    // Load does not touch this flag, so edits to the previous format would otherwise still count
    // as unsaved.
    m_state.modified = false;
    return found;
}

bool CScanFormat::Delete(std::string_view name) {
    ScanFormRecord record;
    // Each step runs only if the one before succeeded, and Read fills the record that DeleteFormat
    // gets. After a refusal or failure the current format stays.
    if (!VunMsgYesNo(Msg::DeleteFormat, name) || !Read(name, record) || !m_database.DeleteFormat(record) ||
        !m_database.Commit()) {
        return false;
    }
    Reset(false);
    return true;
}

void CScanFormat::TakeBackup() {
    m_backup = m_record;
    // Select clears the flag, so it is kept beside the record until RestoreBackup.
    m_backupWasModified = m_state.modified;
}

void CScanFormat::RestoreBackup() {
    SetRecord(m_backup);
    // Selecting another format in the dialog must not make unsaved work look saved.
    m_state.modified |= m_backupWasModified;
}

void CScanFormat::DeleteKindEntry(int number) {
    if (number >= 1 && number <= ScanFormRecord::kKindEntries) {
        // The compiled patterns shift together with the record's arrays, so pattern and entry keep
        // the same index without a new Prepare. For number 3 the entries from index 3 on move down
        // by one and the last slot becomes empty.
        EraseAt(number - 1, m_record.kindText, m_record.kindOptions, m_record.kindColumn, m_record.kindCode,
                m_prepared.kindPatterns);
        SetModified();
    }
}

void CScanFormat::DeleteIgnoreEntry(int number) {
    if (number >= 1 && number <= ScanFormRecord::kIgnoreEntries) {
        EraseAt(number - 1, m_record.ignoreText, m_record.ignoreOptions, m_record.ignoreColumn,
                m_prepared.ignorePatterns);
        SetModified();
    }
}
