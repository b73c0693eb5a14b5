#include "workbench/setup/takeover_texts.h"

namespace {

const TextTable kTexts(
    AppTexts(),
    {
        {SetupMsg::OfferTakeover,
         "VUN-Kavro hat Daten von einer früheren Version VUN-Scanning auf Ihrem System entdeckt.\nMöchten Sie jetzt "
         "diese Daten nach VUN-Kavro übernehmen?\n\nFalls Sie jetzt mit \"Nein\" antworten, können Sie jederzeit die "
         "Datenübernahme im Menü Extras aufrufen."},
        {SetupMsg::RemindOfTakeover,
         "Möchten Sie beim nächsten Start von VUN-Kavro nochmal an die Datenübernahme erinnert werden?"},
        {SetupMsg::TakeoverResult,
         "Ergebnis der Datenübernahme Formate\n\ngelesene Formate aus VUN-Scanning:\t%4d\ndavon nach VUN-Kavro "
         "übernommen:\t%4d\nin VUN-Kavro überschriebene Formate:\t%4d"},
        {SetupMsg::OverwriteAllFormats,
         "Sollen alle bereits in VUN-Kavro vorhandenen Formate ohne Rückfrage durch die Formate aus VUN-Scanning "
         "überschrieben werden?"},
        {SetupMsg::ChooseInstallation, "Bitte wählen Sie das Verzeichnis aus, in dem VUN-Scanning installiert ist!"},
        {SetupMsg::NoInstallation,
         "Im Verzeichnis \"%s\" konnte keine gültige VUN-Scanning Installation gefunden werden.\nBitte wählen Sie ein "
         "anderes Verzeichnis aus!"},
        {SetupMsg::NoOlderFormatFile, "%s ist keine VUN-Scanning Format-Datei!"},
    });

}  // namespace
