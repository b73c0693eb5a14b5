/*
 * Hands the German wording of the short-text messages to the application's texts, so that other
 * code can refer to it by id.
 */
#include "export/shorttext/short_text_texts.h"

namespace {

// Nothing reads this object by name; its construction is what does the work, so it must stay at
// namespace scope.
const TextTable kTexts(
    AppTexts(), {
                    {ShortTextMsg::NoExport,
                     "Die Ausführung der Funktion ist zu diesem Zeitpunkt noch nicht möglich.\nBitte starten Sie "
                     "zuerst den Export!"},
                    {ShortTextMsg::NoOzColumns,
                     "Die Ausführung der Funktion ist zu diesem Zeitpunkt noch nicht möglich.\nBitte erstellen "
                     "Sie zuerst ein gültiges Format!"},
                    {ShortTextMsg::NoTextColumns,
                     "Die Ausführung der Funktion ist zu diesem Zeitpunkt noch nicht möglich.\nBitte markieren "
                     "Sie zuerst den Positionstext!"},
                    {ShortTextMsg::Generating, "Erzeuge Kurztext:"},
                });

}  // namespace
