#include "framework/ui/online_commands.h"

#include "base/system/proc.h"
#include "framework/app/app.h"
#include "framework/ui/online_plugin.h"
#include "framework/ui/online_settings.h"
#include "platform/os/paths.h"

namespace {

template <class Function>
Function* Entry(const char* name) {
    return VunProcLoadFunction<Function>(os::LibraryFolder() / "KavroOnline.so", name);
}

}  // namespace

bool VunUpdateCheckAvailable(const CVunApp& app) {
    return app.IsUpdateCheckEnabled() && !OnlineSettings::Read(app.GetProgramIni()).updateHost.empty();
}

bool VunRemoteMaintenanceAvailable(const CVunApp& app) {
    std::filesystem::path tool;
    return app.GetRemoteMaintenanceTool(tool) &&
           (!tool.empty() || !OnlineSettings::Read(app.GetProgramIni()).maintenanceHost.empty());
}

// Asked for, the check runs also without a service to ask, and says that it got no answer.
void RunUpdateCheck(const CVunApp& app, QWidget* parent) {
    if (!app.IsUpdateCheckEnabled()) {
        return;
    }
    static auto* const check = Entry<decltype(KavroOnlineCheckForUpdates)>("KavroOnlineCheckForUpdates");
    if (check) {
        check(app, parent);
    }
}

void RunIdleUpdateCheck(const CVunApp& app) {
    if (!VunUpdateCheckAvailable(app)) {
        return;
    }
    static auto* const check = Entry<decltype(KavroOnlineIdleUpdateCheck)>("KavroOnlineIdleUpdateCheck");
    if (check) {
        check(app);
    }
}

void RunRemoteMaintenance(const CVunApp& app) {
    static auto* const run = Entry<decltype(KavroOnlineRemoteMaintenance)>("KavroOnlineRemoteMaintenance");
    if (run) {
        run(app);
    }
}
