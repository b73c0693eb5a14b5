// Testing, loading and validating a file.
#include "onorm/a2063/read/import_context.h"

#include <fcntl.h>

#include <algorithm>
#include <optional>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "framework/xml/tree/xml_root.h"
#include "onorm/a2063/read/import_dom.h"
#include "onorm/a2063/read/plain_xml.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"

using namespace std::string_view_literals;

using onorm_xml::LocalName;
using onorm_xml::U16;
using xercesc::XMLUni;

namespace {

constexpr std::u16string_view kSchemaFiles[] = {u"onlv.xsd", u"onlb.xsd", u"ontypdef.xsd", u"onformel.xsd",
                                                u"ontext.xsd"};

std::u16string_view EditionName(std::uint16_t edition) {
    return edition == kOnrmXmlEdition2009 ? u"2009-06-01" : u"2015-07-15";
}

// Notes the name and namespace of the root.
class RootReader final : public xercesc::DefaultHandler {
public:
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const /*qname*/,
                      const xercesc::Attributes& /*attributes*/) override {
        if (!found) {
            found = true;
            name = localname ? localname : u"";
            ns = uri ? uri : u"";
        }
    }
    void fatalError(const xercesc::SAXParseException&) override { failed = true; }

    bool found = false;
    bool failed = false;
    std::u16string name;
    std::u16string ns;
};

// Resolver of the schemas and receiver of the parser's messages, for one parse.
class ParserHandler final : public xercesc::DOMLSResourceResolver, public xercesc::DOMErrorHandler {
public:
    ParserHandler(COnrmXmlImp& context, std::filesystem::path editionFolder, std::u16string_view edition)
        : m_context(context), m_folder(std::move(editionFolder)), m_edition(edition) {}

    // ---- Resolver: the five schema files of the edition, and nothing else ----
    xercesc::DOMLSInput* resolveResource(const XMLCh* const /*resourceType*/, const XMLCh* const /*namespaceUri*/,
                                         const XMLCh* const /*publicId*/, const XMLCh* const systemId,
                                         const XMLCh* const /*baseUri*/) override {
        std::u16string_view name(systemId ? systemId : u"");
        name = name.substr(name.find_last_of(u"/\\") == name.npos ? 0 : name.find_last_of(u"/\\") + 1);
        return Schema(name);
    }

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
        m_cache.push_back(std::make_unique<std::string>(std::move(*bytes)));
        m_ids.push_back(u"A2063 " + std::u16string(m_edition) + u" " + std::u16string(name));
        auto* source = new xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(m_cache.back()->data()),
                                                      m_cache.back()->size(), m_ids.back().c_str());
        return new xercesc::Wrapper4InputSource(source, true);
    }

    // ---- Messages ----
    bool handleError(const xercesc::DOMError& error) override {
        const bool fatal = error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR;
        const xercesc::DOMLocator* where = error.getLocation();
        m_context.errors.Add({.code = fatal ? kCodeError : kCodeNotice,
                              .text = error.getMessage() ? error.getMessage() : u"",
                              .line = where ? static_cast<int>(where->getLineNumber()) : 0,
                              .column = where ? static_cast<int>(where->getColumnNumber()) : 0});
        failed = failed || fatal;
        return true;
    }

    bool failed = false;

private:
    COnrmXmlImp& m_context;
    std::filesystem::path m_folder;
    std::u16string_view m_edition;
    std::vector<std::unique_ptr<std::string>> m_cache;
    std::vector<std::u16string> m_ids;
};

}  // namespace

COnrmXmlImp::~COnrmXmlImp() {
    Close();
}

void COnrmXmlImp::AddError(const Element* element, std::u16string text, int line, int column) {
    errors.Add({.code = kCodeNotice,
                .text = std::move(text),
                .oz = m_oz,
                .element = element ? std::u16string(LocalName(element)) : std::u16string(),
                .line = line,
                .column = column});
}

void COnrmXmlImp::AddWarning(std::u16string text) {
    errors.Add({.code = kCodeWarning, .text = std::move(text), .oz = m_oz});
}

bool COnrmXmlImp::AddFailure(std::u16string text) {
    errors.Add({.code = kCodeError, .text = std::move(text), .oz = m_oz});
    return false;
}

