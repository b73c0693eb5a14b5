// Testing, loading and validating a file; the texts and pictures of the element last delivered.
#include "onorm/a2063/import_context.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "base/base64.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"

using onorm_xml::U16;
using xercesc::DOMElement;
using xercesc::DOMNode;
using xercesc::XMLUni;

namespace {

// Two places rely on this list: Open validates only if every one of these files is in the folder
// of the edition, and Schema hands out no file whose name is not in it.
constexpr std::u16string_view kSchemaFiles[] = {u"onlv.xsd", u"onlb.xsd", u"ontypdef.xsd", u"onformel.xsd",
                                                u"ontext.xsd"};
// Deeper text markup than this is refused: no writer nests its texts so far, and the walks would run out of stack.
constexpr int kMaxTextDepth = 200;

// The local name is null for nodes made without namespace support, hence the fallback to the node
// name. The view points into the memory of the node and must not be kept longer than the document.
std::u16string_view LocalName(const DOMNode* node) {
    const char16_t* name = node->getLocalName() ? node->getLocalName() : node->getNodeName();
    return name ? std::u16string_view(name) : std::u16string_view();
}

// The result serves both as the name of the subfolder below schemaFolder and as part of the ids
// given to the schemas. Every value other than kOnrmXmlEdition2009 counts as 2015.
std::u16string_view EditionName(std::uint16_t edition) {
    return edition == kOnrmXmlEdition2009 ? u"2009-06-01" : u"2015-07-15";
}

// The file read piece by piece, so that the test can stop at the root.
class FileStream final : public xercesc::BinInputStream {
public:
    // Takes over the open file; the destructor closes it, so the caller must not.
    explicit FileStream(std::FILE* file) : m_file(file) {}
    ~FileStream() override { std::fclose(m_file); }

    XMLFilePos curPos() const override { return m_position; }
    // A count of 0 is how the parser learns that the input has ended.
    XMLSize_t readBytes(XMLByte* const buffer, const XMLSize_t size) override {
        const std::size_t read = std::fread(buffer, 1, size, m_file);
        m_position += read;
        return read;
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    std::FILE* m_file;
    XMLFilePos m_position = 0;
};

class FileSource final : public xercesc::InputSource {
public:
    explicit FileSource(const std::filesystem::path& path) : m_path(path) {}
    // The stream belongs to the caller. A file that cannot be opened gives nullptr instead of a
    // stream.
    xercesc::BinInputStream* makeStream() const override {
        std::FILE* file = std::fopen(m_path.c_str(), "rb");
        return file ? new FileStream(file) : nullptr;
    }

private:
    std::filesystem::path m_path;
};

// Notes the name and namespace of the root.
class RootReader final : public xercesc::DefaultHandler {
public:
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const /*qname*/,
                      const xercesc::Attributes& /*attributes*/) override {
        // Only the first element counts, as one step of the parser may deliver more than one
        // event. The strings are copied because the parser's own are only valid during the call.
        if (!found) {
            found = true;
            name = localname ? localname : u"";
            ns = uri ? uri : u"";
        }
    }
    // The inherited version throws. Here the error is only noted, and the loop in TestFile ends on
    // the flag.
    void fatalError(const xercesc::SAXParseException&) override { failed = true; }

