#include "drivers/gaeb2000/gaeb2000_sheet.h"

#include "drivers/gaeb/gaeb_texts.h"
#include "framework/files/file_path.h"

std::string Gaeb2000Sheet::Extension() const {
    return (pInExtension ? "p" : "d") + std::to_string(dataKind);
}

void Gaeb2000Sheet::ChooseFile(const std::filesystem::path& chosen) {
    file = chosen;
    for (const GaebDataKind& kind : kGaebDataKinds) {
        if (file.native().ends_with(std::to_string(kind.code))) {
            dataKind = kind.code;
        }
    }
}

bool Gaeb2000Sheet::Confirm(const GaebSheetFocus& focus) const {
    const CVunFilePath path(file);
    const std::string code = std::to_string(dataKind);
    return Require(!file.empty(), GaebSheetField::FileName, focus) &&
           ConfirmExtension(path.HasExtension("d" + code) || path.HasExtension("p" + code), focus) &&
           CheckPaths(focus) && ConfirmOptions(focus) && ConfirmFile(focus);
}

bool Gaeb2000Sheet::ConfirmOptions(const GaebSheetFocus& focus) const {
    if (longIndexAllowed || alphanumericOzAllowed) {
        return ConfirmNonStandard(GaebSheetField::OzPage, focus);
    }
    return !textWithoutRtf || ConfirmNonStandard(GaebSheetField::TextPage, focus);
}
