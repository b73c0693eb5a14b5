/*
 * Searches, cuts, pads and replaces in texts taken as single bytes. The three Find functions share
 * FindFirst, which goes from sixteen bytes at a time, where SSE2 is there, to eight and then to
 * one; the three tests handed to it must agree on which bytes are sought. The adjusting functions
 * share Shortened for the cut and then fill up. Split and VunStrCpyRange return views into the
 * caller's text, which must outlive them.
 */
#include "base/strings.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/files/file.h"
#include "platform/os/code_page.h"

namespace {

// A text that fits is returned whole, as substr stops at its end. "abcdef" at width 4 gives "cdef"
// with keepEnd and "abcd" without.
std::string Shortened(std::string_view text, std::size_t width, bool keepEnd) {
    return std::string(text.substr(keepEnd && text.size() > width ? text.size() - width : 0, width));
}

}  // namespace

namespace {

// Multiplying by this repeats a byte value in all eight bytes, so ' ' becomes 0x2020202020202020.
constexpr std::uint64_t kEachByte = 0x0101'0101'0101'0101;
constexpr std::uint64_t kHighBits = 0x80 * kEachByte;
constexpr std::uint64_t kBlanks = ' ' * kEachByte;

// A borrow runs into the next byte only from a byte below a blank, so a word is told right, if not each byte of it.
bool HasControl(std::uint64_t word) {
    // Taking 0x20 from a smaller byte sets its high bit: 0x09 becomes 0xE9. Bytes such as 0xC4
    // still have theirs afterwards (0xA4), so ~word takes them out.
    return ((word - kBlanks) & ~word & kHighBits) != 0;
}
bool HasControlOrUpperHalf(std::uint64_t word) {
    // The word itself is needed beside the difference, as 0x80 to 0x9F lose their high bit in the
    // subtraction: 0x80 becomes 0x60.
    return (((word - kBlanks) | word) & kHighBits) != 0;
}
bool HasUpperHalf(std::uint64_t word) {
    return (word & kHighBits) != 0;
}

template <class WordTest, class ByteTest>
std::size_t FindByWords(std::string_view text, std::size_t position, WordTest wordHas, ByteTest byteIs) {
    for (std::uint64_t word; position + sizeof word <= text.size(); position += sizeof word) {
        // Copied, as the text need not be aligned for a 64-bit read.
        std::memcpy(&word, text.data() + position, sizeof word);
        if (wordHas(word)) {
            break;
        }
    }
    // The word test tells only that one of the eight bytes is sought. This loop finds which one,
    // and also goes through the last bytes that fill no word.
    while (position < text.size() && !byteIs(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    return position;
}

#if defined(__SSE2__)
// Sixteen bytes at a time, as line readers search every line; `hits` gives a bit for each byte that is sought.
template <class VectorTest>
std::size_t FindBySixteen(std::string_view text, std::size_t position, VectorTest hits) {
    for (; position + 16 <= text.size(); position += 16) {
        // Bit n stands for byte n, so the lowest bit set is the first hit: 0b1000 gives position +
        // 3.
        const auto found =
            static_cast<unsigned>(hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + position))));
        if (found != 0) {
            return position + static_cast<std::size_t>(std::countr_zero(found));
        }
    }
    return position;
}

// A control is at most 0x1F, unsigned.
int Controls(__m128i bytes) {
    // The smaller of a byte and 0x1F is the byte itself just when it is a control. The minimum is
    // unsigned because SSE2 compares bytes for less or greater only as signed, where 0x80 and
    // above would count as below zero.
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes));
}

// The upper half has the high bit, which is what the mask takes.
int UpperHalf(__m128i bytes) {
    return _mm_movemask_epi8(bytes);
}
#else
// Never calls `hits`. The callers' lambdas take `auto`, so their bodies, which name Controls and
// UpperHalf, are not instantiated in a build that lacks these two.
template <class VectorTest>
std::size_t FindBySixteen(std::string_view /*text*/, std::size_t position, VectorTest /*hits*/) {
    return position;
}
#endif

// The sixteen bytes at a time stop at the byte that is sought, or before the last few bytes, which go a word at a time.
template <class VectorTest, class WordTest, class ByteTest>
std::size_t FindFirst(std::string_view text, std::size_t from, VectorTest hits, WordTest wordHas, ByteTest byteIs) {
    from = FindBySixteen(text, from, hits);
    // Position may equal the size here, so that is tested before the byte is read. A hit is
    // returned at once instead of being searched for again by words.
    if (from < text.size() && byteIs(static_cast<unsigned char>(text[from]))) {
        return from;
    }
    return FindByWords(text, from, wordHas, byteIs);
}

}  // namespace

std::size_t FindControl(std::string_view text, std::size_t from) {
    return FindFirst(
        text, from, [](auto bytes) { return Controls(bytes); }, HasControl, [](unsigned char c) { return c < ' '; });
}

