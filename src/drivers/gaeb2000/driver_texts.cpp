#include "drivers/gaeb2000/driver_texts.h"

#include "base/texts/common_texts.h"

namespace {

const TextTable kTexts(
    ThisModuleTexts(),
    {
        {Msg::ErrorCaption, "GAEB2000-Export - Fehler"},
        {Msg::MessageCaption, "GAEB2000-Export - Meldung"},
        {Gaeb2000DriverMsg::CannotCreate,
         "Fehler beim Initialisieren der GAEB2000-Toolbox!\nBitte versuchen Sie, den Vorgang zu wiederholen und den "
         "Befehl erneut auszuführen."},
        {GaebDriverMsg::NonStandardOptions,
         "Von den folgenden Optionen, die ausserhalb des GAEB2000-Standards liegen, wurde mindestens eine "
         "ausgewählt:\n- \"Mehrstellige Unterpositionen\"\n- \"Alphanummerische Ordnungszahlen\"\n- \"Texte nicht in "
         "RTF ausgeben\"\nSo erzeugte GAEB-Dateien können u.U. nicht von anderen Programmen verarbeitet "
         "werden!\n\nWollen Sie trotzdem den Export so durchführen?"},
    });

}  // namespace
