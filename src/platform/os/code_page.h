// The suite's code pages: Windows-1252 ("ANSI", all text in memory), 850 ("OEM"), UTF-8 and UTF-16.
// Case and letter classes come from our own tables, so that no result depends on the locale.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// ---- Single characters ----

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Bytes 0x80 to 0x9F. The five unassigned ones stand for themselves, so that every byte survives a round trip.
inline constexpr std::u16string_view kAnsiBytes80To9F = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";

constexpr char16_t AnsiToUnicode(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte < 0xA0 ? kAnsiBytes80To9F[byte - 0x80] : byte;
}

// The byte that stands for exactly this character, or -1.
constexpr int ExactAnsiByte(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<int>(code);
    }
    for (std::size_t i = 0; i < kAnsiBytes80To9F.size(); ++i) {
        if (kAnsiBytes80To9F[i] == code) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// The character itself, else the nearest one (č gives c), else '?'.
char UnicodeToAnsi(char32_t code);
char16_t OemToUnicode(char c);

// Reads the character at `position` (inside the text) and moves past it. An ill-formed sequence gives the
// replacement character and uses up one byte.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) {
        return lead;
    }
    const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC2 || lead > 0xF4 || text.size() - position < following) {
        return kReplacementCharacter;
    }
    char32_t code = lead & (0x3F >> following);
    for (std::size_t i = 0; i < following; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80) {
            return kReplacementCharacter;
        }
        code = code << 6 | (next & 0x3F);
    }
    const char32_t smallest = following == 1 ? 0x80 : following == 2 ? 0x800 : 0x10000;
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kReplacementCharacter;
    }
    position += following;
    return code;
}

void AppendUtf8(std::string& utf8, char32_t code);

