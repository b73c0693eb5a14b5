// Reads a compound file from its bytes: the header, the sector tables, the directory tree and the streams, big and
// small. Every index that the file gives is checked before it is followed, and each sector is taken once at most, so a
// damaged file is refused rather than read in circles or out of bounds.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/os/code_page.h"
#include "platform/storage/compound_file.h"

namespace {

using Sector = std::uint32_t;

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr Sector kLastRegularSector = 0xFFFFFFFA;
constexpr Sector kNoEntry = 0xFFFFFFFF;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderSectorTableEntries = 109;
constexpr std::size_t kEntrySize = 128;
constexpr int kMaxDepth = 32;

enum class EntryType : std::uint8_t { Unused = 0, Storage = 1, Stream = 2, Root = 5 };

// Header fields, by byte offset.
constexpr std::size_t kMajorVersionAt = 0x1A, kByteOrderAt = 0x1C, kSectorShiftAt = 0x1E, kMiniSectorShiftAt = 0x20,
                      kSectorTableSectorsAt = 0x2C, kFirstDirectorySectorAt = 0x30, kMiniStreamCutoffAt = 0x38,
                      kFirstMiniTableSectorAt = 0x3C, kFirstMasterSectorAt = 0x44, kMasterSectorsAt = 0x48,
                      kHeaderSectorTableAt = 0x4C;
// Directory entry fields.
constexpr std::size_t kNameLengthAt = 0x40, kTypeAt = 0x42, kLeftAt = 0x44, kRightAt = 0x48, kChildAt = 0x4C,
                      kStartAt = 0x74, kSizeAt = 0x78;

std::uint32_t Get32(std::string_view bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;  // the format is little-endian, as is every machine we run on
}

std::uint16_t Get16(std::string_view bytes, std::size_t at) {
    std::uint16_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

class Reader {
public:
    explicit Reader(std::string_view file) : m_file(file) {}

    std::optional<CompoundStorage> Read() {
        CompoundStorage root;
        if (!ReadHeader() || !ReadSectorTable() || !ReadDirectory() || EntryCount() == 0 ||
            Type(0) != EntryType::Root || !ReadChildren(0, root, 0)) {
            return std::nullopt;
        }
        return root;
    }

private:
    bool ReadHeader() {
        if (m_file.size() < kHeaderSize || !m_file.starts_with(kSignature) || Get16(m_file, kByteOrderAt) != 0xFFFE) {
            return false;
        }
        const std::uint16_t version = Get16(m_file, kMajorVersionAt);
        const std::uint16_t shift = Get16(m_file, kSectorShiftAt);
        if (!((version == 3 && shift == 9) || (version == 4 && shift == 12)) ||
            Get16(m_file, kMiniSectorShiftAt) != 6) {
            return false;
        }
        m_sectorSize = std::size_t{1} << shift;
        m_wideSizes = version == 4;
        m_miniStreamCutoff = Get32(m_file, kMiniStreamCutoffAt);
        m_sectorCount = m_file.size() <= m_sectorSize ? 0 : (m_file.size() - m_sectorSize) / m_sectorSize;
        m_used.assign(m_sectorCount, false);
        return true;
    }

    // The table of sector chains, from the sectors that the header and the chain of master sectors name.
    bool ReadSectorTable() {
        const std::uint32_t tableSectors = Get32(m_file, kSectorTableSectorsAt);
        if (tableSectors > m_sectorCount) {
            return false;
        }
        std::vector<Sector> tableSectorList;
        for (std::size_t i = 0; i < kHeaderSectorTableEntries && tableSectorList.size() < tableSectors; ++i) {
            tableSectorList.push_back(Get32(m_file, kHeaderSectorTableAt + 4 * i));
        }
        Sector master = Get32(m_file, kFirstMasterSectorAt);
        std::uint32_t mastersLeft = Get32(m_file, kMasterSectorsAt);
        const std::size_t perMaster = m_sectorSize / 4 - 1;
        while (tableSectorList.size() < tableSectors) {
            if (mastersLeft-- == 0 || master >= m_sectorCount || m_used[master]) {
                return false;
            }
            m_used[master] = true;
            const std::string_view bytes = SectorBytes(master);
            for (std::size_t i = 0; i < perMaster && tableSectorList.size() < tableSectors; ++i) {
                tableSectorList.push_back(Get32(bytes, 4 * i));
            }
            master = Get32(bytes, 4 * perMaster);
        }
        m_table.reserve(tableSectorList.size() * (m_sectorSize / 4));
        for (const Sector sector : tableSectorList) {
            if (sector >= m_sectorCount || m_used[sector]) {
                return false;
            }
            m_used[sector] = true;
            const std::string_view bytes = SectorBytes(sector);
            for (std::size_t i = 0; i < m_sectorSize / 4; ++i) {
                m_table.push_back(Get32(bytes, 4 * i));
            }
        }
        return true;
    }

    // The bytes of a chain, `size` of them where it is known. False where the chain leaves the file, ends early, or
    // takes a sector that another chain or this one has taken already.
    static bool FollowChain(const std::vector<Sector>& table, Sector first, std::optional<std::uint64_t> size,
                            std::size_t sectorSize, std::vector<bool>& used, auto&& sectorBytes, std::string& out) {
        out.clear();
        Sector sector = first;
        while (!size || out.size() < *size) {
            // Some programs end a chain with another mark than its own, as libgsf lets them.
            if (sector > kLastRegularSector && !size) {
                return true;
            }
            if (sector > kLastRegularSector || sector >= used.size() || sector >= table.size() || used[sector]) {
                return false;
            }
            used[sector] = true;
            const std::string_view bytes = sectorBytes(sector);
            out.append(bytes.substr(0, size ? std::min<std::uint64_t>(sectorSize, *size - out.size()) : sectorSize));
            sector = table[sector];
        }
        return true;
    }

    bool ReadChain(Sector first, std::optional<std::uint64_t> size, std::string& out) {
        return FollowChain(
            m_table, first, size, m_sectorSize, m_used, [this](Sector sector) { return SectorBytes(sector); }, out);
    }

    bool ReadMiniChain(Sector first, std::uint64_t size, std::string& out) {
        constexpr std::size_t kMiniSectorSize = 64;
        return FollowChain(
            m_miniTable, first, size, kMiniSectorSize, m_usedMini,
            [this](Sector sector) {
                return std::string_view(m_miniStream).substr(sector * kMiniSectorSize, kMiniSectorSize);
            },
            out);
    }

    std::string_view SectorBytes(Sector sector) const {
        return m_file.substr((sector + std::size_t{1}) * m_sectorSize, m_sectorSize);
    }

    bool ReadDirectory() {
        if (!ReadChain(Get32(m_file, kFirstDirectorySectorAt), std::nullopt, m_directory)) {
            return false;
        }
        m_visited.assign(EntryCount(), false);
        if (!m_visited.empty()) {
            m_visited[0] = true;  // the root
        }
        return true;
    }

    std::size_t EntryCount() const { return m_directory.size() / kEntrySize; }
    std::string_view Entry(std::size_t index) const {
        return std::string_view(m_directory).substr(index * kEntrySize, kEntrySize);
    }
    EntryType Type(std::size_t index) const { return static_cast<EntryType>(Entry(index)[kTypeAt]); }
    std::uint64_t Size(std::size_t index) const {
        const std::string_view entry = Entry(index);
        const std::uint64_t low = Get32(entry, kSizeAt);
        // Files of 512-byte sectors may leave garbage in the upper half.
        return m_wideSizes ? low | std::uint64_t{Get32(entry, kSizeAt + 4)} << 32 : low;
    }

    // The small streams lie in the root's stream, in sectors of 64 bytes with a table of their own; both are read with
    // the first small stream.
    bool ReadMiniStream() {
        if (m_miniStreamRead) {
            return true;
        }
        m_miniStreamRead = true;
        // The whole chain of the root, even where its size says less: small streams of such files are read as before.
        std::string table;
        if (!ReadChain(Get32(Entry(0), kStartAt), std::nullopt, m_miniStream) ||
            !ReadChain(Get32(m_file, kFirstMiniTableSectorAt), std::nullopt, table)) {
            return false;
        }
        m_miniTable.resize(table.size() / 4);
        if (!m_miniTable.empty()) {
            std::memcpy(m_miniTable.data(), table.data(), m_miniTable.size() * 4);
        }
        m_usedMini.assign(m_miniStream.size() / 64, false);
        return true;
    }

    // The children of a storage form a tree by their left and right siblings.
    bool ReadChildren(std::size_t parent, CompoundStorage& storage, int depth) {
        std::vector<Sector> pending{Get32(Entry(parent), kChildAt)};
        while (!pending.empty()) {
            const Sector index = pending.back();
            pending.pop_back();
            if (index == kNoEntry) {
                continue;
            }
            if (index >= EntryCount() || m_visited[index]) {
                return false;
            }
            m_visited[index] = true;
            if (!ReadEntry(index, storage, depth)) {
                return false;
            }
            pending.push_back(Get32(Entry(index), kRightAt));
            pending.push_back(Get32(Entry(index), kLeftAt));
        }
        return true;
    }

    // A name is UTF-16 up to its terminator, in as many bytes as the entry says, 64 at most; some programs write it
    // in single bytes, ended by a zero byte where the length ends.
    static std::optional<std::string> Name(std::string_view entry) {
        const std::size_t length = std::min<std::size_t>(Get16(entry, kNameLengthAt), kNameLengthAt);
        const std::string_view bytes = entry.substr(0, length);
        if (length > 0 && bytes.back() == '\0' && bytes.find('\0') == length - 1 &&
            IsValidUtf8(bytes.substr(0, length - 1))) {
            return std::string(bytes.substr(0, length - 1));
        }
        std::u16string wide((length + 1) / 2, u'\0');
        std::memcpy(wide.data(), entry.data(), wide.size() * 2);
        wide.resize(std::min(wide.size(), wide.find(u'\0')));
        for (std::size_t i = 0; i < wide.size(); ++i) {
            const bool high = wide[i] >= 0xD800 && wide[i] < 0xDC00, low = wide[i] >= 0xDC00 && wide[i] < 0xE000;
            if (low || (high && !(i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000))) {
                return std::nullopt;  // half a pair
            }
            i += high ? 1 : 0;
        }
        return Utf16ToUtf8(wide);
    }

    bool ReadEntry(std::size_t index, CompoundStorage& parent, int depth) {
        const std::string_view entry = Entry(index);
        const std::optional<std::string> name = Name(entry);
        if (!name) {
            return false;
        }
        switch (Type(index)) {
            case EntryType::Storage: {
                CompoundStorage* storage = parent.CreateStorage(*name);
                return storage && depth < kMaxDepth && ReadChildren(index, *storage, depth + 1);
            }
            case EntryType::Stream: return ReadStream(index, *name, parent);
            default: return false;
        }
    }

    bool ReadStream(std::size_t index, const std::string& name, CompoundStorage& parent) {
        const std::uint64_t size = Size(index);
        // Streams that add up to more than the file share their sectors.
        if (size > m_bytesLeft) {
            return false;
        }
        m_bytesLeft -= size;
        const Sector start = Get32(Entry(index), kStartAt);
        std::string bytes;
        if (size > 0 && !(size < m_miniStreamCutoff ? ReadMiniStream() && ReadMiniChain(start, size, bytes)
                                                    : ReadChain(start, size, bytes))) {
            return false;
        }
        return parent.WriteStream(name, std::move(bytes));
    }

    std::string_view m_file;
    std::size_t m_sectorSize = 0;
    std::size_t m_sectorCount = 0;
    bool m_wideSizes = false;
    std::uint32_t m_miniStreamCutoff = 0;
    std::vector<Sector> m_table;
    std::vector<Sector> m_miniTable;
    std::string m_directory;
    std::string m_miniStream;
    bool m_miniStreamRead = false;
    std::vector<bool> m_used;      // sectors, by the chains that took them
    std::vector<bool> m_usedMini;  // small sectors
    std::vector<bool> m_visited;   // directory entries
    std::uint64_t m_bytesLeft = m_file.size();
};

}  // namespace

std::optional<CompoundStorage> ParseCompoundFile(std::string_view bytes) {
    return Reader(bytes).Read();
}
