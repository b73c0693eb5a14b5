/*
 * Holds the German wording of the GAEB 90 messages and turns a fault into the id of its text. A
 * fault passes through two tables: kFaultTexts gives its id, and kTexts pairs that id with the
 * wording. The rows of kTexts for faults get their ids through Of as well, so the number of a
 * fault stands in one place. Of runs while kTexts is being built, which works because kFaultTexts
 * is constexpr and needs no initialisation at run time. The mask messages and the box layouts
 * belong to no fault and use their ids from the header directly.
 */
#include "base/gaeb90/texts.h"

#include <algorithm>

namespace Gaeb90Msg {
namespace {

using enum VunLvGaebFault;

// What Of returns for a fault without a row in kFaultTexts. It has a wording of its own in kTexts,
// so such a fault still leads to a text. The id lies between PositionOzDiffers (9818) and
// NoLosNumber (9822) and must not be given to a fault.
constexpr TextId InternalError{9819};

struct FaultText {
    VunLvGaebFault fault;
    TextId id;
};

// A new fault needs a row here and a wording in kTexts. With the wording alone, Of would yield
// InternalError for it, and kTexts would list 9819 twice. The order of the rows does not matter,
// but the first row of a fault wins. BadFlag and BadMark read the same to the user and still keep
// separate ids, 9801 and 9811.
constexpr FaultText kFaultTexts[] = {
    {Missing, {9800}},       {BadFlag, {9801}},          {NotAnInteger, {9802}},      {NotANumber, {9803}},
    {BadRecordType, {9804}}, {NotGaeb90, {9805}},        {RepeatedRecord, {9806}},    {BadMask, {9807}},
    {NoMask, {9808}},        {TooManyLevels, {9809}},    {BadDataKind, {9810}},       {BadMark, {9811}},
    {NoOz, {9812}},          {NoForeignOz, {9813}},      {NoLosEnd, {9814}},          {LosNumberDiffers, {9815}},
    {NoGroupEnd, {9816}},    {GroupOzDiffers, {9817}},   {PositionOzDiffers, {9818}}, {NoLosNumber, {9822}},
    {NoSubNumber, {9823}},   {NoGroupLevels, {9824}},    {NoOpeningRecord, {9825}},   {ValueDoesNotFit, {9826}},
    {NoEndRecord, {9827}},   {EndRecordMissing, {9828}}, {EndRecordCut, {9829}},
};

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {Of(Missing), "Element ist nicht vorhanden"},
    {Of(BadFlag), "Kennzeichen ist nicht zulässig"},
    {Of(NotAnInteger), "Element ist kein ganzzahliger Wert"},
    {Of(NotANumber), "Element ist keine Gleitpunktzahl"},
    {Of(BadRecordType), "Zeilenart ist nicht zulässig oder fehlt"},
    {Of(NotGaeb90), "Datei ist vermutlich keine GAEB90-Datei"},
    {Of(RepeatedRecord), "Zeilenart ist schon ausgewertet worden, dh. diese Zeile wird ignoriert"},
    {Of(BadMask), "Schema zur Ordnungszahl-Interpretation ist fehlerhaft !"},
    {Of(NoMask), "Schema zur Ordnungszahl-Interpretation fehlt !"},
    {Of(TooManyLevels), "Ordnungszahlschema enthält mehr als 4 Gruppenstufen"},
    {Of(BadDataKind), "Datenaustauschphase fehlt oder ist nicht zulässig !"},
    {Of(BadMark), "Kennzeichen ist nicht zulässig"},
    {Of(NoOz), "Ordnungszahl fehlt"},
    {Of(NoForeignOz), "Fremd-Ordnungszahl fehlt"},
    {Of(NoLosEnd), "Endekennzeichnung (Zeilenart 33) des Loses mit der Los-Nummer "},
    {Of(LosNumberDiffers), "Los-Bezeichnung der Zeilenart 33 stimmt nicht mit der aus Zeilenart 10 überein"},
    {Of(NoGroupEnd), "Endekennzeichnung (Zeilenart 31) der LV-Gruppe mit der Ordnungszahl "},
    {Of(GroupOzDiffers), "Ordnungszahl dieser Zeile stimmt nicht mit der des Beginns der LV-Gruppe (Zeilenart 11) überein"},
    {Of(PositionOzDiffers), "Ordnungszahl dieser Zeile stimmt nicht mit der des Beginns der Teilleistung (Zeilenart 21) überein"},
    {InternalError, "Programmausführungsfehler"},
    {Of(NoLosNumber), "Los Nummer fehlt"},
    {Of(NoSubNumber), "Unterbeschreibungs-Nummer fehlt"},
    {Of(NoGroupLevels), "Nach Ordnungszahlschema sind keine LV-Gruppen zulaessig !"},
    {Of(NoOpeningRecord), "Diese Datei ist keine (korrekte) GAEB90-Datei.\nEs fehlt die Zeile mit der Zeilenart 00 (Eröffnungssatz Leistungsverzeichnis)!"},
    {Of(ValueDoesNotFit), "Der Wert %s lässt sich in den Spalten %d bis %d der Zeilenart %s nicht darstellen !"},
    {Of(NoEndRecord), "Die Datei bricht ab: Es fehlt die Zeile mit der Zeilenart 99 (Abschluss des Leistungsverzeichnisses)!"},
    {Of(EndRecordCut), "Die Datei bricht in der Zeile mit der Zeilenart 99 (Abschluss des Leistungsverzeichnisses) ab"},
    {Of(EndRecordMissing), "Es fehlt die Zeile mit der Zeilenart 99 (Abschluss des Leistungsverzeichnisses). Die Datei endet mit dem Abschluss des Leistungsverzeichnisses in der Zeilenart "},

