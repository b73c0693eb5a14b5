#include "workbench/recognition/numbers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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

// The value of a number of digits, with a decimal separator among them and a minus before them, at the start of the
// text, read at once where that is exact: up to 15 digits make a whole number below 2^53, a power of ten up to 10^22
// is a double too, and the quotient of the two is then rounded once, as the general reading rounds. Nothing where the
// general reading is needed; NumberNotation::Parse says what that reads.
std::optional<double> ShortDecimal(std::string_view text, NumberNotation notation) {
    constexpr int kMostDigits = 15;
    constexpr std::array<double, kMostDigits> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    const bool negative = text.starts_with('-');
    std::size_t index = negative ? 1 : 0;
    std::uint64_t whole = 0;  // more digits than fit only wrap around, and are ruled out below
    int digits = 0;
    int decimals = 0;
    bool afterSeparator = false;
    for (; index < text.size(); ++index) {
        const char c = text[index];
        if (IsDigit(c)) {
            whole = whole * 10 + static_cast<unsigned>(c - '0');
            ++digits;
            decimals += afterSeparator ? 1 : 0;
        } else if (c == notation.thousands) {
            continue;
        } else if (c == notation.decimal && c != '\0' && !afterSeparator && digits > 0) {
            afterSeparator = true;
        } else {
            break;
        }
    }
    // An exponent or a point may continue the number.
    const bool endsHere = index == text.size() || (text[index] != 'e' && text[index] != 'E' && text[index] != '.');
    if (!endsHere || digits == 0 || digits > kMostDigits) {
        return std::nullopt;
    }
    const double value = static_cast<double>(whole) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

}  // namespace

NumberNotation NumberNotation::OfQuantities(const ScanFormRecord& form) {
    return {static_cast<char>(form.quantityDecimal), static_cast<char>(form.quantityThousands)};
}

NumberNotation NumberNotation::OfPrices(const ScanFormRecord& form) {
    return {static_cast<char>(form.priceDecimal), static_cast<char>(form.priceThousands)};
}

NumberNotation NumberNotation::Completed() const {
    const auto counterpart = [](char separator) { return separator == ',' ? '.' : separator == '.' ? ',' : '\0'; };
    NumberNotation completed = *this;
    if (!completed.decimal) {
        completed.decimal = completed.thousands ? counterpart(completed.thousands) : ',';
    }
    if (!completed.thousands) {
        completed.thousands = counterpart(completed.decimal);
    }
    return completed;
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
    if (const std::optional<double> value = ShortDecimal(text, *this)) {
        return *value;
    }
    std::array<char, kScanLineColumns> plain;
    text = text.substr(0, plain.size());
    const auto end = std::remove_copy(text.begin(), text.end(), plain.begin(), thousands);
    if (const auto point = std::find(plain.begin(), end, decimal); point != end && decimal != '\0') {
        *point = '.';
    }
    return LeadingDouble({plain.begin(), end});
}
