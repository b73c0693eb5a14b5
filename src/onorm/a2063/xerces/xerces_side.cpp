// The file test, the load and validation, the dates and the markup texts that the reader leaves to Xerces-C.
#include "onorm/a2063/read/xerces_side.h"

#include <algorithm>
#include <optional>
#include <vector>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/psvi/XSValue.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "framework/xml/xml_dom.h"
#include "onorm/a2063/error_list.h"
#include "onorm/a2063/flat_interface.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"

using xercesc::XMLUni;

namespace onorm_xml {
namespace {

// Notes the name and namespace of the root.
class RootReader final : public xercesc::DefaultHandler {
public:
    // Only the first start tag counts, since a document's first element is its root. A name or
    // namespace that comes as null is noted as empty.
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const /*qname*/,
                      const xercesc::Attributes& /*attributes*/) override {
        if (!found) {
            found = true;
            name = localname ? localname : u"";
            ns = uri ? uri : u"";
        }
    }
    // Replaces the inherited handler, which throws. The flag ends the loop in Root, and a root
    // noted before the fault still counts there, as Root looks at `found` alone.
    void fatalError(const xercesc::SAXParseException&) override { failed = true; }

    bool found = false;
    bool failed = false;
    std::u16string name;
    std::u16string ns;
};

// Resolver of the schemas and receiver of the parser's messages, for one parse.
class ParserHandler final : public xercesc::DOMLSResourceResolver, public xercesc::DOMErrorHandler {
public:
    // The folder is kept as a copy, but the edition only as a view: its characters must stay valid
    // as long as the handler does.
    ParserHandler(ErrorList& errors, std::filesystem::path editionFolder, std::u16string_view edition)
        : m_errors(errors), m_folder(std::move(editionFolder)), m_edition(edition) {}

    // ---- Resolver: the five schema files of the edition, and nothing else ----
    xercesc::DOMLSInput* resolveResource(const XMLCh* const /*resourceType*/, const XMLCh* const /*namespaceUri*/,
                                         const XMLCh* const /*publicId*/, const XMLCh* const systemId,
                                         const XMLCh* const /*baseUri*/) override {
        std::u16string_view name(systemId ? systemId : u"");
        // Keeps what stands behind the last slash or backslash, so "../x/onlv.xsd" becomes
        // "onlv.xsd". Wherever an import points, the file is then sought in the edition's folder.
        name = name.substr(name.find_last_of(u"/\\") == name.npos ? 0 : name.find_last_of(u"/\\") + 1);
        return Schema(name);
    }

    // Serves the resolver, and Load directly for the top schema. The result is null without a
    // folder, for a name that is not in `kSchemaFiles` and for a file that cannot be read. The
    // caller takes over the input, but its bytes stay with this handler, which must therefore
    // outlive it.
    xercesc::DOMLSInput* Schema(std::u16string_view name) {
        if (m_folder.empty() || std::ranges::count(kSchemaFiles, name) == 0) {
            return nullptr;
        }
        std::optional<std::string> bytes = os::ReadFile(m_folder / Utf16ToUtf8(name));
        if (!bytes) {
            return nullptr;
        }
        // A schema may end with a NUL, which is no part of it.
        bytes->resize(std::min(bytes->size(), bytes->find('\0')));
        // The source does not copy the bytes. Each string lies on the heap by itself, so that its
        // data keeps its address when the vector grows for the next schema; strings held directly
        // in the vector could move.
        m_cache.push_back(std::make_unique<std::string>(std::move(*bytes)));
        m_ids.push_back(u"A2063 " + std::u16string(m_edition) + u" " + std::u16string(name));
        auto* source = new xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(m_cache.back()->data()),
                                                      m_cache.back()->size(), m_ids.back().c_str());
        // The `true` hands the source to the wrapper, which deletes it with itself.
        return new xercesc::Wrapper4InputSource(source, true);
    }

