// The small modal dialogs of a scan format. They change it only with OK.
#pragma once

#include "workbench/format/scan_format.h"

class CVunEditInt;
class QWidget;

void ShowFormatOptionsDialog(QWidget* owner, CScanFormat& format);
void ShowPriceDialog(QWidget* owner, CScanFormat& format);
FormatSaveResult ShowFormatSaveDialog(QWidget* owner, CScanFormat& format);

// A pair "von" and "bis" that is refused is reported and gets the focus.
bool CheckColumnFields(CVunEditInt& first, CVunEditInt& last);
