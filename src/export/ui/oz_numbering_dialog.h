// The dialog "Ordnungszahlen-Nummerierung" and its command.
#pragma once

class CScanMainFrame;

// Adds "Ordnungszahlen nummerieren...", which needs a format with OZ columns and a selected export driver.
void AddOzNumberingCommand(CScanMainFrame& frame);
