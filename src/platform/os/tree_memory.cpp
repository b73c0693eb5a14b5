/*
 * Sorts each request by its size: below kTreePageSize to malloc, exactly that size to the page
 * pool, above it to a mapping of its own. A free comes without a size, so the origin of a block is
 * found by asking the pool first and the table of single mappings next; what neither knows goes to
 * free. One object for the whole process holds the pool and the table, and the public functions
 * pass their calls on to it.
 */
#include "platform/os/tree_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace os {
namespace {

class TreeMemory {
public:
    void* Allocate(std::size_t size) {
        if (size < kTreePageSize) {
            return std::malloc(size);
        }
        return size == kTreePageSize ? m_pages.Take() : MapAlone(size);
    }

    void Free(void* memory) {
        if (m_pages.GiveBack(memory)) {
            return;
        }
        {
            // The lock ends with this block, so std::free runs without it.
            const std::scoped_lock lock(m_mutex);
            if (const auto alone = m_alone.find(memory); alone != m_alone.end()) {
                // Unmapping and erasing happen under one lock: the system may hand the same
                // address to another thread at once, whose emplace in MapAlone would find the old
                // entry still there.
                munmap(memory, alone->second);
                m_mappedAlone -= alone->second;
                m_alone.erase(alone);
                return;
            }
        }
        std::free(memory);
    }

    void ExpectToFillABlock() { m_pages.ExpectToFillABlock(); }
    void GiveBackWaitingPages() { m_pages.GiveBackWaitingPages(); }

    std::size_t Mapped() {
        const std::size_t pages = m_pages.Mapped();
        const std::scoped_lock lock(m_mutex);
        return pages + m_mappedAlone;
    }

private:
    void* MapAlone(std::size_t size) {
        const std::size_t systemPage = SystemPageSize();
        // Rounds up to whole system pages: with pages of 4096 bytes, 40000 becomes 44095 / 4096 =
        // 10 pages, which is 40960. The table keeps this length, as munmap and the total need it.
        const std::size_t length = (size + systemPage - 1) / systemPage * systemPage;
        void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure by MAP_FAILED, not by null; callers expect null as from malloc.
        if (mapped == MAP_FAILED) {
            return nullptr;
        }
        const std::scoped_lock lock(m_mutex);
        m_alone.emplace(mapped, length);
        m_mappedAlone += length;
        return mapped;
    }

    HugePagePool m_pages{kTreePageSize, HugePagePool::FreedPages::GivenBack};
    std::mutex m_mutex;                              // for the blocks mapped alone
    std::unordered_map<void*, std::size_t> m_alone;  // blocks larger than a page, with their mapped lengths
    std::size_t m_mappedAlone = 0;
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

void GiveBackPages(char* block, std::size_t length) {
    madvise(block, length, MADV_DONTNEED);
}

std::size_t SystemPageSize() {
    static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

void GiveBackWaitingTreePages() {
    Memory().GiveBackWaitingPages();
}

std::size_t MappedTreeMemory() {
    return Memory().Mapped();
}

void ExpectTreeOfText(std::size_t textBytes) {
    if (textBytes >= kHugePageSize) {
        Memory().ExpectToFillABlock();
    }
}

bool UseTreeMemory(SetMemoryFunctions set) {
    // In a build that leaves the trees to malloc, set is not called and the library keeps the
    // functions it has.
    if constexpr (kTreesTakeTreeMemory) {
        set(AllocateTreeMemory, FreeTreeMemory);
    }
    return kTreesTakeTreeMemory;
}

}  // namespace os
