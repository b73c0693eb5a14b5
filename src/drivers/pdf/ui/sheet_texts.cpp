/*
 * Ties the German labels of the option sheet to this module's texts when the library is loaded. An
 * ampersand marks the shortcut letter, and the file filter alternates a description with its
 * pattern, as in "PDF-Dateien (*.pdf)" and "*.pdf".
 */
#include "drivers/pdf/ui/sheet_texts.h"

namespace {

using namespace PdfSheetMsg;

const TextTable kTexts(ThisModuleTexts(), {
                                              {FilePage, "Datei"},
                                              {FileName, "Datei&name:"},
                                              {Browse, "Aus&wählen"},
                                              {BrowseCaption, "PDF-Datei zum Export auswählen"},
                                              {FileFilter, "PDF-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*||"},
                                              {TextPage, "Text"},
                                              {Options, "Optionen"},
                                              {ReduceBlanks, "&mehrfache Leerzeichen auf ein einzelnes reduzieren"},
                                          });

}  // namespace
