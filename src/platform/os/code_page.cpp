#include "platform/os/code_page.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::u16string_view kOemUpperHalf =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒ"
    u"áíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
    u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
static_assert(kOemUpperHalf.size() == 128);

// The base letters of U+0100 to U+017F.
constexpr std::string_view kLatinExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatinExtendedA.size() == 128);

struct Resemblance {
    char32_t nearest;
    std::u32string_view characters;
};

constexpr Resemblance kResemblances[] = {
    {U' ', U"\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u202F\u205F\u3000"},
    {U'-', U"‐‑‒−⁃─═┬┴╦╩–—"},
    {U'—', U"―"},
    {U'\'', U"′ʹʼ‛‘’‹›"},
    {U'"', U"″ʺ‟“”„"},
    {U',', U"‚"},
    {U'+', U"┌┐└┘├┼╔╗╚╝╬†‡"},
    {U'¦', U"│┤║╣╠░▒▓█■"},
    {U'_', U"▄‗"},
    {U'¯', U"▀‾"},
    {U'·', U"∙⋅"},
    {U'•', U"●▪◦‣\uF0B7"},
    {U'Ø', U"∅⌀"},
    {U'°', U"˚∘⁰"},
    {U'/', U"⁄∕"},
    {U'*', U"∗"},
    {U'|', U"∣"},
    {U'˜', U"≈"},
    {U'~', U"∼˜"},
    {U'^', U"ˆ"},
    {U'=', U"≡"},
    {U'<', U"≤"},
    {U'>', U"≥"},
    {U'.', U"…"},
    {U'%', U"‰"},
    {U'µ', U"μ"},
    {U'ß', U"βẞ"},
    {U'a', U"αǎ"},
    {U'd', U"δ"},
    {U'e', U"εẽ"},
    {U'l', U"ℓ"},
    {U'p', U"π"},
    {U's', U"σș"},
    {U't', U"τț"},
    {U'f', U"φ"},
    {U'G', U"Γ"},
    {U'F', U"Φ"},
    {U'K', U"\u212A"},
    {U'O', U"Ω\u2126"},
    {U'S', U"ΣȘ"},
    {U'T', U"ΘȚ™"},
    {U'0', U"₀"},
    {U'1', U"₁"},
    {U'2', U"₂"},
    {U'3', U"₃"},
    {U'4', U"₄⁴"},
};

// The next best character for one that a code page lacks; '?' when there is none.
constexpr char32_t Nearest(char32_t code) {
    if (code >= 0x100 && code < 0x180) {
        return static_cast<char32_t>(kLatinExtendedA[code - 0x100]);
    }
    for (const auto& [nearest, characters] : kResemblances) {
        if (characters.find(code) != characters.npos) {
            return nearest;
        }
    }
    return U'?';
}

constexpr char Narrow(char32_t code) {
    const int exact = ExactAnsiByte(code);
    return static_cast<char>(exact >= 0 ? exact : ExactAnsiByte(Nearest(code)));
}

using ByteTable = std::array<char, 256>;

constexpr ByteTable kOemToAnsi = [] {
    ByteTable table{};
    for (char32_t byte = 0; byte < 256; ++byte) {
        table[byte] = Narrow(byte < 128 ? byte : kOemUpperHalf[byte - 128]);
    }
    return table;
}();

constexpr ByteTable kAnsiToOem = [] {
    ByteTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t code = AnsiToUnicode(static_cast<char>(byte));
        const std::size_t index = kOemUpperHalf.find(code);
        table[byte] = static_cast<char>(byte < 128 ? byte : index != kOemUpperHalf.npos ? 128 + index : Nearest(code));
    }
    table[ExactAnsiByte(U'•')] = '\a';  // an OEM screen shows a bullet for this control character
    return table;
}();

// The letter under which a lower-case character is filed in a dictionary.
char SortLetter(char c) {
    constexpr std::string_view kMarked = "àáâãäåæçèéêëìíîïðñòóôõöøœšßùúûüýÿž"_ansi;
    constexpr std::string_view kPlain = "aaaaaaaceeeeiiiidnooooooossuuuuyyz";
    static_assert(kMarked.size() == kPlain.size());
    const std::size_t index = kMarked.find(c);
    return index == kMarked.npos ? c : kPlain[index];
}

template <class Map>
std::string Mapped(std::string_view text, Map map) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

