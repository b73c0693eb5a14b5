#include "scanline/columns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using Word = std::uint64_t;
constexpr Word kBlanks = 0x2020202020202020;

// Eight columns at a time, as most lines begin and end with many blanks.
bool AreEightBlanks(const char* text) {
    Word word;
    std::memcpy(&word, text, sizeof word);
    return word == kBlanks;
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
    while (first + 7 <= last && AreEightBlanks(&text[first - 1])) {
        first += 8;
    }
    while (first <= last && text[first - 1] == ' ') {
        ++first;
    }
    while (last - 7 >= first && AreEightBlanks(&text[last - 8])) {
        last -= 8;
    }
    while (first <= last && text[last - 1] == ' ') {
        --last;
    }
    return first <= last ? ColumnRange{first, last} : ColumnRange{};
}

void BlankColumns(std::span<char> text, ColumnRange range) {
    range = CutTo(range, text.size());
    if (range) {
        std::fill_n(text.begin() + (range.first - 1), range.Length(), ' ');
    }
}
