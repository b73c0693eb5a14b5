#include "export/records/record_builder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/strings.h"
#include "export/oz/oz_statistics.h"
#include "formatdb/lvtxt_store.h"
#include "lvmodel/objects/header.h"
#include "platform/os/code_page.h"
#include "scanline/composed_line.h"
#include "workbench/document/scan_doc.h"

namespace {

bool IsHint(ScanMarkCode mark) {
    return MarkMatches(mark, ScanMarkCode::Hinweistext, ScanMarkMask::GroupPair);
}

bool IsHeaderOrFooter(ScanMarkCode firstMark) {
    return firstMark == ScanMarkCode::Kopf || firstMark == ScanMarkCode::Fuss;
}

bool IsHeaderOrFooter(const ScanLineRecord& line) {
    return IsHeaderOrFooter(line.marks[0]);
}

// Whether the runs of long, short or hint text of a line count. The lines of a position that the user has left out
// keep their marks, but have no flags.
bool HasTextRuns(ScanLineFlags flags, ScanMarkCode firstMark) {
    return (flags & ScanLineFlags::Text) != ScanLineFlags::None || IsHeaderOrFooter(firstMark);
}

bool IsTextRun(ScanMarkCode mark) {
    return MarkMatches(mark, ScanMarkCode::PosText, ScanMarkMask::Class);
}

// Calls back with each run of long, short or hint text, which all lie within the first `markedColumns` columns.
template <class Visit>
void ForEachTextRun(const ScanLineRecord& line, int markedColumns, Visit visit) {
    if (!HasTextRuns(line.lineFlags, line.marks[0])) {
        return;
    }
    // Run by run from the first column: the end of one run is the start of the next. Behind the last marked run there
    // is nothing to look at, whatever the line's text: a line meant to be empty is a mark without text.
    for (int first = 1; first <= markedColumns;) {
        const ScanMarkCode mark = line.GetMark(first);
        const int last = LineMarkRunEnd(line.marks, first - 1);
        if (IsTextRun(mark)) {
            visit(ColumnRange{first, last}, mark);
        }
        first = last + 1;
    }
}

std::optional<CScanLvElement> ElementOf(const ScanLineRecord& line) {
    return line.Has(ScanLineFlags::LvElement) ? ScanLvElementFromLine(line) : std::nullopt;
}

bool HasPositionText(const ScanLineRecord& line, int markedColumns) {
    bool found = false;
    ForEachTextRun(line, markedColumns, [&](ColumnRange run, ScanMarkCode mark) {
        found = found || (!IsHint(mark) && !IsBlank(TextOfColumns(line.Text(), run)));
    });
    return found;
}

ScanPositionKind KindOf(const ScanLineRecord& line) {
    for (const ScanPositionKindRow& row : kScanPositionKinds) {
        if (line.Has(row.flag)) {
            return row.kind;
        }
    }
    return ScanPositionKind::None;
}

// Position text other than blanks in the price columns.
bool HasTextInPriceColumns(const ScanLineRecord& line, const ScanFormRecord& form) {
    if (form.priceFirst == 0) {
        return false;
    }
    const int first = std::max(form.priceFirst, 1);
    const int last = std::min(form.priceLast, static_cast<int>(line.textLength));
    for (ColumnRange run{1, first - 1};
         (run = line.FindMarkRun(ScanMarkCode::PosText, ScanMarkMask::Class, run.last + 1)) && run.first <= last;) {
        const ColumnRange inside{std::max(run.first, first), std::min(run.last, last)};
        if (TextOfColumns(line.Text(), inside).find_first_not_of(' ') != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// The recognised prices of a line that also has position text in the price columns: where the text runs on into
// them, a number of the text may have become a price.
chain PricesAmidText(const ScanLineRecord& line, const ScanFormRecord& form) {
    const bool hasText = HasTextInPriceColumns(line, form);
    chain prices;
    for (ColumnRange run{1, 0};
         hasText && (run = line.FindMarkRun(ScanMarkCode::Preise, ScanMarkMask::Class, run.last + 1));) {
        if (!IsFixed(line.GetMark(run.first))) {
            prices += prices.IsEmpty() ? "" : " ";
            prices += TextOfColumns(line.Text(), run);
        }
    }
    return prices;
}

// The marks of a line with the first `length` characters of its position text, which may lie in several runs, marked
// as short text: a higher mark stays.
void MarkShortTextRuns(const ScanLineHead& head, const LineMarkRuns& marks, int length, LineMarkRuns& marked) {
    const bool hasTextRuns = HasTextRuns(head.lineFlags, head.firstMark);
    marked.Clear();
    marks.ForEach([&](int index, int count, ScanMarkCode mark) {
        if (hasTextRuns && length > 0 && IsTextRun(mark) && !IsHint(mark)) {
            const int shortCount = std::min(count, length);
            marked.Add(index, shortCount, std::max(mark, ScanMarkCode::KurztextGenerated));
            length -= count;
            index += shortCount;
            count -= shortCount;
        }
        marked.Add(index, count, mark);
    });
}

}  // namespace

RecordBuilder::RecordBuilder(CScanDoc& document, int groupLevels)
    : m_document(document), m_store(document.SequentialAccess()), m_groupLevels(groupLevels) {
    const ScanFormRecord& format = document.Format().Record();
    m_text.SetTextWidth(format.textLast - format.textFirst + 1);
    m_record.text = &m_text;
}

const ScanExpPosRec& RecordBuilder::Record() {
    m_record.textLines = static_cast<int>(m_text.Lines().size());
    m_record.elements = m_elements;
    return m_record;
}

void RecordBuilder::BuildHead(bool recognize) {
    ResetExportRecord(ScanExpRecKind::LvHead);
    m_record.lvObject = m_document.LvObjects().GetHeader();
    for (int lineNo = 1; ReadLine(lineNo); ++lineNo) {
        if (recognize) {
            m_document.RecognizeLine(m_line);
            m_markedColumns = kScanLineColumns;
        }
        if (m_line.Has(ScanLineFlags::RecordStart)) {
            break;
        }
        TakeElement();
    }
}

int RecordBuilder::BuildPreamble() {
    ResetExportRecord(ScanExpRecKind::Vorbemerkung);
    for (int lineNo = 1; ReadLine(lineNo); ++lineNo) {
        if (m_line.Has(ScanLineFlags::RecordStart)) {
            FindNextOz();
            return lineNo;
        }
        TakeText(true);
        // A page break may lie between the kind and its position.
        if (!IsHeaderOrFooter(m_line)) {
            m_carriedKind = m_line.Has(ScanLineFlags::KindOfPrevious) ? ScanPositionKind::None : KindOf(m_line);
        }
    }
    return kEnd;
}

int RecordBuilder::BuildPositionRecord(int lineNo) {
    // The record before has read its next line already.
    if (m_line.lineNo != lineNo && !ReadLine(lineNo)) {
        return kEnd;
    }
    const bool isSubDescription = m_line.Has(ScanLineFlags::SubDescription);
    ResetExportRecord(isSubDescription ? ScanExpRecKind::Unterbeschreibung : ScanExpRecKind::Position);
    TakeObject();
    if (!isSubDescription) {
        // What the record before left over announces this one, a group too.
        m_record.type = std::exchange(m_carriedKind, ScanPositionKind::None);
        TakeOz();
    }

    const int firstLine = lineNo;
    bool hasMore = true;
    do {
        TakeQuantity();
        TakeText(false);
        TakeKind(lineNo == firstLine);
        TakePrices();
        TakeElement();
        hasMore = ReadLine(++lineNo);
    } while (hasMore && !m_line.Has(ScanLineFlags::RecordStart));

    if (m_pendingKind != ScanPositionKind::None) {
        // A kind that no price line follows announces the next position. But where a print gives the prices in the
        // OZ line, above a kind in the text, the kind with text below it is that position's own.
        const ScanPositionKind kind = std::exchange(m_pendingKind, ScanPositionKind::None);
        if (m_hasTextAfterKind && m_hasPricesBeforeKind && m_record.kind != ScanExpRecKind::Group) {
            ApplyKind(kind);
        } else {
            m_carriedKind = kind;
        }
    }
    if (!hasMore) {
        return kEnd;
    }
    if (!isSubDescription) {
        FindNextOz();
    }
    return lineNo;
}

bool RecordBuilder::BuildHintText() {
    if (m_firstHintLine == 0) {
        return false;
    }
    ResetExportRecord(ScanExpRecKind::Hinweistext);
    int lineNo = std::exchange(m_firstHintLine, 0);
    for (; lineNo <= m_lastHintLine && ReadLine(lineNo); ++lineNo) {
        const std::size_t linesBefore = m_text.Lines().size();
        TakeHintText();
        const bool isHintLine = m_text.Lines().size() > linesBefore;
        if (isHintLine && linesBefore == 0) {
            TakeObject();
            if (std::optional<CScanLvElement> number = FindStLNrAbove(lineNo)) {
                m_elements.push_back(std::move(*number));
            }
        }
        // A page break does not end a hint text.
        if (!isHintLine && linesBefore > 0 && !IsHeaderOrFooter(m_line)) {
            m_firstHintLine = lineNo;
            break;
        }
    }
    return !m_text.Lines().empty();
}

bool RecordBuilder::MarkConsumedAsShortText() {
    m_text.TakeConsumedAsShortText();
    return std::ranges::all_of(m_text.Lines(), [this](const RecordText::Line& line) {
        return line.consumed == 0 || MarkShortText(line) != ShortTextMarking::Failed;
    });
}

int RecordBuilder::MarkGeneratedShortText(int maxLines) {
    int marked = 0;
    for (const RecordText::Line& line : m_text.Lines()) {
        if (marked >= maxLines) {
            break;
        }
        if (line.consumed >= 2) {
            marked += MarkShortText(line) == ShortTextMarking::Marked ? 1 : 0;
        }
    }
    return marked;
}

// In the stored line, by its runs: neither its text nor its fields are read.
RecordBuilder::ShortTextMarking RecordBuilder::MarkShortText(const RecordText::Line& line) {
    ScanLineHead head;
    LineMarkRuns marks;
    if (!m_store.ReadMarks(line.lineNo, head, marks)) {
        return ShortTextMarking::NoLine;
    }
    LineMarkRuns marked;
    MarkShortTextRuns(head, marks, static_cast<int>(line.consumed), marked);
    if (!m_store.RewriteMarks(line.lineNo, marked)) {
        return ShortTextMarking::Failed;
    }
    // The line read last is read again when it is needed.
    if (m_line.lineNo == line.lineNo) {
        m_line.lineNo = 0;
    }
    return ShortTextMarking::Marked;
}

void RecordBuilder::ReleaseObject() {
    CScanLvObjects& objects = m_document.LvObjects();
    if (m_record.lvObject != objects.GetHeader()) {
        objects.Release(m_object);
    }
    m_object = 0;
    m_record.lvObject = nullptr;
    m_record.lvObjectToTake = nullptr;
}

void RecordBuilder::OfferObject() {
    CScanLvObjects& objects = m_document.LvObjects();
    m_record.lvObjectToTake = m_record.lvObject != objects.GetHeader() ? objects.Get(m_object) : nullptr;
}

bool RecordBuilder::ReadLine(int lineNo) {
    return m_store.Read(lineNo, m_line, &m_markedColumns);
}

void RecordBuilder::TakeObject() {
    m_object = m_line.lvObject;
    m_record.lvObject = m_document.LvObjects().Get(m_object);
}

// The OZ stays: hint texts and sub-descriptions go out under that of the record before them.
void RecordBuilder::ResetExportRecord(ScanExpRecKind kind) {
    m_record.kind = kind;
    m_record.type = m_record.otherType = ScanPositionKind::None;
    m_record.previousParts = m_record.parts;
    m_record.hasQuantity = m_record.hasUnitPrice = m_record.hasTotal = false;
    m_record.quantity = m_record.unitPrice = m_record.total = 0;
    m_record.pricesAmidText.Empty();
    m_record.unit.Empty();
    m_record.lvObject = nullptr;
    m_object = 0;
    m_text.Clear();
    m_elements.clear();
    m_hasShortText = m_hasRecognizedText = false;
}

void RecordBuilder::TakeOz() {
    m_record.oz = m_line.oz.View();
    m_record.foreignOz = m_line.oldOz.View();
    // The record before has split this OZ already, as the next one.
    if (m_line.lineNo == m_nextOzLine) {
        m_record.parts = m_record.nextParts;
    } else {
        m_record.parts = SplitOzLevels(m_record.oz, m_document.Format().Record().OzSeparator());
    }
    m_record.firstChangedLevel =
        m_groupLevels > 0 ? std::abs(CompareOz(m_record.parts, m_record.previousParts, 1, m_groupLevels)) : 0;
    if (m_record.Level() <= m_groupLevels) {
        m_record.kind = ScanExpRecKind::Group;
    }
}

void RecordBuilder::TakeQuantity() {
    if (m_line.Has(ScanLineFlags::Quantity) && !m_record.hasQuantity) {
        m_record.hasQuantity = true;
        m_record.quantity = m_line.quantity;
        m_record.unit = m_line.unit.View();
    }
}

void RecordBuilder::TakePrices() {
    if (!m_line.Has(ScanLineFlags::UnitPrice | ScanLineFlags::TotalPrice)) {
        return;
    }
    // Each line counts, also one whose prices the record does not take: their numbers are no longer text.
    if (const chain amid = PricesAmidText(m_line, m_document.Format().Record()); !amid.IsEmpty()) {
        m_record.pricesAmidText += m_record.pricesAmidText.IsEmpty() ? "" : "\", \"";
        m_record.pricesAmidText += amid;
    }
    const bool hasPrices = m_record.hasUnitPrice || m_record.hasTotal;
    if (hasPrices && !m_document.Format().Record().HasOption(ScanFormatOption::TakeLastPrice)) {
        return;
    }
    m_record.hasUnitPrice = m_line.Has(ScanLineFlags::UnitPrice);
    m_record.unitPrice = m_record.hasUnitPrice ? m_line.unitPrice.Get() : 0;
    m_record.hasTotal = m_line.Has(ScanLineFlags::TotalPrice);
    m_record.total = m_record.hasTotal ? m_line.totalPrice.Get() : 0;
}

void RecordBuilder::TakeText(bool longTextOnly) {
    bool hasHint = false;
    ForEachTextRun(m_line, m_markedColumns, [&](ColumnRange run, ScanMarkCode mark) {
        if (IsHint(mark)) {
            hasHint = true;
        } else if (!longTextOnly || MarkMatches(mark, ScanMarkCode::PosText, ScanMarkMask::Group)) {
            AddRun(run, ScanMarkCode::Kurztext);
        }
    });
    if (hasHint) {
        NoteHintLine();
    }
}

void RecordBuilder::TakeHintText() {
    ForEachTextRun(m_line, m_markedColumns, [&](ColumnRange run, ScanMarkCode mark) {
        if (IsHint(mark)) {
            AddRun(run, ScanMarkCode::HinweisKurztext);
        }
        if (mark == ScanMarkCode::Ausfuehrungstext || mark == ScanMarkCode::AusfuehrungsKurztext) {
            m_record.kind = ScanExpRecKind::AusfBeschreibung;
        }
    });
}

void RecordBuilder::TakeElement() {
    if (std::optional<CScanLvElement> element = ElementOf(m_line)) {
        m_elements.push_back(std::move(*element));
    }
}

// Tenders often name the kind above the OZ. So one that no price follows, on its line or below, announces the next
// position.
void RecordBuilder::TakeKind(bool isFirstLine) {
    bool applies = m_line.Has(ScanLineFlags::UnitPrice | ScanLineFlags::TotalPrice);
    if (m_line.Has(ScanLineFlags::AnyKind) && m_pendingKind != ScanPositionKind::None) {
        // A second kind while one is pending: both are the record's.
        ApplyKind(KindOf(m_line));
    } else if (m_line.Has(ScanLineFlags::AnyKind)) {
        m_pendingKind = KindOf(m_line);
        m_hasTextAfterKind = false;
        m_hasPricesBeforeKind = m_record.hasUnitPrice || m_record.hasTotal;
        applies = applies || isFirstLine || m_line.Has(ScanLineFlags::KindOfPrevious);
    } else if (m_pendingKind != ScanPositionKind::None && HasPositionText(m_line, m_markedColumns)) {
        m_hasTextAfterKind = true;
    }
    if (applies) {
        ApplyKind(std::exchange(m_pendingKind, ScanPositionKind::None));
    }
}

// A record of two kinds keeps the first, and the driver names the other. An alternative is also printed "Nur E.P.",
// as a Bedarfsposition ohne GB is: neither total counts, so the alternative is the kind that says more.
void RecordBuilder::ApplyKind(ScanPositionKind kind) {
    if (kind == ScanPositionKind::None || kind == m_record.type) {
        return;
    }
    if (m_record.type == ScanPositionKind::None) {
        m_record.type = kind;
        return;
    }
    if (m_record.type == ScanPositionKind::BedarfOhneGB && kind == ScanPositionKind::Alternativposition) {
        std::swap(m_record.type, kind);
    }
    m_record.otherType = kind;
}

void RecordBuilder::AddRun(ColumnRange run, ScanMarkCode shortText) {
    const ScanMarkCode mark = m_line.GetMark(run.first);
    const bool isShort = MarkMatches(mark, shortText, ScanMarkMask::Group);
    const std::string_view text = TextOfColumns(m_line.Text(), run);
    // A no-break space stands for a line that is meant to be empty.
    m_text.AddRun(m_line.lineNo, text.empty() ? std::string_view(&kNoBreakSpace, 1) : text,
                  isShort ? ScanExpTextKind::Short : ScanExpTextKind::Long);
    m_hasShortText = m_hasShortText || isShort;
    m_hasRecognizedText = m_hasRecognizedText || !IsFixed(mark);
}

// The catalogue number above a hint text belongs to that, and not to the record around it.
void RecordBuilder::NoteHintLine() {
    if (m_firstHintLine == 0) {
        m_firstHintLine = m_line.lineNo;
    }
    if (std::exchange(m_lastHintLine, m_line.lineNo) == m_line.lineNo - 1) {
        return;
    }
    if (const std::optional<CScanLvElement> number = FindStLNrAbove(m_line.lineNo)) {
        std::erase_if(m_elements,
                      [&](const CScanLvElement& element) { return element.GetLine() == number->GetLine(); });
    }
}

std::optional<CScanLvElement> RecordBuilder::FindStLNrAbove(int lineNo) {
    ScanLineRecord line;
    while (m_store.Read(--lineNo, line) && !line.Has(ScanLineFlags::RecordStart)) {
        std::optional<CScanLvElement> element = ElementOf(line);
        if (element && element->GetCode() == ScanLvCode::StLNr) {
            return element;
        }
        if (!element && !IsBlank(line.Text())) {
            break;
        }
    }
    return std::nullopt;
}

// From the line that was read last, which begins the next record.
void RecordBuilder::FindNextOz() {
    while (!m_line.Has(ScanLineFlags::Oz) || m_line.Has(ScanLineFlags::SubDescription)) {
        if (!ReadLine(m_line.lineNo + 1)) {
            m_record.nextParts.clear();
            m_nextOzLine = 0;
            return;
        }
    }
    SplitOzLevels(m_line.oz, m_document.Format().Record().OzSeparator(), m_record.nextParts);
    m_nextOzLine = m_line.lineNo;
}
