// The base of an application: the ordered start, the supplement folder, the two profiles and the language.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "base/chain.h"
#include "framework/app/recent_files.h"
#include "framework/files/file_path.h"

// The arguments after the program's name, as the system gave them.
using CommandLine = std::vector<std::string>;

// Knows no window. A program has one at a time, and calls InitInstance and, whatever that answered, ExitInstance.
class CVunApp {
public:
    explicit CVunApp(std::string_view appName);
    virtual ~CVunApp();
    CVunApp(const CVunApp&) = delete;
    CVunApp& operator=(const CVunApp&) = delete;

    // Null where the process has none.
    static CVunApp* Current();

    virtual bool InitInstance(const CommandLine& commandLine);
    virtual void ExitInstance();

    virtual std::chrono::year_month_day GetReleaseDate() const = 0;
    const chain& GetAppName() const { return m_appName; }
    void SetAppName(std::string_view name);
    // What the folders of the application are called: its name, else that of the program.
    virtual CVunFilePath GetAppFolderName() const;
    const chain& GetSpecialText() const { return m_specialText; }

    // The supplement folder, which holds everything that changes.
    const CVunFilePath& GetProgramDir() const { return m_programDir; }
    CVunFilePath GetModulePathInProgramDir() const;
    // "VunPro.ini" beside the program. Where it is absent, the supplement folder is the user's own.
    virtual CVunFilePath GetSharedIniPath() const;
    bool HasPerUserProgramDir() const { return m_perUserProgramDir; }
    const CVunFilePath& GetHelpPath() const { return m_helpPath; }

    const CVunFilePath& GetProgramIni() const { return m_programIni; }
    const CVunFilePath& GetUserIni() const { return m_userIni; }

    // These work on the user ini; inside OnProgramRelease and OnWriteProgramProfile on the program ini.
    const CVunFilePath& GetProfile() const { return m_profile; }
    chain GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
    int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const;
    CVunFilePath GetProfilePath(std::string_view section, std::string_view key,
                                const std::filesystem::path& defaultValue = {}) const;
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) const;
    bool WriteProfileInt(std::string_view section, std::string_view key, int value) const;
    bool WriteProfilePath(std::string_view section, std::string_view key, const std::filesystem::path& value) const;
    bool DeleteProfileKey(std::string_view section, std::string_view key) const;
    bool DeleteProfileSection(std::string_view section) const;
    RecentFiles GetRecentFiles() const { return {m_userIni, m_options.recentFileCount}; }

    // Whether the program ini names a file for that language.
    bool HasLanguage(std::string_view code) const;
    // Stores the choice; the empty code is the built-in German.
    bool SetLanguage(std::string_view code);
    const chain& GetLanguageCode() const { return m_languageCode; }
    const CVunFilePath& GetLanguageLibPath() const { return m_languageLibPath; }

    int GetDealerId() const;  // -1 for none
    void SetDealerId(int id) const;

    void OnWebSite();
    void OnSupport();
    bool HasWebSite() const { return !m_options.webSiteAddress.empty(); }
    bool HasSupport() const { return !m_options.supportAddress.empty(); }

    // Off, neither the help menu's command nor the check once per run asks the update service.
    bool IsUpdateCheckEnabled() const { return m_options.updateCheck; }
    // False hides the remote maintenance; an empty path leaves it to the maker's tool, which the framework keeps.
    virtual bool GetRemoteMaintenanceTool(std::filesystem::path& /*path*/) const { return true; }

protected:
    // A derived class sets these in its constructor.
    struct Options {
        bool programDirFromIni = true;  // otherwise the program's own folder is the supplement folder
        bool profiles = true;
        bool optionalModule = false;
        bool shellOpen = true;
        bool language = false;
        int recentFileCount = 4;
        std::string webSiteAddress;
        std::string supportAddress;
        bool updateCheck = false;
    };
    Options m_options;

    // The hooks of the start, in their order. A false result ends it.
    virtual void OnStart(const CommandLine& /*commandLine*/) {}
    // A first-start run goes on without a valid supplement folder, since it is there to set one up.
    virtual bool IsFirstStartRun() const { return false; }
    virtual bool InitProgramDir();
    virtual void OnProgramDir(const CVunFilePath& /*directory*/) {}
    virtual void OnHelpPath(CVunFilePath& /*path*/) {}
    virtual void InitProfiles();
    virtual void OnProfiles(CVunFilePath& /*programIni*/, CVunFilePath& /*userIni*/) {}
    virtual bool InitApplication() { return true; }
    virtual void InitLanguage();
    virtual void ReadVersionProfile();
    virtual void OnProgramRelease(const chain& releaseNr);
    virtual void OnUserRelease(const chain& /*releaseNr*/) {}
    virtual void OnOptionalModule(bool /*on*/) {}
    virtual bool InitDocuments() { return true; }
    virtual void InitShellOpen() {}
    virtual void OnStarted(const CommandLine& /*commandLine*/) {}
    // Told that the start has failed, to close what is open.
    virtual void AbortStart() {}

    // The hooks of the exit. They run only if ReadVersionProfile did.
    virtual void WriteVersionProfile();
    virtual void OnWriteProgramProfile() {}
    virtual void OnWriteUserProfile() {}

    virtual bool ConfirmWebSiteLink(std::string& /*address*/) { return true; }
    virtual bool ConfirmSupportLink(std::string& /*address*/) { return true; }

    void SetProgramDir(const CVunFilePath& directory);

private:
    bool RunStartHooks(const CommandLine& commandLine);
    bool InitPerUserProgramDir();
    void InitHelpPath();
    void WriteRelease() const;

    chain m_appName;
    chain m_specialText;
    CVunFilePath m_programDir;
    CVunFilePath m_helpPath;
    CVunFilePath m_programIni;
    CVunFilePath m_userIni;
    CVunFilePath m_profile;
    chain m_languageCode;
    CVunFilePath m_languageLibPath;
    bool m_perUserProgramDir = false;
    bool m_versionProfileRead = false;
    bool m_optionalModuleOn = false;
};
