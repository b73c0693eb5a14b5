// The LV objects that have an OZ, and the sub-descriptions behind them.
#include <algorithm>
#include <optional>

#include "exportdriver/driver/record_text.h"
#include "exportdriver/generic/filtered_export.h"
#include "exportdriver/generic/generic_export_driver.h"
#include "exportdriver/generic/record_values.h"
#include "exportdriver/generic/text_merge.h"
#include "exportdriver/protocol/protocol.h"
#include "platform/os/trim.h"
#include "scanline/oz.h"

namespace {

using Execution = CScanExportPosArt::Execution;

LvAusfArt::Kind ExecutionKindOf(const CScanExportPosArt& art) {
    switch (art.execution) {
        case Execution::Base: return art.deferred ? LvAusfArt::Kind::BaseDeferred : LvAusfArt::Kind::Base;
        case Execution::Alternative:
            return art.awarded ? LvAusfArt::Kind::AlternativeAwarded : LvAusfArt::Kind::Alternative;
        default: return LvAusfArt::Kind::Normal;
    }
}

// The first value of the element is the time share.
LvUnitPriceShares SharesOf(const CScanLvElement& breakdown) {
    LvUnitPriceShares shares;
    for (int index = 0; !breakdown.IsEmpty() && index < std::ssize(shares); ++index) {
        shares[index] = NumberOf(breakdown, index + 2);
    }
    return shares;
}

void SetPriceBreakdown(const CScanLvElement& breakdown, CVunLvPosition& position, bool imported) {
    position.SetDetail(&LvPositionDetails::timeShare, NumberOf(breakdown, 1));
    position.SetDetail(&LvPositionDetails::upShares, SharesOf(breakdown));
    // An import also writes the element for a time share alone, which asks for no breakdown.
    if (!imported || position.Details().timeShare.IsNull() ||
        std::ranges::any_of(position.Details().upShares, &LvNumber::IsSet)) {
        position.upBreakdownRequest = breakdown.GetCode() != ScanLvCode::None;
    }
}

// In what a line of the scanned text shows. An imported one also has a percentage and catalogue assignments.
bool IsSamePartialQuantity(const LvTeilMenge& scanned, const LvTeilMenge& imported) {
    return scanned.quantity == imported.quantity && scanned.catalogCode == imported.catalogCode &&
           scanned.catalogId == imported.catalogId && scanned.date == imported.date;
}

std::string_view OrderItemKindOf(const CVunLvPosition& position) {
    if (position.ausfArt.IsAlternative()) {
        return "alternate";
    }
    return position.bedarfArt.kind != LvBedarfArt::Kind::Normal ? "provis" : "normal";
}

// The price of an order item is for `priceBasis` units.
void SetOrderPrice(CVunLvOrderPosition& order, LvNumber unitPrice, bool changed) {
    if (changed) {
        if (unitPrice.IsSet() && order.priceBasis.GetValue() == 0) {
            order.priceBasis = 1;
        }
        order.netPrice.Set(order.priceBasis.GetValue() * unitPrice.GetValue(), unitPrice.IsNull());
    } else if (order.netPrice.IsNull() && unitPrice.IsSet()) {
        order.netPrice = unitPrice;
        order.priceBasis = 1;
    }
}

}  // namespace

LvOzValue CGenericExportDriver::BuildOz(const ScanExpPosRec& record, int levels, bool withForeignOz) const {
    LvOzValue oz = LvOzValue::FromTextAndMask(FormatOz(record.parts, levels, '\0', m_options.ozFiller), m_exportMask);
    if (withForeignOz && m_options.scannedOzAsForeignOz) {
        oz.raw = record.foreignOz;
    } else if (const CScanLvElement* foreign = GetElement(ScanLvCode::FremdOz); withForeignOz && foreign) {
        oz.raw = foreign->GetOz();
    }
    return oz;
}

// An OZ that an imported position names is in the mask of its file, and goes out in the export's, as its own OZ does.
// Its levels lose the blanks that padded them to the file's widths, as the levels of the position's own OZ do.
LvOzValue CGenericExportDriver::ExportOzOf(const LvOzValue& named) const {
    if (named.IsEmpty()) {
        return named;
    }
    LvOzValue oz = LvOzValue::FromTextAndMask(
        FormatOz(SplitOz(NormalizeOz(named.formatted, '.'), '.'), kAllLevels, '\0', m_options.ozFiller), m_exportMask);
    oz.raw = named.raw;
    return oz;
}

// ---- Groups ----

