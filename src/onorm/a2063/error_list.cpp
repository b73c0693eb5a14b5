/*
 * Hands the queued messages of an export or import to the caller, oldest first, adding the element
 * and OZ to each text, and supplies the XML white space and cutting helpers used for that.
 */
#include "onorm/a2063/error_list.h"

#include "platform/os/code_page.h"

namespace onorm_xml {

namespace {

constexpr std::size_t kMaxErrorText = 1023;

}  // namespace

bool ErrorList::Take(VunOnrmXmlError& error, bool blankBeforeOz) {
    error = {};
    if (m_items.empty()) {
        return false;
    }
    const Item& item = m_items.front();
    error.nCode = item.code;
    error.nZeile = item.line;
    error.nSpalte = item.column;
    std::u16string text = item.text;
    if (!item.element.empty()) {
        text += u" (Bei Element <" + item.element + u">)";
    }
    // With text "X", element "lg" and OZ " 01 ", the import yields "X (Bei Element <lg>) (Bei OZ
    // 01)"; the export leaves out the blank before "(Bei OZ". Both additions precede the cut, so
    // an overlong message loses its end first.
    if (const std::u16string_view oz = TrimXmlSpace(item.oz); !oz.empty()) {
        text += (blankBeforeOz ? u" (Bei OZ " : u"(Bei OZ ") + std::u16string(oz) + u")";
    }
    error.szText = Cut(text, kMaxErrorText);
    m_items.pop_front();
    return true;
}

std::u16string U16(std::string_view utf8) {
    return Utf8ToUtf16(utf8);
}

std::u16string_view TrimTrailingXmlSpace(std::u16string_view text) {
    while (!text.empty() && IsXmlSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::u16string_view TrimXmlSpace(std::u16string_view text) {
    text = TrimTrailingXmlSpace(text);
    while (!text.empty() && IsXmlSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::u16string Cut(std::u16string_view text, std::size_t limit) {
    return std::u16string(text.substr(0, limit));
}

}  // namespace onorm_xml
