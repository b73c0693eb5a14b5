#include "import/lv/xml/vunlv/vunlv_driver.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "base/messages.h"
#include "base/texts/common_texts.h"
#include "framework/xml/xml_dom.h"
#include "import/lv/xml/shared/parser_handler.h"
#include "import/lv/xml/vunlv/schema_resource.h"
#include "lvmodel/driver/import_slots.h"
#include "lvmodel/driver/xml_encoding.h"
#include "lvmodel/gaeb_values.h"
#include "lvmodel/vunlv_words.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"

using namespace std::string_view_literals;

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
        if (namespaceUri && systemId && std::u16string_view(namespaceUri) == vunlv::kNamespace &&
            std::u16string_view(systemId) == vunlv::kSchemaName) {
            const std::string_view schema = VunLvSchema();
            auto* source = new xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(schema.data()),
                                                          schema.size(), u"VUNLV");
            return new xercesc::Wrapper4InputSource(source, true);
        }
        return CVunLvXmlParserHandler::resolveResource(resourceType, namespaceUri, publicId, systemId, baseUri);
    }
};

std::u16string_view LocalName(const CVunXmlElement& element) {
    return element.LocalOrQualifiedName();
}

// Elements of any other namespace are left out with their content.
constexpr CVunXmlTreeFilter kFormatOnly{.onlyNamespace = vunlv::kNamespace};

struct ElementKind {
    std::u16string_view name;
    LvElement kind;
};

constexpr ElementKind kElementKinds[] = {
    {u"gruppe", LvElement::Gruppe},
    {u"hinweistext", LvElement::Hinweistext},
    {u"ausfbeschreibung", LvElement::AusfBeschreibung},
    {u"position", LvElement::Position},
    {u"material_position", LvElement::Position},
    {u"zuschlagsposition", LvElement::ZuschlagsPosition},
    {u"unterbeschreibung", LvElement::UB},
};

}  // namespace

// One parse: Xerces stays initialised for as long as its document is read.
struct CVunLvXmlImpDriver::Parse {
    explicit Parse(CVunLvDriver* driver) : handler(driver) { handler.Install(parser); }

    CVunXmlPlatform platform;
    CVunXmlDomParser parser{platform};
    CVunLvXmlImpParserHandler handler;
};

CVunLvXmlImpDriver::CVunLvXmlImpDriver(std::string_view name) : CVunLvImpDriver(name) {}

CVunLvXmlImpDriver::~CVunLvXmlImpDriver() {
    Release();
}

std::optional<std::u16string> CVunLvXmlImpDriver::ProbeRoot(const std::filesystem::path& path, bool* hasDoctype) {
    Parse parse(this);
    try {
        // Only the root is read: it says all that the test needs.
        const CVunXmlElement* root = parse.parser.LoadRoot(path, kFormatOnly);
        if (root) {
            if (hasDoctype) {
                *hasDoctype = parse.parser.GetDocument()->getDoctype() != nullptr;
            }
            return std::u16string(LocalName(*root));
        }
    } catch (const xercesc::XMLException&) {
    } catch (const xercesc::DOMException&) {
        // the filter refused the root
    }
    return std::nullopt;
}

namespace {

// The parser's fault with the line and column where it met it.
chain Placed(const LvMessage& fault) {
    return fault.line > 0 ? "Zeile " + chain(fault.line) + ", Spalte " + chain(fault.column) + ": " + fault.text
                          : fault.text;
}

// The fault of a file in UTF-16 that its declaration says is not names a byte: the cause goes before it.
chain Fault(const std::filesystem::path& path, const chain& fault) {
    const chain cause = Utf16DeclaredOtherwise(path);
    return cause.IsEmpty() ? fault : cause + ' ' + fault;
}

}  // namespace

int CVunLvXmlImpDriver::Probe(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return LvImportSlot::kNone;
    }
    const std::optional<std::u16string> root = ProbeRoot(path);
    return root && (*root == vunlv::kRoot || *root == vunlv::kUncheckedRoot) ? GetIndex() : LvImportSlot::kNone;
}