bool CGenericExportDriver::OpenLevel(const ScanExpPosRec& record, int level, bool automatic) {
    if (!CScanExportDriver::OpenLevel(record, level, automatic) || !FlushPending()) {
        return false;
    }
    if (m_omittedLevelsAllowed && IsOmittedLevel(record.parts, level)) {
        return true;
    }
    const auto* imported = automatic ? nullptr : ImportedObject<CVunLvGruppe>(record);
    CVunLvGruppe group = imported ? *imported : CVunLvGruppe();
    group.oz = BuildOz(record, level, !automatic);
    const CScanLvElement* oenormOz = GetElement(ScanLvCode::OenormOz);
    m_userObject.text = oenormOz && automatic ? "AutoGrp" : FindElement(ScanLvCode::OenormOz).GetValue();
    group.userObject = &m_userObject;
    SetGroupTitle(record, group, automatic);
    if (!automatic) {
        SetGroupKind(group);
        group.sums.summe.Set(m_prices.total, !HasTotal(record));
        group.notApplicable = HasElement(ScanLvCode::Entfaellt);
    }

    m_groupHolder = {.number = ++m_textHolders, .oz = group.oz.GetShownText()};
    const LvFilterResult filter = FilterGruppe(group);
    const chain oz = group.oz.formatted;
    if (!ExportFiltered(filter, [&] { return m_registry.ExportGruppe(std::move(group)); })) {
        return false;
    }
    if (m_protocol) {
        m_protocol->WriteGroupLine(record, oz);
    }
    return true;
}

// A group without a line of its own borrows the first line of what follows.
void CGenericExportDriver::SetGroupTitle(const ScanExpPosRec& record, CVunLvGruppe& group, bool automatic) const {
    const ScanExpTextRequest request{.width = m_options.titleWidth,
                                     .reduceBlanks = m_options.reduceBlanks,
                                     .wrap = m_options.wrap,
                                     .joinLines = m_options.joinLongTextLines};
    chain title = CollectText(record, request, automatic ? 1 : m_options.maxTitleLines);
    if (!IsSameText(title, group.title.shortAscii)) {
        group.title = {};
    }
    group.title.SetPlainAscii(std::move(title), LvTextPart::Short);
}

void CGenericExportDriver::SetGroupKind(CVunLvGruppe& group) const {
    if (m_posArt.execution == Execution::Normal) {
        group.ausfArt = {};
        return;
    }
    group.ausfArt.kind = ExecutionKindOf(m_posArt);
    if (m_posArt.hasZuordnungszahl) {
        group.ausfArt.group = m_posArt.group;
        group.ausfArt.number = m_posArt.member;
    }
}

bool CGenericExportDriver::CloseLevel(const ScanExpPosRec& record, int level) {
    if (!CScanExportDriver::CloseLevel(record, level) || !FlushPending()) {
        return false;
    }
    if (m_protocol && !(m_omittedLevelsAllowed && IsOmittedLevel(record.previousParts, level))) {
        const LevelSums& sums = GetSums(level);
        m_protocol->WriteSectionSum(FormatOz(record.previousParts, level, '.', m_options.ozFiller),
                                    sums.SharedUnitQuantity(), sums.total, sums.countsIntoParent);
    }
    return true;
}

// ---- Positions ----

bool CGenericExportDriver::OutPosition(const ScanExpPosRec& record, int level) {
    if (!CScanExportDriver::OutPosition(record, level) || !FlushPending()) {
        return false;
    }
    const bool imported = ImportedObject<CVunLvPosition>(record) != nullptr;
    std::optional<CVunLvPosition> own;
    CVunLvPosition& position = ObjectToBuildOn(record, own);
    BuildPosition(record, level, position, imported);

    const LvFilterResult filter = FilterPosition(position);
    const chain oz = position.oz.formatted;
    return ExportFiltered(filter, [&] { return Counted(m_registry.ExportPosition(std::move(position))); }) &&
           WriteProtokolPosition(record, oz);
}

bool CGenericExportDriver::OutSurchargePosition(const ScanExpPosRec& record, int level) {
    if (!CScanExportDriver::OutPosition(record, level) || !FlushPending()) {
        return false;
    }
    const bool imported = ImportedObject<CVunLvZuschlagsPosition>(record) != nullptr;
    std::optional<CVunLvZuschlagsPosition> own;
    CVunLvZuschlagsPosition& position = ObjectToBuildOn(record, own);
    BuildPosition(record, level, position, imported);
    const CScanLvElement& surcharge = FindElement(ScanLvCode::Zuschlagsposition);
    for (LvSurchargedOz& surcharged : position.surcharged) {
        surcharged.oz = ExportOzOf(surcharged.oz);
    }
    position.surchargedSum = NumberOf(surcharge, 1);
    position.surchargePercent = NumberOf(surcharge, 2);
    // A surcharge on the marked positions needs marks; without any it is one on all positions of the LV.
    if (!imported) {
        position.surchargeKind =
            m_surchargeMarks ? CVunLvZuschlagsPosition::Kind::Kennzeichen : CVunLvZuschlagsPosition::Kind::LVGruppe;
    }

    const LvFilterResult filter = FilterZuschlagsPosition(position);
    const chain oz = position.oz.formatted;
    return ExportFiltered(filter, [&] { return Counted(m_registry.ExportZuschlagsPosition(std::move(position))); }) &&
           WriteProtokolPosition(record, oz);
}

