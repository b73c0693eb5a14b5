/*
 * Holds the rules shared by the option sheets: proposing a file and LV names, and the single
 * checks from which a driver's Confirm is built. The checks report through message boxes and,
 * where a field is at fault, first call the focus callback so that it is visible behind the
 * message. A false result means that the sheet stays open.
 */
#include "drivers/gaeb/gaeb_sheet.h"

#include "base/files/file_system.h"
#include "base/messages.h"
#include "drivers/gaeb/gaeb_texts.h"
#include "exportdriver/export_texts.h"
#include "exportdriver/generic/export_paths.h"
#include "framework/files/file_path.h"
#include "lvmodel/values/exchange_phase.h"
#include "platform/os/code_page.h"
#include "platform/os/safe_file.h"

void GaebSheet::ChooseDataKind(int kind) {
    // Has to be set first, because Extension() below answers for the current data kind.
    dataKind = kind;
    // An LV opened from a GAEB file would otherwise be proposed as its own export, which is refused.
    file = FreeExportPath({lvPath, sourcePath, companionPath},
                          CVunFilePath(file.empty() ? lvPath : file).SetExtension(Extension()));
}

// Name and label are filled independently, cut to 8 and 60 characters: "Rathausneubau" gives the
// name "Rathausn".
void GaebSheet::ProposeLvNames() {
    const chain name = PathForDisplay(lvPath.stem());
    if (lvName.IsEmpty()) {
        lvName = name.Left(8);
    }
    if (lvLabel.IsEmpty()) {
        lvLabel = name.Left(60);
    }
}

bool GaebSheet::CanChooseTextVersion() const {
    return dataKind != GaebPhase::kBid;
}

bool GaebSheet::Require(bool filled, GaebSheetField field, const GaebSheetFocus& focus) {
    if (!filled) {
        focus(field);
        VunMsgOk(GaebDriverMsg::RequiredFieldMissing);
    }
    return filled;
}

bool GaebSheet::ConfirmExtension(bool fits, const GaebSheetFocus& focus) const {
    if (fits) {
        return true;
    }
    focus(GaebSheetField::FileName);
    return VunMsgYesNo(GaebDriverMsg::ExtensionDiffers, std::filesystem::path(CVunFilePath(file).GetExtension()));
}

bool GaebSheet::CheckPaths(const GaebSheetFocus& focus, GaebSheetField protocolField) const {
    const std::filesystem::path protocol = ProtocolPathOf(file, protocolExtension);
    const auto clash = FindPathClash({lvPath, sourcePath, companionPath}, file, protocol);
    if (!clash) {
        return true;
    }
    // Only these two clashes concern the protocol field; for any other the file name gets the
    // focus.
    const bool protocolClashes = *clash == ExportMsg::ProtocolIsLv || *clash == ExportMsg::ProtocolIsCompanion;
    focus(protocolClashes ? protocolField : GaebSheetField::FileName);
    VunMsgOk(*clash);
    return false;
}

bool GaebSheet::ConfirmNonStandard(GaebSheetField page, const GaebSheetFocus& focus) {
    focus(page);
    return VunMsgYesNo(GaebDriverMsg::NonStandardOptions);
}

bool GaebSheet::ConfirmFile(const GaebSheetFocus& focus) const {
    focus(GaebSheetField::FileName);
    if (CVunFilePath(file).IsFile() && !VunMsgYesNo(GaebDriverMsg::OverwriteFile, file)) {
        return false;
    }
    // The temporary object lives only for this statement, so the opening is just a trial.
    return os::SafeFile().Open(file) || VunFileFailed(FileMsg::CannotOpen, file);
}

// No window is open here, so the focus callback does nothing, but the messages and questions of
// Confirm still appear.
bool ConfirmGaebSheet(const GaebSheet& sheet) {
    return sheet.Confirm([](GaebSheetField) {});
}
