#include "import/scan/lines/csv_line.h"

#include <cmath>
#include <cstring>

#include "base/number_text.h"

CCSVLine::CCSVLine(std::string_view text, char separator, char escape) : m_separator(separator), m_escape(escape) {
    Split(text);
}

void CCSVLine::Split(std::string_view text) {
    for (int index = 0; index < m_count; ++index) {
        m_fields[index].Empty();
    }
    m_count = 0;
    // The fields beyond the last kept one are dropped, so they need not be read. Each field is read into the room of
    // the one of the line before.
    bool atEnd = text.empty();
    while (m_count < kMaxFields && NextToken(text, atEnd, m_fields[m_count])) {
        ++m_count;
    }
    m_lineIndex = -1;
}

void CCSVLine::SplitLine(std::string_view text, int index) {
    if (index < 0 || index != m_lineIndex) {
        Split(text);
        m_lineIndex = index;
    }
}

std::size_t CCSVLine::FindStop(std::string_view text, std::size_t from, char separator, char escape) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin + from;
    if (escape == '\0') {
        at = static_cast<const char*>(std::memchr(at, separator, end - at));
        return at ? at - begin : text.size();
    }
    while (at != end && *at != separator && *at != escape) {
        ++at;
    }
    return at - begin;
}

bool CCSVLine::NextToken(std::string_view& rest, bool& atEnd, chain& token) const {
    if (atEnd) {
        return false;
    }
    std::string& text = token.Str();
    // `from` counts the characters of the field read so far, escape characters among them.
    std::size_t from = 0;
    for (;;) {
        const std::size_t stop = FindStop(rest, from, m_separator, m_escape);
        if (from < kMaxFieldLength) {
            text.append(rest.data() + from, std::min<std::size_t>(stop, kMaxFieldLength) - from);
        }
        if (stop == rest.size() || (rest[stop] == m_escape && stop + 1 == rest.size())) {
            rest = {};
            atEnd = true;
            return true;
        }
        if (rest[stop] == m_separator) {
            rest.remove_prefix(stop + 1);
            atEnd = rest.empty();
            return true;
        }
        // An escape character: the one after it is taken as it stands, a separator or escape character too.
        if (stop + 1 < kMaxFieldLength) {
            text += rest[stop + 1];
        }
        from = stop + 2;
    }
}

const chain& CCSVLine::GetField(int index) const {
    static const chain kEmpty;
    return index >= 0 && index < m_count ? m_fields[index] : kEmpty;
}

chain CCSVLine::FirstField(std::string_view text) const {
    bool atEnd = text.empty();
    chain token;
    NextToken(text, atEnd, token);
    return token;
}

bool CCSVLine::FirstFieldIs(std::string_view text, char separator, char escape, std::string_view value) {
    chain room;
    return FirstFieldOf(text, separator, escape, room) == value;
}

std::string_view CCSVLine::FirstFieldOf(std::string_view text, char separator, char escape, chain& room) {
    const std::size_t stop = FindStop(text, 0, separator, escape);
    if (stop == text.size() || text[stop] == separator) {
        return text.substr(0, std::min<std::size_t>(stop, kMaxFieldLength));
    }
    room = CCSVLine(std::string_view(), separator, escape).FirstField(text);
    return room;
}

CsvNumber CCSVLine::GetNumber(int index, int decimals, double& value) const {
    std::string_view digits = GetField(index);
    if (digits.empty()) {
        return CsvNumber::Empty;
    }
    const bool negative = digits.front() == '-';
    if (negative) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return CsvNumber::Invalid;
    }
    // More digits than a double holds would come back as another number.
    constexpr std::size_t kMostDigits = 15;
    if (digits.size() - std::min(digits.find_first_not_of('0'), digits.size()) > kMostDigits) {
        return CsvNumber::Invalid;
    }
    // One division is exact to the last digit, where repeated ones are not.
    const double number = VunStrToDouble(digits) / std::pow(10.0, decimals);
    value = negative ? -number : number;
    return CsvNumber::Valid;
}
