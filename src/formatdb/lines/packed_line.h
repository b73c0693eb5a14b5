// A line record in the bytes that it holds.
#pragma once

#include <cstdint>
#include <memory>

struct ScanLineRecord;

// A line is its text, a few runs of marks and mostly empty fields. So the text is kept up to its last character that
// is no blank, the marks as runs, and of the other fields those that are not zero. The number of the line and its
// place on the page are not kept: the store fills them in on every read.
class PackedLine {
public:
    PackedLine() = default;
    explicit PackedLine(const ScanLineRecord& record);

    bool IsEmpty() const { return !m_bytes; }
    void Unpack(ScanLineRecord& record) const;

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
};
