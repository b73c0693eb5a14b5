// Cells and rectangular ranges of a record grid, with the text forms that a saved layout keeps.
#pragma once

#include <string_view>

#include "base/chain.h"

// Rows are record numbers, from 0; columns are field columns of the grid's definition. -1 is none.
struct CVunGridCell {
    int row = -1;
    int column = -1;

    bool IsNone() const { return row < 0 || column < 0; }
    int Compare(const CVunGridCell& other) const;
    bool operator==(const CVunGridCell&) const = default;

    // "row column". A text that lacks a number or holds anything else leaves the cell as it was.
    chain ToText() const;
    bool FromText(std::string_view text);
};

// An empty range has its end one row and one column before its start.
struct CVunGridRange {
    CVunGridCell start{0, 0};
    CVunGridCell end{-1, -1};
    bool wholeRows = false;
    bool wholeColumns = false;
    bool rowsReversed = false;     // the end row lay above the start row: the range was made upward
    bool columnsReversed = false;  // likewise for columns

    CVunGridRange() = default;
    // Normalised; any negative row or column gives the empty range.
    CVunGridRange(CVunGridCell from, CVunGridCell to);

    bool IsEmpty() const { return end.row < start.row || end.column < start.column; }
    bool IsSingleCell() const { return !wholeRows && !wholeColumns && !IsEmpty() && start == end; }
    bool IsRowSelection() const { return wholeRows && !IsEmpty(); }
    bool IsColumnSelection() const { return wholeColumns && !IsEmpty(); }
    int GetRowCount() const { return IsEmpty() ? 0 : end.row - start.row + 1; }
    bool Contains(const CVunGridCell& cell) const;
    bool ContainsColumn(int column) const { return !IsEmpty() && column >= start.column && column <= end.column; }
    // The corner where the range began, and the opposite one.
    CVunGridCell AnchorCorner() const;
    CVunGridCell CursorCorner() const;
    bool operator==(const CVunGridRange&) const = default;

    // Eight numbers: start row, start column, end row, end column, whole rows, whole columns, rows reversed, columns
    // reversed. A text that lacks one leaves the range as it was.
    chain ToText() const;
    bool FromText(std::string_view text);
};
