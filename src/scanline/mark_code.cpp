#include "scanline/mark_code.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Four codes to a word: the compiler does not turn the loops into wide loads and stores by itself.
using Word = std::uint64_t;
constexpr int kPerWord = sizeof(Word) / sizeof(ScanMarkCode);
constexpr int kCodeBits = 8 * sizeof(ScanMarkCode);

Word Repeated(ScanMarkCode code) {
    return ValueOf(code) * Word{0x0001000100010001};
}

Word LoadCodes(const ScanLineMarks& marks, int index) {
    Word word;
    std::memcpy(&word, &marks[index], sizeof word);
    return word;
}

bool AreSixteen(const ScanLineMarks& marks, int index, Word codes) {
    return ((LoadCodes(marks, index) ^ codes) | (LoadCodes(marks, index + kPerWord) ^ codes) |
            (LoadCodes(marks, index + 2 * kPerWord) ^ codes) | (LoadCodes(marks, index + 3 * kPerWord) ^ codes)) == 0;
}

}  // namespace

int LineMarkRunStart(const ScanLineMarks& marks, int index) {
    const ScanMarkCode code = marks[index];
    const Word codes = Repeated(code);
    while (index >= 4 * kPerWord && AreSixteen(marks, index - 4 * kPerWord, codes)) {
        index -= 4 * kPerWord;
    }
    for (; index >= kPerWord; index -= kPerWord) {
        const Word differs = LoadCodes(marks, index - kPerWord) ^ codes;
        if (differs != 0) {
            return index - std::countl_zero(differs) / kCodeBits;
        }
    }
    while (index > 0 && marks[index - 1] == code) {
        --index;
    }
    return index;
}

int LineMarkRunEnd(const ScanLineMarks& marks, int index) {
    const ScanMarkCode code = marks[index];
#if defined(__SSE2__)
    // Runs are long: the blanks behind a text, a text of eighty columns. 32 columns at a time, then 8, from the run's
    // first column, so that a run from column 1 to the end takes whole steps.
    int end = index;
    const __m128i codes = _mm_set1_epi16(static_cast<short>(ValueOf(code)));
    const auto sameAt = [&](int at) {
        return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&marks[at])), codes);
    };
    constexpr int kAllSame = 0xFFFF;
    while (end + 32 <= kScanLineColumns &&
           _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(sameAt(end), sameAt(end + 8)),
                                           _mm_and_si128(sameAt(end + 16), sameAt(end + 24)))) == kAllSame) {
        end += 32;
    }
    for (; end + 8 <= kScanLineColumns; end += 8) {
        // Two bits for each column.
        const unsigned differs = ~static_cast<unsigned>(_mm_movemask_epi8(sameAt(end))) & kAllSame;
        if (differs != 0) {
            return end + std::countr_zero(differs) / 2;
        }
    }
    if (end == kScanLineColumns) {
        return end;
    }
    // The last eight columns, of which those before `end` are known to be the same.
    constexpr int kLastEight = kScanLineColumns - 8;
    const unsigned differs = ~static_cast<unsigned>(_mm_movemask_epi8(sameAt(kLastEight))) & kAllSame &
                             (kAllSame << (2 * (end - kLastEight)));
    return differs != 0 ? kLastEight + std::countr_zero(differs) / 2 : kScanLineColumns;
#else
    int end = index + 1;
    const Word codes = Repeated(code);
    while (end + 4 * kPerWord <= kScanLineColumns && AreSixteen(marks, end, codes)) {
        end += 4 * kPerWord;
    }
    for (; end + kPerWord <= kScanLineColumns; end += kPerWord) {
        const Word differs = LoadCodes(marks, end) ^ codes;
        if (differs != 0) {
            return end + std::countr_zero(differs) / kCodeBits;
        }
    }
    while (end < kScanLineColumns && marks[end] == code) {
        ++end;
    }
    return end;
#endif
}

LineMarkRunStarts FindLineMarkRunStarts(const ScanLineMarks& marks) {
    static_assert(kScanLineColumns % 64 == 0);
    LineMarkRunStarts starts{};
#if defined(__SSE2__)
    // Sixteen columns at a time against the column before each. The first column has none and starts a run anyway.
    const auto load = [&marks](int index) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&marks[index])); };
#pragma GCC unroll 16
    for (int index = 0; index < kScanLineColumns; index += 16) {
        const __m128i low = load(index);
        const __m128i high = load(index + 8);
        const __m128i lowBefore = index == 0 ? _mm_slli_si128(low, 2) : load(index - 1);
        const __m128i highBefore = load(index + 7);
        const __m128i same = _mm_packs_epi16(_mm_cmpeq_epi16(low, lowBefore), _mm_cmpeq_epi16(high, highBefore));
        const auto differs = static_cast<std::uint64_t>(~static_cast<unsigned>(_mm_movemask_epi8(same)) & 0xFFFFU);
        starts[index / 64] |= differs << (index % 64);
    }
#else
    for (int index = 1; index < kScanLineColumns; ++index) {
        if (marks[index] != marks[index - 1]) {
            starts[index / 64] |= std::uint64_t{1} << (index % 64);
        }
    }
#endif
    starts[0] |= 1;
    return starts;
}

void SetLineMarks(ScanLineMarks& marks, int first, int last, ScanMarkCode code) {
    const int begin = std::max(first, 1) - 1;
    const int end = std::min(last, kScanLineColumns);
    if (begin >= end) {
        return;
    }
    if (code == ScanMarkCode::None) {
        FillLineMarks(marks, begin, end - begin, code);
        return;
    }
#if defined(__SSE2__)
    constexpr int kPerStore = 8;
    if (end - begin >= kPerStore) {
        // The larger of two codes is the difference, cut at zero, plus the smaller one. Taking the larger twice
        // changes nothing, so the last eight columns of the range are done at once, over those done before.
        const __m128i codes = _mm_set1_epi16(static_cast<short>(ValueOf(code)));
        const auto raise = [&marks, codes](int index) {
            __m128i* const at = reinterpret_cast<__m128i*>(&marks[index]);
            _mm_storeu_si128(at, _mm_add_epi16(_mm_subs_epu16(_mm_loadu_si128(at), codes), codes));
        };
        for (int index = begin; index + kPerStore < end; index += kPerStore) {
            raise(index);
        }
        raise(end - kPerStore);
        return;
    }
#endif
    for (int index = begin; index < end; ++index) {
        marks[index] = std::max(marks[index], code);
    }
}

ScanMarkCode GetLineMark(const ScanLineMarks& marks, int index) {
    return index >= 0 && index < kScanLineColumns ? marks[index] : ScanMarkCode::None;
}
