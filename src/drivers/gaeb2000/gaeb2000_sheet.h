// What the option sheet "Export GAEB2000" edits, and its rules.
#pragma once

#include "drivers/gaeb/gaeb_sheet.h"

// It offers all of kGaebDataKinds.
struct Gaeb2000Sheet : GaebSheet {
    bool textWithoutRtf = false;
    bool pInExtension = true;  // ".p83" rather than ".d83"

    std::string Extension() const override;
    void ChooseFile(const std::filesystem::path& chosen) override;
    bool Confirm(const GaebSheetFocus& focus) const override;

private:
    bool ConfirmOptions(const GaebSheetFocus& focus) const;
};
