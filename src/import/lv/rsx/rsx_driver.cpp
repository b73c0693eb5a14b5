/*
 * Loads an RSX file as a Xerces DOM and walks the elements of its container, returning groups,
 * positions and sub-descriptions by their element names. The root selects the name table m_names,
 * so classifying elements requires a successful Open. FindChild and the Read methods fetch single
 * values and record what was looked up. Unread elements are reported once per name: in the
 * container by NextElement through IsReadChild, outside it by NameUnreadInHead from the recorded
 * lookups.
 */
#include "import/lv/rsx/rsx_driver.h"

#include <algorithm>
#include <span>

#include "base/messages.h"
#include "base/texts/texts.h"
#include "import/lv/xml/shared/dom_access.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

using xercesc::DOMElement;

constexpr std::u16string_view kSubDescription = u"dl22.bpost.6cijfer.volg";

// The groups whose number element is the same for both roots.
constexpr std::pair<std::u16string_view, std::u16string_view> kGroups[] = {
    {u"dl22.bpost.tussenhoofd", u"dl22.bpost.tussenhoofdnr"},
    {u"dl22.staart.1cijfer", u"dl22.staart.nr1"},
    {u"dl22.staart.tussenhfd.ek", u"dl22.staart.tussenhoofdnr.ek"},
    {u"dl22.staart.2cijfer.uk", u"dl22.staart.nr2.uk"},
    {u"dl22.staart.2cijfer.ak", u"dl22.staart.nr2.ak"},
    {u"dl22.staart.2cijfer.wr", u"dl22.staart.nr2.wr"},
    {u"dl22.staart.2cijfer.stelpost", u"dl22.staart.nr2.stelpost"},
    {u"dl22.staart.tussenhfd.stelpost", u"dl22.staart.tussenhoofdnr.stelpost"},
    {u"dl22.staart.2cijfer.bijdrage", u"dl22.staart.nr2.bijdrage"},
    {u"dl22.staart.tussenhfd.bijdrage", u"dl22.staart.tussenhoofdnr.bijdrage"},
    {u"dl22.staart.2cijfer.overig", u"dl22.staart.nr2.overig"},
    {u"dl22.staart.tussenhfd.overig", u"dl22.staart.tussenhoofdnr.overig"},
};

// The order in each entry is element, number, unit, quantity. These names serve both roots;
// PositionNames takes the ones that depend on the root from m_names.
constexpr RsxPositionNames kPositions[] = {
    {u"dl22.staart.6cijfer.0.ek", u"dl22.staart.nr6.0.ek", u"dl22.staart.eenheid", u"dl22.staart.hoev.res.verpl"},
    {u"dl22.staart.6cijfer.ek.ovr", u"dl22.staart.nr6.ek.ovr", u"dl22.staart.eenheid", u"dl22.staart.hoev.res.verpl"},
    {u"dl22.staart.6cijfer.ek.tot", u"dl22.staart.nr6.ek.tot", u"dl22.staart.eenheid", u"dl22.staart.hoev.res.verpl"},
    {u"dl22.staart.6cijfer.volg.ek", u"dl22.staart.nr6.volg.ek", u"dl22.eenheid.res.verpl", u"dl22.hoev.ter.inl"},
    {u"dl22.staart.6cijfer.0", u"dl22.staart.nr6", u"dl22.staart.eenheid", u"dl22.staart.hoev.res.verpl"},
    {u"dl22.staart.6cijfer.0.stelpost", u"dl22.staart.nr6.0.stelpost", u"dl22.staart.eenheid",
     u"dl22.staart.hoev.res.verpl.stelpost"},
    {u"dl22.staart.6cijfer.volg.stelpost", u"dl22.staart.nr6.volg.stelpost", u"dl22.eenheid.res.verpl",
     u"dl22.hoev.ter.inl"},
    {u"dl22.staart.6cijfer.volg.overig", u"dl22.staart.nr6.volg.overig", u"dl22.eenheid.res.verpl",
     u"dl22.hoev.ter.inl"},
};

