#include "platform/os/huge_page_pool.h"

#include <sys/mman.h>

#include <bit>
#include <cassert>
#include <limits>
#include <utility>

namespace os {
namespace {

constexpr std::size_t kBlockSize = kHugePageSize;

char* Map(std::size_t length) {
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
}

// Twice the room is mapped, and what lies outside the aligned block is given back.
char* MapBlock(bool hugePages) {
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
    if (hugePages) {
        madvise(block, kBlockSize, MADV_HUGEPAGE);
    }
    return block;
}

}  // namespace

HugePagePool::HugePagePool(std::size_t pageSize, FreedPages freedPages)
    : m_pageSize(pageSize),
      m_allFree(std::numeric_limits<PageMask>::max() >>
                (std::numeric_limits<PageMask>::digits - static_cast<int>(kBlockSize / pageSize))),
      m_freedPages(freedPages) {
    assert(std::has_single_bit(pageSize) && pageSize <= kBlockSize &&
           kBlockSize / pageSize <= std::numeric_limits<PageMask>::digits);
}

HugePagePool::~HugePagePool() {
    for (const auto& [block, free] : m_blocks) {
        munmap(reinterpret_cast<void*>(block), kBlockSize);
    }
}

void* HugePagePool::Take() {
    const std::scoped_lock lock(m_mutex);
    if (m_withFreePages.empty() && !AddBlock()) {
        return nullptr;
    }
    const std::uintptr_t block = *m_withFreePages.begin();
    Block& pages = m_blocks.find(block)->second;
    PageMask& free = pages.free;
    // A page that is still resident costs no fault.
    const int page = std::countr_zero(pages.resident ? pages.resident : free);
    free &= ~(PageMask{1} << page);
    pages.neverTaken &= ~(PageMask{1} << page);
    if (pages.resident & (PageMask{1} << page)) {
        pages.resident &= ~(PageMask{1} << page);
        --m_residentFreePages;
    }
    if (!free) {
        m_withFreePages.erase(block);
    }
    if (block == m_emptyBlock) {
        m_emptyBlock = 0;
    }
    return reinterpret_cast<void*>(block + page * m_pageSize);
}

bool HugePagePool::GiveBack(void* memory) {
    const std::scoped_lock lock(m_mutex);
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    const auto block = m_blocks.find(address - address % kBlockSize);
    if (block == m_blocks.end()) {
        return false;
    }
    GiveBack(block, (address - block->first) / m_pageSize);
    return true;
}

std::size_t HugePagePool::Mapped() {
    const std::scoped_lock lock(m_mutex);
    return m_blocks.size() * kBlockSize;
}

void HugePagePool::ExpectToFillABlock() {
    const std::scoped_lock lock(m_mutex);
    m_fillsABlock = true;
    // A first block that is mapped already gives no more pages: each 4 kB of the rest of it would cost a fault. It goes
    // once the pages that it has given are back.
    const auto block = m_blocks.find(m_smallPagesBlock);
    if (block == m_blocks.end()) {
        return;
    }
    m_withFreePages.erase(block->first);
    if (m_emptyBlock == block->first) {
        m_emptyBlock = 0;
    }
    // Its free pages are never taken again.
    m_residentFreePages -= std::popcount(std::exchange(block->second.resident, 0));
    if (block->second.free == m_allFree) {
        munmap(reinterpret_cast<void*>(block->first), kBlockSize);
        m_blocks.erase(block);
    } else {
        for (std::size_t page = 0; page < kBlockSize / m_pageSize; ++page) {
            if (block->second.free & (PageMask{1} << page)) {
                madvise(reinterpret_cast<char*>(block->first + page * m_pageSize), m_pageSize, MADV_DONTNEED);
            }
        }
        m_retiredBlock = block->first;
    }
    m_smallPagesBlock = 0;
}

bool HugePagePool::AddBlock() {
    // The first block keeps small pages: a pool that a run hardly uses costs it the pages it touches, not 2 MB.
    const bool hugePages = m_fillsABlock || !m_blocks.empty();
    char* block = MapBlock(hugePages);
    if (!block) {
        return false;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    if (!hugePages) {
        m_smallPagesBlock = address;
    }
    const bool givesBackFreedPages = m_freedPages == FreedPages::GivenBack;
    m_blocks.emplace(address, Block{.free = m_allFree, .neverTaken = hugePages && givesBackFreedPages ? m_allFree : 0});
    m_withFreePages.insert(address);
    return true;
}

void HugePagePool::GiveBack(Blocks::iterator block, std::size_t page) {
    PageMask& free = block->second.free;
    if (block->first == m_retiredBlock) {
        free |= PageMask{1} << page;
        if (free == m_allFree) {
            munmap(reinterpret_cast<void*>(block->first), kBlockSize);
            m_blocks.erase(block);
            m_retiredBlock = 0;
        } else {
            madvise(reinterpret_cast<char*>(block->first + page * m_pageSize), m_pageSize, MADV_DONTNEED);
        }
        return;
    }
    if (!free) {
        m_withFreePages.insert(block->first);
    }
    free |= PageMask{1} << page;
    // Kept empty only where no other block has a free page for the next one.
    if (free != m_allFree || (!m_emptyBlock && m_withFreePages.size() == 1)) {
        if (free == m_allFree) {
            m_emptyBlock = block->first;
        }
        if (m_freedPages == FreedPages::GivenBack) {
            block->second.resident |= PageMask{1} << page;
            if (++m_residentFreePages > kFreedPagesKept) {
                GiveBackFreedPages();
            }
        }
        return;
    }
    m_residentFreePages -= std::popcount(block->second.resident);
    munmap(reinterpret_cast<void*>(block->first), kBlockSize);
    m_withFreePages.erase(block->first);
    m_blocks.erase(block);
}

void HugePagePool::GiveBackWaitingPages() {
    if (m_freedPages == FreedPages::GivenBack) {
        const std::scoped_lock lock(m_mutex);
        GiveBackFreedPages();
    }
}

// Each run of free pages in one call; under the lock, as a page may be taken again as soon as it is free. The pages
// that a block of huge pages never gave go with them: a tree read whole leaves the rest of its last block untaken,
// and a page that it still holds would keep that rest resident for the run.
void HugePagePool::GiveBackFreedPages() {
    for (const std::uintptr_t address : m_withFreePages) {
        Block& block = m_blocks.find(address)->second;
        PageMask resident = block.resident | std::exchange(block.neverTaken, 0);
        block.resident = 0;
        while (resident) {
            const int first = std::countr_zero(resident);
            const int length = std::countr_one(resident >> first);
            madvise(reinterpret_cast<char*>(address + first * m_pageSize), length * m_pageSize, MADV_DONTNEED);
            resident &= length + first >= std::numeric_limits<PageMask>::digits ? PageMask{0}
                                                                                : ~PageMask{0} << (first + length);
        }
    }
    m_residentFreePages = 0;
}

}  // namespace os
