// The export side of the main program: the drivers, the run and their settings.
#pragma once

#include "export/drivers/export_list.h"
#include "export/run/export_run.h"
#include "workbench/application/scan_exporter.h"

class Exporter final : public ScanExporter {
public:
    explicit Exporter(CScanApp& app);

    // The one that the program has handed to the application.
    static Exporter& Of(const CScanApp& app);

    // The window sets itself here, and null before it goes.
    void SetUi(ExportUi* ui) { m_run.SetUi(ui); }
    CScanExportList& List() { return m_list; }
    ExportRun& Run() { return m_run; }

    // The command "Export". False when no run has begun.
    bool ExportStartWithSelectedDriver();
    // The commands "Drucken..." and "Seitenansicht": the LV as the report of the PDF driver, which is selected.
    bool PrintStart(ScanExpOutput output);

    void LoadSettings() override;
    void SaveSettings() override;
    bool SelectDriver(std::string_view key) override { return m_list.SelectDriver(key); }
    bool IsInstalled(std::string_view key) const override;
    bool ExportToEnd() override;
    bool IsRunning() const override { return m_run.IsActive(); }
    void OnDeleteContents() override;

private:
    chain FallbackKey() const;
    void OnSelection() const;

    CScanApp& m_app;
    ExportRun m_run;
    CScanExportList m_list;
    bool m_defaultWasSelected = false;
};
