/*
 * Reads the flat record list of an XMLExportData2 file from a Xerces DOM. Open loads the whole
 * file and goes over the records once to derive the OZ mask. NextElement then steps through them
 * again and leaves the current record in m_current, from which ReadGruppe or ReadPosition takes
 * its values, so each of these two needs a NextElement that has just returned its kind. ReadHeader
 * looks for its record from the root and needs only a successful Open.
 */
#include "import/lv/itwo/itwo_driver.h"

#include <chrono>

#include "base/messages.h"
#include "base/texts/texts.h"
#include "import/lv/xml/shared/dom_access.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

using xercesc::DOMElement;

// The place in this list is also the index into CzTbc of the group extension, so both must keep
// the same order and length.
constexpr std::u16string_view kTbcIds[] = {u"PLDyn(M).CZ_TBCA.DynMerkmalWert", u"PLDyn(M).CZ_TBCB.DynMerkmalWert",
                                           u"PLDyn(M).CZ_TBCC.DynMerkmalWert", u"PLDyn(M).CZ_TBCD.DynMerkmalWert",
                                           u"PLDyn(M).CZ_TBCE.DynMerkmalWert", u"PLDyn(M).CZ_TBCF.DynMerkmalWert",
                                           u"PLDyn(M).CZ_TBCG.DynMerkmalWert"};

// The most group levels a mask can carry besides its position level.
constexpr int kMaxLevels = 9;

// Xerces hands out UTF-16, while the model's texts and the messages take ANSI; names and values
// pass through here on their way out of the DOM.
chain Ansi(std::u16string_view text) {
    return chain(Utf16ToAnsi(text));
}

chain TextOf(const DOMElement& element) {
    return Ansi(VunXmlValueText(&element));
}

LvDateTime DateOf(const chain& text) {
    LvDateTime date;
    date.Parse(text);
    return date;
}

// PL.StichtagBefore names the last day before the period; without it the period starts with the month.
LvDateTime PeriodStart(const LvDateTime& dayBefore, const LvDateTime& end) {
    namespace chrono = std::chrono;
    // Only year and month of the end count here: an end on 17.05.2023 gives a start on 01.05.2023.
    // An end without a usable date leaves the start empty.
    if (dayBefore.IsEmpty()) {
        const std::optional<LvDateValue> last = end.ToOleDate();
        return last ? LvDateTime::FromOleDate({.year = last->year, .month = last->month, .day = 1}) : LvDateTime();
    }
    const std::optional<LvDateValue> before = dayBefore.ToOleDate();
    if (!before) {
        return {};
    }
    // Adding the day to sys_days carries it over the ends of months and years: 31.12.2023 becomes
    // 01.01.2024, and 28.02.2024 becomes 29.02.2024. The time of day is taken over unchanged.
    const chrono::year_month_day next{
        chrono::sys_days(chrono::year(before->year) / chrono::month(before->month) / chrono::day(before->day)) +
        chrono::days(1)};
    return LvDateTime::FromOleDate({.year = static_cast<int>(next.year()),
                                    .month = static_cast<int>(static_cast<unsigned>(next.month())),
                                    .day = static_cast<int>(static_cast<unsigned>(next.day())),
                                    .hour = before->hour,
                                    .minute = before->minute,
                                    .second = before->second});
}

// Puts the two plain texts into the nesting that GAEB DA XML uses for a description, the long text
// as detail text and the short text as outline text. Either may be empty; its enclosing elements
// are written all the same.
std::u16string DescriptionMarkup(std::u16string_view longText, std::u16string_view shortText) {
    return u"<Description><CompleteText><DetailTxt><Text>" + VunLvTextToSpanMarkup(longText) +
           u"</Text></DetailTxt><OutlineText><OutlTxt><TextOutlTxt>" + VunLvTextToSpanMarkup(shortText) +
           u"</TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description>";
}

}  // namespace

std::unique_ptr<CVunLvImpDriver> CreateITwoImpDriver(std::string_view name) {
    return std::make_unique<CVunLviTwoXmlExpData2Imp>(name);
}

// Left to themselves, the members would go in reverse order of declaration, which frees the
// handler before the parser it is installed in. Close frees the parser first.
CVunLviTwoXmlExpData2Imp::~CVunLviTwoXmlExpData2Imp() {
    Close(false);
}

// The name of the root element alone decides, and 0 means that the file is not for this driver.
// Type and version are looked at only in ReadHeader, where an unknown value gives a note and does
// not refuse the file.
int CVunLviTwoXmlExpData2Imp::Probe(const std::filesystem::path& path) {
    return !VunLvXmlRootName(path, {u"XMLExportData2"}).empty() ? GetIndex() : 0;
}

