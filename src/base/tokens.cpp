#include "base/tokens.h"

#include "base/strings.h"
#include "platform/os/code_page.h"

std::optional<chain> VunStrTokenGet(std::string_view& text, bool escapes) {
    text = WithoutLeadingBlanks(text);
    const bool quoted = !text.empty() && IsQuote(text.front());
    const char terminator = quoted ? text.front() : ' ';
    std::string token;
    for (std::size_t i = quoted ? 1 : 0; i < text.size(); ++i) {
        if (text[i] == terminator) {
            text.remove_prefix(i + 1);
            return token;
        }
        if (!escapes || text[i] != '\\' || ++i < text.size()) {
            token += text[i];
        }
    }
    text = {};
    return token.empty() ? std::nullopt : std::optional<chain>(std::move(token));
}

void VunStrTokenPut(std::string_view token, chain& list) {
    list += list.IsEmpty() ? "\"" : " \"";
    for (const char c : token) {
        if (IsQuote(c) || c == '\\') {
            list += '\\';
        }
        list += c;
    }
    list += '"';
}

CVunIterTokensOfString::CVunIterTokensOfString(chain text, char separator, bool escapes, bool trailingEmpty)
    : m_text(std::move(text)), m_separator(separator), m_escapes(escapes), m_trailingEmpty(trailingEmpty) {
    Next();
}

bool CVunIterTokensOfString::Next() {
    m_token.Empty();
    while (m_separator == ' ' && m_text[m_position] == ' ') {
        ++m_position;
    }
    const bool emptyTokenDue = std::exchange(m_afterSeparator, false) && m_trailingEmpty && m_separator != ' ';
    m_end = m_position >= m_text.Len() && !emptyTokenDue;
    if (!m_end) {
        ReadToken();
        ++m_number;
    }
    return !m_end;
}

void CVunIterTokensOfString::ReadToken() {
    char quote = IsQuote(m_text[m_position]) ? m_text[m_position++] : '\0';
    while (m_position < m_text.Len()) {
        const char c = m_text[m_position++];
        if (m_escapes && c == '\\') {  // NOLINT(bugprone-branch-clone)
            m_token += m_text[m_position++];
        } else if (quote == '\0' && c == m_separator) {
            m_afterSeparator = true;
            return;
        } else if (c != quote) {
            m_token += c;
        } else if (m_text[m_position] == quote) {
            m_token += m_text[m_position++];
        } else {
            quote = '\0';
        }
    }
}
