#include "framework/xml/stream/xml_declaration.h"

#include <algorithm>

using namespace std::string_view_literals;

bool VunXmlIsPlainDeclaration(std::string_view text) {
    const auto pseudoAttribute = [&](std::string_view key, auto accepts) {
        const std::size_t spaces = text.find_first_not_of(" \t\r\n");
        if (spaces == 0 || spaces == std::string_view::npos || text.substr(spaces, key.size()) != key) {
            return false;
        }
        std::string_view value = text.substr(spaces + key.size());
        value.remove_prefix(std::min(value.find_first_not_of(" \t\r\n"), value.size()));
        if (!value.starts_with('=')) {
            return false;
        }
        value.remove_prefix(1);
        value.remove_prefix(std::min(value.find_first_not_of(" \t\r\n"), value.size()));
        if (value.empty() || (value[0] != '"' && value[0] != '\'')) {
            return false;
        }
        const std::size_t end = value.find(value[0], 1);
        if (end == std::string_view::npos || !accepts(value.substr(1, end - 1))) {
            return false;
        }
        text = value.substr(end + 1);
        return true;
    };
    const auto isUtf8 = [](std::string_view name) {
        return name.size() == 5 && std::ranges::equal(name, "utf-8"sv, [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
               });
    };
    if (!pseudoAttribute("version", [](std::string_view v) { return v == "1.0"sv; })) {
        return false;
    }
    const std::string_view beforeEncoding = text;
    if (!pseudoAttribute("encoding", isUtf8)) {
        text = beforeEncoding;
        if (text.find("encoding") != std::string_view::npos) {
            return false;
        }
    }
    const std::string_view beforeStandalone = text;
    if (!pseudoAttribute("standalone", [](std::string_view v) { return v == "yes"sv || v == "no"sv; })) {
        text = beforeStandalone;
    }
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