template <class Key>
int CompareBy(std::string_view a, std::string_view b, Key key) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int difference = static_cast<unsigned char>(key(a[i])) - static_cast<unsigned char>(key(b[i]));
        if (difference != 0) {
            return difference;
        }
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Even German text is mostly ASCII, so that is tested and copied in blocks, which the compiler does in one go each.
constexpr std::size_t kBlock = 16;

template <class Char>
bool StartsWithAsciiBlock(std::basic_string_view<Char> text, std::size_t position) {
    if (text.size() - position < kBlock) {
        return false;
    }
    constexpr std::uint64_t kHighBits = sizeof(Char) == 1 ? 0x8080'8080'8080'8080 : 0xFF80'FF80'FF80'FF80;
    std::uint64_t words[kBlock * sizeof(Char) / sizeof(std::uint64_t)];
    std::memcpy(words, text.data() + position, sizeof words);
    std::uint64_t bits = 0;
    for (const std::uint64_t word : words) {
        bits |= word;
    }
    return (bits & kHighBits) == 0;
}

std::size_t EndOfAscii(std::string_view text, std::size_t position) {
#if defined(__SSE2__)
    // The mask of a block's high bits also says where in the block the first one stands.
    for (; text.size() - position >= kBlock; position += kBlock) {
        const auto* block = reinterpret_cast<const __m128i*>(text.data() + position);
        if (const auto high = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(block))); high != 0) {
            return position + static_cast<std::size_t>(std::countr_zero(high));
        }
    }
#else
    while (StartsWithAsciiBlock(text, position)) {
        position += kBlock;
    }
#endif
    while (position < text.size() && static_cast<unsigned char>(text[position]) < 0x80) {
        ++position;
    }
    return position;
}

// Widens or narrows the run of ASCII at the position, and moves both the position and the target past it.
template <class From, class To>
void CopyAscii(std::basic_string_view<From> text, std::size_t& position, To*& target) {
    std::size_t at = position;
    To* to = target;
    for (; StartsWithAsciiBlock(text, at); at += kBlock, to += kBlock) {
        To block[kBlock];
        for (std::size_t i = 0; i < kBlock; ++i) {
            block[i] = static_cast<To>(text[at + i]);
        }
        std::memcpy(to, block, sizeof block);
    }
    while (at < text.size() && (text[at] & ~0x7F) == 0) {
        *to++ = static_cast<To>(text[at++]);
    }
    position = at;
    target = to;
}

// Converts between units of two widths; `convert` deals with a character that is not ASCII as CopyAscii does with a
// run.
template <class To, class From, class Convert>
std::basic_string<To> Transcoded(std::basic_string_view<From> text, std::size_t longestResult, Convert convert) {
    std::basic_string<To> result(longestResult, To());
    To* target = result.data();
    std::size_t position = 0;
    for (CopyAscii(text, position, target); position < text.size(); CopyAscii(text, position, target)) {
        convert(position, target);
    }
    result.resize(target - result.data());
    return result;
}

// Copies the run of ASCII at the position to `out` and moves both past it. Blocks of sixteen bytes are stored whole,
// wherever their run ends: where sixteen bytes of text are left, `out` has room for sixteen.
[[gnu::always_inline]] inline void CopyAsciiRun(std::string_view text, std::size_t& position, char*& out) {
#if defined(__SSE2__)
    for (; text.size() - position >= kBlock; position += kBlock, out += kBlock) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        if (const auto high = static_cast<unsigned>(_mm_movemask_epi8(block)); high != 0) {
            const auto ascii = static_cast<std::size_t>(std::countr_zero(high));
            position += ascii;
            out += ascii;
            return;
        }
    }
#endif
    while (position < text.size() && static_cast<unsigned char>(text[position]) < 0x80) {
        *out++ = text[position++];
    }
}