    // ---- Messages ----
    bool handleError(const xercesc::DOMError& error) override {
        // Only a fatal error is entered as an error. What validation finds has a lower severity
        // and becomes a notice, so an invalid but well-formed file still loads.
        const bool fatal = error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR;
        const xercesc::DOMLocator* where = error.getLocation();
        m_errors.Add({.code = fatal ? kCodeError : kCodeNotice,
                      .text = error.getMessage() ? error.getMessage() : u"",
                      .line = where ? static_cast<int>(where->getLineNumber()) : 0,
                      .column = where ? static_cast<int>(where->getColumnNumber()) : 0});
        failed = failed || fatal;
        // True tells the parser to go on, so that one parse gathers as many messages as it can.
        return true;
    }

    // Stays set once a fatal error has come; Load then discards the tree even if a root was built.
    bool failed = false;

private:
    ErrorList& m_errors;
    std::filesystem::path m_folder;
    std::u16string_view m_edition;
    std::vector<std::unique_ptr<std::string>> m_cache;
    std::vector<std::u16string> m_ids;
};

// A copy of an element in Xerces' tree, with the attributes that the file gave.
xercesc::DOMElement* CopyElement(xercesc::DOMDocument& document, const CVunXmlElement& element) {
    xercesc::DOMElement* copy = document.createElementNS(element.getNamespaceURI(), element.getTagName());
    for (std::size_t i = 0; i < element.AttributeCount(); ++i) {
        const CVunXmlAttribute& attribute = element.Attributes()[i];
        // An attribute that is not specified comes from a default and not from the file; copied,
        // it would appear in the markup as if it had been written there.
        if (attribute.specified) {
            copy->setAttributeNS(attribute.name->uri, attribute.name->qualified, attribute.value);
        }
    }
    return copy;
}

// Copies depth first and keeps the order of the children. The new node belongs to `document` but
// hangs nowhere until the caller appends it.
xercesc::DOMNode* CopyTree(xercesc::DOMDocument& document, const CVunXmlNode& node) {
    switch (node.getNodeType()) {
        case CVunXmlNode::ELEMENT_NODE: {
            const auto& element = static_cast<const CVunXmlElement&>(node);
            xercesc::DOMElement* copy = CopyElement(document, element);
            for (const CVunXmlNode* child = element.getFirstChild(); child; child = child->getNextSibling()) {
                copy->appendChild(CopyTree(document, *child));
            }
            return copy;
        }
        case CVunXmlNode::TEXT_NODE: return document.createTextNode(node.getNodeValue());
        case CVunXmlNode::CDATA_SECTION_NODE: return document.createCDATASection(node.getNodeValue());
        case CVunXmlNode::COMMENT_NODE: return document.createComment(node.getNodeValue());
        // Every type without a case above ends here as a processing instruction, so a further type
        // of node needs its own case.
        default: return document.createProcessingInstruction(node.getNodeName(), node.getNodeValue());
    }
}

// Xerces' exceptions leave this library as faults with their messages.
template <class Work>
auto Faulting(Work work) -> decltype(work()) {
    // The message is copied into the fault while the exception still lives, so the fault needs
    // nothing of Xerces afterwards. Exceptions of other types pass through unchanged.
    try {
        return work();
    } catch (const xercesc::XMLException& error) {
        throw ParserFault{error.getMessage()};
    } catch (const xercesc::DOMException& error) {
        throw ParserFault{error.getMessage() ? error.getMessage() : kUnknownException};
    }
}

// Keeps the parser together with the root it delivered, which is a plain pointer and owns nothing.
class ParsedTree final : public XercesTree {
public:
    explicit ParsedTree(const CVunXmlPlatform& platform) : parser(platform) {}
    const CVunXmlElement* Root() const override { return root; }

    CVunXmlDomParser parser;
    const CVunXmlElement* root = nullptr;
};

