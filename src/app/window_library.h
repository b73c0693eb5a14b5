// The window is a library of its own, since loading Qt takes longer than converting a small LV.
#pragma once

#include "workbench/application/scan_app.h"

// The one function of KavroWindow.so: from the start of Qt to the exit. Returns the exit status.
extern "C" int KavroRunWithWindow(const CommandLine& commandLine, ScanAppParts parts);
