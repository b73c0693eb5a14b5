/*
 * Sets up the German texts of the GAEB 90 driver in one static table. Nothing refers to the table
 * by name; constructing it is what counts.
 */
#include "drivers/gaeb90/driver_texts.h"

#include "base/texts/common_texts.h"

namespace {

using namespace Gaeb90DriverMsg;

// The lists are split at '|', and position matters: the first built-in entry names the automatic
// mask, the five after it are masks, and the nine keys belong to the entries 1 to 9 of
// Gaeb90MaskList. The widths in LineTooLong are written out, so a change to the width constants
// has to be repeated in the text.
const TextTable kTexts(
    ThisModuleTexts(),
    {
        {Msg::ErrorCaption, "GAEB90-Export - Fehler"},
        {Msg::MessageCaption, "GAEB90-Export - Meldung"},
        {BuiltInMasks, "(automatisch)|1122PPPPI|1111PPPPI|PPPPPPPPI|11PPPPI|122PPPPI|"},
        {MaskKeys,
         "OZ-Maske01|OZ-Maske02|OZ-Maske03|OZ-Maske04|OZ-Maske05|OZ-Maske06|OZ-Maske07|OZ-Maske08|OZ-Maske09|"},
        {LineTooLong,
         "Im GAEB-Format dürfen höchstens 70 Zeichen für den Kurztext, 55 Zeichen für den Langtext und 72 Zeichen für "
         "die vertraglichen Regelungen vorgegeben werden!"},
        {TooManyShortTextLines,
         "Die Anzahl Kurzzeilen ist größer als die eingestellte Höchstzahl von Textzeilen pro Position!"},
        {GaebDriverMsg::NonStandardOptions,
         "Die Optionen \"Mehrstellige Unterpositionen\" und \"Alphanummerische Ordnungszahlen\" liegen ausserhalb des "
         "GAEB90-Standards. So erzeugte GAEB-Dateien können u.U. nicht von anderen Programmen verarbeitet "
         "werden!\n\nWollen Sie trotzdem den Export so durchführen?"},
        {ConfirmLongOz,
         "GAEB90-Dateien mit der Erweiterung der Ordnungszahlen auf max. 14 Stellen können nur von wenigen "
         "Spezial-Anwendungen verarbeitet werden!\n\nWollen Sie trotzdem den Export so durchführen?"},
        {ConfirmWithoutPrices, "Es sind keine Preise definiert worden. Soll trotzdem ein Export durchgeführt werden?"},
    });

}  // namespace