    bool found = false;
    bool failed = false;
    std::u16string name;
    std::u16string ns;
};

// Filter, resolver of the schemas and receiver of the parser's messages, for one parse.
class ParserHandler final : public xercesc::DOMLSParserFilter,
                            public xercesc::DOMLSResourceResolver,
                            public xercesc::DOMErrorHandler {
public:
    // The edition is kept as a view and the context as a reference, so both must outlive the
    // handler. EditionName returns literals, which always do.
    ParserHandler(COnrmXmlImp& context, std::filesystem::path editionFolder, std::u16string_view edition)
        : m_context(context), m_folder(std::move(editionFolder)), m_edition(edition) {}

    // ---- Filter ----
    FilterAction acceptNode(DOMNode*) override { return FILTER_ACCEPT; }
    // Rejecting at the start tag drops the element together with everything below it, so an
    // element with an empty namespace never reaches the tree.
    FilterAction startElement(DOMElement* element) override {
        return element->getNamespaceURI() && *element->getNamespaceURI() ? FILTER_ACCEPT : FILTER_REJECT;
    }
    xercesc::DOMNodeFilter::ShowType getWhatToShow() const override { return xercesc::DOMNodeFilter::SHOW_ELEMENT; }

    // ---- Resolver: the five schema files of the edition, and nothing else ----
    xercesc::DOMLSInput* resolveResource(const XMLCh* const /*resourceType*/, const XMLCh* const /*namespaceUri*/,
                                         const XMLCh* const /*publicId*/, const XMLCh* const systemId,
                                         const XMLCh* const /*baseUri*/) override {
        std::u16string_view name(systemId ? systemId : u"");
        // Only the part after the last slash or backslash counts: "a/b/ontext.xsd" becomes
        // "ontext.xsd". The folder named in a schema therefore has no influence on where the file
        // is read from.
        name = name.substr(name.find_last_of(u"/\\") == name.npos ? 0 : name.find_last_of(u"/\\") + 1);
        return Schema(name);
    }

    // Open calls this directly for the top schema, and resolveResource calls it for the schemas
    // that one refers to. The caller owns the returned input. An empty folder means that the file
    // is loaded without validation, so no schema is delivered.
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
        // The input source neither copies nor owns these bytes. Each string has its own
        // allocation, so its address stays the same when the vector grows, and it lives as long as
        // the handler.
        m_cache.push_back(std::make_unique<std::string>(std::move(*bytes)));
        // The id is a label and not a path, for example "A2063 2009-06-01 onlv.xsd".
        m_ids.push_back(u"A2063 " + std::u16string(m_edition) + u" " + std::u16string(name));
        auto* source = new xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(m_cache.back()->data()),
                                                      m_cache.back()->size(), m_ids.back().c_str());
        // With true the wrapper owns the source and deletes it along with itself.
        return new xercesc::Wrapper4InputSource(source, true);
    }

    // ---- Messages ----
    bool handleError(const xercesc::DOMError& error) override {
        // Only fatal messages get kCodeError. Violations of the schema arrive as lesser
        // severities, become notices and do not prevent the file from being opened.
        const bool fatal = error.getSeverity() == xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR;
        const xercesc::DOMLocator* where = error.getLocation();
        m_context.errors.Add({.code = fatal ? kCodeError : kCodeNotice,
                              .text = error.getMessage() ? error.getMessage() : u"",
                              .line = where ? static_cast<int>(where->getLineNumber()) : 0,
                              .column = where ? static_cast<int>(where->getColumnNumber()) : 0});
        // Once set, the flag stays set. Open must ask for it, since a fatal error reported here
        // need not surface as an exception from Load.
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

// How deep the elements below `top` are nested; stops counting past the limit.
int Depth(const DOMNode* top, int limit) {
    // Counts the levels that have content below `top`: if it holds a paragraph with a bold word in
    // it, the result is 2. An element without children adds nothing. The walk uses no recursion,
    // so it can measure a tree that would be too deep for recursive code.
    int depth = 0;
    int deepest = 0;
    for (const DOMNode* node = top->getFirstChild(); node && node != top;) {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE && node->getFirstChild()) {
            node = node->getFirstChild();
            deepest = std::max(deepest, ++depth);
            // Leaving at limit + 1 is enough, because GetText only asks whether the limit is
            // exceeded.
            if (deepest > limit) {
                return deepest;
            }
            continue;
        }
        // Climbs until a node has a next sibling. Reaching `top` ends the walk, so the siblings of
        // `top` are never visited.
        while (node != top && !node->getNextSibling()) {
            node = node->getParentNode();
            --depth;
        }
        if (node != top) {
            node = node->getNextSibling();
        }
    }
    return deepest;
}

}  // namespace

COnrmXmlImp::~COnrmXmlImp() {
    Close();
}

