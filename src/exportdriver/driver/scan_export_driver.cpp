/*
 * Turns the stream of records into opened and closed levels, prices and sums. PosOut sends each
 * record to a handler by its kind; groups and positions first close and open levels, and a closed
 * level adds its sums to the one above, up to level 0 for the whole LV. SetLevelOffset has to run
 * before the records, as it decides which levels are added at the top or skipped. m_prices and
 * m_posArt describe the record last handled, so they must be read before the next one. End reports
 * success only when the end record went through.
 */
#include "exportdriver/driver/scan_export_driver.h"

#include <algorithm>

#include "base/strings.h"
#include "lvmodel/objects/group.h"
#include "lvmodel/objects/header.h"
#include "lvmodel/objects/position.h"
#include "lvmodel/values/amounts.h"
#include "platform/os/code_page.h"
#include "scanline/oz.h"

namespace {

bool IsPriceOfItsOwn(PriceState state) {
    return state != PriceState::None && state != PriceState::NotCounted;
}

// A part takes the whole width of its level: a number to the right, anything else to the left, and cut where it is
// wider.
void FillOzPart(std::string& formatted, std::string_view part, int width, char filler, bool isNumber) {
    const std::size_t size = std::max(width, 0);
    // Cutting a number drops its leading digits, cutting a text its end: in a width of 2, "123"
    // becomes "23" and "ABC" becomes "AB". With the filler '0' and a width of 3, "7" becomes
    // "007".
    if (isNumber) {
        part.remove_prefix(part.size() > size ? part.size() - size : 0);
        formatted.assign(size - part.size(), filler).append(part);
    } else {
        part = part.substr(0, size);
        formatted.assign(part).append(size - part.size(), filler);
    }
}

}  // namespace

bool CScanExportDriver::Init(const ScanExpInitRec& init) {
    m_init = init;
    ReadSettings(m_init.iniPath, m_driverKey);
    return true;
}

bool CScanExportDriver::Start(const ScanExpStartRec& start) {
    m_exportPath = start.exportPath;
    m_lvPath = start.lvPath;
    m_sourcePath = start.sourcePath;
    m_companionPath = start.companionPath;
    m_docType = start.docType;
    m_batch = start.batch;
    m_textWidth = start.textWidth;
    m_placeholderUnits = start.placeholderUnits;
    // The first group or position of the run still has to open the added levels, and End can
    // report success only once the end record has set m_endReached.
    m_firstOutput = true;
    m_endReached = false;
    m_completed = false;
    return true;
}

bool CScanExportDriver::End(bool aborted) {
    // The header is borrowed from the object of the head record, so the pointer is dropped with
    // the end of the run.
    m_mainHeader = nullptr;
    m_completed = !aborted && m_endReached;
    return m_completed;
}

int CScanExportDriver::SetLevelOffset(int foundGroupLevels, int exportGroupLevels) {
    // Without any OZ there is not even a position level.
    m_foundGroupLevels = std::max(foundGroupLevels, 0);
    // One level stays reserved for the position, hence the limit below the maximum. With 2 group
    // levels found, 3 in the export add one and 1 in the export skips one; the two members are
    // never both above 0.
    const int difference = std::clamp(exportGroupLevels, 0, kScanExpMaxLevels - 1) - m_foundGroupLevels;
    m_levelsToAdd = std::max(difference, 0);
    m_levelsToSkip = std::max(-difference, 0);
    return m_levelsToAdd + m_levelsToSkip;
}

// ---- Elements ----

const CScanLvElement& CScanExportDriver::FindElement(ScanLvCode code) const {
    // The returned reference needs an object that outlives the call, so a missing code gives this
    // empty element.
    static const CScanLvElement kNone;
    const auto found = std::ranges::find(m_elements, code, &CScanLvElement::GetCode);
    return found != m_elements.end() ? *found : kNone;
}

const CScanLvElement* CScanExportDriver::GetElement(ScanLvCode code) const {
    const CScanLvElement& element = FindElement(code);
    return element.IsEmpty() ? nullptr : &element;
}

// ---- Dispatch ----

