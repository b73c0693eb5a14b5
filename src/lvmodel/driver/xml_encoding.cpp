/*
 * Judges the encoding of an XML file from its first bytes alone. The start is brought down to one
 * byte per character, the declaration is read from that, and an encoding named there that is not
 * of the UTF-16 kind is handed up to become a message. A file that cannot be read yields an empty
 * start and so an empty message.
 */
#include "lvmodel/driver/xml_encoding.h"

#include <algorithm>
#include <fstream>

#include "base/texts/texts.h"
#include "lvmodel/driver/import_texts.h"

std::string XmlStartNarrowed(std::string_view start) {
    using namespace std::string_view_literals;
    while (start.starts_with("\xEF\xBB\xBF"sv)) {
        start.remove_prefix(3);
    }
    std::size_t width = 1;
    std::size_t offset = 0;
    // The four-byte marks must be asked before the two-byte ones, because FF FE 00 00 also begins
    // with FF FE; the unmarked forms below keep the same order. In big-endian text the low byte is
    // the last of each unit, hence the offset 3 or 1: 00 3C 00 3F is read from offset 1 in steps
    // of 2 and gives "<?".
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

std::string EncodingDeclaredAgainstUtf16(std::string_view start) {
    using namespace std::string_view_literals;
    const bool marked = start.starts_with("\xFF\xFE"sv) || start.starts_with("\xFE\xFF"sv);
    const bool unmarked = start.starts_with("<\0?\0"sv) || start.starts_with("\0<\0?"sv);
    // FF FE 00 00 counts as marked by its first two bytes, but starts a four-byte encoding.
    if ((!marked && !unmarked) || start.starts_with("\xFF\xFE\0\0"sv)) {
        return {};
    }
    const std::string text = XmlStartNarrowed(start);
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
    // Without a closing quote the rest of the declaration is taken as the name.
    std::string encoding(declaration.substr(quote + 1, end == declaration.npos ? end : end - quote - 1));
    std::string upper = encoding;
    std::ranges::transform(upper, upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return upper.starts_with("UTF-16") || upper.starts_with("UCS-2") || upper.starts_with("UTF16") ? std::string()
                                                                                                   : encoding;
}

chain Utf16DeclaredOtherwise(const std::filesystem::path& path) {
    constexpr std::size_t kDeclarationBytes = 512;
    std::string start(kDeclarationBytes, '\0');
    std::ifstream file(path, std::ios::binary);
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A short file fills only part of the block, and the zeros behind it must not pass for text.
    start.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    const std::string encoding = EncodingDeclaredAgainstUtf16(start);
    return encoding.empty() ? chain() : VunResChainArgGet(LvImportMsg::Utf16DeclaredOtherwise, chain(encoding));
}
