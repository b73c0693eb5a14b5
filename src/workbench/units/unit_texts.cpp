/*
 * Supplies the German wording for the message ids of the units file; the %s takes the path of the
 * file.
 */
#include "workbench/units/unit_texts.h"

namespace {

const TextTable kTexts(AppTexts(),
                       {
                           {Msg::CreateUnitsFile,
                            "Die Einheitendatei \"%s\" ist nicht vorhanden.\nSoll die Datei angelegt werden?"},
                           {Msg::NoUnitsFileName, "Für die Einheiten-Datei ist kein Name eingetragen!"},
                       });

}  // namespace
