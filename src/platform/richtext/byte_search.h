// Searches of text for the first byte of a kind, sixteen bytes at a time where the processor can.
#pragma once

#include <bit>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace richtext {

#if defined(__SSE2__)
// Sets each byte that equals one of the characters. The comparisons are written out, where a loop over the
// characters would make the compiler build each comparand again for every block.
template <class... Characters>
__m128i BytesEqualTo(__m128i bytes, Characters... characters) {
    __m128i equal = _mm_setzero_si128();
    ((equal = _mm_or_si128(equal, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(characters)))), ...);
    return equal;
}
#endif

// The first byte from `position` on that `isSought` takes, or the size. `marks` does the same for sixteen bytes at
// once: it sets each byte of its result whose byte it takes. The last bytes are looked at in a block of their own,
// filled up with NULs past the end, whatever `marks` makes of those.
template <class Marks, class IsSought>
std::size_t FindByte(std::string_view text, std::size_t position, [[maybe_unused]] Marks marks,
                     [[maybe_unused]] IsSought isSought) {
#if defined(__SSE2__)
    for (; text.size() - position >= 16; position += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
        if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(marks(bytes))); found != 0) {
            return position + static_cast<std::size_t>(std::countr_zero(found));
        }
    }
    if (const std::size_t rest = text.size() - position; rest > 0) {
        char block[16] = {};
        std::memcpy(block, text.data() + position, rest);
        const auto found =
            static_cast<unsigned>(_mm_movemask_epi8(marks(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block))))) &
            ((1U << rest) - 1);
        return found != 0 ? position + static_cast<std::size_t>(std::countr_zero(found)) : text.size();
    }
    return position;
#else
    while (position < text.size() && !isSought(text[position])) {
        ++position;
    }
    return position;
#endif
}

}  // namespace richtext
