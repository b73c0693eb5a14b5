// Keeps the maker's remote-maintenance tool up to date in a private folder of the user and starts it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/ui/online_settings.h"

// The sum of all bytes, taken in 32 unsigned bits and then as signed, and its remainder by the modulus: the value
// that the maintenance service reports. -1 when the file cannot be read or the modulus is not positive.
std::int32_t VunToolChecksum(const std::filesystem::path& file, std::int32_t modulus);

// Lives for one command. Between runs only the tool and its ini remain, in $XDG_DATA_HOME/VUN/VUN-Fernwartung.
class CVunFernwartung {
public:
    explicit CVunFernwartung(OnlineSettings settings);

    // Update (forced with Shift held), and Start when that succeeded. True when the tool was started.
    bool Run();
    // False only when a needed download failed or did not pass its checks; the tool there before stays.
    bool Update(bool forced);
    bool Start();
    std::int32_t FileChecksum() const { return VunToolChecksum(m_toolPath, m_settings.maintenanceModulus); }

    const std::filesystem::path& ToolPath() const { return m_toolPath; }
    const std::filesystem::path& IniPath() const { return m_iniPath; }

private:
    bool Passes(const std::filesystem::path& file, std::int32_t checksum, std::string_view signature) const;
    bool Download(const std::filesystem::path& target) const;
    void WriteIni() const;

    OnlineSettings m_settings;
    std::string m_version;  // as the service reported it
    std::int32_t m_checksum = 0;
    std::string m_signature;
    std::filesystem::path m_folder;
    std::filesystem::path m_iniPath;
    std::filesystem::path m_toolPath;
};

class CVunApp;

// The help menu's command, offered where VunRemoteMaintenanceAvailable is true.
void VunRemoteMaintenance(const CVunApp& app);
