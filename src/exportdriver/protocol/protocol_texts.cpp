/*
 * Holds the German wording of the protocol's lines in a table that is built with the program's
 * static objects; the protocol fetches an entry by its id, with or without arguments.
 */
#include "exportdriver/protocol/protocol_texts.h"

namespace {

// The placeholders must fit the arguments given by the protocol in number, order and type:
// SectionSum takes OZ, quantity and sum all as %s, because an absent quantity goes in as an empty
// text. The column heads follow the places of ListLine: OZ-LV begins after 5 blanks and OZ-Export
// after 5 + 15 + 1 = 21 places.
const TextTable kTexts(
    ThisModuleTexts(),
    {
        {ProtocolText::Title, "     VUN-Kavro - Protokoll der Verarbeitung   %s"},
        {ProtocolText::TitleRule, "     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n"},
        {ProtocolText::Files, "     Leistungsverzeichnis: %s\n     Export-Datei        : %s"},
        {ProtocolText::Masks, "     OZ-Maske ermittelt  : %s\n     OZ-Maske für Export : %s\n"},
        {ProtocolText::ColumnHeads,
         "     OZ-LV           OZ-Export     Typ    Menge    Einheit       Einheitspreis  Gesamtpreis\n"
         "    ________________________________________________________________________________________"},
        {ProtocolText::SectionSum, "     Summe Abschnitt %-14s   %12s                            %12s"},
        {ProtocolText::GrandTotal, "     Gesamtsumme                      %12s                             %12s"},
        {ProtocolText::Rule,
         "    ________________________________________________________________________________________"},
        {ProtocolText::ComputedLegend, "     Kennzeichen '*' : Gesamtpreis wurde berechnet"},
        {ProtocolText::DifferingLegend, "     Kennzeichen '?' : Erkannter und berechneter Gesamtpreis differieren\n"},
        {ProtocolText::DataKind, "     Datenart: %2d"},
        {ProtocolText::UnitPriceOnly, "nur E.P."},
        {ProtocolText::PositionCount, "     Anzahl Positionen: %5d"},
        {ProtocolText::NotWritten, "     Der Export wurde abgebrochen. Die Export-Datei wurde nicht geschrieben."},
    });

}  // namespace
