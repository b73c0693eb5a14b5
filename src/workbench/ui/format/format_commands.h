// The menu "Format".
#pragma once

class CScanMainFrame;

void AddFormatCommands(CScanMainFrame& frame);

// Opens the modeless dialog "LV-Format", or brings it to the front.
void ShowFormatDialog(CScanMainFrame& frame);
