#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/huge_page_pool.h"

namespace {

// Whether the mapping that holds the address may have huge pages, as madvise(MADV_HUGEPAGE) lets it.
bool MayHaveHugePages(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t first = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        if (std::istringstream range(line); range >> std::hex >> first >> dash >> end && dash == '-') {
            inside = first <= wanted && wanted < end;
        } else if (inside && line.starts_with("VmFlags:")) {
            return (line + ' ').find(" hg ") != std::string::npos;
        }
    }
    ADD_FAILURE() << "no mapping holds " << address;
    return false;
}

// A pool that a run hardly uses holds no 2 MB for a few pages, unless it is told that it will fill a block.
TEST(HugePagePool, GivesTheFirstBlockHugePagesOnlyWhenToldItWillFillOne) {
    constexpr std::size_t kPageSize = os::kHugePageSize / 2;
    os::HugePagePool pool(kPageSize);
    auto* first = static_cast<char*>(pool.Take());
    std::memset(first, 'a', kPageSize);
    pool.Take();
    void* second = pool.Take();
    EXPECT_FALSE(MayHaveHugePages(first));
    EXPECT_TRUE(MayHaveHugePages(second));

    // Told late, the pool gives them to the block that it has, which keeps what is in it.
    pool.ExpectToFillABlock();
    EXPECT_TRUE(MayHaveHugePages(first));
    EXPECT_EQ(first[0], 'a');
    EXPECT_EQ(first[kPageSize - 1], 'a');

    os::HugePagePool told(kPageSize);
    told.ExpectToFillABlock();
    EXPECT_TRUE(MayHaveHugePages(told.Take()));
}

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
