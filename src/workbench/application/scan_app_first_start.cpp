// The first start: it fills the supplement folder and the sample folder from the installed data, which stays as it is.
#include "base/files/file_system.h"
#include "base/files/profile.h"
#include "base/messages.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/os/safe_file.h"
#include "workbench/application/application_texts.h"
#include "workbench/application/scan_app.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFiles = "Dateien";
constexpr std::string_view kSuite = "VUN";
constexpr std::string_view kSupplementKey = "ProgrammErgaenzungsPfad";

struct StoredPath {
    std::string_view key;
    std::string_view name;
};

constexpr StoredPath kDatabaseFolder{"DatenbankVerzeichnis", "Db"};
constexpr StoredPath kUserPaths[] = {
    {"FormatVerzeichnis", "Db"},
    {"EinheitenDatei", "Einheit.fmt"},
    {"ErsetzungsMuster", "Ersetzen.mst"},
};

bool CopyInstalledData(std::string_view name, const fs::path& target) {
    return os::CopyMissingFiles(os::DataFolder() / name, target) || VunFileFailed(FileMsg::CannotCreateDir, target);
}

// Tells which installation the folder belongs to.
bool NoteProgramFolder(const fs::path& supplement) {
    const fs::path note = supplement / "VunPrgDir.txt";
    return os::WriteFileSafely(note, os::ProgramFolder().native() + "\r\n") ||
           VunFileFailed(FileMsg::CannotWrite, note);
}

void Relocate(const StoredPath& stored, const fs::path& profile, const fs::path& supplement) {
    const fs::path path = VunProfileGetPath(kFiles, stored.key, {}, profile);
    if (!path.empty() && os::IsSameFile(path, os::ProgramFolder() / stored.name)) {
        VunProfilePutPath(kFiles, stored.key, supplement / stored.name, profile);
    }
}

// Settings that were brought along may still point into the program folder, where nothing can be written.
void RelocateSettingsPaths(const CVunApp& app) {
    const os::IniBatch batch;
    Relocate(kDatabaseFolder, app.GetProgramIni(), app.GetProgramDir());
    for (const StoredPath& stored : kUserPaths) {
        if (app.GetUserIni() != app.GetProgramIni()) {
            VunProfileDeleteKey(kFiles, stored.key, app.GetProgramIni());
        }
        Relocate(stored, app.GetUserIni(), app.GetProgramDir());
    }
}

}  // namespace

bool CScanApp::InitApplication() {
    if (!IsFirstStartRun()) {
        return true;
    }
    m_firstStartSucceeded = SetupDataDirectories();
    if (!m_firstStartSucceeded) {
        VunMsgError(AppMsg::InitialisationFailed);
        return false;
    }
    OfferFileTypeRegistration(true);
    if (!m_commandLine.startedFromSetup) {
        VunMsgOk(AppMsg::Initialised, GetAppName());
    }
    return false;
}

bool CScanApp::SetupDataDirectories() {
    const CVunFilePath sharedIni = GetSharedIniPath();
    const fs::path named = VunProfileGetPath(kSuite, kSupplementKey, {}, sharedIni);
    const fs::path supplement = named.empty() ? GetProgramDir() : named;
    if (!CopyInstalledData("supplement", supplement) || !NoteProgramFolder(supplement)) {
        return false;
    }
    // Without the samples the program works all the same: a failed copy is named, and the start goes on.
    CopyInstalledData("samples", os::DocumentsFolder() / kSuite / "VUN-Kavro-Dateien");
    SetProgramDir(supplement);
    InitProfiles();
    ReadVersionProfile();
    RelocateSettingsPaths(*this);
    // The exit writes them back.
    m_settings = ReadScanSettings(os::IniFile(GetUserIni()), GetProgramDir());

    // A shared ini without the entry would stop every later start.
    const bool isRecorded =
        !sharedIni.Exists() || !named.empty() || VunProfilePutPath(kSuite, kSupplementKey, supplement, sharedIni);
    return isRecorded;
}