bool CVunLviTwoXmlExpData2Imp::Open(const std::filesystem::path& path, int slot, LvCodePageMode /*mode*/) {
    // Clears what an earlier file left behind, so that counts, walker and the set of elements
    // already named start afresh.
    Close(false);
    SetIndex(slot);
    SetDocumentKind(LvDocumentKind::Invoice);
    // The parser needs the platform, and the handler must be installed before the load, or
    // messages raised while loading would not reach it.
    m_platform = std::make_unique<CVunXmlPlatform>();
    m_parser = std::make_unique<CVunXmlDomParser>(*m_platform);
    m_handler = std::make_unique<CVunLvXmlParserHandler>(this);
    VunLvConfigureXmlParser(*m_parser, true);
    m_handler->Install(*m_parser);
    m_root = VunLvXmlLoad(*m_parser, path, this);
    // What Xerces hands out after a fatal error is only the first part of the file.
    if (!m_root || m_handler->HadFatalError() || !BuildOzMask()) {
        Close(false);
        return false;
    }
    return true;
}

// The order matters: the walker and the pointers into the DOM are dropped before the parser that
// loaded it, the handler outlives the parser it is installed in, and the platform goes last.
// Calling it again is harmless, since every step also works on members that are already empty.
void CVunLviTwoXmlExpData2Imp::Close(bool /*ok*/) {
    m_walker.reset();
    m_current = m_root = nullptr;
    m_visited = m_elementCount = 0;
    m_unreadNamed.clear();
    m_parser.reset();
    m_handler.reset();
    m_platform.reset();
}

// A missing mandatory child is reported but still comes back as null, so callers have to test the
// result in either case.
const DOMElement* CVunLviTwoXmlExpData2Imp::FindChild(const DOMElement& element, std::u16string_view name,
                                                      bool mandatory) {
    if (const DOMElement* child = VunXmlFindChild(element, name)) {
        return child;
    }
    if (mandatory) {
        AddError(VunResChainArgGet(Msg::ElementMissing, Ansi(name)));
    }
    return nullptr;
}

// An absent attribute gives nullopt and an empty one gives an empty text. The readers depend on
// the difference, because they pass over a Pl only when its ID is absent.
std::optional<std::u16string> CVunLviTwoXmlExpData2Imp::ReadAttribute(const DOMElement& element,
                                                                      std::u16string_view name, bool mandatory) {
    // getAttributeNode expects a zero-terminated name, which a string_view does not promise.
    const std::u16string key(name);
    if (const xercesc::DOMAttr* attribute = element.getAttributeNode(key.c_str())) {
        return std::u16string(attribute->getValue() ? attribute->getValue() : u"");
    }
    if (mandatory) {
        AddError("Das Attribut \"" + Ansi(name) + "\" zum Element <" + Ansi(element.getTagName()) + "> fehlt.");
    }
    return std::nullopt;
}

// Parses the first PL.OZ value of the record without a mask, because the mask is only being made
// from these values. A record without one gives an empty OZ, which BuildOzMask leaves out.
LvOzValue CVunLviTwoXmlExpData2Imp::ReadFmbOz(const DOMElement& record, LvOzValue::Kind kind) {
    for (const DOMElement* value = record.getFirstElementChild(); value; value = value->getNextElementSibling()) {
        if (VunXmlHasLocalName(*value, u"Pl") && ReadAttribute(*value, u"ID", false) == u"PL.OZ") {
            return LvOzValue::FromText(TextOf(*value), kind, true);
        }
    }
    return {};
}

