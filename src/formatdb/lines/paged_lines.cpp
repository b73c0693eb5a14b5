#include "formatdb/lines/paged_lines.h"

#include <utility>

#include "scanline/composed_line.h"
#include "scanline/line_record.h"

namespace {

// A read line's number and its place on its page; `Line` is a whole record or its head.
template <class Line>
void SetPlace(Line& line, int lineNo, const PageTable::Place& place) {
    line.lineNo = lineNo;
    line.page = place.page;
    line.pageLine = place.pageLine;
    line.pageLines = place.pageLines;
}

}  // namespace

bool PagedLines::Read(int lineNo, ScanLineRecord& record, int* markedColumns) const {
    if (!Has(lineNo)) {
        return false;
    }
    const int marked = m_lines[lineNo - 1].Unpack(record);
    if (markedColumns != nullptr) {
        *markedColumns = marked;
    }
    SetPlace(record, lineNo, m_pages.Locate(lineNo));
    return true;
}

bool PagedLines::ReadHead(int lineNo, ScanLineHead& head) const {
    if (!Has(lineNo)) {
        return false;
    }
    m_lines[lineNo - 1].UnpackHead(head);
    SetPlace(head, lineNo, m_pages.Locate(lineNo));
    return true;
}

bool PagedLines::ReadMarks(int lineNo, ScanLineHead& head, LineMarkRuns& runs) const {
    if (!ReadHead(lineNo, head)) {
        return false;
    }
    m_lines[lineNo - 1].UnpackMarks(runs);
    return true;
}

bool PagedLines::Rewrite(const ScanLineRecord& record) {
    const int lineNo = record.lineNo;
    if (!Has(lineNo)) {
        return false;
    }
    GiveBack(std::exchange(m_lines[lineNo - 1], PackedLine::Pack(record, m_blocks)));
    if (record.page == ScanLineRecord::kPageRequest && m_pages.Locate(lineNo).pageLine > 1) {
        m_pages.StartPageAt(lineNo);
    } else if (record.pageLine == ScanLineRecord::kPageRequest) {
        m_pages.RemovePageStartAt(lineNo);
    }
    return true;
}

bool PagedLines::RewriteMarks(int lineNo, const LineMarkRuns& runs, std::uint32_t keptCacheState) {
    if (!Has(lineNo)) {
        return false;
    }
    PackedLine& line = m_lines[lineNo - 1];
    const PackedLine remarked = line.WithMarks(runs, keptCacheState, m_blocks);
    if (remarked.Bytes() != line.Bytes()) {
        GiveBack(std::exchange(line, remarked));
    }
    return true;
}

bool PagedLines::Insert(const ScanLineRecord& record) {
    return record.lineNo >= 1 && Insert(record, PackedLine::Pack(record, m_blocks));
}

bool PagedLines::Insert(const ComposedLine& line) {
    return line.record.lineNo >= 1 && Insert(line.record, PackedLine::Pack(line, m_blocks));
}

bool PagedLines::Insert(const ScanLineRecord& record, PackedLine line) {
    const int lineNo = record.lineNo;
    // Numbers that are skipped count as lines, but cannot be read.
    while (LineCount() + 1 < lineNo) {
        InsertAt(LineCount() + 1, PackedLine(), 0);
    }
    InsertAt(lineNo, line, record.page);
    if (record.page == ScanLineRecord::kPageRequest) {
        m_pages.StartPageAt(lineNo);
    }
    return true;
}

bool PagedLines::Delete(const ScanLineRecord& record) {
    const int lineNo = record.lineNo;
    if (!Has(lineNo)) {
        return false;
    }
    const PackedLine line = m_lines[lineNo - 1];
    m_lines.Erase(lineNo - 1);
    GiveBack(line);
    if (record.pageLine == ScanLineRecord::kPageRequest) {
        m_pages.RemovePageStartAt(lineNo);
    }
    m_pages.RemoveLine(lineNo);
    return true;
}

bool PagedLines::Has(int lineNo) const {
    return lineNo >= 1 && lineNo <= LineCount() && !m_lines[lineNo - 1].IsEmpty();
}

void PagedLines::InsertAt(int lineNo, PackedLine line, int page) {
    m_lines.Insert(lineNo - 1, std::move(line));
    m_pages.InsertLine(lineNo, page);
}

void PagedLines::GiveBack(PackedLine line) {
    line.GiveBackTo(m_blocks);
    CloseHolesIfMany();
}

// Lines that are rewritten or deleted one here and one there leave holes in blocks that stay in use. When there are
// many, the lines of the blocks that are an eighth holes move to the end, and those blocks go. A pass that rewrites
// every line in order empties its blocks one after the other, and only the few lines that it left are moved.
void PagedLines::CloseHolesIfMany() {
    if (!m_blocks.HasManyHoles()) {
        return;
    }
    m_lines.ForEach([this](PackedLine& line) {
        if (!line.IsEmpty() && m_blocks.IsInThinBlock(line.Bytes())) {
            line = line.MovedWithin(m_blocks);
        }
    });
    m_blocks.NoteHolesClosed();
}
