/*
 * Supplies the lists of the export's option sheet, keeps its choices consistent and decides on OK
 * whether the export may start. The edition steers the rest: LvKinds picks its list by it, and
 * ChooseEdition and Confirm take that list's length as the highest valid lvKind. Confirm stops at
 * the first check that fails.
 */
#include "drivers/onormxml/onormxml_sheet.h"

#include "base/files/file_system.h"
#include "base/messages.h"
#include "base/texts/texts.h"
#include "drivers/onormxml/driver_texts.h"
#include "exportdriver/generic/export_paths.h"
#include "framework/files/file_path.h"
#include "platform/os/safe_file.h"
#include "platform/os/trim.h"

std::vector<chain> OnrmXmlSheet::Editions() {
    return VunResStringListGet(OnrmXmlDriverMsg::Editions);
}

std::vector<chain> OnrmXmlSheet::LvKinds() const {
    return VunResStringListGet(edition == 256 ? OnrmXmlDriverMsg::LvKinds2009 : OnrmXmlDriverMsg::LvKinds2015);
}

void OnrmXmlSheet::ProposeFile() {
    if (file.empty()) {
        file = CVunFilePath(lvPath).SetExtension("onlv");
    }
}

void OnrmXmlSheet::ChooseEdition(int chosen) {
    // Each number other than 256 selects 512. The edition must be set before LvKinds is called,
    // which reads it.
    edition = chosen == 256 ? 256 : 512;
    // lvKind counts from 1, so a value equal to the size is still valid. The 0 is refused by
    // Confirm until a kind is chosen.
    if (lvKind > static_cast<int>(LvKinds().size())) {
        lvKind = 0;
    }
}

bool OnrmXmlSheet::Confirm(const OnrmXmlSheetFocus& focus) const {
    const auto require = [&](bool filled, OnrmXmlSheetField field) {
        if (!filled) {
            focus(field);
            VunMsgOk(OnrmXmlDriverMsg::RequiredFieldMissing);
        }
        return filled;
    };
    if (!require(!file.empty(), OnrmXmlSheetField::FileName)) {
        return false;
    }
    const std::filesystem::path protocol = ProtocolPathOf(file, protocolExtension);
    if (const auto clash = FindPathClash({lvPath, sourcePath, companionPath}, file, protocol)) {
        focus(OnrmXmlSheetField::FileName);
        VunMsgOk(*clash);
        return false;
    }
    // The chain stops at the first missing field, so the user sees one message at a time.
    if (!require(edition == 256 || edition == 512, OnrmXmlSheetField::Edition) ||
        !require(lvKind >= 1 && lvKind <= static_cast<int>(LvKinds().size()), OnrmXmlSheetField::LvKind) ||
        !require(!Trimmed(lvCode).empty(), OnrmXmlSheetField::LvCode) ||
        !require(!Trimmed(project).empty(), OnrmXmlSheetField::Project) ||
        !require(!Trimmed(lvLabel).empty(), OnrmXmlSheetField::LvLabel) ||
        !require(!Trimmed(currency).empty(), OnrmXmlSheetField::Currency)) {
        return false;
    }
    focus(OnrmXmlSheetField::FileName);
    if (CVunFilePath(file).IsFile() && !VunMsgYesNo(OnrmXmlDriverMsg::OverwriteFile, file)) {
        return false;
    }
    std::error_code error;
    if (!file.parent_path().empty()) {
        // With an error code the call does not throw; whether the path is usable shows when the
        // file is opened below.
        std::filesystem::create_directories(file.parent_path(), error);
    }
    return os::SafeFile().Open(file) || VunFileFailed(FileMsg::CannotOpen, file);
}
