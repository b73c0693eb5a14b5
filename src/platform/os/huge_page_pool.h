// Pages of one size from blocks of 2 MB that lie apart from the heap.
//
// A block is mapped for its pool alone, at an address that is a multiple of its size, so that the system fills it
// with huge pages: the memory of a block costs one fault instead of one for every 4 kB, and the program that walks
// it misses the address cache less often. Only a block mapped while the pool holds none keeps small pages, as a pool
// that a run hardly uses would hold 2 MB for a few pages, unless the pool has been told that it will fill one. A page
// comes from the block with free pages that lies lowest, so that the higher ones empty, and a block goes back to the
// system as soon as all of its pages are free (an empty block is kept for the next page when no other has room). A
// pool may also give back the pages that are freed while their blocks stay, as soon as more than a few of them wait to
// be taken again. Safe to use from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <unordered_map>

namespace os {

inline constexpr std::size_t kHugePageSize = 2 * 1024 * 1024;

class HugePagePool {
public:
    // What becomes of a page that is freed while its block stays. Given back, it costs nothing until it is taken again
    // and then reads as zeros; giving back splits a huge page. That suits memory that is freed in bulk, as a read tree
    // that a walk lets go of.
    enum class FreedPages { Kept, GivenBack };
    // So many freed pages stay resident, for a tree that frees and takes again as it goes; one more, and all of them
    // go back.
    static constexpr int kFreedPagesKept = 16;

    // `pageSize` is a power of two that splits a block into at most 64 pages, and a multiple of the system's page.
    explicit HugePagePool(std::size_t pageSize, FreedPages freedPages = FreedPages::Kept);
    // Unmaps every block, whether its pages are free or not.
    ~HugePagePool();
    HugePagePool(const HugePagePool&) = delete;
    HugePagePool& operator=(const HugePagePool&) = delete;

    // A page aligned to its size; null when the system has no memory.
    void* Take();
    // False, and nothing done, where `memory` is no page of this pool.
    bool GiveBack(void* memory);

    // What is mapped for the pool at the moment, in bytes.
    std::size_t Mapped();

    // Gives back at once the freed pages that wait to be taken again, where the pool gives back freed pages.
    void GiveBackWaitingPages();

    // The run will fill a block: a first block is mapped with huge pages too, and one that is mapped already with small
    // pages gives no more pages.
    void ExpectToFillABlock();

private:
    // A bit for each page of a block.
    using PageMask = std::uint64_t;
    struct Block {
        PageMask free;
        PageMask resident = 0;  // of the free pages, those that were not given back; only where they are given back
        // Of a block of huge pages, the pages never taken: the first touch of the block made them resident too. They
        // go back with the freed pages; only where those are given back.
        PageMask neverTaken = 0;
    };
    using Blocks = std::unordered_map<std::uintptr_t, Block>;  // by address

    bool AddBlock();
    void GiveBack(Blocks::iterator block, std::size_t page);
    void GiveBackFreedPages();

    const std::size_t m_pageSize;
    const PageMask m_allFree;
    const FreedPages m_freedPages;
    int m_residentFreePages = 0;
    std::mutex m_mutex;
    Blocks m_blocks;
    std::set<std::uintptr_t> m_withFreePages;
    std::uintptr_t m_emptyBlock = 0;  // kept for the next page rather than unmapped
    bool m_fillsABlock = false;
    std::uintptr_t m_smallPagesBlock = 0;  // the first block, mapped with small pages
    std::uintptr_t m_retiredBlock = 0;     // that block, which gives no pages once the pool expects to fill one
};

}  // namespace os
