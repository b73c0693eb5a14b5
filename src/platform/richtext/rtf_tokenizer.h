#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace richtext {

struct RtfToken {
    enum class Kind {
        End,
        GroupStart,
        GroupEnd,
        Control,    // a control word, or a control symbol of one character
        Text,       // bytes without line ends; also \\, \{, \} and \'hh
        BadHex,     // \' without two hexadecimal digits
        Binary,     // the bytes of \bin
        Truncated,  // a backslash at the very end
    };

    Kind kind = Kind::End;
    std::string_view text;  // valid until the next token
    std::optional<int> parameter;
};

// Cuts RTF into tokens. It does not own the bytes.
class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view rtf) : m_rtf(rtf) {}

    RtfToken Next();
    // Moves up to the brace that closes the current group, which is then the next token.
    void SkipRestOfGroup();
    // Passes over the characters that follow \u for readers without Unicode.
    void SkipFallback(int count);
    std::size_t Position() const { return m_position; }

private:
    void SkipLineEnds();
    RtfToken ReadControl();
    RtfToken ReadHex();
    std::optional<int> ReadParameter();

    std::string_view m_rtf;
    std::size_t m_position = 0;
    char m_byte = 0;
};

// What the RTF that this program writes begins with.
inline constexpr std::string_view kOwnRtfHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n";

// As text, these characters need a backslash in front.
constexpr bool IsRtfSyntax(char character) {
    return character == '\\' || character == '{' || character == '}';
}

// The character that a control word such as \bullet or \~ stands for, or 0.
char16_t RtfSpecialCharacter(std::string_view control);

// Whether the control word starts a group that is no part of the running text, such as \info or \footer.
bool IsRtfSideDestination(std::string_view control);

}  // namespace richtext
