// The texts in which the GAEB DA XML driver differs from the other GAEB drivers.
#include "base/texts/common_texts.h"
#include "drivers/gaeb/gaeb_texts.h"

namespace {

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {Msg::ErrorCaption, "GAEBDAXML-Export - Fehler"},
    {Msg::MessageCaption, "GAEBDAXML-Export - Meldung"},
    {GaebDriverMsg::NonStandardOptions,
     "Die Option \"Mehrstellige Unterpositionen\" liegt ausserhalb des GAEBDAXML-Standards. So erzeugte GAEB-Dateien "
     "können u.U. nicht von anderen Programmen verarbeitet werden!\n\nWollen Sie trotzdem den Export so durchführen?"},
});
// clang-format on

}  // namespace
