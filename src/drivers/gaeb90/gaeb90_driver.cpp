/*
 * Carries the options of a GAEB 90 export between the stored settings, the open LV, the option
 * sheet and the exporter. ExchangeSettings loads or saves the lasting choices, TakeLvInfo adds
 * what the LV itself says, and EditOptions lets the user change a copy that is taken back only on
 * success. The Out and Filter methods then apply the result to the records and the header. The
 * mask number exists twice, as the lasting choice and as the one for the current LV, and the two
 * must not be mixed up.
 */
#include "drivers/gaeb90/gaeb90_driver.h"

#include <algorithm>

#include "exportdriver/gaeb90/gaeb90_exporter.h"

namespace {

// These hold for both dialects. Long OZs are not among them, as they depend on the dialect and on
// a setting; see AllowsLongOz.
constexpr GaebDriverTraits kTraits{
    .ozFiller = ' ', .omittedLevelsAllowed = true, .longIndexLength = 3, .appendsOtherCurrency = true};

// An empty replacement means "not filled in" and leaves the value alone, so a name cannot be
// blanked this way.
void ReplaceUnlessEmpty(chain& value, const chain& replacement) {
    if (!replacement.IsEmpty()) {
        value = replacement;
    }
}

}  // namespace

CGAEB90ExportDriver::CGAEB90ExportDriver(std::string_view driverKey, Gaeb90Dialect dialect,
                                         GaebSheetEditor<Gaeb90Sheet> editor)
    : CGaebExportDriver(driverKey, kTraits), m_dialect(dialect), m_editor(std::move(editor)) {
    m_registry.RegisterBuiltin<CVunLvGAEB90ExpDriver>(LvExportType::Gaeb90);
    m_options.titleWidth = kGaeb90TitleWidth;
    m_options.maxTitleLines = kGaeb90TitleLines;
}

// The dialect is asked first: for Ostrel the type is fixed, whatever m_longOz holds.
LvExportType CGAEB90ExportDriver::GetExportType() const {
    if (m_dialect == Gaeb90Dialect::Ostrel) {
        return LvExportType::OstrelSoftware;
    }
    return m_longOz ? LvExportType::Gaeb90Za77 : LvExportType::Gaeb90;
}

// Serves both directions, reading and writing, with the same list of keys; the last argument is
// the default. The part after the early return is for reading only.
void CGAEB90ExportDriver::ExchangeSettings(const SettingsExchange& settings) {
    CGaebExportDriver::ExchangeSettings(settings);
    settings.Number("AnzahlZeichenKurz", m_options.shortTextWidth, kGaeb90ShortTextWidth);
    settings.Number("AnzahlZeichenLang", m_options.longTextWidth, kGaeb90LongTextWidth);
    settings.Number("MaxAnzTitelZeilen", m_options.maxTitleLines, kGaeb90TitleLines);
    settings.Flag("TextUmbruch", m_options.wrap, true);
    settings.Flag("ZeilenVerbindenKurz", m_options.joinShortTextLines, true);
    settings.Flag("ZeilenVerbindenLang", m_options.joinLongTextLines, true);
    settings.Number("OZ-MaskenNr", m_storedMaskNumber, Gaeb90MaskList::kAutomatic);
    settings.Number("LenVRText", m_remarkWidth, kGaeb90RemarkWidth);
    settings.Flag("VRErfassen", m_remarksWanted, true);
    settings.Flag("Hinweistext", m_notesWanted, true);
    // In the Ostrel dialect this makes the flag true before it is written, even if the member was
    // false. After reading it may be false again, which AllowsLongOz makes up for.
    m_longOz = AllowsLongOz();
    settings.Flag("OZErweiterungZA77", m_longOz, false);
    if (!settings.IsReading()) {
        WriteInfoFields(settings);
        return;
    }
    // Keys of earlier versions.
    settings.Remove("WaehrungNr");
    settings.Remove("DateiNamenErweiterung");
    // Replaces the whole list, so it has to come before the check of the stored number. With two
    // masks in the settings the valid numbers are 0 to 2, and a stored 3 falls back to the
    // automatic mask.
    m_masks.Read(settings);
    // The number may be that of an LV's mask, which was in the list only while that LV was open.
    if (!m_masks.Has(m_storedMaskNumber)) {
        m_storedMaskNumber = Gaeb90MaskList::kAutomatic;
    }
}

