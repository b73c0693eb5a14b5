#include "base/gaeb90/read/element.h"

#include "platform/os/code_page.h"

namespace gaeb90 {
namespace {

using Fault = VunLvGaebFault;
using Read = VunLvGaebRead;

constexpr int kMaxShortTextCompletions = 2;

bool IsForeignOz(const Record& record) {
    const std::string_view mark = record.Text(kForeignOzMark);
    return record.type == RecordType::ForeignOz && (mark == kOwnMark || mark == kOtherOwnMark);
}

}  // namespace

void Element::Clear() {
    pos = {.kind = VunLvGaebKind::None};
    shortText.clear();
    longText.clear();
    quantities.clear();
    privateLines.clear();
}

FieldReader Element::Take(const Record& record, Read flag) {
    pos.read.Add(flag);
    return m_source.Take(record);
}

bool Element::TakeOnce(const Record& record, Read flag) {
    const bool repeated = pos.read.Has(flag);
    const FieldReader fields = Take(record, flag);
    if (repeated) {
        fields.Report(Fault::RepeatedRecord, kType);
    }
    return !repeated;
}

chain Element::RequiredOz(const Record& record) {
    if (record.longOz) {
        pos.read.Add(Read::LongOz);
    }
    chain oz = m_source.OzOf(record);
    if (oz.IsEmpty()) {
        Fields(record).Report(Fault::NoOz, kOz);
    }
    return oz;
}

void Element::ReadLos(const Record& record) {
    const FieldReader fields = Take(record, Read::Los);
    pos.losNumber = record.Text(kLosNumber);
    if (pos.losNumber.IsEmpty()) {
        fields.Report(Fault::Missing, kLosNumber);
    }
    shortText.push_back({.text = record.Text(kLosTitle)});
}

void Element::ReadLosEnd(const Record& record) {
    const FieldReader fields = Take(record, Read::LosEnd);
    if (pos.losNumber != record.Text(kLosNumber)) {
        fields.Report(Fault::LosNumberDiffers, kLosNumber);
    }
    fields.ReadNumbers(kLosSums, pos.sums);
}

void Element::ReadGroup(const Record& record) {
    const FieldReader fields = Take(record, Read::Group);
    pos.oz = RequiredOz(record);
    pos.alternativeKind = fields.Mark(kGroupAlternative);
    pos.assignmentNumber = record.Text(kGroupAssignment);
    pos.levelLabel = record.Text(kLevelLabel);
}

void Element::ReadGroupSums(const Record& record) {
    const FieldReader fields = Take(record, Read::GroupSums);
    if (RequiredOz(record) != WithoutTrailingBlanks(pos.oz)) {
        fields.Report(Fault::GroupOzDiffers, kOz);
    }
    fields.ReadNumbers(kGroupSums, pos.sums);
}

void Element::ReadPosition(const Record& record) {
    const FieldReader fields = Take(record, Read::Position);
    pos.oz = RequiredOz(record);
    for (const PositionMark& mark : kPositionMarks) {
        pos.*mark.member = fields.Mark(mark.at);
    }
    record.ReadTexts(kPositionTexts, pos);
    pos.hasBreakdown = fields.Flag(kHasBreakdown);
    pos.asksQuantity = fields.Flag(kAsksQuantity);
    ReadQuantity(record, kPositionQuantity);
    ReadDescription(record, kPositionDescription);
    if (pos.positionKind == 'R') {
        pos.positionKind = 'N';
        pos.omittedMark = 'R';
    }
}

void Element::ReadHint(const Record& record) {
    Take(record, record.type == RecordType::Hint ? Read::Hint : Read::ExecutionText);
    ReadDescription(record, kHintDescription);
}

void Element::ReadSubDescription(const Record& record) {
    const FieldReader fields = Take(record, Read::SubDescription);
    pos.subNumber = record.Text(kSubNumber);
    ReadQuantity(record, kSubQuantity);
    ReadDescription(record, kSubDescription);
    pos.asksQuantity = fields.Flag(kSubAsksQuantity);
}

void Element::ReadExecution(const Record& record) {
    Take(record, Read::Execution);
    record.ReadTexts(kExecutionTexts, pos);
}

void Element::ReadQuantity(const Record& record, const QuantityColumns& at) {
    pos.unit = record.Text(at.unit);
    pos.quantityGiven = !record.Text(at.quantity).empty();
    const bool onceAsAWhole = !pos.quantityGiven && EqualsNoCase(pos.unit, kLumpSumUnit);
    pos.quantity = onceAsAWhole ? 1 : Fields(record).Number(at.quantity);
}

void Element::ReadDescription(const Record& record, const DescriptionColumns& at) {
    const FieldReader fields = Fields(record);
    pos.hasClientCompletions = fields.Flag(at.clientCompletions);
    pos.hasBidderCompletions = fields.Flag(at.bidderCompletions);
    pos.shortTextCompletions = fields.Digit(at.shortTextCompletions, kMaxShortTextCompletions);
    pos.standardTextNumber = record.Text(at.standardTextNumber);
}

void Element::ReadDetail(const Record& record) {
    switch (record.type) {
        case RecordType::GroupTitle:
            Take(record, Read::GroupTitle);
            shortText.push_back({.text = record.Text(kGroupTitle)});
            break;
        case RecordType::Estimate:
        case RecordType::Price: ReadPrice(record); break;
        case RecordType::ShortText: ReadShortText(record); break;
        case RecordType::LongText: ReadLongText(record); break;
        case RecordType::PartialQuantity: ReadPartialQuantity(record); break;
        case RecordType::Reference: ReadReference(record); break;
        case RecordType::Shares: ReadShares(record); break;
        default:
            if (IsForeignOz(record)) {
                ReadForeignOz(record);
            } else {
                m_source.Take(record);
                KeepPrivateLine(record, privateLines, pos.read);
            }
    }
}

void Element::ReadPrice(const Record& record) {
    const bool isBid = record.type == RecordType::Price;
    const FieldReader fields = Take(record, isBid ? Read::Price : Read::Estimate);
    chain oz = RequiredOz(record);
    if (!pos.read.Has(Read::Position)) {
        pos.oz = std::move(oz);
    } else if (oz != pos.oz) {
        fields.Report(Fault::PositionOzDiffers, kOz);
    }
    pos.unitPrice = fields.Number(kUnitPrice);
    pos.total = fields.Number(kTotal);
    fields.ReadNumbers(kFurtherPriceNumbers, pos);
    if (isBid) {
        pos.discountFactor = fields.Number(kDiscountFactor);
    }

    // The price of a lump sum belongs in the total; where a file has only a unit price, that one stays.
    if (EqualsNoCase(pos.unit, kLumpSumUnit)) {
        if (HasNoTotal(pos)) {
            pos.total = 0;
        } else if (pos.quantity != 0 && pos.total != 0) {
            pos.unitPrice = pos.total / pos.quantity;
        }
    }
}

void Element::ReadShortText(const Record& record) {
    Take(record, Read::ShortText);
    const std::string_view completion = record.Text(kShortTextCompletion);
    shortText.push_back({completion, completion.empty() ? ' ' : 'A', record.Text(kShortText)});
}

void Element::ReadLongText(const Record& record) {
    const FieldReader fields = Take(record, Read::LongText);
    longText.push_back({record.Text(kLongTextCompletion), fields.Mark(kLongTextMark), record.Text(kLongText)});
}

void Element::ReadPartialQuantity(const Record& record) {
    const FieldReader fields = Take(record, Read::PartialQuantity);
    VunLvGaebMengen& row = quantities.emplace_back();
    record.ReadTexts(kPartialQuantityTexts, row);
    row.quantity = fields.Number(kPartialQuantity);
}

void Element::ReadReference(const Record& record) {
    if (TakeOnce(record, Read::Reference)) {
        record.ReadTexts(kReferenceTexts, pos);
        pos.referenceOz = m_source.OzOf(record, kReferenceOz);
    }
}

void Element::ReadShares(const Record& record) {
    if (!TakeOnce(record, Read::Shares)) {
        return;
    }
    const FieldReader fields = Fields(record);
    pos.timeShare = fields.Number(kTimeShare);
    for (std::size_t i = 0; i < kShares.size(); ++i) {
        pos.shares[i] = fields.Number(kShares[i]);
    }
}

void Element::ReadForeignOz(const Record& record) {
    if (!TakeOnce(record, Read::ForeignOz)) {
        return;
    }
    pos.foreignOz = record.Text(kForeignOz);
    if (m_source.LongMask()) {
        return;
    }
    const chain oz = RequiredOz(record);
    const bool isGroup = pos.read.Has(Read::Group);
    if (!pos.foreignOz.IsEmpty() && oz != pos.oz && (isGroup || pos.read.Has(Read::Position))) {
        Fields(record).Report(isGroup ? Fault::GroupOzDiffers : Fault::PositionOzDiffers, kOz);
    }
}

}  // namespace gaeb90
