#include "import/scan/writer/line_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/strings.h"
#include "framework/line_iterator.h"
#include "import/scan/writer/layout.h"
#include "lvmodel/elements/element.h"
#include "platform/os/code_page.h"
#include "workbench/document/scan_doc.h"
#include "workbench/recognition/line_recognizer.h"

using namespace ImportLayout;

namespace {

constexpr int kLinesPerProgressStep = 50;
constexpr std::string_view kRuler =
    "Ordnungszahl                 Menge ME                     Einheitspreis             Gesamtbetrag";

// A break inside a value would tear the line in two once the document is saved as text.
char WithoutBreak(char c) {
    return c == '\n' || c == '\r' || c == '\f' ? ' ' : c;
}

// Whether a byte of the text may be a break: all of them lie below 14. Many bytes at a time, as most texts have none;
// the last load may overlap the one before.
bool MayHoldBreak(std::string_view text) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i highest = _mm_set1_epi8(13);
        const auto anyBelow14 = [bytes, highest](std::size_t at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, highest), chunk)) != 0;
        };
        for (std::size_t at = 0; at + 16 < size; at += 16) {
            if (anyBelow14(at)) {
                return true;
            }
        }
        return anyBelow14(size - 16);
    }
#endif
    using Word = std::uint64_t;
    if (size >= sizeof(Word)) {
        const auto anyBelow14 = [bytes](std::size_t at) {
            constexpr Word kOnes = 0x0101010101010101;
            constexpr Word kHighBits = 0x8080808080808080;
            Word word;
            std::memcpy(&word, bytes + at, sizeof word);
            return ((word - 14 * kOnes) & ~word & kHighBits) != 0;
        };
        for (std::size_t at = 0; at + sizeof(Word) < size; at += sizeof(Word)) {
            if (anyBelow14(at)) {
                return true;
            }
        }
        return anyBelow14(size - sizeof(Word));
    }
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 14; });
}

void Put(ComposedLine& line, std::string_view text, int column, ScanMarkCode mark = ScanMarkCode::None) {
    if (text.empty() || column < 1 || column > kScanLineColumns) {
        return;
    }
    ScanLineRecord& record = line.record;
    const int start = column - 1;
    if (record.textLength > start) {
        std::fill(record.text.begin() + start, record.text.begin() + record.textLength, ' ');
        line.runs.CutAt(start);
    }
    text = text.substr(0, kScanLineColumns - start);
    char* const target = record.text.data() + start;
    text.copy(target, text.size());
    if (MayHoldBreak(text)) {
        std::transform(target, target + text.size(), target, WithoutBreak);
    }
    line.runs.Add(start, static_cast<int>(text.size()), mark);
    record.textLength = start + static_cast<int>(text.size());
}

// Empties a line that only Put and the writer have written to, in the columns that it used.
void Empty(ComposedLine& line) {
    ScanLineRecord& record = line.record;
    std::fill_n(record.text.begin(), std::clamp(record.textLength, 0, kScanLineColumns), ' ');
    line.runs.Clear();
    record.textLength = 0;
    record.lineNo = 0;
    record.lineFlags = ScanLineFlags::None;
    record.cacheState = 0;
    record.lvObject = 0;
}

}  // namespace

void ScanLineWriter::StartLines(CScanDoc& document, chain fileName, bool pageHeaders) {
    m_document = &document;
    m_fileName = std::move(fileName);
    m_pageHeaders = pageHeaders;
    m_newPage = true;
    m_pendingBlankLines = 0;
    m_linesWritten = 0;
    m_pendingObject = 0;
    m_line = {};
    m_blankLine.record.cacheState = ScanLineRecord::kStoredRecognized;
    SetPageTitles({}, {}, {});
}

// Every page begins with the same lines, so they are laid out once.
void ScanLineWriter::SetPageTitles(std::string_view lvName, std::string_view lvDescription, std::string_view currency) {
    // The currencies end under the unit price and under the total.
    constexpr int kUnitPriceCurrencyWidth = 31;
    constexpr int kTotalCurrencyWidth = 25;

    m_pageHeader = {};
    Put(m_pageHeader[0], chain("Leistungsverzeichnis: ") + lvName + ' ' + lvDescription + " aus Datei " + m_fileName,
        1);
    Put(m_pageHeader[2], kRuler, 1);
    Put(m_pageHeader[3],
        "Leistungsbeschreibung" + VunStrAdjustRight(currency, kUnitPriceCurrencyWidth) +
            VunStrAdjustRight(currency, kTotalCurrencyWidth),
        kTextColumn);
    // As the import formats recognise a page's first lines, so that the export need not recognise them again.
    for (ComposedLine& line : m_pageHeader) {
        line.runs.MarkWhole(ScanMarkCode::Kopf);
        line.record.cacheState = ScanLineRecord::kStoredRecognized;
    }
}

