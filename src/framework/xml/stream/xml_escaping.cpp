#include "framework/xml/stream/xml_escaping.h"

#include "framework/xml/stream/xml_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/os/code_page.h"

namespace xml_escaping {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

namespace {

bool IsUnsafe(char16_t c) {
    return c < u' ' && c != u'\t' && c != u'\r' && c != u'\n';
}

void AppendCode(std::string& out, std::u16string_view text, std::size_t& i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    AppendUtf8(out, code);
}

#if defined(__SSE2__)
// Whether each of the 16 bytes is one that content may not take as it stands: a control character, a byte of the
// upper half (negative as a signed byte) or markup. A tab counts too; the byte check passes it.
int SpecialBytes(__m128i bytes) {
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&'))),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'))));
    return _mm_movemask_epi8(special);
}
#endif

// How many characters from `at` on are plain ASCII that content takes as they stand, counted in whole blocks up to the
// first one that holds another; they are copied to `out` narrowed.
std::size_t CopyPlainRun(const char16_t* at, const char16_t* end, char* out) {
    std::size_t copied = 0;
#if defined(__SSE2__)
    for (; end - at >= 8; at += 8, out += 8, copied += 8) {
        const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Above U+007F a character has bits beyond the low seven; then the narrowed bytes are ASCII.
        const __m128i high = _mm_and_si128(wide, _mm_set1_epi16(static_cast<short>(0xFF80)));
        const __m128i narrow = _mm_packus_epi16(wide, wide);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF ||
            (SpecialBytes(narrow) & 0xFF) != 0) {
            break;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), narrow);
    }
#else
    (void)at;
    (void)end;
    (void)out;
#endif
    return copied;
}

}  // namespace

// Content: '&', '<' and '>' as entities, CR as a reference, LF as CR LF. A character takes five bytes at most.
void AppendEscapedText(std::string& out, std::u16string_view text) {
    const std::size_t used = out.size();
    out.resize(used + 5 * text.size());
    char* at = out.data() + used;
    const auto put = [&](std::string_view piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t plain = CopyPlainRun(text.data() + i, text.data() + text.size(), at);
        at += plain;
        if ((i += plain) == text.size()) {
            break;
        }
        const char16_t c = text[i];
        if (c >= 0x20 && c < 0x80 && c != u'&' && c != u'<' && c != u'>') {
            *at++ = static_cast<char>(c);
            continue;
        }
        switch (c) {
            case u'&': put("&amp;"); break;
            case u'<': put("&lt;"); break;
            case u'>': put("&gt;"); break;
            case u'\r': put("&#xD;"); break;
            case u'\n': put("\r\n"); break;
            case u'\t': *at++ = '\t'; break;
            default:
                if (c < 0x80) {
                    *at++ = ' ';
                } else if (c < 0x800) {
                    *at++ = static_cast<char>(0xC0 | c >> 6);
                    *at++ = static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    std::string code;
                    AppendCode(code, text, i);
                    put(code);
                }
                break;
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

namespace {

// The bytes of Windows-1252 that content cannot take as they stand: markup, line ends, C0 controls and the upper half.
constexpr auto kSpecialInText = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 256; ++c) {
        special[c] = c < 0x20 || c >= 0x80 || c == '&' || c == '<' || c == '>';
    }
    special['\t'] = false;
    return special;
}();

#if !defined(__SSE2__)
// Whether any of eight bytes may be special in content; a tab counts too, the byte check passes it.
bool MaybeSpecial(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    // A byte below n sets its high bit in (value - n) & ~value; the answer is exact once no byte has its own.
    const auto below = [](std::uint64_t value, unsigned n) { return (value - kOnes * n) & ~value & kHigh; };
    const auto equal = [&](unsigned char c) { return below(word ^ (kOnes * c), 1); };
    return ((word & kHigh) | below(word, 0x20) | equal('&') | equal('<') | equal('>')) != 0;
}
#endif

// The first byte from `at` on that may be special in content, or `end`; a tab counts too, the byte check passes it.
const char* NextMaybeSpecial(const char* begin, const char* at, const char* end) {
#if defined(__SSE2__)
    for (; end - at >= 16; at += 16) {
        if (const int special = SpecialBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)))) {
            return at + std::countr_zero(static_cast<unsigned>(special));
        }
    }
    if (at == end) {
        return end;
    }
    // The last bytes in one load: the sixteen up to the end where the text has them, else a copy behind blanks. Of
    // those, the ones before `at` have been looked at.
    const auto rest = static_cast<std::size_t>(end - at);
    std::array<char, 16> padded;
    const char* from = padded.data();
    if (end - begin >= 16) {
        from = at + rest - 16;
    } else {
        padded.fill(' ');
        std::memcpy(padded.data() + 16 - rest, at, rest);
    }
    const unsigned special =
        static_cast<unsigned>(SpecialBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)))) >> (16 - rest);
    return special != 0 ? at + std::countr_zero(special) : end;
