// Brings the settings of an earlier release up to date. A step runs when the stored release number is below its own.
#pragma once

#include <string_view>

#include "platform/os/ini_file.h"

void UpgradeProgramSettings(std::string_view releaseNr, const os::IniFile& profile, const os::IniFile& exportList);
void UpgradeUserSettings(std::string_view releaseNr, const os::IniFile& profile);
