#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/os/huge_page_pool.h"
#include "support/memory_maps.h"

namespace {

using test::MayHaveHugePages;

// A pool that a run hardly uses holds no 2 MB for a few pages, unless it is told that it will fill a block.
TEST(HugePagePool, GivesTheFirstBlockHugePagesOnlyWhenToldItWillFillOne) {
    constexpr std::size_t kPageSize = os::kHugePageSize / 2;
    os::HugePagePool untold(kPageSize);
    void* inFirst = untold.Take();
    untold.Take();
    EXPECT_FALSE(MayHaveHugePages(inFirst));
    EXPECT_TRUE(MayHaveHugePages(untold.Take()));

    os::HugePagePool told(kPageSize);
    told.ExpectToFillABlock();
    EXPECT_TRUE(MayHaveHugePages(told.Take()));

    // Told late, the pool takes the next page from a block of huge pages, not from the rest of the block that it has;
    // that one keeps what is in it, and goes once it is given back.
    os::HugePagePool late(kPageSize);
    auto* first = static_cast<char*>(late.Take());
    std::memset(first, 'a', kPageSize);
    late.ExpectToFillABlock();
    void* next = late.Take();
    EXPECT_TRUE(MayHaveHugePages(next));
    EXPECT_EQ(late.Mapped(), 2 * os::kHugePageSize);
    EXPECT_EQ(first[kPageSize - 1], 'a');
    EXPECT_TRUE(late.GiveBack(first));
    EXPECT_EQ(late.Mapped(), os::kHugePageSize);
    EXPECT_TRUE(late.GiveBack(next));
}

using FreedPages = os::HugePagePool::FreedPages;

class HugePagePoolBlocks : public testing::TestWithParam<FreedPages> {};

// Pages of 64 kB fill half of a mask: a block must count as empty, and go, when its 32 pages are free; whether freed
// pages are given back or not, blocks come and go alike.
TEST_P(HugePagePoolBlocks, GivesBackABlockWhoseShorterMaskIsAllFree) {
    constexpr std::size_t kPageSize = 64 * 1024;
    constexpr std::size_t kPerBlock = os::kHugePageSize / kPageSize;
    os::HugePagePool pool(kPageSize, GetParam());
    std::vector<void*> pages;
    std::set<std::uintptr_t> addresses;
    for (std::size_t round = 0; round < 3 * kPerBlock; ++round) {
        void* page = pool.Take();
        ASSERT_NE(page, nullptr);
        std::memset(page, static_cast<int>(round), kPageSize);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(page) % kPageSize, 0U);
        EXPECT_TRUE(addresses.insert(reinterpret_cast<std::uintptr_t>(page)).second);
        pages.push_back(page);
    }
    EXPECT_EQ(pool.Mapped(), 3 * os::kHugePageSize);

    // The first block empties while the others are full: it is kept for the next page, which it gives.
    for (std::size_t i = 0; i < kPerBlock; ++i) {
        EXPECT_TRUE(pool.GiveBack(pages[i]));
    }
    EXPECT_EQ(pool.Mapped(), 3 * os::kHugePageSize);
    void* next = pool.Take();
    EXPECT_NE(std::find(pages.begin(), pages.begin() + kPerBlock, next), pages.begin() + kPerBlock);
    EXPECT_TRUE(pool.GiveBack(next));

    // With a free page elsewhere, an emptied block goes back to the system.
    EXPECT_TRUE(pool.GiveBack(pages[kPerBlock]));
    for (std::size_t i = 2 * kPerBlock; i < 3 * kPerBlock; ++i) {
        EXPECT_TRUE(pool.GiveBack(pages[i]));
    }
    EXPECT_EQ(pool.Mapped(), 2 * os::kHugePageSize);
    for (std::size_t i = kPerBlock + 1; i < 2 * kPerBlock; ++i) {
        EXPECT_TRUE(pool.GiveBack(pages[i]));
    }
    EXPECT_EQ(pool.Mapped(), os::kHugePageSize);

    // Memory that is none of its pages the pool leaves alone.
    void* foreign = std::malloc(100);
    EXPECT_FALSE(pool.GiveBack(foreign));
    std::free(foreign);
    EXPECT_EQ(pool.Mapped(), os::kHugePageSize);
}

INSTANTIATE_TEST_SUITE_P(BothWays, HugePagePoolBlocks, testing::Values(FreedPages::Kept, FreedPages::GivenBack));

bool Reads(const void* page, std::size_t size, unsigned char value) {
    const auto* bytes = static_cast<const unsigned char*>(page);
    return std::all_of(bytes, bytes + size, [&](unsigned char byte) { return byte == value; });
}

