// The commands that change the text: the clipboard, lines, LV elements, and removing all marks.
#pragma once

class CScanMainFrame;

void AddEditCommands(CScanMainFrame& frame);
