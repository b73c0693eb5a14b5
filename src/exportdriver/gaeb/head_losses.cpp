/*
 * Collects which parts of an LV's head a GAEB file cannot take and names them in a single note.
 * Each field that is lost sets one bit, and Report turns the set bits into names and hands the
 * note to the driver, or stays silent when no bit is set. The free functions tell whether an
 * address, a name or a remark holds something that could be lost.
 */
#include "exportdriver/gaeb/head_losses.h"

#include <algorithm>
#include <vector>

#include "base/texts/text_table.h"
#include "base/texts/texts.h"
#include "platform/os/trim.h"

namespace {

namespace Msg {
constexpr TextId HeadFieldsLost{9766};  // the format, the names of the fields
// Entry n names the GaebHeadField with the value n, so a new field and its name must go to the
// same place in both lists.
constexpr TextId HeadFieldNames{9767};  // each ended by ';'
}  // namespace Msg

const TextTable kTexts(
    ThisModuleTexts(),
    {
        {Msg::HeadFieldsLost,
         "Im Kopf der %s-Datei ist kein Platz für diese Angaben; sie wurden nicht ausgegeben: %s."},
        {Msg::HeadFieldNames,
         "Projektname;Projektbezeichnung ab der zweiten Zeile;Projekt-ID;Projektbeschreibung;Zulassung von "
         "Bieterkommentaren;Name des LV;LV-ID der Vergabe;Ort der Angebotsabgabe;Vertragsnummer;Beginn und Ende der "
         "Ausführung;Anschrift und weitere Angaben des Auftraggebers;Debitorennummer beim Auftraggeber;Auftragnehmer;"
         "Anschrift und weitere Angaben des Auftragnehmers;Sachbearbeiter des Auftragnehmers;Baustelle;Zusatztext und "
         "Bankverbindungen von Adressen;Nachtragsnummer und -status des LV;Angaben zu den Nachträgen;EP-Anteile und "
         "Zeiteinheit;Bezeichnungen der EP-Anteile 5 und 6;Kostenarten;Katalogzuordnungen des Projekts;"
         "Katalogzuordnungen der Vergabe;Kurztexte der Vorbemerkungen;Daten der Mengenermittlung;Rechnungsdaten;"
         "Bestelldaten;"},
    });

}  // namespace

chain GaebHeadLosses::Names() const {
    const std::vector<chain> names = VunResStringListGet(Msg::HeadFieldNames);
    chain list;
    // The smaller bound keeps the index inside the list when the text yields fewer names than
    // there are fields.
    for (std::size_t field = 0; field < std::min(names.size(), static_cast<std::size_t>(GaebHeadField::Count));
         ++field) {
        // LvName has the value 5, so its bit is 32 and it takes the sixth name, "Name des LV".
        if ((m_lost >> field & 1) != 0) {
            list << (list.IsEmpty() ? "" : ", ") << names[field];
        }
    }
    return list;
}

void GaebHeadLosses::Report(CVunLvDriver& driver, std::string_view format) const {
    if (!IsEmpty()) {
        driver.AddNote(VunResChainArgGet(Msg::HeadFieldsLost, chain(format), Names()));
    }
}

bool HasMoreThanName(const LvAddress& address) {
    const chain* fields[] = {&address.Name2,           &address.Name3,   &address.Name4,
                             &address.Strasse,         &address.PLZ,     &address.Ort,
                             &address.LandBezeichnung, &address.Text9,   &address.ILN,
                             &address.Ansprechpartner, &address.Telefon, &address.Fax,
                             &address.Email,           &address.UstId};
    return !address.banks.empty() ||
           std::ranges::any_of(fields, [](const chain* field) { return !IsBlank(field->View()); });
}

bool HasAny(const LvAddress& address) {
    return !IsBlank(address.Name1.View()) || HasMoreThanName(address);
}

// Blanks around both texts are ignored, and a blank name is kept in whatever was written. "Neubau"
// is kept in "Neubau Schule", but a label cut to "Neu" does not keep it.
bool IsKeptIn(const chain& name, const chain& written) {
    return Trimmed(written.View()).starts_with(Trimmed(name.View()));
}

bool HasRemarkShortTexts(CVunLvDriver& driver, const CVunLvHeader& header) {
    return std::ranges::any_of(header.preliminaryRemarks, [&driver](const LvText& remark) {
        if (remark.Has(LvTextForm::Ascii)) {
            return !IsBlank(remark.shortAscii.View());
        }
        // A remark without the Ascii form has to be converted before it can be tested; the tokens
        // are only needed for the call.
        chain plain;
        LvTextTokens fields;
        driver.MakeAsciiText(remark, LvTextContext::AddText, LvTextPart::Short, plain, fields);
        return !IsBlank(plain.View());
    });
}
