// What the option sheet "Export XML" edits, and its rules.
#pragma once

#include <span>

#include "drivers/gaeb/gaeb_sheet.h"

// The file, the data kind and whether runs of blanks become one; the other values of the base are not offered.
struct XmlSheet : GaebSheet {
    // In the order of the list.
    static std::span<const int> OfferedDataKinds();

    // A file name that is still empty becomes the LV's, with the extension "xml".
    void ProposeFile();

    std::string Extension() const override { return "xml"; }
    void ChooseFile(const std::filesystem::path& chosen) override { file = chosen; }
    bool Confirm(const GaebSheetFocus& focus) const override;
};
