#include "export/oz/oz_pass.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "base/messages.h"
#include "export/drivers/export_driver.h"
#include "export/export_texts.h"
#include "export/oz/corrected_oz.h"
#include "platform/os/code_page.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"

namespace {

constexpr int kLinesPerStep = 30;

// A word of the text that begins in the OZ columns and runs on behind them, as "Unterbeschreibung" read as
// "Unterbeschreib", is no OZ.
bool IsCutWord(const ScanLineRecord& line, const ScanFormRecord& form) {
    const std::string_view text = line.Text();
    const int last = form.ozLast;
    return last >= 1 && last < std::ssize(text) && IsAnsiAlpha(text[last - 1]) && IsAnsiAlpha(text[last]) &&
           MarkMatches(line.GetMark(last), ScanMarkCode::OZ, ScanMarkMask::Group);
}

// A word of the text in the OZ columns, as "Hinweise" or "Summe" at the start of a line, is no OZ either. A level may
// hold letters ("01.00X0", "0010A"), but not three in a row of which two are small ones.
bool IsWord(std::string_view oz) {
    int letters = 0;
    int small = 0;
    for (const char c : oz) {
        letters = IsAnsiAlpha(c) ? letters + 1 : 0;
        small = letters == 0 ? 0 : small + (IsAnsiLower(c) ? 1 : 0);
        if (letters >= 3 && small >= 2) {
            return true;
        }
    }
    return false;
}

}  // namespace

OzPass::OzPass(CScanDoc& document, LoadedExportDriver& driver)
    : m_document(document), m_driver(driver), m_counters(document.Format().Record()) {
    Restart();
}

OzPass::Result OzPass::Step() {
    if (IsDocumentChanged()) {
        Restart();
    }
    ScanDbLvtxtAccess& store = m_document.SequentialAccess();
    const LvtxtTransaction transaction(store, LvtxtMode::ReadRewrite);
    if (!transaction) {
        return Result::Failed;
    }
    ScanLineHead head;
    while (store.ReadHead(m_lineNo, head)) {
        if (const Result result = CheckLine(head); result != Result::More) {
            return result;
        }
        if (++m_lineNo % kLinesPerStep == 0) {
            return Result::More;
        }
    }
    ClosePosition();
    return Result::Done;
}

bool OzPass::GoBack(int index) {
    if (index < 0 || index >= std::ssize(m_list)) {
        return false;
    }
    m_lineNo = m_list[index].line;
    m_list.resize(index);
    m_check = {};
    if (!m_list.empty()) {
        m_check.previousOz = m_list.back().oz;
        m_check.previousParts = SplitOzLevels(m_check.previousOz, m_document.Format().Record().OzSeparator());
    }
    RecountPositionLines();
    m_line = CScanDbLvIter(m_document.SequentialAccess(), LvtxtMode::Read, m_lineNo).Line();
    return true;
}

bool OzPass::CorrectOz(std::string_view oz, bool takeOver) {
    if (IsDocumentChanged()) {
        return true;
    }
    // The user may have edited the line in the meantime.
    m_line = CScanDbLvIter(m_document.SequentialAccess(), LvtxtMode::Read, m_lineNo).Line();
    m_lineIsCorrected = true;
    // The question shows the OZ as it was recognised, without the separator behind it: taken over unchanged,
    // it would still rewrite the text.
    if (!oz.empty() && oz == m_line.oz.View()) {
        return true;
    }
    return WriteCorrectedOz(m_document, m_line, oz, takeOver);
}

bool OzPass::DropPosition(bool takeOver) {
    if (IsDocumentChanged()) {
        return true;
    }
    if (takeOver) {
        m_document.SetModifiedFlag();
    }
    const int firstLine = m_lineNo;
    for (CScanDbLvIter lines(m_document.SequentialAccess(), LvtxtMode::ReadRewrite, firstLine); !lines.End();
         lines.Next(), ++m_lineNo) {
        ScanLineRecord& line = lines.Line();
        m_document.RecognizeLine(line);
        if (line.lineNo != firstLine && line.Has(ScanLineFlags::Oz)) {
            break;
        }
        line.lineFlags = ScanLineFlags::None;
        line.oz.Clear();
        if (takeOver) {
            line.SetText({});
            line.ClearMarks();
        }
        if (!lines.Rewrite()) {
            return false;
        }
    }
    return m_lineNo > firstLine;
}

