// What the readers of markup in the written form share: its references and the search for what ends characters.
#pragma once

#include <string_view>

#include "platform/richtext/byte_search.h"

namespace richtext {

struct Reference {
    std::string_view name;  // behind the ampersand
    char character;
};

inline constexpr Reference kReferences[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};

inline bool IsControl(char c) {
    return static_cast<unsigned char>(c) < ' ';
}

// The first `<`, `&` or control character from `position` on, or the size.
inline std::size_t FindSpecial(std::string_view text, std::size_t position) {
    return FindByte(
        text, position,
        [](auto bytes) {
            const auto control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes);
            return _mm_or_si128(control, BytesEqualTo(bytes, '<', '&'));
        },
        [](char c) { return c == '<' || c == '&' || IsControl(c); });
}

// The reference at the start of the text behind an ampersand, or nullptr.
inline const Reference* FindReference(std::string_view behindAmpersand) {
    for (const Reference& reference : kReferences) {
        if (behindAmpersand.starts_with(reference.name)) {
            return &reference;
        }
    }
    return nullptr;
}

}  // namespace richtext
