#include "printing/print_texts.h"

#include <string>

#include "base/messages.h"

namespace {

// clang-format off
const TextTable kTexts(BaseTexts(), {
    {PrintMsg::NoTemplate, "Die Datei \"%1\" ist keine Druckvorlage dieses Programms."},
    {PrintMsg::TemplateDamaged, "Die Datei \"%1\" ist beschädigt und kann nicht geöffnet werden."},
    {PrintMsg::OverwriteFile, "Die Datei %1 existiert bereits. Soll sie ersetzt werden ?"},
    {PrintMsg::Printer, "Drucker:"},
    {PrintMsg::PdfFile, "Datei im PDF-Format (Adobe)"},
    {PrintMsg::PdfFormat, "PDF"},
    {PrintMsg::PdfTitle, "Datei auswählen"},
    {PrintMsg::PdfFilter, "Adobe-PDF-Format (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*||"},
    {PrintMsg::PdfExtension, "pdf"},
    {PrintMsg::RtfFile, "Datei im RTF-Format (Rich-Text)"},
    {PrintMsg::RtfFormat, "RTF"},
    {PrintMsg::RtfTitle, "Datei auswählen"},
    {PrintMsg::RtfFilter, "Rich-Text-Format (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*||"},
    {PrintMsg::RtfExtension, "rtf"},
    {PrintMsg::HtmlFile, "Datei im HTML-Format"},
    {PrintMsg::HtmlFormat, "HTML"},
    {PrintMsg::HtmlTitle, "Datei auswählen"},
    {PrintMsg::HtmlFilter, "HTML-Format (*.htm;*.html)|*.htm;*.html|Alle Dateien (*.*)|*.*||"},
    {PrintMsg::HtmlExtension, "htm"},
    {PrintMsg::MhtmlFile, "Datei im MHTML-Format (Multi-Mime)"},
    {PrintMsg::MhtmlFormat, "MHTML"},
    {PrintMsg::MhtmlTitle, "Datei auswählen"},
    {PrintMsg::MhtmlFilter, "MHTML-Format (*.mht;*.mhtml)|*.mht;*.mhtml|Alle Dateien (*.*)|*.*||"},
    {PrintMsg::MhtmlExtension, "mht"},
    {PrintMsg::TxtFile, "Datei im TXT-Format"},
    {PrintMsg::TxtFormat, "TXT"},
    {PrintMsg::TxtTitle, "Datei auswählen"},
    {PrintMsg::TxtFilter, "TEXT-Format (*.txt)|*.txt|Alle Dateien (*.*)|*.*||"},
    {PrintMsg::TxtExtension, "txt"},
    {PrintMsg::XlsFile, "Datei im XLS-Format (Microsoft Excel)"},
    {PrintMsg::XlsFormat, "XLS"},
    {PrintMsg::XlsTitle, "Datei auswählen"},
    {PrintMsg::XlsFilter, "XLS-Format (*.xls)|*.xls|Alle Dateien (*.*)|*.*||"},
    {PrintMsg::XlsExtension, "xls"},
    {PrintMsg::XlsPageFile, "Datei im XLS-Format (Microsoft Excel) - gesamtes Seitenlayout"},
    {PrintMsg::XlsPageFormat, "XLS"},
    {PrintMsg::TemplateTooNew, "Die Druckvorlage '%1' kann erst ab der Version %2 von %3 eingesetzt werden."},
    {PrintMsg::AlreadyPrinting, "Es ist bereits eine Ausgabe in Arbeit."},
    {PrintMsg::TemplateEmpty, "Die Druckvorlage ist leer oder enthält keine Objekte."},
    {PrintMsg::TemplateMissing, "Vorlagendatei existiert nicht."},
    {PrintMsg::NoDevice, "Es konnte kein Druck-Device geöffnet werden."},
    {PrintMsg::TemplateInvalid, "Vorlagendatei ungültig oder defekt."},
    {PrintMsg::WrongExpressionMode, "Falscher Ausdruck-Modus für die Druckausgabe."},
    {PrintMsg::NoTable, "Tabellenzeile kann nicht ausgegeben werden, da angesprochene Tabelle nicht vorhanden."},
    {PrintMsg::NoFields, "Die Vorlagendatei enthält keine Felder."},
    {PrintMsg::PrintFailed, "Bei der Druckausgabe ist ein Fehler aufgetreten. Bitte überprüfen Sie ob der Drucker angeschlossen und druckbereit ist."},
    {PrintMsg::TemplateHasNoTable, "Die Druckvorlage enthält keine Tabelle."},
    {PrintMsg::ExportFailed, "Beim Export ist ein Fehler aufgetreten. Evtl. ist die gewählte Exportdatei bereits durch eine andere Applikation geöffnet."},
    {PrintMsg::EngineError, "Bei der Druckausgabe ist der Fehler Nr. (%1) aufgetreten."},
    {PrintMsg::TemplateFaulty, "Die Druckvorlage enthält Fehler.\n\n%1\nBitte korrigieren Sie die Druckvorlage."},
    {PrintMsg::NotATemplate, "Die ausgewählte Datei '%1' ist keine Druckvorlage."},
    {PrintMsg::WrongArea, "Die ausgewählte Druckvorlage '%1' ist nur im Bereich %2 von %3 verwendbar.\n\nBitte wählen Sie eine für den Bereich %4 geeignete Druckvorlage aus."},
    {PrintMsg::WrittenNotShown, "Der Bericht wurde in die Datei\n%s\ngeschrieben. Es ist kein Programm eingerichtet, das ihn anzeigen kann."},
    {PrintMsg::NoPrinter, "Es ist kein Drucker installiert. Bitte installieren Sie zuerst einen Drucker.\nRichten Sie ihn dazu in der Druckerverwaltung Ihres Systems ein."},
    {PrintMsg::PrinterSettingsUnreadable, "Die Druckereinstellungen für den Drucker '%1' konnten nicht ermittelt werden!.\nDer Drucker kann für die Druckausgabe nicht verwendet werden."},
    {PrintMsg::PrinterListFailed, "Beim Auslesen der Druckerinformationen ist ein Fehler aufgetreten!\nFehler Nr. %1"},
    {PrintMsg::InvalidPageRange, "Ungültiger Druckbereich!"},
    {PrintMsg::MissingDirectory, "Das Verzeichnis '%1' existiert nicht. Bitte wählen Sie ein gültiges Verzeichnis."},
    {PrintMsg::PreviewTitle, "Seitenansicht"},
});
// clang-format on

}  // namespace

void PrintError(TextId id, std::initializer_list<std::string_view> values) {
    std::string text(VunResText(id));
    std::size_t number = 0;
    std::size_t from = 0;
    for (const std::string_view value : values) {
        const std::string placeholder = "%" + std::to_string(++number);
        if (const std::size_t at = text.find(placeholder, from); at != std::string::npos) {
            text.replace(at, placeholder.size(), value);
            from = at + value.size();
        }
    }
    VunMsgBox(text, VunResText(Msg::ErrorCaption), {MessageIcon::Error});
}
