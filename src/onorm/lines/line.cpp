/*
 * Places field texts into a fixed-width line and takes them out again by column ranges that
 * include both ends. Amounts become digits first, and their width is checked before they are
 * placed. Field returns a view into the caller's line, which must outlive it.
 */
#include "onorm/lines/line.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/number_text.h"
#include "base/strings.h"

namespace onorm {

void LineBuilder::Put(Columns columns, std::string_view text) {
    text = text.substr(0, std::min<std::size_t>(text.size(), columns.Width()));
    char* const at = m_line.data() + columns.first - 1;
    std::memcpy(at, text.data(), text.size());
    // Each pass blanks the first NUL left, so the loop ends when none remains.
    for (void* zero = std::memchr(at, '\0', text.size()); zero; zero = std::memchr(at, '\0', text.size())) {
        *static_cast<char*>(zero) = ' ';
    }
}

void LineBuilder::PutRight(Columns columns, std::string_view text, char fill) {
    const auto width = static_cast<std::size_t>(columns.Width());
    if (text.size() > width) {
        // Keeps the end: "1234" in three columns becomes "234". PutAmount refuses such a text
        // beforehand, as a cut amount would still read as a number.
        text = text.substr(text.size() - width);
    }
    char* const at = m_line.data() + columns.first - 1;
    std::fill(at, at + width - text.size(), fill);
    std::ranges::copy(text, at + width - text.size());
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
    // The outer round matters because the cast below truncates: 1.15 * 100 is slightly under 115
    // in binary.
    const double hundredths = std::round(VunRound(value, 2) * 100);
    if (!std::isfinite(hundredths) || std::fabs(hundredths) >= 1e18) {
        return std::string(kLineWidth, '9');  // fits no field
    }
    return std::to_string(static_cast<long long>(hundredths));
}

std::string_view Field(std::string_view line, Columns columns) {
    // substr throws when its start lies beyond the size.
    if (columns.first > static_cast<int>(line.size())) {
        return {};
    }
    std::string_view field = line.substr(columns.first - 1, columns.Width());
    const std::size_t end = field.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1);
}

chain TextLine(std::string_view text) {
    text = text.substr(0, std::min<std::size_t>(text.size(), kTextWidth));
    std::string line(text.size(), ' ');
    CopyBlankingControls(text, line.data());
    return line;
}

}  // namespace onorm