// The message carries m_oz, the position being read at that moment, so m_oz must be up to date
// before anything is reported. Without an element its name stays empty.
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

// Always returns false, so that a function returning bool can report and leave in one statement.
bool COnrmXmlImp::AddFailure(std::u16string text) {
    errors.Add({.code = kCodeError, .text = std::move(text), .oz = m_oz});
    return false;
}

// The result holds the edition in the high byte and the kind in the low byte: an onlb root in the
// 2015 namespace gives 0x0202. A half that is not recognised is 0. Only a missing file leaves a
// message; a file that cannot be parsed up to its root gives 0 silently. Messages collected
// earlier are cleared.
std::uint16_t COnrmXmlImp::TestFile(const std::filesystem::path& file) {
    errors.Clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        AddFailure(u"Die Datei " + AnsiToUtf16(PathForDisplay(file)) + u" ist nicht vorhanden.");
        return 0;
    }
    // Declared before the reader and so destroyed after it, as the reader needs the initialised
    // library to the end.
    const CVunXmlPlatform platform;
    const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    // The reader only gets a pointer to this object, which must therefore exist during the whole
    // parse.
    xercesc::SecurityManager limits;
    limits.setEntityExpansionLimit(1000);
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    // The name of the root is all that is wanted here, so validation and the loading of external
    // DTDs and schemas are switched off.
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setProperty(XMLUni::fgXercesSecurityManager, &limits);
    RootReader root;
    reader->setContentHandler(&root);
    reader->setErrorHandler(&root);
    try {
        FileSource source(file);
        xercesc::XMLPScanToken token;
        // parseFirst reads the prolog and parseNext goes on one piece at a time. The loop stops at
        // the root, so even a large file costs little.
        if (reader->parseFirst(source, token)) {
            while (!root.found && !root.failed && reader->parseNext(token)) {
            }
        }
        // Ends a scan that was left half way and frees what the parser holds for it.
        reader->parseReset(token);
    } catch (...) {
        return 0;
    }
    if (!root.found) {
        return 0;
    }
    const int kind = root.name == u"onlv" ? 1 : root.name == u"onlb" ? 2 : 0;
    const int edition = root.ns == onorm_xml::kNamespace2009 ? 1 : root.ns == onorm_xml::kNamespace2015 ? 2 : 0;
    return static_cast<std::uint16_t>(edition << 8 | kind);
}

