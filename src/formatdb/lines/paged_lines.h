// The contents of an LV-text store.
#pragma once

#include <cstdint>

#include "formatdb/lines/gap_buffer.h"
#include "formatdb/lines/line_blocks.h"
#include "formatdb/lines/packed_line.h"
#include "formatdb/lines/page_table.h"

// The lines and their pages, with the record operations of ScanDbLvtxtAccess.
class PagedLines {
public:
    int LineCount() const { return static_cast<int>(m_lines.Size()); }
    int PageCount() const { return m_pages.PageCount(); }

    // `markedColumns`, where given, takes what PackedLine::Unpack gives.
    bool Read(int lineNo, ScanLineRecord& record, int* markedColumns = nullptr) const;
    bool ReadHead(int lineNo, ScanLineHead& head) const;
    bool ReadMarks(int lineNo, ScanLineHead& head, LineMarkRuns& runs) const;
    bool Rewrite(const ScanLineRecord& record);
    bool RewriteMarks(int lineNo, const LineMarkRuns& runs, std::uint32_t keptCacheState);
    bool Insert(const ScanLineRecord& record);
    bool Insert(const ComposedLine& line);
    bool Delete(const ScanLineRecord& record);

private:
    // The packed line in place of the record, whose number is valid.
    bool Insert(const ScanLineRecord& record, PackedLine line);
    bool Has(int lineNo) const;
    void InsertAt(int lineNo, PackedLine line, int page);
    void GiveBack(PackedLine line);
    void CloseHolesIfMany();

    LineBlocks m_blocks;
    GapBuffer<PackedLine> m_lines;
    PageTable m_pages;
};
