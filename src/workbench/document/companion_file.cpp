#include "workbench/document/companion_file.h"

#include <algorithm>
#include <cstring>

#include "framework/files/file_path.h"
#include "platform/os/paths.h"

using namespace std::string_view_literals;

namespace {

constexpr std::string_view kExtension = "sce";

constexpr std::int32_t kVersionWithoutFormat = 1;
constexpr std::int32_t kVersionWithFixedKinds = 2;
constexpr std::int32_t kCurrentVersion = 3;
// With the sv suffix the written \0 belongs to the view, so it is stored and compared too.
constexpr std::string_view kMagic = "VUN-Kavro Erweiterung\0"sv;
constexpr std::string_view kFirstMagic = "VUN-Scanning Erweiterung\0"sv;

enum class Block : std::uint16_t { End = 0, Format = 1 };
enum class Entry : std::uint16_t { End = 0, MarkRun = 1, OldOz = 2 };

// The indices count from 0 and are inclusive.
struct MarkRun {
    std::uint32_t code;
    std::int32_t first;
    std::int32_t last;
};
static_assert(sizeof(MarkRun) == 12);

constexpr std::size_t kOldOzSize = sizeof(ScanLineRecord::oldOz);
static_assert(kOldOzSize == 61);

// Appends the values as they lie in memory, in the order of the arguments, so the size and byte
// order of each type are part of the file format.
template <class... Values>
void Put(std::string& bytes, const Values&... values) {
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof(values)), ...);
}

template <class Data>
void PutEntry(std::string& bytes, std::int32_t line, Entry type, const Data& data) {
    Put(bytes, line, type, std::uint32_t{sizeof(data)}, data);
}

void ApplyMarkRun(const MarkRun& run, ScanLineRecord& record) {
    // Indices from the file are cut to the line: -3 to 5 marks 0 to 5, and a first behind last
    // marks nothing.
    const int last = std::min(run.last, kScanLineColumns - 1);
    for (int index = std::max(run.first, 0); index <= last; ++index) {
        record.marks[index] = static_cast<ScanMarkCode>(run.code & 0xFFFF);
    }
}

}  // namespace

std::filesystem::path CompanionPath(const std::filesystem::path& textPath) {
    return os::FindIgnoringCase(std::filesystem::path(textPath).replace_extension(kExtension));
}

bool HasCompanionExtension(const std::filesystem::path& path) {
    return CVunFilePath(path).HasExtension(kExtension);
}

CompanionReader::CompanionReader(std::string_view bytes) : m_rest(bytes) {
    if (ReadHeader()) {
        m_nextLine = Take<std::int32_t>();
    } else {
        m_format.reset();
    }
}

std::string_view CompanionReader::Take(std::size_t size) {
    // When too few bytes are left, the rest is used up and m_damaged stays set; from then on each
    // number reads as 0.
    m_damaged |= size > m_rest.size();
    const std::string_view taken = m_rest.substr(0, size);
    m_rest.remove_prefix(taken.size());
    return taken;
}

// Zero behind the end of the bytes.
template <class Number>
Number CompanionReader::Take() {
    Number number{};
    if (const std::string_view bytes = Take(sizeof(number)); !m_damaged) {
        std::memcpy(&number, bytes.data(), sizeof(number));
    }
    return number;
}

bool CompanionReader::ReadHeader() {
    const auto version = Take<std::int32_t>();
    const std::string_view magic = version == kVersionWithoutFormat ? kFirstMagic : kMagic;
    if (Take(magic.size()) != magic) {
        return false;
    }
    while (true) {
        const auto type = Take<Block>();
        const auto length = Take<std::uint32_t>();
        // Damaged bytes end here as well: their type reads as 0, which is End, so the loop cannot
        // run on.
        if (type == Block::End) {
            return !m_damaged;
        }
        if (type != Block::Format || version == kVersionWithoutFormat) {
            Take(length);
        } else if (version == kVersionWithFixedKinds) {
            m_format = ScanFormRecord::FromBytes(Take(length).substr(0, ScanFormRecord::kStoredSize));
            m_format->ConvertFixedKinds();
        } else {
            m_format = ScanFormRecord::FromBytes(Take(ScanFormRecord::kStoredSize));
        }
    }
}

bool CompanionReader::ApplyLineEntries(int line, ScanLineRecord& record) {
    bool applied = false;
    // An entry that is out of order is passed over, so that it does not hold up those behind it.
    while (HasLineEntries() && m_nextLine <= line) {
        applied |= ReadEntry(m_nextLine == line ? &record : nullptr);
        m_nextLine = Take<std::int32_t>();
    }
    return applied;
}

bool CompanionReader::ReadEntry(ScanLineRecord* record) {
    const auto type = Take<Entry>();
    const auto length = Take<std::uint32_t>();
    // The data is taken even without a record, since the next entry begins right behind it.
    // Unknown types are passed over by their length.
    if (type == Entry::MarkRun) {
        if (const auto run = Take<MarkRun>(); record && !m_damaged) {
            ApplyMarkRun(run, *record);
            return true;
        }
    } else if (type == Entry::OldOz) {
        if (const std::string_view oz = Take(kOldOzSize); record && !m_damaged) {
            record->oldOz = oz.substr(0, oz.find('\0'));
            return true;
        }
    } else {
        Take(length);
    }
    return false;
}

CompanionWriter::CompanionWriter(const ScanFormRecord& format) {
    Put(m_bytes, kCurrentVersion);
    m_bytes += kMagic;
    Put(m_bytes, Block::Format, std::uint32_t{ScanFormRecord::kStoredSize});
    m_bytes += format.Bytes();
    Put(m_bytes, Block::End, std::uint32_t{0});
}

void CompanionWriter::WriteLineEntries(const ScanLineRecord& record) {
    for (int first = 0; first < kScanLineColumns; ++first) {
        const ScanMarkCode code = record.marks[first];
        if (IsFixed(code)) {
            // GetMarkRun counts columns from 1, the file from 0: a run in columns 5 to 8 is stored
            // as 4 to 7, and the loop goes on at 8.
            const int last = record.GetMarkRun(first + 1).last - 1;
            PutEntry(m_bytes, record.lineNo, Entry::MarkRun, MarkRun{ValueOf(code), first, last});
            first = last;
        }
    }
    if (!record.oldOz.IsEmpty()) {
        PutEntry(m_bytes, record.lineNo, Entry::OldOz, record.oldOz);
    }
}

// Moves the collected bytes out, so the writer is spent afterwards.
std::string CompanionWriter::Finish() && {
    Put(m_bytes, std::int32_t{0}, Entry::End, std::uint32_t{0});
    return std::move(m_bytes);
}
