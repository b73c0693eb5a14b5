/*
 * Copies LV objects field by field into flat records. Groups and positions take their numbers from
 * FillItem. Ordinary and surcharge positions both pass through FillPosition, which lets Classify
 * settle kind, status and total, before the public function adds what is particular to its own
 * object. Texts below the header and the groups end in FillTextBlock. The functions share no
 * state, so their calls may come in any order, and the ÖNORM number is handed in by the caller.
 */
#include "import/scan/generic/to_records.h"

#include "platform/os/code_page.h"

namespace {

using Kind = ScanImpPosition::Kind;

// The time is dropped by writing the date as its display text and parsing that again, so this
// depends on Parse reading the format that GetDisplayDate writes.
LvDateTime WithoutTime(const LvDateTime& date) {
    LvDateTime day;
    day.Parse(ShownDate(date));
    return day;
}

// Empty when no level has a name.
chain LevelNames(const LvOzMask& mask) {
    chain names;
    bool anyName = false;
    for (int level = 1; level <= mask.GetGroupLevelCount(); ++level) {
        // A nameless level between named ones keeps its line, so that the line number still tells
        // the level: the names A, none and C give "A\n\nC".
        names << (level > 1 ? "\n" : "") << mask.GetLevelName(level);
        anyName |= !mask.GetLevelName(level).IsEmpty();
    }
    // Three nameless levels would leave two line breaks, which is not an empty text, hence the
    // flag.
    return anyName ? names : chain();
}

ScanTextVersion TextVersionOf(LvTextVersion version) {
    switch (version) {
        case LvTextVersion::ShortOnly: return ScanTextVersion::Kurz;
        case LvTextVersion::LongOnly: return ScanTextVersion::Lang;
        default: return ScanTextVersion::KurzLang;
    }
}

ScanImpStatus StatusOf(const LvAusfArt& art) {
    switch (art.kind) {
        case LvAusfArt::Kind::BaseDeferred: return ScanImpStatus::Deferred;
        case LvAusfArt::Kind::AlternativeAwarded: return ScanImpStatus::Awarded;
        default: return ScanImpStatus::None;
    }
}

// Serves groups and positions alike, as both have oz, ausfArt and notApplicable under the same
// names. For a position the foreignOz set here is provisional: FillPosition replaces it.
template <class Object>
void FillItem(ScanImpItem& item, const Object& object, std::string_view oenormOz) {
    item.oz = object.oz.formatted;
    item.foreignOz = object.oz.raw;
    item.oenormOz = oenormOz;
    item.alternativeGroup = object.ausfArt.group;
    item.alternativeNumber = object.ausfArt.number;
    item.dropped = object.notApplicable;
}

// Alternative outranks optional, and optional outranks basic. A total that does not count is not shown.
void Classify(ScanImpPosition& record, const LvBedarfArt& need, const LvAusfArt& art) {
    // Optional is tested first, so a base item that is also optional gets the optional kind and no
    // Deferred status. An item that fits no branch keeps the kind it came with, which
    // PositionRecord looks at later.
    if (need.IsOhneGB() || need.IsMitGB()) {
        record.kind = need.IsMitGB() ? Kind::OptionalWithTotal : Kind::OptionalWithoutTotal;
    } else if (art.IsBase()) {
        record.kind = Kind::Basic;
        record.status = StatusOf(art);
    }
    // Stands apart from the branches above, so that it can overwrite an optional kind.
    if (art.IsAlternative()) {
        record.kind = Kind::Alternative;
    }
    if (need.IsAwarded() || art.kind == LvAusfArt::Kind::AlternativeAwarded) {
        record.status = ScanImpStatus::Awarded;
    }
    // An awarded alternative has a kind of its own and keeps its total, unless the need itself is
    // without one. FillPosition must set the total before it calls Classify, or the cleared total
    // would come back.
    if (need.kind == LvBedarfArt::Kind::WithoutTotal || art.kind == LvAusfArt::Kind::Alternative) {
        record.total.SetNull();
    }
}

// An item of an order names the position of the LV that it is needed for.
const chain& GetForeignOz(const CVunLvPosition& position) {
    // The reference points into the position and is good only as long as that lives. Of several
    // references the first one counts.
    return position.order && !position.order->ozReferences.empty() ? position.order->ozReferences.front().oz
                                                                   : position.oz.raw;
}

CScanImportTeilMenge PartialQuantity(const LvTeilMenge& part, LvNumber whole) {
    // A stated quantity wins over a percentage. Without one, 25 percent of a whole of 200 gives
    // 50; with neither, the quantity stays null.
    const bool fromPercent = part.quantity.IsNull() && part.percent.IsSet();
    return {.quantity = fromPercent ? LvNumber(whole.GetValue() * part.percent.GetValue() / 100) : part.quantity,
            .firstText = part.catalogCode,
            .secondText = part.catalogId,
            .date = part.date};
}

// Most texts have no fields, and they are copied as they are.
chain TaggedText(const LvText& text, LvTextPart part) {
    return text.Fields(part).empty() ? text.Ascii(part) : text.GetAsciiWithFields(part);
}

ScanImpPosition FillPosition(const CVunLvPosition& position, std::string_view oenormOz) {
    ScanImpPosition record;
    FillItem(record, position, oenormOz);
    // Has to follow FillItem, which has just stored the position's own raw number here.
    record.foreignOz = GetForeignOz(position);
    record.quantity = position.Details().billedQuantity.IsSet() ? position.Details().billedQuantity : position.quantity;
    record.unit = position.unit;
    record.unitPrice = position.unitPrice;
    record.total = position.total;
    Classify(record, position.bedarfArt, position.ausfArt);

    record.changeOrderNo = position.Details().changeOrderNo;
    record.toBeSurcharged = position.toBeSurcharged;
    // An explicit flag decides; otherwise unit, quantity and price do. The quantity is the one
    // chosen above, billed before ordered, so that line must come first.
    record.lumpSum = position.lumpSum.value_or(LvReadsAsLumpSum(position.unit, record.quantity, position.unitPrice));
    record.hasFreeQuantity = position.freeQuantity;
    record.freeQuantity = position.Details().bidderQuantity;
    record.breakdown = {position.upBreakdownRequest, position.Details().timeShare, position.Details().upShares};
    for (const LvTeilMenge& part : position.Details().partialQuantities) {
        // Percentages refer to the position's own quantity, even where the record shows the billed
        // one.
        record.partialQuantities.push_back(PartialQuantity(part, position.quantity));
    }
    record.text = FillTextBlock(position.description);
    return record;
}

}  // namespace

