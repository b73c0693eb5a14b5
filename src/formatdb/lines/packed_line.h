// A line record at a fifth of its size.
#pragma once

#include <cstdint>
#include <memory>

struct ScanLineRecord;

// A line is mostly runs: of one mark, of blanks, of zeros. So only those 64-bit words are kept that differ from the
// word before, behind a bit map of where they belong.
class PackedLine {
public:
    PackedLine() = default;
    explicit PackedLine(const ScanLineRecord& record);

    bool IsEmpty() const { return !m_words; }
    void Unpack(ScanLineRecord& record) const;

private:
    std::unique_ptr<std::uint64_t[]> m_words;
};
