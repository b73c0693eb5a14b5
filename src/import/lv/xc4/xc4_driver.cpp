/*
 * Loads an XC4 file whole, orders its building's elements and hands them out as LV groups and
 * positions. Open parses the document, and BuildElementList walks the building once to fill
 * m_elements and m_mask; where marks or running numbers repeat, it leaves a note for the
 * estimator. Afterwards the caller asks NextElement for the kind of the next element and then
 * ReadGruppe or ReadPosition for its contents, both of which work on m_current. Groups implied by
 * gaps in the numbering go out ahead of the element that needs them. The list points into the
 * parsed document, so it is dropped before the parser.
 */
#include "import/lv/xc4/xc4_driver.h"

#include <algorithm>
#include <set>
#include <span>

#include "base/messages.h"
#include "base/texts/texts.h"
#include "import/lv/xml/shared/dom_access.h"
#include "import/lv/xml/shared/element_walker.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

using xercesc::DOMElement;

chain Ansi(std::u16string_view text) {
    return chain(Utf16ToAnsi(text));
}

// A quantity calculation as lines: <r> starts one, <vy> and </vy> bracket its result, other tags vanish.
std::u16string VymeraToText(std::u16string_view vymera) {
    // Works on tags that stand as characters in the text. A line opened by r, with the term 2*3
    // and the result 6 between vy and /vy, comes out as "#VV: 2*3 [6]".
    std::u16string text;
    for (std::size_t at = 0; at < vymera.size(); ++at) {
        if (vymera[at] != u'<') {
            text += vymera[at];
            continue;
        }
        const std::size_t end = vymera.find(u'>', at);
        const std::u16string_view tag = vymera.substr(at + 1, end == vymera.npos ? vymera.npos : end - at - 1);
        if (tag == u"r") {
            text += u"\n#VV: ";
        } else if (tag == u"vy") {
            text += u" [";
        } else if (tag == u"/vy") {
            text += u"]";
        }
        if (end == vymera.npos) {
            break;
        }
        at = end;
    }
    return text;
}

// A running number as the order of the items takes it: digits alone, with blanks around them, within 32 bits.
bool IsRunningNumber(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) {
        text.remove_suffix(1);
    }
    // Leading zeros do not count towards the length, and a lone 0 stays a number: 007 is checked
    // as 7.
    while (text.size() > 1 && text.front() == u'0') {
        text.remove_prefix(1);
    }
    // Nine digits reach 999999999, below the signed 32-bit limit of 2147483647; ten digits are
    // refused even where the value would fit.
    return !text.empty() && text.size() <= 9 &&
           std::ranges::all_of(text, [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// What the reader takes of each element: the structure's own elements wherever they stand, and the values of the
// building, its objects and construction parts, and its items.
constexpr std::u16string_view kStructure[] = {u"objekt", u"stavDil", u"polozka"};
constexpr std::u16string_view kGroupValues[] = {u"znacka", u"nazev"};
constexpr std::u16string_view kItemValues[] = {u"znacka", u"por_cislo",   u"varianta", u"nazev",
                                               u"popis",  u"specifikace", u"vymera",   u"typ_polozky",
                                               u"id_mj",  u"mnozstvi",    u"joc"};

bool HasOneOf(const DOMElement& element, std::span<const std::u16string_view> names) {
    return std::ranges::any_of(names, [&](std::u16string_view name) { return VunXmlHasLocalName(element, name); });
}

std::u16string_view NameOf(const xercesc::DOMNode& node) {
    const char16_t* name = node.getLocalName() ? node.getLocalName() : node.getNodeName();
    return name ? name : u"";
}

}  // namespace

std::unique_ptr<CVunLvImpDriver> CreateXC4ImpDriver(std::string_view name) {
    return std::make_unique<CVunLvXC4ImpDriver>(name);
}

CVunLvXC4ImpDriver::~CVunLvXC4ImpDriver() {
    Close(false);
}

int CVunLvXC4ImpDriver::Probe(const std::filesystem::path& path) {
    return !VunLvXmlRootName(path, {u"XC4"}).empty() ? GetIndex() : 0;
}

bool CVunLvXC4ImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode /*mode*/) {
    Close(false);
    SetIndex(slot);
    SetDocumentKind(LvDocumentKind::Award);
    m_platform = std::make_unique<CVunXmlPlatform>();
    m_parser = std::make_unique<CVunXmlDomParser>(*m_platform);
    m_handler = std::make_unique<CVunLvXmlParserHandler>(this);
    VunLvConfigureXmlParser(*m_parser, true);
    m_handler->Install(*m_parser);
    const DOMElement* root = VunLvXmlLoad(*m_parser, path, this);
    // What Xerces hands out after a fatal error is only the first part of the file.
    if (!root || m_handler->HadFatalError()) {
        Close(false);
        return false;
    }
    m_stavba = VunXmlFindChild(*root, u"stavba");
    // Runs after m_stavba is set, because NameIfUnread recognises the building by its address: a
    // second stavba is reported as unread. Without a building, the root's children are still named
    // before the import ends.
    for (const DOMElement* child = root->getFirstElementChild(); child; child = child->getNextElementSibling()) {
        NameIfUnread(*child);
    }
    if (!m_stavba) {
        VunMsgError(Msg::Verbatim, "In dieser Datei sind keine Leistungsverzeichnisdaten enthalten!");
        Close(false);
        return false;
    }
    if (!BuildElementList()) {
        Close(false);
        return false;
    }
    return true;
}

