// The readers of the header and of the elements that NextElement hands out.
#include <algorithm>
#include <array>

#include "import/lv/xml/vunlv/vunlv_driver.h"
#include "lvmodel/memory_guard.h"
#include "platform/os/code_page.h"

using namespace std::string_view_literals;

namespace {

// Bounds the share names in the list header and the share prices of positions and
// sub-descriptions. kShareNames needs a name for each number up to this one, because the loops
// index it with n - 1.
constexpr int kMostShares = 6;
// The levels that a derived mask can hold: eight group levels, the position and the index.
constexpr int kMostLevels = 9;
// Trade documents carry no mask of their own here, so this one stands in: positions only, with no
// group levels and no index. ReadMaterialPosition splits its running numbers by it.
constexpr std::string_view kMaterialMask = "PPPPPP";
constexpr std::u16string_view kShareNames[kMostShares] = {u"ep_anteil1", u"ep_anteil2", u"ep_anteil3",
                                                          u"ep_anteil4", u"ep_anteil5", u"ep_anteil6"};

std::u16string_view LocalName(const CVunXmlElement& element) {
    return element.LocalOrQualifiedName();
}

struct KennungEntry {
    std::string_view tag;
    std::string_view program;
};

// The index of a row is cast to Kennung in ReadKennung, so the rows must stay in the order of that
// enum. A row put in front of others would shift the meaning of all that follow.
constexpr KennungEntry kKennungen[] = {
    {"VUN-Kavro XML", "VUN-Kavro XML"},
    {"HAGEBAU", "hagebau"},
    {"123erfasst", "123erfasst"},
    {"Excel2Kavro", "Excel2Kavro"},
};

struct SourceType {
    std::string_view name;
    LvSourceDocType type;
};

// The value ANDERE has no row on purpose: ReadSource accepts it without a message and stores
// Unknown for it.
const SourceType kSourceTypes[] = {
    {"GAEB90", LvSourceDocType::Gaeb90},
    {"GAEB2000", LvSourceDocType::Gaeb2000},
    {"GAEB_DA_XML", LvSourceDocType::GaebDaXml},
    {"ÖNORM A2063"_ansi, LvSourceDocType::OenormA2063},
    {"ÖNORM B2063"_ansi, LvSourceDocType::OenormB2063},
    {"SIA451", LvSourceDocType::Sia451},
};

}  // namespace

// Decides first of all which program wrote the file, because the result also sets how lenient the
// rest of the import is. An unknown kennung is reported and ends the reading of the header; the
// match is exact, so "Hagebau" does not pass for "HAGEBAU".
bool CVunLvXmlImpDriver::ReadKennung(CVunLvHeader& header) {
    // Reset before anything can fail, so that the leniency granted to an Excel file does not carry
    // over to the next header read with the same driver.
    m_noMissingMessages = m_noOzMessages = m_fillGroupLevels = false;
    const chain kennung = ReadText(m_root, u"kennung", true);
    const auto* found = std::ranges::find(kKennungen, kennung.View(), &KennungEntry::tag);
    if (found == std::end(kKennungen)) {
        AddError("unbekannte Kennung \"" + kennung + "\" im Element <kennung>");
        return false;
    }
    // The distance from the start of the table is the enum value: a hit in the second row gives 1.
    m_kennung = static_cast<Kennung>(found - std::begin(kKennungen));
    header.source.format = chain(found->program);
    if (m_kennung == Kennung::Excel) {
        m_noMissingMessages = m_noOzMessages = m_fillGroupLevels = true;
    }
    return true;
}

// Two things can go wrong: memory runs out, or ReadHeaderParts refuses the file. The guard reports
// the first and ok the second; ok starts as false, and it must be tested after the guard has run
// the lambda that sets it.
bool CVunLvXmlImpDriver::ReadHeader(CVunLvHeader& header) {
    bool ok = false;
    return UnlessOutOfMemory([&] { ok = ReadHeaderParts(header); }) && ok;
}