// Only one file can be open at a time; a second call fails and leaves the open document as it is.
// After a failure no parser remains, so Open may be called again without Close.
bool COnrmXmlImp::Open(const std::filesystem::path& file) {
    errors.Clear();
    if (m_parser) {
        return AddFailure(U16("Es ist bereits eine ÖNORM-Datei eröffnet."));
    }
    const std::uint16_t kind = TestFile(file);
    // TestFile leaves a message only if the file is missing. An unknown or broken file gets past
    // this point, and the full parse below decides about it.
    if (!errors.IsEmpty()) {
        return false;
    }
    // If either half is unknown, the folder stays empty and the file is loaded without validation.
    // The edition and top schema chosen in the next lines then have no effect.
    const bool known = (kind & 0xFF) != 0 && (kind >> 8) != 0;
    const std::uint16_t edition = (kind >> 8) == 1 ? kOnrmXmlEdition2009 : kOnrmXmlEdition2015;
    const std::u16string_view top = (kind & 0xFF) == 2 ? u"onlb.xsd" : u"onlv.xsd";

    // Only an edition with all its files can be validated.
    std::filesystem::path folder;
    if (known && !schemaFolder.empty()) {
        folder = schemaFolder / Utf16ToUtf8(EditionName(edition));
        std::error_code error;
        // A single missing schema clears the folder, which switches validation off altogether
        // without a message.
        for (const std::u16string_view name : kSchemaFiles) {
            if (!std::filesystem::is_regular_file(folder / Utf16ToUtf8(name), error)) {
                folder.clear();
                break;
            }
        }
    }

    m_platform = std::make_unique<CVunXmlPlatform>();
    m_parser = std::make_unique<CVunXmlDomParser>(*m_platform);
    // The parser is given bare pointers to this local object, which is why they are taken back
    // further down before Open returns successfully.
    ParserHandler handler(*this, folder, EditionName(edition));
    xercesc::DOMConfiguration& configuration = m_parser->GetConfiguration();
    // The filter depends on this: without namespace processing no element would have a namespace,
    // and all would be rejected.
    configuration.setParameter(XMLUni::fgDOMNamespaces, true);
    configuration.setParameter(XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(&handler));
    configuration.setParameter(XMLUni::fgDOMResourceResolver, static_cast<xercesc::DOMLSResourceResolver*>(&handler));
    m_parser->SetFilter(&handler);
    if (!folder.empty()) {
        if (xercesc::DOMLSInput* schema = handler.Schema(top)) {
            const std::unique_ptr<xercesc::DOMLSInput> input(schema);
            // The last argument puts the grammar into the parser's cache, where the following Load
            // finds it. The schemas it refers to are fetched through resolveResource.
            m_parser->GetParser().loadGrammar(input.get(), xercesc::Grammar::SchemaGrammarType, true);
        }
        configuration.setParameter(XMLUni::fgXercesUseCachedGrammarInParse, true);
        configuration.setParameter(XMLUni::fgXercesSchema, true);
        configuration.setParameter(XMLUni::fgDOMValidate, true);
        // Validated values enter the tree normalised as their schema type demands, for example
        // with white space collapsed. In a file loaded without schemas they stay as written, so
        // code reading the tree must cope with both.
        configuration.setParameter(XMLUni::fgDOMDatatypeNormalization, true);
    }
    // The parser's exceptions live in the memory of the platform, which must outlast them.
    std::optional<std::u16string> failure;
    try {
        m_root = m_parser->Load(file);
    } catch (const xercesc::DOMException& error) {
        failure = error.getMessage() ? error.getMessage() : u"";
    } catch (const xercesc::XMLException& error) {
        failure = error.getMessage() ? error.getMessage() : u"";
    } catch (...) {
        m_root = nullptr;
        m_parser.reset();
        m_platform.reset();
        throw;
    }
    // By now the catch block has ended and the exception is destroyed; only its copied message is
    // left. The parser goes before the platform it was built on.
    if (failure) {
        m_root = nullptr;
        m_parser.reset();
        m_platform.reset();
        return AddFailure(failure->empty()
                              ? u"Die Datei " + AnsiToUtf16(PathForDisplay(file)) + u" kann nicht gelesen werden."
                              : std::move(*failure));
    }
    // The handler ends with this function while the parser lives on until Close. Filter, error
    // handler and resolver must all be detached, or the parser would keep dangling pointers.
    m_parser->SetFilter(nullptr);
    configuration.setParameter(XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(nullptr));
    configuration.setParameter(XMLUni::fgDOMResourceResolver, static_cast<xercesc::DOMLSResourceResolver*>(nullptr));

    // Half a file must not pass for a whole one: an LV that ends early has lost positions.
    if (!m_root || handler.failed) {
        // After a fatal message handleError has already recorded the reason; only a missing root
        // without one needs a text of its own.
        if (!handler.failed) {
            AddFailure(u"Die Datei " + AnsiToUtf16(PathForDisplay(file)) + u" kann nicht gelesen werden.");
        }
        m_root = nullptr;
        m_parser.reset();
        m_platform.reset();
        return false;
    }
    // Close does not reset these values, so the state of the previous file is replaced here, once
    // the new one has loaded completely. Until a position is read, messages carry twelve blanks as
    // m_oz.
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

// Pointers into the document are dropped first, then the parser, then the platform. The messages
// go too, so they must be read before closing. Calling this with nothing open does no harm.
void COnrmXmlImp::Close() {
    m_walker = m_kindElement = m_structureElement = nullptr;
    errors.Clear();
    slot1.Reset();
    slot2.Reset();
    m_root = nullptr;
    m_parser.reset();
    m_platform.reset();
}

// ---- Texts ----

namespace {

// The plain text of a text element: paragraphs apart by an empty line, list items with a dash, gaps as markers.
class PlainText {
public:
    // The counter belongs to the caller and holds the number of the last gap afterwards. An object
    // serves one conversion only, as Convert does not empty its text at the start.
    explicit PlainText(int& gaps) : m_gaps(gaps) {}

    std::u16string Convert(const DOMNode& top) {
        // Without recursion: each element is entered and left once.
        const DOMNode* node = &top;
        Enter(*node);
        for (;;) {
            const DOMNode* next = node->getNodeType() == DOMNode::ELEMENT_NODE ? node->getFirstChild() : nullptr;
            next = Skip(*node, next);
            if (next) {
                node = next;
                Visit(*node);
                continue;
            }
            // Climbs from a finished node: the element is left, then its next sibling is visited,
            // or failing that the parent is finished in turn. `top` is tested before its sibling
            // is looked up, so neighbours of the text element never get into the result.
            for (;;) {
                if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
                    Leave(*node);
                }
                if (node == &top) {
                    // Removes just one line break. Two paragraphs A and B yield "A\n\nB\n\n" and
                    // are returned as "A\n\nB\n".
                    if (m_text.ends_with(u'\n')) {
                        m_text.pop_back();
                    }
                    return m_text;
                }
                const DOMNode* sibling = node->getNextSibling();
                const DOMNode* parent = node->getParentNode();
                sibling = Skip(*parent, sibling);
                if (sibling) {
                    node = sibling;
                    Visit(*node);
                    break;
                }
                node = parent;
            }
        }
    }

private:
    struct Gap {
        bool bidder;
        std::size_t start;
    };

    // Text directly inside these is layout, not content.
    static bool IgnoresText(const DOMNode& element) {
        const std::u16string_view name = LocalName(&element);
        return name == u"br" || name == u"ul" || name == u"ol" || name == u"table";
    }
    static bool IsText(const DOMNode& node) {
        return node.getNodeType() == DOMNode::TEXT_NODE || node.getNodeType() == DOMNode::CDATA_SECTION_NODE;
    }
    static bool Ignored(const DOMNode& parent, const DOMNode& child) {
        // Besides layout text this drops nodes that are neither elements nor text, such as
        // comments and processing instructions.
        return (IsText(child) && IgnoresText(parent)) ||
               (child.getNodeType() != DOMNode::ELEMENT_NODE && !IsText(child));
    }
    static const DOMNode* Skip(const DOMNode& parent, const DOMNode* node) {
        while (node && Ignored(parent, *node)) {
            node = node->getNextSibling();
        }
        return node;
    }

    void Visit(const DOMNode& node) {
        if (node.getNodeType() == DOMNode::ELEMENT_NODE) {
            Enter(node);
        } else {
            AppendText(node.getNodeValue() ? node.getNodeValue() : u"");
        }
    }

    // Runs of white space become one blank, at the edges of the whole text too.
    void AppendText(std::u16string_view text) {
        // White space is only remembered here and written before the next visible character, even
        // if that comes from another text node: " a \n b " becomes "a b". Nothing is written at
        // the start of a line or right after a bracket, so the content of a gap begins without a
        // blank.
        for (const char16_t c : text) {
            if (onorm_xml::IsXmlSpace(c)) {
                m_space = true;
                continue;
            }
            if (m_space && !m_text.empty() && !m_text.ends_with(u'\n') && !m_text.ends_with(u' ') &&
                !m_text.ends_with(u'[')) {
                m_text += u' ';
            }
            m_space = false;
            m_text += c;
        }
    }

    void EmptyLine() {
        m_space = false;
        // Repeated calls add nothing more, so the end of one paragraph and the start of the next
        // give a single empty line between them. A text never begins with one.
        if (m_text.empty() || m_text == u"\n") {
            return;
        }
        if (!m_text.ends_with(u'\n')) {
            m_text += u"\n\n";
        } else if (!m_text.ends_with(u"\n\n")) {
            m_text += u'\n';
        }
    }

    void NewLine() {
        m_space = false;
        if (!m_text.empty() && !m_text.ends_with(u'\n')) {
            m_text += u'\n';
        }
    }

    void Enter(const DOMNode& element) {
        const std::u16string_view name = LocalName(&element);
        if (name == u"p") {
            EmptyLine();
        } else if (name == u"li") {
            NewLine();
            m_text += u"- ";
        } else if (name == u"tr") {
            NewLine();
        } else if (name == u"br") {
            // Unlike NewLine this always adds a break, so two in a row produce an empty line.
            m_space = false;
            m_text += u'\n';
        } else if (name == u"al" || name == u"bl" || name == u"blo" || name == u"rw") {
            // Numbers run from 1 to 99 and then start again at 1, which keeps them at two digits:
            // 7 is written as "07".
            m_gaps = m_gaps >= 99 ? 1 : m_gaps + 1;
            const char16_t digits[] = {static_cast<char16_t>(u'0' + m_gaps / 10),
                                       static_cast<char16_t>(u'0' + m_gaps % 10), 0};
            const bool bidder = name != u"al";
            // The marker does not pass through AppendText, so a pending blank has to be written
            // here, or the word before would stick to the bracket.
            if (m_space && !m_text.empty() && !m_text.ends_with(u'\n') && !m_text.ends_with(u' ')) {
                m_text += u' ';
            }
            m_text += (bidder ? u"[TB" : u"[TA") + std::u16string(digits) + u":[";
            m_space = false;
            // Stored after the marker has been added, so `start` is where the content of the gap
            // begins. The stack allows one gap inside another.
            m_open.push_back({bidder, m_text.size()});
        }
    }

    void Leave(const DOMNode& element) {
        const std::u16string_view name = LocalName(&element);
        if (name == u"p") {
            EmptyLine();
        } else if ((name == u"al" || name == u"bl" || name == u"blo" || name == u"rw") && !m_open.empty()) {
            // An unchanged length means that the gap received no content. A bidder gap is then
            // filled with dots, while an empty "[TA01:[" is simply closed.
            if (m_open.back().bidder && m_text.size() == m_open.back().start) {
                m_text += u"..........";
            }
            m_open.pop_back();
            m_text += u"]]";
            m_space = false;
        } else if (name == u"td") {
            // Separates the cells of a row: a and b become "a b ". The next row begins on a new
            // line through NewLine.
            m_text += u' ';
            m_space = false;
        }
    }

    int& m_gaps;
    std::u16string m_text;
    bool m_space = false;  // white space is pending
    std::vector<Gap> m_open;
};

std::u16string Serialize(const CVunXmlPlatform& platform, const DOMNode& node) {
    xercesc::DOMLSSerializer* serializer = platform.GetImplementation().createLSSerializer();
    // Both the string and the serializer have to be released by hand, so the text is copied first.
    XMLCh* text = serializer->writeToString(&node);
    std::u16string result = text ? text : u"";
    xercesc::XMLString::release(&text);
    serializer->release();
    return result;
}

}  // namespace

