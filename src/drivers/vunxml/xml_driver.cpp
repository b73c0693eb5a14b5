/*
 * Drives an XML export from the settings to the opened file. Init registers the exporter, and each
 * Start then gathers the options in layers: batch defaults, values of the LV, and, outside a batch
 * run, the user's choices in the sheet. Later layers overwrite earlier ones, so their order
 * decides which value wins. All of them work on m_options and m_exportPath, which are settled
 * before OpenExport is called.
 */
#include "drivers/vunxml/xml_driver.h"

#include <algorithm>

#include "base/gaeb90/oz_mask.h"
#include "drivers/gaeb/settings_exchange.h"
#include "drivers/vunxml/xml_exporter.h"
#include "platform/os/ini_file.h"

namespace {

constexpr int kBatchDataKind = 80;
constexpr int kMaxIndexLength = 8;
constexpr int kPositionPlaces = 14;
constexpr int kGroupPlaces = 13;

// The entries of the OZ form: group levels 3 to 7, the position, the index.
constexpr int kFirstGroupEntry = 3;
// The first entry behind the group levels, and so also the exclusive end when their widths are
// filled.
constexpr int kPositionEntry = 8;
constexpr int kIndexEntry = 9;

}  // namespace

// Sets the rules that the sheet does not offer for editing; SetBatchDefaults repeats several of
// them for each batch run.
CXmlExportDriver::CXmlExportDriver(std::string_view driverKey, GaebSheetEditor<XmlSheet> editor)
    : CGenericExportDriver(driverKey), m_editor(std::move(editor)) {
    m_omittedLevelsAllowed = true;
    m_alphanumericOzAllowed = true;
    m_options.tolerateLongIndex = true;
    m_options.maxIndexLength = kMaxIndexLength;
    m_options.ozFiller = ' ';
    m_options.warnAboutLongIndex = false;
    m_options.warnAboutAlphanumericOz = false;
    m_options.confirmMask = false;
    m_options.showProtocol = false;
    m_options.suppressProtocol = true;
    m_options.protocolExtension = "prt";
}

bool CXmlExportDriver::Init(const ScanExpInitRec& init) {
    if (!CGenericExportDriver::Init(init)) {
        return false;
    }
    // The type handed out by the registry is what GetExportType answers from then on; None makes
    // Init fail.
    m_exportType = m_registry.AddExporter(std::make_unique<CVunLvXmlExpDriver>(GetDriverKey()), GetDriverKey());
    // The header and positions of data kinds 93 to 97 get their trade extensions.
    m_registry.acceptOrderData = true;
    return m_exportType != LvExportType::None;
}

void CXmlExportDriver::ReadSettings(const std::filesystem::path& ini, std::string_view section) {
    SettingsExchange(SettingsExchange::Direction::Read, ini, section)
        .Flag("BlanksReduce", m_options.reduceBlanks, false);
}

void CXmlExportDriver::WriteSettings(const std::filesystem::path& ini, std::string_view section) {
    // A batch run has set reduceBlanks to false for itself; writing that would overwrite the
    // user's choice.
    if (!IsBatch()) {
        SettingsExchange(SettingsExchange::Direction::Write, ini, section)
            .Flag("BlanksReduce", m_options.reduceBlanks, false);
    }
}

bool CXmlExportDriver::Start(const ScanExpStartRec& start) {
    if (!CGenericExportDriver::Start(start)) {
        return false;
    }
    if (IsBatch()) {
        // Must precede the reading of the LV: "EUR" stays only where the LV names no currency.
        SetBatchDefaults();
    }
    TakeLvCurrency();
    // Only the first export takes the data kind from the LV, so one chosen in the sheet still
    // stands at the next export outside a batch run.
    if (start.firstExport) {
        TakeLvInfo();
    }
    if (!IsBatch() && !EditOptions(start)) {
        return false;
    }
    ChooseOzMask();
    return OpenExport();
}