void CVunLvXC4ImpDriver::Close(bool /*ok*/) {
    // The elements and m_stavba point into the parsed document and go before the parser; the
    // parser goes before the handler installed on it and the platform it was built with.
    m_elements.clear();
    m_taken = 0;
    m_current = nullptr;
    m_held = false;
    m_title.clear();
    m_mask = {};
    m_stavba = nullptr;
    m_unreadNamed.clear();
    m_parser.reset();
    m_handler.reset();
    m_platform.reset();
}

std::optional<std::u16string> CVunLvXC4ImpDriver::Child(const DOMElement& element, std::u16string_view name,
                                                        bool mandatory) {
    // An element that is there but empty gives an empty text and no error; just a missing one
    // gives nothing.
    if (const DOMElement* child = VunXmlFindChild(element, name)) {
        return VunXmlValueText(child);
    }
    if (mandatory) {
        AddError(VunResChainArgGet(Msg::ElementMissing, Ansi(name)));
    }
    return std::nullopt;
}

bool CVunLvXC4ImpDriver::BuildElementList() {
    Xc4MarkPaths paths;
    std::vector<CXC4Oz> collected;
    // Marks and running numbers are the order of the LV. Where one repeats, the order of its elements is only the
    // file's, and the estimator must see which.
    std::set<chain> groupPaths;
    std::set<std::pair<chain, int>> itemNumbers;
    std::set<chain> itemMarks;
    std::vector<const DOMElement*> ancestors;  // the taken elements above the walker
    // The walker goes in document order, parents first, as Xc4MarkPaths::Build needs it.
    for (CVunXmlElementWalker walker(m_stavba, true); !walker.HasEnded(); walker.Next()) {
        const DOMElement& element = *walker.Get();
        NameIfUnread(element);
        const bool isItem = VunXmlHasLocalName(element, u"polozka");
        const bool isPart = VunXmlHasLocalName(element, u"stavDil");
        if (!isItem && !isPart && !VunXmlHasLocalName(element, u"objekt")) {
            continue;
        }
        // Counts the element itself and the structure elements above it up to the building;
        // wrappers of other names add nothing. An item in part P of object A has depth 3.
        int depth = 0;
        for (const xercesc::DOMNode* node = &element; node && node != m_stavba; node = node->getParentNode()) {
            const auto* above = static_cast<const DOMElement*>(node);
            depth += VunXmlHasLocalName(*above, u"objekt") || VunXmlHasLocalName(*above, u"stavDil") ||
                     VunXmlHasLocalName(*above, u"polozka");
        }
        // Without its mark an element still holds the path of what lies below it.
        const std::u16string mark = Child(element, u"znacka", true).value_or(u"_");
        CXC4Oz record{.constructionPart = isPart, .element = &element};
        if (isItem) {
            const std::optional<std::u16string> number = Child(element, u"por_cislo", true);
            record.sequence = VunStrToInt(Ansi(number.value_or(u"")).View());
            record.markOz = paths.Build(depth, Ansi(mark).View(), LvOzValue::Kind::Position,
                                        Ansi(Child(element, u"varianta", false).value_or(u"")).View());
            // A missing number has been reported by Child already, so this note is for one that is
            // there but malformed.
            if (number && !IsRunningNumber(*number)) {
                AddNote(chain("Die laufende Nummer (por_cislo) \"")
                        << Ansi(*number) << "\" bei " << Xc4MarkText(record.markOz)
                        << " ist keine ganze Zahl; die Position wird mit der Nummer " << record.sequence
                        << " geordnet.");
            }
            if (!itemMarks.insert(record.markOz.formatted).second) {
                AddNote(chain("Das Zeichen (znacka) ")
                        << Xc4MarkText(record.markOz) << " einer Position kommt mehrfach vor.");
            }
            // The group ends at depth - 1, whether or not the item has a variant level. Numbers
            // are compared per group path, not per group element, because the sort key also merges
            // groups of the same path.
            const LvOzValue group = record.markOz.GetParent(depth - 1);
            if (!itemNumbers.emplace(group.formatted, record.sequence).second) {
                AddNote(chain("Die laufende Nummer (por_cislo) ")
                        << record.sequence << " kommt in " << Xc4MarkText(group) << " mehrfach vor, zuletzt bei "
                        << Xc4MarkText(record.markOz) << ". Die Positionen folgen in der Reihenfolge der Datei.");
            }
        } else {
            record.markOz = paths.Build(depth, Ansi(mark).View(), LvOzValue::Kind::Group);
            if (!groupPaths.insert(record.markOz.formatted).second) {
                AddNote(chain("Das Zeichen (znacka) ")
                        << Xc4MarkText(record.markOz)
                        << " kommt mehrfach vor. Was darunter steht, wird zusammen nach laufender Nummer geordnet.");
            }
        }
        collected.push_back(std::move(record));
    }
    std::optional<Xc4Numbering> numbering = NumberXc4Elements(std::move(collected));
    if (!numbering) {
        ReportError("Die Gliederung der Datei ist tiefer als 9 Ebenen.");
        return false;
    }
    m_elements = std::move(numbering->elements);
    m_mask = numbering->mask;
    return true;
}

