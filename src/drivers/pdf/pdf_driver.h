// The PDF export driver: the LV as a report over the print template "Standard-Export.dvl".
#pragma once

#include <memory>

#include "drivers/pdf/pdf_exporter.h"
#include "drivers/pdf/pdf_sheet.h"
#include "exportdriver/generic/generic_export_driver.h"
#include "printing/page_generator.h"

// The template of the export report.
class CVunLvLuLExpDvlFile : public CVunDruckvorlageFile {
public:
    // The constructor passes this to the base class together with the path of the template file.
    static constexpr std::string_view kIdentity = "VunKavroLvExpDruckvorlage";

    explicit CVunLvLuLExpDvlFile(const CVunFilePath& path);

    void DefineFields(CVunLlJob& job) override;
    void DefineVariables(CVunLlJob& job) override;
    std::unique_ptr<CVunDruckvorlageFile> Clone() const override;
};

// Init comes first and registers the exporter. Each Start then builds a new template and printer,
// which End, the destructor or the next SetupPrint releases, so one driver can run several exports
// in turn.
class CLuLExportDriver : public CGenericExportDriver {
public:
    static constexpr int kProgramVersion = 720;

    CLuLExportDriver(std::string_view driverKey, PdfSheetEditor editor);
    ~CLuLExportDriver() override;

    bool Init(const ScanExpInitRec& init) override;
    void ReadSettings(const std::filesystem::path& ini, std::string_view section) override;
    void WriteSettings(const std::filesystem::path& ini, std::string_view section) override;
    bool Start(const ScanExpStartRec& start) override;
    bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) override;
    bool End(bool aborted) override;

protected:
    LvExportType GetExportType() const override { return m_exporterId; }
    bool EditOptions(const ScanExpStartRec& start) override;
    bool OutLvHead(const ScanExpPosRec& record) override;
    void ReportExporterFailure() const override;

private:
    bool SetupPrint();
    void ReleasePrint();

    // Called by EditOptions only, so neither a batch run nor a print or preview uses it.
    PdfSheetEditor m_editor;
    std::filesystem::path m_supplementDir;
    // None until Init has registered the exporter.
    LvExportType m_exporterId = LvExportType::None;
    // Declared before m_printer, which is built on it: members are destroyed in reverse order, so
    // the template outlives the printer.
    std::unique_ptr<CVunLvLuLExpDvlFile> m_template;
    std::unique_ptr<CVunLlSeitenDruck> m_printer;
    bool m_showResult = false;
    // Start sets this before SetupPrint, which chooses the print options by it.
    ScanExpOutput m_output = ScanExpOutput::File;
    std::filesystem::path m_printFile;  // what the registry writes while the report is printed
};
