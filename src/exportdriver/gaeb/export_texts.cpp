#include "exportdriver/gaeb/export_texts.h"

namespace {

using namespace GaebExportMsg;

const TextTable kTexts(ThisModuleTexts(),
                       {
                           {NoAwardDataKind, "Die Datenart %d passt nicht zu einem Leistungsverzeichnis (Vergabe)!"},
                           {UnknownCatalog, "Die Katalog-ID \"%s\" ist nicht in der Liste der Kataloge vorhanden!"},
                           {OzWithoutGroup, "Zur OZ \"%s\" (Ebene %d) fehlt die zugehörige Gruppenstufe!"},
                           {NoteWithoutGroup, "Zum Hinweistext (Ebene %d) fehlt die zugehörige Gruppenstufe!"},
                           {ExecutionWithoutGroup,
                            "Zur Ausführungsbeschreibung (Ebene %d) fehlt die zugehörige Gruppenstufe!"},
                       });

}  // namespace
