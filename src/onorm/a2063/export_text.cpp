// Long texts and preliminary remarks of the export: A2063 text markup taken over as it is, or plain text with
// paragraphs, line breaks and gaps.
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "framework/xml/xml_document.h"
#include "framework/xml/xml_dom.h"
#include "onorm/a2063/export_context.h"
#include "platform/os/code_page.h"

using onorm_xml::U16;
using xercesc::DOMElement;
using Node = CXmlStreamDocument::Node;

namespace onorm_xml {

namespace {

// Parse problems of a markup text become notices, and the parser goes on as far as it can.
class MarkupErrors final : public xercesc::DOMErrorHandler {
public:
    explicit MarkupErrors(COnrmXmlExp& context) : m_context(context) {}

    bool handleError(const xercesc::DOMError& error) override {
        const xercesc::DOMLocator* where = error.getLocation();
        m_context.AddMessage(kCodeNotice, u"VunOnrmXmlExpPutText: " + std::u16string(error.getMessage()), nullptr,
                             where ? static_cast<int>(where->getLineNumber()) : 0,
                             where ? static_cast<int>(where->getColumnNumber()) : 0);
        fatal = fatal || error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR;
        return true;
    }

    bool fatal = false;

private:
    COnrmXmlExp& m_context;
};

// A gap "[TA01:before[gap]after]" from `at`, where the text holds "[T".
struct Gap {
    char16_t kind = 0;  // A or B
    std::u16string_view before, gap, after;
    std::size_t end = 0;  // behind the closing bracket
};

std::optional<Gap> FindGap(std::u16string_view text, std::size_t at) {
    if (text.size() - at < 9 || text.substr(at, 2) != u"[T" || (text[at + 2] != u'A' && text[at + 2] != u'B') ||
        text[at + 3] < u'0' || text[at + 3] > u'9' || text[at + 4] < u'0' || text[at + 4] > u'9' ||
        text[at + 5] != u':') {
        return std::nullopt;
    }
    const std::size_t open = text.find(u'[', at + 6);
    const std::size_t close = open == text.npos ? text.npos : text.find(u']', open + 1);
    const std::size_t end = close == text.npos ? text.npos : text.find(u']', close + 1);
    if (end == text.npos) {
        return std::nullopt;
    }
    return Gap{.kind = text[at + 2],
               .before = text.substr(at + 6, open - at - 6),
               .gap = text.substr(open + 1, close - open - 1),
               .after = text.substr(close + 1, end - close - 1),
               .end = end + 1};
}

}  // namespace

void ExportText::Reset() {
    m_target = nullptr;
    m_markup = false;
    m_pending.clear();
    m_sourceType = 0;
}

bool ExportText::Add(std::uint16_t sourceType, std::u16string_view text, bool more) {
    if (!m_target) {
        return m_context.Warning(u"An dieser Stelle ist kein Langtext und keine Vorbemerkung vorgesehen.");
    }
    if (m_markup || CXmlStreamDocument::HasChildNodes(*m_target)) {
        return m_context.Warning(
            u"An dieser Stelle ist bereits ein Langtext oder eine Vorbemerkung ausgegeben worden.");
    }
    if (!m_pending.empty() && sourceType != m_sourceType) {
        return m_context.Warning(
            U16("Das Quellformat des Langtextes bzw. der Vorbemerkung darf beim Aneinanderreihen "
                "von Textblöcken nicht wechseln."));
    }
    if (m_pending.empty() && sourceType != kTextMarkup && sourceType != kTextPlain) {
        m_context.Warning(U16("Unzulässiger Wert für Argument wSourceType"));
    }
    m_pending += text;
    m_sourceType = sourceType;
    return more || Flush();
}

bool ExportText::Flush() {
    if (!m_target || m_pending.empty()) {
        return true;
    }
    bool result = true;
    if (m_sourceType == kTextMarkup) {
        result = ConvertMarkup();
    } else if (m_sourceType == kTextPlain) {
        result = ConvertPlain();
    }
    m_pending.clear();
    return result;
}

bool ExportText::ConvertMarkup() {
    const CVunXmlPlatform platform;
    CVunXmlDomParser parser(platform);
    MarkupErrors errors(m_context);
    parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMErrorHandler, &errors);
    parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMNamespaces, true);

    // The parser takes UTF-8 best; an encoding declaration inside the text is then overruled.
    const std::string bytes = Utf16ToUtf8(m_pending);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), u"textA2063");
    source.setEncoding(u"UTF-8");
    xercesc::Wrapper4InputSource input(&source, false);
    xercesc::DOMDocument* document = nullptr;
    try {
        document = parser.GetParser().parse(&input);
    } catch (const xercesc::DOMException&) {
        document = nullptr;
    }
    // Half a text must not pass for the whole one.
    DOMElement* root = document && !errors.fatal ? document->getDocumentElement() : nullptr;
    if (!root) {
        return false;
    }
    const std::u16string_view name(root->getLocalName() ? root->getLocalName() : root->getNodeName());
    if (name != u"vorbemerkung" && name != u"langtext") {
        return m_context.Warning(u"VunOnrmXmlExpPutText: Element <vorbemerkung> oder <langtext> erwartet.");
    }
    // The text is written in a document of its own, under a root as the file's: inside the file no element declares
    // a namespace of its own, so the text's bytes are the same there.
    const std::u16string ns(m_context.Namespace());
    CXmlDomDocument holder(platform.GetImplementation(), ns, u"onlv");
    xercesc::DOMDocument& target = holder.GetDocument();
    auto* imported = static_cast<DOMElement*>(target.importNode(root, true));
    const std::u16string targetName = Utf8ToUtf16(CXmlStreamDocument::Name(*m_target));
    if (name != targetName || !VunXmlStrEqual(imported->getNamespaceURI(), ns.c_str())) {
        imported = static_cast<DOMElement*>(target.renameNode(imported, ns.c_str(), targetName.c_str()));
    }
    // The declaration of the document's own namespace would be repeated.
    const char16_t* declared = imported->getAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns");
    if (declared && VunXmlStrEqual(declared, ns.c_str())) {
        imported->removeAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns");
    }
    holder.GetRootElement()->appendChild(imported);
    const bool empty = !imported->hasChildNodes();
    const std::optional<std::string> written = holder.SaveToMemory({targetName});
    // The root's start tag and the line break of its only child, and the line break and end tag behind it.
    const std::size_t from = written ? written->find("\r\n  <") : std::string::npos;
    const std::size_t to = written ? written->rfind("\r\n</") : std::string::npos;
    if (from == std::string::npos || to == std::string::npos || to < from + 4) {
        return false;
    }
    m_context.Document().Replace(*m_target, written->substr(from + 4, to - from - 4), empty);
    m_markup = true;
    return true;
}

