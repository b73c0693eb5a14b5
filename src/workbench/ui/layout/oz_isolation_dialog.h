// The dialog that asks for the shift and the pages of an OZ isolation.
#pragma once

#include "workbench/layout/oz_isolation.h"

class QWidget;

// False for Cancel; the settings are taken only on OK.
bool RunOzIsolationDialog(QWidget* owner, OzIsolationSettings& settings, int pageCount);