// Reads the parts common to both kinds of content from the root, then branches on m_contentKind.
// Both branches leave m_ozMask set, which the elements read later depend on, so the header has to
// come before them.
bool CVunLvXmlImpDriver::ReadHeaderParts(CVunLvHeader& header) {
    if (!ReadKennung(header)) {
        return false;
    }
    header.source.program = ReadText(m_root, u"progsystem", true);
    header.source.version = ReadText(m_root, u"progmodul");
    header.source.created = ReadDate(m_root, u"erstellt_am", true, true);
    // Must follow the reads of progsystem and erstellt_am above: where the file names a source,
    // the source's program and date replace those of the file itself, while the version stays.
    ReadSource(header);
    ReadProject(header);
    // The element may occur several times; each one becomes an entry of its own, in the order of
    // the file.
    for (CVunXmlChildIter children(m_root); children.IsValid(); children.Next()) {
        if (LocalName(*children.Get()) == u"vorbemerkung"sv) {
            LvText text;
            ReadFormattedText(children.Get(), text, LvTextContext::AddText, 3);
            header.preliminaryRemarks.push_back(std::move(text));
        }
    }
    header.dp = ReadInt(m_content, u"dp", true);
    if (m_contentKind == Content::Lv) {
        ReadLvInfo(header);
        return true;
    }
    // ReadWwInfo dereferences header.order without a test, so the order header has to exist before
    // it is called.
    if (!header.CreateOrderHeader()) {
        return false;
    }
    ReadWwInfo(header);
    m_ozMask = header.ozMask = LvOzMask::FromMaskText(kMaterialMask);
    // ReadMaterialPosition increments before use, so the first item of each document gets the
    // number 1.
    m_materialCounter = 0;
    return true;
}

// Optional part: without a quelle element the header keeps what was read from the root. With one,
// created and program are overwritten, even if file information is not kept.
void CVunLvXmlImpDriver::ReadSource(CVunLvHeader& header) {
    const Element* source = FindChild(m_root, u"quelle");
    if (!source) {
        return;
    }
    // The file and its type have a place only where the receiver keeps file information.
    CVunLvUserKavroFileInfo* info = header.source.FileInfo();
    if (info) {
        info->sourcePath = ReadText(source, u"datei");
    }
    header.source.created = ReadDate(source, u"erstellt_am", true, true);
    if (info) {
        const chain type = ReadText(source, u"typ");
        const auto* found = std::ranges::find(kSourceTypes, type.View(), &SourceType::name);
        info->docType = found != std::end(kSourceTypes) ? found->type : LvSourceDocType::Unknown;
        // An empty type and ANDERE both end as Unknown in silence. Any other text without a row,
        // say "GAEB85", also ends as Unknown but is reported, and the import goes on.
        if (!type.IsEmpty() && found == std::end(kSourceTypes) && type != "ANDERE") {
            AddError("unbekannter Typ der Quelle \"" + type + "\" im Element <quelle>/<typ>");
        }
    }
    header.source.program = ReadText(source, u"progsystem");
    header.source.driver = GetIndex();
}

void CVunLvXmlImpDriver::ReadProject(CVunLvHeader& header) {
    const Element* project = FindChild(m_root, u"projekt", true);
    header.projectName = ReadText(project, u"name");
    header.projectLabel = ReadText(project, u"bezeichnung");
    ReadFormattedText(FindChild(project, u"beschreibung"), header.projectDescription, LvTextContext::ProjectDescription,
                      2);
    header.currency = ReadText(project, u"waehrung");
    header.openingDate = ReadDate(project, u"eroeffnungstermin", true, true);
    header.client = ReadAddress(project, u"auftraggeber");
    header.clientDpNo = ReadText(project, u"auftraggeber_dvnr");
    header.clientAwardNo = ReadText(project, u"auftraggeber_vergabenr");
    header.contractNo = ReadText(project, u"auftragsnr");
    header.constructionStart = ReadDate(project, u"baubeginn", true, false);
    header.constructionEnd = ReadDate(project, u"bauende", true, false);
    header.site = ReadAddress(project, u"baustelle");
}

