/*
 * Runs an export to ÖNORM A2063 in one of two editions, 256 or 512, each with its own exporter
 * registered by Init. Start gathers the options in a fixed order: batch defaults, then values of
 * the LV, then the option sheet, then the OZ mask, and opens the export last, so a later source
 * overrides an earlier one. m_edition and m_lvKind carry the choices onward: the first selects the
 * exporter, the second goes into the file info with the LV head. The OZ methods keep group levels
 * and positions at two characters while leaving an index as scanned.
 */
#include "drivers/onormxml/onormxml_driver.h"

#include <algorithm>

#include "base/files/profile.h"
#include "base/gaeb90/oz_mask.h"
#include "base/messages.h"
#include "drivers/onormxml/driver_texts.h"
#include "drivers/onormxml/onormxml_exporter.h"
#include "platform/os/ini_file.h"
#include "platform/os/trim.h"

namespace {

constexpr std::string_view kProtocolExtension = "prt";

// The entries of the OZ form: 9 the index, 8 the position, the group levels before them.
constexpr int kIndexEntry = 9;
// CheckOzForm also uses this as the end of the group entries: with at most four levels they are
// entries 4 to 7.
constexpr int kPositionEntry = 8;
constexpr int kMostGroupLevels = 4;

}  // namespace

CONRMXMLExportDriver::CONRMXMLExportDriver(std::string_view driverKey, OnrmXmlSheetEditor editor)
    : CGenericExportDriver(driverKey), m_editor(std::move(editor)) {
    m_options.tolerateLongIndex = true;
    m_options.maxIndexLength = 2;
    m_options.maxShortTextLines = 1;
    // Fills short OZ levels, so "1" becomes "01". BuildOz has to take this filler out of an index
    // again.
    m_options.ozFiller = '0';
    m_options.warnAboutLongIndex = false;
    m_options.warnAboutAlphanumericOz = false;
    m_alphanumericOzAllowed = true;
    m_omittedLevelsAllowed = false;
    // An Angebots-LV of the standard is the whole LV.
    m_registry.bidWithTexts = true;
}

bool CONRMXMLExportDriver::Init(const ScanExpInitRec& init) {
    if (!CGenericExportDriver::Init(init)) {
        return false;
    }
    const chain& key = init.driverKey;
    m_type2009 = m_registry.AddExporter(std::make_unique<CVunLvOnrmXmlExpDriver>(key, 256), key);
    m_type2015 = m_registry.AddExporter(std::make_unique<CVunLvOnrmXmlExpDriver>(key, 512), key);
    // One registered edition is enough; Init fails only when both registrations gave None.
    return m_type2009 != LvExportType::None || m_type2015 != LvExportType::None;
}

void CONRMXMLExportDriver::ReadSettings(const std::filesystem::path& ini, std::string_view section) {
    const os::IniBatch batch;
    m_options.reduceBlanks = VunProfileGetInt(section, "BlanksReduce", 0, ini) != 0;
    m_options.protocolExtension = VunProfileGetString(section, "ProtokollNamenErweiterung", kProtocolExtension, ini);
    m_options.showProtocol = VunProfileGetInt(section, "ProtokollEinsehen", 1, ini) != 0;
    // Only 256 selects the older edition. A missing entry or another number, such as 300, becomes
    // 512, so m_edition holds one of the two values GetExportType tells apart.
    m_edition = VunProfileGetInt(section, "SchemaVersion", 512, ini) == 256 ? 256 : 512;
}

// A batch run writes nothing, because SetBatchDefaults has replaced the user's settings and saving
// them would overwrite the user's choices in the ini file.
void CONRMXMLExportDriver::WriteSettings(const std::filesystem::path& ini, std::string_view section) {
    if (IsBatch()) {
        return;
    }
    const os::IniBatch batch;
    VunProfilePutString(section, "BlanksReduce", m_options.reduceBlanks ? "1" : "0", ini);
    VunProfilePutString(section, "ProtokollNamenErweiterung", m_options.protocolExtension, ini);
    VunProfilePutString(section, "ProtokollEinsehen", m_options.showProtocol ? "1" : "0", ini);
    VunProfilePutString(section, "SchemaVersion", chain(m_edition), ini);
}

