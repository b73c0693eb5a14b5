#include "workbench/spell/spell_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {ScanSpellMsg::Finished, "Die Rechtschreibprüfung wurde beendet!"},
    {ScanSpellMsg::NoPosText,
     "Eine Ausführung der Rechtschreibprüfung ist nicht möglich!\nBitte markieren Sie zuerst den Positionstext!"},
});
// clang-format on

}  // namespace
