#include "base/masks/mask_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {Msg::RegExpFault, "Fehler bei der Verarbeitung des regulären Ausdrucks:\n\"%s\"\n"},
    {Msg::RegExpTooLong, "%sDer Ausdruck ist zu lang bzw. zu komplex."},
    {Msg::RegExpTooManyGroups, "%sDer Ausdruck enthält zuviele Klammerpaare."},
    {Msg::RegExpUnbalanced, "%sDer Ausdruck enthält unvollständige Klammerpaare."},
    {Msg::RegExpBadRepetition, "%sDer Ausdruck enthält eine unzulässige Verwendung oder Kombination der Sonderzeichen '*', '+' oder '?'."},
    {Msg::RegExpBadRange, "%sDer Ausdruck enthält einen unzulässigen Klassenbereich (z.B. [7-4] anstatt [4-7])."},
    {Msg::RegExpTrailingBackslash, "%sDas Sonderzeichen '\\' muß am Ende des Ausdrucks doppelt vorhanden sein."},
});
// clang-format on

}  // namespace
