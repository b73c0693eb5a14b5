// What the parser handlers of the XML LV import drivers share: a filter that can build the document element alone, a
// resolver that fetches nothing, and an error handler that turns each error into a message of the driver.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>
#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/dom/DOMLSParserFilter.hpp>
#include <xercesc/dom/DOMLSResourceResolver.hpp>

#include "base/chain.h"
#include "import/lv/xml/shared/text/span_markup.h"

class CVunLvDriver;
class CVunXmlDomParser;

class CVunLvXmlParserHandler : public xercesc::DOMLSParserFilter,
                               public xercesc::DOMLSResourceResolver,
                               public xercesc::DOMErrorHandler {
public:
    // The driver receives the parse errors; without one they are only counted.
    explicit CVunLvXmlParserHandler(CVunLvDriver* driver = nullptr) : m_driver(driver) {}

    // In test mode only the document element is built: a file test needs no more.
    void SetTestMode(bool on) { m_testMode = on; }
    // Becomes error handler, resource resolver and filter of the parser, for as long as it lives.
    void Install(CVunXmlDomParser& parser);

    // After a fatal error Xerces still hands out what came before it, which must not pass for the whole file.
    bool HadFatalError() const { return m_fatalErrors > 0; }
    int GetErrorCount() const { return m_errors; }

    FilterAction acceptNode(xercesc::DOMNode* node) override;
    FilterAction startElement(xercesc::DOMElement* element) override;
    xercesc::DOMNodeFilter::ShowType getWhatToShow() const override;

    // Answers an empty source for everything, so that a file never makes the parser fetch a DTD, an entity or a
    // schema from the disk or the network. The driver is told of each, as what it would have brought is missing.
    xercesc::DOMLSInput* resolveResource(const char16_t* resourceType, const char16_t* namespaceUri,
                                         const char16_t* publicId, const char16_t* systemId,
                                         const char16_t* baseUri) override;

    bool handleError(const xercesc::DOMError& error) override;

    // The system identifiers of the resources that were not loaded, in their order.
    const std::vector<std::u16string>& GetUnloaded() const { return m_unloaded; }
    // "Die Datei verweist auf ...", for the message of a file whose content is missing; empty when none was.
    chain DescribeUnloaded() const;

protected:
    // A format's own rule on which elements it takes; this one takes every element.
    virtual bool AcceptElement(const xercesc::DOMElement& element) const;

private:
    CVunLvDriver* m_driver;
    bool m_testMode = false;
    bool m_firstElement = true;
    std::vector<std::u16string> m_unloaded;
    int m_errors = 0;
    int m_fatalErrors = 0;
};

// The local name of a file's root element when it is one of `wanted`, from a test parse with this handler; empty for
// any other root and for what is no regular file or no well-formed document. Only a wanted root costs reading the
// whole file.
// Loads the file; an exception of the parser (a declaration that it refuses) is the driver's error, and no root.
const xercesc::DOMElement* VunLvXmlLoad(CVunXmlDomParser& parser, const std::filesystem::path& path,
                                        CVunLvDriver* driver);

std::u16string VunLvXmlRootName(const std::filesystem::path& path, std::initializer_list<std::u16string_view> wanted);
