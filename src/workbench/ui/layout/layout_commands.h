// The commands that rearrange the text: OZ isolation and page alignment.
#pragma once

class CScanMainFrame;

void AddLayoutCommands(CScanMainFrame& frame);
