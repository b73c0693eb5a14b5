// Trimming views of text, and asking what they consist of. Only ' ' counts as a blank.
#pragma once

#include <cstddef>
#include <string_view>

constexpr std::string_view WithoutLeading(std::string_view text, std::string_view characters) {
    const std::size_t start = text.find_first_not_of(characters);
    return text.substr(start == text.npos ? text.size() : start);
}

constexpr std::string_view WithoutTrailing(std::string_view text, std::string_view characters) {
    return text.substr(0, text.find_last_not_of(characters) + 1);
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
