#include "framework/ui/online_settings.h"

#include "platform/os/ini_file.h"

OnlineSettings OnlineSettings::Read(const std::filesystem::path& programIni) {
    const os::IniFile ini(programIni);
    const auto text = [&](std::string_view key) { return ini.Get("Online", key).value_or(""); };
    return {
        .updateHost = text("UpdateServer"),
        .updateMailbox = text("UpdatePostfach"),
        .productNumber = text("ProduktNummer"),
        .productText = text("ProduktText"),
        .maintenanceHost = text("FernwartungServer"),
        .maintenanceModulus = ini.GetInt("Online", "FernwartungModul", 0),
        .maintenancePublisher = text("FernwartungHerausgeber"),
    };
}
