/*
 * Decides from the first bytes of a file whether it is DA XML, GAEB 2000 or GAEB 90. SniffGaebFile
 * reads the start and hands it to SniffGaebBytes, which decodes marked Unicode in a copy and then
 * tries the formats in turn. Text with an XML declaration is judged by its root element alone; the
 * rest goes to the GAEB 2000 reader, and the short test for GAEB 90 comes last. The helpers work
 * on views into that copy, so the result holds strings of its own.
 */
#include "platform/gaeb/gaeb_sniffer.h"

#include <fmt/format.h>

#include "platform/gaeb/private_namespaces.h"
#include "platform/gaeb/syntax/characters.h"
#include "platform/gaeb/syntax/gaeb2000_reader.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"

namespace {

constexpr std::size_t kSniffedBytes = 64 * 1024;

// Empty both when the mark is missing and when nothing follows it, so the loop in XmlRootName ends
// in either case.
std::string_view Behind(std::string_view text, std::string_view mark) {
    const auto found = text.find(mark);
    return found == text.npos ? std::string_view() : text.substr(found + mark.size());
}

std::string_view XmlRootName(std::string_view text) {
    while (!(text = Behind(text, "<")).empty()) {
        if (text.starts_with("!--")) {
            text = Behind(text.substr(3), "-->");
        } else if (text.starts_with('?')) {
            text = Behind(text, "?>");
        } else if (!text.starts_with('!')) {
            // A name that runs up to the end of the sniffed bytes counts as none, as it may have
            // been cut off.
            const auto end = text.find_first_of(" \t\r\n/>");
            return text.substr(0, end == text.npos ? 0 : end);
        }
    }
    return {};
}

// Partners mark their dialects by the root's prefix, bound to the standard's namespace. A prefix that all elements
// carry is the standard's own and marks none.
bool IsStandardPrefix(std::string_view fromRoot, std::string_view prefix) {
    const auto tagEnd = fromRoot.find('>');
    const std::string_view tag = fromRoot.substr(0, tagEnd);
    const std::string declaration = fmt::format("xmlns:{}=", prefix);
    const auto found = tag.find(declaration);
    if (found == tag.npos || tagEnd == fromRoot.npos ||
        !tag.substr(found + declaration.size()).substr(1).starts_with(gaeb::kGaebNamespaceStem)) {
        return false;
    }
    const std::string_view child = XmlRootName(fromRoot.substr(tagEnd));
    // The colon must follow at once: for the prefix "g", a child "gx:Award" begins alike but has
    // another prefix.
    return child.size() > prefix.size() && child.starts_with(prefix) && child[prefix.size()] == ':';
}

GaebSniffResult SniffXml(std::string_view text) {
    const std::string_view name = XmlRootName(text);
    const auto colon = name.find(':');
    if ((colon == name.npos ? name : name.substr(colon + 1)) != "GAEB") {
        return {};
    }
    const std::string_view prefix = name.substr(0, colon == name.npos ? 0 : colon);
    const std::string_view tag(name.data(), text.data() + text.size() - name.data());
    return {.format = GaebFormat::DaXml,
            .rootPrefix = prefix.empty() || IsStandardPrefix(tag, prefix) ? std::string() : std::string(prefix)};
}

// A GAEB 90 file opens with record 00, whose columns 11 and 12 hold the exchange phase, or with a free text (T0).
bool IsGaeb90(std::string_view text) {
    return text.starts_with("T0") ||
           (text.starts_with("00") && text.size() > 11 && IsDigit(text[10]) && IsDigit(text[11]));
}

}  // namespace

GaebSniffResult SniffGaebFile(const std::filesystem::path& path) {
    return SniffGaebBytes(os::ReadFile(path, kSniffedBytes).value_or(""));
}

GaebSniffResult SniffGaebBytes(std::string_view start) {
    std::string text(start.substr(0, kSniffedBytes));
    gaeb::DecodeMarkedUnicode(text);
    // White space has to follow at index 5, or a processing instruction such as xml-stylesheet
    // would pass for the declaration.
    if (text.starts_with("<?xml") && text.find_first_of(gaeb::kWhiteSpace) == 5) {
        return SniffXml(text);
    }
    if (const auto firstKey = gaeb::SniffGaeb2000(text)) {
        return {.format = GaebFormat::Gaeb2000, .firstKey = std::string(*firstKey)};
    }
    return {.format = IsGaeb90(text) ? GaebFormat::Gaeb90 : GaebFormat::Unknown};
}
