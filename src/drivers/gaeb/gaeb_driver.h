// The base of the drivers for GAEB 90, GAEB 2000 and GAEB DA XML.
#pragma once

#include <array>

#include "drivers/gaeb/gaeb_sheet.h"
#include "drivers/gaeb/settings_exchange.h"
#include "exportdriver/generic/generic_export_driver.h"

// Where the three drivers differ in what they share. The initial values are those of GAEB 2000.
struct GaebDriverTraits {
    char ozFiller = '0';                // when the settings name none
    bool omittedLevelsAllowed = false;  // likewise
    bool alwaysAlphanumericOz = false;  // else it is a setting
    int longIndexLength = 8;            // when the user allows an index of several characters
    bool appendsOtherCurrency = false;  // one that the list lacks is offered last, not first
};

// Keeps the common settings and settles the options of each export. These come from, the last one winning: the stored
// settings or the batch defaults; at the first export of a document, what the LV says of itself; the option sheet.
class CGaebExportDriver : public CGenericExportDriver {
public:
    void ReadSettings(const std::filesystem::path& ini, std::string_view section) override;
    // A batch run leaves the options as they were.
    void WriteSettings(const std::filesystem::path& ini, std::string_view section) override;
    bool Start(const ScanExpStartRec& start) override;
    bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) override;

protected:
    CGaebExportDriver(std::string_view driverKey, const GaebDriverTraits& traits);

    // A driver that overrides one of these three calls the base first.
    virtual void ExchangeSettings(const SettingsExchange& settings);
    virtual void SetBatchDefaults();
    virtual void TakeLvInfo();
    // The last step before the export opens. This one presets the LV's own mask, if it has a valid one.
    virtual void ChooseOzMask();
    // Whether an OZ may have 14 places and 5 group levels in place of 9 and 4.
    virtual bool AllowsLongOz() const { return true; }

    // The common values, for the driver's EditOptions.
    void FillSheet(GaebSheet& sheet, const ScanExpStartRec& start) const;
    // What came from the LV is stored only if the user has changed it.
    void ApplySheet(const GaebSheet& sheet);

    // The settings that an LV can override for its own export.
    struct StoredValues {
        int dataKind = 0;
        ScanTextVersion textVersion = ScanTextVersion::KurzLang;
        GaebCurrency currency;
    } m_stored;

private:
    void ExchangeCurrencies(const SettingsExchange& settings);
    void AllowLongIndex(bool allowed, int length);
    GaebCurrency GetCurrency() const { return {m_options.currency, m_options.currencyLabel}; }
    void SetCurrency(const GaebCurrency& currency);
    void TakeLvCurrency();

    GaebDriverTraits m_traits;
    bool m_longIndexAllowed = false;
    std::array<GaebCurrency, 5> m_currencies{{{"DM", "Deutsche Mark"}, {"EUR", "EURO"}}};
};
