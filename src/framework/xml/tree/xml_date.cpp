/*
 * Reads a date, with or without a time, from digits at fixed places, and returns nothing as soon
 * as a length, separator or range does not fit.
 */
#include "framework/xml/tree/xml_date.h"

namespace {

// The number of `count` digits at `at`, or -1.
int Digits(std::u16string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return -1;
        }
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not. `month` must be 1 to 12, as it indexes the table.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<VunXmlDateParts> VunXmlPlainDate(std::u16string_view text, bool withTime) {
    // The length is compared first, which keeps the fixed indexes here and below inside the text.
    if (text.size() != (withTime ? 19u : 10u) || text[4] != u'-' || text[7] != u'-') {
        return std::nullopt;
    }
    VunXmlDateParts parts{.year = Digits(text, 0, 4), .month = Digits(text, 5, 2), .day = Digits(text, 8, 2)};
    // The -1 that Digits gives for a bad character fails these checks too. DaysInMonth is called
    // last, when the month is known to be in range.
    if (parts.year < 1 || parts.month < 1 || parts.month > 12 || parts.day < 1 ||
        parts.day > DaysInMonth(parts.year, parts.month)) {
        return std::nullopt;
    }
    if (withTime) {
        if (text[10] != u'T' || text[13] != u':' || text[16] != u':') {
            return std::nullopt;
        }
        parts.hour = Digits(text, 11, 2);
        parts.minute = Digits(text, 14, 2);
        parts.second = Digits(text, 17, 2);
        if (parts.hour < 0 || parts.hour > 23 || parts.minute < 0 || parts.minute > 59 || parts.second < 0 ||
            parts.second > 59) {
            return std::nullopt;
        }
    }
    return parts;
}
