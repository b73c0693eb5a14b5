// A keyed store of fixed-size records in a compound file that several processes may share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class RecordTable;

// The file is read at Open. A commit takes a lock, reads the file again, replays this object's changes on it and
// replaces it in one step. All record operations work on one buffer, and show no message.
class CVunCompoundFileDb {
public:
    struct Layout {
        std::size_t recordSize;
        std::size_t createdStamp;  // the offsets of two time stamps: 14 digits and a NUL
        std::size_t changedStamp;
        bool ignoreCase;
    };
    enum class Existing { Replace, Keep };

    explicit CVunCompoundFileDb(const Layout& layout);
    // Commits nothing: the subclass closes in its own destructor.
    virtual ~CVunCompoundFileDb();
    CVunCompoundFileDb(const CVunCompoundFileDb&) = delete;
    CVunCompoundFileDb& operator=(const CVunCompoundFileDb&) = delete;

    // Writes a complete empty database and opens it. With Existing::Keep, one that is there is opened instead.
    bool Create(const std::filesystem::path& path, std::string_view versionStream, std::int32_t version,
                Existing existing = Existing::Replace);
    // Reads the version when both its arguments are given.
    bool Open(const std::filesystem::path& path, std::string_view versionStream = {}, std::int32_t* version = nullptr);
    // Writes the changes, if there are any, and then also sees those of other processes. After a failure the file is
    // as it was and the changes are still pending.
    bool Commit();
    // Commits and closes; true when there was nothing to commit.
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }

    bool WriteVersion(std::string_view versionStream, std::int32_t version);

    bool ReadFirst();
    bool ReadNext();
    // Reads the record that has the key of the one in the buffer.
    bool Find();
    // Reads the first record whose key is not before that of the one in the buffer.
    bool Seek();

    bool Insert();
    // Rewrites the current record, whose key may change.
    bool Update();
    // Removes the record that has the key of the one in the buffer.
    bool Delete();
    // Rebuilds the index from the record streams, dropping those that are unreadable or repeat a key.
    bool Reorganise();

    int GetCount() const;
    // True while the buffer holds the record that the last operation read or wrote.
    bool IsValid() const { return m_valid; }

protected:
    std::span<char> Buffer() { return m_buffer; }
    std::span<const char> Buffer() const { return m_buffer; }
    // Closes without writing.
    void Abandon();

    // The bytes of a record that form its key. The key ends at the first NUL among them.
    virtual std::string_view WriteKey(std::string_view record) const = 0;

private:
    struct OpenFile;

    RecordTable EmptyTable() const;
    std::string_view KeyOf(std::string_view record) const;
    bool ReadEntry(const std::string* key);
    // Forgets the current record; always false.
    bool LeaveRecord();
    void Stamp(std::initializer_list<std::size_t> offsets);

    Layout m_layout;
    std::string m_buffer;
    std::unique_ptr<OpenFile> m_file;
    bool m_valid = false;
};
