#include "import/scan/lines/csv_line.h"

#include <cmath>

#include "base/number_text.h"

CCSVLine::CCSVLine(std::string_view text, char separator, char escape) : m_separator(separator), m_escape(escape) {
    Split(text);
}

void CCSVLine::Split(std::string_view text) {
    for (int index = 0; index < m_count; ++index) {
        m_fields[index].Empty();
    }
    m_count = 0;
    bool atEnd = text.empty();
    chain token;
    while (NextToken(text, atEnd, token)) {
        if (m_count < kMaxFields) {
            m_fields[m_count++] = std::move(token);
        }
        token.Empty();
    }
}

bool CCSVLine::NextToken(std::string_view& rest, bool& atEnd, chain& token) const {
    if (atEnd) {
        return false;
    }
    std::string& text = token.Str();
    bool escaped = false;
    std::size_t consumed = 0;
    for (; consumed < rest.size(); ++consumed) {
        const char c = rest[consumed];
        if (!escaped && m_escape != '\0' && c == m_escape) {
            escaped = true;
            continue;
        }
        if (!escaped && c == m_separator) {
            rest.remove_prefix(consumed + 1);
            atEnd = rest.empty();
            return true;
        }
        if (consumed < kMaxFieldLength) {
            text += c;
        }
        escaped = false;
    }
    rest = {};
    atEnd = true;
    return consumed > 0;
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
