#include "framework/ui/online_plugin.h"

#include "framework/ui/online/remote_maintenance.h"
#include "framework/ui/online/update_info.h"

void KavroOnlineCheckForUpdates(const CVunApp& app, QWidget* parent) {
    VunCheckForUpdates(app, parent);
}

void KavroOnlineIdleUpdateCheck(const CVunApp& app) {
    VunIdleUpdateCheck(app);
}

void KavroOnlineRemoteMaintenance(const CVunApp& app) {
    VunRemoteMaintenance(app);
}