bool CScanExportDriver::PosOut(const ScanExpPosRec& record) {
    switch (record.kind) {
        // Levels left open by an earlier run must not be closed in this one.
        case ScanExpRecKind::LvHead: m_currentLevel = 0; return OutLvHead(record);
        case ScanExpRecKind::Vorbemerkung: return OutVorbemerkung(record);
        case ScanExpRecKind::Hinweistext:
        case ScanExpRecKind::AusfBeschreibung: return OutHinweistext(record);
        case ScanExpRecKind::Unterbeschreibung: return OutUnterbeschreibung(record);
        case ScanExpRecKind::Group:
        case ScanExpRecKind::Position: return OutGroupOrPosition(record);
        case ScanExpRecKind::LvEnd: return OutEnd(record);
        // A kind without a handler is passed over and is no error.
        default: return true;
    }
}

bool CScanExportDriver::OutGroupOrPosition(const ScanExpPosRec& record) {
    // The added levels have no group in the source, so the first group or position opens them,
    // once per run. OutEnd closes them.
    if (std::exchange(m_firstOutput, false)) {
        for (int level = 1; level <= m_levelsToAdd; ++level) {
            if (!OpenLevel(record, level, true)) {
                return false;
            }
        }
    }
    const bool isGroup = record.kind == ScanExpRecKind::Group;
    // A group without a changed level still starts its own level anew; a position without one
    // stays in the levels that are open.
    const int firstChanged = isGroup && record.firstChangedLevel == 0 ? record.Level() : record.firstChangedLevel;
    if (firstChanged > 0 && !ChangeLevels(record, firstChanged)) {
        return false;
    }
    if (isGroup) {
        return true;
    }
    const int level = ExportLevel(record.Level());
    return HasElement(ScanLvCode::Zuschlagsposition) ? OutSurchargePosition(record, level) : OutPosition(record, level);
}

bool CScanExportDriver::ChangeLevels(const ScanExpPosRec& record, int firstChanged) {
    // Skipped levels are neither opened nor closed, and the position's own level lies below the
    // last group level. With 2 group levels found and none skipped, a position at level 3 whose
    // change begins at 2 closes level 2 and opens it again.
    const int first = std::max(m_levelsToSkip + 1, firstChanged);
    const int last = std::min(record.Level(), m_foundGroupLevels);
    if (!CloseLevelsFrom(record, first)) {
        return false;
    }
    for (int level = first; level <= last; ++level) {
        // A group record describes just the last level it opens. The levels above that, and those
        // a position opens, get no type or total from the record.
        const bool automatic = record.kind != ScanExpRecKind::Group || level < last;
        if (!OpenLevel(record, ExportLevel(level), automatic)) {
            return false;
        }
    }
    m_currentLevel = last;
    return true;
}

bool CScanExportDriver::CloseLevelsFrom(const ScanExpPosRec& record, int sourceLevel) {
    // Goes from the deepest level upwards, as CloseLevel adds the sums to the level above.
    // m_currentLevel counts source levels and goes down only after the level was closed, so after
    // a failure it still names that level.
    for (; m_currentLevel >= sourceLevel; --m_currentLevel) {
        if (!CloseLevel(record, ExportLevel(m_currentLevel))) {
            return false;
        }
    }
    return true;
}

bool CScanExportDriver::OutEnd(const ScanExpPosRec& record) {
    if (!CloseLevelsFrom(record, m_levelsToSkip + 1)) {
        return false;
    }
    // While m_firstOutput is still set, no group or position came and the added levels were never
    // opened. These are export levels already and need no conversion.
    for (int level = m_firstOutput ? 0 : m_levelsToAdd; level >= 1; --level) {
        if (!CloseLevel(record, level)) {
            return false;
        }
    }
    m_endReached = OutLvEnd(record);
    return m_endReached;
}

// ---- Prices and sums ----

bool CScanExportDriver::OutLvHead(const ScanExpPosRec& record) {
    m_sums = {};
    // Null where the record has no object or one of another type; HeadHasCatalogs then answers
    // false.
    m_mainHeader = dynamic_cast<const CVunLvHeader*>(record.lvObject);
    return true;
}