std::uint16_t COnrmXmlImp::TestFile(const std::filesystem::path& file) {
    errors.Clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        AddFailure(u"Die Datei " + AnsiToUtf16(PathForDisplay(file)) + u" ist nicht vorhanden.");
        return 0;
    }
    const auto kindOf = [](std::u16string_view name, std::u16string_view ns) {
        const int kind = name == u"onlv"sv ? 1 : name == u"onlb"sv ? 2 : 0;
        const int edition = ns == onorm_xml::kNamespace2009 ? 1 : ns == onorm_xml::kNamespace2015 ? 2 : 0;
        return static_cast<std::uint16_t>(edition << 8 | kind);
    };
    // A plain start is read without Xerces, which would find the same root there.
    if (const std::optional<VunXmlRoot> plain = VunXmlPlainRoot(file)) {
        return kindOf(plain->localName, plain->namespaceUri);
    }
    UsePlatform();
    const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    xercesc::SecurityManager limits;
    limits.setEntityExpansionLimit(1000);
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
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
            return 0;
        }
        xercesc::XMLPScanToken token;
        if (reader->parseFirst(*source, token)) {
            while (!root.found && !root.failed && reader->parseNext(token)) {
            }
        }
        reader->parseReset(token);
    } catch (...) {
        return 0;
    }
    if (!root.found) {
        return 0;
    }
    return kindOf(root.name, root.ns);
}

bool COnrmXmlImp::Open(const std::filesystem::path& file) {
    errors.Clear();
    m_unreadNamed.clear();
    if (m_parser || m_tree) {
        return AddFailure(U16("Es ist bereits eine ÖNORM-Datei eröffnet."));
    }
    const std::uint16_t kind = TestFile(file);
    if (!errors.IsEmpty()) {
        return false;
    }
    const bool known = (kind & 0xFF) != 0 && (kind >> 8) != 0;
    const std::uint16_t edition = (kind >> 8) == 1 ? kOnrmXmlEdition2009 : kOnrmXmlEdition2015;
    const std::u16string_view top = (kind & 0xFF) == 2 ? u"onlb.xsd" : u"onlv.xsd";

    // Only an edition with all its files can be validated.
    std::filesystem::path folder;
    if (known && !schemaFolder.empty()) {
        folder = schemaFolder / Utf16ToUtf8(EditionName(edition));
        std::error_code error;
        for (const std::u16string_view name : kSchemaFiles) {
            if (!std::filesystem::is_regular_file(folder / Utf16ToUtf8(name), error)) {
                folder.clear();
                break;
            }
        }
    }

    // Elements in no namespace are left out with their content. The readers take the values of elements and the
    // whole of the texts.
    const CVunXmlTreeFilter filter{
        .needsNamespace = true, .dropsLayoutAfterValue = true, .keepLayoutIn = onorm_xml::kTextElements};
    // A file to validate, and any that the plain reader leaves, Xerces reads.
    if (folder.empty()) {
        m_tree = std::make_unique<CVunXmlTreeBuilder>(filter);
        const auto onPart = [&](const CVunXmlElement& element, onorm_xml::PlainXmlPart part) {
            m_parts.emplace(&element, part);
        };
        m_root = m_plain.ReadFile(file, *m_tree, onPart) ? m_tree->Root() : nullptr;
        if (m_root) {
            m_file = os::Descriptor::Open(file, O_RDONLY);
            m_path = file;
            m_partTree = std::make_unique<CVunXmlTreeBuilder>(filter);
            return Opened();
        }
        m_tree.reset();
        m_parts.clear();
    }

    m_parser = std::make_unique<CVunXmlDomParser>(UsePlatform());
    ParserHandler handler(*this, folder, EditionName(edition));
    xercesc::DOMConfiguration& configuration = m_parser->GetConfiguration();
    configuration.setParameter(XMLUni::fgDOMNamespaces, true);
    configuration.setParameter(XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(&handler));
    configuration.setParameter(XMLUni::fgDOMResourceResolver, static_cast<xercesc::DOMLSResourceResolver*>(&handler));
    if (!folder.empty()) {
        if (xercesc::DOMLSInput* schema = handler.Schema(top)) {
            const std::unique_ptr<xercesc::DOMLSInput> input(schema);
            m_parser->GetParser().loadGrammar(input.get(), xercesc::Grammar::SchemaGrammarType, true);
        }
        configuration.setParameter(XMLUni::fgXercesUseCachedGrammarInParse, true);
        configuration.setParameter(XMLUni::fgXercesSchema, true);
        configuration.setParameter(XMLUni::fgDOMValidate, true);
        configuration.setParameter(XMLUni::fgDOMDatatypeNormalization, true);
    }
    // The parser's exceptions live in the memory of the platform, which must outlast them.
    std::optional<std::u16string> failure;
    try {
        m_root = m_parser->LoadTree(file, filter);
    } catch (const xercesc::DOMException& error) {
        failure = error.getMessage() ? error.getMessage() : u"";
    } catch (const xercesc::XMLException& error) {
        failure = error.getMessage() ? error.getMessage() : u"";
    } catch (...) {
        m_root = nullptr;
        m_parser.reset();
        throw;
    }
    if (failure) {
        m_root = nullptr;
        m_parser.reset();
        return AddFailure(failure->empty()
                              ? u"Die Datei " + AnsiToUtf16(PathForDisplay(file)) + u" kann nicht gelesen werden."
                              : std::move(*failure));
    }
    configuration.setParameter(XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(nullptr));
    configuration.setParameter(XMLUni::fgDOMResourceResolver, static_cast<xercesc::DOMLSResourceResolver*>(nullptr));

    // Half a file must not pass for a whole one: an LV that ends early has lost positions.
    if (!m_root || handler.failed) {
        if (!handler.failed) {
            AddFailure(u"Die Datei " + AnsiToUtf16(PathForDisplay(file)) + u" kann nicht gelesen werden.");
        }
        m_root = nullptr;
        m_parser.reset();
        return false;
    }
    return Opened();
}

