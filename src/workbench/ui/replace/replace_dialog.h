// The modal dialog "Suchen und Ersetzen".
#pragma once

#include <filesystem>

class QWidget;
struct ScanReplaceState;

// True to start a run. The state also keeps a pattern that was loaded or saved before the dialog was cancelled.
bool ShowReplaceDialog(QWidget* owner, ScanReplaceState& state, const std::filesystem::path& patternsFile);