#else
    (void)begin;
    while (end - at >= 8 && !MaybeSpecial(at)) {
        at += 8;
    }
    return at;
#endif
}

}  // namespace

void AppendEscapedText(std::string& out, std::string_view ansi) {
    const char* run = ansi.data();
    const char* const end = run + ansi.size();
    for (const char* at = run; at != end; ++at) {
        if ((at = NextMaybeSpecial(ansi.data(), at, end)) == end) {
            break;
        }
        const auto c = static_cast<unsigned char>(*at);
        if (!kSpecialInText[c]) {
            continue;
        }
        // Appended by pointer and size, which is the short way into the string.
        out.append(run, static_cast<std::size_t>(at - run));
        run = at + 1;
        switch (c) {
            case '&': out.append("&amp;", 5); break;
            case '<': out.append("&lt;", 4); break;
            case '>': out.append("&gt;", 4); break;
            case '\r': out.append("&#xD;", 5); break;
            case '\n': out.append("\r\n", 2); break;
            default:
                if (c < 0x80) {
                    out += ' ';
                } else {
                    char utf8[3];
                    out.append(utf8, static_cast<std::size_t>(PutAnsiAsUtf8(static_cast<char>(c), utf8) - utf8));
                }
                break;
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
}

// An attribute value: '&', '<' and '"' as entities, tab, LF and CR as references.
void AppendEscapedValue(std::string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
            case u'&': out += "&amp;"; break;
            case u'<': out += "&lt;"; break;
            case u'"': out += "&quot;"; break;
            case u'\t': out += "&#x9;"; break;
            case u'\n': out += "&#xA;"; break;
            case u'\r': out += "&#xD;"; break;
            default:
                if (c < 0x80) {
                    out += IsUnsafe(c) ? ' ' : static_cast<char>(c);
                } else {
                    AppendCode(out, text, i);
                }
                break;
        }
    }
}

// Into the room that the string has: a node's name is written over that of the node before.
void AssignName(std::string& out, std::u16string_view name) {
    out.resize(name.size());
    std::size_t i = 0;
#if defined(__SSE2__)
    // Eight characters at a time, as long as they are ASCII.
    for (; name.size() - i >= 8; i += 8) {
        const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data() + i));
        const __m128i high = _mm_and_si128(wide, _mm_set1_epi16(static_cast<short>(0xFF80)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) {
            break;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out.data() + i), _mm_packus_epi16(wide, wide));
    }
#endif
    for (; i < name.size(); ++i) {
        if (name[i] >= 0x80) {
            out = Utf16ToUtf8(name);
            return;
        }
        out[i] = static_cast<char>(name[i]);
    }
}

std::string NameText(std::u16string_view name) {
    std::string text;
    AssignName(text, name);
    return text;
}

}  // namespace xml_escaping

std::u16string XmlSafeText(std::u16string_view text) {
    std::u16string safe(text);
    std::ranges::replace_if(safe, xml_escaping::IsUnsafe, u' ');
    return safe;
}
