// The fields of a record: texts, flags, numbers and dates, each fault reported once at its line and column.
#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <limits>

#include "base/files/file.h"
#include "onorm/lines/onorm_texts.h"
#include "onorm/lines/reader.h"

namespace onorm {

namespace {

// Checks six digits as year and month, or eight as year, month and day. The caller must have made
// sure that they are all digits, since each is converted by subtracting '0'.
bool IsValidDate(std::string_view digits) {
    const auto number = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (const char c : digits.substr(at, count)) {
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const std::chrono::year year(number(0, 4));
    const std::chrono::month month(static_cast<unsigned>(number(4, 2)));
    // Without a day only the month can be out of range in practice: 202413 fails.
    if (digits.size() == 6) {
        return year.ok() && month.ok();
    }
    // ok() knows the length of each month and leap years, so 20230229 fails and 20240229 passes.
    return std::chrono::year_month_day(year, month, std::chrono::day(static_cast<unsigned>(number(6, 2)))).ok();
}

}  // namespace

void COnrmImp::Report(const Line& line, TextId id, int first, int last, std::string_view field) {
    Report(line, OnrmText(id), first, last, field);
}

// Passes a fault on once per line and first column. A second fault that starts at the same place
// is dropped, even if its text differs. Without a receiver nothing is remembered either.
void COnrmImp::Report(const Line& line, const chain& text, int first, int last, std::string_view field) {
    if (!m_errors || !m_reported.emplace(line.number, first).second) {
        return;
    }
    m_errors->OnImportError({.text = text,
                             .line = line.number,
                             .firstColumn = first,
                             .lastColumn = last,
                             .field = field,
                             .wholeLine = line.text});
}

chain COnrmImp::Text(const Line& line, Columns columns) const {
    return chain(Field(line.text, columns));
}

// Reports a character that is not allowed but returns it all the same. A '\0' is let through
// without a report.
char COnrmImp::Flag(const Line& line, int column, std::string_view allowed) {
    const char c = Column(line.text, column);
    if (c != '\0' && allowed.find(c) == std::string_view::npos) {
        Report(line, OnrmMsg::InvalidFlag, column, column, std::string_view(&line.text[column - 1], 1));
    }
    return c;
}

// Reads a whole number with an optional leading minus and shifts it by the implied decimals:
// "-1250" with two decimals gives -12.5. Blanks are dropped wherever they stand, so "1 250" is
// 1250. An empty field is 0; a faulty one is reported and is 0 as well.
double COnrmImp::Number(const Line& line, Columns columns, int decimals) {
    const std::string_view field = Field(line.text, columns);
    // The field without its blanks; a field wider than a record's line is copied to the heap.
    std::array<char, 96> room;
    std::string wide;
    // The comma operator resizes the string before its pointer is taken.
    char* const begin = field.size() <= room.size() ? room.data() : (wide.resize(field.size()), wide.data());
    char* const end = std::ranges::remove_copy(field, begin, ' ').out;
    const std::string_view digits(begin, end);
    const std::string_view body = digits.starts_with('-') ? digits.substr(1) : digits;
    // A field of NUL bytes is no empty one.
    const bool heldControls = std::ranges::any_of(Field(Unblanked(line), columns), IsBlankedControl);
    if (digits.empty() && !heldControls) {
        return 0;
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // A lone minus leaves an empty body and is a fault, as are a plus sign, a point or a comma.
    if (heldControls || body.empty() || !std::ranges::all_of(body, isDigit)) {
        // A field that held only control characters may be all blanks here; the minimum turns npos
        // into a valid start.
        const std::size_t start = std::min(field.find_first_not_of(' '), field.size());
        Report(line, OnrmMsg::InvalidNumber, columns.first, columns.last, field.substr(start, 39));
        return 0;
    }
    double value = 0;
    for (const char c : body) {
        value = value * 10 + (c - '0');
    }
    for (int i = 0; i < decimals; ++i) {
        value /= 10;
    }
    return digits.starts_with('-') ? -value : value;
}

// Clamps before the cast, because converting a double beyond the range of int is undefined:
// 999999999999 becomes 2147483647.
int COnrmImp::Integer(const Line& line, Columns columns) {
    constexpr double kLargest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(Number(line, columns, 0), -kLargest, kLargest));
}

// Returns the field as it stands, even when it is reported. A blank field is valid, a partly
// filled one is not: five digits in six columns are a fault.
chain COnrmImp::Date(const Line& line, Columns columns) {
    const std::string_view field = Field(line.text, columns);
    std::string digits;
    std::ranges::copy_if(field, std::back_inserter(digits), [](char c) { return c != ' '; });
    const bool valid =
        digits.empty() || (static_cast<int>(digits.size()) == columns.Width() &&
                           digits.find_first_not_of("0123456789") == std::string::npos && IsValidDate(digits));
    if (!valid) {
        Report(line, OnrmMsg::InvalidDate, columns.first, columns.last, field.substr(0, 8));
    }
    return chain(field);
}

// The OZ starts behind the levels that the file does not use, so it is only meaningful once
// RebuildMask has set m_prefix.
std::string COnrmImp::OzOf(const Line& line) const {
    return std::string(Field(line.text, {m_prefix + 1, kOzWidth}));
}

}  // namespace onorm
