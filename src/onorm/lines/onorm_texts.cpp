#include "onorm/lines/onorm_texts.h"

namespace {

using namespace OnrmMsg;

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {UnknownLineKind, "Unbekannte Zeilenart!"},
    {InvalidFlag, "Ungültiges Kennzeichen!"},
    {InvalidDate, "Fehlerhaftes Datum!"},
    {InvalidNumber, "Der Wert ist keine gültige Zahl!"},
    {MaskB2062, "Die OZ-Maske \"%s\" ist unzulässig. Sie muss für die ÖNORM B2062\n- genau 7 Stellen lang sein\n- mit einer 2-stelligen Gruppenstufe (LG) beginnen\n- es dürfen max. 2 Gruppenstufen (ULG1 und ULG2) mit insgesamt max. 2 Stellen folgen\n- die restlichen Stellen teilen sich Position und Index"},
    {MaskB2063Length, "Die OZ-Maske \"%s\" ist unzulässig. Sie muss für die ÖNORM B2063 zwischen 7 und 12 Stellen lang sein.\nBei 11 Stellen oder mehr muss sie mit \"112233\" für HG, OG und LG beginnen\nBei 9 Stellen oder mehr muss sie mit \"1122\" für OG und LG beginnen\nBei 7 Stellen oder mehr muss sie mit \"11\" für die LG beginnen"},
    {MaskB2063ExpectedP, "Die OZ-Maske \"%s\" ist für die ÖNORM B2063 unzulässig.\nAn der %d. Stelle wird ein 'P' erwartet."},
    {MaskB2063Unexpected, "Die OZ-Maske \"%s\" ist für die ÖNORM B2063 unzulässig.\nDas Zeichen an der %d. Stelle ist unerwartet."},
    {MaskB2063NeedsIndex, "Die OZ-Maske \"%s\" ist für die ÖNORM B2063 unzulässig.\nBei dieser Konstellation muss mindestens ein 1-stelliger Index vorhanden sein."},
    {UnknownElementKind, "Unbekannter Positionstyp: %d"},
    {ElementKindMissing, "Der Positionstyp ist nicht angegeben und kann nicht aus der OZ ermittelt werden, da die entsprechende Option nicht eingeschaltet ist."},
    {GroupFirst, "Vor der Ausgabe von ULG1, ULG2, Position o.ä. ist mindestens eine LG auszugeben."},
    {OzNotUnique, "Die Ordnungszahl \"%s\" kommt mehrfach vor. Ihre Zeilen würden die des früheren Elements ersetzen."},
    {AmountTooWide, "Der Betrag %s der Ordnungszahl \"%s\" hat mehr Stellen, als die Spalten %d bis %d fassen."},
    {OzTooLong, "Die Ordnungszahl \"%s\" passt nicht in die Spalten 1 bis 12."},
    {FileBrokenOff, "Die Datei bricht nach %d Zeilen ab, ihre Zeile Z nennt %d Zeilen."},
    {RecordRepeated, "Die Zeile wiederholt eine frühere der Ordnungszahl \"%s\" und wird übergangen."},
    {TextLinesReordered, "Die Textzeilen der Ordnungszahl \"%s\" stehen nicht in der Folge ihrer Nummern; sie werden nach ihren Nummern geordnet."},
    {ElementRepeated, "Die Ordnungszahl \"%s\" kommt mehrfach vor."},
    {CountExceeded, "Die Datei hat %d Zeilen, ihre Zeile Z nennt nur %d Zeilen."},
    {HeaderRecordRepeated, "Die Zeile wiederholt eine frühere Kopfzeile und wird übergangen."},
    {LastLineOpen, "Die letzte Zeile der Datei hat kein Zeilenende; die Datei ist abgeschnitten."},
    {RecordNotTaken, "Die Zeilenart gehört zu keinem Element an dieser Stelle; die Zeile wird übergangen."},
    {ControlsBlanked, "Die Zeile enthält Steuerzeichen, die als Leerzeichen gelesen werden; Zeilen mit Steuerzeichen: %d."},
    {LastRecordCut, "Die letzte Zeile der Datei endet in Spalte %d inmitten ihrer Beträge; die Datei ist abgeschnitten."},
    {LastRecordShort, "Die letzte Zeile der Datei endet in Spalte %d vor ihren letzten Beträgen, die als 0 gelesen werden; die Datei ist womöglich abgeschnitten."},
    {CountMissing, "Die Datei hat keine Zeile Z, die ihre Zeilen zählt; ob ihre %d Zeilen alle sind, lässt sich nicht prüfen."},
});
// clang-format on

}  // namespace