chain Ansi(std::u16string_view text) {
    return chain(Utf16ToAnsi(text));
}

bool HasOneOf(const DOMElement& element, std::span<const std::u16string_view> names) {
    return std::ranges::any_of(names, [&](std::u16string_view name) { return VunXmlHasLocalName(element, name); });
}

}  // namespace

std::unique_ptr<CVunLvImpDriver> CreateRSXImpDriver(std::string_view name) {
    return std::make_unique<CVunLvRSXImpDriver>(name);
}

CVunLvRSXImpDriver::~CVunLvRSXImpDriver() {
    Close(false);
}

// Looks only at the root name and returns 0 if it is neither of the two known ones.
int CVunLvRSXImpDriver::Probe(const std::filesystem::path& path) {
    return VunLvXmlRootName(path, {kRsxBestek.root, kRsxFrameworkAgreement.root}).empty() ? 0 : GetIndex();
}

// Closes a file still open, then builds platform, parser and handler in that order, as each parser
// needs the platform first. Every failure goes through Close, so no half-open state remains.
bool CVunLvRSXImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode /*mode*/) {
    Close(false);
    SetIndex(slot);
    SetDocumentKind(LvDocumentKind::Award);
    m_platform = std::make_unique<CVunXmlPlatform>();
    m_parser = std::make_unique<CVunXmlDomParser>(*m_platform);
    m_handler = std::make_unique<CVunLvXmlParserHandler>(this);
    VunLvConfigureXmlParser(*m_parser, true);
    m_handler->Install(*m_parser);
    m_root = VunLvXmlLoad(*m_parser, path, this);
    // What Xerces hands out after a fatal error is only the first part of the file.
    if (!m_root || m_handler->HadFatalError()) {
        Close(false);
        return false;
    }
    // The root is tested here as well, since Open does not rely on an earlier Probe; the rest of
    // the driver needs m_names to be set.
    if (VunXmlHasLocalName(*m_root, kRsxFrameworkAgreement.root)) {
        m_names = &kRsxFrameworkAgreement;
    } else if (VunXmlHasLocalName(*m_root, kRsxBestek.root)) {
        m_names = &kRsxBestek;
    } else {
        ReportError("Die Datei ist keine RSX-Datei.");
        Close(false);
        return false;
    }
    // FindChild accepts a null element, so the two lookups can be nested. If the outer element is
    // missing, both names are reported as missing.
    m_container = FindChild(FindChild(m_root, m_names->part2, true), m_names->container, true);
    if (!m_container) {
        Close(false);
        return false;
    }
    // Counts with the same kind of walk that NextElement makes, so that m_visited ends at this
    // total.
    for (CVunXmlElementWalker walker(m_container, true); !walker.HasEnded(); walker.Next()) {
        ++m_elementCount;
    }
    return true;
}

// Can be called repeatedly, also with nothing open. The walker, the element pointers and the sets
// of pointers refer to the parser's document and go first; then the parser, the handler installed
// in it, and last the platform it was built on.
void CVunLvRSXImpDriver::Close(bool /*ok*/) {
    m_walker.reset();
    m_current = m_container = m_root = nullptr;
    m_elementCount = m_visited = 0;
    m_paragraphPrefix.Empty();
    m_versionCode.Empty();
    m_tabStops.clear();
    m_unreadNamed.clear();
    m_taken.clear();
    m_lookedInto.clear();
    m_parser.reset();
    m_handler.reset();
    m_platform.reset();
}

// Null means that the element is no position. The result points into the name tables, so the
// caller does not own it.
const RsxPositionNames* CVunLvRSXImpDriver::PositionNames(const DOMElement& element) const {
    for (const RsxPositionNames* names :
         {&m_names->a, &m_names->c, &m_names->g, &m_names->h, &m_names->i, &m_names->m, &m_names->n}) {
        if (VunXmlHasLocalName(element, names->element)) {
            return names;
        }
    }
    for (const RsxPositionNames& names : kPositions) {
        if (VunXmlHasLocalName(element, names.element)) {
            return &names;
        }
    }
    return nullptr;
}

