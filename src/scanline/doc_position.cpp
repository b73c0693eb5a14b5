/*
 * Keeps a position inside the text of its owner and converts rectangles between the grid of lines
 * and columns and the pixels of a view. A position with an owner is clamped to the owner's current
 * line count as it is set, the line before the column, because the line decides which columns are
 * allowed. Rectangles are half-open, and their open sides pass through ordering, tests and drawing
 * by way of the small helpers.
 */
#include "scanline/doc_position.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "scanline/columns.h"

namespace {

// Open bounds stay where they are: a negative end is not swapped, and a negative first is below
// any end that is.
void Order(int& first, int& end) {
    if (end >= 0 && first > end) {
        std::swap(first, end);
    }
}

// Bounds of -1 and -1 are equal too, but cover everything.
bool IsEmptySpan(int first, int end) {
    return first >= 0 && first == end;
}

bool SpanContains(int first, int end, int value) {
    return (first < 0 || value >= first) && (end < 0 || value < end);
}

// One direction of a view: cells of one size, from the first visible one, between two edges.
struct Axis {
    int firstCell;
    int cellSize;
    int low;
    int high;

    int PixelOf(int cell, int unbounded) const {
        // In 64 bits, since a distant cell times its size may exceed an int before clamping.
        const std::int64_t pixel = low + (std::int64_t{cell} - firstCell) * cellSize;
        return cell < 0 ? unbounded : static_cast<int>(std::clamp<std::int64_t>(pixel, low, std::max(low, high)));
    }
};

}  // namespace

void CScanDocPos::Get(int& line, int& column) const {
    line = m_line;
    column = m_column;
}

int CScanDocPos::SetLine(int line) {
    if (m_owner) {
        m_line = std::clamp(line, 1, m_owner->GetLineCount() + 1);
        // Behind the last line only column 1 is valid, so a new line can change the column.
        SetColumn(m_column);
    }
    return m_line;
}

int CScanDocPos::SetColumn(int column) {
    if (m_owner) {
        m_column = m_line > m_owner->GetLineCount() ? 1 : std::clamp(column, 1, kScanLineColumns + 1);
    }
    return m_column;
}

void CScanDocPos::Set(int column, int line) {
    SetLine(line);
    SetColumn(column);
}

const ScanLineCounter* CScanDocPos::SetOwner(const ScanLineCounter* owner) {
    return std::exchange(m_owner, owner ? owner : m_owner);
}

void CScanDocRect::Set(int newFirstColumn, int newFirstLine, int newEndColumn, int newEndLine) {
    *this = {newFirstLine, newEndLine, newFirstColumn, newEndColumn};
    Normalize();
}

void CScanDocRect::Normalize() {
    Order(firstLine, endLine);
    Order(firstColumn, endColumn);
}

bool CScanDocRect::IsEmpty() const {
    return IsEmptySpan(firstLine, endLine) || IsEmptySpan(firstColumn, endColumn);
}

bool CScanDocRect::Contains(int column, int line) const {
    return SpanContains(firstColumn, endColumn, column) && SpanContains(firstLine, endLine, line);
}

bool CScanDocRect::IsVisible(const ScanViewGeometry& view) const {
    return ToPixels(view) != PixelRect{};
}

void CScanDocRect::FromPixels(const PixelRect& pixels, const ScanViewGeometry& view) {
    const int width = std::max(view.charWidth, 1);
    const int height = std::max(view.lineHeight, 1);
    // Half a character is added away from zero, so that the truncating division rounds to the
    // nearest boundary on both sides of the left edge. At width 10, offset 14 gives 19 / 10 = 1
    // and offset 15 gives 2.
    const auto movedEdge = [&](int pixel) {
        const int x = pixel - view.textArea.left;
        return x > 0 ? x + width / 2 : x - width / 2;
    };
    const int top = pixels.top - view.textArea.top;
    const int bottom = pixels.bottom - view.textArea.top;

    firstColumn = std::clamp(view.firstColumn + movedEdge(pixels.left) / width, 1, kScanLineColumns);
    endColumn = std::clamp(view.firstColumn + (movedEdge(pixels.right) - 1) / width, 1, kScanLineColumns + 1);
    firstLine = std::clamp(view.firstLine + top / height, 1, view.lineCount + 1);
    // The line of the last pixel inside, plus one: at height 16, bottom 33 gives 32 / 16 + 1 = 3
    // lines.
    endLine = std::clamp(view.firstLine + (bottom - 1) / height + 1, 1, view.lineCount + 2);
}

PixelRect CScanDocRect::ToPixels(const ScanViewGeometry& view) const {
    const Axis x{view.firstColumn, view.charWidth, view.textArea.left, view.textArea.right};
    const Axis y{view.firstLine, view.lineHeight, view.textArea.top, view.textArea.bottom};
    const PixelRect pixels{x.PixelOf(firstColumn, x.low), y.PixelOf(firstLine, y.low), x.PixelOf(endColumn, x.high),
                           y.PixelOf(endLine, y.high)};
    // A rectangle outside the view has both edges clamped to the same side, which leaves no width
    // or height.
    return pixels.left < pixels.right && pixels.top < pixels.bottom ? pixels : PixelRect{};
}
