/*
 * Converts between the 14-digit text of a date, its numeric parts and the forms that are shown or
 * exchanged. Parsing runs from DateReader, which checks just the form, through LvDateValue to
 * FromOleDate, where IsValid checks calendar and clock; file times and the present time take the
 * same last step. Failures on the way end as the empty date. The output methods need no numbers:
 * Arrange picks characters of the stored text by a pattern.
 */
#include "lvmodel/values/date_time.h"

#include <fmt/core.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "base/strings.h"

namespace {

constexpr std::string_view kDigits = "0123456789";

// Takes the pieces of a date off the front of a text.
class DateReader {
public:
    // Trimming comes first because Read takes a blank after the date as the start of a time; a
    // trailing one would make the text fail.
    explicit DateReader(std::string_view text) : m_rest(Trimmed(text, " \t\r\n")) {}

    std::optional<LvDateValue> Read() {
        LvDateValue value;
        if (!ReadDate(value)) {
            return std::nullopt;
        }
        if ((Skip("T") || Skip(" ")) && !ReadTime(value)) {
            return std::nullopt;
        }
        return IsZoneOrEnd() ? std::optional(value) : std::nullopt;
    }

private:
    bool ReadDate(LvDateValue& value) {
        int first = 0;
        // The length of the first number decides the notation: four digits are a year, fewer a
        // day. A day such as 123 gets through here and fails later in IsValid.
        const std::size_t digits = Number(first, 4);
        if (digits == 4) {
            value.year = first;
            return Skip("-") && Number(value.month, 2) && Skip("-") && Number(value.day, 2);
        }
        value.day = first;
        return digits > 0 && Skip(".") && Number(value.month, 2) && Skip(".") && ReadYear(value.year);
    }

    bool ReadYear(int& year) {
        constexpr int kFirstYearOfLastCentury = 50;
        const std::size_t digits = Number(year, 4);
        if (digits == 2) {
            // 49 becomes 2049 and 50 becomes 1950. Years of one or three digits are refused below.
            year += year < kFirstYearOfLastCentury ? 2000 : 1900;
        }
        return digits == 2 || digits == 4;
    }

    // GAEB 90 files separate hours and minutes by a full stop, too.
    bool ReadTime(LvDateValue& value) {
        if (!Number(value.hour, 2) || !Skip(":.") || !Number(value.minute, 2)) {
            return false;
        }
        // Once a separator is taken, seconds must follow. In "10:30.5" the 5 is therefore read as
        // seconds, not as a fraction.
        if (Skip(":.") && !Number(value.second, 2)) {
            return false;
        }
        // A fraction of a second, as in "10:30:15.250", is dropped without rounding.
        if (Skip(".,")) {
            m_rest = WithoutLeading(m_rest, kDigits);
        }
        return true;
    }

    // An XML time may name its zone. Deadlines are meant as they are written, so it is not applied.
    bool IsZoneOrEnd() {
        int ignored = 0;
        // "Z" stands alone, while a sign needs hh:mm behind it. A zone may also follow a date
        // without a time.
        if (!Skip("Z") && Skip("+-") && !(Number(ignored, 2) && Skip(":") && Number(ignored, 2))) {
            return false;
        }
        return m_rest.empty();
    }

    // The count of digits read; 0 when there are none or too many. Parts may be right-aligned with blanks.
    std::size_t Number(int& value, std::size_t maxDigits) {
        m_rest = WithoutLeadingBlanks(m_rest);
        const std::size_t digits = m_rest.size() - WithoutLeading(m_rest, kDigits).size();
        // Too long a run of digits is left in place, not cut, so "123" never reads as 12 with a
        // stray 3.
        if (digits > maxDigits) {
            return 0;
        }
        value = VunStrToInt(m_rest.substr(0, digits));
        m_rest.remove_prefix(digits);
        return digits;
    }

