/*
 * Settles the options of a GAEB export, whether they come from the ini file, the batch defaults,
 * the LV or the option sheet. Three sets of values work together: m_stored goes to and from the
 * ini file, m_options holds for the current export, and a GaebSheet carries a copy for editing.
 * Start fixes the order in which the sources override each other and then opens the export.
 * FillSheet and ApplySheet are the two halves of the editing step and must cover the same values.
 */
#include "drivers/gaeb/gaeb_driver.h"

#include <algorithm>

#include "base/gaeb90/oz_mask.h"
#include "base/texts/texts.h"
#include "drivers/gaeb/gaeb_texts.h"
#include "platform/os/ini_file.h"

namespace {

// Applies to batch runs only; after the option sheet the length comes from the driver's traits.
constexpr int kBatchIndexLength = 3;
constexpr std::string_view kProtocolExtension = "prt";

// The entries of the OZ form.
constexpr int kIndexEntry = 9;
// The group levels lie directly below this entry, the lowest level next to it, so their entries
// are found by counting down from here.
constexpr int kPositionEntry = 8;
constexpr int kLosNumberPlaces = 2;

GaebCurrency Euro() {
    return {"EUR", "EURO"};
}

// Name and label are separate keys, each with its own default and length limit.
void ExchangeCurrency(const SettingsExchange& settings, std::string_view nameKey, std::string_view labelKey,
                      GaebCurrency& currency, const GaebCurrency& initial) {
    settings.Text(nameKey, currency.name, initial.name, GaebCurrency::kNameLength);
    settings.Text(labelKey, currency.label, initial.label, GaebCurrency::kLabelLength);
}

}  // namespace

CGaebExportDriver::CGaebExportDriver(std::string_view driverKey, const GaebDriverTraits& traits)
    : CGenericExportDriver(driverKey), m_traits(traits) {
    // ExchangeSettings skips this setting for drivers that always allow such OZs, so the value has
    // to be set here.
    m_alphanumericOzAllowed = traits.alwaysAlphanumericOz;
}

void CGaebExportDriver::ReadSettings(const std::filesystem::path& ini, std::string_view section) {
    const os::IniBatch batch;
    const SettingsExchange settings(SettingsExchange::Direction::Read, ini, section);
    ExchangeSettings(settings);
    ExchangeCurrencies(settings);
}

void CGaebExportDriver::WriteSettings(const std::filesystem::path& ini, std::string_view section) {
    const os::IniBatch batch;
    const SettingsExchange settings(SettingsExchange::Direction::Write, ini, section);
    // In a batch run the members hold the values of SetBatchDefaults, and writing them would
    // overwrite the user's settings. The currency list is not touched by those defaults and is
    // written either way.
    if (!IsBatch()) {
        ExchangeSettings(settings);
    }
    ExchangeCurrencies(settings);
}

// Serves reading and writing alike: the direction lies in `settings`, and each call names the key,
// the member and the default. A setting added here is therefore both loaded and saved.
void CGaebExportDriver::ExchangeSettings(const SettingsExchange& settings) {
    settings.Number("Datenart", m_stored.dataKind, GaebPhase::kWorkDescription);
    settings.Flag("KurzInLangText", m_options.shortTextInLongText, false);
    settings.Number("MaxLinesKurzText", m_options.maxShortTextLines, 1);
    // The enum passes through an int for the exchange. Only 2 and 3 are taken over as they are;
    // any other number, such as 0 or 7, becomes KurzLang.
    int version = static_cast<int>(m_stored.textVersion);
    settings.Number("KurzLangText", version, 1);
    m_stored.textVersion = version == 2 || version == 3 ? ScanTextVersion{version} : ScanTextVersion::KurzLang;
    settings.Number("MaxLinesPerPos", m_options.maxLinesPerPosition, 0);
    settings.Flag("UnterPosErlaubt", m_options.indexAllowed, true);
    settings.Flag("OriginalOzAlsFremdOz", m_options.scannedOzAsForeignOz, false);
    settings.Flag("BlanksReduce", m_options.reduceBlanks, false);
    chain filler(m_options.ozFiller);
    settings.Text("OzFiller", filler, chain(m_traits.ozFiller));
    // Only a leading '0' selects zeros; any other text means blanks.
    m_options.ozFiller = filler.Left() == '0' ? '0' : ' ';
    ExchangeCurrency(settings, "WaehrungKurz", "WaehrungLang", m_stored.currency, Euro());
    settings.Flag("AusgelasseneHierarchiestufenErlauben", m_omittedLevelsAllowed, m_traits.omittedLevelsAllowed);
    if (!m_traits.alwaysAlphanumericOz) {
        settings.Flag("AlphanummerischeOrdnungszahlenErlauben", m_alphanumericOzAllowed, false);
    }
    settings.Text("ProtokollNamenErweiterung", m_options.protocolExtension, kProtocolExtension);
    settings.Flag("ProtokollEinsehen", m_options.showProtocol, true);
    settings.Flag("MehrStelligeUnterposErlauben", m_longIndexAllowed, false);
}