bool CVunLvXmlImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode /*mode*/) {
    Release();
    SetIndex(slot);
    m_contentKind = Content::None;
    m_ozMask.Reset();
    m_lastGroupOz.Clear();
    m_elementsVisited = 0;
    m_elementTotal = 0;

    // The root of this very file decides on the schema, whatever file was probed before.
    bool hasDoctype = false;
    const std::optional<std::u16string> rootName = ProbeRoot(path, &hasDoctype);
    if (!rootName) {
        VunMsgError(LvGaebMsg::CannotLoad, path,
                    Fault(path, GetMessages().empty() ? chain() : Placed(GetMessages().front())));
        return false;
    }
    // The format has no document type, and Xerces does not check a file that declares one against a schema without
    // losing memory: such a file is read as it stands.
    if (hasDoctype && *rootName != vunlv::kUncheckedRoot) {
        AddError(
            "Die Datei deklariert einen Dokumenttyp und wird deshalb nicht gegen das Schema VUNLV.xsd geprüft."_ansi);
    }
    m_parse = std::make_unique<Parse>(this);
    xercesc::DOMConfiguration& configuration = m_parse->parser.GetConfiguration();
    if (*rootName != vunlv::kUncheckedRoot && !hasDoctype) {
        // The handler answers this location with the schema that the program carries.
        const std::u16string location = std::u16string(vunlv::kNamespace) + u" " + std::u16string(vunlv::kSchemaName);
        configuration.setParameter(XMLUni::fgDOMValidate, true);
        configuration.setParameter(XMLUni::fgXercesSchema, true);
        configuration.setParameter(XMLUni::fgXercesLoadSchema, true);
        configuration.setParameter(XMLUni::fgXercesSchemaExternalSchemaLocation, location.c_str());
        configuration.setParameter(XMLUni::fgDOMDatatypeNormalization, true);
        // The readers take no text from an element that the schema lets hold elements alone, and the line breaks and
        // indentation between such elements would cost the tree a node each.
        configuration.setParameter(XMLUni::fgDOMElementContentWhitespace, false);
    }
    configuration.setParameter(XMLUni::fgDOMNamespaces, true);
    try {
        m_root = m_parse->parser.LoadTree(path, kFormatOnly);
    } catch (const xercesc::XMLException&) {
        m_root = nullptr;
    } catch (const xercesc::DOMException&) {
        m_root = nullptr;
    }
    // What precedes a fatal error is not the file.
    if (!m_root || m_parse->handler.HadFatalError()) {
        const LvMessages& messages = GetMessages();
        VunMsgError(LvGaebMsg::CannotLoad, path, Fault(path, messages.empty() ? chain() : Placed(messages.back())));
        Release();
        return false;
    }

    for (const auto& [name, kind] : {std::pair{u"lv", Content::Lv}, std::pair{u"ww", Content::Ww}}) {
        if (const Element* content = FindChild(m_root, name)) {
            m_content = content;
            m_contentKind = kind;
            break;
        }
    }
    if (m_contentKind == Content::None) {
        // What an external entity would have brought is one cause of that.
        const chain unloaded = m_parse->handler.DescribeUnloaded();
        VunMsgError(Msg::Verbatim,
                    "In dieser Datei sind keine Leistungsverzeichnis- oder "
                    "Warenwirtschaftsdaten enthalten!"_ansi +
                        (unloaded.IsEmpty() ? chain() : ' ' + unloaded));
        Release();
        return false;
    }
    if (m_contentKind == Content::Ww && !GetLink().acceptOrderData) {
        VunMsgError(Msg::Verbatim,
                    "Diese Anwendung kann keine Warenwirtschaftsdaten (Anfrage/Bestellung) verarbeiten!"_ansi);
    }
    for (CVunXmlTreeWalker walker(m_content, true); !walker.HasEnded(); walker.Next()) {
        ++m_elementTotal;
    }
    return true;
}

void CVunLvXmlImpDriver::Close(bool /*ok*/) {
    Release();
}

void CVunLvXmlImpDriver::Release() {
    m_walker.reset();
    m_current = nullptr;
    m_content = nullptr;
    m_root = nullptr;
    m_parse.reset();
}

LvElement CVunLvXmlImpDriver::NextElement() {
    try {
        for (;;) {
            if (!m_walker) {
                m_walker.emplace(m_content, true);
            } else {
                m_walker->Next();
            }
            m_current = m_walker->Get();
            if (!m_current) {
                return LvElement::End;
            }
            ++m_elementsVisited;
            if (const std::optional<LvElement> kind = Classify(*m_current)) {
                return *kind;
            }
        }
    } catch (const xercesc::XMLException& error) {
        AddError(Utf16ToAnsi(error.getMessage()));
    } catch (const xercesc::DOMException& error) {
        AddError(Utf16ToAnsi(error.getMessage()));
    }
    // A file that cannot be walked to its end is not read whole.
    return LvElement::Error;
}

std::optional<LvElement> CVunLvXmlImpDriver::Classify(const Element& element) {
    const std::u16string_view name = LocalName(element);
    for (const auto& [known, kind] : kElementKinds) {
        if (name == known) {
            return kind;
        }
    }
    if (name == u"positionsliste"sv && !m_noOzMessages &&
        GetLevel(element) != std::max(m_ozMask.GetPositionLevel(), 1)) {
        AddError("Das Element <positionsliste> steht auf der falschen Stufe!");
    }
    return std::nullopt;
}

int CVunLvXmlImpDriver::GetLevel(const Element& element) const {
    int level = 0;
    for (const Element* node = &element; node && node != m_content;) {
        const Element* parent = node->getParentNode();
        if (!parent) {
            break;
        }
        const std::u16string_view name = LocalName(*parent);
        if (name != u"positionsliste"sv) {
            ++level;
        }
        if (name == u"lv"sv || name == u"ww"sv) {
            break;
        }
        node = parent;
    }
    return level;
}

int CVunLvXmlImpDriver::GetProgress() {
    return m_elementTotal < 1 ? 0 : static_cast<int>(m_elementsVisited * 100 / m_elementTotal);
}

std::unique_ptr<CVunLvImpDriver> CreateVunXmlImpDriver(std::string_view name) {
    return std::make_unique<CVunLvXmlImpDriver>(name);
}
