// "Rechtschreibprüfung...": the position texts of the document through the speller.
#pragma once

class CScanMainFrame;

void AddSpellCommand(CScanMainFrame& frame);
