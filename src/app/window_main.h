// The program with its window.
#pragma once

#include "framework/app.h"

// From the start of Qt to the exit. Returns the exit status.
int RunWithWindow(const CommandLine& commandLine);
