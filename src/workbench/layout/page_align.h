// Page alignment: finds where the text of each page starts, takes one page as reference and shifts the lines of every
// other page by the difference, so that a format's fixed columns fit all pages.
#pragma once

#include <vector>

class CScanDoc;
class ProgressRange;

class CScanPageAlign {
public:
    enum Result { kUnchanged = 0, kShifted = 1, kMarkPageLinesFirst = 2 };
    static constexpr int kMaxPageLines = 1000;

    explicit CScanPageAlign(CScanDoc& document) : m_document(document) {}

    // The caller reloads the lines after kShifted.
    Result Run();

    // What the analysis found on a page; 0 for what it did not find.
    struct PageSummary {
        int headerAverage = 0;
        int smallestOutlier = 0;
        int dominantStart = 0;
    };
    const std::vector<PageSummary>& Summaries() const { return m_pages; }

private:
    enum LineClass { kNotConsidered = 0, kOutlier = 1, kRegular = 2 };

    bool Analyse(ProgressRange& progress);
    // False when the page has too many lines.
    bool ReadPage(int page, int& firstLine);
    void ClassifyPage();
    PageSummary SummarisePage() const;
    // -1 when no page will do.
    int ChooseReference() const;
    int ShiftOf(const PageSummary& page, const PageSummary& reference) const;
    bool ShiftPages(int reference, ProgressRange& progress);

    CScanDoc& m_document;
    int m_headerLines = 0;
    int m_footerLines = 0;
    std::vector<PageSummary> m_pages;
    std::vector<int> m_starts;  // of the lines of the page under analysis
    std::vector<LineClass> m_classes;
};
