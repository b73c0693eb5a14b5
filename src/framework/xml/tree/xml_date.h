// The schema's date and dateTime values in their plain form, read without Xerces.
#pragma once

#include <optional>
#include <string_view>

struct VunXmlDateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// `YYYY-MM-DD`, or with `withTime` `YYYY-MM-DDThh:mm:ss`, of a day that the calendar has and a time before 24:00:
// exactly what Xerces' value of the type holds. Nothing for any other text, which may still be valid (a time zone,
// fractions of a second, a year of more digits, 24:00:00, white space): the caller leaves those to Xerces.
std::optional<VunXmlDateParts> VunXmlPlainDate(std::u16string_view text, bool withTime);
