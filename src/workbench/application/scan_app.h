// The application object of the main program: start-up, command line, batch mode and exit.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "formatdb/format_db.h"
#include "framework/app/app.h"
#include "workbench/application/command_line.h"
#include "workbench/application/scan_exporter.h"
#include "workbench/document/doc_type.h"
#include "workbench/document/scan_importer.h"
#include "workbench/settings/scan_settings.h"
#include "workbench/units/unit_list.h"

class CScanApp;
class CScanDoc;
class DbdCatalogBinding;
class ScanWindow;

// A batch run without a window is always Logged: without a log file its lines go to standard error.
enum class BatchMode { Interactive = 0, Batch = 1, Logged = 2 };

// What the program hands to the workbench. Any of it may be missing.
struct ScanAppParts {
    ScanImporterFactories importers;
    // Called once the profiles are read and the document exists.
    std::function<std::unique_ptr<ScanExporter>(CScanApp&)> makeExporter;
    // Calls back with each line of an RTF text, a form feed at the end of a page, until the callback answers false.
    std::function<void(std::string_view rtf, const std::function<bool(std::string_view line)>&)> readRtf;
    ScanWindow* window = nullptr;
    // Where "VunDbd.ini" names the DBD catalogue component; the program's folder when empty.
    std::filesystem::path dbdFolder;
};

class CScanApp : public CVunApp {
public:
    explicit CScanApp(ScanAppParts parts = {});
    ~CScanApp() override;

    // A whole run without a window, batch or first start, from InitInstance to ExitInstance. Returns the exit status.
    int RunUnattended(const CommandLine& commandLine);

    // False after a first-start run too. When it leaves batch mode on, the caller starts the export.
    bool InitInstance(const CommandLine& commandLine) override;
    void ExitInstance() override;
    std::chrono::year_month_day GetReleaseDate() const override;

    // From the start of the documents to the exit.
    CScanDoc& GetScanDoc() const { return *m_document; }
    const ScanImporters& Importers() const { return m_importers; }
    ScanExporter* Exporter() const { return m_exporter.get(); }  // may be null
    const ScanAppParts& Parts() const { return m_parts; }

    CKavroDbFormat& FormatDatabase() { return m_formatDatabase; }
    UnitList& Units() { return m_units; }
    ScanSettings& Settings() { return m_settings; }
    // "ExportListe" of the program profile, or else Export.lst in the supplement folder.
    const std::filesystem::path& GetExportListPath() const { return m_exportListPath; }

    BatchMode GetBatchMode() const { return m_batchMode; }
    // Whether the command line asked for a batch run, also once the run has been handed over to the user.
    bool IsBatchCall() const { return m_commandLine.batch; }
    // Hands a batch run over to the user. Without a window that is its end, as a failure.
    void ResetBatchMode();

    // These two offer to save changes first.
    bool NewDocument();
    bool OpenDocumentFile(const std::filesystem::path& path);
    // The type chosen here holds for the next OpenDocumentFile only.
    CScanDocType& DocType() { return m_docType; }

    // After an import: makes the export driver with this key the selected one, where there is such a driver.
    void SuggestExportDriver(std::string_view key);
    // Reads the units again and recognises the lines anew, when the file has changed since it was last read.
    void CheckUnitsFileChanged();
    bool ReorganiseFormatDatabase();

    // From the start to the exit.
    DbdCatalogBinding& GetDbdCatalog() const { return *m_dbdCatalog; }

    // At the start only where the program profile has no mark and an older installation is found. True when the
    // data was taken over.
    bool OfferDataTakeover(bool atStart);
    // The folder of the older scanning product, as its open command names it; empty when there is none.
    std::filesystem::path FindOlderInstallation() const;
    // Registers the file types that no other program holds; after a start with a window it asks once, when others
    // hold some, whether to take them over.
    void OfferFileTypeRegistration(bool firstStart);

protected:
    void OnStart(const CommandLine& commandLine) override;
    bool IsFirstStartRun() const override { return m_commandLine.IsFirstStart(); }
    void OnHelpPath(CVunFilePath& path) override;
    bool InitApplication() override;
    void OnProgramRelease(const chain& releaseNr) override;
    void OnUserRelease(const chain& releaseNr) override;
    bool InitDocuments() override;
    void OnStarted(const CommandLine& commandLine) override;
    void OnWriteUserProfile() override;

private:
    bool OpenCommandLineFile();
    bool OpenFormatDatabase();
    bool SetupDataDirectories();
    void CloseDocument();

    ScanAppParts m_parts;
    CScanCommandLine m_commandLine;
    BatchMode m_batchMode = BatchMode::Interactive;
    bool m_firstStartSucceeded = false;

    std::filesystem::path m_exportListPath;
    std::filesystem::path m_databaseDir;
    ScanSettings m_settings;
    UnitList m_units;
    std::optional<std::filesystem::file_time_type> m_unitsFileTime;
    CKavroDbFormat m_formatDatabase;

    CScanDocType m_docType;
    ScanImporters m_importers;
    std::unique_ptr<CScanDoc> m_document;
    std::unique_ptr<ScanExporter> m_exporter;
    std::unique_ptr<DbdCatalogBinding> m_dbdCatalog;
};
