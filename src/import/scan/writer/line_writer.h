// Builds marked lines column by column and appends them to the scanned document, page by page.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/chain.h"
#include "import/scan/writer/layout.h"
#include "scanline/composed_line.h"

class CScanDoc;
class CScanLvElement;
struct CVunLvObject;

// Whatever writes answers false when the store refused a line or the user cancelled; the caller then stops.
class ScanLineWriter {
public:
    virtual ~ScanLineWriter() = default;

    // Replaces the current line from this column on, so the parts of a line go from left to right.
    void PutText(std::string_view text, int column, ScanMarkCode mark = ScanMarkCode::None);
    // Appends the current line, after a page header and blank lines where they are due, and starts an empty one.
    bool CommitLine();

    // A block gets a blank line before it if it writes any line.
    void BeginBlock() { ++m_pendingBlankLines; }
    void EndBlock();

    // Keeps a clone in the document. TakePendingObject hangs it on the current line.
    void SetPendingObject(const CVunLvObject& object);
    void TakePendingObject();

    // Wraps the text into the text columns.
    bool WriteTextLines(std::string_view text, ScanMarkCode mark);
    bool WriteElement(const CScanLvElement& element);
    // Lines that are shown but never exported.
    bool WriteInfoLines(std::string_view label, std::string_view text);
    // An unmarked line outside the page layout; a form feed starts a page.
    bool PutPlainLine(std::string_view text);

protected:
    // The caller holds an appending transaction on the document's sequential access while it writes.
    void StartLines(CScanDoc& document, chain fileName, bool pageHeaders);
    void SetPageTitles(std::string_view lvName, std::string_view lvDescription, std::string_view currency);

    CScanDoc& Document() const { return *m_document; }
    int LinesWritten() const { return m_linesWritten; }
    int LineLength() const { return m_line.record.textLength; }
    void DiscardLine();

    // The first page is complete and can be shown.
    virtual void OnFirstPage() = 0;
    // Called every few lines; false cancels.
    virtual bool OnProgress() = 0;

private:
    bool StartPageIfDue();
    bool WritePageHeader();
    bool AppendLine(ComposedLine& line);
    bool AppendPageLine(ComposedLine& line);
    bool AppendPlainLine(std::string_view text);

    CScanDoc* m_document = nullptr;
    ComposedLine m_line{};
    ComposedLine m_blankLine{};  // only its number changes
    int m_pendingBlankLines = 0;
    int m_linesWritten = 0;
    std::uint32_t m_pendingObject = 0;

    bool m_newPage = false;
    bool m_pageHeaders = true;
    chain m_fileName;
    std::array<ComposedLine, ImportLayout::kPageHeaderLines> m_pageHeader{};
};