void CVunLvXC4ImpDriver::NameIfUnread(const DOMElement& element) {
    const auto* parent = static_cast<const DOMElement*>(element.getParentNode());
    const bool isRootChild = parent == element.getOwnerDocument()->getDocumentElement();
    const bool inGroup =
        parent == m_stavba || VunXmlHasLocalName(*parent, u"objekt") || VunXmlHasLocalName(*parent, u"stavDil");
    const bool inItem = VunXmlHasLocalName(*parent, u"polozka");
    // Below the values, such as the tags of a quantity calculation, all is read as the value's text.
    if (!isRootChild && !inGroup && !inItem) {
        return;
    }
    // Of the root's children just the building itself is read. Elsewhere the structure elements
    // count as read under any of these parents, while the values depend on the parent: popis is
    // known in an item but reported in an object.
    const bool read =
        isRootChild ? &element == m_stavba
                    : HasOneOf(element, kStructure) ||
                          HasOneOf(element, inItem ? std::span<const std::u16string_view>(kItemValues) : kGroupValues);
    if (!read && m_unreadNamed.emplace(NameOf(element)).second) {
        AddError("Das Element <" + Ansi(NameOf(element)) + "> in <" + Ansi(NameOf(*parent)) + "> wird nicht gelesen.");
    }
}

LvElement CVunLvXC4ImpDriver::NextElement() {
    if (HasPendingGroup()) {
        return LvElement::Gruppe;
    }
    // When m_held is set, an earlier call chose m_current and its implied groups have gone out, so
    // it is neither fetched nor tracked again.
    if (!std::exchange(m_held, false)) {
        if (m_taken >= m_elements.size()) {
            return LvElement::End;
        }
        m_current = &m_elements[m_taken];
        // True when groups above this number are still to be given out. If object 2 is followed by
        // part 2.0.2, no element stands for 2.0, so a group is announced first and the part waits.
        // m_taken moves on with the element itself, not with the implied groups.
        if (TrackOz(m_current->newOz)) {
            m_held = true;
            return LvElement::Gruppe;
        }
    }
    ++m_taken;
    return m_current->newOz.kind == LvOzValue::Kind::Group ? LvElement::Gruppe : LvElement::Position;
}

int CVunLvXC4ImpDriver::GetProgress() {
    // Whole percent, rounded down: 3 of 8 elements give 37. An empty list gives 0 instead of a
    // division by zero.
    return m_elements.empty() ? 0 : static_cast<int>(m_taken * 100 / m_elements.size());
}

