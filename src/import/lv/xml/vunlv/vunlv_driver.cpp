#include "import/lv/xml/vunlv/vunlv_driver.h"

#include <algorithm>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "base/messages.h"
#include "base/texts/common_texts.h"
#include "framework/xml/tree/xml_root.h"
#include "framework/xml/xml_dom.h"
#include "import/lv/xml/shared/parser_handler.h"
#include "import/lv/xml/vunlv/schema_resource.h"
#include "import/lv/xml/vunlv/vunlv_plain_read.h"
#include "lvmodel/driver/import_slots.h"
#include "lvmodel/driver/xml_encoding.h"
#include "lvmodel/gaeb_values.h"
#include "lvmodel/vunlv_words.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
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

// The elements that a reader takes by themselves; an element taken with what it holds comes without theirs. So does
// a list, which holds nothing else.
constexpr std::u16string_view kTakenAlone[] = {
    u"gruppe",
    u"hinweistext",
    u"ausfbeschreibung",
    u"position",
    u"material_position",
    u"zuschlagsposition",
    u"unterbeschreibung",
    u"positionsliste",
    u"lv",
    u"ww",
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

// Xerces checks the file against the schema that the program carries, which the handler gives for this location.
void CheckAgainstSchema(xercesc::DOMConfiguration& configuration) {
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

}  // namespace

int VunLvReadChecked(const std::filesystem::path& path, CVunXmlEventSink& sink) {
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
    return loaded && !handler.HadFatalError() ? handler.GetErrorCount() : -1;
}

// One parse: Xerces stays initialised for as long as its document is read.
struct CVunLvXmlImpDriver::Parse {
    explicit Parse(CVunLvDriver* driver) : handler(driver) { handler.Install(parser); }

    CVunXmlPlatform platform;
    CVunXmlDomParser parser{platform};
    CVunLvXmlImpParserHandler handler;
    CVunXmlSpool spool{kFormatOnly};
    CVunXmlTreeBuilder root;
    CVunXmlTreeBuilder content;
    CVunXmlTreeBuilder element;
    std::vector<CVunXmlSpool::Bare> bare;
};

CVunLvXmlImpDriver::CVunLvXmlImpDriver(std::string_view name) : CVunLvImpDriver(name) {}

CVunLvXmlImpDriver::~CVunLvXmlImpDriver() {
    Release();
}

std::optional<std::u16string> CVunLvXmlImpDriver::ProbeRoot(const std::filesystem::path& path, bool* hasDoctype,
                                                            bool plainRefuses) {
    // A plain start says as much as Xerces' reading of it, which finds nothing to name there.
    if (const std::optional<VunXmlRoot> root = VunXmlPlainRoot(path)) {
        if (root->namespaceUri == vunlv::kNamespace) {
            if (hasDoctype) {
                *hasDoctype = false;
            }
            return root->localName;
        }
        if (plainRefuses) {
            return std::nullopt;
        }
    }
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
    const std::optional<std::u16string> root = ProbeRoot(path, nullptr, true);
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
    const bool checked = *rootName != vunlv::kUncheckedRoot && !hasDoctype;
    // The common file that is valid by the schema is read without Xerces; any other is Xerces', which names what it
    // finds, from the start.
    bool loaded = checked && VunLvReadPlain(path, m_parse->spool);
    if (!loaded) {
        m_parse = std::make_unique<Parse>(this);
        xercesc::DOMConfiguration& configuration = m_parse->parser.GetConfiguration();
        if (checked) {
            CheckAgainstSchema(configuration);
        }
        configuration.setParameter(XMLUni::fgDOMNamespaces, true);
        try {
            loaded = m_parse->parser.LoadEvents(path, m_parse->spool);
        } catch (const xercesc::XMLException&) {
        } catch (const xercesc::DOMException&) {
        }
    }
    Parse& parse = *m_parse;
    if (loaded && !parse.handler.HadFatalError()) {
        if (!parse.spool.Finish()) {
            VunMsgError(LvGaebMsg::CannotLoad, path, chain(os::ErrorText(parse.spool.Error())));
            Release();
            return false;
        }
        m_root = Take(parse.spool.Root(), parse.root);
    }
    // What precedes a fatal error is not the file.
    if (!m_root || parse.handler.HadFatalError()) {
        const LvMessages& messages = GetMessages();
        VunMsgError(LvGaebMsg::CannotLoad, path, Fault(path, messages.empty() ? chain() : Placed(messages.back())));
        Release();
        return false;
    }

    const std::vector<CVunXmlSpool::Bare> children = parse.bare;
    for (const auto& [name, kind] : {std::pair{u"lv", Content::Lv}, std::pair{u"ww", Content::Ww}}) {
        if (const Element* content = FindChild(m_root, name)) {
            const auto found = std::ranges::find(children, content, &CVunXmlSpool::Bare::element);
            m_contentPlace = found != children.end() ? found->place : CVunXmlSpool::kNowhere;
            m_content = Take(m_contentPlace, parse.content);
            m_contentKind = m_content ? kind : Content::None;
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
    m_elementTotal = parse.spool.CountBelow(m_contentPlace);
    return true;
}

void CVunLvXmlImpDriver::Close(bool /*ok*/) {
    Release();
}

void CVunLvXmlImpDriver::Release() {
    m_walker.reset();
    m_current = nullptr;
    m_content = nullptr;
    m_contentPlace = CVunXmlSpool::kNowhere;
    m_root = nullptr;
    m_parse.reset();
}

const CVunXmlSpool& CVunLvXmlImpDriver::Spool() const {
    return m_parse->spool;
}

const CVunXmlElement* CVunLvXmlImpDriver::Take(CVunXmlSpool::Place place, CVunXmlTreeBuilder& tree,
                                               CVunXmlSpool::Walk* along) {
    if (place == CVunXmlSpool::kNowhere || !m_parse->spool.BuildTree(place, tree, kTakenAlone, m_parse->bare, along)) {
        return nullptr;
    }
    return tree.Root();
}

LvElement CVunLvXmlImpDriver::NextElement() {
    if (!m_walker) {
        m_walker.emplace(m_parse->spool, m_contentPlace);
    }
    m_current = nullptr;
    while (m_walker->Next()) {
        ++m_elementsVisited;
        if (const std::optional<LvElement> kind = Classify(m_walker->LocalName())) {
            m_current = Take(m_walker->Current(), m_parse->element, &*m_walker);
            if (!m_current) {
                break;
            }
            return *kind;
        }
    }
    if (!m_walker->Failed() && !m_current) {
        return LvElement::End;
    }
    // A file that cannot be walked to its end is not read whole.
    AddError(os::ErrorText(EIO));
    return LvElement::Error;
}

std::optional<LvElement> CVunLvXmlImpDriver::Classify(std::u16string_view name) {
    for (const auto& [known, kind] : kElementKinds) {
        if (name == known) {
            return kind;
        }
    }
    if (name == u"positionsliste"sv && !m_noOzMessages && GetLevel() != std::max(m_ozMask.GetPositionLevel(), 1)) {
        AddError("Das Element <positionsliste> steht auf der falschen Stufe!");
    }
    return std::nullopt;
}

// One for each enclosing element up to the nearest `lv` or `ww`; a list does not count.
int CVunLvXmlImpDriver::GetLevel() const {
    int level = 0;
    const std::span<const std::uint32_t> ancestors = m_walker->Ancestors();
    for (auto parent = ancestors.rbegin(); parent != ancestors.rend(); ++parent) {
        const std::u16string_view name = m_walker->NameOf(*parent);
        if (name != u"positionsliste"sv) {
            ++level;
        }
        if (name == u"lv"sv || name == u"ww"sv) {
            break;
        }
    }
    return level;
}

int CVunLvXmlImpDriver::GetProgress() {
    return m_elementTotal < 1 ? 0 : static_cast<int>(m_elementsVisited * 100 / m_elementTotal);
}

std::unique_ptr<CVunLvImpDriver> CreateVunXmlImpDriver(std::string_view name) {
    return std::make_unique<CVunLvXmlImpDriver>(name);
}
