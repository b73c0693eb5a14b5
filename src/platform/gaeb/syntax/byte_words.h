// Tests on eight characters at once, read as one 64-bit word: exact for the whole word, so a scan can skip every
// word of plain characters and look closer only where a test says that the word holds one worth a look.
#pragma once

#include <cstdint>

namespace gaeb::byte_words {

inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Whether one of the eight bytes is below `bound` (at most 128).
constexpr bool HasByteBelow(std::uint64_t bytes, std::uint64_t bound) {
    return ((bytes - kOnes * bound) & ~bytes & kHighBits) != 0;
}

// Whether one of the eight bytes is `c`.
constexpr bool HasByte(std::uint64_t bytes, char c) {
    return HasByteBelow(bytes ^ (kOnes * static_cast<unsigned char>(c)), 1);
}

}  // namespace gaeb::byte_words
