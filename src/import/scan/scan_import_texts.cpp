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
    {Utf16NotRead,
     "Die Datei ist in UTF-16 geschrieben. Dieses Format wird nur im ANSI-, OEM- oder UTF-8-Zeichensatz gelesen."},
    {AtPlace, "Zeile %i, Spalte %i: %s"},
    {DriverMissing, "Der Import-Treiber \"%s\" ist in diesem Programm nicht eingerichtet."},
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
    {DatanormMsg::LastLineOpen,
     "Fehler in der Zeile %s. Die letzte Zeile der Datei hat kein Zeilenende; die Datei ist womöglich abgeschnitten."},
    {DatanormMsg::TextBlockRepeated,
     "Fehler in der Zeile %s. Der Textbaustein \"%s\" kommt mehrfach vor; es gilt der erste."},
    {DatanormMsg::ArticleRepeated, "Fehler in der Zeile %s. Die Artikelnummer \"%s\" kommt mehrfach vor."},
    {DatanormMsg::OnlyVersion5,
     "Die Datei \"%s\" ist eine DATANORM-4-Datei; gelesen wird nur DATANORM 5 (Kopfsatz \"V;050;A\")."},
    {DatanormMsg::TextBlockMissing,
     "Fehler in der Zeile %s. Der Textbaustein \"%s\" steht nicht vor ihr in der Datei; sein Text fehlt."},
    {DatanormMsg::HeaderRepeated, "Fehler in der Zeile %s. Ein weiterer Kopfsatz \"V\" wird übergangen."},
    {DatanormMsg::HeaderMissing,
     "Die Datei \"%s\" beginnt mit einem Satz \"%s\" statt mit dem Kopfsatz \"V;050;A\" einer DATANORM-5-Datei "
     "und wird nicht gelesen."},
    {Sia451Msg::BrokenOff,
     "Die Datei ist unvollständig: Der Schlusssatz Z fehlt oder nennt mehr Zeilen als die %s vor ihm."},
    {Sia451Msg::CountExceeded, "Vor dem Schlusssatz Z stehen %s Zeilen, er nennt nur %s."},
    {Sia451Msg::UnknownKind, "Fehler in der Zeile %s. Die Satzart \"%s\" ist unbekannt; die Zeile wird übergangen."},
    {Sia451Msg::RecordRepeated,
     "Fehler in der Zeile %s. Sie wiederholt eine frühere Zeile der Position \"%s\" und wird übergangen."},
    {Sia451Msg::PositionRepeated, "Fehler in der Zeile %s. Die Position \"%s\" kommt mehrfach vor."},
    {Sia451Msg::EndMissing,
     "Die Datei ist womöglich unvollständig: Nach %s Zeilen fehlt der Schlusssatz Z. Zuletzt gelesen: %s."},
    {Sia451Msg::OutOfOrder, "Fehler in der Zeile %s. Die Sätze der Position \"%s\" stehen nicht in ihrer Folge."},
    {QvoMsg::HeaderRepeated, "Fehler in der Zeile %s. Kopf Informationen sind bereits importiert."},
    {QvoMsg::UnknownRecord, "Fehler in der Zeile %s. Satzart ist unbekannt."},
    {QvoMsg::InvalidCharacters, "Fehler in der Zeile %s. Ungültige Zeichen in \"%s\" (%s)."},
    {QvoMsg::UnexpectedRecord, "Fehler in der Zeile %s. Satzart hier nicht erwartet."},
    {QvoMsg::PositionRepeated, "Fehler in der Zeile %s. Die Position \"%s\" kommt mehrfach vor."},
    {QvoMsg::EndMissing,
     "Die Datei ist unvollständig: Nach %s Zeilen fehlt der Schlusssatz 999. Zuletzt gelesen: Position \"%s\"."},
    {QvoMsg::RecordCut,
     "Die Datei ist unvollständig: Sie bricht in ihrer Zeile %s ab, ohne Zeilenende und ohne den Schlusssatz 999."},
    {QvoMsg::UnknownTextVersion, "Fehler in der Zeile %s. Textfassung \"%s\" ist unbekannt."},
});
// clang-format on

}  // namespace