// Phase 84 gives kind 4. A phase outside the table, such as 86, gives 7 and not 0, because 0 in
// m_lvKind means that no kind was chosen and would lead to the fallback 3.
int CONRMXMLExportDriver::LvKindOfPhase(int phase) {
    static constexpr std::pair<int, int> kKinds[] = {{81, 1}, {82, 2}, {83, 3}, {84, 4}, {85, 5}, {88, 9}};
    const auto* found = std::ranges::find(kKinds, phase, &std::pair<int, int>::first);
    return found == std::end(kKinds) ? 7 : found->second;
}

// Makes a batch independent of the ini file: the edition, the blanks and the protocol settings
// read by ReadSettings are all overwritten. Start calls this before it reads the LV, so currency,
// phase and names found there still replace these values.
void CONRMXMLExportDriver::SetBatchDefaults() {
    m_options.dataKind = 83;
    m_options.textVersion = ScanTextVersion::KurzLang;
    m_options.shortTextInLongText = false;
    m_options.currency = "EUR";
    m_options.currencyLabel = "EURO";
    m_options.lvName.Empty();
    m_options.lvLabel.Empty();
    m_options.maxShortTextLines = 1;
    m_options.maxLinesPerPosition = 0;
    m_options.indexAllowed = true;
    m_options.scannedOzAsForeignOz = false;
    m_omittedLevelsAllowed = false;
    m_options.maxIndexLength = 2;
    m_options.tolerateLongIndex = true;
    m_options.checkAscending = true;
    m_options.confirmMask = false;
    m_options.presetMask.Reset();
    m_options.reduceBlanks = false;
    m_options.showProtocol = false;
    m_options.protocolExtension = kProtocolExtension;
    m_edition = 512;
}

bool CONRMXMLExportDriver::Start(const ScanExpStartRec& start) {
    if (!CGenericExportDriver::Start(start)) {
        return false;
    }
    if (IsBatch()) {
        SetBatchDefaults();
    }
    // Without a currency element both fields keep what they had, in a batch EUR and EURO.
    const auto takeCurrency = [&] {
        if (const CScanLvElement* currency = GetElement(ScanLvCode::Waehrung)) {
            m_options.currency = currency->GetPart(1);
            m_options.currencyLabel = currency->GetPart(2);
        }
    };
    takeCurrency();
    // Only the first export reads these values from the LV. A later one keeps what the user
    // entered in the sheet before.
    if (start.firstExport) {
        if (const CScanLvElement* phase = GetElement(ScanLvCode::DP)) {
            m_options.dataKind = phase->GetInt();
            m_lvKind = LvKindOfPhase(m_options.dataKind);
        }
        takeCurrency();
        m_options.lvName = FindElement(ScanLvCode::LVName).GetValue();
        m_options.lvLabel = FindElement(ScanLvCode::LVBez).GetValue();
        m_options.projectName = FindElement(ScanLvCode::ProjektName).GetValue();
        m_options.clientDpNo = FindElement(ScanLvCode::AGDVNr).GetValue();
    }
    if (!IsBatch() && !EditOptions(start)) {
        return false;
    }
    // Cleared first so that a mask from an earlier start cannot remain when this LV has none or
    // its mask fails the check. This also runs in a batch, after the defaults have cleared the
    // mask.
    m_options.presetMask.Reset();
    chain mask = FindElement(ScanLvCode::OZMaske).GetValue();
    if (VunCheckGaebOzMaske(mask, {.longMode = true, .allowLongIndex = true, .allowMoreLevels = true})) {
        m_options.presetMask = LvOzMask::FromMaskText(mask);
    }
    return OpenExport();
}