bool CScanExportDriver::OpenLevel(const ScanExpPosRec& record, int level, bool automatic) {
    LevelSums& sums = m_sums.at(level);
    sums = {};
    m_prices = {};
    if (automatic) {
        m_posArt.Reset();
        return true;
    }
    m_posArt.Compute(*this, record);
    // An alternative group keeps its own total, but CloseLevel leaves it out of the level above
    // unless m_countAlternativeGroups is set.
    sums.countsIntoParent = record.type != ScanExpPosType::Alternativposition || m_countAlternativeGroups;
    // This is the total stated in the group's record. The sums do not take it, as they grow from
    // the positions.
    if (record.hasTotal) {
        m_prices = {.totalState = PriceState::Found, .total = RoundAmount(record.total)};
    }
    return true;
}

void CScanExportDriver::LevelSums::AddUnit(const chain& added) {
    // Once two units differ, the level stays mixed until it is opened again: "m" and "m" leave
    // "m", and a further "t" makes it mixed.
    if (unit.IsEmpty() && !mixedUnits) {
        unit = added;
    } else if (added != unit) {
        mixedUnits = true;
    }
}

void CScanExportDriver::LevelSums::AddUnits(const LevelSums& added) {
    if (added.mixedUnits) {
        // A level without a unit is passed over. Given to AddUnit, its empty text would differ
        // from a unit already there and mark the parent as mixed.
        mixedUnits = true;
    } else if (!added.unit.IsEmpty()) {
        AddUnit(added.unit);
    }
}

std::optional<double> CScanExportDriver::LevelSums::SharedUnitQuantity() const {
    // Quantities in different units have no meaningful sum, so there is no value then.
    return mixedUnits ? std::nullopt : std::optional(quantity);
}

bool CScanExportDriver::CloseLevel(const ScanExpPosRec& /*record*/, int level) {
    const LevelSums& sums = m_sums.at(level);
    // Level 0 holds the sums of the whole LV, so `level` must be at least 1. The flag holds back
    // the total alone; quantity, units and unit prices go up in any case.
    LevelSums& parent = m_sums.at(level - 1);
    parent.quantity += sums.quantity;
    parent.AddUnits(sums);
    parent.unitPrice += sums.unitPrice;
    if (sums.countsIntoParent) {
        parent.total += sums.total;
    }
    return true;
}

bool CScanExportDriver::OutPosition(const ScanExpPosRec& record, int /*level*/) {
    // A position counts into the deepest group level; CloseLevel carries its share further up.
    LevelSums& sums = m_sums.at(ExportLevel(m_foundGroupLevels));
    sums.quantity += record.quantity;
    if (record.hasQuantity) {
        sums.AddUnit(Trimmed(record.unit));
    }
    m_posArt.Compute(*this, record);

    const CScanLvElement* surcharge = GetElement(ScanLvCode::Zuschlagsposition);
    ComputePrices(record, surcharge);
    if (!record.hasUnitPrice && !record.hasTotal && !HasElement(ScanLvCode::Zuschlagsposition)) {
        return true;
    }
    // Must follow ComputePrices, which starts m_prices anew, and come before the tests below,
    // which read these states. NotCounted keeps the amount in m_prices.total but out of the sums.
    switch (record.type) {
        case ScanExpPosType::Alternativposition:
        case ScanExpPosType::BedarfOhneGB: m_prices.totalState = PriceState::NotCounted; break;
        case ScanExpPosType::BedarfMitGB: m_prices.totalState = PriceState::Found; break;
        case ScanExpPosType::Textposition: m_prices.unitPriceState = m_prices.totalState = PriceState::None; break;
        default: break;
    }
    if (HasUnitPrice(record)) {
        sums.unitPrice += record.unitPrice;
    }
    if (HasTotal(record)) {
        sums.total += m_prices.total;
    }
    return true;
}

bool CScanExportDriver::OutSurchargePosition(const ScanExpPosRec& record, int level) {
    // The qualified call stays with this class's OutPosition, even where a derived driver has its
    // own.
    return CScanExportDriver::OutPosition(record, level);
}

bool CScanExportDriver::OutUnterbeschreibung(const ScanExpPosRec& record) {
    // Sets the prices only; the sums take nothing from a sub-description.
    ComputePrices(record, nullptr);
    return true;
}

