#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/os/tree_memory.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

TEST(TreeMemory, PagesThatAreAllFreedGoBack) {
    const std::size_t before = os::MappedTreeMemory();
    // Five blocks' worth of pages, each written through, at addresses of their own.
    std::vector<void*> pages;
    std::set<std::uintptr_t> addresses;
    for (int round = 0; round < 5 * 64; ++round) {
        void* page = os::AllocateTreeMemory(os::kTreePageSize);
        ASSERT_NE(page, nullptr);
        std::memset(page, round, os::kTreePageSize);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(page) % alignof(std::max_align_t), 0U);
        EXPECT_TRUE(addresses.insert(reinterpret_cast<std::uintptr_t>(page)).second);
        pages.push_back(page);
    }
    EXPECT_GE(os::MappedTreeMemory(), before + 5 * 2 * kMegabyte - 2 * kMegabyte);
    // Freed in another order than taken, as a walk frees a tree; one empty block stays for the next page.
    for (std::size_t i = 0; i < pages.size(); i += 2) {
        os::FreeTreeMemory(pages[i]);
    }
    EXPECT_GE(os::MappedTreeMemory(), before + 4 * 2 * kMegabyte);
    for (std::size_t i = 1; i < pages.size(); i += 2) {
        os::FreeTreeMemory(pages[i]);
    }
    EXPECT_LE(os::MappedTreeMemory(), before + 2 * kMegabyte);

    // A page freed is the next one taken, without mapping anew.
    void* again = os::AllocateTreeMemory(os::kTreePageSize);
    const std::size_t mapped = os::MappedTreeMemory();
    os::FreeTreeMemory(again);
    EXPECT_EQ(os::AllocateTreeMemory(os::kTreePageSize), again);
    EXPECT_EQ(os::MappedTreeMemory(), mapped);
    os::FreeTreeMemory(again);
}

TEST(TreeMemory, LongBlocksAreMappedAloneAndShortOnesComeFromMalloc) {
    const std::size_t before = os::MappedTreeMemory();
    for (const std::size_t size : {os::kTreePageSize + 1, 50 * kMegabyte + 3}) {
        auto* block = static_cast<unsigned char*>(os::AllocateTreeMemory(size));
        ASSERT_NE(block, nullptr);
        block[0] = 1;
        block[size - 1] = 2;
        EXPECT_GE(os::MappedTreeMemory(), before + size);
        os::FreeTreeMemory(block);
        EXPECT_EQ(os::MappedTreeMemory(), before);
    }
    void* shortBlock = os::AllocateTreeMemory(os::kTreePageSize - 1);
    EXPECT_EQ(os::MappedTreeMemory(), before);
    os::FreeTreeMemory(shortBlock);
    // What malloc gave is taken too, and null.
    os::FreeTreeMemory(std::malloc(100));
    os::FreeTreeMemory(nullptr);
    EXPECT_EQ(os::MappedTreeMemory(), before);
}

}  // namespace
