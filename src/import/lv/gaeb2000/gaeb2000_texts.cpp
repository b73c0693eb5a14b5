/*
 * Registers the German text for NoLv, which the driver shows when Open finds no data block it may
 * read.
 */
#include "import/lv/gaeb2000/gaeb2000_texts.h"

namespace {

const TextTable kTexts(AppTexts(), {
                                       {Gaeb2000ImportMsg::NoLv,
                                        "Die GAEB-Datei beinhaltet kein Leistungsverzeichnis der Datenarten 80 bis 89 "
                                        "(LVKatalog, Vergabe oder Rechnung)!"},
                                   });

}  // namespace