// A total is the unit price times the quantity, which is 0 where there is none. Only a lump sum without a quantity
// counts once, so that its price is not lost.
void CScanExportDriver::ComputePrices(const ScanExpPosRec& record, const CScanLvElement* surcharge) {
    m_prices = {};
    if (surcharge) {
        m_prices.unitPriceState = PriceState::NotCounted;
    } else if (record.hasUnitPrice) {
        m_prices.unitPriceState = PriceState::Found;
    }

    // Part 1 is the percentage and part 2 the amount it applies to: 5 and 2000 give 100. With one
    // part missing there is no computed total, as the unit price state NotCounted also fails the
    // next test.
    if (surcharge && !surcharge->GetPart(1).IsEmpty() && !surcharge->GetPart(2).IsEmpty()) {
        m_prices.total = RoundAmount(surcharge->GetPartAsDouble(2) * (surcharge->GetPartAsDouble(1) / 100));
        m_prices.totalState = PriceState::Computed;
    } else if (HasUnitPrice(record)) {
        const bool hasQuantity = HasQuantityOfItsOwn(record);
        const double quantity = hasQuantity ? record.quantity : IsLumpSum(record) ? 1 : 0;
        m_prices.total = RoundAmount(record.unitPrice * quantity);
        m_prices.totalState = PriceState::Computed;
        m_prices.withoutQuantity = !hasQuantity && !IsLumpSum(record);
    }

    // A total that was read wins over the computed one. With a unit price of 12.50 and a quantity
    // of 3, a total of 37.50 is Found, while 40.00 is FoundDiffers and stays the total.
    if (record.hasTotal) {
        const double found = RoundAmount(record.total);
        const bool differs = m_prices.totalState == PriceState::Computed && !VunEqual(found, m_prices.total);
        m_prices.totalState = differs ? PriceState::FoundDiffers : PriceState::Found;
        m_prices.total = found;
    }
}

// A file that marks its lump sums has said so of every position. Only where it has no such mark does the unit tell,
// and a file without the mark gives no lump sum a unit price with a quantity other than 1.
bool CScanExportDriver::IsLumpSum(const ScanExpPosRec& record) const {
    if (HasElement(ScanLvCode::Pauschalposition)) {
        return true;
    }
    const auto* imported = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    if (imported && imported->lumpSum.has_value()) {
        return false;
    }
    // A "psch" with a unit price and a quantity of 3 is thus no lump sum. Without an imported
    // position the unit alone decides.
    const bool pricedOtherThanOnce =
        imported && imported->unitPrice.IsSet() && imported->quantity.IsSet() && imported->quantity.GetValue() != 1;
    return !pricedOtherThanOnce && EqualsNoCase(Trimmed(record.unit), "psch");
}

bool CScanExportDriver::HasReference(const ScanExpPosRec& record) {
    const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    return position && (!position->Details().referenceOz.IsEmpty() || !position->Details().ausfReference.IsEmpty());
}

LostMarks CScanExportDriver::LineFormatMarks(const ScanExpPosRec& record, bool isPosition) const {
    // FindElement gives an empty element where there is none, so its value can be read without a
    // null check.
    const bool changeOrder = !FindElement(ScanLvCode::Nachtragsnummer).GetValue().IsEmpty();
    if (!isPosition) {
        const auto* group = dynamic_cast<const CVunLvGruppe*>(record.lvObject);
        return LostMarks(LostMark::ChangeOrder).If(changeOrder || (group && !group->changeOrderNo.IsEmpty()));
    }
    const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    return LostMarks(LostMark::ChangeOrder).If(changeOrder) |
           LostMarks(LostMark::LeadDescription).If(position && position->leadDescription) |
           LostMarks(LostMark::ToBeSurcharged).If(HasElement(ScanLvCode::Zubezuschlagen)) |
           LostMarks(LostMark::FreeQuantity).If(HasElement(ScanLvCode::FreieMenge));
}

