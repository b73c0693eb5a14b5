// What the program offers after a start with a window: the data of an older installation, and the file types.
#include "base/files/profile.h"
#include "base/messages.h"
#include "platform/os/registry.h"
#include "workbench/application/scan_app.h"
#include "workbench/application/scan_window.h"
#include "workbench/setup/ext_registry.h"
#include "workbench/setup/takeover_texts.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFiles = "Dateien";
constexpr std::string_view kTakeoverDone = "DatenUebernahmeVunScanning";
constexpr std::string_view kOptions = "Optionen";
constexpr std::string_view kAskedForFileTypes = "RegistrierungsAbfrageBeimStart";
constexpr std::string_view kOlderOpenCommand = "Software\\Classes\\VunScan.Imp.Lv\\shell\\open\\command";
// The older program's value was read into a buffer of that size.
constexpr std::size_t kOpenCommandLimit = 524;

}  // namespace

fs::path CScanApp::FindOlderInstallation() const {
    std::string command = os::RegistryGet(kOlderOpenCommand, "").value_or("");
    command.resize(std::min(command.size(), kOpenCommandLimit));
    // The program stands before the file's place; its quotes, if any, stay, as the older program wrote none.
    const fs::path program = command.substr(0, command.find("%1"));
    std::error_code error;
    const fs::path folder = program.parent_path();
    return !folder.empty() && fs::is_directory(folder, error) ? folder : fs::path();
}

bool CScanApp::OfferDataTakeover(bool atStart) {
    if (!m_parts.window) {
        return false;
    }
    if (!atStart) {
        return m_parts.window->RunDataTakeover();
    }
    if (VunProfileGetInt(kFiles, kTakeoverDone, 0, GetProgramIni()) != 0 || FindOlderInstallation().empty()) {
        return false;
    }
    const bool done = VunMsgYesNo(SetupMsg::OfferTakeover) && m_parts.window->RunDataTakeover();
    if (done || !VunMsgYesNo(SetupMsg::RemindOfTakeover)) {
        VunProfilePutInt(kFiles, kTakeoverDone, 1, GetProgramIni());
    }
    return done;
}

void CScanApp::OfferFileTypeRegistration(bool firstStart) {
    CKavroExtRegistry registry;
    registry.WriteShellExtensionEntry();
    registry.RegisterFileTypes(false);
    if (GetProfileInt(kOptions, kAskedForFileTypes, 0) != 0) {
        return;
    }
    if (!firstStart && !registry.AllAssociated()) {
        switch (VunMsgYesNoCancel(SetupMsg::OfferFileTypes)) {
            case YesNoCancel::Yes: registry.RegisterFileTypes(true); break;
            case YesNoCancel::No:
                if (m_parts.window) {
                    m_parts.window->ShowFileTypeOptions();
                }
                break;
            case YesNoCancel::Cancel: break;
        }
    }
    WriteProfileInt(kOptions, kAskedForFileTypes, 1);
}