// Reads the data of a bill of quantities and settles the mask by which item numbers are split. The
// mask comes from the file if it has one, and is otherwise worked out from the numbers in the
// content by DeriveOzMask.
void CVunLvXmlImpDriver::ReadLvInfo(CVunLvHeader& header) {
    const Element* info = FindChild(m_content, u"lvinfo", true);
    header.lvName = ReadText(info, u"lvname", true);
    header.lvLabel = ReadText(info, u"lvbezeichnung", true);
    header.lvDate = ReadDate(info, u"lvdatum", true, false);
    const Element* mask = FindChild(info, u"ozmaske");
    // The gaeb90 element is demanded only where ozmaske exists. If ozmaske itself is absent, the
    // message about the missing mask further down covers it, and one message is enough.
    const Element* gaeb90 = FindChild(mask, u"gaeb90", mask != nullptr);
    if (gaeb90) {
        header.ozMask = LvOzMask::FromMaskText(Utf16ToAnsi(VunXmlGetText(gaeb90)));
        if (header.ozMask.IsEmpty()) {
            AddError("Die OZ-Maske im Element <gaeb90> ist unzulässig."_ansi);
        }
    }
    header.upShareCount = ReadInt(info, u"anz_epanteile");
    // The count only switches the reading of names on; it does not limit it. With a count of 2 and
    // a name for share 3, three lines are still written.
    if (header.upShareCount >= 1) {
        // A share without a name keeps its line, so that the names after it keep their numbers.
        std::array<std::optional<chain>, kMostShares> names;
        for (int n = 1; n <= kMostShares; ++n) {
            if (const Element* name = FindChild(info, u"bez_epanteil" + AnsiToUtf16(std::to_string(n)))) {
                names[n - 1] = chain(Utf16ToAnsi(VunXmlGetText(name)));
            }
        }
        // Searching from the back finds the last share that has a name, and base() of that reverse
        // iterator points just behind it. With names for 1 and 3 the text is "A", an empty line
        // and "C"; shares 4 to 6 add nothing. With no names at all, base() equals begin() and
        // nothing is written.
        const auto last = std::find_if(names.rbegin(), names.rend(), [](const auto& name) { return name.has_value(); });
        for (auto name = names.begin(); name != last.base(); ++name) {
            header.upShareNames << name->value_or(chain()) << '\n';
        }
    }
    header.timeUnit = ReadText(info, u"zeiteinheit");
    header.sums = ReadSums(info, u"summen");
    // Tests for the element, not for a usable mask: a gaeb90 text that yields an empty mask has
    // been reported above and is not replaced by a derived one.
    if (!gaeb90) {
        OzError("Die OZ-Maske fehlt.");
        header.ozMask = DeriveOzMask();
    }
    m_ozMask = header.ozMask;
}

// Fills the order header, which the caller must have created. The VAT rate is the exception: it
// goes to the header's sums, not to the order.
void CVunLvXmlImpDriver::ReadWwInfo(CVunLvHeader& header) {
    const Element* info = FindChild(m_content, u"wwinfo", true);
    CVunLvOrderHeader& order = *header.order;
    order.inquiryKind = ReadText(info, u"anfrageart");
    order.inquiryNo = ReadText(info, u"anfrage_nr");
    order.offerNo = ReadText(info, u"angebots_nr");
    order.tenderDate = ReadDate(info, u"submissionstermin", true, false);
    order.deliveryKind = ReadText(info, u"lieferart");
    order.deliveryWeek = ReadInt(info, u"lieferwoche");
    order.deliveryDate = ReadDate(info, u"liefertermin", true, true);
    order.fixedPriceDate = ReadDate(info, u"preisbindung", true, false);
    order.shipping = ReadText(info, u"versandart");
    header.sums.mwst = ReadNumber(info, u"mwst");
    order.customer.address = ReadAddress(info, u"kunde");
    order.customer.number = ReadText(info, u"kunden_nr");
    order.supplier.address = ReadAddress(info, u"lieferant");
    order.supplier.number = ReadText(info, u"lieferanten_nr");
    order.deliveryPlace.address = ReadAddress(info, u"lieferort");
}