// Converts the text once and then hands it out in pieces. The result is the number of characters
// copied, or the whole length if size is 0. It is 0 for an invalid type, a missing element or an
// unusable buffer, and -1 if the text is nested too deeply.
int COnrmXmlImp::GetText(onorm_xml::TextSlot& slot, std::uint16_t targetType, char16_t* buffer, int size, bool more) {
    if (targetType != kTextMarkup && targetType != kTextPlain) {
        AddWarning(U16("VunOnrmXmlImpGetText(): Unzulässiger Wert für Argument wTargetType"));
        return 0;
    }
    if (!slot.element) {
        return 0;
    }
    // The converted text stays in the slot and is made anew only when the other form is asked for,
    // which also starts reading from the beginning.
    if (slot.form != targetType) {
        if (Depth(slot.element, kMaxTextDepth) > kMaxTextDepth) {
            AddFailure(u"Der Text ist tiefer als " + U16(std::to_string(kMaxTextDepth)) +
                       U16(" Ebenen verschachtelt und wird nicht gelesen."));
            return -1;
        }
        slot.gaps = 0;
        slot.text = targetType == kTextMarkup ? Serialize(*m_platform, *slot.element)
                                              : PlainText(slot.gaps).Convert(*slot.element);
        slot.form = targetType;
        slot.read = 0;
    }
    // The length does not include the closing zero, so a buffer for the whole text needs one
    // character more. Asking for it does not move the reading position.
    if (size == 0) {
        return static_cast<int>(slot.text.size());
    }
    if (!buffer || size < 0) {
        return 0;
    }
    if (!more) {
        slot.read = 0;
    }
    // One place is kept for the closing zero. With 10 characters and a size of 5, successive calls
    // with `more` return 4, 4, 2 and then 0. `read` never exceeds the length of the text, so the
    // subtraction cannot wrap.
    const std::size_t count = std::min(static_cast<std::size_t>(size - 1), slot.text.size() - slot.read);
    std::copy_n(slot.text.data() + slot.read, count, buffer);
    buffer[count] = 0;
    slot.read += count;
    return static_cast<int>(count);
}

