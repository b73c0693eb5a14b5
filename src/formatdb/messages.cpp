/*
 * Holds the German texts of the library's numbered messages and shows them. The table and the
 * functions that take a number both refer to ThisModuleTexts(), so a number is looked up among the
 * texts registered here. ShowDbText takes a finished text instead and needs no table.
 */
#include "formatdb/messages.h"

#include "base/messages.h"

namespace {

constexpr std::string_view kModuleName = "KavroDb";

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {Msg::ErrorCaption, "VUN-Kavro Datenbank - Fehler"},
    {Msg::MessageCaption, "VUN-Kavro Datenbank - Meldung"},
    {DbMsg::CreateMissingDatabase, "Die Format-Datenbank \"%s\" kann nicht gefunden werden!\nSoll die Datei angelegt werden?"},
    {DbMsg::StillOpenAtRelease, "Datenbank-Fehler:\nDB noch geöffnet bei der Deinitialisierung!"},
    {DbMsg::StillCreatedAtRelease, "Datenbank-Fehler:\nTemporäre DB noch angelegt bei der Deinitialisierung!"},
    {DbMsg::AlreadyCreated, "Datenbank-Fehler:\nTemporäre DB ist bereits angelegt!"},
    {DbMsg::NotCreatedAtOpen, "Datenbank-Fehler:\nKeine Temporäre DB angelegt beim Eröffnen!"},
    {DbMsg::NotCreatedAtRemove, "Datenbank-Fehler:\nKeine Temporäre DB angelegt beim Löschen!"},
    {DbMsg::StillOpenAtRemove, "Datenbank-Fehler:\nTemporäre DB noch geöffnet beim Löschen!"},
    {DbMsg::TooManyAccesses, "Datenbank-Fehler:\nEs können nicht mehr als %u Zugriffe gleichzeitig auf eine DB erfolgen!"},
    {DbMsg::NotOpen, "Datenbank-Fehler:\nDB ist nicht eröffnet!"},
    {DbMsg::WrongTransaction, "Datenbank-Fehler:\nFür den Zugriff %u ist nicht die richtige Transaktion aktiv!"},
    {DbMsg::TransactionActive, "Datenbank-Fehler:\nEs ist bereits eine Transaktion aktiv!"},
    {DbMsg::TransactionConflict, "Datenbank-Fehler:\nKonflikt durch gemeinsame Transaktionen!"},
    {DbMsg::WrongModeAtEnd, "Datenbank-Fehler:\nFalscher Transaktions-Modus beim Beenden!"},
    {DbMsg::CannotRewrite, "Datenbank-Fehler:\nDatensatz kann nicht aktualisiert werden!"},
});
// clang-format on

}  // namespace

bool ShowDbError(TextId number, unsigned argument) {
    // Has to be a named local: an unnamed temporary would end before the message is looked up. The
    // argument is meant for the %u of a text, as in TooManyAccesses, where the store passes its
    // limit of 3; texts without a placeholder go with the default 0.
    const TextScope scope(ThisModuleTexts(), kModuleName);
    VunMsgError(number, argument);
    return false;
}

void ShowDbText(std::string_view text) {
    VunMsgBox(text, "VUN-Resourcen-DLL", {MessageIcon::Warning, MessageButtons::Ok});
}

// The argument takes the place of %s, as the database name does in CreateMissingDatabase. Unlike
// ShowDbError, the result here is the user's answer.
bool AskDbQuestion(TextId number, std::string_view argument) {
    const TextScope scope(ThisModuleTexts(), kModuleName);
    return VunMsgYesNo(number, argument);
}