bool CVunLvXC4ImpDriver::ReadHeader(CVunLvHeader& header) {
    SetCurrentElement(LvElement::Header);
    header.ozMask = m_mask;
    // The building has one mark and one name, which serve both the project and the LV; a missing
    // one is reported and leaves its fields empty.
    header.projectName = header.lvName = Ansi(Child(*m_stavba, u"znacka", true).value_or(u""));
    header.projectLabel = header.lvLabel = Ansi(Child(*m_stavba, u"nazev", true).value_or(u""));
    if (CVunLvUserKavroFileInfo* file = header.source.FileInfo()) {
        file->docType = LvSourceDocType::Xc4;
    }
    return true;
}

void CVunLvXC4ImpDriver::SetTitle(CVunLvGruppe& group, std::u16string_view title) {
    group.title.SetMarkup(u"<LblTx>" + VunLvTextToSpanMarkup(title) + u"</LblTx>");
    ConvertText(group.title, LvTextContext::GroupLabel);
}

bool CVunLvXC4ImpDriver::ReadGruppe(CVunLvGruppe& group) {
    if (TakePendingGroup(group)) {
        // An implied group has no XML element to read, so it borrows the title of the group read
        // last: 2.0 gets that of object 2.
        SetCurrentElement(LvElement::Gruppe, group.oz.formatted);
        SetTitle(group, m_title);
        return true;
    }
    if (!m_current) {
        return false;
    }
    group.oz = m_current->newOz;
    SetCurrentElement(LvElement::Gruppe, Xc4MarkText(m_current->markOz));
    // m_title keeps the bare name without the #OZ line, since implied groups reuse it and have no
    // marks of their own. The name is mandatory for a construction part and optional for an
    // object.
    m_title = Child(*m_current->element, u"nazev", m_current->constructionPart).value_or(u"");
    SetTitle(group, m_title + u"\n#OZ: " + AnsiToUtf16(Xc4MarkText(m_current->markOz)));
    return true;
}

bool CVunLvXC4ImpDriver::ReadPosition(CVunLvPosition& position) {
    if (!m_current) {
        return false;
    }
    const DOMElement& item = *m_current->element;
    const LvOzValue& marks = m_current->markOz;
    position.oz = m_current->newOz;
    SetCurrentElement(LvElement::Position, Xc4MarkText(marks));

    const bool hasVariant = marks.kind == LvOzValue::Kind::BelowPosition;
    // With a variant, the last level is the variant and the one before it the item's mark, so both
    // are joined, as in 5.a. Dots hidden as ~ come back below.
    chain mark = hasVariant ? marks.GetLevelText(marks.levels - 1) + '.' + marks.GetLevelText(marks.levels)
                            : marks.GetLevelText(marks.levels);
    position.description.SetDetail(&LvDescriptionDetails::stlnrText, mark.CharReplace('~', '.'));

    const std::u16string outline = Child(item, u"nazev", true).value_or(u"");
    std::u16string text = Child(item, u"popis", false).value_or(u"");
    // A blank line parts the description from the specification, unless the description is empty.
    if (const std::u16string details = Child(item, u"specifikace", false).value_or(u""); !details.empty()) {
        text += (text.empty() ? u"" : u"\n\n") + details;
    }
    // Read with getTextContent rather than Child, whose text would end at the first child element
    // of the calculation.
    if (const DOMElement* vymera = VunXmlFindChild(item, u"vymera")) {
        text += VymeraToText(vymera->getTextContent() ? vymera->getTextContent() : u"");
    }
    // The position carries the new OZ, so the file's own marks, running number and item type go
    // along as tagged lines at the end of the text.
    text += u"\n#OZ: " + AnsiToUtf16(Xc4MarkText(marks));
    text += u"\n#LOZ: " + AnsiToUtf16(std::to_string(m_current->sequence));
    if (const std::u16string type = Child(item, u"typ_polozky", false).value_or(u""); !type.empty()) {
        text += u"\n#POSTYP: " + type;
    }
    position.description.text.SetMarkup(u"<Description><CompleteText><DetailTxt><Text>" + VunLvTextToSpanMarkup(text) +
                                        u"</Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt>" +
                                        VunLvTextToSpanMarkup(outline) +
                                        u"</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>");
    ConvertText(position.description.text, LvTextContext::Description);

    position.unit = Ansi(Child(item, u"id_mj", true).value_or(u""));
    position.quantity = ReadNumberText(Ansi(Child(item, u"mnozstvi", true).value_or(u"")), "mnozstvi");
    position.unitPrice = ReadNumberText(Ansi(Child(item, u"joc", true).value_or(u"")), "joc");
    return true;
}
