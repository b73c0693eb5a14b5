/*
 * Maps the header, groups, positions, sub-descriptions and partial quantities of an LV onto plain
 * record structures, without writing anything itself. The functions keep no state; what differs
 * between kinds of output comes in through the record options. MakeNumbered lays the common base
 * for groups and positions, and a surcharge position is a normal position record with a few fields
 * replaced. Prices and sums are filled in only when the options ask for them. Numbers that do not
 * fit their field are left out or handed over whole, because a shortened number would point to
 * something else.
 */
#include "exportdriver/gaeb90/records.h"

#include <algorithm>

#include "base/gaeb90/oz_mask.h"
#include "base/strings.h"
#include "lvmodel/values/amounts.h"

namespace {

constexpr int kLargestAssignmentGroup = 999;
constexpr int kLargestAssignmentMember = 9;

// 0 stands for no discount.
double DiscountFactor(LvNumber percent) {
    // A discount of 3 percent gives 0.97. A discount of 100 percent gives 0, the same value as no
    // discount, so callers have to treat that case apart.
    return percent.IsSet() ? 1 - percent.GetValue() / 100 : 0;
}

// Its factor would be 0, and so read as no discount.
bool IsFullDiscount(LvNumber percent) {
    return percent.IsSet() && DiscountFactor(percent) == 0;
}

// With a full discount the factor cannot tell the story, so the discount amount carries it: a sum
// of 1000 at 100 percent gives factor 0 and amount 1000, whatever absolute discount is stored.
VunLvGaebSums MakeSums(const LvSums& sums) {
    return {.total = sums.summe.GetValue(),
            .discountFactor = DiscountFactor(sums.nachlass_proz),
            .discountAmount = (IsFullDiscount(sums.nachlass_proz) ? sums.summe : sums.nachlass_abs).GetValue(),
            .lumpSum = sums.summe_pauschal.GetValue(),
            .vatPercent = sums.mwst.GetValue(),
            .grossTotal = sums.summe_brutto.GetValue()};
}

// Cut to its places, a larger number would be another's.
chain AssignmentNumber(const LvAusfArt& art) {
    // Group 7 with member 2 gives "0072"; member 0 adds no digit, which leaves "007". Numbers
    // beyond the limits give an empty field, while the kind letter that MakeNumbered sets stays.
    if (art.kind == LvAusfArt::Kind::Normal || !Gaeb90HoldsAssignment(art)) {
        return {};
    }
    return VunStrAdjustRightPad(chain(art.group), 3, '0') + (art.number == 0 ? chain() : chain(art.number));
}

// Within a Los an OZ leaves out the number of the Los, which its record 10 carries.
chain CompactOz(const LvOzValue& oz, bool keepUnderscores, const Gaeb90RecordOptions& options) {
    // The Los part is taken off by the length of the first level's text, so this relies on the
    // compact text beginning with that level.
    const chain compact = oz.GetCompactText(keepUnderscores);
    return options.withLose ? compact.Mid(oz.GetLevelText(1).Len()) : compact;
}

// Two places. Zeros in front of a longer number go; a number that still does not fit is given whole, for the caller
// to refuse, since cut it would be another one.
chain LosNumber(const LvOzValue& oz) {
    const chain text = oz.GetLevelText(1, true);
    std::string_view number = text.View();
    // "007" becomes "07" and "0012" becomes "12", but "123" stays as it is and comes back three
    // characters long. The loop stops at two characters, so a number of nothing but zeros keeps
    // two of them.
    while (std::ssize(number) > kLosNumberWidth && number.front() == '0') {
        number.remove_prefix(1);
    }
    return std::ssize(number) > kLosNumberWidth ? chain(number) : VunStrAdjustRight(number, kLosNumberWidth);
}

VunLvGaebPos MakeNumbered(VunLvGaebKind kind, const LvOzValue& oz, const LvAusfArt& art,
                          const Gaeb90RecordOptions& options) {
    VunLvGaebPos record;
    record.kind = kind;
    record.oz = CompactOz(oz, true, options);
    // The raw OZ goes along beside the compact one, and it keeps its Los part even where the
    // compact one drops it.
    record.foreignOz = oz.raw;
    record.alternativeKind = art.IsBase() ? 'G' : art.IsAlternative() ? 'A' : 'N';
    record.assignmentNumber = AssignmentNumber(art);
    return record;
}

// A reference takes precedence over a repetition when both flags are set. A repetition is marked
// 'A' if it names an execution description and 'W' if it does not.
char ReferenceMark(const CVunLvPosition& position) {
    if (position.Details().referenceDescription) {
        return 'B';
    }
    if (position.Details().repetitionDescription) {
        return position.Details().ausfReference.IsEmpty() ? 'W' : 'A';
    }
    return ' ';
}

// The file has the total before the discount, and the factor beside it. Where it cannot hold the factor, the prices
// themselves are lowered.
void SetPrices(const CVunLvPosition& position, const Gaeb90RecordOptions& options, VunLvGaebPos& record) {
    const LvNumber percent = position.Details().discountPercent;
    const double factor = DiscountFactor(percent);
    // A full discount has to take this way as well: its factor is 0, and the division further down
    // would otherwise divide by it.
    const bool lowersPrices = percent.IsSet() && (options.isCostEstimate || IsFullDiscount(percent));
    const double priceFactor = lowersPrices ? factor : 1;

    record.unitPrice = position.unitPrice.GetValue() * priceFactor;
    record.total = position.total.GetValue();
    record.totalGiven = position.total.IsSet();
    // The stored total already has the discount taken off, so it is divided back. At 10 percent, a
    // unit price of 20 and a total of 180 give factor 0.9, total 200 and an unchanged unit price.
    // In a cost estimate the same position gets unit price 18, total 180 and no factor.
    if (percent.IsSet() && !lowersPrices) {
        record.discountFactor = factor;
        record.total = RoundAmount(record.total / factor);
    }
    record.timeShare = position.Details().timeShare.GetValue();
    // The record decides how many shares are taken, so the position must have at least as many.
    // They are lowered together with the unit price, which keeps them in proportion to it.
    for (std::size_t share = 0; share < record.shares.size(); ++share) {
        record.shares[share] = position.Details().upShares[share].GetValue() * priceFactor;
    }
}

void SetParties(const CVunLvHeader& header, VunLvGaebHeader& record) {
    record.client = header.client.Name1;
    record.clientAwardNumber = header.clientAwardNo;
    record.clientDpNumber = header.clientDpNo;
    record.bidder = header.bidder.Name1;
    record.bidderAwardNumber = header.bidderAwardNo;
    record.bidderDpNumber = header.bidderDpNo;
    record.bidderNumber = header.bidderNo;
}

void SetMoney(const CVunLvHeader& header, VunLvGaebHeader& record) {
    record.currency = header.currency;
    record.currencyName = header.currencyLabel;
    record.shareCount = header.upShareCount;
    record.timeUnit = header.timeUnit;
    const std::vector<std::string_view> names = Split(header.upShareNames, '\n');
    // Names beyond the record's places are not copied, and places without a name stay as they
    // were. The share count is passed on unchanged, so it can be larger than the number of names.
    std::copy_n(names.begin(), std::min(names.size(), record.shareNames.size()), record.shareNames.begin());
    if (record.withPrices) {
        record.sums = MakeSums(header.sums);
        // The end record, unlike a group's, gives a discount as a negative amount.
        record.sums.discountAmount = -record.sums.discountAmount;
        record.cashDiscountPercent = header.endRecordPercent.GetValue();
        record.cashDiscountDays = header.endRecordCode;
    }
}

}  // namespace

