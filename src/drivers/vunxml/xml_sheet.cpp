/*
 * Offers a fixed list of data kinds, proposes a file name from the LV's path, and confirms the
 * sheet only if file name, data kind and paths pass in that order; the first failure skips the
 * remaining checks.
 */
#include "drivers/vunxml/xml_sheet.h"

#include <algorithm>

namespace {

constexpr int kDataKinds[] = {80, 81, 82, 83, 84, 85, 86, 87, 93, 94, 96, 97};

}  // namespace

std::span<const int> XmlSheet::OfferedDataKinds() {
    return kDataKinds;
}

void XmlSheet::ProposeFile() {
    if (file.empty() && !lvPath.empty()) {
        file = std::filesystem::path(lvPath).replace_extension(Extension());
    }
}

bool XmlSheet::Confirm(const GaebSheetFocus& focus) const {
    return Require(!file.empty(), GaebSheetField::FileName, focus) &&
           Require(std::ranges::count(kDataKinds, dataKind) > 0, GaebSheetField::DataKind, focus) &&
           CheckPaths(focus) && ConfirmFile(focus);
}
