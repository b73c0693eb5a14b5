// How the lines of a document fall into pages.
#pragma once

#include <cstddef>
#include <vector>

// Lines and pages count from 1. Every line is on a page and no page is empty.
class PageTable {
public:
    struct Place {
        int page;
        int pageLine;
        int pageLines;
    };

    int PageCount() const { return static_cast<int>(m_starts.size()) - 1; }

    // These take a line that exists. Locate is inline, as every read of a line asks for its place.
    Place Locate(int line) const {
        const std::size_t index = IndexOf(line);
        const int first = m_starts[index];
        return {.page = static_cast<int>(index) + 1,
                .pageLine = line - first + 1,
                .pageLines = m_starts[index + 1] - first};
    }
    void StartPageAt(int line);
    void RemovePageStartAt(int line);
    void RemoveLine(int line);

    // Takes 1 to the number of lines + 1. The new line joins the page of the line it displaces, or the last page;
    // at the top of a page it joins the page before when `page` names an earlier one.
    void InsertLine(int line, int page);

private:
    // Lines are mostly asked for in order, and then on the page found last.
    std::size_t IndexOf(int line) const {
        const bool isSamePage =
            m_lastFound + 1 < m_starts.size() && m_starts[m_lastFound] <= line && line < m_starts[m_lastFound + 1];
        return isSamePage ? m_lastFound : FindIndex(line);
    }
    std::size_t FindIndex(int line) const;
    void Shift(std::size_t firstIndex, int lines);

    // The first line of every page, and at the end the number of lines + 1.
    std::vector<int> m_starts{1};
    mutable std::size_t m_lastFound = 0;
};
