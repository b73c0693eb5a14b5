// The start and the exit of an application.
#include "framework/app/app.h"

#include "base/files/file_system.h"
#include "base/files/profile.h"
#include "base/messages.h"
#include "base/system/proc_texts.h"
#include "framework/app/app_texts.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/safe_file.h"

namespace {

// A non-owning pointer to the application constructed last.
CVunApp* currentApp = nullptr;

CVunFilePath BesideProgram(const std::filesystem::path& name) {
    CVunFilePath path(CVunFilePath::GetModuleDir(), name);
    path.ApplyCheckAppPath();
    return path;
}

void OpenWebPage(const std::string& address) {
    if (!address.empty() && !os::OpenWithDesktop(address)) {
        VunFileFailed(ProcMsg::CannotStart, address);
    }
}

}  // namespace

CVunApp::CVunApp(std::string_view appName) : m_appName(appName) {
    currentApp = this;
}

// Clears the pointer only while it still names this object. If a second application was
// constructed meanwhile, Current goes on returning that one.
CVunApp::~CVunApp() {
    if (currentApp == this) {
        currentApp = nullptr;
    }
}

CVunApp* CVunApp::Current() {
    return currentApp;
}

// AbortStart also runs when the supplement folder is not found, so an override must cope with a
// start that got no further than OnStart.
bool CVunApp::InitInstance(const CommandLine& commandLine) {
    const bool started = RunStartHooks(commandLine);
    if (!started) {
        AbortStart();
    }
    return started;
}

// The order carries dependencies. The ini paths are built from m_programDir, and the language and
// release steps read those ini files, so neither can move ahead of InitProfiles. A step that
// returns false leaves the flags of the later steps unset, which is how ExitInstance knows what to
// undo.
bool CVunApp::RunStartHooks(const CommandLine& commandLine) {
    OnStart(commandLine);
    if (!InitProgramDir()) {
        return false;
    }
    InitHelpPath();
    if (m_options.profiles) {
        InitProfiles();
    }
    if (!InitApplication()) {
        return false;
    }
    if (m_options.language) {
        InitLanguage();
    }
    if (m_options.profiles) {
        ReadVersionProfile();
    }
    if (m_options.optionalModule) {
        OnOptionalModule(true);
        m_optionalModuleOn = true;
    }
    if (!InitDocuments()) {
        return false;
    }
    if (m_options.shellOpen) {
        InitShellOpen();
    }
    OnStarted(commandLine);
    return true;
}

// std::exchange clears each flag as it is tested, so a second call does nothing. If InitDocuments
// fails, both flags may already be set; the module is then still switched off and the release
// still written.
void CVunApp::ExitInstance() {
    if (std::exchange(m_optionalModuleOn, false)) {
        OnOptionalModule(false);
    }
    // Written any sooner, the release number would keep older settings from ever being upgraded.
    if (std::exchange(m_versionProfileRead, false)) {
        WriteVersionProfile();
    }
}

// With the shared ini present, an entry that names an existing folder wins. An empty or stale
// entry is an error, except in a first-start run, which falls back to the per-user folder.
bool CVunApp::InitProgramDir() {
    if (!m_options.programDirFromIni) {
        SetProgramDir(CVunFilePath::GetModuleDir());
        return true;
    }
    const CVunFilePath sharedIni = GetSharedIniPath();
    if (!sharedIni.Exists()) {
        return InitPerUserProgramDir();
    }
    const CVunFilePath directory = VunProfileGetPath("VUN", "ProgrammErgaenzungsPfad", {}, sharedIni);
    if (directory.Exists()) {
        SetProgramDir(directory);
        return true;
    }
    if (IsFirstStartRun()) {
        return InitPerUserProgramDir();
    }
    const CVunFilePath firstStart =
        os::ProgramFile(BesideProgram(PathFromAnsi(VunResText(StartMsg::FirstStartProgram))));
    if (directory.empty()) {
        VunMsgError(StartMsg::NoSupplementEntry, sharedIni, firstStart);
    } else {
        VunMsgError(StartMsg::NoSupplementFolder, directory, firstStart);
    }
    return false;
}

bool CVunApp::InitPerUserProgramDir() {
    // The product name in the program ini cannot influence this folder, since OnProgramRelease
    // reads it only after the folder is fixed.
    const CVunFilePath directory(CVunFilePath::GetCommonAppDataDir(false), GetAppFolderName());
    // A file that could not be copied is reported by whoever needs it.
    if (!os::CopyMissingFiles(os::DataFolder() / "supplement", directory) && !directory.IsDirectory()) {
        return VunFileFailed(FileMsg::CannotCreateDir, directory);
    }
    m_perUserProgramDir = true;
    SetProgramDir(directory);
    return true;
}

void CVunApp::SetProgramDir(const CVunFilePath& directory) {
    // The hook runs before the assignment, so GetProgramDir inside it still returns the previous
    // value, which is empty on the first call.
    OnProgramDir(directory);
    m_programDir = directory;
}

void CVunApp::InitHelpPath() {
    m_helpPath = CVunFilePath(os::DataFolder(), os::ProgramPath().stem(), "hlp");
    OnHelpPath(m_helpPath);
}

void CVunApp::SetAppName(std::string_view name) {
    if (!name.empty()) {
        m_appName = name;
    }
}

CVunFilePath CVunApp::GetAppFolderName() const {
    return m_appName.IsEmpty() ? os::ProgramPath().stem() : PathFromAnsi(m_appName);
}

CVunFilePath CVunApp::GetModulePathInProgramDir() const {
    return {m_programDir, os::ProgramPath().filename()};
}

CVunFilePath CVunApp::GetSharedIniPath() const {
    return os::FindIgnoringCase(BesideProgram("VunPro.ini"));
}

void CVunApp::OnWebSite() {
    // Works on a copy, so the confirm hook may change the address for this one call without
    // altering m_options.
    if (std::string address = m_options.webSiteAddress; ConfirmWebSiteLink(address)) {
        OpenWebPage(address);
    }
}

void CVunApp::OnSupport() {
    if (std::string address = m_options.supportAddress; ConfirmSupportLink(address)) {
        OpenWebPage(address);
    }
}
