// The export driver for GAEB 90.
#pragma once

#include "drivers/gaeb/gaeb_driver.h"
#include "drivers/gaeb90/gaeb90_sheet.h"
#include "drivers/gaeb90/mask_list.h"

// The partner's dialect always has long OZs.
enum class Gaeb90Dialect { Standard, Ostrel };

// Adds what 80 columns call for: a choice of OZ masks, limits for the texts, and the names in the file's head.
class CGAEB90ExportDriver : public CGaebExportDriver {
public:
    CGAEB90ExportDriver(std::string_view driverKey, Gaeb90Dialect dialect, GaebSheetEditor<Gaeb90Sheet> editor);

protected:
    LvExportType GetExportType() const override;
    bool AllowsLongOz() const override { return m_longOz || m_dialect == Gaeb90Dialect::Ostrel; }

    void ExchangeSettings(const SettingsExchange& settings) override;
    void SetBatchDefaults() override;
    void TakeLvInfo() override;
    bool EditOptions(const ScanExpStartRec& start) override;
    void ChooseOzMask() override;

    LvFilterResult FilterHeader(CVunLvHeader& header) override;
    bool OutVorbemerkung(const ScanExpPosRec& record) override;
    bool OutHinweistext(const ScanExpPosRec& record) override;

private:
    void WriteInfoFields(const SettingsExchange& settings) const;
    Gaeb90Sheet MakeSheet(const ScanExpStartRec& start) const;
    void TakeSheet(const Gaeb90Sheet& sheet);

    Gaeb90Dialect m_dialect;
    GaebSheetEditor<Gaeb90Sheet> m_editor;

    bool m_longOz = false;  // the extension by records 77
    Gaeb90MaskList m_masks;
    int m_maskNumber = Gaeb90MaskList::kAutomatic;
    int m_storedMaskNumber = Gaeb90MaskList::kAutomatic;
    bool m_notesWanted = true;  // and execution descriptions
    bool m_remarksWanted = true;
    int m_remarkWidth = 0;
    Gaeb90InfoFields m_info;
};
