/*
 * Takes large blocks from mmap and the rest from malloc. The size alone decides which, so a block
 * must be freed with the size it was allocated with.
 */
#include "platform/os/mapped_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace os {
namespace {

bool IsMapped(std::size_t size) {
    return kMemoryApartFromHeap && size >= kMappedMemoryMinimum;
}

// Rounds up to whole pages: with pages of 4096 bytes, 5000 becomes 8192.
std::size_t MappedLength(std::size_t size) {
    const auto systemPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (size + systemPage - 1) / systemPage * systemPage;
}

}  // namespace

void* AllocateMappedMemory(std::size_t size) {
    if (!IsMapped(size)) {
        // malloc(0) may return null, which would look like a failure.
        return std::malloc(size ? size : 1);
    }
    void* mapped = mmap(nullptr, MappedLength(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    madvise(mapped, MappedLength(size), MADV_HUGEPAGE);
    return mapped;
}

void GiveBackWalkedPages(const char* begin, const char* end, const char*& givenBackTo) {
    const auto address = [](const char* at) { return reinterpret_cast<std::uintptr_t>(at); };
    static const auto systemPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only whole pages inside the range may go, as their contents are lost: with pages of 4096
    // bytes, 5000 to 21000 gives back 8192 to 20480. A null givenBackTo counts as 0, so begin
    // decides.
    const std::uintptr_t from = std::max(address(givenBackTo), (address(begin) + systemPage - 1) & ~(systemPage - 1));
    const std::uintptr_t to = address(end) & ~(systemPage - 1);
    // givenBackTo stays put for a piece that is too small, so the next call covers it as well.
    if (from < to && to - from >= kGivenBackPiece) {
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
        givenBackTo = reinterpret_cast<const char*>(to);
    }
}

void FreeMappedMemory(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    if (IsMapped(size)) {
        munmap(block, MappedLength(size));
    } else {
        std::free(block);
    }
}

}  // namespace os
