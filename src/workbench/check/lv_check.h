// The LV check as its dialogs see it: what is to be checked, and the search that leads from finding to finding.
#pragma once

#include <vector>

#include "platform/os/ini_file.h"
#include "workbench/check/examine_pos.h"

// What the check needs of the export run, which lies above the workbench.
class CheckedExport {
public:
    virtual OzLevels GetOzLevels() const = 0;
    virtual bool IsSuspended() const = 0;
    // These two do nothing unless the run is suspended. Resume begins with the first pass again.
    virtual void Resume() = 0;
    virtual void AbortSuspended() = 0;

protected:
    ~CheckedExport() = default;
};

// The choices of the dialogs "LV prüfen" and "Unstimmigkeiten im LV".
struct LvCheckChoice {
    bool fromCursor = false;
    bool quantities = true;
    bool unitPrices = false;
    bool totalPrices = false;
    bool kinds = false;

    // What the statistics dialog starts with.
    static LvCheckChoice Everything() { return {false, true, true, true, true}; }
    static LvCheckChoice Read(const os::IniFile& userProfile);
    void Write(const os::IniFile& userProfile) const;

    ScanLineFlags Elements() const;
    // Reports an empty choice.
    bool Validate() const;
};

// Lives as long as the dialog "Unstimmigkeit in Position", which calls Repeat once when it opens.
class LvCheck {
public:
    // For the command "LV prüfen"; reports when no export has found the levels yet.
    static bool CanStart(const CheckedExport& run);

    // `caretLine` counts only for a choice `fromCursor`. The command recognises the lines again, "Korrigieren" does
    // not.
    LvCheck(CScanDoc& document, CheckedExport& run, const LvCheckChoice& choice, int caretLine, bool recognizeAgain);

    // True when there is a position to show. Otherwise the user has been told, and the dialog is to be closed.
    bool Repeat() { return Search(CScanExaminePos::From::StartLine); }
    bool Next() { return Search(CScanExaminePos::From::NextPosition); }
    // When the dialog closes, for whatever reason: a suspended export goes on if the user said so, and else is aborted.
    void Close();

    const chain& GetOz() const { return m_walk.GetOz(); }
    int GetLine() const { return m_walk.GetStartLine(); }
    std::vector<LvFindingRow> GetFindings() const { return ListFindings(m_walk.GetFindings()); }

    // A hidden finding is passed over from the next search on.
    bool IsHidden(LvFindings finding) const { return (m_walk.Counters().GetEnabled() & finding) == 0; }
    void SetHidden(LvFindings finding, bool hidden);

private:
    bool Search(CScanExaminePos::From from);
    void EndOfLv();

    CScanDoc& m_document;
    CheckedExport& m_run;
    CScanExaminePos m_walk;
    bool m_continueExport = false;
};
