// The two profiles of an application, its release number and its language.
#include "base/files/profile.h"
#include "base/messages.h"
#include "base/system/version.h"
#include "base/texts/language.h"
#include "framework/app/app.h"
#include "framework/app/app_texts.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNetwork = "Netzwerk";
constexpr std::string_view kUserProfile = "UserProfile";
constexpr std::string_view kVersion = "Version";
constexpr std::string_view kReleaseNr = "ReleaseNr";
// In the program ini this section maps language codes to library files; in the user ini it holds
// the chosen code under "Anzeige". With one shared ini both sit side by side.
constexpr std::string_view kLanguage = "Sprache";
constexpr std::string_view kChosenLanguage = "Anzeige";
constexpr std::string_view kDealer = "Haendler";
constexpr std::string_view kDealerId = "Id";

}  // namespace

void CVunApp::InitProfiles() {
    m_programIni = os::FindIgnoringCase(GetModulePathInProgramDir().SetExtension("ini"));
    const CVunFilePath userFolder = CVunFilePath::GetUserAppDataDir(true, false);
    // Without a user folder the user ini falls back to the supplement folder, under the same file
    // name as the program ini.
    m_userIni = CVunFilePath(userFolder.empty() ? m_programDir : userFolder, m_programIni.GetFileName());
    OnProfiles(m_programIni, m_userIni);

    // Read after OnProfiles, because the hook may have replaced either path. A value of 0, also
    // the default for a missing entry, makes both members name the program ini; 1 keeps them
    // apart.
    const int perUser = VunProfileGetInt(kNetwork, kUserProfile, 0, m_programIni);
    if (perUser == 0) {
        m_userIni = m_programIni;
    }
    VunProfilePutInt(kNetwork, kUserProfile, perUser, m_programIni);
    m_profile = m_userIni;
}

// Points m_profile at the program ini for the first hook and at the user ini for the second; the
// profile calls made later rely on it ending there. With one shared ini both hooks get the same
// release number.
void CVunApp::ReadVersionProfile() {
    const os::IniBatch batch;
    m_profile = m_programIni;
    OnProgramRelease(GetProfileString(kVersion, kReleaseNr));
    m_profile = m_userIni;
    OnUserRelease(GetProfileString(kVersion, kReleaseNr));
    // From here on the settings are those of this release, also after a first start, which reads them itself.
    m_versionProfileRead = true;
}

// Fills only what is still empty, so a name given to the constructor wins over the "Produkt"
// entry.
void CVunApp::OnProgramRelease(const chain& /*releaseNr*/) {
    if (m_appName.IsEmpty()) {
        SetAppName(GetProfileString(kVersion, "Produkt"));
    }
    if (m_specialText.IsEmpty()) {
        m_specialText = GetProfileString(kVersion, "Spezial");
    }
}

void CVunApp::WriteVersionProfile() {
    const os::IniBatch batch;
    m_profile = m_programIni;
    OnWriteProgramProfile();
    WriteRelease();
    m_profile = m_userIni;
    OnWriteUserProfile();
    WriteRelease();
}

// Writes to whichever ini m_profile names, hence one call after each switch in
// WriteVersionProfile. ReleaseNr is the value that ReadVersionProfile hands to the hooks at the
// next start.
void CVunApp::WriteRelease() const {
    const CVunProductVersion version;
    WriteProfileString(kVersion, kReleaseNr, version.GetIntern());
    WriteProfileString(kVersion, "Release", version.GetExtern());
}

void CVunApp::InitLanguage() {
    // An empty stored choice also counts as success, and the library path passed on is then empty.
    if (SetLanguage(VunProfileGetString(kLanguage, kChosenLanguage, {}, m_userIni))) {
        VunResSetLanguageDll(m_languageLibPath);
    }
}

bool CVunApp::HasLanguage(std::string_view code) const {
    return !VunProfileGetPath(kLanguage, code, {}, m_programIni).empty();
}

bool CVunApp::SetLanguage(std::string_view code) {
    // Copied first, because the argument may be a view of m_languageCode, which is emptied next.
    const chain chosen = code;
    m_languageCode.Empty();
    m_languageLibPath.clear();
    if (chosen.IsEmpty()) {
        VunProfileDeleteKey(kLanguage, kChosenLanguage, m_userIni);
    } else {
        CVunFilePath file = VunProfileGetPath(kLanguage, chosen, {}, m_programIni);
        if (file.empty()) {
            VunMsgError(StartMsg::NoProfileEntry, chosen, kLanguage, m_programIni);
            return false;
        }
        // A bare name such as "english.dll" is looked up beside the program, ignoring case; an
        // entry with a folder, such as "lang/english.dll", skips this step.
        if (!file.has_parent_path()) {
            file = os::FindIgnoringCase(CVunFilePath::GetModuleDir() / file);
        }
        file.ApplyCheckAppPath();
        if (!file.Exists()) {
            VunMsgError(StartMsg::NoLanguageFile, file);
            return false;
        }
        m_languageCode = chosen;
        m_languageLibPath = file;
        // Stored only after the file was found. A failure leaves the old choice in the ini, though
        // the code and path in memory are already cleared.
        VunProfilePutString(kLanguage, kChosenLanguage, chosen, m_userIni);
    }
    VunResSaveLanguageInRegistry(m_languageCode, m_languageLibPath);
    return true;
}

int CVunApp::GetDealerId() const {
    return VunProfileGetInt(kDealer, kDealerId, -1, m_programIni);
}

void CVunApp::SetDealerId(int id) const {
    VunProfilePutInt(kDealer, kDealerId, id, m_programIni);
}

// m_profile is empty until InitProfiles has run, so OnStart and OnProgramDir come too early for
// this group of calls.
chain CVunApp::GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return VunProfileGetString(section, key, defaultValue, m_profile);
}

int CVunApp::GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const {
    return VunProfileGetInt(section, key, defaultValue, m_profile);
}

CVunFilePath CVunApp::GetProfilePath(std::string_view section, std::string_view key,
                                     const fs::path& defaultValue) const {
    return VunProfileGetPath(section, key, defaultValue, m_profile);
}

bool CVunApp::WriteProfileString(std::string_view section, std::string_view key, std::string_view value) const {
    return VunProfilePutString(section, key, value, m_profile);
}

bool CVunApp::WriteProfileInt(std::string_view section, std::string_view key, int value) const {
    return VunProfilePutInt(section, key, value, m_profile);
}

bool CVunApp::WriteProfilePath(std::string_view section, std::string_view key, const fs::path& value) const {
    return VunProfilePutPath(section, key, value, m_profile);
}

bool CVunApp::DeleteProfileKey(std::string_view section, std::string_view key) const {
    return VunProfileDeleteKey(section, key, m_profile);
}

bool CVunApp::DeleteProfileSection(std::string_view section) const {
    return VunProfileDeleteSection(section, m_profile);
}
