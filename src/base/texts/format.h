// Fills the printf-style placeholders of a text that is known only at run time. Every argument carries its type, so
// a placeholder that does not suit it, or that has no argument, does no harm.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "base/chain.h"

// Refers to its value, and so must not outlive the call it is made for.
struct FormatArg {
    // NOLINTBEGIN(google-explicit-constructor)
    FormatArg(const char* text) : value(std::string_view(text ? text : "")) {}
    template <TextLike T>
    requires std::is_class_v<T> FormatArg(const T& text) : value(std::string_view(text)) {}
    template <std::derived_from<std::filesystem::path> Path>
    FormatArg(const Path& path) : value(&path) {}
    template <class T>
    requires std::integral<T> || std::is_enum_v<T> FormatArg(T number) : value(static_cast<std::int64_t>(number)) {}
    FormatArg(char c) : value(c) {}
    FormatArg(double number) : value(number) {}
    FormatArg(TIDS text) : value(chain(text)) {}
    // NOLINTEND(google-explicit-constructor)

    std::variant<std::string_view, chain, const std::filesystem::path*, std::int64_t, char, double> value;
};

using FormatArgs = std::initializer_list<FormatArg>;

// Knows %s %c %d %i %u %x %X %f %g and %%, with the flags - 0 #, a width, a precision and the sizes l and h. Anything
// else, such as "%1", stays as it is.
chain VunFormatList(std::string_view format, FormatArgs arguments);

template <class... Args>
chain VunFormat(std::string_view format, const Args&... arguments) {
    return VunFormatList(format, {FormatArg(arguments)...});
}
