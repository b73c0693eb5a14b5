// The viewer as an application: its start, the hand-over to a viewer that runs already, and its exit.
#pragma once

#include <memory>

#include "companions/viewer/window/main_frame.h"
#include "framework/app/app.h"
#include "framework/ui/companion/single_instance.h"

class CMvApp : public CVunApp {
public:
    CMvApp();

    // True when the window is up and the event loop is to run.
    bool InitInstance(const CommandLine& commandLine) override;
    void ExitInstance() override;
    // A start that handed over or was told to quit has not failed.
    bool HasFailed() const { return m_failed; }

    CMainFrame& Frame() { return *m_frame; }
    std::chrono::year_month_day GetReleaseDate() const override;

private:
    CVunFilePath GetAppFolderName() const override;
    void OnProfiles(CVunFilePath& programIni, CVunFilePath& userIni) override;
    bool InitDocuments() override;
    void WriteVersionProfile() override;

    MvCmdLineRecord m_record;
    std::unique_ptr<CMainFrame> m_frame;
    SingleInstance m_instance;
    bool m_failed = false;
};
