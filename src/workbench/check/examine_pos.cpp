/*
 * Walks the lines from the start line and collects the marks of one position at a time in the
 * counters. A line with an OZ closes the position before it, so findings are known only there or
 * at the end of the document. The start line and OZ then still name the position with the
 * findings, from which the next call goes on.
 */
#include "workbench/check/examine_pos.h"

#include "base/texts/texts.h"
#include "platform/host/progress.h"
#include "scanline/oz.h"
#include "workbench/check/check_texts.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"

CScanExaminePos::CScanExaminePos(CScanDoc& document, ScanLineFlags elements)
    : m_document(document), m_counters(document.Format().Record(), elements) {}

bool CScanExaminePos::FindNext(From from, OzLevels levels) {
    if (from != From::StartLine) {
        m_startLine = from == From::LvStart ? 1 : m_startLine + 1;
    }
    const WaitCursor waitCursor;
    Progress progress(VunResText(CheckMsg::Checking));
    progress.SetRange(0, m_document.GetLineCount());

    bool inPosition = false;
    const auto hasFindings = [&] {
        m_findings = inPosition ? m_counters.Check() : 0;
        return m_findings != 0;
    };
    for (CScanDbLvIter lines(m_document.SequentialAccess(), LvtxtMode::Read, m_startLine); !lines.End(); lines.Next()) {
        ScanLineRecord& line = lines.Line();
        if (m_recognizeAgain) {
            m_document.RecognizeLine(line);
        }
        if (line.Has(ScanLineFlags::Oz)) {
            if (hasFindings()) {
                return true;
            }
            m_counters.Reset();
            m_startLine = line.lineNo;
            m_oz = line.oz.View();
            inPosition = IsPositionLine(line, levels);
            progress.SetPos(line.lineNo);
        }
        m_counters.AddLine(line);
    }
    return hasFindings();
}

bool CScanExaminePos::IsPositionLine(const ScanLineRecord& line, OzLevels levels) const {
    const OzParts parts = SplitOz(line.oz, m_document.Format().Record().OzSeparator());
    return !parts.empty() && levels.IsPosition(static_cast<int>(parts.size()));
}
