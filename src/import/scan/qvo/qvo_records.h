// What the parts of the QVO reader share: the decimals of its values, and how a record is told and a text line added.
#pragma once

#include <string_view>

#include "import/scan/qvo/qvo_import_driver.h"

namespace qvo {

inline constexpr int kQuantityDecimals = 3;
inline constexpr int kPriceDecimals = 2;

inline bool IsType(const CQvoLine& record, std::string_view type) {
    return record.GetType() == type;
}

inline void AddLine(chain& text, std::string_view line) {
    text << line << '\n';
}

}  // namespace qvo
