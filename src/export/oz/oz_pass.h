// The first pass of an export: it recognises every line anew, has the driver check each OZ and counts the findings.
#pragma once

#include <vector>

#include "export/oz/oz_statistics.h"
#include "scanline/line_record.h"

class CScanDoc;
class LoadedExportDriver;

// It leaves the lines in the store as the second pass is to take them.
class OzPass {
public:
    enum class Result { Failed = -1, Done = 0, More = 1, Rejected = 2 };

    OzPass(CScanDoc& document, LoadedExportDriver& driver);

    // Handles up to 30 lines.
    Result Step();

    const std::vector<OzListEntry>& OzList() const { return m_list; }
    int LineNumber() const { return m_lineNo; }

    // ---- After Rejected or GoBack ----

    const ScanLineRecord& Line() const { return m_line; }
    const chain& Message() const { return m_check.message; }
    // To an entry of the list, which is cut off before it.
    bool GoBack(int index);
    // The next step checks the line with this OZ; an empty one makes it an ordinary line.
    bool CorrectOz(std::string_view oz, bool takeOver);
    // Leaves out the lines up to the next OZ; with `takeOver` they are blanked in the text.
    bool DropPosition(bool takeOver);

private:
    void Restart();
    bool IsDocumentChanged() const;
    void RecountPositionLines();
    Result CheckLine(const ScanLineHead& head);
    ScanExpOzResult CheckPositionOz();
    void ClosePosition();

    CScanDoc& m_document;
    LoadedExportDriver& m_driver;
    int m_lineCount = 0;  // when the pass began
    int m_lineNo = 1;
    ScanLineRecord m_line;
    bool m_lineIsCorrected = false;  // recognising it anew would undo that
    ScanExpOzRec m_check;
    std::vector<OzListEntry> m_list;
    CScanExamineLv m_counters;
};
