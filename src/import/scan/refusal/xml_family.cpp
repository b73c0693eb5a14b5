#include "import/scan/refusal/xml_family.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The text in one byte per character: in UTF-16 and UCS-4 the markup is ASCII, and only its low bytes count.
std::string Narrowed(std::string_view start) {
    using namespace std::string_view_literals;
    while (start.starts_with("\xEF\xBB\xBF"sv)) {
        start.remove_prefix(3);
    }
    std::size_t width = 1;
    std::size_t offset = 0;
    if (start.starts_with("\xFF\xFE\0\0"sv) || start.starts_with("\0\0\xFE\xFF"sv)) {
        width = 4;
        offset = start[0] == '\0' ? 3 : 0;
        start.remove_prefix(4);
    } else if (start.starts_with("\xFF\xFE"sv) || start.starts_with("\xFE\xFF"sv)) {
        width = 2;
        offset = start[0] == '\xFE' ? 1 : 0;
        start.remove_prefix(2);
    } else if (start.starts_with("<\0\0\0"sv) || start.starts_with("\0\0\0<"sv)) {
        width = 4;
        offset = start[0] == '\0' ? 3 : 0;
    } else if (start.starts_with("<\0"sv) || start.starts_with("\0<"sv)) {
        width = 2;
        offset = start[0] == '\0' ? 1 : 0;
    }
    if (width == 1) {
        return std::string(start);
    }
    std::string narrow;
    narrow.reserve(start.size() / width);
    for (std::size_t at = offset; at < start.size(); at += width) {
        narrow.push_back(start[at]);
    }
    return narrow;
}

constexpr std::string_view kBlanks = " \t\r\n";

}  // namespace

std::string XmlRootName(std::string_view start, bool* cut) {
    const std::string text = Narrowed(start);
    std::string_view rest = text;
    // Declaration, processing instructions, comments and the document type with its internal subset come first.
    for (;;) {
        const std::size_t first = rest.find_first_not_of(kBlanks);
        if (first == rest.npos || rest[first] != '<') {
            return {};
        }
        rest.remove_prefix(first);
        std::size_t end = rest.npos;
        if (rest.starts_with("<?")) {
            end = rest.find("?>");
            end = end == rest.npos ? end : end + 2;
        } else if (rest.starts_with("<!--")) {
            end = rest.find("-->");
            end = end == rest.npos ? end : end + 3;
        } else if (rest.starts_with("<!")) {
            const std::size_t subset = rest.find_first_of("[>");
            end = subset != rest.npos && rest[subset] == '[' ? rest.find("]", subset) : subset;
            end = end == rest.npos ? end : rest.find('>', end);
            end = end == rest.npos ? end : end + 1;
        } else {
            break;
        }
        if (end == rest.npos) {
            return {};
        }
        rest.remove_prefix(end);
    }
    rest.remove_prefix(1);
    const std::size_t nameEnd = rest.find_first_of(" \t\r\n/>");
    if (cut) {
        *cut = nameEnd == rest.npos;
    }
    std::string_view name = rest.substr(0, nameEnd);
    if (const std::size_t colon = name.rfind(':'); colon != name.npos) {
        name.remove_prefix(colon + 1);
    }
    return std::string(name);
}

DocTypeCode XmlFamilyOf(std::string_view start) {
    static constexpr std::pair<std::string_view, DocTypeCode> kRoots[] = {
        {"raw.bestek", DocTypeCode::Rsx},      {"raw.raamovereenkomst", DocTypeCode::Rsx},
        {"XMLExportData2", DocTypeCode::Itwo}, {"XC4", DocTypeCode::Xc4},
        {"VUNLV", DocTypeCode::Xml},           {"_VUNLV", DocTypeCode::Xml},
        {"onlv", DocTypeCode::OnormXml},       {"onlb", DocTypeCode::OnormXml},
    };
    bool cut = false;
    const std::string root = XmlRootName(start, &cut);
    // A text that ends inside the root's name is of the one family whose roots begin so.
    DocTypeCode family = DocTypeCode::Auto;
    for (const auto& [name, type] : kRoots) {
        if (root == name) {
            return type;
        }
        if (cut && root.size() >= 2 && name.starts_with(root)) {
            if (family != DocTypeCode::Auto && family != type) {
                return DocTypeCode::Auto;
            }
            family = type;
        }
    }
    return family;
}

std::string EncodingDeclaredAgainstUtf16(std::string_view start) {
    using namespace std::string_view_literals;
    const bool marked = start.starts_with("\xFF\xFE"sv) || start.starts_with("\xFE\xFF"sv);
    const bool unmarked = start.starts_with("<\0?\0"sv) || start.starts_with("\0<\0?"sv);
    if ((!marked && !unmarked) || start.starts_with("\xFF\xFE\0\0"sv)) {
        return {};
    }
    const std::string text = Narrowed(start);
    std::string_view declaration = text;
    if (!declaration.starts_with("<?xml")) {
        return {};
    }
    declaration = declaration.substr(0, declaration.find("?>"));
    const std::size_t key = declaration.find("encoding");
    const std::size_t quote = key == declaration.npos ? key : declaration.find_first_of("'\"", key);
    if (quote == declaration.npos) {
        return {};
    }
    const std::size_t end = declaration.find(declaration[quote], quote + 1);
    std::string encoding(declaration.substr(quote + 1, end == declaration.npos ? end : end - quote - 1));
    std::string upper = encoding;
    std::ranges::transform(upper, upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return upper.starts_with("UTF-16") || upper.starts_with("UCS-2") || upper.starts_with("UTF16") ? std::string()
                                                                                                   : encoding;
}
