// The dialogs in which the user picks an OZ to go back to. Both answer with an index into the OZ list.
#pragma once

#include <optional>
#include <span>

#include "export/oz/oz_statistics.h"

class QWidget;

// All OZs, with the last one marked.
std::optional<int> RunOzSelectDialog(QWidget* owner, std::span<const OzListEntry> list);
// The outliers, which are indexes into the list, with the first one marked.
std::optional<int> RunOzOutlierDialog(QWidget* owner, std::span<const OzListEntry> list, std::span<const int> outliers);
