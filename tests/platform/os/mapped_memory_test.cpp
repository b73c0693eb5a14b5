/*
 * Checks that buffers from a certain size on get mappings of their own, which go back to the
 * system when released, while smaller ones come from malloc. Two probes serve the tests: malloc's
 * count of bytes in use, and whether an address is still mapped. Where the allocator leaves
 * everything to malloc, the checks that rest on these are skipped.
 */
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/file_io.h"
#include "platform/os/mapped_memory.h"
#include "support/files.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

template <class T>
using MappedVector = std::vector<T, os::MappedAllocator<T>>;

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// msync fails for a page that is not mapped and does not touch its bytes, so a released address
// can be asked about. It needs the start of a page: with pages of 4096 bytes, 0x12345 becomes
// 0x12000.
bool IsMapped(const void* address) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the page of an address that may no longer be mapped
    return msync(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) / page * page), page, MS_ASYNC) == 0;
}

TEST(MappedMemory, LargeBuffersLieApartFromTheHeapAndGoBackWhole) {
    if constexpr (!os::kMemoryApartFromHeap) {
        GTEST_SKIP() << "the address checker leaves all buffers to malloc";
    }
    const std::size_t inHeap = HeapInUse();
    MappedVector<std::uint64_t> numbers(kMegabyte, 7);  // 8 MB
    std::basic_string<char, std::char_traits<char>, os::MappedAllocator<char>> text(3 * kMegabyte + 1, 'x');
    EXPECT_LT(HeapInUse(), inHeap + os::kMappedMemoryMinimum);
    EXPECT_EQ(numbers.back(), 7U);
    EXPECT_EQ(text.back(), 'x');

    // Kept now, because the containers no longer know these addresses once their buffers are
    // released.
    const void* const numbersAt = numbers.data();
    const void* const textAt = text.data();
    EXPECT_TRUE(IsMapped(numbersAt));
    // The temporary takes the buffer over and frees it at the end of the statement; clear() would
    // keep the capacity.
    MappedVector<std::uint64_t>().swap(numbers);
    text = {};
    // Assigning an empty text may keep the old buffer, so it is given up explicitly.
    text.shrink_to_fit();
    EXPECT_FALSE(IsMapped(numbersAt));
    EXPECT_FALSE(IsMapped(textAt));
}

TEST(MappedMemory, AFileReadApartIsItsBytesAndALargeOneLeavesTheHeapAlone) {
    const test::TempDir folder;
    std::string large(3 * kMegabyte + 5, 'a');
    // A zero byte inside and a different last byte show a reader that stops at the zero or loses
    // the tail.
    large[kMegabyte] = '\0';
    large.back() = 'z';
    for (const std::string& bytes : {large, std::string("<GAEB/>"), std::string()}) {
        const std::filesystem::path file = test::WriteFile(folder / "file", bytes);
        const std::size_t inHeap = HeapInUse();
        const std::optional<os::MappedText> read = os::ReadFileApart(file);
        ASSERT_TRUE(read);
        EXPECT_EQ(std::string_view(*read), bytes);
        if (os::kMemoryApartFromHeap && bytes.size() >= os::kMappedMemoryMinimum) {
            EXPECT_LT(HeapInUse(), inHeap + os::kMappedMemoryMinimum);
        }
    }
    // A missing file gives no value, unlike the empty file above, which gives an empty text.
    EXPECT_FALSE(os::ReadFileApart(folder / "missing"));
}

TEST(MappedMemory, SmallBuffersComeFromMalloc) {
    const std::size_t inHeap = HeapInUse();
    // One byte below the minimum, the largest size that still belongs to malloc.
    MappedVector<char> small(os::kMappedMemoryMinimum - 1, 'y');
    if constexpr (os::kMemoryApartFromHeap) {  // the address checker's malloc gives no figures of its heap
        EXPECT_GE(HeapInUse(), inHeap + small.size());
    }
    small.push_back('z');  // grows past the minimum, into a mapping where there are mappings
    EXPECT_EQ(small.front(), 'y');
    EXPECT_EQ(small.back(), 'z');
    if constexpr (os::kMemoryApartFromHeap) {
        // The old buffer went back to malloc when the contents moved.
        EXPECT_LT(HeapInUse(), inHeap + os::kMappedMemoryMinimum);
    }
}

}  // namespace
