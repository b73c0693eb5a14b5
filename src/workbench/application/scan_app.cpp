// The start and the exit of the main program.
#include "workbench/application/scan_app.h"

#include "base/messages.h"
#include "base/system/version.h"
#include "platform/os/paths.h"
#include "workbench/application/application_texts.h"
#include "workbench/application/scan_window.h"
#include "workbench/application/settings_upgrade.h"
#include "workbench/dbd/dbd_catalog.h"
#include "workbench/document/file_time.h"
#include "workbench/document/scan_doc.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFiles = "Dateien";

// The folder that the profile names; where it names none, the default is entered.
fs::path ProfileFolder(const CVunApp& app, std::string_view key, const fs::path& defaultFolder) {
    fs::path folder = app.GetProfilePath(kFiles, key);
    if (folder.empty()) {
        folder = defaultFolder;
        app.WriteProfilePath(kFiles, key, folder);
    }
    return folder;
}

}  // namespace

CScanApp::CScanApp(ScanAppParts parts) : CVunApp("VUN-Kavro"), m_parts(std::move(parts)) {
    m_options.recentFileCount = 10;
    m_options.language = true;
}

// Defined here because the header only declares CScanDoc and DbdCatalogBinding, and the unique_ptr
// members need the full types to delete them.
CScanApp::~CScanApp() = default;

std::chrono::year_month_day CScanApp::GetReleaseDate() const {
    using namespace std::chrono;
    const BuildDate date = GetBuildDate();
    return year(date.year) / date.month / date.day;
}

bool CScanApp::InitInstance(const CommandLine& commandLine) {
    // Parsed before the base class starts, as IsFirstStartRun answers from this member.
    m_commandLine = CScanCommandLine::Parse(commandLine);
    if (!CVunApp::InitInstance(commandLine)) {
        return false;
    }
    // GetDbdCatalog dereferences this pointer unchecked, so nothing that runs before this line may
    // call it.
    m_dbdCatalog = std::make_unique<DbdCatalogBinding>(GetUserIni(), m_parts.dbdFolder);
    // A batch run would answer the offers Yes through its log, and one without a window cannot show their dialogs.
    if (m_parts.window && !m_commandLine.batch) {
        OfferDataTakeover(true);
        OfferFileTypeRegistration(false);
    }
    return true;
}

// The help is a folder of pages, one for each topic, installed with the program.
void CScanApp::OnHelpPath(CVunFilePath& path) {
    path = CVunFilePath(path.parent_path() / "help", "index", "html");
}

// The export list must be located before the upgrade, which is handed its path, and the two
// addresses are read after the upgrade, so that changes it makes to them count. m_databaseDir is
// set here for OpenFormatDatabase, which falls back on it.
void CScanApp::OnProgramRelease(const chain& releaseNr) {
    m_exportListPath = GetProfilePath(kFiles, "ExportListe");
    if (m_exportListPath.empty()) {
        m_exportListPath = os::FindIgnoringCase(GetProgramDir() / "Export.lst");
    }
    m_databaseDir = ProfileFolder(*this, "DatenbankVerzeichnis", GetProgramDir() / "Db");
    UpgradeProgramSettings(releaseNr, os::IniFile(GetProfile()), os::IniFile(m_exportListPath));
    CVunApp::OnProgramRelease(releaseNr);
    m_options.webSiteAddress = GetProfileString("Hersteller", "WebSite");
    m_options.supportAddress = GetProfileString("Hersteller", "Support");
}

void CScanApp::OnUserRelease(const chain& releaseNr) {
    const os::IniFile profile(GetProfile());
    // The upgrade comes first, so that the settings are read from the upgraded profile.
    UpgradeUserSettings(releaseNr, profile);
    m_settings = ReadScanSettings(profile, GetProgramDir());
}

void CScanApp::OnWriteUserProfile() {
    WriteScanSettings(os::IniFile(GetProfile()), m_settings);
}

