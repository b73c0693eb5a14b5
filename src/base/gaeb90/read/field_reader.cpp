#include "base/gaeb90/read/field_reader.h"

#include <cmath>
#include <optional>

#include "base/number_text.h"
#include "platform/os/code_page.h"

namespace gaeb90 {
namespace {

// A field holds so few digits that they add up exactly, and one division gives the nearest double.
std::optional<double> ParseNumber(std::string_view text, const NumberColumns& at) {
    const bool impliedPoint = text.find('.') == text.npos;
    const int exponent = impliedPoint ? at.Width() - static_cast<int>(text.size()) - at.decimals
                                      : static_cast<int>(text.find('.') + 1) - static_cast<int>(text.size());
    if (at.sign == Sign::Leading && text.front() != ' ' && text.front() != '+' && text.front() != '-') {
        return std::nullopt;
    }
    text = WithoutLeadingBlanks(text);
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') {
        text = WithoutLeadingBlanks(text.substr(1));
    }
    if (std::ranges::count(text, '.') > 1) {
        return std::nullopt;
    }
    double digits = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            digits = digits * 10 + (c - '0');
        } else if (c != '.') {
            return std::nullopt;
        }
    }
    const double scale = PowerOfTen(std::abs(exponent));
    const double value = exponent < 0 ? digits / scale : digits * scale;
    return negative && value != 0 ? -value : value;
}

}  // namespace

double FieldReader::Number(const NumberColumns& at) const {
    const std::string_view text = m_record.Text(at);
    const std::optional<double> value = m_record.HadControlsIn(at) ? std::nullopt
                                        : text.empty()             ? 0.0
                                                                   : ParseNumber(text, at);
    if (!value) {
        Report(VunLvGaebFault::NotANumber, at);
    }
    return value.value_or(0);
}

int FieldReader::Integer(Columns at) const {
    const std::string_view text = Trimmed(m_record.Text(at));
    if (m_record.HadControlsIn(at) || !std::ranges::all_of(text, IsDigit)) {
        Report(VunLvGaebFault::NotAnInteger, at);
        return 0;
    }
    return VunStrToInt(text);
}

int FieldReader::Digit(int column, int highest) const {
    const int digit = Integer({column, column});
    if (digit > highest) {
        Report(VunLvGaebFault::BadMark, {column, column});
        return 0;
    }
    return digit;
}

bool FieldReader::Flag(int column) const {
    const char flag = m_record.Column(column);
    if ((flag != 'X' && flag != ' ') || m_record.HadControlsIn({column, column})) {
        Report(VunLvGaebFault::BadFlag, {column, column});
    }
    return flag == 'X';
}

char FieldReader::Mark(const MarkColumn& at) const {
    const char mark = m_record.Column(at.column);
    if (at.allowed.find(mark) != at.allowed.npos && !m_record.HadControlsIn({at.column, at.column})) {
        return mark;
    }
    Report(VunLvGaebFault::BadMark, {at.column, at.column});
    // A small letter is wrong but clear, and an alternative taken for a normal position would falsify the sums.
    const char capital = AnsiUpper(mark);
    return at.allowed.find(capital) != at.allowed.npos ? capital : at.allowed.front();
}

}  // namespace gaeb90
