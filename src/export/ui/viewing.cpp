/*
 * Opens the protocol or the exported file of an export in the file viewer. Both go through one
 * helper, which asks the user when the file cannot be viewed.
 */
#include "export/ui/viewing.h"

#include "base/gaeb90/reader.h"
#include "base/messages.h"
#include "export/run/export_run.h"
#include "export/ui/export_ui_texts.h"
#include "workbench/application/external_programs.h"

namespace {

void View(CScanApp& app, const std::filesystem::path& file, DocTypeCode type, TextId whenMissing) {
    if (CanView(file)) {
        StartFileViewer(app, file, type);
    } else if (VunMsgYesNo(whenMissing, file)) {
        // On Yes the viewer starts with an empty path instead of the missing file.
        StartFileViewer(app, {}, type);
    }
}

}  // namespace

// The error code overload keeps a missing or unreachable path from throwing; it yields false, as
// does a directory.
bool CanView(const std::filesystem::path& file) {
    std::error_code error;
    return !file.empty() && is_regular_file(file, error);
}

void ViewProtocol(CScanApp& app, const ExportFiles& files) {
    View(app, files.protocol, DocTypeCode::Oem,
         files.protocol.empty() ? ExportUiMsg::NoProtocolYet : ExportUiMsg::ProtocolMissing);
}

void ViewExportFile(CScanApp& app, const ExportFiles& files) {
    // GAEB 90 is written in the OEM code page.
    const bool oem = CanView(files.exported) && VunLvGaebImpTestFile(files.exported);
    View(app, files.exported, oem ? DocTypeCode::Oem : DocTypeCode::Text, ExportUiMsg::ExportFileMissing);
}
