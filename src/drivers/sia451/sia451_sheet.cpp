/*
 * Checks the file chosen for the export and opens the option window from a library found at run
 * time. Confirm settles the silent and the refusing cases first, so the overwrite question comes
 * only for a name that could be used. Without the window's function the sheet counts as not
 * confirmed.
 */
#include "drivers/sia451/sia451_sheet.h"

#include "base/messages.h"
#include "base/system/proc.h"
#include "drivers/sia451/sia451_texts.h"
#include "exportdriver/generic/export_paths.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"

bool Sia451Sheet::Confirm() const {
    if (file.empty()) {
        return false;
    }
    if (const std::optional<TextId> clash = FindPathClash({lvPath, sourcePath, companionPath}, file, {})) {
        VunMsgOk(*clash);
        return false;
    }
    // With an error code, exists returns false on a failed query instead of throwing, and no
    // question is asked.
    std::error_code error;
    return !std::filesystem::exists(file, error) || VunMsgYesNo(Sia451Msg::ConfirmOverwrite, PathForDisplay(file));
}

bool ShowSia451SheetFromLibrary(Sia451Sheet& values) {
    auto* show = VunProcLoadFunction<decltype(KavroShowSia451Sheet)>(os::LibraryFolder() / "KavroSIA451Sheet.so",
                                                                     "KavroShowSia451Sheet");
    return show && show(values);
}
