// The command "Ersetzen".
#pragma once

class CScanMainFrame;

void AddReplaceCommand(CScanMainFrame& frame);