bool COnrmXmlImp::Opened() {
    ForgetNames();
    m_firstPending = true;
    m_docKind = m_structure = m_priceMethod = 0;
    m_kindElement = m_structureElement = m_walker = nullptr;
    m_walkEnded = false;
    m_linkIndex = 0;
    m_links.clear();
    m_vat.clear();
    m_totals = {};
    m_totalsFound = false;
    m_oz.assign(12, u' ');
    return true;
}

void COnrmXmlImp::Close() {
    m_walker = m_kindElement = m_structureElement = nullptr;
    errors.Clear();
    slot1.Reset();
    slot2.Reset();
    m_root = nullptr;
    m_parser.reset();
    m_tree.reset();
    m_parts.clear();
    m_file = {};
    m_partTree.reset();
    m_unreadInParts.clear();
    m_containersKnown = false;
    ForgetNames();
}

const CVunXmlElement* COnrmXmlImp::WithContent(const Element* properties) {
    const auto part = properties ? m_parts.find(properties) : m_parts.end();
    if (part == m_parts.end()) {
        return properties;
    }
    // Its trees are thrown away now and then; the text of the position read last must outlive the next one read.
    if (++m_partTrees % 256 == 0) {
        m_partTree->Reset();
    }
    // It hangs under the position, whose ancestors tell the namespaces and are written with a marked-up text.
    m_partTree->NewTree(properties->getParentNode());
    m_partBytes.resize(static_cast<std::size_t>(part->second.end - part->second.begin));
    const bool read = m_file.ReadAt(part->second.begin, m_partBytes.data(), m_partBytes.size()) ==
                          static_cast<std::int64_t>(m_partBytes.size()) &&
                      m_plain.ReadPart(m_partBytes, properties->getNamespaceURI(), *m_partTree);
    const CVunXmlElement* whole = read ? m_partTree->Root() : nullptr;
    if (!whole || LocalName(whole) != LocalName(properties)) {
        whole = nullptr;
        // The file has changed since it was opened.
        AddFailure(u"Die Datei " + AnsiToUtf16(PathForDisplay(m_path)) + u" kann nicht gelesen werden.");
    }
    return whole;
}

// Starting Xerces builds its tables anew each time, which costs more than testing a file: the context keeps it
// started for its whole life.
const CVunXmlPlatform& COnrmXmlImp::UsePlatform() {
    if (!m_platform) {
        m_platform = std::make_unique<CVunXmlPlatform>();
    }
    return *m_platform;
}
