/*
 * Holds the table of versions with their phases, and the rules that keep version, data kind and
 * file extension in step. ChooseVersion and ChooseFile adjust the data kind, Extension derives the
 * suffix from it, and Confirm checks the whole sheet.
 */
#include "drivers/gaebxml/gaebxml_sheet.h"

#include <algorithm>

#include "base/strings.h"
#include "lvmodel/values/exchange_phase.h"

namespace {

constexpr int kPhases30[] = {81, 82, 83, 84, 85, 86, 88};
constexpr int kPhases31[] = {81, 82, 83, 84, 85, 86, 87, 93, 94, 96, 97};
constexpr int kPhases32[] = {80, 81, 82, 83, 84, 85, 86, 87, 89, 93, 94, 96, 97, 31, 52};

// The order matters: the last entry counts as the newest and is the fallback for unknown numbers,
// including 0.
constexpr GaebXmlSheetVersion kVersions[] = {
    {30, "GAEB DA XML 3.0", LvExportType::GaebDaXml30, kPhases30},
    {31, "GAEB DA XML 3.1", LvExportType::GaebDaXml31, kPhases31},
    {32, "GAEB DA XML 3.2", LvExportType::GaebDaXml32, kPhases32},
    {33, "GAEB DA XML 3.3", LvExportType::GaebDaXml, kPhases32},
};

}  // namespace

std::span<const GaebXmlSheetVersion> GaebXmlSheetVersions() {
    return kVersions;
}

const GaebXmlSheetVersion& FindGaebXmlSheetVersion(int number) {
    const auto* found = std::ranges::find(kVersions, number, &GaebXmlSheetVersion::number);
    return found == std::end(kVersions) ? GaebXmlSheetVersions().back() : *found;
}

chain GaebXmlSheet::PhaseText(int phase) {
    const chain code(phase);
    const std::string_view name = GaebDaPhaseName(code);
    return name.empty() ? chain() : VunStrAdjustLeft(code, 5) + name;
}

void GaebXmlSheet::ChooseVersion(int number) {
    version = FindGaebXmlSheetVersion(number).number;
    // Going from 3.2 with phase 89 to 3.1 drops the data kind, because 3.1 does not list 89.
    if (std::ranges::count(OfferedPhases(), dataKind) == 0) {
        dataKind = GaebPhase::kUnknown;
    }
}

void GaebXmlSheet::ChooseFile(const std::filesystem::path& chosen) {
    file = chosen;
    for (const int phase : OfferedPhases()) {
        // A file "a.x83" selects 83; an extension that names no offered phase leaves the data kind
        // as it was.
        if (ExtensionNames(phase)) {
            dataKind = phase;
        }
    }
}

std::string GaebXmlSheet::Extension() const {
    return dataKind == GaebPhase::kUnknown ? "x" : "x" + std::to_string(dataKind);
}

bool GaebXmlSheet::Confirm(const GaebSheetFocus& focus) const {
    // The chain stops at the first check that fails, so the later questions are not asked for a
    // sheet that is incomplete.
    return Require(!file.empty(), GaebSheetField::FileName, focus) &&
           Require(version != 0, GaebSheetField::Version, focus) &&
           Require(dataKind != GaebPhase::kUnknown, GaebSheetField::DataKind, focus) &&
           ConfirmExtension(ExtensionNames(dataKind), focus) && CheckPaths(focus) &&
           (!longIndexAllowed || ConfirmNonStandard(GaebSheetField::OzPage, focus)) && ConfirmFile(focus);
}

// Any letter may stand before the number.
bool GaebXmlSheet::ExtensionNames(int phase) const {
    // The extension includes its dot, so ".x83" and ".d83" both leave "83".
    return chain(file.extension().native()).Mid(2) == std::to_string(phase);
}
