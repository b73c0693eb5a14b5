#include "framework/xml/xml_dom.h"

#include <fcntl.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "framework/xml/bounded_parser.h"
#include "platform/os/file_io.h"

using xercesc::XMLUni;

namespace {

// Counts only the entities that a document declares itself, not &amp; and its kind.
constexpr XMLSize_t kMaxEntityExpansions = 10000;

// A file read as the parser asks for it, so that neither the whole file nor what follows the part read is held.
class FileStream final : public xercesc::BinInputStream {
public:
    explicit FileStream(const os::Descriptor& file) : m_file(file) {}

    XMLFilePos curPos() const override { return m_position; }
    XMLSize_t readBytes(XMLByte* const buffer, const XMLSize_t size) override {
        // A file that cannot be read on ends there, which the parser reports as a document cut short.
        const std::int64_t count = m_file.Read(buffer, size);
        m_position += count > 0 ? static_cast<XMLFilePos>(count) : 0;
        return count > 0 ? static_cast<XMLSize_t>(count) : 0;
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    const os::Descriptor& m_file;
    XMLFilePos m_position = 0;
};

class FileSource final : public xercesc::InputSource {
public:
    explicit FileSource(os::Descriptor file) : xercesc::InputSource(u""), m_file(std::move(file)) {}

    bool IsOpen() const { return static_cast<bool>(m_file); }
    xercesc::BinInputStream* makeStream() const override { return new FileStream(m_file); }

private:
    os::Descriptor m_file;
};

}  // namespace

std::unique_ptr<xercesc::InputSource> VunXmlOpenFileSource(const std::filesystem::path& file) {
    auto source = std::make_unique<FileSource>(os::Descriptor::Open(file, O_RDONLY));
    return source->IsOpen() ? std::move(source) : nullptr;
}

CVunXmlPlatform::CVunXmlPlatform() {
    xercesc::XMLPlatformUtils::Initialize();
    m_implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
}

CVunXmlPlatform::~CVunXmlPlatform() {
    xercesc::XMLPlatformUtils::Terminate();
}

struct CVunXmlDomParser::Parser {
    xercesc::SecurityManager limits;
    BoundedXmlParser parser;
};

CVunXmlDomParser::CVunXmlDomParser(const CVunXmlPlatform& /*initialised*/) : m_parser(std::make_unique<Parser>()) {
    m_parser->limits.setEntityExpansionLimit(kMaxEntityExpansions);

    xercesc::DOMConfiguration& configuration = GetConfiguration();
    configuration.setParameter(XMLUni::fgXercesSecurityManager, &m_parser->limits);
    configuration.setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    configuration.setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    configuration.setParameter(XMLUni::fgXercesLoadSchema, false);
    // Entity references become their text. As nodes of their own, the document type clones the tree of each one
    // again for every reference inside it, which entities of a few levels make last for ever.
    configuration.setParameter(XMLUni::fgDOMEntities, false);
}

CVunXmlDomParser::~CVunXmlDomParser() = default;

xercesc::DOMElement* CVunXmlDomParser::Load(const std::filesystem::path& file) {
    // Xerces would take the name for a URI, and pass it through the locale.
    const std::optional<std::string> bytes = os::ReadFile(file);
    m_document = nullptr;
    return bytes ? LoadFromMemory(*bytes) : nullptr;
}

xercesc::DOMElement* CVunXmlDomParser::LoadFromMemory(std::string_view bytes) {
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), u"");
    source.setCopyBufToStream(false);
    return Parse(source);
}

xercesc::DOMElement* CVunXmlDomParser::Parse(xercesc::InputSource& source) {
    xercesc::Wrapper4InputSource input(&source, false);
    m_document = nullptr;
    xercesc::DOMDocument* document = GetParser().parse(&input);

    // Half a document must not pass for a whole one when nobody has been told.
    const bool isFaulty = m_parser->parser.getErrorCount() > 0;
    if (!document || (isFaulty && !GetConfiguration().getParameter(XMLUni::fgDOMErrorHandler))) {
        return nullptr;
    }
    m_document = document;
    return m_document->getDocumentElement();
}

const CVunXmlElement* CVunXmlDomParser::LoadTree(const std::filesystem::path& file, CVunXmlTreeFilter filter) {
    m_document = nullptr;
    m_tree.reset();
    FileSource source(os::Descriptor::Open(file, O_RDONLY));
    return source.IsOpen() ? BuildTree(source, filter) : nullptr;
}

const CVunXmlElement* CVunXmlDomParser::LoadTreeFromMemory(std::string_view bytes, CVunXmlTreeFilter filter) {
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), u"");
    source.setCopyBufToStream(false);
    return BuildTree(source, filter);
}

