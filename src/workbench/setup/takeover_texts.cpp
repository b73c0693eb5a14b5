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
        {SetupMsg::OfferFileTypes,
         "VUN-Kavro kann als Standard-Programm (GAEB-Viewer) für das Öffnen von GAEB-Dateien mit den Endungen "
         ".d81-.d88 und .p81-.p88 eingerichtet werden.\nAuf Ihrem Rechner sind jedoch eine oder mehrere dieser "
         "Endungen bereits mit einem anderen Programm verknüpft. Wenn Sie möchten, kann VUN-Kavro für Sie diese "
         "Verknüpfungen ändern.\n\n- Klicken Sie auf 'Ja', wenn VUN-Kavro für alle o.a. Dateiendungen als "
         "Standard-Programm (GAEB-Viewer) eingerichtet werden soll.\n- Klicken Sie auf 'Nein', wenn Sie im Dialog "
         "\"Extras/Optionen\" selbst entscheiden wollen, für welche Dateiendungen VUN-Kavro als Standard-Programm "
         "eingerichtet werden soll.\n- Klicken Sie auf 'Abbrechen', wenn VUN-Kavro keine Änderungen an den "
         "bestehenden Verknüpfungen vornehmen soll."},
        {SetupMsg::FileTypesFailed,
         "Das Registrieren der Dateitypen ist fehlgeschlagen. Starten Sie das Programm erneut als Administrator und "
         "führen Sie die Änderungen bitte erneut durch!"},
    });

}  // namespace
