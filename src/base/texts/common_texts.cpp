#include "base/texts/common_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {Msg::ElementMissing, "Das Element <%s> fehlt."},
    {Msg::NumberOutOfRange, "Die Eingabe muß im Bereich von %d bis %d liegen!"},
    {Msg::RegistryAccessFailed, "Fehler %lu beim Zugriff auf die Windows-Registry:\n%s"},
    {Msg::LibraryLoadFailed, "Fehler beim Laden der Bibliotheksdatei \"%s\"."},
    {Msg::ErrorCaption, "VUN-Kavro - Fehler"},
    {Msg::MessageCaption, "VUN-Kavro - Meldung"},
    {Msg::Verbatim, "%s"},
});
// clang-format on

}  // namespace