class Side final : public XercesSide {
public:
    // Scans step by step instead of parsing the whole file. A fault while setting up the reader
    // leaves as a ParserFault, while one during opening or scanning only means that there is no
    // root.
    std::optional<VunXmlRoot> Root(const std::filesystem::path& file) override {
        return Faulting([&]() -> std::optional<VunXmlRoot> {
            const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
            xercesc::SecurityManager limits;
            // Entities of a document type may refer to each other and multiply; the parse breaks
            // off beyond 1000 expansions.
            limits.setEntityExpansionLimit(1000);
            // Without namespaces the handler would not get the local name and the URI that it
            // notes.
            reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
            reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
            // Counts only while validation is off, as a validating parser loads the external DTD
            // regardless. Together with the next two settings it keeps the test to the file
            // itself.
            reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
            reader->setFeature(XMLUni::fgXercesLoadSchema, false);
            reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
            reader->setProperty(XMLUni::fgXercesSecurityManager, &limits);
            RootReader root;
            reader->setContentHandler(&root);
            reader->setErrorHandler(&root);
            try {
                // Read piece by piece, so that the test stops at the root.
                const std::unique_ptr<xercesc::InputSource> source = VunXmlOpenFileSource(file);
                if (!source) {
                    return std::nullopt;
                }
                xercesc::XMLPScanToken token;
                if (reader->parseFirst(*source, token)) {
                    // parseFirst has read the prolog, and each parseNext goes one piece of markup
                    // further, so normally the first one already brings the root. The loop also
                    // ends on a fatal error or at the end of the file.
                    while (!root.found && !root.failed && reader->parseNext(token)) {
                    }
                }
                // The scan usually stops midway; the reset lets go of the input before `source` is
                // destroyed.
                reader->parseReset(token);
            } catch (...) {
                return std::nullopt;
            }
            if (!root.found) {
                return std::nullopt;
            }
            return VunXmlRoot{.localName = std::move(root.name), .namespaceUri = std::move(root.ns)};
        });
    }

    // Three outcomes: a tree; no tree with a text, which may be empty; or no tree and no text,
    // when the messages in `errors` give the reason.
    XercesLoad Load(const std::filesystem::path& file, const std::filesystem::path& editionFolder,
                    std::u16string_view edition, std::u16string_view top, const CVunXmlTreeFilter& filter,
                    ErrorList& errors) override {
        return Faulting([&]() -> XercesLoad {
            // The handler outlives the parser, which may still hold it when a parse fails.
            ParserHandler handler(errors, editionFolder, edition);
            auto tree = std::make_unique<ParsedTree>(m_platform);
            CVunXmlDomParser& parser = tree->parser;
            xercesc::DOMConfiguration& configuration = parser.GetConfiguration();
            configuration.setParameter(XMLUni::fgDOMNamespaces, true);
            configuration.setParameter(XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(&handler));
            configuration.setParameter(XMLUni::fgDOMResourceResolver,
                                       static_cast<xercesc::DOMLSResourceResolver*>(&handler));
            // Without a folder the file is parsed unvalidated, and the handler supplies no schema.
            if (!editionFolder.empty()) {
                if (xercesc::DOMLSInput* schema = handler.Schema(top)) {
                    const std::unique_ptr<xercesc::DOMLSInput> input(schema);
                    // The `true` puts the grammar into the cache that the parse is told to use
                    // below. Schemas that it imports are requested from the handler, so the
                    // resolver must already be set.
                    parser.GetParser().loadGrammar(input.get(), xercesc::Grammar::SchemaGrammarType, true);
                }
                configuration.setParameter(XMLUni::fgXercesUseCachedGrammarInParse, true);
                configuration.setParameter(XMLUni::fgXercesSchema, true);
                configuration.setParameter(XMLUni::fgDOMValidate, true);
                // Values enter the tree normalized by their schema type: where the type collapses
                // spaces, " 12 " becomes "12".
                configuration.setParameter(XMLUni::fgDOMDatatypeNormalization, true);
            }
            // The parser's exceptions live in the memory of the platform, which must outlast them.
            try {
                tree->root = parser.LoadTree(file, filter);
            } catch (const xercesc::DOMException& error) {
                // Caught here and not in Faulting, so it becomes a result instead of a
                // ParserFault, and a missing message stays empty. The text is copied before the
                // tree and its platform memory go.
                return {.failure = error.getMessage() ? error.getMessage() : u""};
            } catch (const xercesc::XMLException& error) {
                return {.failure = error.getMessage() ? error.getMessage() : u""};
            }
            // The parser lives on in the returned tree, while the handler ends with this call;
            // both pointers must be cleared or they would dangle. The casts give the null its
            // pointer type, which selects the right overload.
            configuration.setParameter(XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(nullptr));
            configuration.setParameter(XMLUni::fgDOMResourceResolver,
                                       static_cast<xercesc::DOMLSResourceResolver*>(nullptr));
            // Half a file must not pass for a whole one: an LV that ends early has lost positions.
            if (!tree->root || handler.failed) {
                // After a fatal error the list already holds the message, so no text is given. A
                // missing root without one yields an empty text.
                return {.failure = handler.failed ? std::nullopt : std::optional<std::u16string>(u"")};
            }
            return {.tree = std::move(tree)};
        });
    }