// Walks the whole content once before the elements are handed out, and notes the widest text at
// each level and the depth of the groups. Levels up to that depth become digits, the next one P
// and the one after it I. If groups have parts of widths 2 and 2, and positions parts of 2, 2 and
// 4, the mask is "1122PPPP"; the index has width 0 and adds nothing.
LvOzMask CVunLvXmlImpDriver::DeriveOzMask() {
    // Levels count from 1, so slot 0 stays unused and the extra slot makes widths[kMostLevels]
    // valid.
    std::array<int, kMostLevels + 1> widths{};
    int groupDepth = 0;
    bool tooDeep = false;
    CVunXmlTreeBuilder tree;
    for (CVunXmlSpool::Walk walker(Spool(), m_contentPlace); walker.Next();) {
        const std::u16string_view name = walker.LocalName();
        const bool isGroup = name == u"gruppe"sv;
        if (!isGroup && name != u"position"sv && name != u"zuschlagsposition"sv) {
            continue;
        }
        const Element* element = Take(walker.Current(), tree, &walker);
        // An element that was taken whole has its content skipped. Otherwise the walk goes on into
        // it, which is how groups and positions inside a group are reached.
        if (element && TakenWhole()) {
            walker.SkipContent();
        }
        const Element* oz = FindChild(element, u"oz");
        const chain text = ReadText(oz, u"formatiert");
        const LvOzValue split =
            LvOzValue::FromText(text, isGroup ? LvOzValue::Kind::Group : LvOzValue::Kind::Position, false);
        // A group must leave room for a position and an index below it, so it may have at most
        // seven levels, while a position may use all nine. Numbers beyond that are left out of the
        // widths, which also keeps the index into the array in range.
        if (split.levels > kMostLevels || (isGroup && split.levels + 2 > kMostLevels)) {
            // Only noted here, so that a file with many such numbers gets a single message after
            // the walk.
            tooDeep = true;
            continue;
        }
        if (isGroup) {
            groupDepth = std::max(groupDepth, split.levels);
        }
        for (int level = 1; level <= split.levels; ++level) {
            const chain part = split.GetLevelText(level);
            widths[level] = std::max(widths[level], part.Len());
            // A part that is empty or holds only underscores and blanks marks a group level that
            // the position leaves out. In "01.__.0010" the second part is blank, so the groups go
            // at least two levels deep, even if no group in the file does.
            if (part.View().find_first_not_of("_ ") == std::string_view::npos) {
                groupDepth = std::max(groupDepth, level);
            }
        }
    }
    if (tooDeep) {
        AddError("Die Ordnungszahlen haben mehr Stufen, als eine OZ-Maske fassen kann.");
    }
    // Groups alone cannot exceed seven levels, but a blank part at level 8 or 9 of a position can
    // push the depth there. The cap keeps groupDepth + 2 within the array and the level a single
    // digit.
    groupDepth = std::min(groupDepth, kMostLevels - 2);
    chain mask;
    for (int level = 1; level <= groupDepth; ++level) {
        mask << chain(static_cast<char>('0' + level), widths[level]);
    }
    mask << chain('P', widths[groupDepth + 1]) << chain('I', widths[groupDepth + 2]);
    return LvOzMask::FromMaskText(mask);
}

// Reads the element that NextElement made current. A number whose levels do not match the nesting,
// such as one of two levels in a group at level 1, is reported, yet the group is still filled and
// kept.
bool CVunLvXmlImpDriver::ReadGruppe(CVunLvGruppe& group) {
    return UnlessOutOfMemory([&] {
        const Element& element = *m_current;
        group.oz = ReadOz(element, false);
        m_lastGroupOz = group.oz;
        if (group.oz.levels != GetLevel()) {
            OzError("Die Ordnungszahl \"" + group.oz.formatted + "\" passt nicht zur Gruppenstufe im XML-Dokument!");
        }
        ReadFormattedText(FindChild(&element, u"bezeichnung"), group.title, LvTextContext::GroupLabel, 1);
        ReadKinds(element, group.ausfArt, nullptr);
        group.sums = ReadSums(&element, u"summen");
    });
}

bool CVunLvXmlImpDriver::ReadHinweistext(CVunLvHinweistext& note) {
    return UnlessOutOfMemory([&] {
        const Element& element = *m_current;
        ReadDescription(FindChild(&element, u"beschreibung"), note.description, LvTextContext::Description);
        note.id = ReadAttribute(element, u"id", true);
        note.level = GetLevel();
    });
}

// Unlike a note, which takes a single beschreibung, this element may hold several; each is read
// straight into a new entry, in file order.
bool CVunLvXmlImpDriver::ReadAusfBeschreibung(CVunLvAusfBeschreibung& description) {
    return UnlessOutOfMemory([&] {
        const Element& element = *m_current;
        description.number = chain(ReadInt(&element, u"nr", true));
        description.title = ReadText(&element, u"bezeichnung", true);
        for (CVunXmlChildIter children(&element); children.IsValid(); children.Next()) {
            if (LocalName(*children.Get()) == u"beschreibung"sv) {
                ReadDescription(children.Get(), description.descriptions.emplace_back(), LvTextContext::Description);
            }
        }
        description.id = ReadAttribute(element, u"id", true);
        description.level = GetLevel();
    });
}