// ---- Pictures ----

const DOMElement* COnrmXmlImp::FindPicture(std::u16string_view id) {
    const Element* table = ChildElement(m_root, u"grafiktabelle", true);
    // Searches from the start of the table on each call, and the first picture with the id wins. A
    // miss leaves a warning, so callers need not report it again.
    for (CVunXmlElementIter picture(table); picture.IsValid(); picture.Next()) {
        if (LocalName(picture.Get()) == u"grafikelement" && AttributeText(picture.Get(), u"id", true) == id) {
            return picture.Get();
        }
    }
    AddWarning(u"Grafik zur ID " + std::u16string(id) + u" nicht vorhanden.");
    return nullptr;
}

bool COnrmXmlImp::GrafikInfo(VunOnrmXmlGrafikInfo& info, bool more) {
    info = {};
    if (!more) {
        m_linkIndex = 0;
    }
    // False means either that the list is finished or that a picture was not found. In the second
    // case nNummer and szId are already filled in.
    if (m_linkIndex >= m_links.size()) {
        return false;
    }
    info.nNummer = static_cast<int>(m_linkIndex) + 1;
    // The index moves on before the lookup, so after a missing picture the next call with `more`
    // continues with the following link.
    info.szId = onorm_xml::Cut(m_links[m_linkIndex++], 36);
    const Element* picture = FindPicture(info.szId);
    if (!picture) {
        return false;
    }
    ReadText(picture, u"bezeichnung", true, info.szBezeichnung, 60);
    const int format = ReadChoice(picture, u"format", true, {u"image/jpeg", u"image/gif", u"image/png"});
    info.wFormat = static_cast<std::uint16_t>(format + 1);
    if (const Element* data = ChildElement(picture, u"daten", true)) {
        // This is the size after decoding, not the length of the Base64 text, and thus the least
        // size of buffer that Grafik accepts.
        info.nSizeInBytes = static_cast<int>(VunBase64StringToBinary(Utf16ToUtf8(VunXmlGetText(data))).size());
    }
    return true;
}

// Copies the whole picture or nothing. The number of bytes is not returned; the caller has it from
// GrafikInfo.
bool COnrmXmlImp::Grafik(std::u16string_view id, unsigned char* buffer, int size) {
    const Element* picture = FindPicture(id);
    const Element* data = picture ? ChildElement(picture, u"daten", true) : nullptr;
    if (!data) {
        return false;
    }
    const std::string bytes = VunBase64StringToBinary(Utf16ToUtf8(VunXmlGetText(data)));
    if (!buffer || size < 0 || bytes.size() > static_cast<std::size_t>(size)) {
        AddWarning(U16("Fehler bei der Decodierung der Grafik aus dem base64Binary-Format"));
        return false;
    }
    std::ranges::copy(bytes, buffer);
    return true;
}
