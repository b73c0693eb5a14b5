// Memory for the large buffers of one stage of a run, mapped apart from the heap.
//
// A batch run keeps what its heap once held (app/batch_heap.h), so a buffer freed in the heap leaves its room resident
// under what the stages after it allocate. A mapping goes back to the system whole when it is freed. Where huge pages
// fit inside it the system may use them; the edges keep small pages, so a buffer costs no more than its size.
#pragma once

#include <cstddef>
#include <new>
#include <string>

namespace os {

// A build with the address checker leaves such memory to malloc, which it watches.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryApartFromHeap = false;
#elif defined(__has_feature)
inline constexpr bool kMemoryApartFromHeap = !__has_feature(address_sanitizer);
#else
inline constexpr bool kMemoryApartFromHeap = true;
#endif

// Below this many bytes a buffer comes from malloc: a mapping of its own would cost more than it gives back.
inline constexpr std::size_t kMappedMemoryMinimum = 64 * 1024;

// Memory aligned as malloc's, mapped on its own from kMappedMemoryMinimum bytes on; null when there is none.
void* AllocateMappedMemory(std::size_t size);
// Takes a block of AllocateMappedMemory with the size that it was asked for.
void FreeMappedMemory(void* block, std::size_t size) noexcept;

// For a buffer that a walk passes once from front to back: gives back to the system the pages that lie wholly from
// `begin` up to `end` and have not gone back yet, where they make at least kGivenBackPiece bytes, so that a walk costs
// few calls. They read as zeros when they are used again. `givenBackTo`, null at first, keeps how far they went; each
// call passes the same `begin`. Pages of the system's size, as the edges of a mapping keep small pages and a buffer
// too short for a huge page has no other: where a huge page lies in the span, it is split.
inline constexpr std::size_t kGivenBackPiece = 256 * 1024;
void GiveBackWalkedPages(const char* begin, const char* end, const char*& givenBackTo);

// For the containers of such buffers.
template <class T>
struct MappedAllocator {
    using value_type = T;

    MappedAllocator() = default;
    template <class U>
    MappedAllocator(const MappedAllocator<U>& /*other*/) noexcept {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        void* block = AllocateMappedMemory(count * sizeof(T));
        if (!block) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t count) noexcept { FreeMappedMemory(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const MappedAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

// A text of one stage, such as a file that is read whole and parsed in place.
using MappedText = std::basic_string<char, std::char_traits<char>, MappedAllocator<char>>;

}  // namespace os
