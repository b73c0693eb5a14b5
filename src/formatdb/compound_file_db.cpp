/*
 * Keeps two copies of the database in memory, one as last read from disk and one that the record
 * operations change, and writes the difference back on commit. Lookups, inserts and deletes take
 * their key from the single record buffer; a successful read fills that buffer and remembers the
 * key as the current record, which ReadNext and Update depend on. The record operations do not
 * touch the disk, so dropping both copies undoes everything since the last commit.
 */
#include "formatdb/compound_file_db.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "formatdb/records/file_messages.h"
#include "formatdb/records/record_table.h"
#include "lvmodel/values/date_time.h"
#include "platform/host/host.h"
#include "platform/host/progress.h"
#include "platform/os/code_page.h"
#include "platform/os/file_lock.h"
#include "platform/storage/compound_file.h"

namespace {

// `table` is changed only once the file has been read. After a failed ReadCompoundFile it still
// holds what the caller put there, and OpenFile::Commit relies on that when the file has vanished.
StorageResult ReadTable(const std::filesystem::path& path, RecordTable& table) {
    CompoundStorage root;
    const StorageResult result = ReadCompoundFile(path, root);
    if (result && !table.Load(std::move(root))) {
        return {StorageError::WrongFormat};
    }
    return result;
}

bool ReadVersion(RecordTable& table, std::string_view streamName, std::int32_t& version) {
    const std::string* bytes = table.Root().FindStream(streamName);
    if (!bytes || bytes->size() < sizeof version) {
        return false;
    }
    std::memcpy(&version, bytes->data(), sizeof version);
    return true;
}

bool PutVersion(RecordTable& table, std::string_view streamName, std::int32_t version) {
    return table.Root().WriteStream(streamName, std::string(reinterpret_cast<const char*>(&version), sizeof version));
}

// The lock spans the check and the write: of two programs that create with `keepExisting` at once,
// the second finds the first one's file and leaves it, which counts as success.
StorageResult WriteNewFile(const std::filesystem::path& path, const RecordTable& table, bool keepExisting) {
    const os::FileLock lock(path);
    if (!lock) {
        return StorageResult::FromSystem(errno);
    }
    std::error_code ignored;
    return keepExisting && std::filesystem::exists(path, ignored) ? StorageResult()
                                                                  : WriteCompoundFile(path, table.Save());
}

}  // namespace

struct CVunCompoundFileDb::OpenFile {
    StorageResult Commit();

    std::filesystem::path path;
    RecordTable asRead;
    RecordTable table;
    std::optional<std::string> currentKey;
    // Commit builds its result from the file, not from `table`, so it has to repeat the rebuild
    // there.
    bool reorganised = false;
};

// The lock is held from the second read to the write, so another commit cannot slip in between. If
// A and B were read, C was added here and D by another process, the file now gives A, B and D, and
// the replay adds C.
StorageResult CVunCompoundFileDb::OpenFile::Commit() {
    const os::FileLock lock(path);
    if (!lock) {
        return StorageResult::FromSystem(errno);
    }
    // A file that has vanished is written anew; one that is damaged stays for whoever can save it.
    RecordTable merged = asRead;
    if (const StorageResult read = ReadTable(path, merged); !read && read.error != StorageError::NotFound) {
        return read;
    }
    if (!merged.Replay(asRead, table)) {
        return {StorageError::WrongFormat};
    }
    if (reorganised) {
        merged.Reorganise();
    }
    const StorageResult written = WriteCompoundFile(path, merged.Save());
    // Until the write has succeeded both tables stay untouched, which keeps the changes pending
    // for another try.
    if (written) {
        asRead = merged;
        table = std::move(merged);
        reorganised = false;
    }
    return written;
}

CVunCompoundFileDb::CVunCompoundFileDb(const Layout& layout) : m_layout(layout), m_buffer(layout.recordSize, '\0') {}

CVunCompoundFileDb::~CVunCompoundFileDb() = default;

bool CVunCompoundFileDb::Create(const std::filesystem::path& path, std::string_view versionStream, std::int32_t version,
                                Existing existing) {
    Abandon();
    RecordTable table = EmptyTable();
    if (!PutVersion(table, versionStream, version)) {
        ReportCreateFailure(path, {StorageError::WrongFormat});
        return false;
    }
    if (const StorageResult result = WriteNewFile(path, table, existing == Existing::Keep); !result) {
        ReportCreateFailure(path, result);
        return false;
    }
    // Read from disk instead of using `table`, as Existing::Keep may have left a file with records
    // in place.
    return Open(path);
}

bool CVunCompoundFileDb::Open(const std::filesystem::path& path, std::string_view versionStream,
                              std::int32_t* version) {
    const WaitCursor waitCursor;
    Abandon();
    RecordTable table = EmptyTable();
    StorageResult result = ReadTable(path, table);
    if (result && version && !versionStream.empty() && !ReadVersion(table, versionStream, *version)) {
        result = {StorageError::WrongFormat};
    }
    if (!result) {
        ReportOpenFailure(path, result);
        return false;
    }
    // The current directory may change before the commit.
    std::error_code ignored;
    m_file = std::make_unique<OpenFile>(OpenFile{std::filesystem::absolute(path, ignored), table, table});
    m_valid = true;
    return true;
}

