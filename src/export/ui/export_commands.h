// The export in the main window.
#pragma once

class CScanMainFrame;

// Adds the menu "Export" and the driver list on the toolbar, and gives the application's exporter its windows.
void AddExportCommands(CScanMainFrame& frame);
