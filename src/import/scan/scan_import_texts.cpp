#include "import/scan/scan_import_texts.h"

namespace {

using namespace ScanImportMsg;

// clang-format off
const TextTable kTexts(AppTexts(), {
    {Importing, "Importiere %s:"},
    {FaultsListed,
     "Bei der Prüfung sind Fehler festgestellt worden. Die Fehlermeldungen wurden am Ende des LVs aufgelistet."},
    {Incomplete, "Die Datei \"%s\" wurde nicht vollständig eingelesen!"},
    {SecondByteOrderMark, "Die Datei beginnt mit mehr als einer Byte-Order-Markierung."},
    {NoXmlDeclaration, "Die Datei beginnt nicht mit der XML-Deklaration \"<?xml ...?>\"."},
    {RtfTooManyBraces, "Zuviele schließende geschweifte Klammer \"}\"!"},
    {RtfUnexpectedEnd, "Unerwartete Dateiende! Schließende geschweifte Klammer erwartet!"},
    {RtfBadHexDigit, "Unzulässiges Zeichen! Hex-Wert erwartet."},
    {RtfWordTooLong, "Zuviele Zeichen für RTF-Schlüßelwort."},
    {RtfCannotRead, "Fehler beim lesen aus der RTF-Datei!"},
    {BaseAndOptional,
     "Die Position \"%s\" ist sowohl Grund- als auch Bedarfposition. Sie wird als Bedarfposition markiert!"},
    {AlternativeAndOptional,
     "Die Position \"%s\" ist sowohl Alternativ- als auch Bedarfposition. Sie wird als Alternativposition markiert!"},
    {Rounded, "Menge oder Einheitspreis der Position \"%s\" wurde auf drei Nachkommastellen gerundet!"},
    {OzTooLong, "Die Ordnungszahl \"%s\" ist länger als %i Zeichen und wird nicht vollständig erkannt!"},
    {DatanormMsg::InvalidCharacters, "Fehler in der Zeile %s. Ungültige Zeichen in \"%s\" (%s)."},
    {DatanormMsg::UnknownRecord, "Fehler in der Zeile %s. Satzart ist unbekannt."},
    {Sia451Msg::BrokenOff,
     "Die Datei ist unvollständig: Der Schlusssatz Z fehlt oder nennt mehr Zeilen als die %s vor ihm."},
    {QvoMsg::HeaderRepeated, "Fehler in der Zeile %s. Kopf Informationen sind bereits importiert."},
    {QvoMsg::UnknownRecord, "Fehler in der Zeile %s. Satzart ist unbekannt."},
    {QvoMsg::InvalidCharacters, "Fehler in der Zeile %s. Ungültige Zeichen in \"%s\" (%s)."},
    {QvoMsg::UnexpectedRecord, "Fehler in der Zeile %s. Satzart hier nicht erwartet."},
    {QvoMsg::UnknownTextVersion, "Fehler in der Zeile %s. Textfassung \"%s\" ist unbekannt."},
});
// clang-format on

}  // namespace