void CXmlExportDriver::SetBatchDefaults() {
    m_options.dataKind = kBatchDataKind;
    m_options.textVersion = ScanTextVersion::KurzLang;
    m_options.shortTextInLongText = false;
    m_options.currency = "EUR";
    m_options.currencyLabel = "EURO";
    m_options.lvName.Empty();
    m_options.lvLabel.Empty();
    m_options.maxShortTextLines = 0;
    m_options.maxLinesPerPosition = 0;
    m_options.indexAllowed = true;
    m_options.scannedOzAsForeignOz = false;
    m_omittedLevelsAllowed = true;
    m_options.maxIndexLength = kMaxIndexLength;
    m_options.tolerateLongIndex = true;
    m_options.checkAscending = true;
    m_options.confirmMask = false;
    m_options.presetMask.Reset();
    m_options.reduceBlanks = false;
    m_options.showProtocol = false;
    m_options.protocolExtension = "prt";
}

// Without a currency element both fields keep what they had.
void CXmlExportDriver::TakeLvCurrency() {
    if (const CScanLvElement* currency = GetElement(ScanLvCode::Waehrung)) {
        m_options.currency = currency->GetPart(1);
        m_options.currencyLabel = currency->GetPart(2);
    }
}

void CXmlExportDriver::TakeLvInfo() {
    // An LV without this element leaves the data kind as it is, for instance 80 in a batch run.
    if (const CScanLvElement* dataKind = GetElement(ScanLvCode::DP)) {
        m_options.dataKind = dataKind->GetInt();
    }
    TakeLvCurrency();
    m_options.lvName = FindElement(ScanLvCode::LVName).GetValue();
    m_options.lvLabel = FindElement(ScanLvCode::LVBez).GetValue();
}

void CXmlExportDriver::ChooseOzMask() {
    // Cleared first, so that a mask from an earlier export cannot stay when this LV has none that
    // passes the check.
    m_options.presetMask.Reset();
    chain mask = FindElement(ScanLvCode::OZMaske).GetValue();
    if (VunCheckGaebOzMaske(mask, {.longMode = true, .allowLongIndex = true, .allowMoreLevels = true})) {
        m_options.presetMask = LvOzMask::FromMaskText(mask);
    }
}

// Works on a copy: if the editor returns false, path and options are unchanged. After OK only the
// file, the data kind and the blank reduction come back.
bool CXmlExportDriver::EditOptions(const ScanExpStartRec& start) {
    XmlSheet sheet;
    sheet.lvPath = start.lvPath;
    sheet.sourcePath = start.sourcePath;
    sheet.companionPath = start.companionPath;
    sheet.hasPriceColumn = start.hasPriceColumn;
    sheet.file = m_exportPath;
    sheet.dataKind = m_options.dataKind;
    sheet.reduceBlanks = m_options.reduceBlanks;
    sheet.protocolExtension = m_options.protocolExtension;
    sheet.ProposeFile();
    if (!m_editor(sheet)) {
        return false;
    }
    m_exportPath = sheet.file;
    m_options.dataKind = sheet.dataKind;
    m_options.reduceBlanks = sheet.reduceBlanks;
    return true;
}

// The base class goes first and may refuse; the wider limits are set only in the Init step.
bool CXmlExportDriver::CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) {
    if (!CGenericExportDriver::CheckOzForm(found, form, step)) {
        return false;
    }
    if (step == ScanExpOzFormStep::Init) {
        form.maxWidths[kIndexEntry] = m_options.maxIndexLength;
        form.maxWidths[kPositionEntry] = kPositionPlaces;
        // Fills entries 3 to 7 with 13 places. The end is exclusive, so entry 8 keeps its 14.
        std::fill(form.maxWidths.begin() + kFirstGroupEntry, form.maxWidths.begin() + kPositionEntry, kGroupPlaces);
    }
    return true;
}
