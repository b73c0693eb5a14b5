// A line record in the bytes that it holds.
#pragma once

#include <cstddef>
#include <cstdint>

class LineBlocks;
struct ComposedLine;
class LineMarkRuns;
struct ScanLineHead;
struct ScanLineRecord;

// A line is its text, a few runs of marks and mostly empty fields. So the text is kept up to its last character that
// is no blank, the marks as runs, and of the other fields those that are not zero. The number of the line and its
// place on the page are not kept: the store fills them in on every read. The bytes belong to the blocks that the
// line was packed into; a line is a plain handle on them.
class PackedLine {
public:
    PackedLine() = default;
    // Packs the record straight into the room of the blocks.
    static PackedLine Pack(const ScanLineRecord& record, LineBlocks& blocks);
    // The same bytes as the record with its marks, without searching the marks.
    static PackedLine Pack(const ComposedLine& line, LineBlocks& blocks);

    bool IsEmpty() const { return m_bytes == nullptr; }
    // Gives the number of columns up to the end of the last run that has a mark: 0 for a line without marks.
    int Unpack(ScanLineRecord& record) const;
    // Its cacheState, lineFlags, quantity and the mark of column 1, without unpacking the rest.
    void UnpackHead(ScanLineHead& head) const;
    // Its marks as runs, without unpacking the rest.
    void UnpackMarks(LineMarkRuns& runs) const;
    // The same line with other marks; of its cacheState it keeps the bits of `keptCacheState`. Where its bytes stay
    // as many, they are written over and the line is this one; otherwise it is packed anew from them, and the caller
    // gives them back.
    PackedLine WithMarks(const LineMarkRuns& runs, std::uint32_t keptCacheState, LineBlocks& blocks) const;

    // Its bytes moved to the end of the blocks that hold them.
    PackedLine MovedWithin(LineBlocks& blocks) const;
    // Gives the bytes back to the blocks that hold them.
    void GiveBackTo(LineBlocks& blocks) const;
    const std::uint8_t* Bytes() const { return m_bytes; }

private:
    explicit PackedLine(std::uint8_t* bytes) : m_bytes(bytes) {}
    std::size_t Size() const;

    std::uint8_t* m_bytes = nullptr;
};