// Chooses the reader by the kind of content, since trade items and positions of a bill of
// quantities share the result type but not the elements. As in ReadHeader, success needs both the
// guard and the reader.
bool CVunLvXmlImpDriver::ReadPosition(CVunLvPosition& position) {
    bool ok = false;
    return UnlessOutOfMemory([&] {
               ok = m_contentKind == Content::Ww ? ReadMaterialPosition(position) : ReadPositionValues(position);
           }) &&
           ok;
}

// Irregular content is reported and does not stop the reading, so the result is always true; only
// ReadMaterialPosition can refuse a position.
bool CVunLvXmlImpDriver::ReadPositionValues(CVunLvPosition& position) {
    const Element& element = *m_current;
    position.oz = ReadOz(element, true);
    if (position.oz.kind == LvOzValue::Kind::Group) {
        OzError("Die Ordnungszahl \"" + position.oz.formatted +
                "\" gehört nicht zu einer Position, da die Anzahl der Stufen nicht passt!"_ansi);
    }
    ReadKinds(element, position.ausfArt, &position.bedarfArt);
    ReadDescription(FindChild(&element, u"beschreibung"), position.description, LvTextContext::Description);
    position.quantity = ReadNumber(&element, u"menge");
    position.unit = ReadText(&element, u"einheit");
    ReadFlag(&element, u"freie_menge", position.freeQuantity);
    // A free quantity is kept twice: as the position's quantity, read above, and as the bidder's
    // quantity in the details.
    if (position.freeQuantity) {
        position.SetDetail(&LvPositionDetails::bidderQuantity, ReadNumber(&element, u"menge"));
    }
    ReadFlag(&element, u"ep_aufgliederung", position.upBreakdownRequest);
    position.unitPrice = ReadNumber(&element, u"ep");
    // Shares and discount qualify a unit price, so they are not looked for without one. The total
    // below is read either way.
    if (position.unitPrice.IsSet()) {
        for (int n = 1; n <= kMostShares; ++n) {
            position.SetUpShare(n - 1, ReadNumber(&element, kShareNames[n - 1]));
        }
        position.SetDetail(&LvPositionDetails::discountPercent, ReadNumber(&element, u"nachlass_proz"));
    }
    position.total = ReadNumber(&element, u"gb");
    position.SetDetail(&LvPositionDetails::timeShare, ReadNumber(&element, u"zeitansatz"));
    ReadFlag(&element, u"zubezuschlagen", position.toBeSurcharged);
    // Without the element lumpSum keeps its value. With it, only the exact text "Yes" sets it;
    // "yes" or an empty text clears it.
    if (const Element* lumpSum = FindChild(&element, u"pauschal")) {
        position.lumpSum = std::u16string_view(VunXmlGetText(lumpSum)) == u"Yes"sv;
    }
    for (CVunXmlChildIter children(&element); children.IsValid(); children.Next()) {
        if (LocalName(*children.Get()) == u"bieterkommentar"sv) {
            // The details are asked for inside the loop, so a position without comments does not
            // touch them here.
            ReadFormattedText(children.Get(), position.EditDetails().bidderComments.emplace_back(),
                              LvTextContext::BidderComment, 1);
        }
    }
    return true;
}

// Reads a surcharge position, which has a percentage and the sum it applies to in place of
// quantity and unit price. The discount is therefore read without the condition that
// ReadPositionValues sets.
bool CVunLvXmlImpDriver::ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) {
    return UnlessOutOfMemory([&] {
        const Element& element = *m_current;
        position.oz = ReadOz(element, true);
        if (position.oz.kind == LvOzValue::Kind::Group) {
            OzError("Die Ordnungszahl \"" + position.oz.formatted +
                    "\" gehört nicht zu einer Position, da die Anzahl der Stufen nicht passt!"_ansi);
        }
        ReadKinds(element, position.ausfArt, &position.bedarfArt);
        ReadDescription(FindChild(&element, u"beschreibung"), position.description, LvTextContext::Description);
        using Kind = CVunLvZuschlagsPosition::Kind;
        const chain kind = ReadText(&element, u"zuschlagsart", true);
        // A text that matches none of the three leaves surchargeKind as it was, without a message
        // from this chain.
        if (kind == "Kennzeichen") {
            position.surchargeKind = Kind::Kennzeichen;
        } else if (kind == "LVGruppe") {
            position.surchargeKind = Kind::LVGruppe;
        } else if (kind == "Liste") {
            position.surchargeKind = Kind::Liste;
        }
        position.surchargedSum = ReadNumber(&element, u"zuschlag_summe");
        position.surchargePercent = ReadNumber(&element, u"zuschlag_proz");
        position.SetDetail(&LvPositionDetails::discountPercent, ReadNumber(&element, u"nachlass_proz"));
        position.total = ReadNumber(&element, u"gb");
    });
}