const CVunXmlElement* CVunXmlDomParser::BuildTree(xercesc::InputSource& source, CVunXmlTreeFilter filter) {
    m_tree = std::make_unique<CVunXmlTreeBuilder>(filter);
    m_parser->parser.SetTreeBuilder(m_tree.get());
    struct Detach {
        BoundedXmlParser& parser;
        ~Detach() { parser.SetTreeBuilder(nullptr); }
    } detach{m_parser->parser};
    Parse(source);
    // A document refused there takes its tree with it.
    if (!m_document) {
        m_tree.reset();
        return nullptr;
    }
    return m_tree->Root();
}

bool CVunXmlDomParser::LoadEvents(const std::filesystem::path& file, CVunXmlEventSink& sink) {
    m_document = nullptr;
    m_tree.reset();
    FileSource source(os::Descriptor::Open(file, O_RDONLY));
    if (!source.IsOpen()) {
        return false;
    }
    m_parser->parser.SetEventSink(&sink);
    struct Detach {
        BoundedXmlParser& parser;
        ~Detach() { parser.SetEventSink(nullptr); }
    } detach{m_parser->parser};
    Parse(source);
    return m_document != nullptr;
}

const CVunXmlElement* CVunXmlDomParser::LoadRoot(const std::filesystem::path& file, CVunXmlTreeFilter filter,
                                                 const std::function<bool(const CVunXmlElement&)>& readOn) {
    m_document = nullptr;
    m_tree.reset();
    // Only what comes before the end of the root's start tag is read from the disk.
    FileSource source(os::Descriptor::Open(file, O_RDONLY));
    if (!source.IsOpen()) {
        return nullptr;
    }
    m_tree = std::make_unique<CVunXmlTreeBuilder>(filter);
    m_tree->SetRootOnly(true);
    BoundedXmlParser& parser = m_parser->parser;
    parser.SetTreeBuilder(m_tree.get());
    parser.SetStopAtRoot(readOn ? readOn : [](const CVunXmlElement&) { return false; });
    struct Detach {
        BoundedXmlParser& parser;
        ~Detach() {
            parser.SetTreeBuilder(nullptr);
            parser.SetStopAtRoot({});
        }
    } detach{parser};
    // The parse ends where the root says enough, as a whole parse would report what comes before.
    try {
        Parse(source);
    } catch (const XmlParseStopped&) {
        if (parser.getErrorCount() == 0 || GetConfiguration().getParameter(XMLUni::fgDOMErrorHandler)) {
            m_document = parser.getDocument();
        }
    }
    if (!m_document) {
        m_tree.reset();
        return nullptr;
    }
    return m_tree->Root();
}

xercesc::DOMConfiguration& CVunXmlDomParser::GetConfiguration() const {
    return *GetParser().getDomConfig();
}

xercesc::DOMLSParser& CVunXmlDomParser::GetParser() const {
    return m_parser->parser;
}

void CVunXmlDomParser::SetFilter(xercesc::DOMLSParserFilter* filter) {
    GetParser().setFilter(filter);
}

CVunXmlElementIter::CVunXmlElementIter(const xercesc::DOMNode* parent, std::u16string_view name)
    : m_nodes(parent), m_name(name) {
    SkipOthers();
}

xercesc::DOMElement* CVunXmlElementIter::Next() {
    m_nodes.Next();
    SkipOthers();
    return Get();
}

void CVunXmlElementIter::SkipOthers() {
    for (; m_nodes.IsValid(); m_nodes.Next()) {
        const xercesc::DOMNode& node = *m_nodes.Get();
        if (node.getNodeType() == xercesc::DOMNode::ELEMENT_NODE && (m_name.empty() || m_name == node.getNodeName())) {
            return;
        }
    }
}

const char16_t* VunXmlGetText(const xercesc::DOMNode* element) {
    using xercesc::DOMNode;
    const auto isText = [](const DOMNode* node) {
        return node->getNodeType() == DOMNode::TEXT_NODE || node->getNodeType() == DOMNode::CDATA_SECTION_NODE;
    };
    DOMNode* first = element ? element->getFirstChild() : nullptr;
    if (!first) {
        return u"";
    }
    DOMNode* end = first->getNextSibling();
    if (isText(first) && (!end || end->getNodeType() == DOMNode::ELEMENT_NODE)) {
        return first->getNodeValue();
    }
    // The rare element whose text comes in pieces. Joining them in the tree hands out a text that lives as long as
    // the document, as a single node's does.
    std::u16string text;
    for (end = first; end && end->getNodeType() != DOMNode::ELEMENT_NODE; end = end->getNextSibling()) {
        if (isText(end)) {
            text += end->getNodeValue();
        }
    }
    if (text.empty()) {
        return u"";
    }
    // The pieces stay in the document's memory until it goes, so that no pointer to one is left dangling.
    DOMNode* parent = first->getParentNode();
    while (parent->getFirstChild() != end) {
        parent->removeChild(parent->getFirstChild());
    }
    return parent->insertBefore(parent->getOwnerDocument()->createTextNode(text.c_str()), end)->getNodeValue();
}

bool VunXmlStrEqual(const char16_t* left, const char16_t* right) {
    return std::u16string_view(left ? left : u"") == std::u16string_view(right ? right : u"");
}
