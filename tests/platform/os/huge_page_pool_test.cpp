#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "platform/os/huge_page_pool.h"

namespace {

// Pages of 64 kB fill half of a mask: a block must count as empty, and go, when its 32 pages are free.
TEST(HugePagePool, GivesBackABlockWhoseShorterMaskIsAllFree) {
    constexpr std::size_t kPageSize = 64 * 1024;
    constexpr std::size_t kPerBlock = os::kHugePageSize / kPageSize;
    os::HugePagePool pool(kPageSize);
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
    EXPECT_TRUE(next == pages[0]);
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

}  // namespace