std::size_t FindControlOrUpperHalf(std::string_view text, std::size_t from) {
    return FindFirst(
        text, from, [](auto bytes) { return Controls(bytes) | UpperHalf(bytes); }, HasControlOrUpperHalf,
        [](unsigned char c) { return c < ' ' || c >= 0x80; });
}

std::size_t FindUpperHalf(std::string_view text, std::size_t from) {
    return FindFirst(
        text, from, [](auto bytes) { return UpperHalf(bytes); }, HasUpperHalf,
        [](unsigned char c) { return c >= 0x80; });
}

bool HasBlankedControl(std::string_view text) {
    // A control that is not blanked is stepped over. After one in the last place, at + 1 is the
    // size, which ends the loop.
    for (std::size_t at = FindControl(text); at < text.size(); at = FindControl(text, at + 1)) {
        if (IsBlankedControl(text[at])) {
            return true;
        }
    }
    return false;
}

// `out` needs room for text.size() characters and gets no NUL. Whole words are copied up to the
// first one that holds a control; from there on the rest goes byte by byte.
void CopyBlankingControls(std::string_view text, char* out) {
    std::size_t at = 0;
    for (std::uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        if (HasControl(word)) {
            break;
        }
        std::memcpy(out + at, &word, sizeof word);
    }
    for (; at < text.size(); ++at) {
        out[at] = static_cast<unsigned char>(text[at]) < ' ' ? ' ' : text[at];
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Each step passes the last piece and its separator. "a," gives "a" and then, with start at 2,
    // the size, an empty piece; hence the <=. Without a further separator, find gives npos and
    // substr stops at the end of the text.
    for (std::size_t start = 0; !text.empty() && start <= text.size(); start += pieces.back().size() + 1) {
        pieces.push_back(text.substr(start, text.find(separator, start) - start));
    }
    return pieces;
}

chain VunStrAdjustLeftPad(std::string_view text, int width, bool keepEnd, char fill) {
    // A negative width counts as 0; converted as it is, it would become a huge size.
    const std::size_t size = std::max(width, 0);
    std::string result = Shortened(text, size, keepEnd);
    result.resize(size, fill);
    return result;
}

chain VunStrAdjustLeft(std::string_view text, int width, bool keepEnd) {
    return VunStrAdjustLeftPad(text, width, keepEnd, ' ');
}

chain VunStrAdjustRightPad(std::string_view text, int width, char fill) {
    const std::size_t size = std::max(width, 0);
    std::string result = Shortened(text, size, true);
    // Shortened leaves at most `size` characters, so the difference cannot wrap. At width 3 with
    // '0', "7" becomes "007" and "12345" becomes "345".
    result.insert(0, size - result.size(), fill);
    return result;
}

chain VunStrAdjustRight(std::string_view text, int width) {
    return VunStrAdjustRightPad(text, width, ' ');
}

std::string_view VunStrCpyRange(std::string_view text, int first, int last) {
    if (first < 1 || last < first || first > std::ssize(text)) {
        return {};
    }
    // Columns 2 to 4 of "ABCDE" are substr(1, 3), "BCD". A `last` behind the end is cut by substr.
    return text.substr(first - 1, last - first + 1);
}

int VunStrReplace(chain& text, std::string_view wanted, std::string_view replacement, int count,
                  std::size_t sizeLimit) {
    const std::string_view source = text;
    std::string result;
    std::size_t done = 0;
    int replaced = 0;
    // A count of -1 is never reached, as `replaced` counts up from 0. An empty `wanted` is kept
    // out because it would be found at `done` again and again.
    for (; !wanted.empty() && replaced != count; ++replaced) {
        const std::size_t found = source.find(wanted, done);
        // The sum is the length of the whole text after this replacement. With "12" for "X" in
        // "aXbX" and a limit of 6, the first gives 5 and is made, the second would give 6 and is
        // not: "a12bX".
        if (found == source.npos ||
            result.size() + source.size() - done - wanted.size() + replacement.size() >= sizeLimit) {
            break;
        }
        result.append(source.substr(done, found - done)).append(replacement);
        done = found + wanted.size();
    }
    if (replaced > 0) {
        // `source` looks into `text`, so the rest has to be appended before `text` is assigned.
        text = std::move(result.append(source.substr(done)));
    }
    return replaced;
}

const char* VunStrListGetNext(const char* element) {
    // An empty element is the end of the list, so nothing behind it is read.
    if (!element || *element == '\0') {
        return nullptr;
    }
    const char* next = element + std::strlen(element) + 1;
    return *next != '\0' ? next : nullptr;
}

std::size_t SetFieldText(std::span<char> field, std::string_view text) {
    if (field.empty()) {
        return 0;
    }
    const std::size_t length = std::min(text.size(), field.size() - 1);
    // move allows the text to lie in the field itself. The NULs must come afterwards, or they
    // could overwrite such a text before it is moved.
    std::char_traits<char>::move(field.data(), text.data(), length);
    std::ranges::fill(field.subspan(length), '\0');
    return length;
}

chain VunStrUTF8ToAnsi(std::string_view utf8) {
    return Utf8ToAnsi(utf8);
}