// The file names no scheme, so the OZs make it: each level as wide as its widest text, and as many levels as the
// position read last has.
bool CVunLviTwoXmlExpData2Imp::BuildOzMask() {
    // Levels count from 1, so entry 0 stays unused and the array needs one entry more than there
    // are levels.
    std::array<std::size_t, kMaxLevels + 1> widths{};
    int levelCount = 0;
    for (const DOMElement* record = m_root->getFirstElementChild(); record; record = record->getNextElementSibling()) {
        // Counts every child of the root, not only FMB records, because NextElement also counts an
        // element before it looks at the name. The progress needs both counts to go by the same
        // rule.
        ++m_elementCount;
        if (!VunXmlHasLocalName(*record, u"FMB")) {
            continue;
        }
        const std::optional<std::u16string> id = ReadAttribute(*record, u"ID", true);
        const bool isPosition = id == u"position";
        if (!isPosition && id != u"hierarchie") {
            continue;
        }
        // The value is not used; the call's only effect is the error for a missing attribute.
        ReadAttribute(*record, u"Hierarchie", true);
        const LvOzValue oz = ReadFmbOz(*record, isPosition ? LvOzValue::Kind::Position : LvOzValue::Kind::Group);
        if (oz.IsEmpty()) {
            continue;
        }
        // Has to come before the widths are written: the array ends at level 9, and a tenth level
        // would write past it. The false makes Open fail.
        if (oz.levels > kMaxLevels) {
            ReportError("Die Ordnungszahl " + oz.formatted + " hat mehr als 9 Stufen.");
            return false;
        }
        if (isPosition) {
            levelCount = oz.levels;
        }
        for (int level = 1; level <= oz.levels; ++level) {
            widths[level] = std::max(widths[level], oz.GetLevelText(level, true).Str().size());
        }
    }
    // Group levels are written as their digit and the position level as P. With three levels of
    // widths 2, 2 and 4 the text is "1122PPPP". Group levels deeper than the last position add
    // nothing, and without any numbered position the text stays empty.
    std::string maskText;
    for (int level = 1; level < levelCount; ++level) {
        maskText.append(widths[level], static_cast<char>('0' + level));
    }
    if (levelCount > 0) {
        maskText.append(widths[levelCount], 'P');
    }
    m_mask = LvOzMask::FromMaskText(maskText);
    return true;
}

// Returns only for a group, a position or the end; everything else is passed over inside the loop.
LvElement CVunLviTwoXmlExpData2Imp::NextElement() {
    for (;;) {
        // A new walker already stands on its first element, so the first call must not step on;
        // doing so would lose that element.
        if (!m_walker) {
            m_walker.emplace(m_root, false);
        } else {
            m_walker->Next();
        }
        if (m_walker->HasEnded()) {
            return LvElement::End;
        }
        ++m_visited;
        m_current = m_walker->Get();
        if (!VunXmlHasLocalName(*m_current, u"FMB")) {
            // The head's values, which ReadHeader took.
            if (!VunXmlHasLocalName(*m_current, u"Type") && !VunXmlHasLocalName(*m_current, u"VersionNr")) {
                NameUnread(*m_current);
            }
            continue;
        }
        const std::optional<std::u16string> id = ReadAttribute(*m_current, u"ID", true);
        if (id == u"hierarchie") {
            return LvElement::Gruppe;
        }
        if (id == u"position") {
            return LvElement::Position;
        }
        // The header record passes without a message because ReadHeader fetches it by itself, and
        // a record without an ID has already been reported by ReadAttribute.
        if (id && id != u"lvKopf") {
            NameUnreadRecord(*id);
        }
    }
}

// The parent appears in the message but not in the key, so the same name below another parent is
// not reported again. Element keys start with "<" and record keys with "FMB ", which keeps the two
// apart in the shared set.
void CVunLviTwoXmlExpData2Imp::NameUnread(const DOMElement& element) {
    const auto nameOf = [](const xercesc::DOMNode* node) -> std::u16string_view {
        // In Xerces the local name is null for nodes created without namespaces; the node name
        // stands in for it then.
        const char16_t* name = !node ? u"" : node->getLocalName() ? node->getLocalName() : node->getNodeName();
        return name ? name : u"";
    };
    if (m_unreadNamed.emplace(u"<" + std::u16string(nameOf(&element))).second) {
        AddError("Das Element <" + Ansi(nameOf(&element)) + "> in <" + Ansi(nameOf(element.getParentNode())) +
                 "> wird nicht gelesen.");
    }
}

void CVunLviTwoXmlExpData2Imp::NameUnreadRecord(const std::u16string& kind) {
    if (m_unreadNamed.emplace(u"FMB " + kind).second) {
        AddError("Der Satz <FMB ID=\"" + Ansi(kind) + "\"> wird nicht gelesen.");
    }
}

void CVunLviTwoXmlExpData2Imp::NameIfUnnumbered(bool numbered) {
    if (!numbered) {
        AddError(VunResChainArgGet(Msg::ElementMissing, "Pl ID=\"PL.OZ\""));
    }
}

// The guard avoids a division by zero before a file is open or when the root has no children. With
// 50 of 200 elements visited the result is 25.
int CVunLviTwoXmlExpData2Imp::GetProgress() {
    return m_elementCount < 1 ? 0 : m_visited * 100 / m_elementCount;
}

