// The LV check in the main window.
#pragma once

#include <optional>

#include "workbench/check/lv_check.h"

class CScanMainFrame;
class QWidget;

// The command "LV prüfen". The run must outlive the frame.
void AddCheckCommands(CScanMainFrame& frame, CheckedExport& run);

// The dialog "Unstimmigkeiten im LV"; nothing when it is cancelled.
std::optional<LvCheckChoice> AskFindingsToShow(QWidget* owner, const LvFindingTallies& tallies);

// The modeless dialog "Unstimmigkeit in Position". Its first search runs once the caller has returned to the event
// loop, and its end resumes or aborts a suspended run.
void OpenExamineWindow(CScanMainFrame& frame, CheckedExport& run, const LvCheckChoice& choice, bool recognizeAgain);
