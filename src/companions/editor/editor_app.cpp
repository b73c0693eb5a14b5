#include "companions/editor/editor_app.h"

EditorApp::EditorApp()
    : m_instance("VUNEDIT", [this](const MvCmdLineRecord& record) {
          if (m_frame) {
              m_frame->OnHandOver(record);
          }
      }) {}

EditorApp::~EditorApp() {
    m_instance.StopListening();
}

bool EditorApp::Start(const CommandLine& arguments) {
    const MvCmdLineRecord record = MvCmdLineRecord::Parse(arguments);
    if (m_instance.HandOverOrListen(record)) {
        return false;
    }
    m_frame = std::make_unique<EditorFrame>(EditorSettings::IniPath(record.ini));
    m_frame->ShowMainWindow();
    if (!record.file.empty()) {
        m_frame->OpenNamed(record.file, record.ansi ? DisplayMode::Ansi : DisplayMode::Oem);
    }
    return true;
}
