#include "companions/viewer/viewer_texts.h"

#include "base/texts/common_texts.h"

namespace {

// clang-format off
const TextTable kTexts(AppTexts(), {
    {Msg::ErrorCaption, "VUN-View Fehler"},
    {Msg::MessageCaption, "VUN-View Meldung"},
    {ViewMsg::VersionText, "0200z   "},
    {ViewMsg::ApplicationName, "VUN-View"},
    {ViewMsg::Ready, "Bereit"},
    {ViewMsg::TitleWithSuffix, "%s für %s"},
    {ViewMsg::CannotOverwriteOriginal, "Die Orginaldatei kann nicht überschrieben werden."},
    {ViewMsg::CopyName, "Kopie von "},
    {ViewMsg::AllFiles, "Alle Dateien (*.*)|*.*||"},
    {ViewMsg::OpenAs, "Öffnen &als:"},
    {ViewMsg::CodePages, "ANSI;OEM;"},
    {ViewMsg::MailSubject, "Datei aus %s"},
    {ViewMsg::FindCaption, "Suchen"},
    {ViewMsg::FindWhat, "&Suchen nach:"},
    {ViewMsg::FindWholeWord, "Nur &ganzes Wort suchen"},
    {ViewMsg::FindMatchCase, "Groß-/&Kleinschreibung beachten"},
    {ViewMsg::NotFound, "\"%s\" wurde nicht gefunden."},
    {ViewMsg::PrintFailed, "Das Dokument konnte nicht gedruckt werden."},
    {ViewMsg::LineLabel, "    Zeile"},
    {ViewMsg::LineNumber, "%d"},
    {ViewMsg::ColumnLabel, "    Spalte"},
    {ViewMsg::ColumnNumber, "%d"},
    {ViewMsg::FileMenu, "&Datei"},
    {ViewMsg::EditMenu, "&Bearbeiten"},
    {ViewMsg::ViewMenu, "&Ansicht"},
    {ViewMsg::WindowMenu, "&Fenster"},
    {ViewMsg::HelpMenu, "&Hilfe"},
    {ViewMsg::StandardBar, "Standard"},
    {ViewMsg::HelpBar, "Hilfe"},

    {ViewCmd::Open, "Ö&ffnen...\nÖffnet ein bestehendes Dokument."},
    {ViewCmd::Close, "&Schließen\nSchließt das aktive Dokument."},
    {ViewCmd::SaveCopy, "Kopie speichern unter...\nSpeichert eine Kopie des Dokuments unter einem neuen Namen."},
    {ViewCmd::SendMail, "Senden an VUN\nSendet die Datei per E-Mail an den Support."},
    {ViewCmd::Preview, "Sei&tenansicht\nZeigt die Seiten so, wie sie gedruckt werden."},
    {ViewCmd::Print, "&Drucken...\nDruckt das aktive Dokument."},
    {ViewCmd::PrintSetup, "Drucker&einrichtung...\nÄndert Papierformat und Ausrichtung."},
    {ViewCmd::Exit, "&Beenden\nBeendet das Programm."},
    {ViewCmd::Copy, "&Kopieren\nKopiert die Markierung in die Zwischenablage."},
    {ViewCmd::SelectAll, "Alles &markieren\nMarkiert das gesamte Dokument."},
    {ViewCmd::Find, "&Suchen...\nSucht einen Text."},
    {ViewCmd::FindNext, "&Weitersuchen\nWiederholt die letzte Suche."},
    {ViewCmd::ToolBar, "&Symbolleiste\nBlendet die Symbolleiste ein oder aus."},
    {ViewCmd::StatusBar, "S&tatusleiste\nBlendet die Statusleiste ein oder aus."},
    {ViewCmd::Font, "Schriftart...\nÄndert die Schriftart der Textdokumente."},
    {ViewCmd::Cascade, "Über&lappend\nOrdnet die Fenster überlappend an."},
    {ViewCmd::Tile, "&Nebeneinander\nOrdnet die Fenster nebeneinander an."},
    {ViewCmd::ArrangeIcons, "&Symbole anordnen\nOrdnet die Symbole am unteren Rand an."},
    {ViewCmd::NextWindow, "Nächstes &Fenster\nWechselt zum nächsten Dokument."},
    {ViewCmd::PreviousWindow, "&Vorheriges Fenster\nWechselt zum vorherigen Dokument."},
    {ViewCmd::About, "Inf&o\nZeigt Programmname und Version."},
});
// clang-format on

}  // namespace
