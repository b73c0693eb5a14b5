/*
 * Puts Xerces-C behind a table of three functions: one creates a parse tied to a driver, one runs
 * a single validating parse, and one reads a single date or time. Both parses load through
 * CVunXmlDomParser and take the same schema settings, which work only together with the handler
 * that supplies the schema from memory. Exceptions that Xerces-C throws while loading a file end
 * here and become an empty result, false or -1. Each parse and each reading of a date holds its
 * own CVunXmlPlatform, so the functions can be called in any order.
 */
#include "import/lv/xml/vunlv/vunlv_xerces.h"

#include <memory>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/psvi/XSValue.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "framework/xml/xml_dom.h"
#include "import/lv/xml/shared/parser_handler.h"
#include "import/lv/xml/vunlv/schema_resource.h"

using xercesc::XMLUni;

namespace {

// Resolves the format's schema.
class CVunLvXmlImpParserHandler final : public CVunLvXmlParserHandler {
public:
    using CVunLvXmlParserHandler::CVunLvXmlParserHandler;

    // The schema of the format comes from the program, whatever a file names; everything else stays empty.
    xercesc::DOMLSInput* resolveResource(const char16_t* resourceType, const char16_t* namespaceUri,
                                         const char16_t* publicId, const char16_t* systemId,
                                         const char16_t* baseUri) override {
        // Either pointer may be null, which must be ruled out before a view is made of it. Both
        // names have to match, and they are the constants that CheckAgainstSchema puts into the
        // schema location.
        if (namespaceUri && systemId && std::u16string_view(namespaceUri) == vunlv::kNamespace &&
            std::u16string_view(systemId) == vunlv::kSchemaName) {
            const std::string_view schema = VunLvSchema();
            // The source does not copy the bytes, so the schema has to stay in memory until the
            // parse is over.
            auto* source = new xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(schema.data()),
                                                          schema.size(), u"VUNLV");
            // The wrapper takes over the source because of the `true`, and the parser takes over
            // the wrapper that is returned. Neither is deleted here.
            return new xercesc::Wrapper4InputSource(source, true);
        }
        return CVunLvXmlParserHandler::resolveResource(resourceType, namespaceUri, publicId, systemId, baseUri);
    }
};

// Xerces checks the file against the schema that the program carries, which the handler gives for this location.
void CheckAgainstSchema(xercesc::DOMConfiguration& configuration) {
    // Xerces-C expects pairs of namespace and location, separated by blanks. The location is only
    // a name that leads to resolveResource; no file of that name has to exist.
    const std::u16string location = std::u16string(vunlv::kNamespace) + u" " + std::u16string(vunlv::kSchemaName);
    configuration.setParameter(XMLUni::fgDOMValidate, true);
    configuration.setParameter(XMLUni::fgXercesSchema, true);
    configuration.setParameter(XMLUni::fgXercesLoadSchema, true);
    configuration.setParameter(XMLUni::fgXercesSchemaExternalSchemaLocation, location.c_str());
    // Values arrive normalized by their schema types, so a checked parse may deliver other blanks
    // than an unchecked parse of the same file.
    configuration.setParameter(XMLUni::fgDOMDatatypeNormalization, true);
    // The readers take no text from an element that the schema lets hold elements alone, and the line breaks and
    // indentation between such elements would cost the tree a node each.
    configuration.setParameter(XMLUni::fgDOMElementContentWhitespace, false);
}

class Parse final : public CVunLvXercesParse {
public:
    // The handler is installed in the body, when parser and handler both exist.
    explicit Parse(CVunLvDriver* driver) : m_handler(driver) { m_handler.Install(m_parser); }

    std::optional<Root> ReadRoot(const std::filesystem::path& path) override {
        try {
            // Only the root is read: it says all that the test needs.
            if (const CVunXmlElement* root = m_parser.LoadRoot(path, kVunLvFormatOnly)) {
                // The name is copied because the root belongs to the parser's document, while the
                // result may outlive this object.
                return Root{.localName = std::u16string(root->LocalOrQualifiedName()),
                            .hasDoctype = m_parser.GetDocument()->getDoctype() != nullptr};
            }
        } catch (const xercesc::XMLException&) {
        } catch (const xercesc::DOMException&) {
            // the filter refused the root
        }
        return std::nullopt;
    }

