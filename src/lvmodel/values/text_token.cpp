#include "lvmodel/values/text_token.h"

#include <algorithm>

#include "base/strings.h"
#include "lvmodel/memory_guard.h"

namespace {

constexpr std::string_view kEmptyContent = "..........";

// The characters from `first` up to, but without, `behind`, as far as the text has them.
std::string_view Between(std::string_view text, int first, int behind) {
    if (first < 0 || behind <= first || static_cast<std::size_t>(first) >= text.size()) {
        return {};
    }
    return text.substr(first, behind - first);
}

// A gap that nobody has filled in is shown as dots. Returns the new position of the closing quote.
std::size_t FillGapWithDots(std::string& field, std::size_t open, std::size_t close) {
    const std::string_view content = std::string_view(field).substr(open + 1, close - open - 1);
    if (WithoutLeading(content, "\n").empty()) {
        field.insert(open + 1, kEmptyContent);
        return close + kEmptyContent.size();
    }
    if (IsBlank(content)) {
        std::fill_n(field.data() + open + 1, content.size(), '.');
    }
    return close;
}

}  // namespace

std::string_view LvTextToken::GetHead(std::string_view text) const {
    return HasQuotes() ? Between(text, start, openQuote) : std::string_view();
}

std::string_view LvTextToken::GetContent(std::string_view text, bool unquote) const {
    const std::string_view content =
        HasQuotes() ? Between(text, openQuote, closeQuote + 1) : Between(text, start, end + 1);
    if (unquote && content.starts_with('\'') && content.ends_with('\'')) {
        return Between(content, 1, static_cast<int>(content.size()) - 1);
    }
    return content;
}

std::string_view LvTextToken::GetTail(std::string_view text) const {
    return HasQuotes() ? Between(text, closeQuote + 1, end + 1) : std::string_view();
}

chain FormatLvTextToken(bool bidder, std::string_view name, std::string_view head, std::string_view content,
                        std::string_view tail) {
    chain tagged = bidder ? "[TB" : "[TA";
    tagged << cnsetw(2) << cnsetfill('0') << name;
    tagged << ':' << head << '[' << content << ']' << tail << ']';
    return tagged;
}

bool LvTextSegmentIter::Next() {
    if (m_position >= m_text.size()) {
        return false;
    }
    // A token that does not lie ahead in the text describes no field of it.
    const int position = static_cast<int>(m_position);
    while (!m_fields.empty() && (m_fields.front().start < position || m_fields.front().end < position - 1)) {
        m_fields = m_fields.subspan(1);
    }

    m_token = nullptr;
    if (m_fields.empty()) {
        m_segment = m_text.substr(m_position);
    } else if (m_fields.front().start > position) {
        m_segment = Between(m_text, position, m_fields.front().start);
    } else {
        m_token = &m_fields.front();
        m_fields = m_fields.subspan(1);
        m_segment = Between(m_text, position, m_token->end + 1);
    }
    m_position += m_segment.size();
    return true;
}

bool CVunLvTextASCIIBuilder::AddText(std::string_view line, char kindLetter, std::string_view fieldName) {
    return UnlessOutOfMemory([&] {
        // Client and bidder number their fields separately, so the name alone does not tell a field.
        if (m_openField && (m_openField->KindLetter() != kindLetter || m_openField->name != fieldName)) {
            FinishField();
        }
        if (!m_openField && (kindLetter == 'A' || kindLetter == 'B')) {
            m_openField = {.kind = kindLetter == 'A' ? LvTextToken::Kind::Client : LvTextToken::Kind::Bidder,
                           .name = fieldName};
        }
        std::string& target = m_openField ? m_fieldText : m_text.Str();
        target.append(line).push_back('\n');
    });
}

bool CVunLvTextASCIIBuilder::Finish() {
    return !m_openField || UnlessOutOfMemory([this] { FinishField(); });
}

void CVunLvTextASCIIBuilder::FinishField() {
    LvTextToken& token = *m_openField;
    token.start = m_text.GetLength();

    const std::size_t open = m_fieldText.find('\'');
    const std::size_t close = open == std::string::npos ? open : m_fieldText.find('\'', open + 1);
    if (close != std::string::npos) {
        token.openQuote = token.start + static_cast<int>(open);
        token.closeQuote = token.start + static_cast<int>(FillGapWithDots(m_fieldText, open, close));
    }

    // The line feed of the field's last line is not part of the field.
    m_text += m_fieldText;
    token.end = m_text.GetLength() - 2;
    m_fields.push_back(std::move(token));
    m_openField.reset();
    m_fieldText.clear();
}
