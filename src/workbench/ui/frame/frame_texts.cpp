/*
 * Supplies the German texts of the main window: messages, menus and toolbar labels. The three
 * tables are static objects that are constructed in the order they stand here, each with
 * AppTexts() and its own entries. Nothing else in the file uses them by name, so their whole
 * effect lies in that construction. Menu commands have no text ids of their own: TextOf turns the
 * number of the command into the id, and BuildMenus asks for the text in the same way. A new
 * command thus needs an entry here as well as a place in the menu tables.
 */
#include "workbench/ui/frame/frame_texts.h"

#include "workbench/ui/frame/commands.h"

namespace {

// Some texts are patterns for values put in later, so the number, type and order of their
// placeholders must stay when the wording changes. In HelpFileMissing the file comes first and the
// folder second, and PagePane takes two numbers. HelpDownload begins with two line breaks and says
// "sie" for the help file, so it only makes sense after a text that names the file. ChangeLanguage
// says the same in German and English, so that it is understood whichever language the user reads.
// The blanks at the end of the pane texts are part of them.
const TextTable kMessages(
    AppTexts(),
    {
        {FrameMsg::AppendTitle, "Anhängen"},
        {FrameMsg::ChangeLanguage,
         "Die Änderung der Sprache wird erst nach einem Neustart des Programms wirksam.\nWenn Sie fortfahren wird die "
         "Spracheinstellung umgestellt und das Programm beendet. Sie müssen es anschließend neu starten.\n\n\nThe "
         "language change will not take effect until the program is restarted. \nIf you continue, the language setting "
         "is changed and the program is terminated. You must restart it."},
        {FrameMsg::HelpFileMissing, "Die Hilfedatei \"%s\" ist nicht vorhanden.\nSie gehört in den Ordner \"%s\"."},
        {FrameMsg::HelpDownload, "\n\nSie erhalten sie unter %s"},
        {FrameMsg::OfficeFile,
         "Dateien aus MS-Word und MS-Excel können nicht direkt eingelesen werden. Bitte fügen Sie diese Daten über die "
         "Zwischenablage ein!\n\nWollen Sie die Datei trotzdem öffnen?"},
        {FrameMsg::ColumnPane, "Sp: %d "},
        {FrameMsg::LinePane, "Z: %d "},
        {FrameMsg::PagePane, "S: %d / %d    "},
        {FrameMsg::InsertPane, "Einf   "},
        {FrameMsg::OverwritePane, "Über"},
        {FrameMsg::OpenTitle, "Öffnen"},
        {FrameMsg::OpenAs, "Öffnen &als:"},
        {FrameMsg::SaveAsTitle, "Speichern unter"},
    });

// The letter after "&" opens the entry from the keyboard and occurs only once within each menu:
// "K&urztext" uses the u because "&Kopf-/Fußzeilen" has the k. The part after the tab is only
// shown. The keys that work are in the tables of command_layout.cpp, so a changed shortcut has to
// be altered in both places. ToolTipOf also takes these texts apart and expects a plain "&", three
// single dots and one tab: "E&rsetzen...\tF5" becomes "Ersetzen (F5)".
const TextTable kMenus(AppTexts(), {
                                       {FrameMsg::FileMenu, "&Datei"},
                                       {TextOf(Command::FileNew), "&Neu\tStrg+N"},
                                       {TextOf(Command::FileOpen), "Ö&ffnen...\tStrg+O"},
                                       {TextOf(Command::FileAppend), "&Anhängen..."},
                                       {TextOf(Command::FileSave), "&Speichern\tStrg+S"},
                                       {TextOf(Command::FileSaveAs), "Speichern &unter..."},
                                       {TextOf(Command::FilePrintPreview), "Sei&tenansicht"},
                                       {TextOf(Command::FilePrint), "&Drucken...\tStrg+P"},
                                       {TextOf(Command::FileEdit), "&Editieren"},
                                       {TextOf(Command::RecentFiles), "&Letzte Dateien"},
                                       {TextOf(Command::Exit), "&Beenden"},

                                       {FrameMsg::EditMenu, "&Bearbeiten"},
                                       {TextOf(Command::Paste), "E&infügen\tStrg+V"},
                                       {TextOf(Command::InsertElement), "LV-Element &einfügen"},
                                       {TextOf(Command::InsertLine), "&Zeile einfügen"},
                                       {TextOf(Command::DeleteLine), "Zeile &löschen"},
                                       {TextOf(Command::InsertDbdPosition), "&DBD-Position einfügen..."},
                                       {TextOf(Command::Replace), "E&rsetzen...\tF5"},
                                       {TextOf(Command::GoTo), "&Gehe zu...\tStrg+G"},
                                       {TextOf(Command::SpellCheck), "Rechtschreib&prüfung..."},
                                       {TextOf(Command::IsolateOzs), "Ordnungszahlen &freistellen..."},
                                       {TextOf(Command::AlignPages), "&Seitenversatz ausgleichen"},

                                       {FrameMsg::MarkMenu, "&Markieren"},
                                       {TextOf(Command::MarkOz), "&Ordnungszahlen"},
                                       {TextOf(Command::MarkMenge), "&Mengen/Einheiten"},
                                       {TextOf(Command::MarkPosText), "Positions&texte"},
                                       {TextOf(Command::MarkPreise), "&Preise"},
                                       {TextOf(Command::MarkKopfFuss), "&Kopf-/Fußzeilen"},
                                       {TextOf(Command::MarkPosArt), "Positions&arten"},
                                       {TextOf(Command::MarkTextIgnore), "&Ignorierte Texte"},
                                       {TextOf(Command::MarkKurztext), "K&urztext"},
                                       {TextOf(Command::MarkHinweistext), "&Hinweistext"},
                                       {TextOf(Command::GenerateShortText), "Ku&rztext erzeugen..."},
                                       {TextOf(Command::RemoveShortTextMarks), "Kurztextmarkierungen &entfernen"},
                                       {TextOf(Command::RemoveHintMarks), "Hinweistextmarkierungen ent&fernen"},
                                       {TextOf(Command::RemoveAllMarks), "A&lle Markierungen entfernen"},

                                       {FrameMsg::FormatMenu, "&Format"},
                                       {TextOf(Command::FormatNew), "&Neu"},
                                       {TextOf(Command::FormatSelect), "&Auswählen...\tF7"},
                                       {TextOf(Command::FormatSave), "&Speichern"},
                                       {TextOf(Command::FormatSaveAs), "Speichern &unter..."},
                                       {TextOf(Command::ReorganiseFormats), "&Format-Datenbank reorganisieren"},

                                       {FrameMsg::ExportMenu, "&Export"},
                                       {TextOf(Command::Export), "E&xport...\tF9"},
                                       {TextOf(Command::CheckLv), "&LV prüfen..."},
                                       {TextOf(Command::CompareWith), "Vergleichen &mit..."},
                                       {TextOf(Command::ViewProtocol), "&Protokoll einsehen"},
                                       {TextOf(Command::ViewExportFile), "Export&datei einsehen"},
                                       {TextOf(Command::ExportManagement), "Export-&Verwaltung..."},

                                       {FrameMsg::ExtrasMenu, "E&xtras"},
                                       {TextOf(Command::NumberOzs), "Ordnungszahlen &nummerieren..."},
                                       {TextOf(Command::EditUnits), "&Einheiten definieren..."},
                                       {TextOf(Command::DataTakeover), "&Datenübernahme VUN-Scanning..."},
                                       {TextOf(Command::Font), "&Schriftart..."},
                                       {TextOf(Command::Colors), "&Farben..."},
                                       {TextOf(Command::Options), "&Optionen..."},
                                       {TextOf(Command::SelectDbdCatalog), "DBD-&Katalog auswählen..."},
                                       {TextOf(Command::EnglishVersion), "Englische &Version"},

                                       {FrameMsg::HelpMenu, "&Hilfe"},
                                       {TextOf(Command::Help), "&Hilfethemen\tF1"},
                                       {TextOf(Command::WebSite), "VUN im &Internet"},
                                       {TextOf(Command::Support), "&Support"},
                                       {TextOf(Command::CheckForUpdates), "Nach &Updates suchen..."},
                                       {TextOf(Command::RemoteMaintenance), "&Fernwartung"},
                                       {TextOf(Command::About), "Inf&o..."},
                                   });

// BuildToolBar sets these labels as icon texts, so they need neither "&" nor a key. The tooltip
// still comes from the menu text: the button "Pos.-Art" shows "Positionsarten". Keep them short,
// because every label adds to the width that FitToolBar measures, and a longer one makes the bar
// fall back to bare icons in a wider window than before. Each button of kToolBar has its entry
// here, separators excepted. "Öffnen" and "Export" also occur among the other texts, but under ids
// of their own, so a label can be shortened without touching a menu or a title.
const TextTable kButtons(AppTexts(), {
                                         {FrameMsg::OpenButton, "Öffnen"},
                                         {FrameMsg::SaveButton, "Speichern"},
                                         {FrameMsg::OzButton, "OZ"},
                                         {FrameMsg::MengeButton, "Menge"},
                                         {FrameMsg::PosTextButton, "Text"},
                                         {FrameMsg::PreiseButton, "Preise"},
                                         {FrameMsg::KopfFussButton, "Kopf/Fuß"},
                                         {FrameMsg::PosArtButton, "Pos.-Art"},
                                         {FrameMsg::TextIgnoreButton, "Ignorieren"},
                                         {FrameMsg::KurztextButton, "Kurztext"},
                                         {FrameMsg::HinweistextButton, "Hinweis"},
                                         {FrameMsg::FormatButton, "Format"},
                                         {FrameMsg::ExportButton, "Export"},
                                         {FrameMsg::CheckButton, "Prüfen"},
                                         {FrameMsg::ProtocolButton, "Protokoll"},
                                     });

}  // namespace
