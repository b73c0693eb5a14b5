// The records of an SIA 451 file, line by line. Columns count from 1, as in the standard.
#pragma once

#include <optional>
#include <string_view>

#include "base/chain.h"
#include "scanline/line_flags.h"

namespace Sia451 {

constexpr int kTextWidth = 30;
constexpr int kChapterWidth = 3;
constexpr int kPositionWidth = 6;
constexpr int kUnitWidth = 9;

enum class GKind : char { ChapterTitle = '1', Position = '2', TextLine = '3', Unit = '5', Quantity = '6' };

// The file head.
chain HeadRecord();
// One for each chapter, all before the G records.
chain ChapterRecord(std::string_view chapter, std::string_view title);

// A G record that carries a text: the title of a chapter, a position's first short-text line, or one text line.
// The chapter stands zero-filled in the records of positions and as it is in those of chapters and text lines.
chain TextRecord(GKind kind, std::string_view chapter, std::string_view position, int lineNumber,
                 std::string_view text);
chain UnitRecord(std::string_view chapter, std::string_view position, std::string_view unit);
// Either may be missing, not both.
chain QuantityRecord(std::string_view chapter, std::string_view position, ScanPositionKind type,
                     std::optional<double> quantity, std::optional<double> unitPrice);
// The count of all lines before it.
chain EndRecord(int lineCount);

// A whole number of the scaled value with its sign: '+' or '-', and the last `digits` digits, zero-filled.
chain SignedAmount(double value, int scale, int digits);

}  // namespace Sia451
