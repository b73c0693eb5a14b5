/*
 * Drives the export of an LV as a report over a print template, to a PDF file, a printer or a
 * preview. Start sets the options, asks the user where needed, sets up the print job and only then
 * opens the export. The exporter gets the job through the file info, so the job has to live until
 * the base class has finished in End. For a printer or a preview the registry writes to a
 * temporary file, while the report keeps the path that the print options were given.
 */
#include "drivers/pdf/pdf_driver.h"

#include <algorithm>
#include <vector>

#include "base/gaeb90/oz_mask.h"
#include "base/messages.h"
#include "base/texts/common_texts.h"
#include "drivers/pdf/pdf_texts.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/os/temporary.h"

namespace {

// The entries of the OZ form.
constexpr int kFirstGroupEntry = 3;
// The group entries are 3 to 7; this index is also the exclusive end of their range in
// CheckOzForm.
constexpr int kPositionEntry = 8;
constexpr int kIndexEntry = 9;
constexpr int kIndexLength = 8;

// Both ends belong to the range: 18400 to 18442 without 18404 gives 42 ids. If `first` lies above
// `last`, the list is empty.
std::vector<TextId> Range(unsigned first, unsigned last, std::initializer_list<unsigned> without = {}) {
    std::vector<TextId> ids;
    for (unsigned id = first; id <= last; ++id) {
        if (std::ranges::find(without, id) == without.end()) {
            ids.push_back(TextId{id});
        }
    }
    return ids;
}

// The result has 42 + 14 + 14 = 70 ids. The template declares them both as variables and as
// fields, since the exporter's Variable() sets a value in both roles.
std::vector<TextId> ProjectValues() {
    std::vector<TextId> ids = Range(18400, 18442, {18404});
    std::ranges::copy(Range(18451, 18464), std::back_inserter(ids));
    std::ranges::copy(Range(18501, 18514), std::back_inserter(ids));
    return ids;
}

}  // namespace

CVunLvLuLExpDvlFile::CVunLvLuLExpDvlFile(const CVunFilePath& path) : CVunDruckvorlageFile(path, kIdentity) {
    m_kind = "DVL";
    m_program = "VUN-Kavro";
    m_area = "VunLvLuLExport";
}

void CVunLvLuLExpDvlFile::DefineVariables(CVunLlJob& job) {
    const std::vector<TextId> project = ProjectValues();
    job.DefineVariableList(project);
    job.DefineVariable(PdfValue::PageNumber);
    CVunDruckvorlageFile::DefineVariables(job);
}

void CVunLvLuLExpDvlFile::DefineFields(CVunLlJob& job) {
    std::vector<TextId> ids = ProjectValues();
    for (const unsigned kind :
         {18300u, 18301u, 18302u, 18303u, 18304u, 18305u, 18306u, 18307u, 18311u, 18312u, 18313u}) {
        ids.push_back(TextId{kind});
    }
    // The blocks follow what the exporter fills: 18000 for groups, 18050 for positions, 18100 for
    // remarks, 18150 for notes, 18200 for execution descriptions and 18250 for sub-descriptions. A
    // number added there within a new range has to be declared here too.
    std::ranges::copy(Range(18000, 18016), std::back_inserter(ids));
    std::ranges::copy(Range(18050, 18092), std::back_inserter(ids));
    std::ranges::copy(Range(18100, 18103), std::back_inserter(ids));
    std::ranges::copy(Range(18150, 18154), std::back_inserter(ids));
    std::ranges::copy(Range(18200, 18207), std::back_inserter(ids));
    std::ranges::copy(Range(18250, 18258), std::back_inserter(ids));
    job.DefineFieldList(ids);
    job.DefineField(PdfValue::PageNumber);
    CVunDruckvorlageFile::DefineFields(job);
}

std::unique_ptr<CVunDruckvorlageFile> CVunLvLuLExpDvlFile::Clone() const {
    return std::make_unique<CVunLvLuLExpDvlFile>(*this);
}

CLuLExportDriver::CLuLExportDriver(std::string_view driverKey, PdfSheetEditor editor)
    : CGenericExportDriver(driverKey), m_editor(std::move(editor)) {
    // Start repeats some of these settings for each run. The alphanumeric OZ, suppressProtocol,
    // ozFiller and the two warnings are set only here.
    m_omittedLevelsAllowed = true;
    m_alphanumericOzAllowed = true;
    m_options.tolerateLongIndex = true;
    m_options.suppressProtocol = true;
    m_options.maxIndexLength = kIndexLength;
    m_options.ozFiller = ' ';
    m_options.warnAboutLongIndex = false;
    m_options.warnAboutAlphanumericOz = false;
    m_options.confirmMask = false;
    m_options.showProtocol = false;
}

