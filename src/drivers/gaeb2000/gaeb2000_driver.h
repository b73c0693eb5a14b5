// The export driver for GAEB 2000.
#pragma once

#include "drivers/gaeb/gaeb_driver.h"
#include "drivers/gaeb2000/gaeb2000_sheet.h"

// Adds orders, texts without RTF and the choice between two file extensions.
class CGAEB2000ExportDriver : public CGaebExportDriver {
public:
    CGAEB2000ExportDriver(std::string_view driverKey, GaebSheetEditor<Gaeb2000Sheet> editor);

protected:
    LvExportType GetExportType() const override { return LvExportType::Gaeb2000; }
    void ExchangeSettings(const SettingsExchange& settings) override;
    void SetBatchDefaults() override;
    bool EditOptions(const ScanExpStartRec& start) override;
    LvFilterResult FilterHeader(CVunLvHeader& header) override;

private:
    GaebSheetEditor<Gaeb2000Sheet> m_editor;
    bool m_textWithoutRtf = false;
    bool m_pInExtension = true;
};
