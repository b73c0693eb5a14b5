// The modal dialogs for the position-kind entries and the ignore entries of a scan format.
#pragma once

#include <optional>

#include "workbench/format/format_entries.h"

class CScanFormat;
class QWidget;

// Both open on the entry that FormatState selects, or with `proposal` in their fields, and store into the format at
// once. Preparing the format afterwards is up to the caller.
void ShowPosArtDialog(QWidget* owner, CScanFormat& format, const std::optional<FormatEntry>& proposal = {});
void ShowIgnoreTextDialog(QWidget* owner, CScanFormat& format, const std::optional<FormatEntry>& proposal = {});