bool CGenericExportDriver::Counted(bool exported) {
    ++m_positionCount;
    return exported;
}

// Always true: no export fails of its protocol.
bool CGenericExportDriver::WriteProtokolPosition(const ScanExpPosRec& record, std::string_view oz) {
    if (m_protocol) {
        m_protocol->WritePositionLine(
            record, {HasUnitPrice(record), HasTotal(record), m_prices.totalState, m_prices.total}, oz);
    }
    return true;
}

void CGenericExportDriver::BuildPosition(const ScanExpPosRec& record, int level, CVunLvPosition& position,
                                         bool imported) {
    m_userObject.text = FindElement(ScanLvCode::OenormOz).GetValue();
    position.userObject = &m_userObject;
    position.oz = BuildOz(record, level, true);
    SetPositionKind(position);
    position.notApplicable = HasElement(ScanLvCode::Entfaellt);
    // Where neither the text nor its file marks lump sums, the unit decides, and the position keeps silent.
    const bool lumpSum = IsLumpSum(record);
    position.lumpSum = HasElement(ScanLvCode::Pauschalposition) || !lumpSum ? std::optional(lumpSum) : std::nullopt;
    position.toBeSurcharged = HasElement(ScanLvCode::Zubezuschlagen);
    m_surchargeMarks = m_surchargeMarks || position.toBeSurcharged;
    position.SetDetail(&LvPositionDetails::changeOrderNo, FindElement(ScanLvCode::Nachtragsnummer).GetValue());

    // One element holds the bidder's quantity, or alone the request for one. Where its quantity is the one read, the
    // request stays as it was read: a bid may give a quantity that was never asked for.
    const LvNumber bidderQuantity = NumberOf(FindElement(ScanLvCode::FreieMenge));
    const bool keepsRequest = imported && bidderQuantity.IsSet() && bidderQuantity == position.Details().bidderQuantity;
    position.freeQuantity = keepsRequest ? position.freeQuantity : HasElement(ScanLvCode::FreieMenge);
    position.SetDetail(&LvPositionDetails::bidderQuantity, bidderQuantity);
    // The quantity 0 of a lump sum is lost here, whether its file marked the lump sum or its unit tells it, and only
    // for the targets that take the LV's objects: the line formats write it.
    const bool hadZero = imported && position.quantity.IsSet() && position.quantity.GetValue() == 0;
    position.quantity.Set(record.quantity, !HasQuantity(record));
    if (hadZero && position.quantity.IsNull()) {
        m_lumpSumZeros.Add(static_cast<std::size_t>(m_positionCount) + 1, position.oz.GetShownText());
    }
    // An import shows the billed quantity where there is one, so that is the one the user has changed.
    if (position.Details().billedQuantity.IsSet()) {
        position.SetDetail(&LvPositionDetails::billedQuantity, position.quantity);
    }
    position.unit = HasPlaceholderUnit(record) ? position.unit : record.unit;
    if (!position.Details().referenceOz.IsEmpty()) {
        position.EditDetails().referenceOz = ExportOzOf(position.Details().referenceOz);
    }

    const LvNumber formerUnitPrice = position.unitPrice;
    position.unitPrice.Set(record.unitPrice, !HasUnitPrice(record));
    // Once an alternative or an item on demand is awarded, the total that the LV gives it is part of the contract.
    const bool isAwardedTotal = m_posArt.awarded && record.hasTotal && m_prices.totalState == PriceState::NotCounted;
    // The 0.00 of a unit price without a quantity counts in the sums, but the LV gives no total there: a bid may
    // price what has no quantity yet.
    const bool hasNoTotal = !HasTotal(record) || (m_prices.withoutQuantity && !record.hasTotal);
    position.total.Set(m_prices.total, hasNoTotal && !isAwardedTotal);
    SetPriceBreakdown(FindElement(ScanLvCode::EPAufgliederung), position, imported);

    m_positionHolder = {.number = ++m_textHolders, .oz = position.oz.GetShownText()};
    if (SetDescription(record, position.description, imported, LvTextPart::Both)) {
        NoteBidTextLeftOut(m_positionHolder);
    }
    SetPartialQuantities(position);
    if (WantsOrderData()) {
        SetOrderData(position, formerUnitPrice);
    }
}

