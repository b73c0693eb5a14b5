#include "workbench/replace/replace_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {ReplaceMsg::CreatePatternsFile, "Die Muster-Datei \"%s\" ist nicht vorhanden!\nSoll die Datei angelegt werden?"},
    {ReplaceMsg::EmptyReplacement,
     "Der Ersetzungs-Text ist leer, dadurch wird der Such-Text im Leistungsverzeichnis gelöscht!\n"
     "Wollen Sie trotzdem fortfahren?"},
    {ReplaceMsg::OverwritePattern,
     "Das Muster \"%s\" ist bereits vorhanden! (Keine Unterscheidung zwischen Groß- und Kleinschreibung!)\n"
     "Wollen Sie es überschreiben?"},
    {ReplaceMsg::DeletePattern, "Wollen Sie das Muster \"%s\" löschen?"},
    {ReplaceMsg::NotFound, "Zu suchender Text \"%s\" nicht gefunden!"},
    {ReplaceMsg::Replaced, "%u Ersetzungen vorgenommen!"},
    {ReplaceMsg::IllegalCharacter,
     "Die Eingabe enthält das unzulässige Zeichen \"%c\"\n"
     "Bitte korrigieren Sie die Eingabe!"},
    {ReplaceMsg::ReservedName, "Der Name \"%s\" ist reserviert!\nBitte korrigieren Sie die Eingabe!"},
    {ReplaceMsg::CutsText,
     "Auf Seite %d, Zeile %d schiebt die Ersetzung Text über die Spalte %d hinaus. Er ginge verloren.\n\n"
     "Soll an dieser und an weiteren solchen Stellen trotzdem ersetzt werden?"},
    {ReplaceMsg::ChangesFigure,
     "Auf Seite %d, Zeile %d würde nach der Ersetzung eine Menge oder ein Preis anders oder gar nicht mehr erkannt, "
     "etwa weil sich die Spalten verschieben.\n\n"
     "Soll an dieser und an weiteren solchen Stellen trotzdem ersetzt werden?"},
});
// clang-format on

}  // namespace