// An empty result means that the element is no group; NextElement and IsReadChild use it as that
// test, so each group in the table needs a number name.
std::u16string_view CVunLvRSXImpDriver::GroupNumberName(const DOMElement& element) const {
    if (VunXmlHasLocalName(element, m_names->groupG3)) {
        return m_names->numberG3;
    }
    for (const auto& [group, number] : kGroups) {
        if (VunXmlHasLocalName(element, group)) {
            return number;
        }
    }
    return {};
}

// The walk also enters the elements it has returned. After a position, the next turn may visit its
// number element: that is neither group, position nor sub-description, IsReadChild knows it, and
// the loop goes on without a message. An unknown child is reported and passed over.
LvElement CVunLvRSXImpDriver::NextElement() {
    for (;;) {
        if (!m_walker) {
            m_walker.emplace(m_container, true);
        } else {
            m_walker->Next();
        }
        if (m_walker->HasEnded()) {
            return LvElement::End;
        }
        ++m_visited;
        m_current = m_walker->Get();
        if (!GroupNumberName(*m_current).empty()) {
            return LvElement::Gruppe;
        }
        if (PositionNames(*m_current)) {
            return LvElement::Position;
        }
        if (VunXmlHasLocalName(*m_current, kSubDescription)) {
            return LvElement::UB;
        }
        const auto* parent = static_cast<const DOMElement*>(m_current->getParentNode());
        if (!IsReadChild(*parent, *m_current)) {
            NameUnread(*m_current);
        }
    }
}

// The parent decides which names are expected: the container, a group, a position and a
// sub-description each have their own list. A name added to the reading code must be added here
// too, or it is reported as unread.
bool CVunLvRSXImpDriver::IsReadChild(const DOMElement& parent, const DOMElement& child) const {
    static constexpr std::u16string_view kSectionChildren[] = {u"dlx.paragraafvoorloopnr", u"dlx.deel.naam",
                                                               u"dlx.paragraaf", u"dl22.verkl.compleet"};
    static constexpr std::u16string_view kDescriptionChildren[] = {u"hoofdcode.hoofdtekst", u"romptekst",
                                                                   u"hoofdcode.tekstblok", u"deficode"};
    if (&parent == m_container) {
        return HasOneOf(child, kSectionChildren);
    }
    if (const std::u16string_view number = GroupNumberName(parent); !number.empty()) {
        const std::u16string_view names[] = {number, u"romptekst", u"dl22.tussenhfd.tekst"};
        return HasOneOf(child, names);
    }
    if (const RsxPositionNames* position = PositionNames(parent)) {
        const std::u16string_view names[] = {position->number, position->unit, position->quantity};
        return HasOneOf(child, names) || HasOneOf(child, kDescriptionChildren);
    }
    if (VunXmlHasLocalName(parent, kSubDescription)) {
        static constexpr std::u16string_view kNames[] = {u"dl22.bpost.nr6.volg", u"dl22.eenheid.res.verpl",
                                                         u"dl22.hoev.ter.inl"};
        return HasOneOf(child, kNames) || HasOneOf(child, kDescriptionChildren);
    }
    // Deeper down, the element belongs to one that is read as a whole.
    return true;
}

// Names the direct child elements of a text, one level deep.
void CVunLvRSXImpDriver::NameElementsIn(const DOMElement& text) {
    for (const DOMElement* child = text.getFirstElementChild(); child; child = child->getNextElementSibling()) {
        NameUnread(*child, true);
    }
}