// Pages freed while their block stays: a few stay as they are, one more and every freed page goes back, while the
// pages still taken keep what they hold; a page taken next is one that stayed, though a lower one is free.
TEST(HugePagePool, GivesBackFreedPagesBeyondAFewWhileTheBlockStays) {
    constexpr std::size_t kPageSize = 32 * 1024;
    constexpr std::size_t kKept = os::HugePagePool::kFreedPagesKept;
    os::HugePagePool pool(kPageSize, FreedPages::GivenBack);
    std::vector<void*> pages;
    for (std::size_t i = 0; i < os::kHugePageSize / kPageSize; ++i) {
        pages.push_back(pool.Take());
        ASSERT_NE(pages.back(), nullptr);
        std::memset(pages.back(), 0x5A, kPageSize);
    }
    ASSERT_GT(pages.size(), 2 * kKept + 4);
    for (std::size_t i = 0; i < kKept; ++i) {
        ASSERT_TRUE(pool.GiveBack(pages[2 * i + 1]));
    }
    for (std::size_t i = 0; i < kKept; ++i) {
        EXPECT_TRUE(Reads(pages[2 * i + 1], kPageSize, 0x5A)) << "kept page " << 2 * i + 1;
    }
    ASSERT_TRUE(pool.GiveBack(pages[2 * kKept + 1]));
    for (std::size_t i = 0; i <= kKept; ++i) {
        EXPECT_TRUE(Reads(pages[2 * i + 1], kPageSize, 0)) << "given back page " << 2 * i + 1;
        EXPECT_TRUE(Reads(pages[2 * i], kPageSize, 0x5A)) << "taken page " << 2 * i;
    }

    void* const high = pages[2 * kKept + 2];
    ASSERT_TRUE(pool.GiveBack(high));
    void* again = pool.Take();
    EXPECT_TRUE(again == high);
    EXPECT_TRUE(Reads(again, kPageSize, 0x5A));
    EXPECT_EQ(pool.Mapped(), os::kHugePageSize);
    for (std::size_t i = 0; i < pages.size(); i += 2) {
        EXPECT_TRUE(pool.GiveBack(pages[i]));
    }
    for (std::size_t i = 2 * kKept + 3; i < pages.size(); i += 2) {
        EXPECT_TRUE(pool.GiveBack(pages[i]));
    }
}

// Once a large tree is let go of, the few freed pages that would wait for it go back at once, where the pool gives
// back freed pages at all; the pages still taken keep what they hold.
TEST(HugePagePool, GivesBackTheWaitingPagesWhenAsked) {
    constexpr std::size_t kPageSize = 32 * 1024;
    for (const FreedPages freedPages : {FreedPages::GivenBack, FreedPages::Kept}) {
        os::HugePagePool pool(kPageSize, freedPages);
        std::vector<void*> pages;
        for (int i = 0; i < 6; ++i) {
            pages.push_back(pool.Take());
            ASSERT_NE(pages.back(), nullptr);
            std::memset(pages.back(), 0x5A, kPageSize);
        }
        for (std::size_t i = 1; i < pages.size(); i += 2) {
            ASSERT_TRUE(pool.GiveBack(pages[i]));
        }
        pool.GiveBackWaitingPages();
        const unsigned char freed = freedPages == FreedPages::GivenBack ? 0 : 0x5A;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(Reads(pages[i], kPageSize, i % 2 == 0 ? 0x5A : freed)) << i;
        }
        void* again = pool.Take();
        EXPECT_TRUE(again == pages[1] || again == pages[3] || again == pages[5]);
        std::memset(again, 0x33, kPageSize);
        EXPECT_TRUE(Reads(pages[0], kPageSize, 0x5A));
        for (void* page : {again, pages[0], pages[2], pages[4]}) {
            EXPECT_TRUE(pool.GiveBack(page));
        }
    }
}

// Which of the pages from `first` on are in memory.
std::vector<bool> Resident(const void* first, std::size_t pageSize, std::size_t pages) {
    const std::size_t systemPage = static_cast<std::size_t>(getpagesize());
    std::vector<unsigned char> inMemory(pages * pageSize / systemPage);
    EXPECT_EQ(mincore(const_cast<void*>(first), pages * pageSize, inMemory.data()), 0);
    std::vector<bool> resident(pages);
    for (std::size_t page = 0; page < pages; ++page) {
        const auto from = inMemory.begin() + static_cast<std::ptrdiff_t>(page * pageSize / systemPage);
        resident[page] = std::any_of(from, from + static_cast<std::ptrdiff_t>(pageSize / systemPage),
                                     [](unsigned char flags) { return (flags & 1) != 0; });
    }
    return resident;
}

// The first touch of a block of huge pages makes the whole block resident, the pages that the pool has not given
// yet too (the test touches them as the system would). A tree that stops short of the end of its last block and then
// holds a page of it must not keep that rest: it goes back with the freed pages, and the pages still taken stay.
TEST(HugePagePool, GivesBackTheNeverTakenPagesOfABlockWithTheFreedOnes) {
    constexpr std::size_t kPageSize = 32 * 1024;
    constexpr std::size_t kPerBlock = os::kHugePageSize / kPageSize;
    constexpr std::size_t kTaken = os::HugePagePool::kFreedPagesKept + 2;
    os::HugePagePool pool(kPageSize, FreedPages::GivenBack);
    pool.ExpectToFillABlock();
    std::vector<void*> pages;
    for (std::size_t i = 0; i < kTaken; ++i) {
        pages.push_back(pool.Take());
        ASSERT_NE(pages.back(), nullptr);
        std::memset(pages.back(), 0x5A, kPageSize);
    }
    auto* const block = static_cast<char*>(pages.front());
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % os::kHugePageSize, 0U);
    ASSERT_EQ(static_cast<char*>(pages.back()), block + (kTaken - 1) * kPageSize);
    std::memset(block + kTaken * kPageSize, 1, (kPerBlock - kTaken) * kPageSize);

    for (std::size_t i = 1; i < kTaken; ++i) {
        ASSERT_TRUE(pool.GiveBack(pages[i]));
    }
    const std::vector<bool> resident = Resident(block, kPageSize, kPerBlock);
    EXPECT_TRUE(resident[0]);
    EXPECT_TRUE(Reads(block, kPageSize, 0x5A));
    for (std::size_t page = 1; page < kPerBlock; ++page) {
        EXPECT_FALSE(resident[page]) << "page " << page;
    }

    // A page that went back is taken again as zeros.
    void* const again = pool.Take();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Reads(again, kPageSize, 0));
    EXPECT_TRUE(pool.GiveBack(again));
    EXPECT_TRUE(pool.GiveBack(block));
}

}  // namespace