bool CVunLviTwoXmlExpData2Imp::ReadHeader(CVunLvHeader& header) {
    SetCurrentElement(LvElement::Header);
    // Creates header.invoice, which is dereferenced below and in ReadHeaderRecord, so a failure
    // has to end the method here.
    if (!header.CreateInvoiceHeader()) {
        return false;
    }
    auto& extension = header.typeSpec.Emplace<CVunLvTypeSpeciTwoXmlExpData2_Hdr>();
    // The header gets the same mask with which ReadGruppe and ReadPosition parse their OZs.
    header.ozMask = m_mask;
    if (const DOMElement* type = FindChild(*m_root, u"Type", true); type && TextOf(*type) != "RechFmbInfo") {
        AddNote("Unbekannte Typ-Angabe: \"" + TextOf(*type) + '"');
    }
    if (const DOMElement* version = FindChild(*m_root, u"VersionNr", true); version && TextOf(*version) != "1.0") {
        AddNote("Unbekannte Versions-Nummer: \"" + TextOf(*version) + '"');
    }
    // Starts at the first FMB and then looks at all later siblings until one has the ID lvKopf, so
    // the header record need not come first. A sibling without an ID is reported on the way.
    for (const DOMElement* record = FindChild(*m_root, u"FMB", true); record;
         record = record->getNextElementSibling()) {
        if (ReadAttribute(*record, u"ID", true) == u"lvKopf") {
            ReadHeaderRecord(*record, header, extension);
            CVunLvInvoiceHeader& invoice = *header.invoice;
            // Until here periodFrom holds the day before the period. It can be converted only
            // after the whole record is read, because the end date may come after it in the file.
            invoice.periodFrom = PeriodStart(invoice.periodFrom, invoice.periodTo);
            return true;
        }
    }
    // A file without a header record is still read; the header then has little more than the mask.
    AddNote("Kopfinformationen ID=\"lvKopf\" nicht gefunden");
    return true;
}

void CVunLviTwoXmlExpData2Imp::ReadHeaderRecord(const DOMElement& record, CVunLvHeader& header,
                                                CVunLvTypeSpeciTwoXmlExpData2_Hdr& extension) {
    CVunLvInvoiceHeader& invoice = *header.invoice;
    // Leads from the ID of a value to the field that takes its text. A further plain text needs
    // only a line here; the two dates are handled apart because they have to be parsed.
    const std::pair<std::u16string_view, chain*> texts[] = {
        {u"PL.PrjName", &header.projectName},
        {u"PL.PrjBez", &header.projectLabel},
        {u"PL.LVName", &header.lvName},
        {u"PL.LVBez", &header.lvLabel},
        {u"PL.WE", &header.currency},
        {u"PL.AGDVNr", &header.clientDpNo},
        {u"PL.AGVNr", &header.clientAwardNo},
        {u"PL.AbgabeOrt", &header.bidderDpNo},
        {u"PL.AuftragsNr", &header.bidderAwardNo},
        {u"PL.G.AG.AdresseFirma1", &header.client.Name1},
        {u"PL.G.AG.AdresseAnsprechpartner", &header.client.Ansprechpartner},
        {u"PL.AZNr", &invoice.invoiceNo},
        {u"PL.G.Projekt.AdresseOrt", &extension.ProjektAdresseOrt},
        {u"PL.G.Projekt.AdresseKreisName", &extension.ProjektAdresseKreisName},
        {u"PL.G.FirmaBuero.AdresseFirma1", &extension.FirmaBueroAdresseFirma1},
        {u"PL.G.FirmaBuero.AdresseAnsprechpartner", &extension.FirmaBueroAdresseAnsprechpartner},
        {u"PL.G.FirmaBuero.AdresseRolle", &extension.FirmaBueroAdresseRolle},
        {u"PL.G.AG.AdresseRolle", &extension.AgAdresseRolle},
        {u"PL.G.Bauherrenvertreter.AdresseAnsprechpartner", &extension.BauherrenvertreterAdresseAnsprechpartner},
        {u"PL.G.Bauherrenvertreter.AdresseRolle", &extension.BauherrenvertreterAdresseRolle},
    };
    for (const DOMElement* value = record.getFirstElementChild(); value; value = value->getNextElementSibling()) {
        const std::optional<std::u16string> id =
            VunXmlHasLocalName(*value, u"Pl") ? ReadAttribute(*value, u"ID", false) : std::nullopt;
        // Only a foreign element is named as unread; a Pl without an ID is passed over silently.
        if (!id) {
            if (!VunXmlHasLocalName(*value, u"Pl")) {
                NameUnread(*value);
            }
            continue;
        }
        if (*id == u"PL.Stichtag") {
            invoice.periodTo = DateOf(TextOf(*value));
        } else if (*id == u"PL.StichtagBefore") {
            invoice.periodFrom = DateOf(TextOf(*value));
        }
        // An ID that the table does not hold passes without a message, and if an ID occurs twice
        // the later value stays.
        for (const auto& [key, target] : texts) {
            if (*id == key) {
                *target = TextOf(*value);
            }
        }
    }
}

