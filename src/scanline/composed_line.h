// A line that a writer composes from left to right, each piece of text with one mark.
#pragma once

#include <array>
#include <cstdint>

#include "scanline/line_record.h"

// The marks of a line as runs of one code, from its first column on; the columns behind the last run have none.
// Two runs next to each other never have the same code.
class LineMarkRuns {
public:
    // Forgets the marks from a 0-based index on.
    void CutAt(int index);
    // Marks `count` columns from a 0-based index on, which lies behind every run so far. The columns must be in the
    // line.
    void Add(int index, int count, ScanMarkCode code);
    // One run over the whole line.
    void MarkWhole(ScanMarkCode code);
    void Clear() { m_count = 0; }

    // Calls visit(index, count, code) for each run of the whole line, the unmarked rest included.
    template <typename Visit>
    void ForEach(Visit visit) const;
    void Fill(ScanLineMarks& marks) const;

private:
    struct Run {
        ScanMarkCode code;
        std::uint16_t end;  // the 0-based index behind the run
    };

    int End() const { return m_count == 0 ? 0 : m_runs[m_count - 1].end; }
    void Extend(int end, ScanMarkCode code);

    // Every run holds a column at least.
    std::array<Run, kScanLineColumns> m_runs;
    int m_count = 0;
};

// Inline, as a writer adds a run for every piece of text.
inline void LineMarkRuns::Add(int index, int count, ScanMarkCode code) {
    if (count <= 0) {
        return;
    }
    if (index > End()) {
        Extend(index, ScanMarkCode::None);
    }
    Extend(index + count, code);
}

inline void LineMarkRuns::Extend(int end, ScanMarkCode code) {
    if (m_count == 0 || m_runs[m_count - 1].code != code) {
        m_runs[m_count++].code = code;
    }
    m_runs[m_count - 1].end = static_cast<std::uint16_t>(end);
}

template <typename Visit>
void LineMarkRuns::ForEach(Visit visit) const {
    int index = 0;
    for (int run = 0; run < m_count; ++run) {
        const Run& current = m_runs[run];
        // The unmarked rest belongs to a last run that has no mark.
        const int end = run == m_count - 1 && current.code == ScanMarkCode::None ? kScanLineColumns : current.end;
        visit(index, end - index, current.code);
        index = end;
    }
    if (index < kScanLineColumns) {
        visit(index, kScanLineColumns - index, ScanMarkCode::None);
    }
}

// The record of the line with the columns of its marks left empty: the runs hold them. Its text is blank behind its
// length, so the store packs it without searching the columns.
struct ComposedLine {
    ScanLineRecord record;
    LineMarkRuns runs;

    // The record with its marks.
    ScanLineRecord WithMarks() const;
};
