// The records of Lose, groups, positions and texts.
#include <algorithm>

#include "base/gaeb90/partner_oz.h"
#include "base/gaeb90/write/record_writer.h"
#include "base/gaeb90/writer.h"
#include "base/number_text.h"
#include "base/strings.h"
#include "platform/os/code_page.h"

namespace gaeb90 {
namespace {

using Fault = VunLvGaebFault;

// A surcharge position has neither quantity nor total in its records, and IsLumpSum counts it as a
// lump sum whatever its unit.
bool IsSurcharge(const VunLvGaebPos& position) {
    return position.surchargeMark == 'Z';
}

// A lump sum has no unit price in the file: its total must carry the price. The file knows a lump sum by its unit
// alone, so a position with that unit that its source says is none keeps its unit price.
bool IsLumpSum(const VunLvGaebPos& position) {
    // Cut to the columns of the unit, 35 to 38, because a reader sees no more than that: a unit of
    // six characters is judged by its first four.
    const std::string_view writtenUnit = position.unit.View().substr(0, kPositionQuantity.unit.Width());
    // A position without a total must keep its unit price, or its price would be in neither
    // column. An empty lumpSum leaves the decision to the unit, and false overrides the unit; true
    // does not turn a position with another unit into a lump sum.
    return IsSurcharge(position) ||
           (EqualsNoCase(writtenUnit, kLumpSumUnit) && !HasNoTotal(position) && position.lumpSum.value_or(true));
}

// A lump sum without a quantity counts once; one that was given a total keeps it, even a total of 0.
double TotalOf(const VunLvGaebPos& position) {
    // Outside lump sums the total is passed on as it stands, even 0; it is not worked out from
    // quantity and unit price.
    if (position.total != 0 || position.totalGiven || !IsLumpSum(position)) {
        return position.total;
    }
    // With a unit price of 250 and no total given, quantity 0 yields 250 and quantity 3 yields
    // 750.
    return (position.quantity != 0 ? position.quantity : 1) * position.unitPrice;
}

// Decides in WritePrice whether a file below the bid kinds gets a price record for this position.
// It looks at the numbers alone, so totalGiven with a total of 0 does not count as a price.
bool HasPriceValues(const VunLvGaebPos& position) {
    return position.unitPrice != 0 || position.total != 0 || position.freeQuantity != 0 ||
           position.discountFactor != 0 || position.surchargePercent != 0 || position.surchargedSum != 0;
}

// Records 20, 21, 24 and 42 share these four fields but hold them in different columns, which `at`
// supplies. The number of completions takes a single column, hence the same column as first and
// last.
Line DescribingLine(RecordType type, const DescriptionColumns& at, const VunLvGaebPos& element) {
    return Line(type)
        .Flag(at.clientCompletions, element.hasClientCompletions)
        .Flag(at.bidderCompletions, element.hasBidderCompletions)
        .IntegerIfSet({at.shortTextCompletions, at.shortTextCompletions}, element.shortTextCompletions)
        .Text(at.standardTextNumber, element.standardTextNumber);
}

// Fields of nothing but blanks leave their columns blank.
template <class Owner, std::size_t N>
bool AreBlank(const TextField<Owner> (&fields)[N], const Owner& owner) {
    return std::ranges::all_of(fields, [&](const TextField<Owner>& field) { return IsBlank(owner.*field.member); });
}

// A blank quantity of a lump-sum unit reads as 1.
void PutQuantity(Line& line, const QuantityColumns& at, const VunLvGaebPos& element) {
    // Number leaves the columns blank for 0, which is right for every unit but the lump-sum one.
    line.Number(at.quantity, element.quantity).Text(at.unit, element.unit);
    const std::string_view writtenUnit = element.unit.View().substr(0, at.unit.Width());
    // A 0 that was really given has to appear as a digit here, or it would come back as 1. Without
    // quantityGiven the columns stay blank.
    if (element.quantityGiven && element.quantity == 0 && EqualsNoCase(Trimmed(writtenUnit), kLumpSumUnit)) {
        line.Zero(at.quantity);
    }
}

}  // namespace

void RecordWriter::WriteLos(const VunLvGaebPos& los, const Attachments& attached) {
    // An estimate has no Los records, so a missing number is no fault there; the private lines are
    // written all the same.
    if (m_kind != DataKind::Estimate) {
        if (IsBlank(los.losNumber)) {
            m_output.Report(Fault::NoLosNumber);
        }
        // Record 10 has room for one title line, so further lines of the short text are dropped.
        const std::string_view title = attached.shortText.empty() ? "" : attached.shortText.front().text.View();
        m_output.Write(Line(RecordType::Los).WholeText(kLosNumber, los.losNumber).Text(kLosTitle, title));
    }
    WritePrivateLines(attached);
}

void RecordWriter::WriteLosEnd(std::string_view number, const VunLvGaebSums& sums) {
    // A Los without a number gets no end record, although WriteLos does write its opening record.
    if (m_kind != DataKind::Estimate && !IsBlank(number)) {
        m_output.Write(Line(RecordType::LosEnd).Text(kLosNumber, number).Numbers(kLosSums, sums), number);
    }
}

void RecordWriter::WriteGroup(const VunLvGaebPos& group, std::string_view oz, const Attachments& attached) {
    // A bid leaves out the whole start of the group, private lines included; WriteGroupEnd still
    // writes its sums.
    if (IsBid()) {
        return;
    }
    WriteWithOz(Line(RecordType::Group)
                    .Mark(kGroupAlternative.column, group.alternativeKind)
                    .Text(kGroupAssignment, group.assignmentNumber)
                    .Text(kLevelLabel, group.levelLabel),
                oz);
    WriteForeignOz(group, oz);
    // A group without a title still gets one empty record 12, so that each 11 is followed by at
    // least one.
    if (attached.shortText.empty()) {
        m_output.Write(Line(RecordType::GroupTitle));
    }
    for (const VunLvGaebTextLine& line : attached.shortText) {
        m_output.Write(Line(RecordType::GroupTitle).Text(kGroupTitle, line.text));
    }
    WritePrivateLines(attached);
}

void RecordWriter::WriteGroupEnd(std::string_view oz, const VunLvGaebSums& sums) {
    if (!IsBid()) {
        WriteWithOz(Line(RecordType::GroupEnd), oz);
    }
    const Line line = Line(RecordType::GroupSums).Numbers(kGroupSums, sums);
    // Blankness is tested before WriteWithOz fills in the OZ, after which the line would no longer
    // be blank. A bid writes record 32 even without sums, since it has no 31 to close the group.
    if (HasBidPrices() && (IsBid() || !line.IsBlank())) {
        WriteWithOz(line, oz);
        m_wrotePrices = true;
    }
}

void RecordWriter::WritePosition(const VunLvGaebPos& position, std::string_view oz, const Attachments& attached) {
    // The calls follow the order of the records in the file. Each one decides for itself what the
    // kind of file leaves out, so a bid passes through here too.
    WritePositionStart(position, oz);
    WriteForeignOz(position, oz);
    WritePrice(position, oz);
    WriteShares(position, oz);
    WriteQuantities(attached, oz);
    WriteReference(position);
    WriteShortText(attached);
    WriteLongText(attached);
    WritePrivateLines(attached);
    // Counts the position even when a bid has left out its record 21.
    ++m_positions;
}

void RecordWriter::WritePositionStart(const VunLvGaebPos& position, std::string_view oz) {
    // Checked before the early return, so a bid reports a missing OZ even where it writes no
    // record 21.
    if (IsBlank(oz)) {
        m_output.Report(Fault::NoOz);
    }
    // A bid repeats the position record just where the bidder has to supply the quantity.
    if (IsBid() && !position.asksQuantity) {
        return;
    }
    Line line = DescribingLine(RecordType::Position, kPositionDescription, position);
    for (const PositionMark& mark : kPositionMarks) {
        line.Mark(mark.at.column, position.*mark.member);
    }
    line.Texts(kPositionTexts, position);
    line.Flag(kHasBreakdown, position.hasBreakdown).Flag(kAsksQuantity, position.asksQuantity);
    if (!IsSurcharge(position)) {
        PutQuantity(line, kPositionQuantity, position);
    }
    WriteWithOz(line, oz);
}

void RecordWriter::WriteForeignOz(const VunLvGaebPos& element, std::string_view oz) {
    // Both OZs are needed, as the record links one to the other. Type 70 also lies in the range of
    // private records, so kOwnMark goes in with it.
    if (!IsBid() && !IsBlank(element.foreignOz) && !IsBlank(oz)) {
        WriteWithOz(Line(RecordType::ForeignOz).Text(kForeignOzMark, kOwnMark).Text(kForeignOz, element.foreignOz), oz);
    }
}

void RecordWriter::WritePrice(const VunLvGaebPos& position, std::string_view oz) {
    const bool isEstimate = m_kind == DataKind::Estimate;
    // Estimates and the kinds from Bid upwards get a price record even when all prices are 0.
    // Lower kinds get one where the file has bid prices and this position has a value.
    const bool isWanted = isEstimate || m_kind >= DataKind::Bid || (HasBidPrices() && HasPriceValues(position));
    if (!isWanted || IsBlank(oz)) {
        return;
    }
    Line line(isEstimate ? RecordType::Estimate : RecordType::Price);
    // For a lump sum with unit price 250, no quantity and no total, the unit price stays blank and
    // the total column gets 250.
    if (!IsLumpSum(position)) {
        line.Number(kUnitPrice, position.unitPrice);
    }
    if (!IsSurcharge(position) && !HasNoTotal(position)) {
        line.Number(kTotal, TotalOf(position));
    }
    line.Numbers(kFurtherPriceNumbers, position);
    // Record 22 has no column for the discount factor, and an estimate does not count as having
    // written bid prices.
    if (!isEstimate) {
        line.Number(kDiscountFactor, position.discountFactor);
        m_wrotePrices = true;
    }
    WriteWithOz(line, oz);
}

void RecordWriter::WriteShares(const VunLvGaebPos& position, std::string_view oz) {
    const bool isOstrel = m_output.Options().dialect == VunLvGaebDialect::Ostrel;
    // The Ostrel dialect takes shares from Tender onwards, the others from Bid onwards. This and
    // the checks in WritePrice and WriteLongText rely on the order of the DataKind values.
    if (m_kind < (isOstrel ? DataKind::Tender : DataKind::Bid) ||
        (position.timeShare == 0 && m_header.shareCount == 0)) {
        return;
    }
    Line line(RecordType::Shares);
    line.Number(kTimeShare, position.timeShare);
    if (!IsLumpSum(position)) {
        for (std::size_t i = 0; i < kShares.size(); ++i) {
            line.Number(kShares[i], position.shares[i]);
        }
    }
    // The header may name shares while this position has none; then no record is written.
    if (!line.IsBlank()) {
        // The time share begins at column 3, where other records hold their OZ, so the OZ is
        // handed to Write without being put in the line.
        m_output.Write(line, oz);
    }
}

void RecordWriter::WriteQuantities(const Attachments& attached, std::string_view oz) {
    if (IsBid()) {
        return;
    }
    for (const VunLvGaebMengen& row : attached.quantities) {
        m_output.Write(
            Line(RecordType::PartialQuantity).Texts(kPartialQuantityTexts, row).Number(kPartialQuantity, row.quantity),
            oz);
    }
}

void RecordWriter::WriteReference(const VunLvGaebPos& element) {
    // Most elements refer to nothing, which shows without a record laid out.
    if (IsBid() || (AreBlank(kReferenceTexts, element) && IsBlank(element.referenceOz))) {
        return;
    }
    Line line = Line(RecordType::Reference).Texts(kReferenceTexts, element);
    // A text can have its first visible character beyond the last column and be cut to nothing, so
    // the finished line is tested again.
    if (line.IsBlank() && IsBlank(element.referenceOz)) {
        return;
    }
    // With long OZs the columns stay blank, and the record 77 that follows carries the reference.
    m_output.Write(line.WholeText(kReferenceOz, m_longOz ? "" : element.referenceOz.View()));
    WriteLongOz(kLongReferenceName, element.referenceOz);
}

void RecordWriter::WriteShortText(const Attachments& attached) {
    if (IsBid()) {
        return;
    }
    for (const VunLvGaebTextLine& line : attached.shortText) {
        m_output.Write(
            Line(RecordType::ShortText).Text(kShortText, line.text).Text(kShortTextCompletion, line.completion));
    }
}

// Without the long text, the files that a bidder fills in or returns still carry his completions.
void RecordWriter::WriteLongText(const Attachments& attached) {
    const bool takesAll = m_header.textKind == 'L' && !IsBid();
    // With text kind K a tender drops unmarked lines and those marked A, and keeps those marked B.
    const bool takesCompletions = m_kind >= DataKind::Tender && m_kind <= DataKind::SideBid;
    for (const VunLvGaebTextLine& line : attached.longText) {
        if (takesAll || (takesCompletions && line.mark == 'B')) {
            m_output.Write(Line(RecordType::LongText)
                               .Text(kLongTextCompletion, line.completion)
                               .Mark(kLongTextMark.column, line.mark)
                               .Text(kLongText, line.text));
        }
    }
}

void RecordWriter::WritePrivateLines(const Attachments& attached) {
    for (const chain& line : attached.privateLines) {
        // A private line starts with its record type. The last column of the type, counted from 1,
        // serves as the offset of what follows it, so a line must be at least that long. With the
        // type in columns 1 and 2, "75ABC" gives the content "ABC".
        m_output.Write(Line(TypeOf(line)).Text(kContent, line.View().substr(kType.last)));
    }
}

void RecordWriter::WriteSubDescription(const VunLvGaebPos& element, const Attachments& attached) {
    if (IsBlank(element.subNumber)) {
        m_output.Report(Fault::NoSubNumber);
    }
    Line line = DescribingLine(RecordType::SubDescription, kSubDescription, element);
    PutQuantity(line, kSubQuantity, element);
    // Written for every kind of file, bids included, and without an OZ: the sub-description
    // belongs to the position written before it.
    m_output.Write(line.Text(kSubNumber, element.subNumber).Flag(kSubAsksQuantity, element.asksQuantity));
    WriteReference(element);
    WriteShortText(attached);
    WriteLongText(attached);
    WritePrivateLines(attached);
}

void RecordWriter::WriteHint(const VunLvGaebPos& hint, const Attachments& attached) {
    // The private lines of a hint go with it. A hint has no short text in the file, so an attached
    // one is not written.
    if (m_kind == DataKind::Estimate || IsBid()) {
        return;
    }
    m_output.Write(DescribingLine(RecordType::Hint, kHintDescription, hint));
    WriteLongText(attached);
    WritePrivateLines(attached);
}

void RecordWriter::WriteExecution(const VunLvGaebPos& element, const Attachments& attached) {
    m_output.Write(Line(RecordType::Execution).Texts(kExecutionTexts, element));
    WritePrivateLines(attached);
}

void RecordWriter::WriteExecutionText(const VunLvGaebPos& element, const Attachments& attached) {
    // Records 20 and 42 have the same layout, hence the columns of the hint.
    m_output.Write(DescribingLine(RecordType::ExecutionText, kHintDescription, element));
    WriteShortText(attached);
    WriteLongText(attached);
    WritePrivateLines(attached);
}

void RecordWriter::WriteWithOz(Line line, std::string_view oz) {
    // The OZ still goes to Write as its second argument when its columns are left blank. Its
    // record 77 must follow at once, as nothing else in the line tells which element it belongs
    // to.
    m_output.Write(line.WholeText(kOz, m_longOz ? "" : oz), oz);
    WriteLongOz(kLongOzName, oz);
}

void RecordWriter::WriteLongOz(std::string_view name, std::string_view oz) {
    if (!m_longOz) {
        return;
    }
    oz = WithoutTrailingBlanks(oz);
    // Partner dialects get the OZ in their own encoding; without a dialect it is written as it
    // stands.
    const chain value = m_output.Options().dialect == VunLvGaebDialect::None ? chain(oz) : VunLvGaebExpEncodeOz(oz);
    m_output.Write(Line(RecordType::LongOz).Text(kLongName, name).WholeText(kLongValue, value), oz);
}

double RecordWriter::CountedTotal(const VunLvGaebPos& position) const {
    // Positions without a total and those marked as omitted add nothing to the sums.
    if (HasNoTotal(position) || position.omittedMark == 'R') {
        return 0;
    }
    // The file gives the total before the position's discount.
    const double total = TotalOf(position);
    // A factor of 0 means that no discount was given, not that the position is free. A total of
    // 200 with factor 0.95 counts as 190, rounded to the decimals of the total column.
    return position.discountFactor != 0 ? VunRound(total * position.discountFactor, kTotal.decimals) : total;
}

}  // namespace gaeb90

// Lets callers ask beforehand whether WritePrice will leave the unit price out. Both use the same
// test, so a change to IsLumpSum reaches both.
bool VunLvGaebExpDropsUnitPrice(const VunLvGaebPos& position) {
    return gaeb90::IsLumpSum(position);
}
