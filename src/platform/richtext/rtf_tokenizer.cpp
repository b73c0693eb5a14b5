/*
 * Cuts the input from front to back, choosing the kind of token by its first character. Malformed
 * input is reported as a token of its own kind, and reading can go on after it. Tokens are views
 * into the input, except for a \'hh byte, which lies in the tokenizer. The two skipping methods
 * move the same position that Next() reads from, so they take effect from the token last returned.
 */
#include "platform/richtext/rtf_tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/os/code_page.h"
#include "platform/richtext/byte_search.h"
#include "platform/richtext/keyword_table.h"

namespace richtext {
namespace {

using Kind = RtfToken::Kind;

struct SpecialCharacter {
    std::string_view name;
    char16_t character;
};

constexpr KeywordTable kSpecialCharacters(std::to_array<SpecialCharacter>({
    {"tab", u'\t'},
    {"~", u'\u00A0'},
    {"_", u'-'},
    {"bullet", u'•'},
    {"endash", u'–'},
    {"emdash", u'—'},
    {"enspace", u' '},
    {"emspace", u' '},
    {"qmspace", u' '},
    {"lquote", u'‘'},
    {"rquote", u'’'},
    {"ldblquote", u'“'},
    {"rdblquote", u'”'},
}));

struct Destination {
    std::string_view name;
};

// \pict is listed too, so a caller that wants pictures has to look for that word before it skips
// side destinations.
constexpr KeywordTable kSideDestinations(std::to_array<Destination>({
    {"author"},    {"bkmkend"},    {"bkmkstart"}, {"buptim"},   {"colortbl"}, {"comment"}, {"creatim"},  {"doccomm"},
    {"fldinst"},   {"fonttbl"},    {"footer"},    {"footerf"},  {"footerl"},  {"footerr"}, {"footnote"}, {"ftncn"},
    {"ftnsep"},    {"ftnsepc"},    {"header"},    {"headerf"},  {"headerl"},  {"headerr"}, {"info"},     {"keywords"},
    {"listtable"}, {"nonshppict"}, {"objdata"},   {"operator"}, {"pict"},     {"printim"}, {"private1"}, {"revtim"},
    {"rxe"},       {"stylesheet"}, {"subject"},   {"tc"},       {"title"},    {"txe"},     {"xe"},
}));

bool IsLineEnd(char character) {
    return character == '\n' || character == '\r';
}

}  // namespace

void RtfTokenizer::SkipLineEnds() {
    while (m_position < m_rtf.size() && IsLineEnd(m_rtf[m_position])) {
        ++m_position;
    }
}

RtfToken RtfTokenizer::Next() {
    SkipLineEnds();
    if (m_position == m_rtf.size()) {
        return {};
    }
    const std::size_t start = m_position;
    switch (m_rtf[m_position++]) {
        case '{': return {Kind::GroupStart};
        case '}': return {Kind::GroupEnd};
        case '\\': return ReadControl();
        default: break;
    }
    // The first character is already known to be text, so the token is never empty. A line end
    // splits text without being part of it: "ab", a line end and "cd" give two tokens.
    m_position = FindByte(
        m_rtf, m_position, [](auto bytes) { return BytesEqualTo(bytes, '\\', '{', '}', '\n', '\r'); },
        [](char character) { return IsRtfSyntax(character) || IsLineEnd(character); });
    return {Kind::Text, m_rtf.substr(start, m_position - start)};
}

// Expects the position just behind the backslash.
RtfToken RtfTokenizer::ReadControl() {
    if (m_position == m_rtf.size()) {
        return {Kind::Truncated};
    }
    const std::size_t start = m_position;
    const char first = m_rtf[m_position++];
    if (first == '\'') {
        return ReadHex();
    }
    // A control symbol is one character long and takes neither a parameter nor a following space.
    // An escaped backslash or brace comes back as text.
    if (!IsAsciiAlpha(first)) {
        return {IsRtfSyntax(first) ? Kind::Text : Kind::Control, m_rtf.substr(start, 1)};
    }

    while (m_position < m_rtf.size() && IsAsciiAlpha(m_rtf[m_position])) {
        ++m_position;
    }
    const std::string_view word = m_rtf.substr(start, m_position - start);
    const std::optional<int> parameter = ReadParameter();
    // Just one space belongs to the control word: after "\b  x" the text is " x".
    if (m_position < m_rtf.size() && m_rtf[m_position] == ' ') {
        ++m_position;
    }
    if (word != "bin") {
        return {Kind::Control, word, parameter};
    }
    // A missing or negative count gives no bytes, and one that is too large stops at the end of
    // the input. Braces among these bytes are thus never seen as groups.
    const std::string_view bytes = m_rtf.substr(m_position, std::max(parameter.value_or(0), 0));
    m_position += bytes.size();
    return {Kind::Binary, bytes};
}

// What is no digit stays in the input: it may be a brace.
RtfToken RtfTokenizer::ReadHex() {
    int value = 0;
    for (int digits = 0; digits < 2; ++digits) {
        SkipLineEnds();
        const int digit = m_position < m_rtf.size() ? HexDigitValue(m_rtf[m_position]) : -1;
        if (digit < 0) {
            return {Kind::BadHex};
        }
        value = value * 16 + digit;
        ++m_position;
    }
    // For \'e9 this is 14 * 16 + 9 = 233. The next \'hh overwrites the byte, so the token must be
    // used before then.
    m_byte = static_cast<char>(value);
    return {Kind::Text, {&m_byte, 1}};
}

// A minus sign is consumed only if a digit follows; otherwise it remains in the input as text.
std::optional<int> RtfTokenizer::ReadParameter() {
    const bool negative = m_position < m_rtf.size() && m_rtf[m_position] == '-';
    std::size_t position = m_position + (negative ? 1 : 0);
    if (position >= m_rtf.size() || !IsDigit(m_rtf[position])) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; position < m_rtf.size() && IsDigit(m_rtf[position]); ++position) {
        // Capping at every step keeps the 64-bit product from overflowing however many digits
        // there are, and the negated value still fits an int.
        value = std::min<std::int64_t>(value * 10 + (m_rtf[position] - '0'), std::numeric_limits<int>::max());
    }
    m_position = position;
    return static_cast<int>(negative ? -value : value);
}

