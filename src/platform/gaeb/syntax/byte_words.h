// Tests on eight characters at once, read as one 64-bit word: exact for the whole word, so a scan can skip every
// word of plain characters and look closer only where a test says that the word holds one worth a look.
#pragma once

#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gaeb::byte_words {

inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The high bit of each byte below `bound` (at most 128). That of the first such byte in memory is exact; a byte
// after it may be marked too.
constexpr std::uint64_t BytesBelow(std::uint64_t bytes, std::uint64_t bound) {
    return (bytes - kOnes * bound) & ~bytes & kHighBits;
}

// The high bit of each byte that is `c`, as exact as BytesBelow.
constexpr std::uint64_t BytesOf(std::uint64_t bytes, char c) {
    return BytesBelow(bytes ^ (kOnes * static_cast<unsigned char>(c)), 1);
}

// Whether one of the eight bytes is below `bound` (at most 128).
constexpr bool HasByteBelow(std::uint64_t bytes, std::uint64_t bound) {
    return BytesBelow(bytes, bound) != 0;
}

// Whether one of the eight bytes is `c`.
constexpr bool HasByte(std::uint64_t bytes, char c) {
    return BytesOf(bytes, c) != 0;
}

// Where in memory the first byte lies that `marks` (not 0, of BytesBelow or BytesOf) marks: 0 to 7.
constexpr int FirstMarkedByte(std::uint64_t marks) {
    static_assert(std::endian::native == std::endian::little, "a word holds its first byte lowest");
    return std::countr_zero(marks) / 8;
}

#if defined(__SSE2__)
// Sets each of sixteen bytes that content may not hold as it stands, or may only after a look: the controls, `&`,
// `<` and `>`.
inline __m128i ControlsAndMarkup(__m128i bytes) {
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes);
    const __m128i markup = _mm_or_si128(
        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'))));
    return _mm_or_si128(control, markup);
}
#endif

}  // namespace gaeb::byte_words