void OzPass::Restart() {
    m_document.Format().SetChanged(false);
    m_lineCount = m_document.GetLineCount();
    m_lineNo = 1;
    m_lineIsCorrected = false;
    m_check = {};
    m_list.clear();
    m_counters.Reset();
}

// The text stays editable while the pass waits. Once lines have come or gone, its line numbers mean other lines, and
// the pass begins again.
bool OzPass::IsDocumentChanged() const {
    return m_document.GetLineCount() != m_lineCount;
}

// The last listed position is open again: it goes on if the OZ behind it is dropped.
void OzPass::RecountPositionLines() {
    m_counters.Reset();
    if (m_list.empty()) {
        return;
    }
    for (CScanDbLvIter lines(m_document.SequentialAccess(), LvtxtMode::Read, m_list.back().line);
         !lines.End() && lines.Line().lineNo < m_lineNo; lines.Next()) {
        m_counters.AddLine(lines.Line());
    }
}

OzPass::Result OzPass::CheckLine(const ScanLineHead& head) {
    if (!m_lineIsCorrected && !head.Has(ScanLineFlags::Oz) && m_document.IsRecognizedAsStored(head)) {
        // Recognised anew, it would be the same, with no OZ for the driver to check: the head tells all it adds.
        m_counters.AddLine(head);
        return Result::More;
    }
    int markedColumns = 0;
    if (!m_document.SequentialAccess().Read(m_lineNo, m_line, &markedColumns)) {
        return Result::Failed;
    }
    const ScanLineRecord stored = m_line;
    if (!std::exchange(m_lineIsCorrected, false)) {
        m_document.RecognizeLine(m_line, markedColumns);
    }
    const bool rejected = m_line.Has(ScanLineFlags::Oz) && CheckPositionOz() == ScanExpOzResult::Rejected;
    if (std::memcmp(&stored, &m_line, sizeof m_line) != 0 && !m_document.SequentialAccess().Rewrite(m_line)) {
        return Result::Failed;
    }
    if (rejected) {
        return Result::Rejected;
    }
    m_counters.AddLine(m_line);
    return Result::More;
}

ScanExpOzResult OzPass::CheckPositionOz() {
    m_check.number = static_cast<int>(m_list.size()) + 1;
    m_check.oz = m_line.oz.View();
    SplitOzLevels(m_check.oz, m_document.Format().Record().OzSeparator(), m_check.parts);
    m_check.message.Empty();

    const ScanFormRecord& form = m_document.Format().Record();
    if (IsCutWord(m_line, form)) {
        m_check.message = VunResChainArgGet(ExportMsg::OzCut, form.ozLast);
        return ScanExpOzResult::Rejected;
    }
    if (!m_document.GetDocType().IsImported() && IsWord(m_check.oz.View())) {
        m_check.message = chain(ExportMsg::OzIsWord);
        return ScanExpOzResult::Rejected;
    }
    const ScanExpOzResult result = m_driver.CheckOz(m_check);
    if (result == ScanExpOzResult::NoOz) {
        m_line.lineFlags &= ~ScanLineFlags::Oz;
        m_line.oz.Clear();
    } else if (result != ScanExpOzResult::Rejected) {
        m_line.oz = m_check.oz;
        ClosePosition();
        m_list.push_back({.line = m_lineNo, .oz = m_line.oz.View()});
        m_check.previousOz.Swap(m_check.oz);
        m_check.previousParts.swap(m_check.parts);
    }
    return result;
}

void OzPass::ClosePosition() {
    if (!m_list.empty()) {
        m_list.back().findings = m_counters.Check();
    }
    m_counters.Reset();
}
