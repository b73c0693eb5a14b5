// The room of the packed lines: blocks that each hold the bytes of many lines.
#pragma once

#include <cstddef>
#include <cstdint>

// A line takes its bytes from the end of the last block, so it needs no allocation of its own, and all lines go with
// the store at once. A block counts the bytes of its lines that are still in use and is given back when the last
// of them goes. Lines that are given back while others in their block stay leave holes; when there are many, the
// owner moves the lines of the blocks that are an eighth holes to the end.
class LineBlocks {
public:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    // The lines of a file of this many bytes are about to be stored. They take about as much room as the file, so from
    // a block of the pool on, the first block of all stores takes huge pages too, unless the trees hold more than a
    // block when it is taken: a tree read from the file is given back while the lines grow.
    static void ExpectLinesOfFile(std::uintmax_t fileBytes);

    LineBlocks() = default;
    ~LineBlocks();
    LineBlocks(const LineBlocks&) = delete;
    LineBlocks& operator=(const LineBlocks&) = delete;

    // Room for a line of up to `most` bytes, a small part of a block; Take then claims the bytes that it used.
    std::uint8_t* Room(std::size_t most);
    void Take(std::size_t size);
    // The bytes of a line that is no longer needed.
    void GiveBack(const std::uint8_t* bytes, std::size_t size);

    // The same bytes at the end of the last block; the old ones are given back.
    std::uint8_t* Move(const std::uint8_t* bytes, std::size_t size);

    // Whether the holes have grown by an eighth of the bytes in use since they were last closed.
    bool HasManyHoles() const;
    // Whether the line lies in a block that is more than an eighth holes, and not in the last one.
    bool IsInThinBlock(const std::uint8_t* bytes) const {
        const Block* const block = BlockOf(bytes);
        return block != m_last && 8 * block->inUse < 7 * (block->filled - sizeof(Block));
    }
    // The lines of the thin blocks have been moved.
    void NoteHolesClosed() { m_holesLeft = BytesInHoles(); }

    // The bytes of lines in use, and of the holes that lines left in blocks still held.
    std::size_t BytesInUse() const { return m_bytesInUse; }
    std::size_t BytesInHoles() const { return m_bytesTaken - m_bytesInUse; }

private:
    struct Block {
        Block* previous;
        Block* next;
        std::size_t filled;  // bytes from the start of the block, this head included
        std::size_t inUse;   // bytes of the lines in it that are still needed
    };

    // A block is aligned to its size, so the block of a line follows from the line's address.
    static Block* BlockOf(const std::uint8_t* bytes) {
        return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(bytes) & ~(kBlockBytes - 1));
    }

    void StartBlock();
    void Release(Block* block);

    Block* m_first = nullptr;
    Block* m_last = nullptr;  // the one that lines are taken from
    std::size_t m_bytesInUse = 0;
    std::size_t m_bytesTaken = 0;  // by the lines of the blocks held, whether in use or not
    std::size_t m_holesLeft = 0;   // when the holes were last closed
};