bool CScanApp::InitDocuments() {
    m_options.updateCheck = true;
    if (!OpenFormatDatabase()) {
        return false;
    }
    // Taken before the file is read: if the file changes during the load, CheckUnitsFileChanged
    // finds a different time and loads it again.
    m_unitsFileTime = LastWriteTime(m_settings.unitsFile);
    m_units.SetFile(m_settings.unitsFile);
    m_units.LoadUnits();

    m_document = std::make_unique<CScanDoc>(*this);
    m_document->Format().InitDefaultFormats();
    m_importers.Create(m_parts.importers, GetUserIni());
    if (m_parts.makeExporter) {
        // The document has to exist by now, since the factory may call GetScanDoc. A factory that
        // is set must not return null, as its result is used at once.
        m_exporter = m_parts.makeExporter(*this);
        m_exporter->LoadSettings();
    }
    if (m_parts.window) {
        m_parts.window->OnDocumentCreated(*m_document);
    }
    return true;
}

bool CScanApp::OpenFormatDatabase() {
    // The default is entered in the profile, so from then on the folder no longer follows a change
    // of "DatenbankVerzeichnis".
    const fs::path folder = ProfileFolder(*this, "FormatVerzeichnis", m_databaseDir);
    // Anywhere but in the user's own folder, a missing database more likely means a drive that is not mounted.
    const bool isOwn = HasPerUserProgramDir() && os::IsSameFile(folder, GetProgramDir() / "Db");
    using Database = CKavroDbFormat;
    return m_formatDatabase.OpenIn(folder, isOwn ? Database::WhenMissing::Create : Database::WhenMissing::Ask) ==
           Database::OpenResult::Opened;
}

void CScanApp::ExitInstance() {
    const os::IniBatch batch;
    // The document goes first and the format database last, so the database is still open while
    // the exporter, the document and the importers are released.
    CloseDocument();
    CVunApp::ExitInstance();
    m_importers.Release(GetUserIni());
    m_formatDatabase.Close();
}

void CScanApp::CloseDocument() {
    if (m_exporter) {
        m_exporter->SaveSettings();
    }
    // Both can be missing: InitDocuments may fail before it makes the document, and a run may have
    // no window.
    if (m_document && m_parts.window) {
        m_parts.window->OnDocumentClosing();
    }
    m_exporter.reset();
    m_document.reset();
}

bool CScanApp::NewDocument() {
    if (!m_document->SaveModified()) {
        return false;
    }
    m_document->DeleteContents();
    return true;
}

bool CScanApp::OpenDocumentFile(const fs::path& path) {
    // Taken out before any step can fail, so the chosen type is used up even when saving or
    // opening fails.
    const CScanDocType type = std::exchange(m_docType, {});
    if (!m_document->SaveModified() || !m_document->OpenFile(path, type)) {
        return false;
    }
    if (!m_document->GetPathName().empty()) {
        GetRecentFiles().Add(m_document->GetPathName());
    }
    return true;
}

void CScanApp::SuggestExportDriver(std::string_view key) {
    // A batch run has named its driver.
    if (m_batchMode == BatchMode::Interactive && m_exporter && m_exporter->IsInstalled(key)) {
        m_exporter->SelectDriver(key);
    }
}

void CScanApp::CheckUnitsFileChanged() {
    const auto fileTime = LastWriteTime(m_settings.unitsFile);
    // A missing file leaves the old time in place. Otherwise the new time is stored even if the
    // load below then fails, so a change is tried only once.
    if (!fileTime || std::exchange(m_unitsFileTime, fileTime) == fileTime) {
        return;
    }
    m_units.SetFile(m_settings.unitsFile);
    if (m_units.LoadUnits()) {
        m_document->Format().SetChanged(true);
        m_document->FlagAllLines(true);
        CurrentHost().ShowStatus(VunResChainArgGet(AppMsg::UnitsReloaded, m_settings.unitsFile));
    }
}

bool CScanApp::ReorganiseFormatDatabase() {
    const WaitCursor wait;
    // The commit runs only after a successful reorganisation, and the message appears only after
    // both.
    if (!m_formatDatabase.Reorganise() || !m_formatDatabase.Commit()) {
        return false;
    }
    CurrentHost().ShowStatus(VunResText(AppMsg::DatabaseReorganised));
    return true;
}
