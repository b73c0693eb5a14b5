// The dialog "Ordnungszahlen-Format".
#pragma once

#include <optional>

#include "workbench/check/lv_check.h"

class OzFormat;
class QWidget;

// At most one of them is set; none means Cancel.
struct OzFormatAnswer {
    bool accepted = false;
    std::optional<int> goBackTo;  // an index into the OZ list
    std::optional<LvCheckChoice> findingsToCorrect;
};

OzFormatAnswer RunOzFormatDialog(QWidget* owner, OzFormat& format);
