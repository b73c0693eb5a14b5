/*
 * Finds the name of an XML text's root element by stepping over what may stand before it, and
 * looks that name up in a table of document types. No parser is involved, so the start of a file
 * is enough. XmlFamilyOf relies on the cut flag of XmlRootName to tell a whole name from one that
 * the end of the text may have shortened.
 */
#include "import/scan/refusal/xml_family.h"

#include <string>
#include <utility>

#include "lvmodel/driver/xml_encoding.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

}  // namespace

std::string XmlRootName(std::string_view start, bool* cut) {
    const std::string text = XmlStartNarrowed(start);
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
            // npos has to stay npos: adding 2 would wrap it to 1 and hide that the end is missing.
            end = end == rest.npos ? end : end + 2;
        } else if (rest.starts_with("<!--")) {
            end = rest.find("-->");
            end = end == rest.npos ? end : end + 3;
        } else if (rest.starts_with("<!")) {
            // An internal subset holds declarations with their own ">", so the search goes to its
            // "]" first and only then to the closing ">".
            const std::size_t subset = rest.find_first_of("[>");
            end = subset != rest.npos && rest[subset] == '[' ? rest.find("]", subset) : subset;
            end = end == rest.npos ? end : rest.find('>', end);
            end = end == rest.npos ? end : end + 1;
        } else {
            break;
        }
        // The text ends before the root. `cut` is not written on this way out, so the caller has
        // to preset it.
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
        // A cut "raw" fits two roots of the same type and gives Rsx. One letter is too little to
        // go by.
        if (cut && root.size() >= 2 && name.starts_with(root)) {
            if (family != DocTypeCode::Auto && family != type) {
                return DocTypeCode::Auto;
            }
            family = type;
        }
    }
    return family;
}
