/*
 * Hooks one object into Xerces as error handler, resource resolver and parse filter, and runs the
 * parses that use it. Install registers the object; while the parser runs, Xerces calls
 * startElement, resolveResource and handleError, which count, record and pass messages on to the
 * driver if there is one. VunLvXmlRootName tries the plain look at the root first and starts
 * Xerces when that does not already rule the file out. VunLvXmlLoad reads a document for a caller
 * and turns the parser's exceptions into a driver error.
 */
#include "import/lv/xml/shared/parser_handler.h"

#include <algorithm>
#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMLocator.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "framework/xml/tree/xml_root.h"
#include "framework/xml/xml_dom.h"
#include "import/lv/xml/shared/dom_access.h"
#include "lvmodel/driver/driver.h"
#include "platform/os/code_page.h"

using xercesc::DOMNodeFilter;

void CVunLvXmlParserHandler::Install(CVunXmlDomParser& parser) {
    xercesc::DOMConfiguration& configuration = parser.GetConfiguration();
    // The parameter travels as an untyped pointer, and this class has several bases. The cast
    // picks the base that Xerces will read the pointer as; a bare this would point at the wrong
    // one.
    configuration.setParameter(xercesc::XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(this));
    configuration.setParameter(xercesc::XMLUni::fgDOMResourceResolver,
                               static_cast<xercesc::DOMLSResourceResolver*>(this));
    parser.SetFilter(this);
}

// The choice is made when an element starts, so a finished one is kept as it is.
CVunLvXmlParserHandler::FilterAction CVunLvXmlParserHandler::acceptNode(xercesc::DOMNode* /*node*/) {
    return xercesc::DOMLSParserFilter::FILTER_ACCEPT;
}

CVunLvXmlParserHandler::FilterAction CVunLvXmlParserHandler::startElement(xercesc::DOMElement* element) {
    if (!element || (m_testMode && !m_firstElement) || !AcceptElement(*element)) {
        return xercesc::DOMLSParserFilter::FILTER_REJECT;
    }
    // Cleared at the first element taken, after which test mode rejects the rest. Nothing here
    // sets it back, so a handler in test mode serves one parse.
    m_firstElement = false;
    return xercesc::DOMLSParserFilter::FILTER_ACCEPT;
}

DOMNodeFilter::ShowType CVunLvXmlParserHandler::getWhatToShow() const {
    // Nodes of other kinds, such as text, go into the document without acceptNode being asked.
    return DOMNodeFilter::SHOW_ELEMENT;
}

bool CVunLvXmlParserHandler::AcceptElement(const xercesc::DOMElement& /*element*/) const {
    return true;
}

xercesc::DOMLSInput* CVunLvXmlParserHandler::resolveResource(const char16_t* /*resourceType*/,
                                                             const char16_t* /*namespaceUri*/,
                                                             const char16_t* /*publicId*/, const char16_t* systemId,
                                                             const char16_t* /*baseUri*/) {
    if (systemId && *systemId && !m_testMode) {
        m_unloaded.emplace_back(systemId);
        if (m_driver) {
            m_driver->AddMessage({.severity = LvMessage::Severity::Note,
                                  .text = "Die Datei verweist auf die externe Ressource \"" +
                                          chain(Utf16ToAnsi(systemId)) + "\", die nicht geladen wird."});
        }
    }
    // Returning null would let Xerces look for the resource itself, so an input of length 0 is
    // handed back, in test mode too. The array has one byte because C++ has no arrays of none.
    static constexpr XMLByte kNothing[1] = {};
    auto* source = new xercesc::MemBufInputSource(kNothing, 0, systemId ? systemId : u"");
    // With true the wrapper owns the source; the wrapper itself passes to the parser.
    return new xercesc::Wrapper4InputSource(source, true);
}

chain CVunLvXmlParserHandler::DescribeUnloaded() const {
    // Two names a.dtd and b.ent give: Die Datei verweist auf "a.dtd", "b.ent", was nicht geladen
    // wird.
    chain text;
    for (const std::u16string& name : m_unloaded) {
        text << (text.IsEmpty() ? "Die Datei verweist auf \"" : ", \"") << chain(Utf16ToAnsi(name)) << '"';
    }
    return text.IsEmpty() ? text : text + ", was nicht geladen wird.";
}

bool CVunLvXmlParserHandler::handleError(const xercesc::DOMError& error) {
    // Warnings count here too, and reach the driver with the severity Error.
    ++m_errors;
    if (error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR) {
        ++m_fatalErrors;
    }
    if (m_driver) {
        const xercesc::DOMLocator* location = error.getLocation();
        LvMessage message;
        message.severity = LvMessage::Severity::Error;
        // Without a location the line is 0, which no real line has.
        message.line = location ? static_cast<int>(location->getLineNumber()) : 0;
        message.column = location ? static_cast<int>(location->getColumnNumber()) : 0;
        message.text = chain(Utf16ToAnsi(error.getMessage() ? error.getMessage() : u""));
        m_driver->AddMessage(message);
    }
    // True asks Xerces to go on, so that one parse can report several errors.
    return true;
}

std::u16string VunLvXmlRootName(const std::filesystem::path& path, std::initializer_list<std::u16string_view> wanted) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    const auto localName = [](const CVunXmlElement& root) -> std::u16string_view {
        return root.getLocalName() ? root.getLocalName() : root.getTagName();
    };
    const auto isWanted = [&](const CVunXmlElement& root) {
        return std::ranges::find(wanted, localName(root)) != wanted.end();
    };
    // A plain start with a root of another name is none of the format's files, as Xerces would find at the root.
    if (const std::optional<VunXmlRoot> plain = VunXmlPlainRoot(path);
        plain && std::ranges::find(wanted, std::u16string_view(plain->localName)) == wanted.end()) {
        return {};
    }
    // Declared before the parser, so that it is destroyed after it.
    const CVunXmlPlatform platform;
    CVunXmlDomParser parser(platform);
    CVunLvXmlParserHandler handler;
    VunLvConfigureXmlParser(parser, false);
    handler.Install(parser);
    // A wanted root is read on to the end: a file that breaks off later is not one of the format's.
    const CVunXmlElement* root = nullptr;
    try {
        root = parser.LoadRoot(path, {}, isWanted);
    } catch (const xercesc::DOMException&) {
        return {};
    } catch (const xercesc::XMLException&) {
        return {};
    }
    if (!root || !isWanted(*root) || handler.HadFatalError()) {
        return {};
    }
    // A copy, since the view points into the document of the parser that ends with this function.
    return std::u16string(localName(*root));
}

const xercesc::DOMElement* VunLvXmlLoad(CVunXmlDomParser& parser, const std::filesystem::path& path,
                                        CVunLvDriver* driver) {
    std::u16string failure;
    try {
        return parser.Load(path);
    } catch (const xercesc::DOMException& error) {
        // The text belongs to the exception and is gone after the handler, hence the copy.
        failure = error.getMessage() ? error.getMessage() : u"";
    } catch (const xercesc::XMLException& error) {
        failure = error.getMessage() ? error.getMessage() : u"";
    }
    if (driver) {
        driver->AddError(Utf16ToAnsi(failure));
    }
    return nullptr;
}
