// The records around the body: contract regulations, 00 to 08, and 99.
#include <algorithm>

#include "base/gaeb90/write/record_writer.h"
#include "base/strings.h"

namespace gaeb90 {
namespace {

constexpr int kVersion = 90;

}  // namespace

// The parameter is moved into `m_header` first, so the data kind and the clamping below read the
// member instead of the emptied parameter. This relies on `m_header` being declared before
// `m_kind`.
RecordWriter::RecordWriter(Output& output, VunLvGaebHeader header, bool longOz)
    : m_output(output),
      m_header(std::move(header)),
      m_kind(static_cast<DataKind>(m_header.dataKind)),
      m_longOz(longOz) {
    // WriteShareNames uses the count as its loop bound over the share names, so a negative or
    // oversized one is brought into range here.
    m_header.shareCount = std::clamp(m_header.shareCount, 0, kVunLvGaebShares);
    // WriteNames takes `front()`, which needs one entry; further lines are dropped, as the LV has
    // a single name record.
    m_header.lvLines.resize(1);
    if (m_header.projectLines.empty()) {
        m_header.projectLines.emplace_back();
    }
}

void RecordWriter::WriteHead(std::span<const VunLvGaebParagraph> regulations, const Attachments& attached) {
    if (const VunLvGaebDialect dialect = m_output.Options().dialect; dialect != VunLvGaebDialect::None) {
        const std::string_view mark = dialect == VunLvGaebDialect::Wyx ? kWyxMark : kOstrelMark;
        m_output.Write(Line(RecordType::DialectMark).Text(kContent, mark));
    }
    WriteRegulations(regulations);
    WriteOpening();
    WriteNames();
    WriteShareNames();

    // The record is filled first and judged afterwards: a blank one is still written for an
    // estimate or a file with bid prices, and left out otherwise.
    const Line currency = Line(RecordType::Currency).Texts(kCurrencyTexts, m_header);
    if (!currency.IsBlank() || m_kind == DataKind::Estimate || HasBidPrices()) {
        m_output.Write(currency);
    }
    WritePrivateLines(attached);
}

void RecordWriter::WriteOpening() {
    // A mask shorter than the standard length is filled up with '0', so two missing places give
    // "00" at its end. The `max` keeps the count from going negative for a longer mask.
    const chain mask = m_header.mask + chain('0', std::max(OzScheme::kPlaces - m_header.mask.Len(), 0));
    m_output.Write(Line(RecordType::Opening)
                       .Integer(kDataKind, m_header.dataKind)
                       .Mark(kTextKind.column, IsBid() ? ' ' : m_header.textKind)
                       .Texts(kOpeningTexts, m_header)
                       .Text(kMask, m_longOz ? "" : mask.View())
                       .Integer(kVersionYear, kVersion)
                       .Flag(kHasLose, m_header.hasLose));
    // With long OZs the mask field of the opening record stays blank, and the whole mask follows
    // here in a record of its own.
    if (m_longOz) {
        m_output.Write(Line(RecordType::LongOz).Text(kLongName, kLongMaskName).Text(kLongValue, mask));
    }
}

void RecordWriter::WriteNames() {
    m_output.WriteLvInfo(Line(RecordType::LvInfo).Text(kLvName, m_header.lvLines.front()).Texts(kLvDates, m_header));
    for (const chain& line : m_header.projectLines) {
        m_output.Write(Line(RecordType::Project).Text(kName, line));
    }
    // The comparisons rely on the order of DataKind. From Tender on the client record is written
    // even when blank, before that only with a name; the bidder record begins with Bid.
    if (m_kind >= DataKind::Tender || !IsBlank(m_header.client)) {
        m_output.Write(Line(RecordType::Client).Text(kName, m_header.client));
    }
    if (m_kind >= DataKind::Bid) {
        m_output.Write(Line(RecordType::Bidder).Text(kName, m_header.bidder));
    }
}

void RecordWriter::WriteShareNames() {
    if (m_kind < DataKind::Tender || (m_header.shareCount == 0 && IsBlank(m_header.timeUnit))) {
        return;
    }
    Line line(RecordType::ShareNames);
    line.Integer(kShareCount, m_header.shareCount).Text(kTimeUnit, m_header.timeUnit);
    for (int i = 0; i < m_header.shareCount; ++i) {
        line.Text(kShareNames[i], m_header.shareNames[i]);
    }
    m_output.Write(line);
}

void RecordWriter::WriteRegulations(std::span<const VunLvGaebParagraph> paragraphs) {
    for (const VunLvGaebParagraph& paragraph : paragraphs) {
        m_output.Write(Line(RecordType::RegulationStart));
        for (const chain& line : paragraph) {
            m_output.Write(Line(RecordType::RegulationText).Text(kContent, line));
        }
        m_output.Write(Line(RecordType::RegulationEnd));
    }
}

void RecordWriter::WriteEnd(std::span<const VunLvGaebParagraph> regulations, double computed) {
    // The count is a check figure: of a larger one its five places keep the last digits.
    constexpr int kCountModulus = 100'000;
    // The computed total goes into a copy, and only where the header gives none, so a given total
    // wins over the computed one.
    VunLvGaebSums sums = m_header.sums;
    if (HasBidPrices() && sums.total == 0) {
        sums.total = computed;
    }
    // A count of 123,456 is written as 23456. Without the modulus it would be a misfit, and the
    // whole end record would be refused.
    m_output.Write(Line(RecordType::End)
                       .Numbers(kLvSums, sums)
                       .Number(kCashDiscountPercent, m_header.cashDiscountPercent)
                       .IntegerIfSet(kCashDiscountDays, m_header.cashDiscountDays)
                       .Integer(kPositionCount, m_positions % kCountModulus));
    WriteRegulations(regulations);
    // This has to wait until the end: whether any price was written is known only after the last
    // position, while the record to be marked was written with the head.
    if (m_wrotePrices) {
        m_output.MarkAsPriced();
    }
}

}  // namespace gaeb90