    std::optional<VunXmlDateParts> Date(std::u16string_view value, bool withTime) override {
        return Faulting([&]() -> std::optional<VunXmlDateParts> {
            // Xerces needs a terminated string, which a view does not promise.
            const std::u16string text(value);
            xercesc::XSValue::Status status = xercesc::XSValue::st_Init;
            const std::unique_ptr<xercesc::XSValue> parsed(xercesc::XSValue::getActualValue(
                text.c_str(), withTime ? xercesc::XSValue::dt_dateTime : xercesc::XSValue::dt_date, status));
            if (!parsed) {
                return std::nullopt;
            }
            const auto& when = parsed->fData.fValue.f_datetime;
            // Only whole seconds are passed on: 12:30:15.75 gives 15.
            return VunXmlDateParts{when.f_year, when.f_month, when.f_day,
                                   when.f_hour, when.f_min,   static_cast<int>(when.f_second)};
        });
    }

    // Its ancestors come along without their content, as the writer looks up the namespaces that they declare.
    std::u16string Markup(const CVunXmlElement& element) override {
        return Faulting([&] {
            xercesc::DOMImplementation& implementation = m_platform.GetImplementation();
            xercesc::DOMDocument* document = implementation.createDocument();
            std::vector<const CVunXmlElement*> ancestors;
            for (const CVunXmlElement* parent = element.getParentNode(); parent; parent = parent->getParentNode()) {
                ancestors.push_back(parent);
            }
            xercesc::DOMNode* parent = document;
            // The list runs from the parent outwards, so it is walked backwards: for c inside b
            // inside a it holds b, a, and a is appended first, as the root. An element without a
            // parent becomes the root itself.
            for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor) {
                parent = parent->appendChild(CopyElement(*document, **ancestor));
            }
            const xercesc::DOMNode* copy = parent->appendChild(CopyTree(*document, element));
            xercesc::DOMLSSerializer* serializer = implementation.createLSSerializer();
            // Writes the copy alone; the ancestors above it only serve the lookup. The buffer
            // belongs to the caller and is released once its text is copied.
            XMLCh* text = serializer->writeToString(copy);
            std::u16string result = text ? text : u"";
            xercesc::XMLString::release(&text);
            serializer->release();
            document->release();
            return result;
        });
    }

private:
    // Root and Date do not name it, yet they too need Xerces started, which it ensures for the
    // life of the object.
    CVunXmlPlatform m_platform;
};

}  // namespace
}  // namespace onorm_xml

// The header declares it extern "C", so its exported name is the plain one in `kMakeXercesSide`.
// The caller owns the object and must delete it while the library is still loaded, as its code
// lies there.
onorm_xml::XercesSide* VunOnrmXmlMakeXercesSide() {
    return new onorm_xml::Side();
}