void CScanExportDriver::NoteRecordLosses(RecordLosses& losses, const ScanExpPosRec& record, bool isPosition,
                                         std::size_t number, std::string_view oz) const {
    using Kind = RecordLosses::Kind;
    const LostMarks marks = LineFormatMarks(record, isPosition);
    for (const auto& [mark, kind] : {std::pair{LostMark::ChangeOrder, Kind::ChangeOrder},
                                     std::pair{LostMark::LeadDescription, Kind::LeadDescription},
                                     std::pair{LostMark::ToBeSurcharged, Kind::ToBeSurcharged},
                                     std::pair{LostMark::FreeQuantity, Kind::FreeQuantity}}) {
        if (marks.Has(mark)) {
            losses.Add(kind, number, oz);
        }
    }
    for (const auto& [lost, kind] :
         {std::pair{HasCatalogAssigns(record), Kind::CatalogAssigns},
          std::pair{HasPartialQuantities(record), Kind::PartialQuantities},
          std::pair{HasBidderComments(record), Kind::BidderComments}, std::pair{HasDiscount(record), Kind::Discount},
          std::pair{HasChangeOrderStatus(record), Kind::ChangeOrderStatus}}) {
        if (lost) {
            losses.Add(kind, number, oz);
        }
    }
    if (record.lvObject) {
        losses.AddDetails(number, oz, *record.lvObject);
    }
    // NoteSubDescriptionLosses books the sub-descriptions that follow under this OZ. A group
    // clears it, so that they are not put down to an earlier position.
    losses.SetHolder(isPosition ? oz : std::string_view());
}

void CScanExportDriver::NoteSubDescriptionLosses(RecordLosses& losses, const ScanExpPosRec& record,
                                                 std::size_t number) {
    if (HasCatalogAssigns(record) && !losses.Holder().IsEmpty()) {
        losses.Add(RecordLosses::Kind::CatalogAssigns, number, losses.Holder());
    }
}

void CScanExportDriver::NoteNoteLosses(RecordLosses& losses, const ScanExpPosRec& record, std::size_t number,
                                       std::string_view groupOz) const {
    // A note outside any group is listed under "LV".
    const std::string_view holder = groupOz.empty() ? std::string_view("LV") : groupOz;
    if (HasCatalogAssigns(record)) {
        losses.Add(RecordLosses::Kind::NoteAssigns, number, holder);
    }
    const auto* note = dynamic_cast<const CVunLvHinweistext*>(record.lvObject);
    const auto* execution = dynamic_cast<const CVunLvAusfBeschreibung*>(record.lvObject);
    // The number may stand in the elements or in either kind of imported note object; one entry is
    // made however many of them have it.
    if (!FindElement(ScanLvCode::Nachtragsnummer).GetValue().IsEmpty() || (note && !note->changeOrderNo.IsEmpty()) ||
        (execution && !execution->changeOrderNo.IsEmpty())) {
        losses.Add(RecordLosses::Kind::NoteChangeOrders, number, holder);
    }
}

bool CScanExportDriver::HasCatalogAssigns(const ScanExpPosRec& record) {
    if (!record.lvObject) {
        return false;
    }
    // Assignments that hang only on a partial quantity count as the position's too.
    const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    return !record.lvObject->catalogAssigns.empty() ||
           (position && std::ranges::any_of(position->Details().partialQuantities,
                                            [](const LvTeilMenge& part) { return !part.catalogAssigns.empty(); }));
}

bool CScanExportDriver::HasPartialQuantities(const ScanExpPosRec& record) {
    const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    return position && !position->Details().partialQuantities.empty();
}

bool CScanExportDriver::HasBidderComments(const ScanExpPosRec& record) {
    const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    return position && !position->Details().bidderComments.empty();
}

bool CScanExportDriver::HasDiscount(const ScanExpPosRec& record) {
    const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    // A discount that is set but 0 does not count.
    return position && position->Details().discountPercent.IsSet() &&
           position->Details().discountPercent.GetValue() != 0;
}

bool CScanExportDriver::HasChangeOrderStatus(const ScanExpPosRec& record) {
    if (const auto* group = dynamic_cast<const CVunLvGruppe*>(record.lvObject)) {
        return group->changeOrderStatus != LvChangeOrderStatus::None;
    }
    const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject);
    return position && position->Details().changeOrderStatus != LvChangeOrderStatus::None;
}

bool CScanExportDriver::HeadHasCatalogs() const {
    // The header is known from the head record until End; outside that span the answer is false.
    return m_mainHeader && (!m_mainHeader->catalogs.empty() || !m_mainHeader->catalogAssigns.empty() ||
                            !m_mainHeader->projectCatalogAssigns.empty() || !m_mainHeader->awardCatalogAssigns.empty());
}