void RtfTokenizer::SkipRestOfGroup() {
    std::size_t depth = 0;
    while (m_position < m_rtf.size()) {
        const char character = m_rtf[m_position];
        // The depth counts only groups opened since the call. In "a{b}c}" the first closing brace
        // lowers it from 1 to 0, and the second ends the skip without being consumed. Without such
        // a brace the skip runs to the end.
        if (character == '}' && depth-- == 0) {
            return;
        }
        ++m_position;
        if (character == '{') {
            ++depth;
        } else if (character == '\\' && m_position < m_rtf.size()) {
            // Escaped braces and those in binary data do not count.
            if (m_rtf[m_position] == 'b') {
                // Needed for \bin, whose bytes ReadControl() steps over; other words in b are
                // merely read whole.
                ReadControl();
            } else {
                ++m_position;
            }
        }
    }
}

// A control word, a \'hh or a \bin with its bytes counts as one character. An unescaped brace ends
// the skip early, so that groups stay balanced for the caller.
void RtfTokenizer::SkipFallback(int count) {
    for (; count > 0; --count) {
        SkipLineEnds();
        if (m_position == m_rtf.size() || m_rtf[m_position] == '{' || m_rtf[m_position] == '}') {
            return;
        }
        if (m_rtf[m_position++] == '\\') {
            ReadControl();
        }
    }
}

char16_t RtfSpecialCharacter(std::string_view control) {
    const SpecialCharacter* entry = kSpecialCharacters.Find(control);
    return entry ? entry->character : u'\0';
}

bool IsRtfSideDestination(std::string_view control) {
    return kSideDestinations.Find(control) != nullptr;
}

}  // namespace richtext
