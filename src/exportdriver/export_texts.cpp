/*
 * Sets up the German wording of the export messages as one constant table that pairs each message
 * id with its text. The texts cover the checks of OZs and the OZ mask, clashes between file names,
 * drivers that cannot be used, and what was left out or needs checking in the output. Some are
 * whole messages for the user, others short reasons without a full stop or bare noun phrases such
 * as "Fettdruck". Nothing here reads the table and its name is local to this file, so its effect
 * lies in its construction, which takes place during static initialization.
 */
#include "exportdriver/export_texts.h"

namespace {

// The placeholders are a contract with the code that fills them: KindClash takes four strings in a
// fixed order, InvalidOzCharacter a single character, and ContinueAnyway puts its question behind
// a whole other message. A rewording must keep their number, order and type. KindNames packs five
// names into one entry, each followed by a bar, so the bars and the order belong to the data. The
// ids 5214 to 5225 are given as plain numbers and form an unbroken run. Adjacent literals are
// joined without a separator, so a text split over two source lines needs its blank inside the
// quotes.
const TextTable kTexts(
    ThisModuleTexts(),
    {
        {ExportMsg::ContinueAnyway, "%s\n\nWollen Sie trotzdem fortfahren?"},
        {ExportMsg::DriverUnavailable, "Dieser Exporttreiber steht momentan nicht zur Verfügung!"},
        {ExportMsg::InvalidOzCharacter, "unzulässiges Zeichen \"%c\" in Ordnungszahl"},
        {ExportMsg::OzRepeated, "Ordnungszahl ist gleich der vorherigen"},
        {ExportMsg::OzDescends, "Ordnungszahl ist kleiner als vorherige"},
        {ExportMsg::NoOzFound, "Keine gültige Ordnungszahl gefunden!"},
        {ExportMsg::MaskTooSmall,
         "Die vorgegebene OZ-Maske enthält weniger Gruppenstufen oder weniger Stellen in mindestens einer Gruppenstufe "
         "als ermittelt worden sind!"},
        {ExportMsg::ProblemsInProtocol,
         "Beim Export sind Probleme aufgetreten. Die Meldungen dazu finden Sie am Ende des Protokolls."},
        {ExportMsg::FileNotWritten, "Die Export-Datei \"%s\" wurde nicht geschrieben.\n%s"},
        {ExportMsg::InternalError, "Im Exporttreiber ist ein Fehler aufgetreten:\n%s"},
        {ExportMsg::PositionAsGroup,
         "Die Ordnungszahl %s hat zu wenige Stufen für eine Position und gilt als Gruppe.\nIhre Menge und ihr "
         "Einheitspreis wurden nicht ausgegeben!"},
        {ExportMsg::OzNotUnique, "Die Ordnungszahl %s kommt mehrfach vor!"},
        {ExportMsg::WidestOz, "Die meisten Stellen braucht die Ordnungszahl %s."},
        {ExportMsg::PricesAmidText,
         "Position %s: Die Preise \"%s\" stehen zwischen Text in den Preisspalten. Prüfen Sie, ob sie Preise sind "
         "und ob dem Text eine Zahl fehlt."},
        {ExportMsg::KindClash,
         "Position %s: Sie ist als %s und als %s markiert. Sie wird als %s ausgegeben; prüfen Sie die Markierung "
         "der Positionsarten."},
        {ExportMsg::KindNames,
         "Grundposition|Alternativposition|Bedarfsposition ohne GB|Bedarfsposition mit GB|Textposition|"},
        {TextId(5214), "Zeitansätze"},
        {TextId(5215), "Aufforderungen, den Einheitspreis aufzugliedern"},
        {TextId(5216), "Kostenansätze"},
        {TextId(5217), "Verweise auf Standardleistungstexte (StLB, StLNr)"},
        {TextId(5218), "Kennzeichen von Textergänzungen"},
        {TextId(5219), "Benutzerattribute"},
        {TextId(5220), "prognostizierte Mengen"},
        {TextId(5221), "Fettdruck"},
        {TextId(5222), "Kursivschrift"},
        {TextId(5223), "Unterstreichung"},
        {TextId(5224), "Tabellenform"},
        {TextId(5225), "Bilder"},
        {ExportMsg::LumpSumZeroDropped,
         "Die Menge 0 einer Pauschalposition wurde nicht ausgegeben; eine Pauschalposition zählt einmal: %s"},
        {ExportMsg::BidTextsLeftOut,
         "Ein Angebot (Datenart 84) enthält von den Texten nur, was der Bieter ergänzt hat; die übrigen Texte wurden "
         "nicht ausgegeben bei: %s"},
        {ExportMsg::ProtocolIsLog, "Die Log-Datei \"%s\" darf nicht zugleich die Protokolldatei sein."},
        {ExportMsg::FileIsLv,
         "Der Dateiname ist identisch mit dem des Leistungsverzeichnisses.\nÄndern Sie bitte den Dateinamen oder den "
         "Dateityp (die Erweiterung)!"},
        {ExportMsg::FileIsProtocol,
         "Der Dateiname ist identisch mit dem der Protokolldatei.\nÄndern Sie bitte den Namen der GAEB-Datei oder den "
         "Dateityp (die Erweiterung) der Protokolldatei!"},
        {ExportMsg::ProtocolIsLv,
         "Der Name der Protokolldatei ist identisch mit dem des Leistungsverzeichnisses.\nÄndern Sie bitte den "
         "Dateityp (die Erweiterung) der Protokolldatei!"},
        {ExportMsg::FileIsCompanion,
         "Der Dateiname ist identisch mit dem der Datei, die die Markierungen des Textes enthält (.sce).\nÄndern Sie "
         "bitte den Dateinamen oder den Dateityp (die Erweiterung)!"},
        {ExportMsg::ProtocolIsCompanion,
         "Der Name der Protokolldatei ist identisch mit dem der Datei, die die Markierungen des Textes enthält "
         "(.sce).\nÄndern Sie bitte den Dateityp (die Erweiterung) der Protokolldatei!"},
        {ExportMsg::ExporterUnavailable, "Der Exporttreiber \"%s\" steht nicht zur Verfügung!"},
        {ExportMsg::ExporterNotCreated, "Der Export-Treiber %s konnte nicht initialisiert werden!"},
        {ExportMsg::MaskRefused, "Das Leistungsverzeichnis kann nicht im Format %s exportiert werden:\n%s"},
        {ExportMsg::StrayUB,
         "Die Unterbeschreibung %s wurde nicht ausgegeben.\nEine Unterbeschreibung muss immer unmittelbar auf eine "
         "Position oder Unterbeschreibung folgen!"},
    });

}  // namespace
