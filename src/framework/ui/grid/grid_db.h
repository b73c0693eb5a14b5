// Where the records of a grid live: the grid's user hands it a data source.
#pragma once

#include <span>

#include "framework/ui/grid/grid_range.h"

// Records are fixed-size byte blocks laid out as the grid's columns say. An active source keeps them itself; an
// inactive one keeps nothing, the grid holds them, and the source is only asked before inserts and deletes.
class CVunGridDb {
public:
    virtual ~CVunGridDb() = default;

    virtual bool IsActive() const { return true; }
    virtual int GetRecordCount() const = 0;
    virtual bool CanDeleteRange() const { return false; }
    // Where a record lies now; none by default.
    virtual CVunGridCell FindRecord(std::span<const char> /*record*/) const { return {}; }
    // The buffer has the record size; the source fills all of it.
    virtual bool GetRecord(int row, std::span<char> buffer) const = 0;
    virtual bool PutRecord(int row, std::span<const char> record) = 0;
    // `empty`: no data was given and the record is zeros.
    virtual bool InsertRecord(int row, std::span<const char> record, bool empty) = 0;
    virtual bool DeleteRecord(int row) = 0;
    virtual bool DeleteRange(const CVunGridRange& /*range*/) { return false; }
};

// What a grid without a source of its own works on: the grid keeps the records.
class CVunGridDbDummy : public CVunGridDb {
public:
    bool IsActive() const override { return false; }
    int GetRecordCount() const override { return 0; }
    bool GetRecord(int, std::span<char>) const override { return false; }
    bool PutRecord(int, std::span<const char>) override { return false; }
    bool InsertRecord(int, std::span<const char>, bool) override { return true; }
    bool DeleteRecord(int) override { return true; }
};

// Stands in while a grid is paused: nothing can be read, inserted or deleted.
class CVunGridDbPause : public CVunGridDb {
public:
    explicit CVunGridDbPause(bool active) : m_active(active) {}

    bool IsActive() const override { return m_active; }
    int GetRecordCount() const override { return 0; }
    bool GetRecord(int, std::span<char>) const override { return false; }
    bool PutRecord(int, std::span<const char>) override { return false; }
    bool InsertRecord(int, std::span<const char>, bool) override { return false; }
    bool DeleteRecord(int) override { return false; }

private:
    bool m_active;
};
