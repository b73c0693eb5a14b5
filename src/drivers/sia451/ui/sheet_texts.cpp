/*
 * Supplies the German labels of the SIA 451 option sheet, registered by id when the library's
 * static objects are built.
 */
#include "drivers/sia451/ui/sheet_texts.h"

namespace {

using namespace Sia451SheetMsg;

const TextTable kTexts(ThisModuleTexts(), {
                                              {Caption, "Export SIA 451"},
                                              {FilePage, "Datei"},
                                              {FileName, "Datei&name:"},
                                              {Browse, "Aus&wählen"},
                                              {BrowseCaption, "SIA451-Datei zum Export auswählen"},
                                              {FileFilter, "SIA451-Datei (*.??s)|*.??s|alle Dateien (*.*)|*.*||"},
                                              {Text, "Text"},
                                              {ShortTextOnly, "Nur markierten &Kurztext"},
                                              {LongTextOnly, "Nur markierten &Langtext"},
                                              {WholeText, "gesamten &Text"},
                                              {LimitLines, "max. &Zeilen pro Position:"},
                                          });

}  // namespace
