// The export driver of the suite's own LV XML format.
#pragma once

#include "drivers/gaeb/gaeb_sheet.h"
#include "drivers/vunxml/xml_sheet.h"
#include "exportdriver/generic/generic_export_driver.h"

// Keeps one setting, "BlanksReduce"; everything else comes from the LV or the sheet at each export. OZs may have
// letters, omitted levels and an index of up to eight characters.
class CXmlExportDriver : public CGenericExportDriver {
public:
    CXmlExportDriver(std::string_view driverKey, GaebSheetEditor<XmlSheet> editor);

    bool Init(const ScanExpInitRec& init) override;
    void ReadSettings(const std::filesystem::path& ini, std::string_view section) override;
    // A batch run leaves the setting as it was.
    void WriteSettings(const std::filesystem::path& ini, std::string_view section) override;
    bool Start(const ScanExpStartRec& start) override;
    bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) override;

protected:
    LvExportType GetExportType() const override { return m_exportType; }
    bool EditOptions(const ScanExpStartRec& start) override;

private:
    void SetBatchDefaults();
    void TakeLvCurrency();
    void TakeLvInfo();
    void ChooseOzMask();

    GaebSheetEditor<XmlSheet> m_editor;
    LvExportType m_exportType = LvExportType::None;
};
