// Trimming views of text, and asking what they consist of. Only ' ' counts as a blank.
#pragma once

#include <cstddef>
#include <string_view>

// The sets are a few characters, which are compared in place: the library would search the set for each character.
constexpr bool IsAmong(char c, std::string_view characters) {
    for (const char member : characters) {
        if (c == member) {
            return true;
        }
    }
    return false;
}

constexpr std::string_view WithoutLeading(std::string_view text, std::string_view characters) {
    std::size_t start = 0;
    while (start < text.size() && IsAmong(text[start], characters)) {
        ++start;
    }
    return text.substr(start);
}

constexpr std::string_view WithoutTrailing(std::string_view text, std::string_view characters) {
    std::size_t end = text.size();
    while (end > 0 && IsAmong(text[end - 1], characters)) {
        --end;
    }
    return text.substr(0, end);
}

constexpr std::string_view Trimmed(std::string_view text, std::string_view characters) {
    return WithoutLeading(WithoutTrailing(text, characters), characters);
}

constexpr std::string_view WithoutLeadingBlanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return text.substr(start == text.npos ? text.size() : start);
}

constexpr std::string_view WithoutTrailingBlanks(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

constexpr std::string_view Trimmed(std::string_view text) {
    return WithoutLeadingBlanks(WithoutTrailingBlanks(text));
}

// True for an empty text too.
constexpr bool ConsistsOf(std::string_view text, char c) {
    return text.find_first_not_of(c) == text.npos;
}

constexpr bool IsBlank(std::string_view text) {
    return ConsistsOf(text, ' ');
}
