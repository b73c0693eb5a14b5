// The mark codes that say, column by column, what a scanned line holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "scanline/columns.h"

// Bit 15: fixed; bits 11 to 13: class; bits 8 to 13: group; low byte: variant within the group.
// A higher code outranks a lower one, so every fixed mark outranks what recognition finds.
enum class ScanMarkCode : std::uint16_t {
    None = 0x0000,
    LvElement = 0x0800,

    PosText = 0x1000,
    Kurztext = 0x9100,           // from an import driver
    KurztextGenerated = 0x9101,  // from the short-text check, short-text generation or the catalogue
    KurztextByUser = 0x9102,
    Hinweistext = 0x9200,
    Ausfuehrungstext = 0x9201,  // long text of an execution description
    HinweisKurztext = 0x9300,
    AusfuehrungsKurztext = 0x9301,

    Preise = 0x1800,
    Einheitspreis = 0x1801,
    Gesamtpreis = 0x1802,

    PosArt = 0x2000,
    Grundposition = 0x2001,
    Alternativposition = 0x2002,
    BedarfOhneGB = 0x2003,
    BedarfMitGB = 0x2004,
    Textposition = 0x2005,

    Einheit = 0x2900,
    Menge = 0x2A00,
    OZ = 0x3000,

    TextIgnore = 0x3900,  // its variant is the number of the format's ignore entry, 1 to 30
    TextIgnoreBuiltIn = 0x3A00,
    Fuss = 0x3B00,
    Kopf = 0x3C00,

    Beispiel = 0xBF00,  // a highlight in the text view; never stored

    // Set by an import driver or the user. Recognition neither removes such a mark nor looks at its columns.
    Fixed = 0x8000,
};

// The bits in which two codes are compared.
enum class ScanMarkMask : std::uint16_t {
    Class = 0x3800,      // PosText: long, short and hint text
    GroupPair = 0x3E00,  // Hinweistext: hint text and hint short text
    Group = 0x3F00,      // PosText: long text only
    Variant = 0x3F1F,    // the group and its variant
    Exact = 0xFFFF,
};

constexpr std::uint16_t ValueOf(ScanMarkCode code) {
    return static_cast<std::uint16_t>(code);
}

constexpr ScanMarkCode operator|(ScanMarkCode left, ScanMarkCode right) {
    return static_cast<ScanMarkCode>(ValueOf(left) | ValueOf(right));
}

constexpr ScanMarkCode operator&(ScanMarkCode code, ScanMarkMask mask) {
    return static_cast<ScanMarkCode>(ValueOf(code) & static_cast<std::uint16_t>(mask));
}

// The mask applies to both codes, so Kurztext with ScanMarkMask::Group finds every short text.
constexpr bool MarkMatches(ScanMarkCode mark, ScanMarkCode code, ScanMarkMask mask) {
    return (mark & mask) == (code & mask);
}

constexpr bool IsFixed(ScanMarkCode code) {
    return code >= ScanMarkCode::Fixed;
}

constexpr int VariantOf(ScanMarkCode code) {
    return ValueOf(code) & 0xFF;
}

constexpr ScanMarkCode WithVariant(ScanMarkCode code, int variant) {
    return static_cast<ScanMarkCode>((ValueOf(code) & 0xFF00) | (variant & 0xFF));
}

// 0 to 63: the colour of the mark in the text view.
constexpr int ColourGroupOf(ScanMarkCode code) {
    return ValueOf(code & ScanMarkMask::Group) >> 8;
}

// The code at index c - 1 belongs to column c.
using ScanLineMarks = std::array<ScanMarkCode, kScanLineColumns>;

// Sets the codes of `count` columns from a 0-based index on, whatever they held. The columns must be in the line.
// Inline, as unpacking a line fills each of its runs.
inline void FillLineMarks(ScanLineMarks& marks, int index, int count, ScanMarkCode code) {
    ScanMarkCode* at = marks.data() + index;
    ScanMarkCode* const end = at + count;
    // The last store of a run ends at its end and may cover codes that the one before has set.
#if defined(__SSE2__)
    constexpr int kPerStore = sizeof(__m128i) / sizeof(ScanMarkCode);
    if (count >= kPerStore) {
        const __m128i codes = _mm_set1_epi16(static_cast<short>(ValueOf(code)));
        for (; at + kPerStore < end; at += kPerStore) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), codes);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(end - kPerStore), codes);
        return;
    }
#endif
    constexpr int kPerWord = sizeof(std::uint64_t) / sizeof(ScanMarkCode);
    if (count >= kPerWord) {
        const std::uint64_t word = ValueOf(code) * std::uint64_t{0x0001000100010001};
        for (; at + kPerWord < end; at += kPerWord) {
            std::memcpy(at, &word, sizeof word);
        }
        std::memcpy(end - kPerWord, &word, sizeof word);
        return;
    }
    std::fill(at, end, code);
}

// The 0-based indexes at which the run of equal codes around `index` starts, and behind its end.
int LineMarkRunStart(const ScanLineMarks& marks, int index);
int LineMarkRunEnd(const ScanLineMarks& marks, int index);

// Bit i of word w is set where the run of equal codes that holds 0-based index 64 w + i starts there.
using LineMarkRunStarts = std::array<std::uint64_t, kScanLineColumns / 64>;
// All runs of a line at once, for a line of many short runs.
LineMarkRunStarts FindLineMarkRunStarts(const ScanLineMarks& marks);

// Writes the code over lower codes only. None clears, fixed marks too. Columns outside the line are left out.
void SetLineMarks(ScanLineMarks& marks, int first, int last, ScanMarkCode code);

// The code at a 0-based index; None outside the line.
ScanMarkCode GetLineMark(const ScanLineMarks& marks, int index);