// They belong to one LV, and are never read back.
void CGAEB90ExportDriver::WriteInfoFields(const SettingsExchange& settings) const {
    settings.Put("LVBezeichnung", m_options.lvLabel);
    settings.Put("LVDatum", Gaeb90DateText(m_info.date));
    settings.Put("ProjektBezeichnung", m_info.project);
    settings.Put("AGBezeichnung", m_info.client);
    settings.Put("ANBezeichnung", m_info.bidder);
}

// Not the same as the defaults of the settings: joining of lines is off here but on there.
// m_storedMaskNumber is left alone, because TakeLvInfo does not use it in a batch.
void CGAEB90ExportDriver::SetBatchDefaults() {
    CGaebExportDriver::SetBatchDefaults();
    m_options.shortTextWidth = kGaeb90ShortTextWidth;
    m_options.longTextWidth = kGaeb90LongTextWidth;
    m_options.wrap = true;
    m_options.joinShortTextLines = false;
    m_options.joinLongTextLines = false;
    m_longOz = false;
    m_maskNumber = Gaeb90MaskList::kAutomatic;
    m_notesWanted = true;
    m_remarksWanted = true;
    m_remarkWidth = kGaeb90RemarkWidth;
    m_info = {};
}

void CGAEB90ExportDriver::TakeLvInfo() {
    CGaebExportDriver::TakeLvInfo();
    const int otherwise = IsBatch() ? Gaeb90MaskList::kAutomatic : m_storedMaskNumber;
    // A valid mask of the LV wins over the stored choice and joins the list if it is new. With
    // entries 0 to 5 a new mask gets number 6. If the LV has no valid mask, or the list is full,
    // the stored number is used, or the automatic one in a batch.
    m_maskNumber = m_masks.AddOzMask(FindElement(ScanLvCode::OZMaske).GetValue()).value_or(otherwise);
    m_info = {.date = FindElement(ScanLvCode::LVDatum).GetDate(),
              .project = FindElement(ScanLvCode::ProjektBez).GetValue(),
              .client = FindElement(ScanLvCode::AGBez).GetValue(),
              .bidder = FindElement(ScanLvCode::ANBez).GetValue()};
}

// The editor works on a separate sheet, so when it returns false the driver's options stay as they
// were.
bool CGAEB90ExportDriver::EditOptions(const ScanExpStartRec& start) {
    Gaeb90Sheet sheet = MakeSheet(start);
    if (!m_editor(sheet)) {
        return false;
    }
    TakeSheet(sheet);
    return true;
}

Gaeb90Sheet CGAEB90ExportDriver::MakeSheet(const ScanExpStartRec& start) const {
    Gaeb90Sheet sheet;
    FillSheet(sheet, start);
    // The data kind may be one that GAEB 90 does not offer; the sheet then starts with the call
    // for bids.
    const bool isOffered = std::ranges::count(Gaeb90Sheet::DataKinds(), sheet.dataKind, &GaebDataKind::code) > 0;
    sheet.ChooseDataKind(isOffered ? sheet.dataKind : GaebPhase::kCallForBids);
    sheet.remarksWanted = m_remarksWanted;
    sheet.notesWanted = m_notesWanted;
    sheet.masks = m_masks.Entries();
    sheet.maskNumber = m_maskNumber;
    sheet.longOz = AllowsLongOz();
    sheet.longOzIsFixed = m_dialect == Gaeb90Dialect::Ostrel;
    sheet.shortTextWidth = Gaeb90Limit::OfWidth(m_options.shortTextWidth, kGaeb90ShortTextWidth);
    sheet.longTextWidth = Gaeb90Limit::OfWidth(m_options.longTextWidth, kGaeb90LongTextWidth);
    sheet.remarkWidth = Gaeb90Limit::OfWidth(m_remarkWidth, kGaeb90RemarkWidth);
    // Zero stands for "no limit", so the box is unchecked then. TakeSheet turns an unchecked box
    // back into zero.
    sheet.lineLimit = {m_options.maxLinesPerPosition != 0, m_options.maxLinesPerPosition};
    sheet.wrap = m_options.wrap;
    sheet.joinShortTextLines = m_options.joinShortTextLines;
    sheet.joinLongTextLines = m_options.joinLongTextLines;
    sheet.info = m_info;
    return sheet;
}

