/*
 * Fills one fixed-width record, whose columns are counted from 1 while the array starts at 0. A
 * number that does not fit is remembered as a misfit instead of raising an error at once, so calls
 * can be chained; Output looks for the misfit before it writes the record.
 */
#include "base/gaeb90/write/line.h"

#include <cmath>

#include "base/strings.h"

namespace gaeb90 {

Line::Line(RecordType type) {
    m_columns.fill(' ');
    PutDigits(kType, static_cast<int>(type) % 100);
    // Must follow the digits, since it replaces the first of them.
    if (IsRegulation(type)) {
        m_columns.front() = 'T';
    }
}

Line& Line::WholeText(Columns at, std::string_view text) {
    if (std::ssize(WithoutTrailingBlanks(text)) > at.Width()) {
        NoteMisfit(at, text);
    }
    return Text(at, text);
}

Line& Line::Integer(Columns at, int value) {
    if (value < 0 || !PutDigits(at, value)) {
        NoteMisfit(at, chain(value));
    }
    return *this;
}

Line& Line::Number(const NumberColumns& at, double value) {
    if (value == 0) {
        return *this;
    }
    const bool isSigned = at.sign == Sign::Leading;
    const Columns digits{at.first + (isSigned ? 1 : 0), at.last};
    // The field has no decimal point: 12.5 with two decimals becomes the digits 1250. A value such
    // as -0.001 rounds to 0 and gets no minus.
    const double scaled = std::round(VunRound(value, at.decimals) * PowerOfTen(at.decimals));
    const bool fits = std::abs(scaled) < PowerOfTen(digits.Width()) && (isSigned || scaled >= 0);
    if (!fits) {
        NoteMisfit(at, chain(value, at.decimals, kNumberGerman));
        return *this;
    }
    PutDigits(digits, std::llround(std::abs(scaled)));
    return scaled < 0 ? Mark(at.first, '-') : *this;
}

Line& Line::Zero(const NumberColumns& at) {
    PutDigits({at.first + (at.sign == Sign::Leading ? 1 : 0), at.last}, 0);
    return *this;
}

bool Line::IsBlank() const {
    return !m_misfit && Trimmed(View().substr(kType.last)).empty();
}

// Fills from the right with leading zeros: 42 in four columns gives 0042. For 1234 in three
// columns 234 is left and the result is false. The value must not be negative.
bool Line::PutDigits(Columns at, long long value) {
    for (int column = at.last; column >= at.first; --column, value /= 10) {
        m_columns[column - 1] = static_cast<char>('0' + value % 10);
    }
    return value == 0;
}

void Line::NoteMisfit(Columns at, chain value) {
    if (!m_misfit) {
        m_misfit = {at, std::move(value)};
    }
}

}  // namespace gaeb90
