/*
 * Fills the caller's header and the Head from a source that is already loaded. Run takes records
 * as head until ReadHeadRecord refuses one, then scans the rest for what the header still lacks:
 * the end record, the regulations after the LV, whether there are Lose, and how OZs are filled.
 * The mask has to be settled before that scan, because NoteOz splits OZs with its scheme. Last,
 * Run decides from the opening and end records, or from the record that closes the LV, whether the
 * import may go on.
 */
#include "base/gaeb90/read/head_reader.h"

#include "base/gaeb90/oz_mask.h"

namespace gaeb90 {
namespace {

using enum RecordType;
using Fault = VunLvGaebFault;
using Read = VunLvGaebRead;

constexpr std::size_t kMaxLvLines = 3;
constexpr std::size_t kMaxProjectLines = 9;
// In force from the start of Run until ReadMask accepts another, so there is a scheme to split OZs
// with even when the opening record is absent or its mask is refused.
constexpr std::string_view kFallbackMask = "PPPPPPPPP";
// The two blocks index m_inParagraph, the regulations in Head and the line counts in the header.
// VunLvGaebImpGetVertragRegEx picks a block by the same 0 and 1, so the values must not change on
// one side alone.
constexpr int kBeforeLv = 0;
constexpr int kAfterLv = 1;

class HeadReader {
public:
    HeadReader(Source& source, Head& head, VunLvGaebHeader& header)
        : m_source(source), m_reporter(source.Reporter()), m_head(head), m_header(header) {}

    VunLvGaebResult Run();

private:
    bool ReadHeadRecord(const Record& record);
    void ScanBodyRecord(const Record& record);

    bool Admit(const Record& record, Read flag, bool hasRoom = false);
    void ReadOpening(const Record& record);
    void ReadMask(const Record& opening);
    void UseMask(chain mask);
    void ReadLvInfo(const Record& record);
    void ReadShareNames(const Record& record);
    void ReadEnd(const Record& record);
    bool IsCut(const Record& last) const;
    void ReadRegulation(const Record& record, int block);
    void NoteOz(const Record& record);
    const Record* ClosingRecord() const;

    FieldReader Fields(const Record& record) { return {record, m_reporter}; }

