// The modeless dialog "Text ersetzen ?", which drives a run of search and replace and closes at its end.
#pragma once

class CScanMainFrame;
struct ScanReplaceState;

void ShowReplaceConfirmDialog(CScanMainFrame& frame, const ScanReplaceState& state);