void CGAEB90ExportDriver::TakeSheet(const Gaeb90Sheet& sheet) {
    // Here each of the currency's two names is stored only if it was changed itself.
    const GaebCurrency currency{
        sheet.currency.name == m_options.currency ? m_stored.currency.name : sheet.currency.name,
        sheet.currency.label == m_options.currencyLabel ? m_stored.currency.label : sheet.currency.label};
    ApplySheet(sheet);
    m_stored.currency = currency;
    m_remarksWanted = sheet.remarksWanted;
    m_notesWanted = sheet.notesWanted;
    // A number that the user left alone is not stored, as it may come from the LV. If 2 is stored
    // and the LV brought 6, leaving 6 keeps the stored 2, while choosing 3 sets both numbers to 3.
    if (sheet.maskNumber != m_maskNumber) {
        m_storedMaskNumber = m_maskNumber = sheet.maskNumber;
    }
    m_longOz = sheet.longOz;
    // An unchecked limit means the full width of the format; the number beside the box is then
    // ignored.
    m_options.shortTextWidth = sheet.shortTextWidth.ValueOr(kGaeb90ShortTextWidth);
    m_options.longTextWidth = sheet.longTextWidth.ValueOr(kGaeb90LongTextWidth);
    m_remarkWidth = sheet.remarkWidth.ValueOr(kGaeb90RemarkWidth);
    m_options.maxLinesPerPosition = sheet.lineLimit.ValueOr(0);
    m_options.wrap = sheet.wrap;
    m_options.joinShortTextLines = sheet.joinShortTextLines;
    m_options.joinLongTextLines = sheet.joinLongTextLines;
    m_info = sheet.info;
}

// Depends on m_maskNumber, which TakeLvInfo and TakeSheet set, so it has to run after them. The
// automatic entry gives an empty preset mask.
void CGAEB90ExportDriver::ChooseOzMask() {
    m_options.presetMask = m_masks.GetMask(m_maskNumber);
}

// Changes the header that is exported, with the values from the sheet taking precedence over those
// of the LV.
LvFilterResult CGAEB90ExportDriver::FilterHeader(CVunLvHeader& header) {
    ReplaceUnlessEmpty(header.projectLabel, m_info.project);
    ReplaceUnlessEmpty(header.client.Name1, m_info.client);
    ReplaceUnlessEmpty(header.bidder.Name1, m_info.bidder);
    if (!m_info.date.IsEmpty()) {
        header.lvDate = m_info.date;
    }
    return LvFilterResult::Export;
}

// Contract regulations are all long text, in lines of their own width.
bool CGAEB90ExportDriver::OutVorbemerkung(const ScanExpPosRec& record) {
    // Leaving the text out on purpose counts as success, hence true.
    if (!m_remarksWanted) {
        return true;
    }
    // The base class writes the text with the common options, so these two are swapped for the
    // call and put back afterwards. Otherwise the positions that follow would be written with the
    // width and text version of the remarks.
    const ScanTextVersion textVersion = std::exchange(m_options.textVersion, ScanTextVersion::Lang);
    const int longTextWidth = std::exchange(m_options.longTextWidth, m_remarkWidth);
    const bool done = CGaebExportDriver::OutVorbemerkung(record);
    m_options.textVersion = textVersion;
    m_options.longTextWidth = longTextWidth;
    return done;
}

bool CGAEB90ExportDriver::OutHinweistext(const ScanExpPosRec& record) {
    return !m_notesWanted || CGaebExportDriver::OutHinweistext(record);
}
