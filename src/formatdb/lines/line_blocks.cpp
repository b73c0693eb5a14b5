#include "formatdb/lines/line_blocks.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <new>

#include "platform/os/huge_page_pool.h"
#include "platform/os/tree_memory.h"

namespace {

constexpr std::size_t kBlockBytes = LineBlocks::kBlockBytes;

// Blocks lie apart from the heap (an aligned allocation from the heap leaves about as much unused beside each block as
// the block itself), in blocks of 2 MB of their own that the system fills with huge pages: the lines of a large LV
// cost a fault for every 2 MB instead of every 4 kB. Never destroyed, as a store may still go while static objects do.
os::HugePagePool& Pool() {
    static os::HugePagePool& pool = *new os::HugePagePool(kBlockBytes);
    return pool;
}

// Set for a large file until its lines take their first block.
std::atomic<bool> g_linesOfLargeFile = false;

void* TakeBlock() {
    // A file that is read into a tree first (DA XML, GAEB 2000) has that tree whole when its first line is stored, and
    // the walk gives its pages back as the lines grow: a first block of huge pages would add 2 MB at once to the most
    // that the run holds, where small pages grow as its lines do. The blocks after it take huge pages either way.
    if (g_linesOfLargeFile.exchange(false, std::memory_order_relaxed) && os::MappedTreeMemory() <= os::kHugePageSize) {
        Pool().ExpectToFillABlock();
    }
    void* const block = Pool().Take();
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void GiveBackBlock(void* block) {
    Pool().GiveBack(block);
}

}  // namespace

void LineBlocks::ExpectLinesOfFile(std::uintmax_t fileBytes) {
    if (fileBytes >= os::kHugePageSize) {
        g_linesOfLargeFile.store(true, std::memory_order_relaxed);
    }
}

LineBlocks::~LineBlocks() {
    for (Block* block = m_first; block != nullptr;) {
        Block* const next = block->next;
        GiveBackBlock(block);
        block = next;
    }
}

std::uint8_t* LineBlocks::Room(std::size_t most) {
    assert(most <= kBlockBytes / 8);
    if (m_last == nullptr || m_last->filled + most > kBlockBytes) {
        StartBlock();
    }
    return reinterpret_cast<std::uint8_t*>(m_last) + m_last->filled;
}

void LineBlocks::Take(std::size_t size) {
    m_last->filled += size;
    m_last->inUse += size;
    m_bytesInUse += size;
    m_bytesTaken += size;
}

void LineBlocks::GiveBack(const std::uint8_t* bytes, std::size_t size) {
    Block* const block = BlockOf(bytes);
    assert(block->inUse >= size);
    block->inUse -= size;
    m_bytesInUse -= size;
    if (block->inUse == 0 && block != m_last) {
        Release(block);
    }
}

std::uint8_t* LineBlocks::Move(const std::uint8_t* bytes, std::size_t size) {
    std::uint8_t* const moved = Room(size);
    std::memcpy(moved, bytes, size);
    Take(size);
    GiveBack(bytes, size);
    return moved;
}

bool LineBlocks::HasManyHoles() const {
    constexpr std::size_t kFewHoles = 4 * kBlockBytes;
    return BytesInHoles() > m_holesLeft + std::max(kFewHoles, m_bytesInUse / 8);
}

void LineBlocks::StartBlock() {
    Block* const full = m_last;
    m_last = static_cast<Block*>(TakeBlock());
    *m_last = {.previous = full, .next = nullptr, .filled = sizeof(Block), .inUse = 0};
    (full != nullptr ? full->next : m_first) = m_last;
    if (full != nullptr && full->inUse == 0) {
        Release(full);
    }
}

void LineBlocks::Release(Block* block) {
    (block->previous != nullptr ? block->previous->next : m_first) = block->next;
    (block->next != nullptr ? block->next->previous : m_last) = block->previous;
    m_bytesTaken -= block->filled - sizeof(Block);
    GiveBackBlock(block);
}
