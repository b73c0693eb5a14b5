/*
 * Holds the German wording for the ids in MarkMsg and hands it to the application's texts when the
 * program starts. Nothing refers to the table by name; constructing it is all that is needed, so
 * this unit has to be linked in even though no other one uses a symbol from it.
 */
#include "workbench/markers/marker_texts.h"

namespace {

// The placeholders must agree in number, order and type with the arguments at the place of use:
// PageLines takes two ints, header lines first. The 35 in the three refusals for long texts is
// plain wording, while the markers compare with ScanEntryText::kMaxLength, so a new limit has to
// be entered here as well. Refusals with the same sentence keep separate ids, and one can be
// reworded without the others.
const TextTable kTexts(
    AppTexts(),
    {
        {MarkMsg::RemoveShortTextMarks, "Wollen Sie wirklich alle Kurztextmarkierungen im LV entfernen? "},
        {MarkMsg::RemoveHintMarks, "Wollen Sie wirklich alle Hinweistextmarkierungen im LV entfernen? "},
        {MarkMsg::MarkOz, "Markieren Sie bitte eine typische Ordnungszahl"},
        {MarkMsg::OzSeparator, "OZ-Trenner: '%c'"},
        {MarkMsg::NoOz, "Die Markierung enthält keine gültigen Zeichen. Bitte wiederholen!"},
        {MarkMsg::MarkQuantity, "Markieren Sie bitte eine Menge und eine Einheit (zusammen oder getrennt)"},
        {MarkMsg::QuantitySeparators, "Dez.-Trenner: '%c' Tsd.-Trenner: '%c'"},
        {MarkMsg::NoQuantity, "Die Markierung enthält keine gültigen Zeichen. Bitte wiederholen!"},
        {MarkMsg::MarkPageBreak, "Markieren Sie bitte die Fuß- und Kopfzeilen an einem Seitenwechsel"},
        {MarkMsg::PageLines, "Kopfzeilen: %d Fußzeilen: %d"},
        {MarkMsg::NoPageBreak, "Die Markierung enthält keinen Seitenwechsel. Bitte wiederholen!"},
        {MarkMsg::SeveralPageBreaks, "Die Markierung enthält mehr als einen Seitenwechsel. Bitte wiederholen!"},
        {MarkMsg::MarkText, "Markieren Sie bitte den Textbereich in einer Zeile"},
        {MarkMsg::MarkIgnoreText, "Markieren Sie bitte den zu ignorierenden Text"},
        {MarkMsg::IgnoreTextTooLong, "Der Mustertext darf max. 35 Zeichen lang sein!"},
        {MarkMsg::NoIgnoreText, "Die Markierung enthält keine gültigen Zeichen. Bitte wiederholen!"},
        {MarkMsg::MarkKindText, "Markieren Sie bitte das Textmuster für eine Positionsart"},
        {MarkMsg::KindTextTooLong, "Der Mustertext darf max. 35 Zeichen lang sein!"},
        {MarkMsg::NoKindText, "Die Markierung enthält keine gültigen Zeichen. Bitte wiederholen!"},
        {MarkMsg::MarkPrices, "Markieren Sie bitte einen typischen Einheitspreis unf ggf. einen Gesamtpreis"},
        {MarkMsg::PriceSeparators, "Dez.-Trenner: '%c' Tsd.-Trenner: '%c'"},
        {MarkMsg::NothingUsable, "Die Markierung enthält keine gültigen Zeichen. Bitte wiederholen"},
        {MarkMsg::PriceTextTooLong, "Ein Mustertext darf max. 35 Zeichen lang sein!"},
        {MarkMsg::TooManyPrices, "Die Markierung enthält zuviele Elemente. Bitte wiederholen!"},
        {MarkMsg::DefineUnit, "Soll \"%s\" als Einheit definiert werden?"},
    });

}  // namespace
