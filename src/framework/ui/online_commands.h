// The help menu's update check and remote maintenance, where the installation names their services. Whether they
// are offered is decided here; what they do needs Qt Network and libcrypto and is the plug-in KavroOnline.so, which
// is loaded when one of them first runs, so that a start without them loads neither.
#pragma once

class CVunApp;
class QWidget;

// False where the application has switched the check off or the installation names no service.
bool VunUpdateCheckAvailable(const CVunApp& app);
bool VunRemoteMaintenanceAvailable(const CVunApp& app);

// The command, the check once per run, and the remote maintenance, each through the plug-in. The command asks also
// where no service is named, and says that no answer came.
void RunUpdateCheck(const CVunApp& app, QWidget* parent);
void RunIdleUpdateCheck(const CVunApp& app);
void RunRemoteMaintenance(const CVunApp& app);