// Writes the character of a byte in UTF-8, as AppendUtf8() does, and returns the end: in one byte, two, or three
// beyond U+07FF (the euro sign, dashes and quotes of 0x80 to 0x9F). Windows-1252 holds no surrogates.
constexpr char* PutAnsiAsUtf8(char c, char* out) {
    const char16_t code = AnsiToUnicode(c);
    if (code < 0x80) {
        *out++ = c;
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// ---- Letter classes and case of Windows-1252 ----

namespace code_page_detail {

struct Letter {
    char upper;
    char lower;
    bool isUpper;
    bool isLower;
};

inline constexpr auto kLetters = [] {
    std::array<Letter, 256> letters{};
    for (int byte = 0; byte < 256; ++byte) {
        letters[byte] = {static_cast<char>(byte), static_cast<char>(byte), false, false};
    }
    const auto pair = [&](int upper, int lower) {
        letters[upper] = {static_cast<char>(upper), static_cast<char>(lower), true, false};
        letters[lower] = {static_cast<char>(upper), static_cast<char>(lower), false, true};
    };
    for (int upper = 'A'; upper <= 0xDE; ++upper) {
        if (upper <= 'Z' || (upper >= 0xC0 && upper != ExactAnsiByte(U'×'))) {
            pair(upper, upper + 0x20);
        }
    }
    constexpr std::u32string_view kOtherPairs = U"ŠšŒœŽžŸÿ";
    for (std::size_t i = 0; i < kOtherPairs.size(); i += 2) {
        pair(ExactAnsiByte(kOtherPairs[i]), ExactAnsiByte(kOtherPairs[i + 1]));
    }
    for (const char32_t withoutCapital : std::u32string_view(U"ßµƒªº")) {
        letters[ExactAnsiByte(withoutCapital)].isLower = true;
    }
    return letters;
}();

constexpr const Letter& LetterOf(char c) {
    return kLetters[static_cast<unsigned char>(c)];
}

}  // namespace code_page_detail

constexpr char AnsiUpper(char c) {
    return code_page_detail::LetterOf(c).upper;
}
constexpr char AnsiLower(char c) {
    return code_page_detail::LetterOf(c).lower;
}
constexpr bool IsAnsiUpper(char c) {
    return code_page_detail::LetterOf(c).isUpper;
}
constexpr bool IsAnsiLower(char c) {
    return code_page_detail::LetterOf(c).isLower;
}
constexpr bool IsAnsiAlpha(char c) {
    return IsAnsiUpper(c) || IsAnsiLower(c);
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsAnsiAlnum(char c) {
    return IsAnsiAlpha(c) || IsDigit(c);
}
constexpr bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// 0 to 15, or -1 for anything but a hexadecimal digit.
constexpr int HexDigitValue(char c) {
    const char lower = AnsiLower(c);
    return IsDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string AnsiUpper(std::string_view text);
std::string AnsiLower(std::string_view text);

// Byte order of the lower-cased texts: negative, 0 or positive.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view start);
bool EndsWithNoCase(std::string_view text, std::string_view end);
std::size_t FindNoCase(std::string_view text, std::string_view wanted, std::size_t from = 0);

// Dictionary order for lists that people read: ä sorts with a, and case counts for nothing.
int CollateNoCase(std::string_view a, std::string_view b);

// For maps whose keys ignore case.
struct LessNoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

// ---- Whole texts. Narrowing gives one byte for each character. ----

// The byte-order mark.
inline constexpr std::string_view kUtf8Mark = "\uFEFF";

constexpr std::string_view WithoutUtf8Mark(std::string_view text) {
    return text.substr(text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0);
}

bool IsAscii(std::string_view text);
// Writes the ASCII bytes from `from` to `to` as UTF-16 units at `out` and returns the end of what it wrote.
char16_t* WidenAscii(const char* from, const char* to, char16_t* out);
bool IsValidUtf8(std::string_view text);

std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
void AppendAnsiAsUtf8(std::string& utf8, std::string_view ansi);
void AppendUtf8AsAnsi(std::string& ansi, std::string_view utf8);

std::u16string AnsiToUtf16(std::string_view ansi);
// The same into a string that keeps its room.
void AssignAnsiAsUtf16(std::u16string& utf16, std::string_view ansi);
std::string Utf16ToAnsi(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

char AnsiToOem(char c);
char OemToAnsi(char c);
std::string AnsiToOem(std::string_view ansi);
std::string OemToAnsi(std::string_view oem);

// Whether the user's locale, as the environment gives it when the program starts, reads its text in UTF-8. Logs and
// protocols, which people read, are then written in UTF-8; exchange files keep the code pages of their formats.
bool LocaleIsUtf8();
// A text of ours for a file that people read: UTF-8 where the locale reads it, else ANSI as it stands.
std::string AnsiForPeople(std::string_view ansi);

// A path as ANSI text for a message or a protocol. It may lose letters: never open the result.
std::string PathForDisplay(const std::filesystem::path& path);

// The path that an ANSI text names, such as a file name inside a document.
std::filesystem::path PathFromAnsi(std::string_view ansi);

// ---- Literals ----

namespace code_page_detail {

template <std::size_t N>
struct AnsiLiteral {
    consteval AnsiLiteral(const char (&utf8)[N]) {  // NOLINT(google-explicit-constructor)
        for (std::size_t position = 0; position < N - 1;) {
            const int byte = ExactAnsiByte(DecodeUtf8({utf8, N - 1}, position));
            if (byte < 0) {
                throw "this character is not in Windows-1252";
            }
            bytes[size++] = static_cast<char>(byte);
        }
    }

    char bytes[N]{};
    std::size_t size = 0;
};

}  // namespace code_page_detail

// "Währung"_ansi is the text in Windows-1252, converted by the compiler. A NUL follows the view.
template <code_page_detail::AnsiLiteral literal>
constexpr std::string_view operator""_ansi() {
    return {literal.bytes, literal.size};
}

// U'ä'_ansi is the one byte.
consteval char operator""_ansi(char32_t code) {
    if (ExactAnsiByte(code) < 0) {
        throw "this character is not in Windows-1252";
    }
    return static_cast<char>(ExactAnsiByte(code));
}

inline constexpr char kNoBreakSpace = U'\u00A0'_ansi;
