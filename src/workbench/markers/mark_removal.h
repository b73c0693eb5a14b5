// The commands that remove one sort of fixed marks from the whole document.
#pragma once

class CScanDoc;
class ScanView;

// Hint text and hint short text, also from an import.
void ClearAllHintMarks(CScanDoc& document);
// Imported, generated and marked by the user.
void ClearAllShortTextMarks(CScanDoc& document);

// These ask first, and end in plain editing.
void RemoveHintMarks(ScanView& view);
void RemoveShortTextMarks(ScanView& view);
