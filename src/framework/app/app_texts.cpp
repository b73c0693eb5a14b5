#include "framework/app/app_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {StartMsg::NoSupplementEntry,
     "Die Datei \"%s\" ist nicht vorhanden oder enthält keinen gültigen Eintrag für das "
     "Programmergänzungsverzeichnis.\nEventuell ist das Programm nicht richtig installiert. Bitte wiederholen Sie "
     "die Installation oder führen Sie das Programm %s aus."},
    {StartMsg::NoSupplementFolder,
     "Das Programmergänzungsverzeichnis \"%s\" ist nicht vorhanden.\nEventuell ist das Programm nicht richtig "
     "installiert. Bitte wiederholen Sie die Installation oder führen Sie das Programm %s aus."},
    {StartMsg::NoProfileEntry,
     "Finde keinen Eintrag zum Element \"%s\" im Abschnitt \"%s\" in der Profile-Datei \"%s\"."},
    {StartMsg::NoLanguageFile, "Die Sprachen-Resourcen-DLL \"%s\" ist nicht vorhanden!"},
    {StartMsg::FirstStartProgram, "VunKavroInitialisierung.exe"},
});
// clang-format on

}  // namespace