chain ShownDate(const LvDateTime& date) {
    return date.IsEmpty() ? chain() : date.GetDisplayDate();
}

chain ShownDateAndTime(const LvDateTime& date) {
    return date.IsEmpty() ? chain() : date.FormatDisplay();
}

ScanImpHeader HeaderRecord(const CVunLvHeader& header) {
    // Designated initializers must follow the order in which the record declares its members, so a
    // new one goes in at its place. The opening date keeps its time of day, while lvDate and
    // awardPeriodEnd are cut to the day.
    return {.ozMask = header.ozMask.ToSimpleMaskText(),
            .levelNames = LevelNames(header.ozMask),
            .projectDescription = header.projectLabel,
            .projectName = header.projectName,
            .lvDescription = header.lvLabel,
            .lvName = header.lvName,
            .lvDate = WithoutTime(header.lvDate),
            .currency = header.currency,
            .currencyLabel = header.currencyLabel,
            .clientName = header.client.Name1,
            .clientAwardNo = header.clientAwardNo,
            .clientDpNo = header.clientDpNo,
            .bidderName = header.bidder.Name1,
            .bidderAwardNo = header.bidderAwardNo,
            .bidderDpNo = header.bidderDpNo,
            .bidderNo = header.bidderNo,
            .bidderClerk = header.bidderClerk,
            .openingDate = header.openingDate,
            .awardPeriodEnd = WithoutTime(header.awardPeriodEnd),
            .sum = header.sums.summe,
            .discountPercent = header.sums.nachlass_proz,
            .discountAmount = header.sums.nachlass_abs,
            .sumAfterDiscount = header.sums.summe_nach_nachlass,
            .lumpSum = header.sums.summe_pauschal,
            .vatPercent = header.sums.mwst,
            .vatAmount = header.sums.mwst_betrag,
            .grossSum = header.sums.summe_brutto,
            .dp = header.dp,
            .shareCount = header.upShareCount,
            .shareNames = header.upShareNames,
            .timeUnit = header.timeUnit,
            .textVersion = TextVersionOf(header.textVersion)};
}

ScanImpGroup GroupRecord(const CVunLvGruppe& group, std::string_view oenormOz) {
    ScanImpGroup record;
    FillItem(record, group, oenormOz);
    record.title = group.title.shortAscii;
    record.total = group.sums.summe;
    record.status = StatusOf(group.ausfArt);
    // A group that is neither base nor alternative keeps the record's default area.
    if (group.ausfArt.IsBase()) {
        record.area = ScanImpGroup::Area::Basic;
    } else if (group.ausfArt.IsAlternative()) {
        record.area = ScanImpGroup::Area::Alternative;
    }
    return record;
}

ScanImpPosition PositionRecord(const CVunLvPosition& position, std::string_view oenormOz) {
    ScanImpPosition record = FillPosition(position, oenormOz);
    // A single figure or a unit is enough to keep an unclassified position from becoming a text:
    // one with the unit "m" and no quantity stays None.
    if (record.kind == Kind::None && record.unit.IsEmpty() && record.quantity.IsNull() && record.unitPrice.IsNull() &&
        record.total.IsNull()) {
        record.kind = Kind::Text;
    }
    return record;
}

// Unlike PositionRecord, this does not turn a record without figures into a text.
ScanImpPosition SurchargeRecord(const CVunLvZuschlagsPosition& position, std::string_view oenormOz) {
    ScanImpPosition record = FillPosition(position, oenormOz);
    record.isSurcharge = true;
    record.surchargedAmount = position.surchargedSum;
    record.surchargePercent = position.surchargePercent;
    return record;
}

ScanImpUB UBRecord(const CVunLvUB& subDescription) {
    return {.number = subDescription.number,
            .quantity = subDescription.quantity,
            .unit = subDescription.unit,
            .hasFreeQuantity = subDescription.freeQuantity,
            .unitPrice = subDescription.unitPrice,
            .total = subDescription.total,
            .breakdown = {subDescription.upBreakdownRequest, subDescription.timeShare, subDescription.upShares},
            .costKind = {},
            .text = FillTextBlock(subDescription.description)};
}

ScanImpAusfBeschreibung AusfBeschreibungRecord(const CVunLvAusfBeschreibung& description) {
    ScanImpAusfBeschreibung record{.number = description.number, .title = description.title, .texts = {}};
    for (const LvDescription& text : description.descriptions) {
        record.texts.push_back(FillTextBlock(text));
    }
    return record;
}

ScanImpTextBlock FillTextBlock(const LvDescription& description) {
    return {.stlnr = description.Details().stlnr,
            .shortText = TaggedText(description.text, LvTextPart::Short),
            .longText = TaggedText(description.text, LvTextPart::Long)};
}