// An imported object says what its unit was. Lines of an import without one, as those of the line formats, have only
// the document's word that its import wrote placeholders; in a scanned text "----" is what the user typed.
bool CScanExportDriver::HasPlaceholderUnit(const ScanExpPosRec& record) const {
    if (Trimmed(record.unit) != "----") {
        return false;
    }
    // The object's own unit decides: where it is empty, the "----" is a placeholder; where the
    // object itself says "----", it is a unit.
    if (const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject)) {
        return Trimmed(position->unit).empty();
    }
    if (const auto* sub = dynamic_cast<const CVunLvUB*>(record.lvObject)) {
        return Trimmed(sub->unit).empty();
    }
    return m_placeholderUnits;
}

// The text shows a unit without a number as the quantity 0; an imported position or sub-description that had no
// quantity still has none.
bool CScanExportDriver::HasQuantityOfItsOwn(const ScanExpPosRec& record) {
    if (!record.hasQuantity || record.quantity != 0) {
        return record.hasQuantity;
    }
    if (const auto* position = dynamic_cast<const CVunLvPosition*>(record.lvObject)) {
        return position->quantity.IsSet();
    }
    const auto* subDescription = dynamic_cast<const CVunLvUB*>(record.lvObject);
    // Without an imported position or sub-description the 0 was read as such and counts as a
    // quantity.
    return !subDescription || subDescription->quantity.IsSet();
}

bool CScanExportDriver::HasQuantity(const ScanExpPosRec& record) const {
    // A lump sum of "0 psch" has no quantity to show, one of "1 psch" has.
    return HasQuantityOfItsOwn(record) &&
           !(record.quantity == 0 && IsLumpSum(record) && EqualsNoCase(Trimmed(record.unit), "psch"));
}

bool CScanExportDriver::HasUnitPrice(const ScanExpPosRec& /*record*/) const {
    // The state belongs to the record whose prices were set last, not to the argument, so this may
    // be asked only after ComputePrices or OpenLevel has run for that record.
    return IsPriceOfItsOwn(m_prices.unitPriceState);
}

bool CScanExportDriver::HasTotal(const ScanExpPosRec& /*record*/) const {
    return IsPriceOfItsOwn(m_prices.totalState);
}

// ---- OZs ----

chain CScanExportDriver::FormatOz(const OzParts& parts, int maxLevels, char separator, char filler) const {
    static const chain kAddedPart = "1";
    const int levels = std::min({ExportLevel(static_cast<int>(parts.size())),
                                 maxLevels == kAllLevels ? kScanExpMaxLevels : maxLevels, kScanExpMaxLevels});
    chain oz;
    std::string& text = oz.Str();
    chain formatted;
    for (int level = 1; level <= levels; ++level) {
        const int width = m_exportLayout.widths[level - 1];
        // A level without a width gets neither a part nor a separator.
        if (width == 0) {
            continue;
        }
        // With one level added, the widths 2, 2 and 4, the filler '0' and the separator '.', the
        // parts "2" and "15" become "01.02.0015", unless the hook changes them. With one level
        // skipped, level 1 takes the second part.
        const chain& part = level <= m_levelsToAdd ? kAddedPart : parts[level - 1 - m_levelsToAdd + m_levelsToSkip];
        if (m_omittedLevelsAllowed && IsOmittedOzPart(part)) {
            // Blanks over the whole width keep the later levels in their columns.
            formatted.Str().assign(width, ' ');
        } else {
            FillOzPart(formatted.Str(), part, width, filler, part.AllAreDigits());
        }
        // Runs between filling and appending, so what `formatted` holds after it is what gets
        // written.
        OzPartHook(level + m_levelsToSkip, part, formatted);
        if (!text.empty() && separator != '\0') {
            text += separator;
        }
        text += formatted.View();
    }
    return oz;
}

bool CScanExportDriver::IsOmittedLevel(const OzParts& parts, int level) const {
    // Turns the export level back into a source level. Below 1 it is an added level, which
    // FormatOz writes as "1" and which is never omitted. Beyond the parts it counts as omitted:
    // with 2 parts and no offset, level 3 is.
    const int number = level + m_levelsToSkip - m_levelsToAdd;
    return number >= 1 && (number > std::ssize(parts) || IsOmittedOzPart(parts[number - 1]));
}
