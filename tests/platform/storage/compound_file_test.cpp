#include "platform/storage/compound_file.h"

#include <gtest/gtest.h>

#include <random>

#include "support/files.h"

namespace {

// Streams below 4096 bytes lie in small sectors of their own.
CompoundStorage Sample() {
    CompoundStorage root;
    root.WriteStream("empty", "");
    root.WriteStream("Größe", std::string(4095, 's'));
    root.WriteStream("large", std::string(70000, 'l'));
    root.CreateStorage("Nothing");
    root.CreateStorage("Outer")->CreateStorage("Inner")->WriteStream("deep", std::string(4096, 'd'));
    return root;
}

TEST(CompoundFile, KeepsStreamsAndStorages) {
    const test::TempDir dir;
    for (const CompoundStorage& written : {Sample(), CompoundStorage()}) {
        ASSERT_TRUE(WriteCompoundFile(dir / "a.doc", written));
        CompoundStorage read;
        ASSERT_TRUE(ReadCompoundFile(dir / "a.doc", read));
        EXPECT_TRUE(read == written);
    }
}

TEST(CompoundFile, NamesIgnoreCaseAndFollowTheFormat) {
    CompoundStorage root = Sample();
    EXPECT_TRUE(root.WriteStream("LARGE", "x"));
    EXPECT_EQ(*root.FindStream("large"), "x");
    EXPECT_TRUE(root.WriteStream(std::string(31, 'n'), "x"));
    for (const std::string& name : {std::string(32, 'n'), std::string(), std::string("a/b"), std::string("outer")}) {
        EXPECT_FALSE(root.WriteStream(name, "x")) << name;
    }
    EXPECT_EQ(root.CreateStorage("Empty"), nullptr);
}

TEST(CompoundFile, TellsFailuresApart) {
    const test::TempDir dir;
    CompoundStorage root;
    EXPECT_EQ(ReadCompoundFile(dir / "missing", root).error, StorageError::NotFound);
    EXPECT_EQ(ReadCompoundFile(test::WriteFile(dir / "empty", ""), root).error, StorageError::WrongFormat);
    EXPECT_EQ(ReadCompoundFile(test::WriteFile(dir / "text", std::string(2000, 't')), root).error,
              StorageError::WrongFormat);
    EXPECT_EQ(WriteCompoundFile(dir / "no/folder", root).error, StorageError::NotFound);
}

TEST(CompoundFile, SurvivesDamage) {
    const std::string whole = *SerializeCompoundFile(Sample());
    for (std::size_t size = 0; size < whole.size(); size += 256) {
        EXPECT_FALSE(ParseCompoundFile(whole.substr(0, size))) << size;
    }
    // The header is at the front, the directory and the sector tables are at the end.
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        std::string garbled = whole;
        garbled[random() % 128] ^= static_cast<char>(round % 3 == 0 ? random() : 0);
        garbled[whole.size() - 1 - random() % 3000] = static_cast<char>(random());
        ParseCompoundFile(garbled);
    }
}

}  // namespace
