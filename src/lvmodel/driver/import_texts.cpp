#include "lvmodel/driver/import_texts.h"

namespace {

using namespace LvImportMsg;

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {DriverNotInitialised, "Der Import-Treiber %s konnte nicht initialisiert werden!"},
    {UnknownFormat,
     "Die Datei \"%s\" hat ein unbekanntes Format (ist z.B. keine GAEB-Datei) und kann daher nicht eingelesen "
     "werden!"},
    {Importing, "Importiere %s:"},
    {ImportFailed, "Fehler beim Import der Datei \"%s\":\n%s"},
    {AbortedByUser, "Abbruch durch den Anwender!"},
    {OzOutsideScheme, "Die Ordnungszahl \"%s\" passt nicht in das Ordnungszahlen-Schema dieser Datei."},
    {ElementSkipped, " Diese %s kann deshalb nicht eingelesen und verarbeitet werden!"},
    {OzOfOtherElement,
     "Die Ordnungszahl \"%s\" gehört gemäß dem Ordnungszahlen-Schema dieser Datei nicht zu einer %s."},
    {OzRepeated,
     "Die Ordnungszahl \"%s\" ist in dieser Datei mehrfach vorhanden und schon einmal verarbeitet worden."},
    {NumberRefused, "%s: Der Wert \"%s\" von \"%s\" ist keine gültige Zahl und wird nicht übernommen."},
    {Utf16DeclaredOtherwise, "Die Datei ist in UTF-16 geschrieben, ihre XML-Deklaration nennt aber \"%s\"."},
    {FurtherLvsNotRead, "Die Datei enthält mehr als ein LV; gelesen wurde nur das erste. Nicht gelesen: %s"},
    {FurtherLv, "das LV \"%s\" mit %i Positionen"},
    {AssignmentDropped,
     "Position %s: Die Zuordnungszahlen passen nicht zur Positionsart und werden deshalb nicht übernommen!"},
    {PriceComputed, "Position %s: Einheitspreis fehlt oder ist Null. Neu berechnet!"},
    {QuantityComputed, "Position %s: Menge fehlt. Neu berechnet!"},
    {TotalComputed, "Position %s: Gesamtbetrag fehlt. Neu berechnet!"},
    {TotalCorrected, "Position %s: Gesamtbetrag fehlerhaft, um %s korrigiert!"},
    {SharesDropped,
     "Position %s: Einheitspreis stimmt nicht mit der Summe der Einheitspreis-Anteile überein (Diff.: %s). "
     "EP-Anteile gelöscht!"},
    {PriceFromShares, "Position %s: Einheitspreis fehlt. Aus den Einheitspreis-Anteilen neu berechnet!"},
    {SharesRounded, "Position %s: Die Einheitspreis-Anteile wurden auf %i Nachkommastellen gerundet!"},
    {PriceRounded, "Position %s: Der Einheitspreis (%s) wurde auf %i Nachkommastellen gerundet!"},
    {TotalFollowsRounding,
     "Position %s: Der Gesamtbetrag (%s) wurde wegen der Rundung des Einheitspreises um %s korrigiert!"},
    {SharesFitted,
     "Position %s: Die Einheitspreis-Anteile wurden aufgrund der Rundungen an den Einheitspreis angepasst!"},
    {SubSharesDropped,
     "Position %s Unterbeschreibung %s: Einheitspreis stimmt nicht mit der Summe der Einheitspreis-Anteile überein"
     " (Diff.: %s). EP-Anteile gelöscht!"},
    {SubPriceFromShares,
     "Position %s Unterbeschreibung %s: Einheitspreis fehlt. Aus den Einheitspreis-Anteilen neu berechnet!"},
    {SubSharesRounded,
     "Position %s Unterbeschreibung %s: Die Einheitspreis-Anteile wurden auf %i Nachkommastellen gerundet!"},
    {SubPriceRounded,
     "Position %s Unterbeschreibung %s: Der Einheitspreis (%s) wurde auf %i Nachkommastellen gerundet!"},
    {SubSharesFitted,
     "Position %s Unterbeschreibung %s: Die Einheitspreis-Anteile wurden aufgrund der Rundungen an den "
     "Einheitspreis angepasst!"},
});
// clang-format on

}  // namespace
