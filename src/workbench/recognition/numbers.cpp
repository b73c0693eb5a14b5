#include "workbench/recognition/numbers.h"

#include <algorithm>
#include <array>

#include "base/number_text.h"
#include "platform/os/code_page.h"

namespace {

bool IsDigitAt(std::string_view text, std::size_t index) {
    return index < text.size() && IsDigit(text[index]);
}

bool IsSeparatorAt(std::string_view text, std::size_t index, char separator) {
    return separator != '\0' && index < text.size() && text[index] == separator;
}

std::size_t SkipDigits(std::string_view text, std::size_t index) {
    while (IsDigitAt(text, index)) {
        ++index;
    }
    return index;
}

}  // namespace

NumberNotation NumberNotation::OfQuantities(const ScanFormRecord& form) {
    return {static_cast<char>(form.quantityDecimal), static_cast<char>(form.quantityThousands)};
}

NumberNotation NumberNotation::OfPrices(const ScanFormRecord& form) {
    return {static_cast<char>(form.priceDecimal), static_cast<char>(form.priceThousands)};
}

ColumnRange NumberNotation::NumberAt(std::string_view text, int column) const {
    std::size_t end = column - 1;
    if (IsSeparatorAt(text, end, '-')) {
        ++end;
    }
    if (column < 1 || !IsDigitAt(text, end)) {
        return {};
    }
    end = SkipDigits(text, end);
    while (IsSeparatorAt(text, end, thousands) && IsDigitAt(text, end + 1)) {
        end = SkipDigits(text, end + 1);
    }
    if (IsSeparatorAt(text, end, decimal)) {
        end = SkipDigits(text, end + 1);
    }
    return {column, static_cast<int>(end)};
}

ColumnRange NumberNotation::FindNumber(std::string_view text, int start) const {
    for (int column = std::max(start, 1); column <= std::ssize(text); ++column) {
        if (IsDigit(text[column - 1])) {
            return NumberAt(text, column > std::max(start, 1) && text[column - 2] == '-' ? column - 1 : column);
        }
    }
    return {};
}

double NumberNotation::Parse(std::string_view text) const {
    std::array<char, kScanLineColumns> plain;
    text = text.substr(0, plain.size());
    const auto end = std::remove_copy(text.begin(), text.end(), plain.begin(), thousands);
    if (const auto point = std::find(plain.begin(), end, decimal); point != end && decimal != '\0') {
        *point = '.';
    }
    return LeadingDouble({plain.begin(), end});
}
