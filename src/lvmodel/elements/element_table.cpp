/*
 * Holds the one table that ties each code to its kind and to the name in its tag, and answers
 * lookups in either direction. Writing goes from the code to the name and the tag, reading from
 * the name to the code and then to the kind. The searches are linear and take the first match, so
 * codes and names must each occur only once.
 */
#include "lvmodel/elements/element_table.h"

#include <algorithm>

#include "platform/os/code_page.h"

namespace {

using Code = ScanLvCode;
using Kind = ScanLvKind;

// The rows do not follow the numbers of the codes (LVSumme, 0x0066, stands before
// LVNachlassProzent, 0x0072, and UST, 0x0067, after it), so a search must not rely on sorted
// codes. A row's position is the index that ScanLvElementIndex returns, and a row put in between
// shifts those behind it. Names with umlauts carry _ansi, since they are compared with the scanned
// text byte for byte.
constexpr ScanElementRow kElements[] = {
    {Code::ProjektName, Kind::Text, "ProjektName"},
    {Code::ProjektBez, Kind::Text, "ProjektBez"},
    {Code::Waehrung, Kind::Waehrung, "Währung"_ansi},
    {Code::DP, Kind::Int, "DP"},
    {Code::AGBez, Kind::Text, "AGBez"},
    {Code::AGVergabeNr, Kind::Text, "AGVergabeNr"},
    {Code::AGDVNr, Kind::Text, "AGDVNr"},
    {Code::ANBez, Kind::Text, "ANBez"},
    {Code::ANVergabeNr, Kind::Text, "ANVergabeNr"},
    {Code::ANDVNr, Kind::Text, "ANDVNr"},
    {Code::BieterNr, Kind::Text, "BieterNr"},
    {Code::ANSachbearbeiter, Kind::Text, "ANSachbearbeiter"},
    {Code::Eroeffnungstermin, Kind::DateTime, "Eröffnungstermin"_ansi},
    {Code::Zuschlagsfrist, Kind::DateTime, "Zuschlagsfrist"},
    {Code::LVName, Kind::Text, "LVName"},
    {Code::LVBez, Kind::Text, "LVBez"},
    {Code::LVDatum, Kind::DateTime, "LVDatum"},
    {Code::Textfassung, Kind::KurzLang, "Textfassung"},
    {Code::OZMaske, Kind::Text, "OZMaske"},
    {Code::LVSumme, Kind::Double, "LVSumme"},
    {Code::LVNachlassProzent, Kind::Double, "LVNachlassProzent"},
    {Code::LvNachlassBetrag, Kind::Double, "LvNachlassBetrag"},
    {Code::LVSummeMitNachlass, Kind::Double, "LVSummeMitNachlass"},
    {Code::LvSummePauschal, Kind::Double, "LvSummePauschal"},
    {Code::UST, Kind::Double, "UST"},
    {Code::USTBetrag, Kind::Double, "USTBetrag"},
    {Code::LVSummeBrutto, Kind::Double, "LVSummeBrutto"},
    {Code::LVStufenBez, Kind::Text, "LVStufenBez"},
    {Code::EPAnteile, Kind::EPAnteile, "EPAnteile"},
    {Code::StLNr, Kind::Text, "StLNr"},
    {Code::Zubezuschlagen, Kind::Bool, "Zubezuschlagen"},
    {Code::Zuschlagsposition, Kind::ZuschlagsPos, "Zuschlagsposition"},
    {Code::FreieMenge, Kind::Double, "FreieMenge"},
    {Code::Nachtragsnummer, Kind::Text, "Nachtragsnummer"},
    {Code::Pauschalposition, Kind::Bool, "Pauschalposition"},
    {Code::WiederholungsPosition, Kind::Text, "WiederholungsPosition"},
    {Code::Entfaellt, Kind::Bool, "Entfällt"_ansi},
    {Code::EPAufgliederung, Kind::EPAufgliederung, "EPAufgliederung"},
    {Code::Beauftragt, Kind::Bool, "Beauftragt"},
    {Code::Zurueckgestellt, Kind::Bool, "Zurückgestellt"_ansi},
    {Code::TB, Kind::TB, "TB"},
    {Code::TA, Kind::TA, "TA"},
    {Code::Unterbeschreibung, Kind::Text, "Unterbeschreibung"},
    {Code::EKTArt, Kind::Text, "EKTArt"},
    {Code::Zuordnungszahl, Kind::ZuordnungsZahl, "Zuordnungszahl"},
    {Code::Teilmenge, Kind::TeilMenge, "Teilmenge"},
    {Code::AufgemesseneMenge, Kind::Double, "AufgemesseneMenge"},
    {Code::FremdOz, Kind::FremdOz, "FremdOz"},
    {Code::OenormOz, Kind::Text, "ÖNORM-OZ"_ansi},
    {Code::OenormLvForm, Kind::Text, "ÖNORM-LVForm"_ansi},
};

// The 2 is for the angle brackets. A longer name would be written but not found again, as
// FindScanLvTag looks for the '>' only within this width; "WiederholungsPosition" with 21
// characters just fills the 23.
static_assert(std::ranges::all_of(kElements, [](const auto& row) { return row.name.size() + 2 <= kScanLvTagWidth; }));

}  // namespace

std::span<const ScanElementRow> ScanElementTable() {
    return kElements;
}

int ScanLvElementIndex(ScanLvCode code) {
    const auto* row = std::ranges::find(kElements, code, &ScanElementRow::code);
    // The iterator of an array is a pointer, so the difference is the row number: DP gives 3.
    return row == std::end(kElements) ? -1 : static_cast<int>(row - kElements);
}

ScanLvKind ScanLvElementKindOfCode(ScanLvCode code) {
    const int index = ScanLvElementIndex(code);
    return index < 0 ? Kind::Text : kElements[index].kind;
}

std::string_view ScanLvElementNameOfCode(ScanLvCode code) {
    const int index = ScanLvElementIndex(code);
    return index < 0 ? std::string_view() : kElements[index].name;
}

ScanLvCode ScanLvElementCodeOfName(std::string_view name) {
    // "LvNachlassBetrag" is found but "LVNachlassBetrag" is not, so the mixed spellings of the
    // table must stay as they are.
    const auto* row = std::ranges::find(kElements, name, &ScanElementRow::name);
    return row == std::end(kElements) ? Code::None : row->code;
}

chain ScanLvElementTag(ScanLvCode code) {
    // A code without a row gives "<>", which no search reads back as a tag.
    return '<' + chain(ScanLvElementNameOfCode(code)) + '>';
}