bool CVunCompoundFileDb::Commit() {
    if (!m_file || m_file->table == m_file->asRead) {
        return true;
    }
    const WaitCursor waitCursor;
    const StorageResult result = m_file->Commit();
    if (!result) {
        ReportCommitFailure(m_file->path, result);
    }
    return static_cast<bool>(result);
}

bool CVunCompoundFileDb::Close() {
    const bool committed = Commit();
    // Closes even after a failed commit, and the changes are then lost; a caller that wants to
    // retry calls Commit itself first.
    Abandon();
    return committed;
}

void CVunCompoundFileDb::Abandon() {
    m_file.reset();
    m_valid = false;
}

bool CVunCompoundFileDb::WriteVersion(std::string_view versionStream, std::int32_t version) {
    return m_file && PutVersion(m_file->table, versionStream, version);
}

bool CVunCompoundFileDb::ReadFirst() {
    return m_valid = m_file && ReadEntry(m_file->table.FirstKey());
}

// At the end m_valid turns false but the current key stays, unlike after a failed Find or Seek.
bool CVunCompoundFileDb::ReadNext() {
    return m_valid = m_file && m_file->currentKey && ReadEntry(m_file->table.KeyAfter(*m_file->currentKey));
}

bool CVunCompoundFileDb::Find() {
    return (m_file && ReadEntry(m_file->table.FindKey(KeyOf(m_buffer)))) || LeaveRecord();
}

bool CVunCompoundFileDb::Seek() {
    return (m_file && ReadEntry(m_file->table.KeyFrom(KeyOf(m_buffer)))) || LeaveRecord();
}

bool CVunCompoundFileDb::Insert() {
    Stamp({m_layout.createdStamp, m_layout.changedStamp});
    if (!m_file || m_file->table.FindKey(KeyOf(m_buffer)) || !m_file->table.Add(m_buffer)) {
        return LeaveRecord();
    }
    // An inserted record is not the current one: ReadNext and Update need a read first.
    m_file->currentKey.reset();
    return m_valid = true;
}

bool CVunCompoundFileDb::Update() {
    Stamp({m_layout.changedStamp});
    if (!m_file || !m_file->currentKey) {
        return LeaveRecord();
    }
    RecordTable& table = m_file->table;
    std::string& currentKey = *m_file->currentKey;
    const std::string_view key = KeyOf(m_buffer);
    // A commit may have merged in another process's deletion of the current record. The new key
    // may be found only if it is the record's own, as when just the case of a name changes and the
    // layout ignores case.
    if (!table.FindKey(currentKey) || (table.FindKey(key) && !table.IsSameKey(key, currentKey))) {
        return LeaveRecord();
    }
    table.Replace(currentKey, m_buffer);
    currentKey = key;
    return m_valid = true;
}

bool CVunCompoundFileDb::Delete() {
    LeaveRecord();
    return m_file && m_file->table.Remove(KeyOf(m_buffer));
}

bool CVunCompoundFileDb::Reorganise() {
    LeaveRecord();
    if (!m_file) {
        return false;
    }
    const WaitCursor waitCursor;
    Progress progress("Reorganisation läuft"_ansi);
    m_file->table.Reorganise();
    progress.SetPos(100);
    m_file->reorganised = true;
    return true;
}

int CVunCompoundFileDb::GetCount() const {
    return m_file ? m_file->table.Count() : 0;
}

RecordTable CVunCompoundFileDb::EmptyTable() const {
    // The table calls back into this object and on to the virtual WriteKey, so a subclass must
    // close before its own part is destroyed.
    return RecordTable(m_layout, [this](std::string_view record) { return KeyOf(record); });
}

std::string_view CVunCompoundFileDb::KeyOf(std::string_view record) const {
    const std::string_view bytes = WriteKey(record);
    // Without a NUL, find gives npos and substr keeps all the bytes; "AB" followed by zeros gives
    // "AB".
    return bytes.substr(0, bytes.find('\0'));
}

bool CVunCompoundFileDb::ReadEntry(const std::string* key) {
    if (!key) {
        return false;
    }
    m_file->table.Record(*key).copy(m_buffer.data(), m_buffer.size());
    m_file->currentKey = *key;
    return m_valid = true;
}

bool CVunCompoundFileDb::LeaveRecord() {
    if (m_file) {
        m_file->currentKey.reset();
    }
    return m_valid = false;
}

void CVunCompoundFileDb::Stamp(std::initializer_list<std::size_t> offsets) {
    const LvDateTime now = LvDateTime::Now();
    for (const std::size_t offset : offsets) {
        std::memcpy(m_buffer.data() + offset, &now, sizeof now);
    }
}
