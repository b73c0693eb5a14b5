// The export driver for GAEB DA XML.
#pragma once

#include "drivers/gaeb/gaeb_driver.h"
#include "drivers/gaebxml/gaebxml_sheet.h"

// Adds the choice of the version, and orders, invoices and quantity determinations. OZs may always hold letters.
class CGAEBDAXMLExportDriver : public CGaebExportDriver {
public:
    CGAEBDAXMLExportDriver(std::string_view driverKey, GaebSheetEditor<GaebXmlSheet> editor);

protected:
    LvExportType GetExportType() const override { return FindGaebXmlSheetVersion(m_version).exportType; }
    void ExchangeSettings(const SettingsExchange& settings) override;
    void SetBatchDefaults() override;
    bool EditOptions(const ScanExpStartRec& start) override;

private:
    GaebSheetEditor<GaebXmlSheet> m_editor;
    int m_version = 0;
    bool m_xInExtension = true;  // only kept for the profile: the extension always begins with "x"
};
