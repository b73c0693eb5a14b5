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
     "-status des LV;Angaben zu den Nachträgen;Liste der Kataloge;"},
    {XmlExportMsg::ReferencesLeftOut,
     "Das XML-Format kennt keine Verweise auf eine Bezugsposition oder Ausführungsbeschreibung; sie werden nicht "
     "ausgegeben: %s"},
    {XmlExportMsg::SurchargeListsLeftOut,
     "Das XML-Format gibt die Liste der Positionen, auf die ein Zuschlag gilt, nicht aus; beim Einlesen gilt er für "
     "keine Position: %s"},
    {XmlExportMsg::FurtherPositions, " und %i weitere"},
    {XmlExportMsg::TextsCut, "Im XML-Format auf die Länge ihres Feldes gekürzt wurden: %s"},
});
// clang-format on

}  // namespace
