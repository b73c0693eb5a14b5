#include "workbench/ui/check/check_dialog_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {CheckUi::StartCaption, "LV prüfen"},
    {CheckUi::Where, "Beginn"},
    {CheckUi::FromStart, "ab LV-&Beginn"},
    {CheckUi::FromCursor, "ab &Cursorposition"},
    {CheckUi::What, "Zu prüfende Elemente"},
    {CheckUi::Quantities, "&Mengen"},
    {CheckUi::Units, "&Einheiten"},
    {CheckUi::Kinds, "&Positionsarten"},
    {CheckUi::UnitPrices, "Ei&nheitspreis"},
    {CheckUi::TotalPrices, "&Gesamtpreis"},
    {CheckUi::Start, "Starten"},
    {CheckUi::TalliesCaption, "Unstimmigkeiten im LV"},
    {CheckUi::Tally, "Anzahl Pos."},
    {CheckUi::Show, "Anzeigen"},
    {CheckUi::Quantity, "Menge"},
    {CheckUi::Unit, "Einheit"},
    {CheckUi::Kind, "Positionsart"},
    {CheckUi::UnitPrice, "Einheitspreis"},
    {CheckUi::TotalPrice, "Gesamtpreis"},
    {CheckUi::PositionCaption, "Unstimmigkeit in Position"},
    {CheckUi::Oz, "Ordnungszahl:"},
    {CheckUi::Findings, "Folgende Unstimmigkeiten wurden gefunden:"},
    {CheckUi::Hide, "diese &Unstimmigkeit nicht mehr anzeigen"},
    {CheckUi::Repeat, "Wiederholen"},
    {CheckUi::Next, "&nächste Pos."},
});
// clang-format on

}  // namespace
