// The walk over a document from one position with findings to the next.
#pragma once

#include <algorithm>

#include "base/chain.h"
#include "workbench/check/findings.h"

class CScanDoc;

// The levels that the first pass of an export found in the OZs.
struct OzLevels {
    int count = 0;  // 0: there has been no such pass
    bool hasIndex = false;

    bool IsKnown() const { return count > 0; }
    int GroupLevels() const { return std::max(count - (hasIndex ? 2 : 1), 0); }
    bool IsPosition(int parts) const { return parts == count || (hasIndex && parts == count - 1); }
};

class CScanExaminePos {
public:
    enum class From { LvStart = 1, StartLine = 2, NextPosition = 3 };

    CScanExaminePos(CScanDoc& document, ScanLineFlags elements);

    // True when a position with findings was found; its first line is then the start line.
    bool FindNext(From from, OzLevels levels);
    bool IsPositionLine(const ScanLineRecord& line, OzLevels levels) const;

    int GetStartLine() const { return m_startLine; }
    void SetStartLine(int line) { m_startLine = std::max(line, 1); }
    const chain& GetOz() const { return m_oz; }
    LvFindings GetFindings() const { return m_findings; }

    CScanExamineLv& Counters() { return m_counters; }
    const CScanExamineLv& Counters() const { return m_counters; }
    // Otherwise the lines are taken as the export left them, with the OZs that were corrected only for it.
    void SetRecognizeAgain(bool again) { m_recognizeAgain = again; }

private:
    CScanDoc& m_document;
    CScanExamineLv m_counters;
    int m_startLine = 1;
    chain m_oz;
    LvFindings m_findings = 0;
    bool m_recognizeAgain = false;
};
