// What the format dialogs accept and store. A refusal shows its message and names the field that gets the focus.
#pragma once

#include "workbench/format/format_entries.h"

class CScanFormat;

// None: the input was accepted.
enum class FormatField { None, FirstColumn, LastColumn, Text, Column, Kind, List };

// Beeps and asks for the missing input.
void ReportMissingField();

// A pair "von" and "bis"; two zeros switch the range off.
FormatField CheckColumnRange(int first, int last);

// The column that an OZ must begin before.
FormatField CheckOzColumnLimit(int column);

// These store an entry, select it and mark the format as modified. Change and Delete act on the selected entry.
FormatField AddKindEntry(CScanFormat& format, const FormatEntry& entry);
FormatField ChangeKindEntry(CScanFormat& format, const FormatEntry& entry);
FormatField DeleteSelectedKindEntry(CScanFormat& format);
FormatField AddIgnoreEntry(CScanFormat& format, const FormatEntry& entry);
FormatField ChangeIgnoreEntry(CScanFormat& format, const FormatEntry& entry);

// Takes over a record that a dialog edited as a copy. The format counts as modified only when the two differ.
void StoreEditedRecord(CScanFormat& format, const ScanFormRecord& edited);
