#include "framework/ui/ui_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {UiMsg::InputCaption, "Eingabe für %s"},
    {UiMsg::FirstYear, "1992"},
    {UiMsg::WarningCaption, "Warnung"},
    {UiMsg::DoNotShowAgain, "Diese Warnung nicht mehr anzeigen."},
    {UiMsg::AmountEmpty, "Das Feld, in dem der Cursor steht, darf nicht leer sein."},
    {UiMsg::AmountMisplacedMinus, "Das Minuszeichen darf nur vorne stehen."},
    {UiMsg::AmountTooManyDigits, "Zuviele Vorkommastellen in %1"},
    {UiMsg::AmountTooManyCommas, "Zuviele Dezimalzeichen in %1"},
    {UiMsg::AmountTooManyDecimals, "Zuviele Nachkommastellen in %1"},
    {UiMsg::AmountInvalid, "Ungültige Zeichen in %1. Erlaubt sind Ziffern, ein Komma und ein Minuszeichen."},
    {UiMsg::AboutCaption, "Info"},
    {UiMsg::AboutVersion, "Version %s vom %s"},
    {UiMsg::AboutCopyright, "© %s VUN"},
    {UiMsg::DealerPasswordPrompt, "Händler-Passwort:"},
    {UiMsg::DealerPasswordWrong, "Das Passwort ist falsch!"},
    {UiMsg::DealerIdPrompt, "Händler-ID:"},
    {UiMsg::DealerIdInvalid, "Die Händler-ID ist ungültig!"},
    {UiMsg::GridCut, "A&usschneiden"},
    {UiMsg::GridCopy, "&Kopieren"},
    {UiMsg::GridPaste, "E&infügen"},
    {UiMsg::GridClear, "&Löschen"},
    {UiMsg::GridInsertRow, "&Zeile einfügen"},
    {UiMsg::GridStopAtInput, "&Haltepunkt bei Eingaben"},
    {UiMsg::GridCarryForward, "Zellen &vortragen"},
    {UiMsg::GridHideColumns, "&Spalte(n) ausblenden"},
    {UiMsg::GridShowAllColumns, "Alle Spalten &einblenden"},
    {UiMsg::MailCannotStart, "Die Unterstützung für das Mailsystem kann nicht geladen werden."},
    {UiMsg::MailFailed, "\"Nachricht senden\" ist fehlgeschlagen."},
});
// clang-format on

}  // namespace
