// The menu "Datei", and files that are dropped on the window.
#pragma once

class CScanMainFrame;

void AddFileCommands(CScanMainFrame& frame);
