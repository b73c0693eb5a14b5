#include "scanline/mark_code.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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
    const Word codes = Repeated(code);
    int end = index + 1;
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
}

void FillLineMarks(ScanLineMarks& marks, int index, int count, ScanMarkCode code) {
    const Word word = Repeated(code);
    const Word words[4] = {word, word, word, word};
    const int end = index + count;
    for (; index + 4 * kPerWord <= end; index += 4 * kPerWord) {
        std::memcpy(&marks[index], words, sizeof words);
    }
    for (; index + kPerWord <= end; index += kPerWord) {
        std::memcpy(&marks[index], &word, sizeof word);
    }
    std::fill(marks.begin() + index, marks.begin() + end, code);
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
    for (int index = begin; index < end; ++index) {
        marks[index] = std::max(marks[index], code);
    }
}

ScanMarkCode GetLineMark(const ScanLineMarks& marks, int index) {
    return index >= 0 && index < kScanLineColumns ? marks[index] : ScanMarkCode::None;
}