Node* ExportText::NewParagraph() {
    return m_context.Child(*m_target, u"p");
}

// Lines become text nodes with a "br" between each two.
void ExportText::AppendLines(Node& parent, std::u16string_view text) {
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(u'\n', start);
        const std::u16string_view line = text.substr(start, end == text.npos ? text.npos : end - start);
        if (!line.empty()) {
            m_context.Document().AppendText(parent, line);
        }
        if (end == text.npos || end + 1 == text.size()) {
            return;
        }
        m_context.Child(parent, u"br");
        start = end + 1;
    }
}

bool ExportText::ConvertPlain() {
    const std::u16string_view text = m_pending;
    std::size_t paragraph = 0;  // where the text of the current paragraph begins
    const auto closeParagraph = [&](std::size_t end) {
        if (end > paragraph) {
            AppendLines(*NewParagraph(), text.substr(paragraph, end - paragraph));
        }
    };
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == u'\n' && at + 1 < text.size() && text[at + 1] == u'\n') {
            closeParagraph(at);
            paragraph = at += 2;
            continue;
        }
        if (const std::optional<Gap> gap = text[at] == u'[' ? FindGap(text, at) : std::nullopt) {
            closeParagraph(at);
            Node& element = *NewParagraph();
            AppendLines(element, gap->before);
            AppendLines(*m_context.Child(element, gap->kind == u'A' ? u"al" : u"bl"), gap->gap);
            AppendLines(element, gap->after);
            at = gap->end;
            if (at < text.size() && text[at] == u'\n') {
                ++at;
            }
            paragraph = at;
            continue;
        }
        ++at;
    }
    closeParagraph(text.size());
    return true;
}

}  // namespace onorm_xml
