#include "platform/os/tree_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <set>
#include <unordered_map>

namespace os {
namespace {

constexpr std::size_t kBlockSize = kHugePageSize;
// A bit for each page of a block, set where the page is free.
using PageMask = std::uint64_t;
static_assert(kBlockSize / kTreePageSize == std::numeric_limits<PageMask>::digits);
constexpr PageMask kAllFree = ~PageMask{0};

char* Map(std::size_t length) {
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
}

// A block at an address that is a multiple of its size: the system can then fill it with huge pages, and the block of
// a page is found from the page's address.
char* MapBlock() {
    char* wider = Map(2 * kBlockSize);
    if (!wider) {
        return nullptr;
    }
    const std::size_t before = (kBlockSize - reinterpret_cast<std::uintptr_t>(wider) % kBlockSize) % kBlockSize;
    char* block = wider + before;
    if (before) {
        munmap(wider, before);
    }
    munmap(block + kBlockSize, kBlockSize - before);
    madvise(block, kBlockSize, MADV_HUGEPAGE);
    return block;
}

class TreeMemory {
public:
    void* Allocate(std::size_t size) {
        if (size < kTreePageSize) {
            return std::malloc(size);
        }
        const std::scoped_lock lock(m_mutex);
        return size == kTreePageSize ? TakePage() : MapAlone(size);
    }

    void Free(void* memory) {
        {
            const std::scoped_lock lock(m_mutex);
            const auto address = reinterpret_cast<std::uintptr_t>(memory);
            if (const auto block = m_blocks.find(address - address % kBlockSize); block != m_blocks.end()) {
                GiveBack(block, (address - block->first) / kTreePageSize);
                return;
            }
            if (const auto alone = m_alone.find(memory); alone != m_alone.end()) {
                munmap(memory, alone->second);
                m_mapped -= alone->second;
                m_alone.erase(alone);
                return;
            }
        }
        std::free(memory);
    }

    std::size_t Mapped() {
        const std::scoped_lock lock(m_mutex);
        return m_mapped;
    }

private:
    // From the block with free pages that lies lowest, so that the higher ones empty.
    void* TakePage() {
        if (m_withFreePages.empty() && !AddBlock()) {
            return nullptr;
        }
        const std::uintptr_t block = *m_withFreePages.begin();
        PageMask& free = m_blocks.find(block)->second;
        const int page = std::countr_zero(free);
        free &= free - 1;
        if (!free) {
            m_withFreePages.erase(block);
        }
        if (block == m_emptyBlock) {
            m_emptyBlock = 0;
        }
        return reinterpret_cast<void*>(block + page * kTreePageSize);
    }

    bool AddBlock() {
        char* block = MapBlock();
        if (!block) {
            return false;
        }
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        m_blocks.emplace(address, kAllFree);
        m_withFreePages.insert(address);
        m_mapped += kBlockSize;
        return true;
    }

    void GiveBack(std::unordered_map<std::uintptr_t, PageMask>::iterator block, std::size_t page) {
        PageMask& free = block->second;
        if (!free) {
            m_withFreePages.insert(block->first);
        }
        free |= PageMask{1} << page;
        if (free != kAllFree) {
            return;
        }
        // Kept only where no other block has a free page for the next one.
        if (!m_emptyBlock && m_withFreePages.size() == 1) {
            m_emptyBlock = block->first;
            return;
        }
        munmap(reinterpret_cast<void*>(block->first), kBlockSize);
        m_mapped -= kBlockSize;
        m_withFreePages.erase(block->first);
        m_blocks.erase(block);
    }

    void* MapAlone(std::size_t size) {
        const auto systemPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t length = (size + systemPage - 1) / systemPage * systemPage;
        char* mapped = Map(length);
        if (mapped) {
            m_alone.emplace(mapped, length);
            m_mapped += length;
        }
        return mapped;
    }

    std::mutex m_mutex;
    std::unordered_map<std::uintptr_t, PageMask> m_blocks;  // by address
    std::set<std::uintptr_t> m_withFreePages;
    std::uintptr_t m_emptyBlock = 0;                 // kept for the next page rather than unmapped
    std::unordered_map<void*, std::size_t> m_alone;  // blocks larger than a page, with their mapped lengths
    std::size_t m_mapped = 0;
};

// Never destroyed: trees may still be freed while the program's static objects go.
TreeMemory& Memory() {
    static TreeMemory& memory = *new TreeMemory;
    return memory;
}

}  // namespace

void* AllocateTreeMemory(std::size_t size) {
    return Memory().Allocate(size);
}

void FreeTreeMemory(void* block) {
    if (block) {
        Memory().Free(block);
    }
}

void GiveBackHugePages(char* block, std::size_t length) {
    madvise(block, length, MADV_DONTNEED);
}

std::size_t MappedTreeMemory() {
    return Memory().Mapped();
}

bool UseTreeMemory(SetMemoryFunctions set) {
    if constexpr (kTreesTakeTreeMemory) {
        set(AllocateTreeMemory, FreeTreeMemory);
    }
    return kTreesTakeTreeMemory;
}

}  // namespace os