CLuLExportDriver::~CLuLExportDriver() {
    ReleasePrint();
}

bool CLuLExportDriver::Init(const ScanExpInitRec& init) {
    m_supplementDir = init.supplementDir;
    if (!CGenericExportDriver::Init(init)) {
        return false;
    }
    // The exporter is registered only after the base class has succeeded. The id it gets is what
    // GetExportType returns from then on; None means that the registration failed, and Init fails
    // with it.
    m_exporterId =
        m_registry.AddExporter(std::make_unique<CVunLvLuLExpDriver>(std::string(init.driverKey)), init.driverKey);
    m_registry.acceptOrderData = true;
    return m_exporterId != LvExportType::None;
}

void CLuLExportDriver::ReadSettings(const std::filesystem::path& ini, std::string_view section) {
    m_options.reduceBlanks = os::IniFile(ini).GetInt(section, "BlanksReduce", 0) != 0;
}

void CLuLExportDriver::WriteSettings(const std::filesystem::path& ini, std::string_view section) {
    // Start forces reduceBlanks to false in a batch run, so saving it then would overwrite the
    // user's own choice.
    if (!IsBatch()) {
        os::IniFile(ini).Set(section, "BlanksReduce", m_options.reduceBlanks ? "1" : "0");
    }
}

// The order matters: options first, then the user's choices, then the print job, which reads the
// export path, and last the opening of the export. A false from any of these ends the start.
bool CLuLExportDriver::Start(const ScanExpStartRec& start) {
    if (!CGenericExportDriver::Start(start)) {
        return false;
    }
    m_showResult = true;
    m_omittedLevelsAllowed = true;
    m_options.tolerateLongIndex = true;
    m_options.maxIndexLength = kIndexLength;
    m_options.confirmMask = false;
    m_options.showProtocol = false;
    m_options.dataKind = 80;
    m_options.textVersion = ScanTextVersion::KurzLang;
    m_options.shortTextInLongText = false;
    m_options.maxShortTextLines = 0;
    m_options.maxLinesPerPosition = 0;
    m_options.indexAllowed = true;
    m_options.scannedOzAsForeignOz = false;
    m_options.checkAscending = false;
    m_options.currency = "EUR";
    m_options.currencyLabel = "EURO";
    m_options.presetMask.Reset();
    m_options.protocolExtension = "prt";
    if (IsBatch()) {
        m_options.lvName.Empty();
        m_options.lvLabel.Empty();
        m_options.reduceBlanks = false;
        m_showResult = false;
    }
    // Without a currency element the EUR and EURO set above remain.
    const auto takeCurrency = [this] {
        if (const CScanLvElement* currency = GetElement(ScanLvCode::Waehrung)) {
            m_options.currency = currency->GetPart(1);
            m_options.currencyLabel = currency->GetPart(2);
        }
    };
    takeCurrency();
    if (start.firstExport) {
        if (const CScanLvElement* dataKind = GetElement(ScanLvCode::DP)) {
            m_options.dataKind = dataKind->GetInt();
        }
        takeCurrency();
        m_options.lvName = FindElement(ScanLvCode::LVName).GetValue();
        m_options.lvLabel = FindElement(ScanLvCode::LVBez).GetValue();
    }
    // A print asks for its printer in the print options dialog, and a preview for nothing: neither has a file of
    // its own to ask for.
    m_output = IsBatch() ? ScanExpOutput::File : start.output;
    // Only a file export outside a batch run shows the option sheet; cancelling it ends the start
    // before any print job exists.
    if (m_output == ScanExpOutput::File && !IsBatch() && !EditOptions(start)) {
        return false;
    }
    // Read after EditOptions, so it holds the file that the user chose. A print or a preview
    // changes m_exportPath below, and each way out from there restores it from this copy.
    std::filesystem::path exportPath = m_exportPath;
    if (m_output != ScanExpOutput::File) {
        // The print options dialog offers the file that the export would write.
        PdfSheet proposal{.lvPath = start.lvPath, .file = m_exportPath};
        proposal.ProposeFile();
        m_exportPath = proposal.file;
    }
    // A mask that is empty or fails the check is passed over, and the preset stays as reset above.
    chain mask = FindElement(ScanLvCode::OZMaske).GetValue();
    if (!mask.IsEmpty() &&
        VunCheckGaebOzMaske(mask, {.longMode = true, .allowLongIndex = true, .allowMoreLevels = true})) {
        m_options.presetMask = LvOzMask::FromMaskText(mask);
    }
    // SetupPrint hands m_exportPath to the print options, so it must run after the proposal is in
    // place and before the temporary path replaces it.
    if (!SetupPrint()) {
        m_exportPath = exportPath;
        return false;
    }
    if (m_output == ScanExpOutput::File) {
        return OpenExport();
    }
    // The registry still writes into a file of its own, which End removes; the report goes where the user chose,
    // and the export file that the document proposes stays as it was.
    m_printFile = os::CreateTemporary(os::TempFolder(), "LV-Druck-", ".pdf");
    m_exportPath = m_printFile;
    // An empty path means that no temporary file could be created: the export is then not opened,
    // and End has nothing to remove. The document's path is restored either way.
    const bool opened = !m_printFile.empty() && OpenExport();
    m_exportPath = exportPath;
    return opened;
}

