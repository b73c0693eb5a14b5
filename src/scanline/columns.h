// Ranges of columns in a line of text. Columns count from 1.
#pragma once

#include <span>
#include <string_view>

inline constexpr int kScanLineColumns = 256;

// The columns first to last, both included. It is false when it holds none.
struct ColumnRange {
    int first = 1;
    int last = 0;

    constexpr int Length() const { return last < first ? 0 : last - first + 1; }
    constexpr explicit operator bool() const { return first <= last; }
    friend constexpr bool operator==(ColumnRange, ColumnRange) = default;
};

// The characters of the range, as far as the text has them.
std::string_view TextOfColumns(std::string_view text, ColumnRange range);

// The range cut to the text and without the blanks at its ends.
ColumnRange TrimColumnRange(std::string_view text, ColumnRange range);

void BlankColumns(std::span<char> text, ColumnRange range);