    Source& m_source;
    FaultReporter& m_reporter;
    Head& m_head;
    VunLvGaebHeader& m_header;
    // For each block, whether the next text record continues the last paragraph. It is true only
    // after a paragraph was added, which is what makes back() in ReadRegulation valid.
    std::array<bool, 2> m_inParagraph{};
    // Whether a private record met now belongs to the header and not to an element of the body.
    // The last record that was not private decides it.
    bool m_outsideElements = false;
};

VunLvGaebResult HeadReader::Run() {
    UseMask(kFallbackMask);
    const std::span<const Record> records = m_source.Records();
    std::size_t next = 0;
    // A refused record does not advance the index, so the scan below sees it again as its first
    // one.
    while (next < records.size() && !m_reporter.Stopped() && ReadHeadRecord(records[next])) {
        ++next;
    }
    m_head.firstBodyRecord = next;

    // The opening record may have set this flag from its own column. The body overrules it: the
    // flag ends up true only when a Los record is found, and ClosingRecord relies on that.
    m_header.hasLose = false;
    for (; next < records.size() && !m_reporter.Stopped(); ++next) {
        ScanBodyRecord(records[next]);
    }
    if (m_reporter.Stopped()) {
        return VunLvGaebResult::Stopped;
    }
    const bool goesOn =
        m_header.read.Has(Read::Opening) || m_reporter.Report(Fault::NoOpeningRecord, Record{.type = Opening}, kType);
    if (!goesOn) {
        return VunLvGaebResult::End;
    }
    if (m_header.read.Has(Read::End)) {
        // A file that breaks off inside its record 99 has its whole LV, but not the sums of its end.
        if (IsCut(records.back()) && records.back().type == End) {
            return m_reporter.Report(Fault::EndRecordCut, records.back(), kType) ? VunLvGaebResult::Ok
                                                                                 : VunLvGaebResult::Stopped;
        }
        return VunLvGaebResult::Ok;
    }
    // Some writers leave record 99 out. Their files are read when the LV is closed, and refused when it breaks off.
    if (const Record* closing = ClosingRecord()) {
        const Columns type = kType;
        return m_reporter.Report(Fault::EndRecordMissing, *closing, type, closing->Text(type))
                   ? VunLvGaebResult::Ok
                   : VunLvGaebResult::Stopped;
    }
    // No record is at hand for this message, so one is made up that carries the number of the last
    // line read.
    const bool readsOn =
        m_reporter.Report(Fault::NoEndRecord, Record{.lineNumber = m_source.LineCount(), .type = End}, kType);
    return readsOn ? VunLvGaebResult::Ok : VunLvGaebResult::Stopped;
}

// Whether the last line of the file is shorter than the filled one before it.
bool HeadReader::IsCut(const Record& last) const {
    const std::span<const Record> records = m_source.Records();
    if (records.size() < 2 || &last != &records.back()) {
        return false;
    }
    const std::size_t width = records[records.size() - 2].line.size();
    // The line before has to reach past the content columns, so a file whose lines are written
    // without fill does not count as cut. If that line is 80 wide and does reach past them, a last
    // line of 79 is cut and one of 80 is whole.
    return width > kContent.last && last.line.size() < width;
}

// The record that closes the LV of a file without record 99: the end of its Lose, or of its outermost group. Null where
// the file breaks off inside the LV: then its last LV record closes nothing, or closes only an inner group, or the
// last line of the file is shorter than the filled one before it, or a block of contract regulations is left open.
const Record* HeadReader::ClosingRecord() const {
    const std::span<const Record> records = m_source.Records();
    if (records.size() < 2) {
        return nullptr;
    }
    if (IsCut(records.back())) {
        return nullptr;
    }
    if (IsRegulation(records.back().type) && records.back().type != RegulationEnd) {
        return nullptr;
    }
    const Record* last = nullptr;
    // Walks backwards past private and regulation records and stops at the first body record, so a
    // head record cannot be taken for the end. With 10 records and firstBodyRecord 4 it looks at
    // indexes 9 down to 4.
    for (std::size_t i = records.size(); !last && i-- > m_head.firstBodyRecord;) {
        if (!IsPrivate(records[i].type) && !IsRegulation(records[i].type)) {
            last = &records[i];
        }
    }
    if (!last) {
        return nullptr;
    }
    if (m_header.hasLose) {
        return last->type == LosEnd ? last : nullptr;
    }
    // An OZ of one part names an outermost group. If the last group end has two parts, the group
    // around it is still open, and the file counts as broken off.
    const bool closesGroup = last->type == GroupEnd || last->type == GroupSums;
    return closesGroup && m_head.scheme.GroupLevels() > 0 && m_head.scheme.PartsOf(m_source.OzOf(*last)) == 1 ? last
                                                                                                              : nullptr;
}

// False for the first record of the body.
bool HeadReader::ReadHeadRecord(const Record& record) {
    switch (record.type) {
        case Opening: ReadOpening(record); break;
        case LvInfo: ReadLvInfo(record); break;
        case Project:
            // Room is judged before the line is added: with nine lines held, a tenth project
            // record is reported as repeated and its text is dropped.
            if (Admit(record, Read::Project, m_header.projectLines.size() < kMaxProjectLines)) {
                m_header.projectLines.emplace_back(record.Text(kName));
            }
            break;
        case Client:
            if (Admit(record, Read::Client)) {
                m_header.client = record.Text(kName);
            }
            break;
        case Bidder:
            if (Admit(record, Read::Bidder)) {
                m_header.bidder = record.Text(kName);
            }
            break;
        case ShareNames: ReadShareNames(record); break;
        case Reserved: break;
        case Currency:
            if (Admit(record, Read::Currency)) {
                record.ReadTexts(kCurrencyTexts, m_header);
            }
            break;
        case RegulationStart:
        case RegulationText:
        case RegulationEnd: ReadRegulation(record, kBeforeLv); break;
        // Private records may stand between head records without ending the head. An end record is
        // not private either, so it too ends the head and is left to ScanBodyRecord.
        default:
            if (!IsPrivate(record.type)) {
                return false;
            }
            m_source.Take(record);
            KeepPrivateLine(record, m_head.privateLines, m_header.read);
    }
    return true;
}

void HeadReader::ScanBodyRecord(const Record& record) {
    if (IsPrivate(record.type)) {
        // Private records that follow an element are passed over here without Take, so the hook
        // does not see them in this scan. Those after the end record or a regulation record go to
        // the header's list.
        if (m_outsideElements) {
            m_source.Take(record);
            KeepPrivateLine(record, m_head.privateLines, m_header.read);
        }
        return;
    }
    m_outsideElements = record.type == End || IsRegulation(record.type);
    switch (record.type) {
        case Los: m_header.hasLose = true; break;
        case Group:
        case Position:
        case Estimate:
        case Price:
        // NoteOz reads these records without Take as well, because the scan only gathers facts
        // about their OZs.
        case GroupSums: NoteOz(record); break;
        case End: ReadEnd(record); break;
        case RegulationStart:
        case RegulationText:
        case RegulationEnd: ReadRegulation(record, kAfterLv); break;
        default: break;
    }
}

// Takes the first record of a type, and further ones as long as there is room.
bool HeadReader::Admit(const Record& record, Read flag, bool hasRoom) {
    // Take has to come before any field is read, since the line hook may replace the line and
    // later reads must see the new text. It also runs for a record that is then refused as
    // repeated.
    const FieldReader fields = m_source.Take(record);
    if (m_header.read.Has(flag) && !hasRoom) {
        fields.Report(Fault::RepeatedRecord, kType);
        return false;
    }
    m_header.read.Add(flag);
    return true;
}

void HeadReader::ReadOpening(const Record& record) {
    if (!Admit(record, Read::Opening)) {
        return;
    }
    const FieldReader fields = Fields(record);
    bool trailing = false;
    const int dataKind = VunStrToInt(record.Text(kDataKind), &trailing);
    const bool isStandard = dataKind >= kFirstDataKind && dataKind <= kLastDataKind;
    // A dialect may use a data kind outside the standard range, but trailing characters are
    // refused in both cases. After the report the header keeps the data kind it had.
    if (!trailing && (isStandard || m_source.IsDialect())) {
        m_header.dataKind = dataKind;
    } else {
        fields.Report(Fault::BadDataKind, kDataKind);
    }
    m_header.textKind = fields.Mark(kTextKind);
    record.ReadTexts(kOpeningTexts, m_header);
    ReadMask(record);
    m_header.versionYear = fields.Integer(kVersionYear);
    m_header.hasLose = fields.Flag(kHasLose);
}

void HeadReader::ReadMask(const Record& opening) {
    const Record* longMask = m_source.LongMask();
    // A linked long mask takes the place of the one in the opening record, and faults are then
    // reported at the record and columns the mask came from.
    const Record& record = longMask ? *longMask : opening;
    const Columns at = longMask ? kLongValue : kMask;
    chain mask = record.Text(at);
    if (mask.IsEmpty()) {
        Fields(record).Report(Fault::NoMask, at);
        return;
    }
    const VunGaebMaskCheck check = VunCheckGaebOzMaske(mask, {.longMode = longMask != nullptr, .allowLongIndex = true});
    const bool tooManyLevels = check.error == VunGaebMaskError::TooManyLevels;
    // Too many levels alone is reported but tolerated, as long as the parts stay within
    // kVunLvGaebMaskParts. Any other error leaves the fallback mask in force.
    if ((!check && !tooManyLevels) || OzScheme(mask).Parts() > kVunLvGaebMaskParts) {
        Fields(record).Report(Fault::BadMask, at);
        return;
    }
    if (tooManyLevels) {
        Fields(record).Report(Fault::TooManyLevels, at);
    }
    UseMask(std::move(mask));
}

void HeadReader::UseMask(chain mask) {
    // The scheme is built first, because the next line moves the mask away. Places and index flag
    // come from the same scheme, so the header always describes the mask in use.
    m_head.scheme = OzScheme(mask);
    m_header.mask = std::move(mask);
    m_header.maskPlaces = m_head.scheme.Places();
    m_header.maskHasIndex = m_head.scheme.HasIndex();
}

void HeadReader::ReadLvInfo(const Record& record) {
    if (!Admit(record, Read::LvInfo, m_header.lvLines.size() < kMaxLvLines)) {
        return;
    }
    // Only the first record of this type supplies the dates and the price flag; the second and
    // third add just a name line.
    if (m_header.lvLines.empty()) {
        record.ReadTexts(kLvDates, m_header);
        m_header.withPrices = Fields(record).Flag(kWithPrices);
    }
    m_header.lvLines.emplace_back(record.Text(kLvName));
}

void HeadReader::ReadShareNames(const Record& record) {
    if (!Admit(record, Read::ShareNames)) {
        return;
    }
    m_header.shareCount = Fields(record).Integer(kShareCount);
    m_header.timeUnit = record.Text(kTimeUnit);
    for (std::size_t i = 0; i < kShareNames.size(); ++i) {
        m_header.shareNames[i] = record.Text(kShareNames[i]);
    }
}

void HeadReader::ReadEnd(const Record& record) {
    if (!Admit(record, Read::End)) {
        return;
    }
    const FieldReader fields = Fields(record);
    fields.ReadNumbers(kLvSums, m_header.sums);
    m_header.cashDiscountPercent = fields.Number(kCashDiscountPercent);
    m_header.cashDiscountDays = fields.Integer(kCashDiscountDays);
    m_header.positionCount = fields.Integer(kPositionCount);
}

void HeadReader::ReadRegulation(const Record& record, int block) {
    m_source.Take(record);
    if (record.type != RegulationText) {
        m_header.read.Add(record.type == RegulationStart ? Read::RegulationStart : Read::RegulationEnd);
        m_inParagraph[block] = false;
        return;
    }
    m_header.read.Add(Read::RegulationText);
    // Start and end records close a paragraph, and the next text record opens a new one. The
    // sequence start, text, text, end, start, text gives two paragraphs, of two lines and of one,
    // and a line count of 3.
    if (!std::exchange(m_inParagraph[block], true)) {
        m_head.regulations[block].emplace_back();
    }
    m_head.regulations[block].back().emplace_back(record.Text(kContent));
    ++m_header.regulationLines[block];
}

// Notes how the file fills its OZs, and what it calls the levels.
void HeadReader::NoteOz(const Record& record) {
    const OzScheme& scheme = m_head.scheme;
    const chain oz = m_source.OzOf(record);
    for (int i = 0; i <= scheme.GroupLevels(); ++i) {
        const std::string_view part = scheme.Part(oz, i);
        // A part with a single place cannot show how numbers are filled up, and a blank one says
        // nothing. In a part of two places, "01" notes leading zeros and " 1" leading blanks; one
        // file can set both flags.
        if (scheme.Places()[i] > 1 && !IsBlank(part)) {
            m_header.ozHasLeadingZeros |= part.front() == '0';
            m_header.ozHasLeadingBlanks |= part.front() == ' ';
        }
    }
    if (record.type == Group && !oz.IsEmpty()) {
        // An OZ with two parts labels index 1. The first label with text wins for its level, and a
        // blank one leaves the entry open for a later group.
        chain& label = m_header.levelLabels[scheme.PartsOf(oz) - 1];
        if (label.IsEmpty()) {
            label = record.Text(kLevelLabel);
        }
    }
}

}  // namespace

VunLvGaebResult ReadHead(Source& source, Head& head, VunLvGaebHeader& header) {
    return HeadReader(source, head, header).Run();
}

}  // namespace gaeb90
