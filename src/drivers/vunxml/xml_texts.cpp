#include "drivers/vunxml/xml_texts.h"

#include "base/texts/common_texts.h"

namespace {

// clang-format off
const TextTable kTexts(ThisModuleTexts(), {
    {Msg::ErrorCaption, "Xml-Export - Fehler"},
    {Msg::MessageCaption, "Xml-Export - Meldung"},
    {XmlExportMsg::RequiredFieldMissing,
     "Sie haben nicht alle notwendigen Felder eingeben.\nBitte ergänzen Sie die fehlenden Eingaben!"},
    {XmlExportMsg::SameAsLv,
     "Der Dateiname ist identisch mit dem des Leistungsverzeichnisses.\nÄndern Sie bitte den Dateinamen oder den "
     "Dateityp (die Erweiterung)!"},
    {XmlExportMsg::OverwriteFile,
     "Die Datei \"%s\" ist bereits vorhanden.\n\nMöchten Sie, dass diese Datei überschrieben wird?"},
    {XmlExportMsg::NoLvDataKind, "Die Datenart %d passt nicht zu einem Leistungsverzeichnis (Vergabe)!"},
    {XmlExportMsg::AlternativeNumbersLost,
     "Das XML-Format kennt keine Nummern von Alternativgruppen; sie werden beim Einlesen neu vergeben: %s"},
    {XmlExportMsg::NotApplicableLeftOut, "Entfallene Positionen werden im XML-Format nicht ausgegeben: %s"},
    {XmlExportMsg::NotApplicableGroups,
     "Das XML-Format kennt keine entfallenden Gruppen; sie werden ohne die Kennzeichnung ausgegeben: %s"},
    {XmlExportMsg::ChangeOrdersLost,
     "Das XML-Format kennt keine Nachträge; Nachtragsnummer und -status werden nicht ausgegeben: %s"},
    {XmlExportMsg::CatalogAssignsLost,
     "Das XML-Format kennt keine Katalogzuordnungen; sie werden nicht ausgegeben an (auch an Unterbeschreibungen "
     "und Teilmengen): %s"},
    {XmlExportMsg::SplitQuantitiesLost,
     "Das XML-Format kennt keine Teilmengen; sie werden nicht ausgegeben, die Menge der Position bleibt: %s"},
    {XmlExportMsg::TextAssignsLost,
     "Das XML-Format kennt keine Katalogzuordnungen an Hinweistexten und Ausführungsbeschreibungen; sie werden nicht "
     "ausgegeben an denen in (LV: außerhalb der Gruppen): %s"},
    {XmlExportMsg::HeadLost, "Das XML-Format hat im Kopf keinen Platz für diese Angaben; sie werden nicht ausgegeben: %s"},
    {XmlExportMsg::HeadLossNames,
     "Katalogzuordnungen des LV;Katalogzuordnungen des Projekts;Katalogzuordnungen der Vergabe;Nachtragsnummer und "
     "-status des LV;Angaben zu den Nachträgen;Liste der Kataloge;Auftragnehmer;Nummern und Sachbearbeiter des "
     "Auftragnehmers;Debitorennummer beim Auftraggeber;Zuschlagsfrist;Ort der Angebotsabgabe;Zulassung von "
     "Bieterkommentaren;Kostenarten;Rechnungsdaten;Daten der Mengenermittlung;Bestelldaten;weitere Namenszeilen, "
     "Kontakt- und Bankangaben von Adressen;Angaben anderer Programme;Abruf-, Wiederholungs-, Teil- und "
     "Auftragsbestätigungsnummer;Text der Bestellung;Preisbindung des Angebots;Gliederungen des Kunden und des "
     "Lieferanten;Nachlässe und Zuschläge;Skonti;besondere Zahlungsfrist;Planer;Rechnungsempfänger;"},
    {XmlExportMsg::BodyLost, "Das XML-Format hat keinen Platz für diese Angaben; sie werden nicht ausgegeben: %s"},
    {XmlExportMsg::BodyLossNames,
     "Bieterkommentare an;vorläufige Mengen an;Kostenansätze an;Mengenermittlungen an;Bestelldaten an;"
     "Leitbeschreibungen ohne Unterbeschreibung an;Gesamtbeträge, Zeitansätze und Preisangaben des Bieters von "
     "Unterbeschreibungen an;STLB-Bau-Bezüge und WIC-Nummern an;Angaben anderer Programme an;Positionen ohne "
     "Warenwirtschaftsdaten und Zuschlagspositionen eines Warenwirtschaftsdokuments:;Unterbeschreibungen eines "
     "Warenwirtschaftsdokuments an;Katalog-, Gewichts-, Lager-, Nachlass- und Lieferangaben sowie eine zweite "
     "Artikelnummer von Artikeln an;Nachtragsnummern, STLB-Bau-Bezüge und Angaben anderer Programme von Hinweistexten "
     "und Ausführungsbeschreibungen in;Hinweistexte und Ausführungsbeschreibungen eines Warenwirtschaftsdokuments "
     "in;Gruppen eines Warenwirtschaftsdokuments:;Angaben anderer Programme von Gruppen:;"},
    {XmlExportMsg::ReferencesLeftOut,
     "Das XML-Format kennt keine Verweise auf eine Bezugsposition oder Ausführungsbeschreibung; sie werden nicht "
     "ausgegeben: %s"},
    {XmlExportMsg::SurchargeListsLeftOut,
     "Das XML-Format gibt die Liste der Positionen, auf die ein Zuschlag gilt, nicht aus; beim Einlesen gilt er für "
     "keine Position: %s"},
    {XmlExportMsg::FurtherPositions, " und %i weitere"},
    {XmlExportMsg::TextsCut, "Im XML-Format auf die Länge ihres Feldes gekürzt wurden: %s"},
    {XmlExportMsg::FormattingLost, "Im XML-Format wurden Texte ohne %s ausgegeben, da ihr RTF sie nicht hält (Tabellen werden Zeilen mit Tabulatoren; Texte ohne OZ bei ihrer Gruppe): %s"},
});
// clang-format on

}  // namespace
