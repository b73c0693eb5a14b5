// The markup texts of the export, parsed and written as the file has them.
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "framework/xml/xml_document.h"
#include "framework/xml/xml_dom.h"
#include "onorm/a2063/export_context.h"
#include "onorm/a2063/export_markup.h"
#include "onorm/a2063/flat_interface.h"
#include "platform/os/code_page.h"

using onorm_xml::MarkupResult;
using xercesc::DOMElement;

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

MarkupResult Write(COnrmXmlExp& context, std::u16string_view markup, std::u16string_view targetName, std::string& inner,
                   bool& empty) {
    const CVunXmlPlatform platform;
    CVunXmlDomParser parser(platform);
    MarkupErrors errors(context);
    parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMErrorHandler, &errors);
    parser.GetConfiguration().setParameter(xercesc::XMLUni::fgDOMNamespaces, true);

    // The parser takes UTF-8 best; an encoding declaration inside the text is then overruled.
    const std::string bytes = Utf16ToUtf8(markup);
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
        return MarkupResult::kRejected;
    }
    const std::u16string_view name(root->getLocalName() ? root->getLocalName() : root->getNodeName());
    if (name != u"vorbemerkung" && name != u"langtext") {
        context.Warning(u"VunOnrmXmlExpPutText: Element <vorbemerkung> oder <langtext> erwartet.");
        return MarkupResult::kRejected;
    }
    // The text is written in a document of its own, under a root as the file's: inside the file no element declares
    // a namespace of its own, so the text's bytes are the same there.
    const std::u16string ns(context.Namespace());
    CXmlDomDocument holder(platform.GetImplementation(), ns, u"onlv");
    xercesc::DOMDocument& target = holder.GetDocument();
    auto* imported = static_cast<DOMElement*>(target.importNode(root, true));
    const std::u16string targetNameText(targetName);
    if (name != targetName || !VunXmlStrEqual(imported->getNamespaceURI(), ns.c_str())) {
        imported = static_cast<DOMElement*>(target.renameNode(imported, ns.c_str(), targetNameText.c_str()));
    }
    // The declaration of the document's own namespace would be repeated.
    const char16_t* declared = imported->getAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns");
    if (declared && VunXmlStrEqual(declared, ns.c_str())) {
        imported->removeAttributeNS(xercesc::XMLUni::fgXMLNSURIName, u"xmlns");
    }
    holder.GetRootElement()->appendChild(imported);
    empty = !imported->hasChildNodes();
    const std::optional<std::string> written = holder.SaveToMemory({targetNameText});
    // The root's start tag and the line break of its only child, and the line break and end tag behind it.
    const std::size_t from = written ? written->find("\r\n  <") : std::string::npos;
    const std::size_t to = written ? written->rfind("\r\n</") : std::string::npos;
    if (from == std::string::npos || to == std::string::npos || to < from + 4) {
        return MarkupResult::kRejected;
    }
    inner = written->substr(from + 4, to - from - 4);
    return MarkupResult::kWritten;
}

}  // namespace

// The parser's exceptions end here, where it is known; the others go on to the guard of the flat interface.
MarkupResult VunOnrmXmlWriteMarkup(COnrmXmlExp& context, std::u16string_view markup, std::u16string_view name,
                                   std::string& inner, bool& empty) {
    const auto fail = [&](std::u16string text) {
        context.errors.Add({.code = kCodeError, .text = std::move(text)});
        return MarkupResult::kFaulted;
    };
    try {
        return Write(context, markup, name, inner, empty);
    } catch (const xercesc::XMLException& error) {
        return fail(error.getMessage());
    } catch (const xercesc::DOMException& error) {
        return fail(error.getMessage() ? error.getMessage() : onorm_xml::kUnknownException);
    }
}
