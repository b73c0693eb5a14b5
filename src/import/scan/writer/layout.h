// The columns of an imported LV. The built-in import formats (formatdb/import_formats.h) recognise exactly these.
#pragma once

#include <string_view>

namespace ImportLayout {

constexpr int kOzColumn = 1;
// A whole GAEB OZ: 14 places, six dots between seven levels.
constexpr int kOzWidth = 20;
constexpr int kTextColumn = 21;
constexpr int kTextWidth = 80;
constexpr int kQuantityColumn = 21;
constexpr int kUnitColumn = 36;
constexpr int kUnitPriceColumn = 50;
constexpr int kTotalColumn = 73;

// Recognition ignores a line that begins with the tag.
constexpr std::string_view kInfoTag = "VUN LV-Info:";
constexpr int kInfoColumn = 44;

constexpr int kPageLines = 65;
constexpr int kPageHeaderLines = 4;

}  // namespace ImportLayout
