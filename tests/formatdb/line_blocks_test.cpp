#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formatdb/lines/line_blocks.h"
#include "platform/os/tree_memory.h"
#include "support/memory_maps.h"

namespace {

// The store's pool belongs to the process, and ctest runs each test in a process of its own: this one sees the pool
// before anything took from it.
TEST(LineBlocks, FirstBlockOfALargeFileTakesHugePagesOnlyWhereNoLargeTreeIsHeld) {
    if (!os::kTreesTakeTreeMemory) {
        GTEST_SKIP() << "the trees take their memory from malloc in this build";
    }
    constexpr std::uintmax_t kLargeFile = 8 * os::kHugePageSize;
    // A tree of three blocks' room, as a large file is read into before its lines are stored.
    std::vector<void*> tree;
    while (os::MappedTreeMemory() < 3 * os::kHugePageSize) {
        tree.push_back(os::AllocateTreeMemory(os::kTreePageSize));
        ASSERT_NE(tree.back(), nullptr);
    }
    LineBlocks::ExpectLinesOfFile(kLargeFile);
    {
        LineBlocks whileTreeIsHeld;
        const std::uint8_t* first = whileTreeIsHeld.Room(100);
        whileTreeIsHeld.Take(100);
        EXPECT_FALSE(test::MayHaveHugePages(first));
    }
    for (void* page : tree) {
        os::FreeTreeMemory(page);
    }
    EXPECT_LE(os::MappedTreeMemory(), os::kHugePageSize);

    // Without such a tree a large file's lines take huge pages from their first block on; that block of small pages
    // gives them no more room.
    LineBlocks::ExpectLinesOfFile(kLargeFile);
    LineBlocks afterTree;
    const std::uint8_t* first = afterTree.Room(100);
    afterTree.Take(100);
    EXPECT_TRUE(test::MayHaveHugePages(first));
}

}  // namespace
