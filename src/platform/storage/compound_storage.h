// The contents of a compound file, held in memory.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// A folder of a compound file: named streams and further storages. Names are UTF-8 and ignore the case of ASCII
// letters; a stream and a storage cannot share one.
class CompoundStorage {
public:
    static constexpr std::size_t kMaxNameLength = 31;

    // The order of the file format: shorter names first, then by upper case.
    struct NameOrder {
        using is_transparent = void;
        bool operator()(std::string_view left, std::string_view right) const;
    };
    using StreamMap = std::map<std::string, std::string, NameOrder>;
    using StorageMap = std::map<std::string, CompoundStorage, NameOrder>;

    // The bytes of a stream, or null.
    const std::string* FindStream(std::string_view name) const;
    // Creates or replaces a stream. False for a name that the format does not allow or that a storage has.
    bool WriteStream(std::string_view name, std::string bytes);
    bool RemoveStream(std::string_view name);

    const CompoundStorage* FindStorage(std::string_view name) const;
    CompoundStorage* FindStorage(std::string_view name);
    // Creates an empty storage, replacing one of that name. Null for a name that is not allowed or that a stream has.
    CompoundStorage* CreateStorage(std::string_view name);

    const StreamMap& Streams() const { return m_streams; }
    const StorageMap& Storages() const { return m_storages; }

    bool operator==(const CompoundStorage& other) const;

private:
    StreamMap m_streams;
    StorageMap m_storages;
};