// Works on a copy: the driver's fields go into the sheet and come back only after the editor
// returns true, so cancelling leaves path, edition and options as they were. An empty editor
// counts as cancelling, and Start then fails.
bool CONRMXMLExportDriver::EditOptions(const ScanExpStartRec& start) {
    OnrmXmlSheet sheet;
    sheet.lvPath = start.lvPath;
    sheet.sourcePath = start.sourcePath;
    sheet.companionPath = start.companionPath;
    sheet.file = m_exportPath;
    sheet.edition = m_edition;
    // What the export takes when nothing chose a kind, and the currency of Austria.
    sheet.lvKind = m_lvKind > 0 ? m_lvKind : 3;
    sheet.lvCode = m_options.clientDpNo;
    sheet.project = m_options.projectName;
    sheet.lvLabel = m_options.lvLabel;
    sheet.currency = m_options.currency.IsEmpty() ? chain("EUR") : m_options.currency;
    sheet.reduceBlanks = m_options.reduceBlanks;
    sheet.protocolExtension = m_options.protocolExtension;
    sheet.showProtocol = m_options.showProtocol;
    sheet.ProposeFile();
    if (!m_editor || !m_editor(sheet)) {
        return false;
    }
    m_exportPath = sheet.file;
    m_edition = sheet.edition;
    m_lvKind = sheet.lvKind;
    m_options.clientDpNo = sheet.lvCode;
    m_options.projectName = sheet.project;
    m_options.lvLabel = sheet.lvLabel;
    // The label follows the currency only when that changed: EUR keeps its label EURO, while a
    // change to CHF sets both to CHF. An empty currency was shown as EUR, so it differs here and
    // both become EUR.
    if (sheet.currency != m_options.currency) {
        m_options.currency = sheet.currency;
        m_options.currencyLabel = sheet.currency;
    }
    m_options.reduceBlanks = sheet.reduceBlanks;
    m_options.showProtocol = sheet.showProtocol;
    m_options.protocolExtension = sheet.protocolExtension;
    m_options.checkAscending = true;
    m_options.confirmMask = true;
    return true;
}

// Acts on two steps: Init sets the limits offered, Adopt checks the widths chosen. Other steps
// pass with the base class's answer.
bool CONRMXMLExportDriver::CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) {
    if (!CGenericExportDriver::CheckOzForm(found, form, step)) {
        return false;
    }
    if (step == ScanExpOzFormStep::Init) {
        form.maxWidths[kIndexEntry] = 2;
        form.maxWidths[kPositionEntry] = 2;
        std::fill_n(form.maxWidths.begin() + kPositionEntry - kMostGroupLevels, kMostGroupLevels, 2);
    } else if (step == ScanExpOzFormStep::Adopt) {
        // Counts the used entries before the position; a width of 0 is an unused level. Widths 2,
        // 2 and a position of 2 pass, a single group fails on the count, and a group of 3 on its
        // width. Only the first problem is reported.
        const auto groups = std::count_if(form.widths.begin(), form.widths.begin() + kPositionEntry,
                                          [](int width) { return width > 0; });
        TextId problem{};
        if (groups < 2 || groups > kMostGroupLevels) {
            problem = OnrmXmlDriverMsg::GroupLevels;
        } else if (std::any_of(form.widths.begin(), form.widths.begin() + kPositionEntry,
                               [](int width) { return width > 0 && width != 2; })) {
            problem = OnrmXmlDriverMsg::GroupWidth;
        } else if (form.widths[kPositionEntry] != 2) {
            problem = OnrmXmlDriverMsg::PositionWidth;
        }
        if (problem != TextId{}) {
            VunMsgOk(problem);
            return false;
        }
    }
    return true;
}

bool CONRMXMLExportDriver::OutLvHead(const ScanExpPosRec& record) {
    if (!CGenericExportDriver::OutLvHead(record)) {
        return false;
    }
    // The same fallback as in the sheet, needed for a batch whose LV names no phase.
    m_fileInfo.lvKind = m_lvKind > 0 ? m_lvKind : 3;
    return true;
}

// An index is taken as it was scanned: "A" stays "A".
void CONRMXMLExportDriver::OzPartHook(int level, std::string_view part, chain& formatted) const {
    // The level counts skipped levels too, so they are subtracted first. With three group levels
    // and none skipped, the position is level 4 and only level 5 and deeper are trimmed; other
    // parts stay as already formatted.
    if (level - GetLevelsSkipped() > GetExportLayout().GroupLevels() + 1) {
        formatted = chain(Trimmed(part));
    }
}

// The filler of the levels would make the index "A" into "A0".
LvOzValue CONRMXMLExportDriver::BuildOz(const ScanExpPosRec& record, int levels, bool withForeignOz) const {
    LvOzValue oz = CGenericExportDriver::BuildOz(record, levels, withForeignOz);
    if (oz.kind == LvOzValue::Kind::BelowPosition) {
        const chain index = oz.GetLevelText(oz.levels);
        // A final 0 may be filler or a scanned digit, and the finished text cannot tell which. The
        // OZ is therefore formatted again from the scanned parts with a blank as filler, and its
        // last two characters replace the index: "A0" from a scanned "A" gets a blank for the 0.
        if (index.Len() == 2 && index.Right() == '0') {
            const chain blankFilled = FormatOz(record.parts, levels, '\0', ' ');
            oz.SetLevelText(oz.levels, blankFilled.Right(2));
        }
    }
    return oz;
}