// "Stand" is the LV's date. Where the LV has none the export fills in today's, which would date the report by its
// print: it gets the date that the LV's file was written, where the file says, else none.
bool CLuLExportDriver::OutLvHead(const ScanExpPosRec& record) {
    // The base class goes first, so that the date set below is the one that stays in the header.
    const bool begun = CGenericExportDriver::OutLvHead(record);
    if (!FindElement(ScanLvCode::LVDatum).HasDate()) {
        m_header.lvDate = m_mainHeader != nullptr ? m_mainHeader->source.created : LvDateTime();
    }
    return begun;
}

// A print or a preview writes no export file of its own: its run has named what stopped it, and an error of the
// export is shown alone.
void CLuLExportDriver::ReportExporterFailure() const {
    if (m_output == ScanExpOutput::File) {
        CGenericExportDriver::ReportExporterFailure();
    } else if (const LvMessage* reason = FailureReason(); reason != nullptr) {
        VunMsgError(Msg::Verbatim, reason->text);
    }
}

// The editor works on a copy of the values. If it returns false, the export path and reduceBlanks
// stay as they were.
bool CLuLExportDriver::EditOptions(const ScanExpStartRec& start) {
    PdfSheet sheet{.caption = "Export " + GetDriverKey().Str(),
                   .lvPath = start.lvPath,
                   .sourcePath = start.sourcePath,
                   .companionPath = start.companionPath,
                   .file = m_exportPath,
                   .reduceBlanks = m_options.reduceBlanks};
    sheet.ProposeFile();
    if (!m_editor(sheet)) {
        return false;
    }
    m_exportPath = sheet.file;
    m_options.reduceBlanks = sheet.reduceBlanks;
    return true;
}

// A job left from an earlier call is released first, so this can be called repeatedly. A job that
// is not in order or a cancelled dialog releases everything again, and the file info gets its
// pointer only at the end, never to a job that failed here.
bool CLuLExportDriver::SetupPrint() {
    ReleasePrint();
    m_template =
        std::make_unique<CVunLvLuLExpDvlFile>(CVunFilePath(m_supplementDir / "Druckvorlagen" / "Standard-Export.dvl"));
    m_printer = std::make_unique<CVunLlSeitenDruck>(*m_template, StorageMode::Read, kProgramVersion);
    if (!m_printer->GetJob().IsOk()) {
        ReleasePrint();
        return false;
    }
    m_printer->SetPrintOptions({.output = m_output == ScanExpOutput::File ? PdfOutput() : PrinterOutput(),
                                .path = m_exportPath,
                                .showResult = m_showResult,
                                .preview = m_output == ScanExpOutput::Preview},
                               m_output == ScanExpOutput::Printer);
    if (!m_printer->OptionsDialog()) {
        ReleasePrint();
        return false;
    }
    m_fileInfo.printJob = m_printer.get();
    return true;
}

// The order is needed: the file info holds a bare pointer to the printer, and the printer was
// built on the template. Calling this with nothing set up does no harm.
void CLuLExportDriver::ReleasePrint() {
    m_fileInfo.printJob = nullptr;
    m_printer.reset();
    m_template.reset();
}

bool CLuLExportDriver::CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) {
    if (!CGenericExportDriver::CheckOzForm(found, form, step)) {
        return false;
    }
    // The widths replace what the base class has set: 13 for the entries 3 to 7, 14 for the
    // position and 8 for the index. The other entries and the other steps are left alone.
    if (step == ScanExpOzFormStep::Init) {
        std::fill(form.maxWidths.begin() + kFirstGroupEntry, form.maxWidths.begin() + kPositionEntry, 13);
        form.maxWidths[kPositionEntry] = 14;
        form.maxWidths[kIndexEntry] = kIndexLength;
    }
    return true;
}

bool CLuLExportDriver::End(bool aborted) {
    // The base class ends first, while the print job still exists, because closing the exporter
    // uses it.
    const bool result = CGenericExportDriver::End(aborted);
    ReleasePrint();
    if (!m_printFile.empty()) {
        std::error_code error;
        // With the error code a file that cannot be removed raises no exception, and the result of
        // the export stands. Clearing the path keeps a second End from removing it again.
        std::filesystem::remove(m_printFile, error);
        m_printFile.clear();
    }
    return result;
}
