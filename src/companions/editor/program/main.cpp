// VUNEDIT edits text files in the ANSI or the OEM code page; the workbench starts it for the file of a document.
#include "companions/editor/editor_app.h"
#include "framework/ui/application.h"
#include "framework/ui/qt_host.h"
#include "platform/host/console_host.h"
#include "platform/os/code_page.h"
#include "platform/os/process.h"

int main(int argc, char** argv) {
    constexpr int kFailure = 3;
    if (!os::HasDisplay()) {
        WriteErrorLine("VUN-Edit benötigt eine grafische Oberfläche."_ansi);
        return kFailure;
    }
    const auto qt = CreateQtApplication("VUN-Edit");
    QtHost host;
    EditorApp app;
    if (!app.Start({argv + 1, argv + argc})) {
        return 0;
    }
    host.SetMainWindow(&app.Frame());
    return QApplication::exec() == 0 ? 0 : kFailure;
}
