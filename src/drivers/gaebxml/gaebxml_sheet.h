// What the option sheet "Export GAEB DA XML" edits, and its rules.
#pragma once

#include <span>
#include <string_view>

#include "drivers/gaeb/gaeb_sheet.h"
#include "exportdriver/exporter/export_type.h"

// A version of the format, as the sheet offers it.
struct GaebXmlSheetVersion {
    int number;  // 32 is version 3.2
    std::string_view text;
    LvExportType exportType;
    std::span<const int> phases;
};

// From the oldest to the newest.
std::span<const GaebXmlSheetVersion> GaebXmlSheetVersions();
// The newest for a number that is none of them.
const GaebXmlSheetVersion& FindGaebXmlSheetVersion(int number);

// A data kind that the version lacks counts as none chosen, and is 0.
struct GaebXmlSheet : GaebSheet {
    static constexpr int kLvNameLength = 20;
    static constexpr int kLvLabelLength = 60;

    int version = 0;

    // The entry of a phase in the list: "83   Angebotsaufforderung".
    static chain PhaseText(int phase);

    std::span<const int> OfferedPhases() const { return FindGaebXmlSheetVersion(version).phases; }
    // The file keeps its name.
    void ChooseVersion(int number);
    void ChooseFile(const std::filesystem::path& chosen) override;

    std::string Extension() const override;
    bool Confirm(const GaebSheetFocus& focus) const override;

private:
    bool ExtensionNames(int phase) const;
};
