// The commands of the DBD catalogue component: a catalogue position into the text, and the choice of a catalogue.
#pragma once

class CScanMainFrame;

void AddDbdCommands(CScanMainFrame& frame);
