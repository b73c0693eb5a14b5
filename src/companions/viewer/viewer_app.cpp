/*
 * Takes the viewer from its command line to its end. The command line is parsed before all else,
 * because the handover, the choice of the profile and the main window depend on it. The window
 * exists from InitDocuments to ExitInstance.
 */
#include "companions/viewer/viewer_app.h"

#include "base/files/profile.h"
#include "base/system/version.h"
#include "companions/viewer/base_additions.h"
#include "companions/viewer/viewer_texts.h"
#include "framework/ui/qt_text.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"

CMvApp::CMvApp()
    : CVunApp(VunResText(ViewMsg::ApplicationName)), m_instance("VunView", [this](const MvCmdLineRecord& record) {
          // The instance listens before the frame is made, so a record may arrive with no window
          // to take it; it is then dropped.
          if (m_frame) {
              m_frame->OnHandOver(record);
          }
      }) {
    m_options.recentFileCount = 0;
}

// The program folder is read-only, so the settings lie in the suite's supplement folder.
CVunFilePath CMvApp::GetAppFolderName() const {
    return "VUN-Kavro";
}

bool CMvApp::InitInstance(const CommandLine& commandLine) {
    m_record = MvCmdLineRecord::Parse(commandLine);
    if (m_instance.HandOverOrListen(m_record)) {
        return false;
    }
    m_failed = !CVunApp::InitInstance(commandLine);
    // A start that is to quit still goes through the initialization of the base class but never
    // shows its window.
    if (m_failed || m_record.quit) {
        return false;
    }
    m_frame->ShowMainWindow();
    return true;
}

void CMvApp::OnProfiles(CVunFilePath& programIni, CVunFilePath& userIni) {
    if (!m_record.ini.empty()) {
        // Both profiles become the same file, which then holds the settings and the version.
        programIni = userIni = m_record.ini;
    }
}

bool CMvApp::InitDocuments() {
    const QString title = m_record.suffix.empty()
                              ? ToQString(GetAppName())
                              : UiText(ViewMsg::TitleWithSuffix, GetAppName(), Utf8ToAnsi(m_record.suffix));
    const auto suiteIni = os::FindIgnoringCase(GetProgramDir() / "VunKavro.ini");
    const chain supportAddress = VunProfileGetString("Hersteller", "Mail", {}, suiteIni);

    m_frame = std::make_unique<CMainFrame>(title, CMvSettings(GetUserIni()), ToQString(supportAddress));
    // Must come before OpenFile, as a document's code page is fixed when it is opened.
    m_frame->SetOpenAsAnsi(m_record.ansi);
    // No file means an empty window, while one that fails to open makes the initialization fail.
    return m_record.file.empty() || m_frame->OpenFile(m_record.file);
}

void CMvApp::ExitInstance() {
    // Listening ends first, so that no further record is accepted while the window goes.
    m_instance.StopListening();
    m_frame.reset();
    CVunApp::ExitInstance();
}

void CMvApp::WriteVersionProfile() {
    const os::IniBatch batch;
    for (const CVunFilePath& ini : {GetProgramIni(), GetUserIni()}) {
        VunProfilePutString("Version", "ReleaseNr", VunVersionGetIntern(), ini);
        VunProfilePutString("Version", "Release", VunVersionGetExtern(), ini);
    }
}

std::chrono::year_month_day CMvApp::GetReleaseDate() const {
    const BuildDate date = GetBuildDate();
    return std::chrono::year(date.year) / date.month / date.day;
}
