#include "base/texts/format.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/strings.h"
#include "platform/os/code_page.h"

namespace {

constexpr int kMaxWidth = 1024;

struct Placeholder {
    bool left = false;
    bool zeros = false;
    bool hexPrefix = false;
    int width = 0;
    std::optional<int> precision;
    char conversion = '\0';
};

int TakeNumber(std::string_view& text) {
    int number = 0;
    for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
        number = std::min(number * 10 + (text.front() - '0'), kMaxWidth);
    }
    return number;
}

// Takes what follows a per cent sign off `text`, if it is a placeholder.
std::optional<Placeholder> TakePlaceholder(std::string_view& text) {
    constexpr std::string_view kConversions = "scdiuxXfg";
    Placeholder placeholder;
    std::string_view rest = text;
    for (; !rest.empty(); rest.remove_prefix(1)) {
        if (rest.front() == '-') {
            placeholder.left = true;
        } else if (rest.front() == '0') {
            placeholder.zeros = true;
        } else if (rest.front() == '#') {
            placeholder.hexPrefix = true;
        } else {
            break;
        }
    }
    placeholder.width = TakeNumber(rest);
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        placeholder.precision = TakeNumber(rest);
    }
    while (rest.starts_with('l') || rest.starts_with('h')) {
        rest.remove_prefix(1);
    }
    if (rest.empty() || kConversions.find(rest.front()) == kConversions.npos) {
        return std::nullopt;
    }
    placeholder.conversion = rest.front();
    text = rest.substr(1);
    return placeholder;
}

// Turns an argument into the text that a placeholder asks for.
struct Converter {
    const Placeholder& placeholder;

    chain operator()(std::string_view text) const { return text.substr(0, placeholder.precision.value_or(INT32_MAX)); }
    chain operator()(const std::filesystem::path* path) const { return (*this)(PathForDisplay(*path)); }

    chain operator()(char c) const {
        const bool asText = placeholder.conversion == 'c' || placeholder.conversion == 's';
        return asText ? chain(c) : (*this)(std::int64_t{static_cast<unsigned char>(c)});
    }

    chain operator()(double number) const {
        if (placeholder.conversion != 'f') {
            return chain(number);
        }
        return {number, placeholder.precision.value_or(6), placeholder.zeros ? kNumberZeroPad : kNumberPlain,
                ZeroWidth()};
    }

    chain operator()(std::int64_t number) const {
        switch (placeholder.conversion) {
            case 'c': return chain(static_cast<char>(number));
            case 'f': return (*this)(static_cast<double>(number));
            case 'u': return Digits("", Unsigned(number), 10);
            case 'x': return Digits(placeholder.hexPrefix ? "0x" : "", Unsigned(number), 16);
            case 'X': return Digits(placeholder.hexPrefix ? "0X" : "", Unsigned(number), 16).MakeUpper();
            default: return number < 0 ? Digits("-", -static_cast<std::uint64_t>(number), 10) : Digits("", number, 10);
        }
    }

    // Negative numbers shown without a sign are 32-bit error codes.
    static std::uint64_t Unsigned(std::int64_t number) {
        return number < 0 ? static_cast<std::uint32_t>(number) : number;
    }

    int ZeroWidth() const { return placeholder.zeros && !placeholder.left ? placeholder.width : 0; }

    chain Digits(std::string prefix, std::uint64_t number, int base) const {
        char buffer[20];
        const std::string_view digits(buffer, std::to_chars(buffer, std::end(buffer), number, base).ptr);
        const auto wanted = placeholder.precision.value_or(ZeroWidth() - static_cast<int>(prefix.size()));
        return prefix.append(std::max<std::ptrdiff_t>(wanted - std::ssize(digits), 0), '0').append(digits);
    }
};

void AppendPadded(std::string& result, const Placeholder& placeholder, std::string_view text) {
    const std::size_t fill = std::max<std::ptrdiff_t>(placeholder.width - std::ssize(text), 0);
    if (fill > 0 && !placeholder.left) {
        result.append(fill, ' ');
    }
    result.append(text);
    if (fill > 0 && placeholder.left) {
        result.append(fill, ' ');
    }
}

void AppendField(std::string& result, const Placeholder& placeholder, const FormatArg& argument) {
    // Texts, the most common arguments, go in as they are.
    std::optional<std::string_view> text;
    if (const auto* view = std::get_if<std::string_view>(&argument.value)) {
        text = *view;
    } else if (const auto* owned = std::get_if<chain>(&argument.value)) {
        text = owned->View();
    }
    if (text) {
        AppendPadded(result, placeholder, text->substr(0, placeholder.precision.value_or(INT32_MAX)));
        return;
    }
    if (const auto* c = std::get_if<char>(&argument.value);
        c && (placeholder.conversion == 'c' || placeholder.conversion == 's')) {
        AppendPadded(result, placeholder, {c, 1});
        return;
    }
    AppendPadded(result, placeholder, std::visit(Converter{placeholder}, argument.value).View());
}

}  // namespace

chain VunFormatList(std::string_view format, FormatArgs arguments) {
    std::string result;
    result.reserve(format.size() + 16 * arguments.size());
    const FormatArg* argument = arguments.begin();
    for (std::size_t percent = format.find('%'); percent != format.npos; percent = format.find('%')) {
        result += format.substr(0, percent);
        format.remove_prefix(percent + 1);
        if (const auto placeholder = TakePlaceholder(format)) {
            if (argument != arguments.end()) {
                AppendField(result, *placeholder, *argument++);
            }
        } else {
            result += '%';
            format.remove_prefix(format.starts_with('%') ? 1 : 0);
        }
    }
    return std::move(result.append(format));
}
