#include "framework/ui/grid/grid_range.h"

#include <fmt/format.h>
#include <array>
#include <charconv>

namespace {

// Blank-separated numbers of at most 32 characters each; false unless there are at least `count` and no other text.
template <std::size_t count>
bool ReadNumbers(std::string_view text, std::array<int, count>& numbers) {
    std::size_t found = 0;
    std::size_t position = 0;
    while (true) {
        position = text.find_first_not_of(" \t", position);
        if (position == std::string_view::npos) {
            break;
        }
        const std::size_t next = std::min(text.find_first_of(" \t", position), text.size());
        const std::string_view token = text.substr(position, next - position);
        int value = 0;
        const auto [rest, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (token.size() > 32 || error != std::errc() || rest != token.data() + token.size()) {
            return false;
        }
        if (found < count) {
            numbers[found] = value;
        }
        ++found;
        position = next;
    }
    return found >= count;
}

}  // namespace

int CVunGridCell::Compare(const CVunGridCell& other) const {
    if (row != other.row) {
        return row < other.row ? -1 : 1;
    }
    return column == other.column ? 0 : (column < other.column ? -1 : 1);
}

chain CVunGridCell::ToText() const {
    return fmt::format("{} {}", row, column);
}

bool CVunGridCell::FromText(std::string_view text) {
    std::array<int, 2> numbers{};
    if (!ReadNumbers(text, numbers)) {
        return false;
    }
    row = numbers[0];
    column = numbers[1];
    return true;
}

CVunGridRange::CVunGridRange(CVunGridCell from, CVunGridCell to) {
    if (from.IsNone() || to.IsNone()) {
        return;
    }
    rowsReversed = to.row < from.row;
    columnsReversed = to.column < from.column;
    start = {std::min(from.row, to.row), std::min(from.column, to.column)};
    end = {std::max(from.row, to.row), std::max(from.column, to.column)};
}

bool CVunGridRange::Contains(const CVunGridCell& cell) const {
    return !IsEmpty() && cell.row >= start.row && cell.row <= end.row && cell.column >= start.column &&
           cell.column <= end.column;
}

CVunGridCell CVunGridRange::AnchorCorner() const {
    return {rowsReversed ? end.row : start.row, columnsReversed ? end.column : start.column};
}

CVunGridCell CVunGridRange::CursorCorner() const {
    return {rowsReversed ? start.row : end.row, columnsReversed ? start.column : end.column};
}

chain CVunGridRange::ToText() const {
    return fmt::format("{} {} {} {} {} {} {} {}", start.row, start.column, end.row, end.column, int{wholeRows},
                       int{wholeColumns}, int{rowsReversed}, int{columnsReversed});
}

bool CVunGridRange::FromText(std::string_view text) {
    std::array<int, 8> numbers{};
    if (!ReadNumbers(text, numbers)) {
        return false;
    }
    start = {numbers[0], numbers[1]};
    end = {numbers[2], numbers[3]};
    wholeRows = numbers[4] != 0;
    wholeColumns = numbers[5] != 0;
    rowsReversed = numbers[6] != 0;
    columnsReversed = numbers[7] != 0;
    return true;
}
