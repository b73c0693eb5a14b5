// How the writers of XML escape characters and write the tags of elements.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gaeb/syntax/byte_words.h"
#include "platform/gaeb/syntax/output.h"
#include "platform/gaeb/syntax/xml_hidden.h"
#include "platform/os/xml_node_view.h"

namespace gaeb::xml_out {

enum class Place { Content, Attribute };

// Empty for a character that stands for itself. XML cannot hold the other control characters in any form.
inline std::string_view EscapeOf(char c, Place place) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '\r': return "&#13;";
        case '"': return place == Place::Attribute ? "&quot;" : "";
        case '\n': return place == Place::Attribute ? "&#10;" : "";
        case '\t': return place == Place::Attribute ? "&#9;" : "";
        default: return static_cast<unsigned char>(c) < ' ' ? " " : "";
    }
}

// A reference by number, which the reading of markup in the written form leaves to the parse.
inline bool IsNumbered(std::string_view escape) {
    return escape.starts_with("&#");
}

// Each appends the text escaped, and tells whether it wrote a reference by number.
#if defined(__SSE2__)
inline constexpr std::size_t kBlock = sizeof(__m128i);

// Sixteen characters are tested at once: a bit for each that may need an escape. Tabs and line feeds in content are
// looked at in vain.
[[gnu::always_inline]] inline unsigned MayNeedEscape(const char* at, Place place) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i found = byte_words::ControlsAndMarkup(bytes);
    if (place == Place::Attribute) {
        found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(found));
}

inline bool AppendEscaped(const char* text, Place place, Output& out) {
    const std::size_t size = std::strlen(text);
    const char* const end = text + size;
    const char* done = text;
    bool numbered = false;
    // Most blocks have no candidate, and for them the search goes on without a call.
    const auto escapeFound = [&](const char* block, unsigned found) {
        if (found == 0) [[likely]] {
            return;
        }
        for (; found != 0; found &= found - 1) {
            const char* const at = block + std::countr_zero(found);
            if (const std::string_view escape = EscapeOf(*at, place); !escape.empty()) {
                out.Put({done, static_cast<std::size_t>(at - done)});
                out.Put(escape);
                numbered = numbered || IsNumbered(escape);
                done = at + 1;
            }
        }
    };
    if (size < kBlock) {
        std::array<char, kBlock> copy{};
        Output::CopyShort(copy.data(), {text, size});
        escapeFound(text, MayNeedEscape(copy.data(), place) & ((1U << size) - 1));
    } else {
        const char* block = text;
        for (; static_cast<std::size_t>(end - block) > kBlock; block += kBlock) {
            escapeFound(block, MayNeedEscape(block, place));
        }
        // The last sixteen, without those already looked at.
        const char* const last = end - kBlock;
        escapeFound(last, MayNeedEscape(last, place) & (~0U << (block - last)));
    }
    out.Put({done, static_cast<std::size_t>(end - done)});
    return numbered;
}
#else
// Eight characters are tested at once.
using byte_words::HasByte;
using byte_words::HasByteBelow;

// Whether one of the eight characters may need an escape; tabs and line feeds in content are looked at in vain.
constexpr bool MayNeedEscape(std::uint64_t bytes, Place place) {
    return HasByteBelow(bytes, ' ') || HasByte(bytes, '&') || HasByte(bytes, '<') || HasByte(bytes, '>') ||
           (place == Place::Attribute && HasByte(bytes, '"'));
}

inline bool AppendEscaped(const char* text, Place place, Output& out) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    const char* const end = text + std::strlen(text);
    const char* done = text;
    bool numbered = false;
    for (const char* at = text; at < end;) {
        if (static_cast<std::size_t>(end - at) >= kWord) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, at, kWord);
            if (!MayNeedEscape(bytes, place)) {
                at += kWord;
                continue;
            }
        }
        for (const char* stop = std::min(at + kWord, end); at < stop; ++at) {
            if (static_cast<unsigned char>(*at) > '>') {
                continue;
            }
            if (const std::string_view escape = EscapeOf(*at, place); !escape.empty()) {
                out.Put({done, static_cast<std::size_t>(at - done)});
                out.Put(escape);
                numbered = numbered || IsNumbered(escape);
                done = at + 1;
            }
        }
    }
    out.Put({done, static_cast<std::size_t>(end - done)});
    return numbered;
}
#endif

// The mark stands first among the attributes of an element that is to be hidden.
inline bool IsHiddenMark(XmlAttributeView attribute) {
    return *attribute.Name() == *kHiddenMark;
}

inline bool IsCharacters(pugi::xml_node_type type) {
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

// Tells whether the value holds a reference by number.
inline bool AppendAttribute(XmlAttributeView attribute, Output& out) {
    out.Put(' ');
    out.Put(attribute.Name());
    out.Put("=\"");
    const bool numbered = AppendEscaped(attribute.Value(), Place::Attribute, out);
    out.Put('"');
    return numbered;
}

// The attributes that are written: all but the mark of an element that is to be hidden.
inline XmlAttributeView WrittenAttributes(XmlAttributeView first) {
    return IsHiddenMark(first) ? first.Next() : first;
}

// An empty element is closed by this one tag. The tags are written in the place of the call: they are most of what
// the writer does. Tells whether a value holds a reference by number.
[[gnu::always_inline]] inline bool AppendStartTag(std::string_view name, XmlAttributeView first, bool hasContent,
                                                  Output& out) {
    char* const start = out.Take(name.size() + 1);
    *start = '<';
    Output::CopyShort(start + 1, name);
    bool numbered = false;
    for (auto attribute = WrittenAttributes(first); attribute; attribute = attribute.Next()) {
        numbered = AppendAttribute(attribute, out) || numbered;
    }
    if (hasContent) {
        out.Put('>');
    } else {
        out.Put("/>");
    }
    return numbered;
}

[[gnu::always_inline]] inline void AppendEndTag(std::string_view name, Output& out) {
    char* const end = out.Take(name.size() + 3);
    end[0] = '<';
    end[1] = '/';
    Output::CopyShort(end + 2, name);
    end[name.size() + 2] = '>';
}

// One node, with its children in the order they have and no white space added.
void AppendAsItIs(XmlNodeView node, Output& out);

}  // namespace gaeb::xml_out
