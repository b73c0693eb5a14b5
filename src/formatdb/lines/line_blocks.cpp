#include "formatdb/lines/line_blocks.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kBlockBytes = LineBlocks::kBlockBytes;

// Blocks are mapped from the system and not taken from the heap: an aligned allocation from the heap leaves about as
// much unused beside each block as the block itself.
void* MapBlock() {
    void* const area = mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t block = (start + kBlockBytes - 1) & ~(kBlockBytes - 1);
    if (block > start) {
        munmap(area, block - start);
    }
    munmap(reinterpret_cast<void*>(block + kBlockBytes), start + kBlockBytes - block);
    return reinterpret_cast<void*>(block);
}

void UnmapBlock(void* block) {
    munmap(block, kBlockBytes);
}

}  // namespace

LineBlocks::~LineBlocks() {
    for (Block* block = m_first; block != nullptr;) {
        Block* const next = block->next;
        UnmapBlock(block);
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
    return BytesInHoles() > m_holesLeft + std::max(kFewHoles, m_bytesInUse / 4);
}

void LineBlocks::StartBlock() {
    Block* const full = m_last;
    m_last = static_cast<Block*>(MapBlock());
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
    UnmapBlock(block);
}