bool Gaeb90HoldsAssignment(const LvAusfArt& art) {
    return art.group <= kLargestAssignmentGroup && art.number <= kLargestAssignmentMember;
}

chain Gaeb90DateText(const LvDateTime& date) {
    if (date.IsEmpty()) {
        return {};
    }
    // Cuts the century out of the display date: "05.03.2024" gives "05.03." and "24", together
    // "05.03.24".
    const chain text = date.GetDisplayDate();
    return text.Left(6) + text.Mid(8, 2);
}

VunLvGaebHeader MakeGaeb90Header(const CVunLvHeader& header, const Gaeb90RecordOptions& options) {
    VunLvGaebHeader record;
    record.dataKind = header.dp;
    record.textKind = header.textVersion == LvTextVersion::ShortOnly ? 'K' : 'L';
    record.mask = header.ozMask.ToSimpleMaskText();
    // The mask has to lose its Los level here because CompactOz takes the same level off each OZ;
    // the two must agree.
    if (options.withLose) {
        record.mask = VunGaebOzMaskWithinLos(record.mask);
        record.hasLose = true;
    }
    // Has to be set before SetMoney runs, which reads it from the record to decide about the sums.
    record.withPrices = options.withPrices;
    record.lvLines = {header.lvLabel};
    // Without a line break the search gives npos, and substr then takes the whole label.
    record.projectLines = {header.projectLabel.View().substr(0, header.projectLabel.View().find_first_of("\r\n"))};
    record.lvDate = Gaeb90DateText(header.lvDate);
    record.openingDate = Gaeb90DateText(header.openingDate);
    record.openingTime = header.openingDate.IsEmpty() ? chain() : header.openingDate.FormatDisplay().Right(5);
    record.awardDeadline = Gaeb90DateText(header.awardPeriodEnd);
    SetParties(header, record);
    SetMoney(header, record);
    return record;
}

