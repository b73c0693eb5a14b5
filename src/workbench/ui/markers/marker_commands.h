// Gives the main window its markers, the commands that choose them and the colour dialog.
#pragma once

class CScanMainFrame;

void AddMarkerCommands(CScanMainFrame& frame);