void CGenericExportDriver::SetPositionKind(CVunLvPosition& position) const {
    position.ausfArt = {.kind = ExecutionKindOf(m_posArt)};
    if (m_posArt.execution != Execution::Normal) {
        position.ausfArt.group = m_posArt.group;
        position.ausfArt.number = m_posArt.member;
    }

    using Kind = LvBedarfArt::Kind;
    Kind& bedarf = position.bedarfArt.kind;
    if (m_posArt.bedarf != CScanExportPosArt::Bedarf::None) {
        bedarf = m_posArt.bedarf == CScanExportPosArt::Bedarf::WithTotal ? Kind::WithTotal : Kind::WithoutTotal;
    } else if (m_posArt.execution != Execution::Alternative) {
        // A record has one type only, so an imported alternative cannot show that it is on demand, and stays so.
        bedarf = Kind::Normal;
    }
    if (m_posArt.awarded && bedarf != Kind::Normal) {
        bedarf = position.bedarfArt.IsMitGB() ? Kind::WithTotalAwarded : Kind::WithoutTotalAwarded;
    }
}

void CGenericExportDriver::SetPartialQuantities(CVunLvPosition& position) const {
    const auto isPartialQuantity = [](const CScanLvElement& element) {
        return element.GetCode() == ScanLvCode::Teilmenge;
    };
    if (position.Details().partialQuantities.empty() && std::ranges::none_of(GetElements(), isPartialQuantity)) {
        return;
    }
    std::vector<LvTeilMenge>& parts = position.EditDetails().partialQuantities;
    std::size_t count = 0;
    for (const CScanLvElement& element : GetElements()) {
        if (element.GetCode() != ScanLvCode::Teilmenge) {
            continue;
        }
        LvTeilMenge scanned{.quantity = NumberOf(element, 1),
                            .catalogCode = element.GetPart(2),
                            .catalogId = element.GetPart(3),
                            .date = element.GetPartAsDate(4)};
        if (count == parts.size()) {
            parts.push_back(std::move(scanned));
        } else if (!IsSamePartialQuantity(scanned, parts[count])) {
            parts[count] = std::move(scanned);
        }
        ++count;
    }
    parts.resize(count);
}

bool CGenericExportDriver::WantsOrderData() const {
    return m_registry.acceptOrderData && GaebPhase::IsTrade(m_options.dataKind);
}

void CGenericExportDriver::SetOrderData(CVunLvPosition& position, LvNumber formerUnitPrice) const {
    CVunLvOrderPosition& order = position.order ? *position.order : position.order.Emplace();
    if (order.id.IsEmpty()) {
        order.id = "ID" + chain(m_positionCount + 1);
    }
    order.itemKind = OrderItemKindOf(position);
    if (order.ozReferences.empty()) {
        const bool fromCustomer =
            m_options.dataKind == GaebPhase::kPriceInquiry || m_options.dataKind == GaebPhase::kOrder;
        order.ozReferences.push_back(
            {.party = fromCustomer ? LvOrderItem::Party::Customer : LvOrderItem::Party::Supplier,
             .oz = position.oz.GetCompactText()});
    }
    SetOrderPrice(order, position.unitPrice, position.unitPrice != formerUnitPrice);
}

bool CGenericExportDriver::OutUnterbeschreibung(const ScanExpPosRec& record) {
    if (!CScanExportDriver::OutUnterbeschreibung(record) || !FlushPending()) {
        return false;
    }
    const auto* imported = ImportedObject<CVunLvUB>(record);
    CVunLvUB sub = imported ? *imported : CVunLvUB();
    sub.number = FindElement(ScanLvCode::Unterbeschreibung).GetValue();
    sub.freeQuantity = HasElement(ScanLvCode::FreieMenge);
    sub.quantity = NumberOf(FindElement(ScanLvCode::FreieMenge));
    if (sub.quantity.IsNull() && HasQuantityOfItsOwn(record)) {
        sub.quantity = record.quantity;
    }
    sub.unit = HasPlaceholderUnit(record) ? sub.unit : record.unit;
    sub.unitPrice.Set(record.unitPrice, !HasUnitPrice(record));
    sub.upBreakdownRequest = HasElement(ScanLvCode::EPAufgliederung);
    sub.upShares = SharesOf(FindElement(ScanLvCode::EPAufgliederung));
    if (SetDescription(record, sub.description, imported != nullptr, LvTextPart::Both)) {
        NoteBidTextLeftOut(m_positionHolder);
    }
    return ExportFiltered(FilterUB(sub), [&] { return Counted(m_registry.ExportUB(std::move(sub))); });
}
