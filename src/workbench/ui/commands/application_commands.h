// The commands that concern the program as a whole: units, font, format database, language and help.
#pragma once

class CScanMainFrame;

void AddApplicationCommands(CScanMainFrame& frame);
