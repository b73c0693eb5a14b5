/*
 * Builds the arguments for an external editor or viewer and hands them to VunProcExec, whose
 * result is returned. The file editor and the viewer come from the profile, the units editor from
 * the settings. Only a program recognised by its file name gets more than the file as argument.
 */
#include "workbench/application/external_programs.h"

#include "base/system/proc.h"
#include "platform/os/code_page.h"
#include "workbench/application/scan_app.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFiles = "Dateien";

// Where the profile names no program, the default is entered.
fs::path ProgramFromProfile(const CScanApp& app, std::string_view key, const fs::path& defaultProgram) {
    fs::path program = app.GetProfilePath(kFiles, key);
    if (!program.empty()) {
        return program;
    }
    app.WriteProfilePath(kFiles, key, defaultProgram);
    return defaultProgram;
}

bool IsProgram(const fs::path& program, std::string_view name) {
    // A part of the file name is enough and case does not count, so "VunEdit2.exe" passes for
    // "vunedit"; the folder is not looked at.
    return FindNoCase(program.filename().native(), name) != std::string_view::npos;
}

// Absolute, so that no name is taken for an option.
std::vector<std::string> FileArgument(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    // On an error the list is empty, and the callers still start the program, without a file.
    return error ? std::vector<std::string>() : std::vector{absolute.native()};
}

std::string CodePageOption(DocTypeCode type) {
    return std::string(CScanDocType{.current = type}.GetViewerOption());
}

}  // namespace

bool StartFileEditor(CScanApp& app, const fs::path& file, DocTypeCode type) {
    const fs::path program = ProgramFromProfile(app, "DateiEditor", "notepad.exe");
    std::vector<std::string> arguments = FileArgument(file);
    if (IsProgram(program, "vunedit")) {
        arguments.insert(arguments.begin(), CodePageOption(type));
        arguments.insert(arguments.end(), {"-p", app.GetUserIni().native()});
    }
    return VunProcExec(program, arguments);
}

bool StartFileViewer(CScanApp& app, const fs::path& file, DocTypeCode type) {
    const fs::path program = ProgramFromProfile(app, "DateiBetrachter", "vunview.exe");
    std::vector<std::string> arguments = FileArgument(file);
    if (IsProgram(program, "vunview")) {
        const fs::path& userIni = app.GetUserIni();
        // The viewer's own profile lies beside the user's and shares its extension: "/a/User.ini"
        // leads to "/a/VunView.ini".
        const fs::path viewerIni = (userIni.parent_path() / "VunView").replace_extension(userIni.extension());
        arguments.insert(arguments.end(),
                         {CodePageOption(type), "-p", viewerIni.native(), "-m", AnsiToUtf8(app.GetAppName())});
    }
    return VunProcExec(program, arguments);
}

bool StartUnitsEditor(CScanApp& app) {
    return VunProcExec(app.Settings().editor, FileArgument(app.Settings().unitsFile));
}