// Appends the conversion of the text, which takes no more than `longest` bytes, and no more than one byte for each
// of ASCII. Runs of ASCII are copied whole; `convert` writes the character at a position and moves both past it.
template <class Convert>
void AppendConverted(std::string& result, std::string_view text, std::size_t longest, Convert convert) {
    const std::size_t start = result.size();
    result.resize(start + longest);
    char* out = result.data() + start;
    for (std::size_t position = 0; position < text.size();) {
        CopyAsciiRun(text, position, out);
        if (position < text.size()) {
            convert(position, out);
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
}

// The bytes that the text takes in UTF-8 at most: three for each beyond ASCII.
std::size_t LongestUtf8Of(std::string_view ansi) {
    std::size_t beyondAscii = 0;
    std::size_t position = 0;
#if defined(__SSE2__)
    for (; ansi.size() - position >= kBlock; position += kBlock) {
        // The high bit of each byte moved to its lowest, and the bytes summed in each half.
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ansi.data() + position));
        const __m128i highBits = _mm_and_si128(_mm_srli_epi16(block, 7), _mm_set1_epi8(1));
        const __m128i sums = _mm_sad_epu8(highBits, _mm_setzero_si128());
        beyondAscii += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    }
#endif
    for (; position < ansi.size(); ++position) {
        beyondAscii += static_cast<unsigned char>(ansi[position]) >= 0x80;
    }
    return ansi.size() + 2 * beyondAscii;
}

// As DecodeUtf8. Most characters beyond ASCII in the texts are letters of Windows-1252, which take two bytes; those are
// decoded here without the checks that longer sequences need.
char32_t DecodeUtf8Letter(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead >= 0xC2 && lead < 0xE0 && text.size() - position >= 2) {
        if (const auto next = static_cast<unsigned char>(text[position + 1]); (next & 0xC0) == 0x80) {
            position += 2;
            return (char32_t{lead} & 0x1F) << 6 | (next & 0x3F);
        }
    }
    return DecodeUtf8(text, position);
}

char32_t DecodeUtf16(std::u16string_view text, std::size_t& position) {
    const char32_t unit = text[position++];
    if (unit < 0xD800 || unit > 0xDFFF) {
        return unit;
    }
    if (unit >= 0xDC00 || position == text.size() || (text[position] & 0xFC00) != 0xDC00) {
        return kReplacementCharacter;
    }
    return 0x10000 + ((unit - 0xD800) << 10) + (text[position++] - 0xDC00);
}

}  // namespace

char UnicodeToAnsi(char32_t code) {
    return Narrow(code);
}

char16_t OemToUnicode(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 128 ? byte : kOemUpperHalf[byte - 128];
}

void AppendUtf8(std::string& utf8, char32_t code) {
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
        return;
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = kReplacementCharacter;
    }
    int following = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    utf8 += static_cast<char>(0xFF80 >> following | code >> 6 * following);
    while (following-- > 0) {
        utf8 += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
    }
}

std::string AnsiUpper(std::string_view text) {
    return Mapped(text, [](char c) { return AnsiUpper(c); });
}

std::string AnsiLower(std::string_view text) {
    return Mapped(text, [](char c) { return AnsiLower(c); });
}

int CompareNoCase(std::string_view a, std::string_view b) {
    return CompareBy(a, b, [](char c) { return AnsiLower(c); });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    return EqualsNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

std::size_t FindNoCase(std::string_view text, std::string_view wanted, std::size_t from) {
    for (; from <= text.size() && text.size() - from >= wanted.size(); ++from) {
        if (StartsWithNoCase(text.substr(from), wanted)) {
            return from;
        }
    }
    return text.npos;
}

int CollateNoCase(std::string_view a, std::string_view b) {
    const int order = CompareBy(a, b, [](char c) { return SortLetter(AnsiLower(c)); });
    return order != 0 ? order : CompareNoCase(a, b);
}

bool IsAscii(std::string_view text) {
    return EndOfAscii(text, 0) == text.size();
}

namespace {

bool IsUtf8Name(std::string_view codeset) {
    return EqualsNoCase(codeset, "UTF-8") || EqualsNoCase(codeset, "utf8");
}

// The locale's name as the environment gives it, for a locale that this machine has not generated: its codeset is
// what follows the dot, up to a modifier.
bool NamesUtf8Codeset() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            std::string_view name = value;
            const std::size_t dot = name.find('.');
            if (dot == std::string_view::npos) {
                return false;
            }
            name.remove_prefix(dot + 1);
            return IsUtf8Name(name.substr(0, name.find('@')));
        }
    }
    return false;
}

}  // namespace

bool LocaleIsUtf8() {
    // Read from the environment, not from the process's locale, which Qt switches to UTF-8 as it starts.
    static const bool utf8 = [] {
        const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
        if (user == static_cast<locale_t>(nullptr)) {
            return NamesUtf8Codeset();
        }
        const bool isUtf8 = IsUtf8Name(nl_langinfo_l(CODESET, user));
        freelocale(user);
        return isUtf8;
    }();
    return utf8;
}

