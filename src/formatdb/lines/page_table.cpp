/*
 * Edits pages by inserting, erasing or shifting entries in the sorted page starts; the remembered
 * index needs no reset, as IndexOf checks it against the current starts.
 */
#include "formatdb/lines/page_table.h"

#include <algorithm>

void PageTable::StartPageAt(int line) {
    const std::size_t index = IndexOf(line);
    if (m_starts[index] != line) {
        m_starts.insert(m_starts.begin() + index + 1, line);
    }
}

void PageTable::RemovePageStartAt(int line) {
    const std::size_t index = IndexOf(line);
    // The first page has none before it to merge into.
    if (index > 0 && m_starts[index] == line) {
        m_starts.erase(m_starts.begin() + index);
    }
}

void PageTable::RemoveLine(int line) {
    const std::size_t index = IndexOf(line);
    Shift(index + 1, -1);
    if (m_starts[index] == m_starts[index + 1]) {
        m_starts.erase(m_starts.begin() + index);
    }
}

void PageTable::InsertLine(int line, int page) {
    if (PageCount() == 0) {
        m_starts.push_back(2);
    } else if (line == m_starts.back()) {
        ++m_starts.back();
    } else {
        const std::size_t index = IndexOf(line);
        const bool joinsPageBefore = m_starts[index] == line && page >= 1 && page <= static_cast<int>(index);
        Shift(joinsPageBefore ? index : index + 1, 1);
    }
}

std::size_t PageTable::FindIndex(int line) const {
    // The last start that is not past the line.
    m_lastFound = std::ranges::upper_bound(m_starts, line) - m_starts.begin() - 1;
    return m_lastFound;
}

void PageTable::Shift(std::size_t firstIndex, int lines) {
    for (std::size_t i = firstIndex; i < m_starts.size(); ++i) {
        m_starts[i] += lines;
    }
}