void CGaebExportDriver::ExchangeCurrencies(const SettingsExchange& settings) {
    const std::vector<chain> names = VunResStringListGet(GaebDriverMsg::CurrencyKeys);
    const std::vector<chain> labels = VunResStringListGet(GaebDriverMsg::CurrencyLabelKeys);
    // The shortest of the three lists sets the limit, so with five currencies but four keys the
    // fifth keeps its built-in value. The default is passed as a copy, because the entry itself is
    // being overwritten during a read.
    for (std::size_t i = 0; i < std::min({m_currencies.size(), names.size(), labels.size()}); ++i) {
        ExchangeCurrency(settings, names[i], labels[i], m_currencies[i], GaebCurrency(m_currencies[i]));
    }
}

// The batch defaults must come before the LV's own values, which may override them, and the sheet
// comes last so that the user sees the result. A refusal by the base class or a cancelled sheet
// ends the start before anything is opened.
bool CGaebExportDriver::Start(const ScanExpStartRec& start) {
    if (!CGenericExportDriver::Start(start)) {
        return false;
    }
    if (IsBatch()) {
        SetBatchDefaults();
    }
    if (start.firstExport) {
        TakeLvInfo();
    }
    // Unlike the other LV values, the currency is taken at every export, not just the first.
    TakeLvCurrency();
    if (!IsBatch() && !EditOptions(start)) {
        return false;
    }
    // ChooseOzMask sets a mask only if it finds a valid one, so a mask from an earlier export has
    // to be cleared first.
    m_options.presetMask.Reset();
    ChooseOzMask();
    return OpenExport();
}

// Sets m_options and the driver's own flags but not m_stored, so the user's stored data kind, text
// version and currency survive a batch run.
void CGaebExportDriver::SetBatchDefaults() {
    m_options.dataKind = GaebPhase::kCallForBids;
    m_options.textVersion = ScanTextVersion::KurzLang;
    m_options.shortTextInLongText = false;
    // A GAEB short text is one line: the rest of a position's text that marks no short text is its long text.
    m_options.maxShortTextLines = 1;
    m_options.maxLinesPerPosition = 0;
    m_options.reduceBlanks = false;
    m_options.lvName.Empty();
    m_options.lvLabel.Empty();
    SetCurrency(Euro());

    m_options.ozFiller = ' ';
    m_options.indexAllowed = true;
    m_options.scannedOzAsForeignOz = false;
    m_options.checkAscending = false;
    m_options.confirmMask = false;
    m_omittedLevelsAllowed = true;
    m_alphanumericOzAllowed = true;
    AllowLongIndex(true, kBatchIndexLength);

    m_options.showProtocol = false;
    m_options.protocolExtension = kProtocolExtension;
}

void CGaebExportDriver::TakeLvInfo() {
    // In a batch run the defaults set just before must stand, so the stored values are not copied
    // over them.
    if (!IsBatch()) {
        m_options.dataKind = m_stored.dataKind;
        m_options.textVersion = m_stored.textVersion;
        SetCurrency(m_stored.currency);
    }
    // Data kind and text version keep their earlier value if the LV lacks the element; name and
    // label below are assigned in any case.
    if (const CScanLvElement* dataKind = GetElement(ScanLvCode::DP)) {
        m_options.dataKind = dataKind->GetInt();
    }
    if (const CScanLvElement* textVersion = GetElement(ScanLvCode::Textfassung)) {
        m_options.textVersion = textVersion->GetTextVersion();
    }
    m_options.lvName = FindElement(ScanLvCode::LVName).GetValue();
    m_options.lvLabel = FindElement(ScanLvCode::LVBez).GetValue();
}

void CGaebExportDriver::TakeLvCurrency() {
    if (const CScanLvElement* currency = GetElement(ScanLvCode::Waehrung)) {
        SetCurrency({currency->GetPart(1), currency->GetPart(2)});
    }
}

void CGaebExportDriver::SetCurrency(const GaebCurrency& currency) {
    m_options.currency = currency.name;
    m_options.currencyLabel = currency.label;
}

// Keeps the three values in step. If long indexes are not allowed, `length` is ignored and the
// index has one character.
void CGaebExportDriver::AllowLongIndex(bool allowed, int length) {
    m_longIndexAllowed = allowed;
    m_options.tolerateLongIndex = allowed;
    m_options.maxIndexLength = allowed ? length : 1;
}

void CGaebExportDriver::ChooseOzMask() {
    chain mask = FindElement(ScanLvCode::OZMaske).GetValue();
    // The check is lenient about long indexes and additional levels; a mask that still fails it
    // leaves the preset empty.
    if (VunCheckGaebOzMaske(mask, {.longMode = true, .allowLongIndex = true, .allowMoreLevels = true})) {
        m_options.presetMask = LvOzMask::FromMaskText(mask);
    }
}

