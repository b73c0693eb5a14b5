// The command "Kurztext erzeugen" with its sheet.
#pragma once

class CScanMainFrame;

void AddShortTextCommand(CScanMainFrame& frame);