    // The settings for checking stay in this parser's configuration, since nothing here takes them
    // back: once a checked read was made, later reads with the same object are checked as well.
    bool Read(const std::filesystem::path& path, bool checked, CVunXmlEventSink& sink) override {
        xercesc::DOMConfiguration& configuration = m_parser.GetConfiguration();
        if (checked) {
            CheckAgainstSchema(configuration);
        }
        // Set for both ways of reading: the schema is bound to a namespace, and names are compared
        // without their prefix.
        configuration.setParameter(XMLUni::fgDOMNamespaces, true);
        try {
            return m_parser.LoadEvents(path, sink);
        } catch (const xercesc::XMLException&) {
        } catch (const xercesc::DOMException&) {
        }
        return false;
    }

    bool HadFatalError() const override { return m_handler.HadFatalError(); }
    chain DescribeUnloaded() const override { return m_handler.DescribeUnloaded(); }

private:
    // The order of these members matters. The platform is built first and destroyed last, so
    // Xerces-C is initialised for the whole life of the parser, and the handler is destroyed
    // before the parser that it was installed in.
    CVunXmlPlatform m_platform;
    CVunXmlDomParser m_parser{m_platform};
    CVunLvXmlImpParserHandler m_handler;
};

// The caller owns the object and deletes it through the virtual destructor of the interface.
CVunLvXercesParse* CreateParse(CVunLvDriver* driver) {
    return new Parse(driver);
}

int ReadChecked(const std::filesystem::path& path, CVunXmlEventSink& sink) {
    CVunXmlPlatform platform;
    CVunXmlDomParser parser{platform};
    CVunLvXmlImpParserHandler handler;
    handler.Install(parser);
    CheckAgainstSchema(parser.GetConfiguration());
    parser.GetConfiguration().setParameter(XMLUni::fgDOMNamespaces, true);
    bool loaded = false;
    try {
        loaded = parser.LoadEvents(path, sink);
    } catch (const xercesc::XMLException&) {
    } catch (const xercesc::DOMException&) {
    }
    // A parse that ran to its end gives its count, so 0 means that the file fits the schema and 3
    // that it was read with three complaints. A file that could not be loaded, or that broke off,
    // must not pass for a count and gives -1.
    return loaded && !handler.HadFatalError() ? handler.GetErrorCount() : -1;
}

std::optional<VunXmlDateParts> ReadDate(std::u16string_view text, bool withDate, bool withTime) {
    using xercesc::XSValue;
    // Declared before the value, so that Xerces-C is still initialised when the value is
    // destroyed.
    const CVunXmlPlatform platform;
    const XSValue::DataType type = withDate && withTime ? XSValue::dt_dateTime
                                   : withDate           ? XSValue::dt_date
                                                        : XSValue::dt_time;
    // Xerces-C changes the status only when it refuses the text. Success is therefore the start
    // value, unchanged.
    XSValue::Status status = XSValue::st_Init;
    // The view need not end in a NUL, which the call below relies on.
    const std::u16string terminated(text);
    const std::unique_ptr<XSValue> value(XSValue::getActualValue(terminated.c_str(), type, status));
    if (!value || status != XSValue::st_Init) {
        return std::nullopt;
    }
    const auto& when = value->fData.fValue.f_datetime;
    // Only whole seconds are carried over: "10:15:30.7" gives second 30.
    return VunXmlDateParts{.year = when.f_year,
                           .month = when.f_month,
                           .day = when.f_day,
                           .hour = when.f_hour,
                           .minute = when.f_min,
                           .second = static_cast<int>(when.f_second)};
}

}  // namespace

extern "C" const VunLvXercesModule* KavroVunXmlXerces() {
    // Static, so that the pointer stays valid for as long as the module is loaded.
    static constexpr VunLvXercesModule kModule{
        .createParse = CreateParse, .readChecked = ReadChecked, .readDate = ReadDate};
    return &kModule;
}
