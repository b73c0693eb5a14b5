// VunView shows text and RTF files, such as the protocol of an export.
#include "base/texts/language.h"
#include "companions/viewer/viewer_app.h"
#include "framework/ui/application.h"
#include "framework/ui/qt_host.h"
#include "platform/host/console_host.h"
#include "platform/os/code_page.h"
#include "platform/os/process.h"

// The display is checked before the Qt application is made, because Qt ends the process when it
// finds none.
int main(int argc, char** argv) {
    constexpr int kFailure = 3;
    if (!os::HasDisplay()) {
        WriteErrorLine("VUN-View benötigt eine grafische Oberfläche."_ansi);
        return kFailure;
    }
    const auto qt = CreateQtApplication("VUN-View", "viewer");
    const QtHost host;
    VunResLoadLanguageFromRegistry();

    CMvApp app;
    if (app.InitInstance({argv + 1, argv + argc})) {
        QApplication::exec();
    }
    // Also runs when InitInstance returned false, as after a handover to a running viewer, where
    // only the event loop is skipped.
    app.ExitInstance();
    return app.HasFailed() ? kFailure : 0;
}
