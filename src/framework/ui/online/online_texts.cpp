#include "framework/ui/online/online_texts.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {OnlineMsg::MaintenanceUpdateFailed, "Beim Aktualisieren der Fernwartung ist ein Fehler aufgetreten!"},
    {OnlineMsg::MaintenanceCheckFailed, "Beim Starten der Fernwartung ist ein Fehler aufgetreten!"},
    {OnlineMsg::MaintenanceStartFailed, "Beim Starten der Fernwartung ist ein Fehler aufgetreten (%d)!"},
    {OnlineMsg::UpdateRequestFailed, "Es konnten keine Updateinformationen ermittelt werden."},
    {OnlineMsg::UpdateCaption, "Updatehinweis zu %s"},
    {OnlineMsg::UpdateAvailable, "Sie setzen derzeit die Version %s von %s ein.\nFür diese Version ist das Update %s verfügbar:"},
    {OnlineMsg::UpdateCurrent, "Sie setzen die aktuelle Version %s ein."},
    {OnlineMsg::ModeNextStart, "Updatehinweis beim &nächsten Programmstart erneut anzeigen"},
    {OnlineMsg::ModeInterval, "&In"},
    {OnlineMsg::ModeNotForVersion, "&Updatehinweis zur Version %s nicht mehr anzeigen"},
    {OnlineMsg::ModeNever, "&Keine weiteren Updatehinweise anzeigen"},
    {OnlineMsg::IntervalDays, "Tagen erneut anzeigen"},
    {OnlineMsg::InformationPage, "Inf&os im Internet..."},
    {OnlineMsg::RequestMail, "Upd&ateanfrage stellen..."},
    {OnlineMsg::Close, "Schließen"},
    {OnlineMsg::RequestRecipient, "VUN-Update-Anfrage"},
});
// clang-format on

}  // namespace