bool CVunLviTwoXmlExpData2Imp::ReadGruppe(CVunLvGruppe& group) {
    auto& extension = group.typeSpec.Emplace<CVunLvTypeSpeciTwoXmlExpData2_Grp>();
    bool numbered = false;
    for (const DOMElement* value = m_current->getFirstElementChild(); value; value = value->getNextElementSibling()) {
        const std::optional<std::u16string> id =
            VunXmlHasLocalName(*value, u"Pl") ? ReadAttribute(*value, u"ID", false) : std::nullopt;
        if (!id) {
            if (!VunXmlHasLocalName(*value, u"Pl")) {
                NameUnread(*value);
            }
            continue;
        }
        if (*id == u"PL.OZ") {
            group.oz = LvOzValue::FromTextAndMask(TextOf(*value), m_mask);
            SetCurrentElement(LvElement::Gruppe, TextOf(*value));
            numbered = true;
        } else if (*id == u"PL.Kurztext") {
            // ConvertText works on markup, so the plain title is first wrapped as a GAEB label.
            group.title.SetMarkup(u"<LblTx>" + VunLvTextToSpanMarkup(VunXmlValueText(value)) + u"</LblTx>");
            ConvertText(group.title, LvTextContext::GroupLabel);
        }
        // The index runs from 0 to 6: a value whose ID contains CZ_TBCC lands in CzTbc[2].
        for (std::size_t letter = 0; letter < std::size(kTbcIds); ++letter) {
            if (*id == kTbcIds[letter]) {
                extension.CzTbc[letter] = TextOf(*value);
            }
        }
    }
    // A group without an OZ is reported but still handed out; ReadPosition does the same.
    NameIfUnnumbered(numbered);
    return true;
}

// The values may come in any order, so the two texts and the previous quantity are only collected
// in the loop and put to use after it.
bool CVunLviTwoXmlExpData2Imp::ReadPosition(CVunLvPosition& position) {
    std::u16string shortText;
    std::u16string longText;
    LvNumber previousQuantity;
    bool numbered = false;
    for (const DOMElement* value = m_current->getFirstElementChild(); value; value = value->getNextElementSibling()) {
        const std::optional<std::u16string> id =
            VunXmlHasLocalName(*value, u"Pl") ? ReadAttribute(*value, u"ID", false) : std::nullopt;
        if (!id) {
            if (!VunXmlHasLocalName(*value, u"Pl")) {
                NameUnread(*value);
            }
            continue;
        }
        if (*id == u"PL.OZ") {
            position.oz = LvOzValue::FromTextAndMask(TextOf(*value), m_mask);
            SetCurrentElement(LvElement::Position, TextOf(*value));
            numbered = true;
        } else if (*id == u"PL.Kurztext") {
            shortText = VunXmlValueText(value);
        } else if (*id == u"PL.Langtext") {
            // Unlike the other values, the long text sits in a child element of its own. If that
            // is missing, the error is reported and the long text stays empty.
            const DOMElement* text = FindChild(*value, u"Text", true);
            longText = text ? VunXmlValueText(text) : u"";
        } else if (*id == u"PL.Menge") {
            position.quantity = ReadNumberText(TextOf(*value), "PL.Menge");
        } else if (*id == u"PL.AltMenge") {
            previousQuantity = ReadNumberText(TextOf(*value), "PL.AltMenge");
        } else if (*id == u"PL.ME") {
            position.unit = TextOf(*value);
        } else if (*id == u"PL.EP") {
            position.unitPrice = ReadNumberText(TextOf(*value), "PL.EP");
        } else if (*id == u"PL.GB") {
            position.total = ReadNumberText(TextOf(*value), "PL.GB");
        }
    }
    NameIfUnnumbered(numbered);
    // The position gets the growth since the previous quantity: PL.Menge 120 and PL.AltMenge 80
    // give 40. Without PL.AltMenge the quantity stays as read.
    if (position.quantity.IsSet() && previousQuantity.IsSet()) {
        position.quantity = position.quantity.GetValue() - previousQuantity.GetValue();
    }
    // Short and long text share one markup, so it can be built only once both are known.
    position.description.text.SetMarkup(DescriptionMarkup(longText, shortText));
    ConvertText(position.description.text, LvTextContext::Description);
    return true;
}
