// The entry points of KavroOnline.so.
#pragma once

class CVunApp;
class QWidget;

extern "C" {
void KavroOnlineCheckForUpdates(const CVunApp& app, QWidget* parent);
void KavroOnlineIdleUpdateCheck(const CVunApp& app);
void KavroOnlineRemoteMaintenance(const CVunApp& app);
}
