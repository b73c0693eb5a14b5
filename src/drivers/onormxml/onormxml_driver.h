// The export driver for ÖNORM A2063.
#pragma once

#include <functional>

#include "drivers/onormxml/onormxml_sheet.h"
#include "exportdriver/generic/generic_export_driver.h"

// Shows the option sheet; false when the user cancels.
using OnrmXmlSheetEditor = std::function<bool(OnrmXmlSheet&)>;

// The OZ has two to four group levels and a position of two characters each, and an index of one or two. The LV
// kind comes from the option sheet or from the exchange phase of the LV, else it is a call for bids.
class CONRMXMLExportDriver final : public CGenericExportDriver {
public:
    CONRMXMLExportDriver(std::string_view driverKey, OnrmXmlSheetEditor editor);

    bool Init(const ScanExpInitRec& init) override;
    void ReadSettings(const std::filesystem::path& ini, std::string_view section) override;
    void WriteSettings(const std::filesystem::path& ini, std::string_view section) override;
    bool Start(const ScanExpStartRec& start) override;
    bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) override;

    // The LV kind of an exchange phase.
    static int LvKindOfPhase(int phase);

protected:
    LvExportType GetExportType() const override { return m_edition == 256 ? m_type2009 : m_type2015; }
    bool EditOptions(const ScanExpStartRec& start) override;
    bool OutLvHead(const ScanExpPosRec& record) override;
    void OzPartHook(int level, std::string_view part, chain& formatted) const override;
    LvOzValue BuildOz(const ScanExpPosRec& record, int levels, bool withForeignOz) const override;

private:
    void SetBatchDefaults();

    OnrmXmlSheetEditor m_editor;
    int m_edition = 512;
    int m_lvKind = 0;
    LvExportType m_type2009 = LvExportType::None;
    LvExportType m_type2015 = LvExportType::None;
};
