/*
 * Derives the counts of header and footer lines from where a marked block of lines begins and ends
 * on its pages. AcceptRect computes the counts into the members, and Commit copies them to the
 * format. A click on a header or footer line selects the whole block around it, and after a change
 * of the format the selection is looked up again.
 */
#include "workbench/markers/page_marker.h"

#include <algorithm>

#include "workbench/document/scan_doc.h"
#include "workbench/markers/marker_texts.h"

CScanMarkKopfFuss::CScanMarkKopfFuss(ScanView& view)
    : CScanMarker(view, ScanMarkCode::Kopf, CScanRectMarker::Shape::Lines, Drawing::Once) {}

chain CScanMarkKopfFuss::GetPrompt() const {
    if (Tracker().IsEmpty()) {
        return MarkMsg::MarkPageBreak;
    }
    return VunResChainArgGet(MarkMsg::PageLines, m_headerLines, m_footerLines);
}

void CScanMarkKopfFuss::LoadFromFormat() {
    m_headerLines = Form().headerLines;
    m_footerLines = Form().footerLines;
}

void CScanMarkKopfFuss::OnActivate() {
    LoadFromFormat();
    SelectFirstVisibleMark();
}

// Follows the block that was selected, which may have grown or shrunk.
void CScanMarkKopfFuss::OnFormatChanged() {
    LoadFromFormat();
    if (Tracker().IsEmpty()) {
        return;
    }
    const int first = Tracker().GetDocRect().firstLine;
    const int last = Tracker().GetDocRect().endLine - 1;
    const auto select = [this](int line) { return line >= 1 && SelectIfOwnAt(View().PositionAt(1, line)); };

    // Both ends may have lost their marks. Across a page break the rest of the block then lies
    // between them; on a single page, what remains may be the neighbouring footer above or header
    // below.
    bool found = select(first) || select(last);
    if (const int firstPage = Line(first).page; firstPage != Line(last).page) {
        for (int line = first + 1; !found && line < last; ++line) {
            found = select(line);
        }
    } else {
        found = found || select(first - 1) || select(last + 1);
    }
    if (!found) {
        Select({});
    }
}

bool CScanMarkKopfFuss::AcceptRect(CScanDocRect& rect) {
    const int lastLine = std::min(rect.endLine - 1, Document().GetLineCount());
    if (rect.firstLine > lastLine) {
        return Refuse(MarkMsg::NoPageBreak);
    }
    const ScanLineRecord top = Line(rect.firstLine);
    const ScanLineRecord bottom = Line(lastLine);
    const int linesToPageEnd = top.pageLines - top.pageLine + 1;

    if (bottom.page == top.page + 1) {
        m_footerLines = linesToPageEnd;
        m_headerLines = bottom.pageLine;
    } else if (bottom.page != top.page) {
        return Refuse(MarkMsg::SeveralPageBreaks);
    } else if (top.pageLine == 1) {
        // A block on one page tells only one of the counts; the other stays as it was.
        m_headerLines = bottom.pageLine;
    } else if (bottom.pageLine == top.pageLines) {
        m_footerLines = linesToPageEnd;
    } else {
        return Refuse(MarkMsg::NoPageBreak);
    }
    return true;
}

void CScanMarkKopfFuss::Commit() {
    if (CScanDocRect rect = Tracker().GetDocRect(); rect.IsEmpty()) {
        // An edge dragged onto the other one removes headers and footers alike. Otherwise the
        // counts are computed again, because a moved edge has not passed through AcceptRect. A
        // refusal leaves the format untouched.
        m_headerLines = m_footerLines = 0;
    } else if (!AcceptRect(rect)) {
        return;
    }
    ScanFormRecord& form = FormToChange();
    form.headerLines = m_headerLines;
    form.footerLines = m_footerLines;
}

bool CScanMarkKopfFuss::IsOwnCode(ScanMarkCode code) const {
    return code == ScanMarkCode::Kopf || code == ScanMarkCode::Fuss;
}

bool CScanMarkKopfFuss::IsHeaderOrFooter(int line) const {
    return IsOwnCode(Line(line).GetMark(1));
}

void CScanMarkKopfFuss::SelectRegionAt(const CScanDocPos& position) {
    int first = position.Line();
    while (IsHeaderOrFooter(first - 1)) {
        --first;
    }
    int end = position.Line();
    while (IsHeaderOrFooter(end)) {
        ++end;
    }
    Select({first, end, CScanDocRect::kUnbounded, CScanDocRect::kUnbounded});
}
