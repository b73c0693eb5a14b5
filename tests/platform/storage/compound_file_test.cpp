#include "platform/storage/compound_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// A file of more than 7 MB needs sector tables beyond the 109 that the header names; many streams need a directory of
// many sectors and a table of small sectors of more than one.
TEST(CompoundFile, KeepsALargeFileWithManyStreams) {
    CompoundStorage root;
    root.WriteStream("huge", std::string(8 << 20, 'h'));
    CompoundStorage* folder = root.CreateStorage("Folder");
    for (int i = 0; i < 300; ++i) {
        folder->WriteStream("s" + std::to_string(i),
                            std::string(static_cast<std::size_t>(i * 13 % 4096), 'a' + i % 26));
    }
    const std::optional<std::string> bytes = SerializeCompoundFile(root);
    ASSERT_TRUE(bytes);
    std::optional<CompoundStorage> read = ParseCompoundFile(*bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == root);
}

std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A file of 4096-byte sectors, as other programs write them: the header sector, the sector table, the directory with
// the root and one stream, and the stream.
TEST(CompoundFile, ReadsAFileOfLargeSectors) {
    constexpr std::size_t kSector = 4096;
    constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kTable = 0xFFFFFFFD;
    std::string file(4 * kSector, '\0');
    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    file.replace(0x18, 8, std::string("\x3E\x00\x04\x00\xFE\xFF\x0C\x00", 8));
    file[0x20] = 6;
    Put32(file, 0x28, 1);     // directory sectors
    Put32(file, 0x2C, 1);     // sector table sectors
    Put32(file, 0x30, 1);     // first directory sector
    Put32(file, 0x38, 4096);  // streams below this are small ones
    Put32(file, 0x3C, kEnd);
    Put32(file, 0x44, kEnd);
    for (std::size_t at = 0x4C; at < 512; at += 4) {
        Put32(file, at, kFree);
    }
    Put32(file, 0x4C, 0);
    const std::size_t table = kSector, directory = 2 * kSector;
    for (std::size_t at = 0; at < kSector; at += 4) {
        Put32(file, table + at, kFree);
    }
    Put32(file, table, kTable);
    Put32(file, table + 4, kEnd);
    Put32(file, table + 8, kEnd);
    const auto entry = [&](std::size_t index, std::u16string_view name, char type, std::uint32_t child,
                           std::uint32_t start, std::uint64_t size) {
        const std::size_t at = directory + 128 * index;
        std::memcpy(file.data() + at, name.data(), name.size() * 2);
        file[at + 0x40] = static_cast<char>((name.size() + 1) * 2);
        file[at + 0x42] = type;
        Put32(file, at + 0x44, kFree);
        Put32(file, at + 0x48, kFree);
        Put32(file, at + 0x4C, child);
        Put32(file, at + 0x74, start);
        std::memcpy(file.data() + at + 0x78, &size, sizeof size);
    };
    entry(0, u"Root Entry", 5, 1, kEnd, 0);
    entry(1, u"Größe", 2, kFree, 2, kSector);
    std::fill_n(file.begin() + 3 * kSector, kSector, 'g');

    const std::optional<CompoundStorage> read = ParseCompoundFile(file);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->FindStream("Größe"));
    EXPECT_EQ(*read->FindStream("Größe"), std::string(kSector, 'g'));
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

// Where the sector table holds the successor of a sector, for files of 512-byte sectors up to 109 table sectors.
std::size_t TableEntry(const std::string& file, std::uint32_t sector) {
    return (Get32(file, 0x4C + 4 * (sector / 128)) + 1) * 512 + 4 * (sector % 128);
}

// Where the directory entry of the stream "large" begins.
std::size_t EntryOfLarge(const std::string& file) {
    for (std::size_t at = (Get32(file, 0x30) + 1) * 512; at + 128 <= file.size(); at += 128) {
        if (file.compare(at, 10, std::string("l\0a\0r\0g\0e\0", 10)) == 0) {
            return at;
        }
    }
    return 0;
}

// What other programs write looser than the format asks: a name in single bytes, a chain ended by the mark of a free
// sector.
TEST(CompoundFile, ReadsLooseNamesAndChainEnds) {
    const std::string whole = *SerializeCompoundFile(Sample());
    const std::size_t large = EntryOfLarge(whole);
    ASSERT_NE(large, 0u);
    std::string narrow = whole;
    narrow.replace(large, 10, std::string("large\0\0\0\0\0", 10));
    narrow[large + 0x40] = 6;
    std::string freeEnd = whole;
    std::uint32_t last = Get32(whole, 0x30);
    while (Get32(whole, TableEntry(whole, last)) != 0xFFFFFFFE) {
        last = Get32(whole, TableEntry(whole, last));
    }
    Put32(freeEnd, TableEntry(whole, last), 0xFFFFFFFF);
    for (const std::string& file : {narrow, freeEnd}) {
        const std::optional<CompoundStorage> read = ParseCompoundFile(file);
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == Sample());
    }
}

// Chains and trees that lead back into themselves are refused, not followed for ever.
TEST(CompoundFile, RefusesCircles) {
    const std::string whole = *SerializeCompoundFile(Sample());
    const std::size_t directory = (Get32(whole, 0x30) + 1) * 512;
    const std::size_t large = EntryOfLarge(whole);
    ASSERT_NE(large, 0u);
    const std::uint32_t start = Get32(whole, large + 0x74);

    std::string circle = whole;
    Put32(circle, TableEntry(whole, Get32(whole, TableEntry(whole, start))), start);
    EXPECT_FALSE(ParseCompoundFile(circle));
    for (const std::uint32_t sibling : {0u, static_cast<std::uint32_t>((large - directory) / 128)}) {
        std::string tree = whole;
        Put32(tree, large + 0x44, sibling);
        EXPECT_FALSE(ParseCompoundFile(tree)) << sibling;
    }
}

}  // namespace