std::string AnsiForPeople(std::string_view ansi) {
    return LocaleIsUtf8() ? AnsiToUtf8(ansi) : std::string(ansi);
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t position = EndOfAscii(text, 0); position < text.size(); position = EndOfAscii(text, position)) {
        const std::size_t start = position;
        DecodeUtf8Letter(text, position);
        if (position == start + 1) {
            return false;
        }
    }
    return true;
}

void AppendAnsiAsUtf8(std::string& utf8, std::string_view ansi) {
    AppendConverted(utf8, ansi, LongestUtf8Of(ansi),
                    [&](std::size_t& position, char*& out) { out = PutAnsiAsUtf8(ansi[position++], out); });
}

void AppendUtf8AsAnsi(std::string& ansi, std::string_view utf8) {
    // No character takes more bytes in Windows-1252 than in UTF-8.
    AppendConverted(ansi, utf8, utf8.size(),
                    [&](std::size_t& position, char*& out) { *out++ = Narrow(DecodeUtf8Letter(utf8, position)); });
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string utf8;
    AppendAnsiAsUtf8(utf8, ansi);
    return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string ansi;
    ansi.reserve(utf8.size());
    AppendUtf8AsAnsi(ansi, utf8);
    return ansi;
}

std::u16string AnsiToUtf16(std::string_view ansi) {
    std::u16string utf16;
    AssignAnsiAsUtf16(utf16, ansi);
    return utf16;
}

// Sixteen bytes at a time where none of them is one of 0x80 to 0x9F, the only ones that are not their own character.
char16_t* WidenAscii(const char* from, const char* to, char16_t* out) {
#if defined(__SSE2__)
    for (; to - from >= 16; from += 16, out += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
    }
#endif
    return std::copy(from, to, out);
}

void AssignAnsiAsUtf16(std::u16string& utf16, std::string_view ansi) {
    utf16.resize(ansi.size());
    std::size_t at = 0;
#if defined(__SSE2__)
    for (; ansi.size() - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ansi.data() + at));
        const __m128i upper = _mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xE0)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(upper, _mm_set1_epi8(static_cast<char>(0x80)))) != 0) {
            std::transform(ansi.data() + at, ansi.data() + at + 16, utf16.data() + at, AnsiToUnicode);
            continue;
        }
        char16_t* const to = utf16.data() + at;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
    }
#endif
    std::transform(ansi.data() + at, ansi.data() + ansi.size(), utf16.data() + at, AnsiToUnicode);
}

std::string Utf16ToAnsi(std::u16string_view utf16) {
    return Transcoded<char>(utf16, utf16.size(), [&](std::size_t& position, char*& target) {
        *target++ = Narrow(DecodeUtf16(utf16, position));
    });
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    // No character has more units than bytes.
    return Transcoded<char16_t>(utf8, utf8.size(), [&](std::size_t& position, char16_t*& target) {
        const char32_t code = DecodeUtf8(utf8, position);
        if (code < 0x10000) {
            *target++ = static_cast<char16_t>(code);
        } else {
            *target++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *target++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    });
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    constexpr std::size_t kMostBytesPerUnit = 3;
    return Transcoded<char>(utf16, kMostBytesPerUnit * utf16.size(), [&](std::size_t& position, char*& target) {
        std::string bytes;
        AppendUtf8(bytes, DecodeUtf16(utf16, position));
        target = std::ranges::copy(bytes, target).out;
    });
}

char AnsiToOem(char c) {
    return kAnsiToOem[static_cast<unsigned char>(c)];
}

char OemToAnsi(char c) {
    return kOemToAnsi[static_cast<unsigned char>(c)];
}

std::string AnsiToOem(std::string_view ansi) {
    return Mapped(ansi, [](char c) { return AnsiToOem(c); });
}

std::string OemToAnsi(std::string_view oem) {
    return Mapped(oem, [](char c) { return OemToAnsi(c); });
}

std::string PathForDisplay(const std::filesystem::path& path) {
    // Names that are not UTF-8 come from old archives and shares, and are most likely ANSI already.
    return IsValidUtf8(path.native()) ? Utf8ToAnsi(path.native()) : path.native();
}

std::filesystem::path PathFromAnsi(std::string_view ansi) {
    return AnsiToUtf8(ansi);
}