    {MaskTooLong, "Die OZ-Maske darf nicht mehr als %d Stellen lang sein!"},
    {MaskBadCharacter, "Die OZ-Maske enthält ein unzulässiges Zeichen an Stelle %d!"},
    {MaskLongIndex, "Der Index I in der OZ-Maske darf nur 1 Stelle lang sein!"},
    {MaskNoPositions, "Die Positionen P in der OZ-Maske fehlen!"},
    {MaskTooManyLevels, "Die OZ-Maske enthält zuviele Hierachiestufen. Es sind maximal %d erlaubt!"},
    {MaskLevelsOutOfOrder, "Die Hierachiestufen sind nicht lückenlos aufsteigend angegeben bzw. die erste Hierachiestufe beginnt nicht bei 1."},
    {MaskIndexWithoutPositions, "Die Positionen P fehlen vor dem Index I."},

    {ReadBoxSuppress, "%s\n\n%s\n%s\n\nDiesen Fehler nicht mehr melden ?"},
    {ReadBoxGoOnAt, "%s\n\n%s\nZeile %ld, Von Spalte %d bis %d, \"%s\"\n\nVerarbeitung fortführen ?"},
    {ReadBoxNotice, "%s\n\n%s\n%s"},
    {ReadBoxGoOn, "%s\n\n%s\n\nVerarbeitung trotzdem fortführen ?"},
    {Place, "Zeile %ld, Zeilenart %d, Von Spalte %d bis %d, \"%s\""},
    {ReadBoxStop, "%s\n\n%s"},
    {ReadTitle, "Fehler beim Einlesen aus der GAEB90-Datei"},
    {WriteTitle, "Fehler beim Exportieren in die GAEB90-Datei"},
    {WriteBoxGoOn, "%s\n\n%s\n\nVerarbeitung trotzdem fortführen ?"},
    {WriteBoxStop, "%s\n\n%s"},
});
// clang-format on

}  // namespace

TextId Of(VunLvGaebFault fault) {
    // Compares the fault member of each row. Searching a plain array yields a pointer, with
    // std::end for no match.
    const auto* found = std::ranges::find(kFaultTexts, fault, &FaultText::fault);
    // The end pointer must not be dereferenced, so a miss becomes InternalError: NoLosNumber gives
    // 9822, an unlisted fault 9819.
    return found != std::end(kFaultTexts) ? found->id : InternalError;
}

}  // namespace Gaeb90Msg