void ScanLineWriter::PutText(std::string_view text, int column, ScanMarkCode mark) {
    Put(m_line, text, column, mark);
}

void ScanLineWriter::DiscardLine() {
    Empty(m_line);
}

void ScanLineWriter::EndBlock() {
    m_pendingBlankLines = std::max(m_pendingBlankLines - 1, 0);
}

void ScanLineWriter::SetPendingObject(const CVunLvObject& object) {
    m_pendingObject = m_document->LvObjects().Add(object);
}

void ScanLineWriter::TakePendingObject() {
    m_line.record.lvObject = std::exchange(m_pendingObject, 0);
}

bool ScanLineWriter::CommitLine() {
    bool ok = StartPageIfDue();
    for (int count = std::exchange(m_pendingBlankLines, 0); ok && count > 0; --count) {
        ok = AppendPageLine(m_blankLine) && StartPageIfDue();
    }
    ok = ok && AppendPageLine(m_line);
    DiscardLine();
    return ok;
}

bool ScanLineWriter::StartPageIfDue() {
    if (!m_newPage) {
        return true;
    }
    m_newPage = false;
    if (m_pageHeaders) {
        return WritePageHeader();
    }
    // The import formats take the first lines of a page for its header, whatever they hold.
    if (m_document->GetLineCount() == 0) {
        m_pendingBlankLines = kPageHeaderLines;
    }
    return true;
}

bool ScanLineWriter::WritePageHeader() {
    m_pageHeader[0].record.page = m_document->GetLineCount() > 0 ? ScanLineRecord::kPageRequest : 0;
    // A header that a cancel cut short would swallow the messages that follow.
    bool ok = true;
    for (ComposedLine& line : m_pageHeader) {
        ok = AppendPageLine(line) && ok;
    }
    return ok;
}

bool ScanLineWriter::AppendLine(ComposedLine& line) {
    line.record.lineNo = m_document->GetLineCount() + 1;
    if (!m_document->SequentialAccess().AppendComposed(line)) {
        return false;
    }
    if (++m_linesWritten == kPageLines) {
        OnFirstPage();
    }
    return m_linesWritten % kLinesPerProgressStep != 0 || OnProgress();
}

bool ScanLineWriter::AppendPageLine(ComposedLine& line) {
    const bool ok = AppendLine(line);
    m_newPage = m_linesWritten % kPageLines == 0;
    return ok;
}

bool ScanLineWriter::WriteTextLines(std::string_view text, ScanMarkCode mark) {
    for (IterLinesOfChain lines(text, kTextWidth); !lines.IsEnd(); lines.Next()) {
        const std::string_view line = lines.Line();
        const bool isTextAlone = LineLength() == 0;
        PutText(line, kTextColumn, mark);
        // Blank columns carry no mark, so the line has to end in something else to keep its length.
        if (line.empty() || line.back() == ' ') {
            PutText({&kNoBreakSpace, 1}, kTextColumn + std::max(static_cast<int>(line.size()) - 1, 0), mark);
        }
        // Stored as recognition leaves it, the line is not recognised again by the export's first pass.
        if (isTextAlone && IsFixed(mark)) {
            m_line.record.lineFlags = FlagOfFixedText(mark);
            m_line.record.cacheState = ScanLineRecord::kStoredRecognized;
        }
        if (!CommitLine()) {
            return false;
        }
    }
    return true;
}

bool ScanLineWriter::WriteElement(const CScanLvElement& element) {
    if (element.IsEmpty()) {
        return true;
    }
    PutText(element.ToText(), kTextColumn);
    return CommitLine();
}

bool ScanLineWriter::WriteInfoLines(std::string_view label, std::string_view text) {
    for (IterLinesOfChain lines(text); !lines.IsEnd(); lines.Next()) {
        PutText(kInfoTag, 1);
        PutText(std::exchange(label, {}), kTextColumn);
        PutText(lines.Line(), kInfoColumn);
        if (!CommitLine()) {
            return false;
        }
    }
    return true;
}

bool ScanLineWriter::PutPlainLine(std::string_view text) {
    for (std::size_t feed = text.find('\f'); feed != text.npos; feed = text.find('\f')) {
        if (feed > 0 && !AppendPlainLine(text.substr(0, feed))) {
            return false;
        }
        m_newPage = true;
        text.remove_prefix(feed + 1);
    }
    return AppendPlainLine(text);
}

bool ScanLineWriter::AppendPlainLine(std::string_view text) {
    ComposedLine line{};
    if (std::exchange(m_newPage, false) && m_document->GetLineCount() > 0) {
        line.record.page = ScanLineRecord::kPageRequest;
    }
    Put(line, text, 1);
    return AppendLine(line);
}
