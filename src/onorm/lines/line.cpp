#include "onorm/lines/line.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"

namespace onorm {

void LineBuilder::Put(Columns columns, std::string_view text) {
    text = text.substr(0, std::min<std::size_t>(text.size(), columns.Width()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        Put(columns.first + static_cast<int>(i), text[i]);
    }
}

void LineBuilder::PutRight(Columns columns, std::string_view text, char fill) {
    const auto width = static_cast<std::size_t>(columns.Width());
    if (text.size() > width) {
        text = text.substr(text.size() - width);
    }
    std::string field(width - text.size(), fill);
    field += text;
    m_line.replace(columns.first - 1, width, field);
}

bool LineBuilder::PutAmount(Columns columns, double value) {
    const std::string digits = AmountDigits(value);
    if (static_cast<int>(digits.size()) > columns.Width()) {
        return false;
    }
    PutRight(columns, digits);
    return true;
}

std::string AmountDigits(double value) {
    const double hundredths = std::round(VunRound(value, 2) * 100);
    if (!std::isfinite(hundredths) || std::fabs(hundredths) >= 1e18) {
        return std::string(kLineWidth, '9');  // fits no field
    }
    return std::to_string(static_cast<long long>(hundredths));
}

std::string_view Field(std::string_view line, Columns columns) {
    if (columns.first > static_cast<int>(line.size())) {
        return {};
    }
    std::string_view field = line.substr(columns.first - 1, columns.Width());
    const std::size_t end = field.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1);
}

chain TextLine(std::string_view text) {
    std::string line(text.substr(0, std::min<std::size_t>(text.size(), kTextWidth)));
    std::ranges::replace_if(
        line, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return line;
}

}  // namespace onorm
