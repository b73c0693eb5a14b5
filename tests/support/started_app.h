// A started application without a window, for tests that link the workbench.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/host/scripted_host.h"
#include "support/files.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/scan_doc.h"

namespace test {

// Every line with a line feed behind it.
inline std::string DocumentText(CScanDoc& document) {
    std::string text;
    for (int line = 1; line <= document.GetLineCount(); ++line) {
        text.append(document.GetLine(line)->Text()).push_back('\n');
    }
    return text;
}

struct StartedApp {
    explicit StartedApp(ScanAppParts parts = {}, const CommandLine& commandLine = {}) : app(std::move(parts)) {
        EXPECT_TRUE(app.InitInstance(commandLine)) << host.Transcript();
    }
    ~StartedApp() { app.ExitInstance(); }

    CScanDoc& Doc() const { return app.GetScanDoc(); }

    // Writes the bytes to a file of that name in `folder` and opens it, dropping any changes.
    bool Open(std::string_view bytes, const std::filesystem::path& name = "lv.txt") {
        return Doc().OpenFile(WriteFile(folder / name, bytes), {});
    }

    std::string Text() const { return DocumentText(Doc()); }

    ScriptedHost host;
    TempDir folder;
    CScanApp app;
};

}  // namespace test