// Reads a sub-description, which is identified by a plain number and not by an item number, so no
// mask is involved. The shares again depend on a unit price being set.
bool CVunLvXmlImpDriver::ReadUB(CVunLvUB& subDescription) {
    return UnlessOutOfMemory([&] {
        const Element& element = *m_current;
        subDescription.number = chain(ReadInt(&element, u"nr", true));
        ReadDescription(FindChild(&element, u"beschreibung"), subDescription.description, LvTextContext::Description);
        subDescription.quantity = ReadNumber(&element, u"menge");
        subDescription.unit = ReadText(&element, u"einheit");
        ReadFlag(&element, u"freie_menge", subDescription.freeQuantity);
        ReadFlag(&element, u"ep_aufgliederung", subDescription.upBreakdownRequest);
        subDescription.unitPrice = ReadNumber(&element, u"ep");
        if (subDescription.unitPrice.IsSet()) {
            for (int n = 1; n <= kMostShares; ++n) {
                subDescription.upShares[n - 1] = ReadNumber(&element, kShareNames[n - 1]);
            }
        }
    });
}

// Reads a trade item into an ordinary position plus an order part for what only trade documents
// know. The order part must be created first, as it is dereferenced right after; failing that, the
// position is refused before anything is read.
bool CVunLvXmlImpDriver::ReadMaterialPosition(CVunLvPosition& position) {
    if (!position.CreateOrderPosition()) {
        return false;
    }
    const Element& element = *m_current;
    CVunLvOrderPosition& order = *position.order;
    order.id = ReadText(&element, u"id", true);
    // The item number is not read from the file but counted: the first item gets "1", the next
    // "2", split by the mask that ReadHeaderParts set. Items therefore have to be read in file
    // order and after the header.
    position.oz = LvOzValue::FromTextAndMask(std::to_string(++m_materialCounter), m_ozMask);
    const chain art = ReadText(&element, u"art");
    // Any text other than the two known ones, an empty one included, counts as a normal item.
    order.itemKind = art == "alternativ" ? "alternate" : art == "bedarf" ? "provis" : "normal";
    // The export takes the item's kind from the position's, as it does for a trade file that is read directly.
    if (art == "alternativ") {
        position.ausfArt.Set(1, 1);
    } else if (art == "bedarf") {
        position.bedarfArt.kind = LvBedarfArt::Kind::WithoutTotal;
    }
    order.itemType = ReadText(&element, u"typ");
    ReadDescription(FindChild(&element, u"beschreibung"), position.description, LvTextContext::Description);
    position.quantity = ReadNumber(&element, u"menge");
    position.unit = ReadText(&element, u"einheit");
    order.grossPrice = ReadNumber(&element, u"brutto_einzelpreis");
    order.netPrice = ReadNumber(&element, u"netto_preis");
    order.priceBasis = ReadNumber(&element, u"preisbasis");
    order.priceUnit = ReadText(&element, u"ame");
    order.vat = ReadNumber(&element, u"mwst");
    order.priceMark = ReadText(&element, u"preiskz");
    // An item may refer to several positions of a bill of quantities; each reference is kept as
    // the text in the file, without being split by a mask.
    for (CVunXmlChildIter children(&element); children.IsValid(); children.Next()) {
        if (LocalName(*children.Get()) == u"lvoz"sv) {
            order.ozReferences.push_back({.oz = chain(Utf16ToAnsi(VunXmlGetText(children.Get())))});
        }
    }
    order.deliveryMark = ReadText(&element, u"lieferkz");
    order.ean = ReadNumber(&element, u"ean");
    order.supplierArticleNo = ReadText(&element, u"artikelnr");
    order.customerArticleNo = ReadText(&element, u"artikelnr_kunde");
    order.deliveryPlace = ReadAddress(&element, u"lieferort");
    order.shipping = ReadText(&element, u"versandart");
    order.dateKind = ReadText(&element, u"terminart");
    order.deliveryDate = ReadDate(&element, u"liefertermin", true, true);
    order.deliveryWeek = ReadInt(&element, u"lieferwoche");
    return true;
}
