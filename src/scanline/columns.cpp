#include "scanline/columns.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using Word = std::uint64_t;
constexpr Word kBlanks = 0x2020202020202020;
constexpr int kCharBits = 8;

// Eight columns at a time, as most lines begin and end with many blanks: the bits of a column that is no blank stay
// set, the first column in the lowest byte.
Word NoBlanksIn(const char* text) {
    Word word;
    std::memcpy(&word, text, sizeof word);
    return word ^ kBlanks;
}

// The last column from `first` to `last` that is no blank, where column `first` is none.
int LastNoBlank(std::string_view text, int first, int last) {
    for (; last - 7 >= first; last -= 8) {
        if (const Word noBlanks = NoBlanksIn(&text[last - 8]); noBlanks != 0) {
            return last - std::countl_zero(noBlanks) / kCharBits;
        }
    }
    while (text[last - 1] == ' ') {
        --last;
    }
    return last;
}

ColumnRange CutTo(ColumnRange range, std::size_t length) {
    return {std::max(range.first, 1), std::min(range.last, static_cast<int>(length))};
}

}  // namespace

std::string_view TextOfColumns(std::string_view text, ColumnRange range) {
    range = CutTo(range, text.size());
    return range ? text.substr(range.first - 1, range.Length()) : std::string_view();
}

ColumnRange TrimColumnRange(std::string_view text, ColumnRange range) {
    auto [first, last] = CutTo(range, text.size());
    for (; first + 7 <= last; first += 8) {
        if (const Word noBlanks = NoBlanksIn(&text[first - 1]); noBlanks != 0) {
            first += std::countr_zero(noBlanks) / kCharBits;
            return {first, LastNoBlank(text, first, last)};
        }
    }
    while (first <= last && text[first - 1] == ' ') {
        ++first;
    }
    return first <= last ? ColumnRange{first, LastNoBlank(text, first, last)} : ColumnRange{};
}

void BlankColumns(std::span<char> text, ColumnRange range) {
    range = CutTo(range, text.size());
    if (range) {
        std::fill_n(text.begin() + (range.first - 1), range.Length(), ' ');
    }
}
