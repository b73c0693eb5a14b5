/*
 * Holds the rules behind the PDF option sheet apart from its window, so that they also work
 * without one. ProposeFile fills an empty name from the LV's path; Confirm then stops at the first
 * rule that fails. The window sits in a library that is loaded on demand.
 */
#include "drivers/pdf/pdf_sheet.h"

#include "base/files/file_system.h"
#include "base/files/file_texts.h"
#include "base/messages.h"
#include "base/system/proc.h"
#include "drivers/pdf/pdf_texts.h"
#include "exportdriver/generic/export_paths.h"
#include "framework/files/file_path.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/safe_file.h"

void PdfSheet::ProposeFile() {
    if (file.empty() && !lvPath.empty()) {
        file = CVunFilePath(lvPath).SetExtension("pdf");
    }
}

bool PdfSheet::Confirm() const {
    if (file.empty()) {
        VunMsgOk(PdfMsg::RequiredFieldMissing);
        return false;
    }
    if (const std::optional<TextId> clash = FindPathClash({lvPath, sourcePath, companionPath}, file, {})) {
        VunMsgOk(*clash);
        return false;
    }
    // The error code keeps exists() from throwing; a path that cannot be queried skips the
    // question and goes on to the probe.
    std::error_code error;
    if (std::filesystem::exists(file, error) && !VunMsgYesNo(PdfMsg::OverwriteFile, PathForDisplay(file))) {
        return false;
    }
    // Opening beside the target tells whether it can be written, and leaves an existing file as it is.
    return os::SafeFile().Open(file) || VunFileFailed(FileMsg::CannotOpen, file);
}

bool ShowPdfSheetFromLibrary(PdfSheet& values) {
    auto* show =
        VunProcLoadFunction<decltype(KavroShowPdfSheet)>(os::LibraryFolder() / "KavroLuLSheet.so", "KavroShowPdfSheet");
    return show && show(values);
}
