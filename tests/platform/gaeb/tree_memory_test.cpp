/*
 * Loads a document of 50,000 items ten times over and compares the mapped tree memory before,
 * during and after the life of each.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gaeb/gaeb_document.h"
#include "platform/os/tree_memory.h"

namespace {

TEST(GaebTreeMemory, ADocumentGivesBackItsPagesWhenItGoes) {
    if (!os::kTreesTakeTreeMemory) {
        GTEST_SKIP() << "The trees of this build take their memory from malloc.";
    }
    std::string bytes = "<GAEB>";
    for (int item = 0; item < 50'000; ++item) {
        bytes += "<Item><Qty>" + std::to_string(item) + "</Qty></Item>";
    }
    bytes += "</GAEB>";
    const std::size_t before = os::MappedTreeMemory();
    constexpr std::size_t kBlock = 2 << 20;  // the one empty block that may be kept for the next page
    for (int round = 0; round < 10; ++round) {
        {
            GaebDocument document(GaebSyntax::DaXml);
            ASSERT_TRUE(document.LoadBytes(bytes));
            EXPECT_GT(os::MappedTreeMemory(), before + 3 * kBlock);
        }
        // Every round is held against the figure from before the first, so one block kept per
        // round exceeds the allowance in the second.
        EXPECT_LE(os::MappedTreeMemory(), before + kBlock) << round;
    }
}

}  // namespace
