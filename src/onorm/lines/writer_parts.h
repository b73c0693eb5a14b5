// What the parts of the ÖNORM B writer share: the columns of the OZ and the amounts, the most text lines, numbers
// filled with zeros, and how a fault is reported.
#pragma once

#include <cstddef>
#include <string>

#include "onorm/lines/onorm_texts.h"
#include "onorm/lines/writer.h"

namespace onorm {

namespace writer_parts {

inline constexpr Columns kOzColumns{1, 12};
inline constexpr Columns kAmountColumns[5] = {{20, 31}, {32, 43}, {44, 55}, {56, 67}, {68, 79}};
inline constexpr int kMaxTextLines = 999;

inline std::string ZeroFilled(int number, int width) {
    std::string text = std::to_string(number);
    return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), '0') + text : text;
}

}  // namespace writer_parts

void COnrmExp::Report(TextId id, const auto&... arguments) {
    if (m_errors) {
        m_errors->OnExportError(OnrmText(id, arguments...));
    }
}

}  // namespace onorm
