// The columns of an imported LV. The built-in import formats (formatdb/import_formats.h) recognise exactly these.
#pragma once

#include <string_view>

namespace ImportLayout {

constexpr int kOzColumn = 1;
constexpr int kOzWidth = 19;
constexpr int kTextColumn = 20;
constexpr int kTextWidth = 80;
constexpr int kQuantityColumn = 20;
constexpr int kUnitColumn = 36;
constexpr int kUnitPriceColumn = 50;
constexpr int kTotalColumn = 73;

// Recognition ignores a line that begins with the tag.
constexpr std::string_view kInfoTag = "VUN LV-Info:";
constexpr int kInfoColumn = 44;

constexpr int kPageLines = 65;
constexpr int kPageHeaderLines = 4;

}  // namespace ImportLayout
