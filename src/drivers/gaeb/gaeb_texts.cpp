#include "drivers/gaeb/gaeb_texts.h"

namespace {

using namespace GaebDriverMsg;

const TextTable kTexts(
    ThisModuleTexts(),
    {
        {RequiredFieldMissing,
         "Sie haben nicht alle notwendigen Felder eingeben.\nBitte ergänzen Sie die fehlenden Eingaben!"},
        {CurrencyKeys, "Waehrung1|Waehrung2|Waehrung3|Waehrung4|Waehrung5|"},
        {CurrencyLabelKeys, "WaehrungLang1|WaehrungLang2|WaehrungLang3|WaehrungLang4|WaehrungLang5|"},
        {ExtensionDiffers,
         "Die Dateiendung \"%s\" stimmt nicht mit der gewählten Datenart überein!\nWollen Sie trotzdem den Vorgang "
         "fortsetzen?"},
        {OverwriteFile, "Die Datei \"%s\" ist bereits vorhanden.\n\nMöchten Sie, dass diese Datei überschrieben wird?"},
        {kGaebDataKinds[0].text, "D81   Leistungsbeschreibung"},
        {kGaebDataKinds[1].text, "D82   Kostenansatz"},
        {kGaebDataKinds[2].text, "D83   Angebotsaufforderung"},
        {kGaebDataKinds[3].text, "D84   Angebotsabgabe"},
        {kGaebDataKinds[4].text, "D85   Nebenangebot"},
        {kGaebDataKinds[5].text, "D86   Auftragserteilung"},
        {kGaebDataKinds[6].text, "D88   Nachtrag"},
        {kGaebDataKinds[7].text, "D93   Preisanfrage"},
        {kGaebDataKinds[8].text, "D94   Preisangebot"},
        {kGaebDataKinds[9].text, "D96   Bestellung"},
        {kGaebDataKinds[10].text, "D97   Auftragsbestätigung"},
    });

}  // namespace
