// One state of a record database, in memory.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "formatdb/compound_file_db.h"
#include "platform/storage/compound_storage.h"

// One stream for each record in the storage "Records", and the index "PrimaryKey" from key to stream name.
class RecordTable {
public:
    using KeyRule = std::function<std::string_view(std::string_view record)>;

    RecordTable(const CVunCompoundFileDb::Layout& layout, KeyRule keyOf);

    // False unless every entry of the index leads to a whole record of that key.
    bool Load(CompoundStorage root);
    CompoundStorage Save() const;

    // For the streams beside the records.
    CompoundStorage& Root() { return m_root; }

    int Count() const { return static_cast<int>(m_index.size()); }
    bool IsSameKey(std::string_view left, std::string_view right) const;

    // Each gives the key as the index holds it, or null.
    const std::string* FirstKey() const { return KeyAt(m_index.begin()); }
    const std::string* FindKey(std::string_view key) const { return KeyAt(m_index.find(key)); }
    const std::string* KeyFrom(std::string_view key) const { return KeyAt(m_index.lower_bound(key)); }
    const std::string* KeyAfter(std::string_view key) const { return KeyAt(m_index.upper_bound(key)); }

    // Empty when there is no such record.
    std::string_view Record(std::string_view key) const;

    // The record's key must be free, or be `oldKey`, which must exist.
    bool Add(std::string_view record);
    void Replace(std::string_view oldKey, std::string_view record);
    bool Remove(std::string_view key);
    void Reorganise();

    // Does here what turned `before` into `after`.
    bool Replay(const RecordTable& before, const RecordTable& after);

    bool operator==(const RecordTable& other) const { return m_index == other.m_index && m_root == other.m_root; }

private:
    struct KeyOrder {
        using is_transparent = void;
        bool operator()(std::string_view left, std::string_view right) const;
        bool ignoreCase;
    };
    using Index = std::map<std::string, std::string, KeyOrder>;

    const std::string* KeyAt(Index::const_iterator entry) const;
    CompoundStorage& Records();
    const CompoundStorage& Records() const;
    std::string_view RecordIn(std::string_view streamName) const;
    std::string NewStreamName(std::string_view key) const;
    bool ReplayRecord(std::string_view key, const RecordTable& before, const RecordTable& after);
    std::string_view ChangedStamp(std::string_view record) const;

    CVunCompoundFileDb::Layout m_layout;
    KeyRule m_keyOf;
    CompoundStorage m_root;  // without the index stream
    Index m_index;
};
