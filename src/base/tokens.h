// Tokens with quotes and backslash escapes, as in command lines and settings.
#pragma once

#include <optional>
#include <string_view>

#include "base/chain.h"

// Takes the next token off `text`: up to a blank, or between ' or " quotes. Nothing at the end of the text.
std::optional<chain> VunStrTokenGet(std::string_view& text, bool escapes);

// Appends the token in double quotes and with escapes, after a blank unless the list is empty.
void VunStrTokenPut(std::string_view token, chain& list);

// The tokens between separators. In a token that starts with a quote, the separator is an ordinary character up to the
// closing quote, and a doubled quote stands for one.
class CVunIterTokensOfString {
public:
    CVunIterTokensOfString() = default;
    // With `trailingEmpty`, a separator at the very end is followed by an empty token.
    CVunIterTokensOfString(chain text, char separator, bool escapes = false, bool trailingEmpty = false);

    bool Next();
    bool operator++() { return Next(); }
    const chain& GetToken() const { return m_token; }
    const chain& operator*() const { return m_token; }
    int GetTokenNumber() const { return m_number; }  // from 1
    bool IsEnd() const { return m_end; }
    explicit operator bool() const { return !m_end; }

private:
    void ReadToken();

    chain m_text;
    chain m_token;
    int m_position = 0;
    int m_number = 0;
    char m_separator = ' ';
    bool m_escapes = false;
    bool m_trailingEmpty = false;
    bool m_afterSeparator = false;
    bool m_end = true;
};