VunLvGaebPos MakeGaeb90Group(const CVunLvGruppe& group, const LvOzMask& mask, const Gaeb90RecordOptions& options) {
    // Only groups of the first level become a Los. The record then carries its number and sums,
    // but neither an OZ nor a level name.
    if (options.withLose && group.oz.levels == 1) {
        VunLvGaebPos los;
        los.kind = VunLvGaebKind::Los;
        los.losNumber = LosNumber(group.oz);
        if (options.withPrices) {
            los.sums = MakeSums(group.sums);
        }
        return los;
    }
    VunLvGaebPos record = MakeNumbered(VunLvGaebKind::Group, group.oz, group.ausfArt, options);
    record.levelLabel = mask.GetLevelName(group.oz.levels);
    if (options.withPrices) {
        record.sums = MakeSums(group.sums);
    }
    return record;
}

VunLvGaebPos MakeGaeb90Position(const CVunLvPosition& position, const Gaeb90RecordOptions& options) {
    VunLvGaebPos record = MakeNumbered(VunLvGaebKind::Position, position.oz, position.ausfArt, options);
    record.demandKind = position.bedarfArt.IsOhneGB() ? 'E' : position.bedarfArt.IsMitGB() ? 'M' : 'N';
    record.positionKind = position.leadDescription ? 'L' : 'N';
    record.omittedMark = position.notApplicable ? 'R' : ' ';
    record.hasBreakdown = position.upBreakdownRequest;
    record.surchargeMark = position.toBeSurcharged ? 'E' : ' ';
    record.supplementNumber = position.Details().changeOrderNo;
    record.referenceMark = ReferenceMark(position);
    // Here the options decide about underscores, whereas the position's own OZ keeps them in every
    // case.
    record.referenceOz = CompactOz(position.Details().referenceOz, options.keepUnderscores, options);
    record.executionNumber = position.Details().ausfReference;
    record.asksQuantity = position.freeQuantity;
    record.quantity = position.quantity.GetValue();
    // Tells a quantity of 0 that was entered from one that is missing, which the plain number
    // cannot do.
    record.quantityGiven = position.quantity.IsSet();
    record.freeQuantity = position.Details().bidderQuantity.GetValue();
    record.unit = position.unit;
    record.lumpSum = position.lumpSum;
    if (options.withPrices) {
        SetPrices(position, options, record);
    }
    return record;
}

VunLvGaebPos MakeGaeb90Surcharge(const CVunLvZuschlagsPosition& position, const Gaeb90RecordOptions& options) {
    VunLvGaebPos record = MakeGaeb90Position(position, options);
    // Replaces the mark of the normal position, so 'Z' wins even where the position is itself to
    // be surcharged.
    record.surchargeMark = 'Z';
    if (options.withPrices) {
        record.surchargePercent = position.surchargePercent.GetValue();
        record.surchargedSum = position.surchargedSum.GetValue();
    }
    return record;
}

VunLvGaebPos MakeGaeb90SubDescription(const CVunLvUB& subDescription) {
    VunLvGaebPos record;
    record.kind = VunLvGaebKind::SubDescription;
    if (!subDescription.number.IsEmpty()) {
        record.subNumber = VunStrAdjustRightPad(subDescription.number, 2, '0');
    }
    record.asksQuantity = subDescription.freeQuantity;
    record.quantity = subDescription.quantity.GetValue();
    record.quantityGiven = subDescription.quantity.IsSet();
    record.unit = subDescription.unit;
    return record;
}

VunLvGaebMengen MakeGaeb90Quantity(const LvTeilMenge& part, const CVunLvPosition& position) {
    VunLvGaebMengen row;
    // A part without a quantity of its own gets its percentage of the position's: 25 percent of
    // 200 gives 50.
    row.quantity =
        part.quantity.IsSet() ? part.quantity.GetValue() : position.quantity.GetValue() / 100 * part.percent.GetValue();
    row.catalogId = part.catalogId;
    row.catalogCode = part.catalogCode;
    row.date = Gaeb90DateText(part.date);
    return row;
}