bool CGaebExportDriver::CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) {
    if (!CGenericExportDriver::CheckOzForm(found, form, step)) {
        return false;
    }
    // The widths are set in the first step only; in later steps the base class decides alone.
    if (step == ScanExpOzFormStep::Init) {
        const int places = AllowsLongOz() ? 14 : 9;
        const int groupLevels = AllowsLongOz() ? 5 : 4;
        form.maxWidths[kIndexEntry] = m_options.maxIndexLength;
        form.maxWidths[kPositionEntry] = places;
        // With long OZs, entries 3 to 7 get 13 places and entry 8 gets 14. Otherwise entries 4 to
        // 7 get 8 places and entry 8 gets 9. A group level has one place less, which leaves at
        // least one for the position.
        std::fill_n(form.maxWidths.begin() + (kPositionEntry - groupLevels), groupLevels, places - 1);
        // GAEB 90 numbers a Los in a record of its own, in front of the levels of its OZs.
        if (HasLots() && LvExportTypeFamily(GetExportType()) == LvExportType::Gaeb90) {
            // The entry just above the highest group level: 2 with five levels, 3 with four.
            form.maxWidths[kPositionEntry - groupLevels - 1] = kLosNumberPlaces;
        }
    }
    return true;
}

// The currency list is appended to, so the sheet should arrive with an empty one.
void CGaebExportDriver::FillSheet(GaebSheet& sheet, const ScanExpStartRec& start) const {
    sheet.lvPath = start.lvPath;
    sheet.sourcePath = start.sourcePath;
    sheet.companionPath = start.companionPath;
    sheet.hasPriceColumn = start.hasPriceColumn;
    sheet.file = m_exportPath;
    sheet.dataKind = m_options.dataKind;
    sheet.lvName = m_options.lvName;
    sheet.lvLabel = m_options.lvLabel;
    sheet.textVersion = m_options.textVersion;
    sheet.shortTextLines = std::max(m_options.maxShortTextLines, 1);
    sheet.shortTextInLongText = m_options.shortTextInLongText;

    sheet.currency = GetCurrency();
    // Unused slots and entries lacking a name or a label are not offered.
    std::ranges::copy_if(m_currencies, std::back_inserter(sheet.currencies),
                         [](const GaebCurrency& entry) { return !entry.name.IsEmpty() && !entry.label.IsEmpty(); });
    // Compared by name alone, so a current currency whose name is listed with another label is not
    // added again.
    if (std::ranges::count(sheet.currencies, sheet.currency.name, &GaebCurrency::name) == 0) {
        sheet.currencies.insert(m_traits.appendsOtherCurrency ? sheet.currencies.end() : sheet.currencies.begin(),
                                sheet.currency);
    }

    sheet.indexAllowed = m_options.indexAllowed;
    sheet.fillWithZeros = m_options.ozFiller == '0';
    sheet.scannedOzAsForeignOz = m_options.scannedOzAsForeignOz;
    sheet.omittedLevelsAllowed = m_omittedLevelsAllowed;
    sheet.longIndexAllowed = m_longIndexAllowed;
    sheet.alphanumericOzAllowed = m_alphanumericOzAllowed;
    sheet.reduceBlanks = m_options.reduceBlanks;
    sheet.protocolExtension = m_options.protocolExtension;
    sheet.showProtocol = m_options.showProtocol;
}

// Each of the first three values is compared with the current option, not with the stored one. If
// 1 is stored and the LV sets 2, a sheet returning 2 leaves the stored 1 alone, while a 3 replaces
// both.
void CGaebExportDriver::ApplySheet(const GaebSheet& sheet) {
    m_exportPath = sheet.file;
    if (sheet.dataKind != m_options.dataKind) {
        m_stored.dataKind = m_options.dataKind = sheet.dataKind;
    }
    if (sheet.textVersion != m_options.textVersion) {
        m_stored.textVersion = m_options.textVersion = sheet.textVersion;
    }
    if (sheet.currency != GetCurrency()) {
        m_stored.currency = sheet.currency;
        SetCurrency(sheet.currency);
    }
    m_options.lvName = sheet.lvName;
    m_options.lvLabel = sheet.lvLabel;
    m_options.maxShortTextLines = sheet.shortTextLines;
    m_options.shortTextInLongText = sheet.shortTextInLongText;
    m_options.reduceBlanks = sheet.reduceBlanks;
    m_options.maxLinesPerPosition = 0;

    m_options.indexAllowed = sheet.indexAllowed;
    m_options.ozFiller = sheet.fillWithZeros ? '0' : ' ';
    m_options.scannedOzAsForeignOz = sheet.scannedOzAsForeignOz;
    m_options.checkAscending = true;
    m_options.confirmMask = true;
    m_omittedLevelsAllowed = sheet.omittedLevelsAllowed;
    // The trait wins, so a sheet cannot switch this off for a driver that always allows it.
    m_alphanumericOzAllowed = sheet.alphanumericOzAllowed || m_traits.alwaysAlphanumericOz;
    AllowLongIndex(sheet.longIndexAllowed, m_traits.longIndexLength);

    m_options.protocolExtension = sheet.protocolExtension;
    m_options.showProtocol = sheet.showProtocol;
}