// A name is reported only at its first occurrence, even if it turns up later under another parent:
// the set holds names, not places, and serves all checks of the file.
void CVunLvRSXImpDriver::NameUnread(const DOMElement& element, bool inText) {
    const auto nameOf = [](const xercesc::DOMNode* node) -> std::u16string_view {
        // In Xerces, a node made without namespaces has no local name, so its node name is used
        // instead; a null node gives an empty name.
        const char16_t* local = node && node->getLocalName() ? node->getLocalName() : node ? node->getNodeName() : u"";
        return local ? local : u"";
    };
    const std::u16string_view name = nameOf(&element);
    if (m_unreadNamed.emplace(name).second) {
        AddError("Das Element <" + Ansi(name) + (inText ? "> im Text <" : "> in <") +
                 Ansi(nameOf(element.getParentNode())) + "> wird nicht gelesen.");
    }
}

// The parent is noted even if the child is missing, since the search in it took place.
// NameUnreadInHead relies on both sets.
void CVunLvRSXImpDriver::Take(const DOMElement* element, const DOMElement* parent) {
    m_lookedInto.insert(parent);
    if (element) {
        m_taken.insert(element);
    }
}

// Judges by the lookups made so far, so it belongs after the last one in the head. A child never
// taken is reported without its contents; one that was taken is entered only if something was
// looked up in it.
void CVunLvRSXImpDriver::NameUnreadInHead(const DOMElement& parent) {
    for (const DOMElement* child = parent.getFirstElementChild(); child; child = child->getNextElementSibling()) {
        // The container is left out because NextElement checks its elements during the walk.
        if (child == m_container) {
            continue;
        }
        if (!m_taken.contains(child)) {
            NameUnread(*child);
        } else if (m_lookedInto.contains(child)) {
            NameUnreadInHead(*child);
        }
    }
}

// In percent of the elements walked, nested ones included: 30 of 120 give 25. With nothing counted
// the result is 0.
int CVunLvRSXImpDriver::GetProgress() {
    return m_elementCount < 1 ? 0 : m_visited * 100 / m_elementCount;
}

// A null element counts as a missing child, which is reported if mandatory. Only a real element is
// recorded as looked into.
const DOMElement* CVunLvRSXImpDriver::FindChild(const DOMElement* element, std::u16string_view name, bool mandatory) {
    const DOMElement* child = element ? VunXmlFindChild(*element, name) : nullptr;
    if (element) {
        Take(child, element);
    }
    if (!child && mandatory) {
        AddError(VunResChainArgGet(Msg::ElementMissing, Ansi(name)));
    }
    return child;
}

// The result tells a missing element from an empty one, as the text is empty in both cases.
// Elements inside the text are reported as unread.
bool CVunLvRSXImpDriver::ReadText(const DOMElement* element, std::u16string_view name, bool mandatory, chain& text) {
    text.Empty();
    const DOMElement* child = FindChild(element, name, mandatory);
    if (child) {
        text = Ansi(VunXmlValueText(child));
        NameElementsIn(*child);
    }
    return child != nullptr;
}

chain CVunLvRSXImpDriver::ReadText(const DOMElement* element, std::u16string_view name, bool mandatory) {
    chain text;
    ReadText(element, name, mandatory, text);
    return text;
}

LvNumber CVunLvRSXImpDriver::ReadNumber(const DOMElement* element, std::u16string_view name, bool mandatory) {
    return ReadNumberText(ReadText(element, name, mandatory), Ansi(name));
}

// A missing attribute gives nullopt, one that is present but empty an empty text.
std::optional<chain> CVunLvRSXImpDriver::ReadAttribute(const DOMElement* element, std::u16string_view name,
                                                       bool mandatory) {
    // Xerces expects a terminated string, which a string_view does not guarantee, hence the copy.
    const std::u16string key(name);
    const xercesc::DOMAttr* attribute = element ? element->getAttributeNode(key.c_str()) : nullptr;
    if (!attribute) {
        if (mandatory) {
            AddError("Das Attribut " + Ansi(name) + " fehlt.");
        }
        return std::nullopt;
    }
    return Ansi(attribute->getValue() ? attribute->getValue() : u"");
}
