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

    // These take a line that exists.
    Place Locate(int line) const;
    void StartPageAt(int line);
    void RemovePageStartAt(int line);
    void RemoveLine(int line);

    // Takes 1 to the number of lines + 1. The new line joins the page of the line it displaces, or the last page;
    // at the top of a page it joins the page before when `page` names an earlier one.
    void InsertLine(int line, int page);

private:
    std::size_t IndexOf(int line) const;
    void Shift(std::size_t firstIndex, int lines);

    // The first line of every page, and at the end the number of lines + 1.
    std::vector<int> m_starts{1};
    // Lines are mostly asked for in order.
    mutable std::size_t m_lastFound = 0;
};
