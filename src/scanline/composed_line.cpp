#include "scanline/composed_line.h"

#include <algorithm>

void LineMarkRuns::CutAt(int index) {
    while (m_count > 0 && (m_count == 1 ? 0 : m_runs[m_count - 2].end) >= index) {
        --m_count;
    }
    if (m_count > 0) {
        m_runs[m_count - 1].end = static_cast<std::uint16_t>(std::min<int>(m_runs[m_count - 1].end, index));
    }
}

void LineMarkRuns::MarkWhole(ScanMarkCode code) {
    Clear();
    Extend(kScanLineColumns, code);
}

void LineMarkRuns::Fill(ScanLineMarks& marks) const {
    ForEach([&marks](int index, int count, ScanMarkCode code) { FillLineMarks(marks, index, count, code); });
}

ScanLineRecord ComposedLine::WithMarks() const {
    ScanLineRecord whole = record;
    runs.Fill(whole.marks);
    return whole;
}