    // Takes one character if it is among those given; a failed call consumes nothing, so calls can
    // be chained as alternatives.
    bool Skip(std::string_view oneOf) {
        if (m_rest.empty() || oneOf.find(m_rest.front()) == std::string_view::npos) {
            return false;
        }
        m_rest.remove_prefix(1);
        return true;
    }

    std::string_view m_rest;
};

LvDateTime LocalTime(std::time_t time) {
    std::tm parts{};
    if (!localtime_r(&time, &parts)) {
        return {};
    }
    // The C library counts years from 1900 and months from 0.
    return LvDateTime::FromOleDate(
        {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec});
}

}  // namespace

bool LvDateValue::IsValid() const {
    const auto within = [](int value, int first, int last) { return value >= first && value <= last; };
    // The ranges come first because the chrono types cannot hold every int: a month of 257 might
    // turn into a valid one. ok() then refuses days such as 30 February. The lower limit of 100
    // also makes the empty date, whose year is 0, invalid.
    return within(year, 100, 9999) && within(month, 1, 12) && within(day, 1, 31) &&
           (std::chrono::year(year) / month / day).ok() && within(hour, 0, 23) && within(minute, 0, 59) &&
           within(second, 0, 59);
}

// All 15 bytes are zeroed before copying, so the text stays terminated and the bytes behind a
// shorter text are the same in every object, which the bytewise comparison relies on.
LvDateTime::LvDateTime(std::string_view text) : m_text{} {
    text.copy(m_text.data(), kLength);
}

LvDateTime LvDateTime::FromOleDate(const LvDateValue& value) {
    if (!value.IsValid()) {
        return {};
    }
    // The limits that IsValid has checked make each field exactly as wide as its format, 14 digits
    // in all.
    return LvDateTime(fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", value.year, value.month, value.day, value.hour,
                                  value.minute, value.second));
}

std::optional<LvDateValue> LvDateTime::ToOleDate() const {
    // Positions count from 1 and include both ends: 1 to 4 is the year.
    const auto part = [this](int first, int last) { return VunStrToInt(VunStrCpyRange(GetText(), first, last)); };
    const LvDateValue value{part(1, 4), part(5, 6), part(7, 8), part(9, 10), part(11, 12), part(13, 14)};
    return value.IsValid() ? std::optional(value) : std::nullopt;
}

LvDateTime LvDateTime::FromFileTime(const std::filesystem::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? LocalTime(status.st_mtime) : LvDateTime();
}

LvDateTime LvDateTime::Now() {
    return LocalTime(std::time(nullptr));
}

// A text that cannot be read is replaced by a default LvDateValue. Its month 0 is invalid, so both
// kinds of failure reach the empty date through FromOleDate, and the former value is lost.
bool LvDateTime::Parse(std::string_view text) {
    *this = FromOleDate(DateReader(text).Read().value_or(LvDateValue()));
    return !IsEmpty();
}

// The view points into this object and ends at the first zero byte.
std::string_view LvDateTime::GetText() const {
    return {m_text.data(), std::find(m_text.data(), m_text.data() + kLength, '\0')};
}

// The letters a to n of the pattern stand for the 14 digits.
chain LvDateTime::Arrange(std::string_view pattern) const {
    chain result;
    for (const char c : pattern) {
        // With "20240501093000", "gh.ef.abcd" gives "01.05.2024", as g and h are the characters at
        // index 6 and 7. Literal characters of a pattern must lie outside a to n. The empty date
        // is not blank here but "01.01.0000".
        result += c >= 'a' && c <= 'n' ? m_text[c - 'a'] : c;
    }
    return result;
}

chain LvDateTime::FormatDisplay() const {
    return Arrange("gh.ef.abcd ij:kl");
}

chain LvDateTime::GetDisplayDate() const {
    return Arrange("gh.ef.abcd");
}

chain LvDateTime::GetDisplayYear() const {
    return Arrange("abcd");
}

chain LvDateTime::FormatIso() const {
    return Arrange("abcd-ef-ghTij:kl:mn");
}

chain LvDateTime::GetIsoDate() const {
    return Arrange("abcd-ef-gh");
}
