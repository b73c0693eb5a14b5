// The LV-text store: the lines of the open document by number, and the pages they fall into.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

struct ComposedLine;
class LineMarkRuns;
struct ScanLineHead;
struct ScanLineRecord;
class ScanDbLvtxtStore;
class PagedLines;

// What a transaction announces. The bit of Read permits every operation, but only a transaction with another bit
// counts as writing, and only one access may be writing at a time.
enum class LvtxtMode : std::uint16_t {
    None = 0,
    Read = 1,
    Rewrite = 2,
    Append = 8,
    Delete = 16,
    ReadRewrite = Read | Rewrite,
    ReadAppend = Read | Append,
    ReadDelete = Read | Delete,
};

// One cursor on a store. Every record operation needs a transaction; misuse is reported with a message, a line
// number that does not exist only by the result.
class ScanDbLvtxtAccess {
public:
    bool Begin(LvtxtMode mode);
    bool End(LvtxtMode mode);

    // A read fills in `lineNo`, `page`, `pageLine` and `pageLines`; a failed one leaves the record alone.
    // `markedColumns`, where given, takes the number of columns up to the end of the line's last run that has a
    // mark, 0 for a line without marks, so that a search for marks can end there.
    bool Read(int lineNo, ScanLineRecord& record, int* markedColumns = nullptr);
    // As Read, for the few fields of the head alone, without unpacking the line.
    bool ReadHead(int lineNo, ScanLineHead& head);
    // As ReadHead, with the marks of the line as runs.
    bool ReadMarks(int lineNo, ScanLineHead& head, LineMarkRuns& runs);
    bool ReadFirst(ScanLineRecord& record) { return Read(1, record); }
    // The line after the one this access last read, wrote or deleted.
    bool ReadNext(ScanLineRecord& record) { return Read(m_current + 1, record); }

    // Replaces line `lineNo`. A `page` of -1 starts a page there; otherwise a `pageLine` of -1 removes a page start.
    // The line loses the bit kStoredRecognized of `cacheState`.
    bool Rewrite(const ScanLineRecord& record);
    // Gives line `lineNo` these marks and keeps its text and its fields, without unpacking it; as with Rewrite, the
    // line loses the bit kStoredRecognized.
    bool RewriteMarks(int lineNo, const LineMarkRuns& runs);
    // Adds the record as line `lineNo`, behind the last line or before the line that has this number. A `page` of -1
    // starts a page; at the top of a page, a `page` that names an earlier one puts the line at the end of that before.
    // `cacheState` is kept as it is.
    bool Append(const ScanLineRecord& record);
    // As Append with the record that the line stands for.
    bool AppendComposed(const ComposedLine& line);
    // Removes line `lineNo`; with a `pageLine` of -1 also the page start at that line.
    bool Delete(const ScanLineRecord& record);

    // Ends the transaction and gives the access back to the store. False when it was not open.
    bool Close();
    bool IsOpen() const { return m_open; }
    ScanDbLvtxtStore& Store() const { return *m_store; }

private:
    friend class ScanDbLvtxtStore;

    bool Permits(LvtxtMode required) const;
    bool IsWriting() const { return m_mode != LvtxtMode::None && m_mode != LvtxtMode::Read; }

    ScanDbLvtxtStore* m_store = nullptr;
    bool m_open = false;
    LvtxtMode m_mode = LvtxtMode::None;
    int m_current = 0;
};

// A transaction that ends with its scope.
class LvtxtTransaction {
public:
    LvtxtTransaction(ScanDbLvtxtAccess& access, LvtxtMode mode)
        : m_access(access), m_mode(mode), m_begun(access.Begin(mode)) {}
    ~LvtxtTransaction() {
        if (m_begun && m_access.IsOpen()) {
            m_access.End(m_mode);
        }
    }
    LvtxtTransaction(const LvtxtTransaction&) = delete;
    LvtxtTransaction& operator=(const LvtxtTransaction&) = delete;

    explicit operator bool() const { return m_begun; }

private:
    ScanDbLvtxtAccess& m_access;
    LvtxtMode m_mode;
    bool m_begun;
};

// Holds the lines packed in memory, so nothing of it outlives the process. A document may own one by value and
// simply destroy it; the accesses belong to the store.
class ScanDbLvtxtStore {
public:
    static constexpr unsigned kMaxAccesses = 3;

    ScanDbLvtxtStore();
    ~ScanDbLvtxtStore();
    ScanDbLvtxtStore(const ScanDbLvtxtStore&) = delete;
    ScanDbLvtxtStore& operator=(const ScanDbLvtxtStore&) = delete;

    // Starts an empty text and opens the first access on it. Null, with a message, when there is a text already.
    ScanDbLvtxtAccess* Create();
    // A further access. Null, with a message, when there is no text or all accesses are taken.
    ScanDbLvtxtAccess* Open();
    // Discards the text; every access must be closed.
    bool Remove();

    bool IsCreated() const { return m_lines != nullptr; }
    bool HasOpenAccess() const;
    int LineCount() const;
    int PageCount() const;

private:
    friend class ScanDbLvtxtAccess;

    std::unique_ptr<PagedLines> m_lines;
    std::array<ScanDbLvtxtAccess, kMaxAccesses> m_accesses;
};
