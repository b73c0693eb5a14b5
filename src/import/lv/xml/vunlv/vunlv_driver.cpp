#include "import/lv/xml/vunlv/vunlv_driver.h"

#include <algorithm>

#include "base/messages.h"
#include "base/system/proc.h"
#include "base/texts/common_texts.h"
#include "framework/xml/tree/xml_root.h"
#include "import/lv/xml/vunlv/vunlv_plain_read.h"
#include "import/lv/xml/vunlv/vunlv_xerces.h"
#include "lvmodel/driver/import_slots.h"
#include "lvmodel/driver/xml_encoding.h"
#include "lvmodel/gaeb_values.h"
#include "lvmodel/vunlv_words.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/paths.h"

using namespace std::string_view_literals;

namespace {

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

}  // namespace

const VunLvXercesModule* VunLvXerces() {
    static const VunLvXercesModule* const module = [] {
        auto* const get = VunProcLoadFunction<decltype(KavroVunXmlXerces)>(os::LibraryFolder() / "KavroVunXmlXerces.so",
                                                                           "KavroVunXmlXerces");
        return get ? get() : nullptr;
    }();
    return module;
}

int VunLvReadChecked(const std::filesystem::path& path, CVunXmlEventSink& sink) {
    const VunLvXercesModule* const xerces = VunLvXerces();
    return xerces ? xerces->readChecked(path, sink) : -1;
}

// One parse. Xerces, loaded and started only for a file that the plain reader leaves to it, stays initialised for as
// long as its document is read.
struct CVunLvXmlImpDriver::Parse {
    explicit Parse(CVunLvDriver* driver) : driver(driver) {}

    // Null where the module cannot be loaded.
    CVunLvXercesParse* Xerces() {
        if (!xerces) {
            if (const VunLvXercesModule* const module = VunLvXerces()) {
                xerces.reset(module->createParse(driver));
            }
        }
        return xerces.get();
    }
    bool HadFatalError() const { return xerces && xerces->HadFatalError(); }

    CVunLvDriver* driver;
    std::unique_ptr<CVunLvXercesParse> xerces;
    CVunXmlSpool spool{kVunLvFormatOnly};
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
    CVunLvXercesParse* const xerces = parse.Xerces();
    const std::optional<CVunLvXercesParse::Root> root = xerces ? xerces->ReadRoot(path) : std::nullopt;
    if (!root) {
        return std::nullopt;
    }
    if (hasDoctype) {
        *hasDoctype = root->hasDoctype;
    }
    return root->localName;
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
        CVunLvXercesParse* const xerces = m_parse->Xerces();
        loaded = xerces && xerces->Read(path, checked, m_parse->spool);
    }
    Parse& parse = *m_parse;
    if (loaded && !parse.HadFatalError()) {
        if (!parse.spool.Finish()) {
            VunMsgError(LvGaebMsg::CannotLoad, path, chain(os::ErrorText(parse.spool.Error())));
            Release();
            return false;
        }
        m_root = Take(parse.spool.Root(), parse.root);
    }
    // What precedes a fatal error is not the file.
    if (!m_root || parse.HadFatalError()) {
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
        const chain unloaded = m_parse->xerces ? m_parse->xerces->DescribeUnloaded() : chain();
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

bool CVunLvXmlImpDriver::TakenWhole() const {
    return m_parse->bare.empty();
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
            // What the tree holds whole has nothing more for the walk.
            if (TakenWhole()) {
                m_elementsVisited += m_walker->SkipContent();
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
