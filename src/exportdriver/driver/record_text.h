// Reads the text of an export record.
#pragma once

#include "exportdriver/driver_interface.h"

// for (CScanExportIterText lines(record, request, 3); !lines.IsEnd(); lines.Next()) Use(lines.Line());
class CScanExportIterText {
public:
    // Stands on the first line. A width of 0 neither wraps nor joins, and a `maxLines` of 0 is no limit.
    CScanExportIterText(const ScanExpPosRec& record, const ScanExpTextRequest& request, int maxLines = 0);

    // False at the end.
    bool Next();
    bool IsEnd() const { return m_end; }
    const chain& Line() const { return m_line; }

private:
    ScanExpTextSource* m_source;
    ScanExpTextRequest m_request;
    int m_maxLines;
    int m_count = 0;
    bool m_end = false;
    chain m_line;
};

// The lines, each followed by a line feed.
chain CollectText(const ScanExpPosRec& record, const ScanExpTextRequest& request, int maxLines = 0);

// A line of a single no-break space stands for an empty one; elsewhere that character becomes a blank.
void ResolveNoBreakSpaces(chain& line);
