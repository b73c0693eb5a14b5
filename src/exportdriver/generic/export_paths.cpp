/*
 * Derives the paths an export writes and compares them with those it reads. FindPathClash holds
 * the rule, and FreeExportPath applies it repeatedly to find a usable name.
 */
#include "exportdriver/generic/export_paths.h"

#include "exportdriver/export_texts.h"
#include "framework/files/file_path.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace {

// An empty path matches nothing, so absent inputs and a missing protocol drop out of the
// comparisons.
bool IsSame(const fs::path& left, const fs::path& right) {
    return !left.empty() && !right.empty() && os::IsSameFile(left, right);
}

}  // namespace

fs::path ProtocolPathOf(const fs::path& exportPath, std::string_view extension) {
    // /dev/stdout can lead to a regular file.
    std::error_code error;
    // The directory is tested as well, because the file type alone would miss a redirected
    // /dev/stdout.
    if (exportPath.empty() || fs::is_other(exportPath, error) || exportPath.parent_path() == "/dev") {
        return {};
    }
    return CVunFilePath(exportPath).SetExtension(PathFromAnsi(extension).native());
}

// The first match decides, and clashes of the export come before those of the protocol.
std::optional<TextId> FindPathClash(const ExportInputs& inputs, const fs::path& exportPath,
                                    const fs::path& protocolPath) {
    if (IsSame(exportPath, inputs.lv) || IsSame(exportPath, inputs.source)) {
        return ExportMsg::FileIsLv;
    }
    if (IsSame(exportPath, inputs.companion)) {
        return ExportMsg::FileIsCompanion;
    }
    if (IsSame(exportPath, protocolPath)) {
        return ExportMsg::FileIsProtocol;
    }
    if (IsSame(protocolPath, inputs.lv) || IsSame(protocolPath, inputs.source)) {
        return ExportMsg::ProtocolIsLv;
    }
    if (IsSame(protocolPath, inputs.companion)) {
        return ExportMsg::ProtocolIsCompanion;
    }
    return std::nullopt;
}

fs::path FreeExportPath(const ExportInputs& inputs, const fs::path& proposal) {
    fs::path path = proposal;
    std::error_code error;
    // An existing proposal is kept if it clashes with no input, but numbered names must be unused.
    // Each number is added to the proposal's own stem, giving "a_2" and not "a_1_2".
    for (int number = 1; FindPathClash(inputs, path, {}) || (path != proposal && fs::exists(path, error)); ++number) {
        path = proposal.parent_path() /
               (proposal.stem().native() + '_' + std::to_string(number) + proposal.extension().native());
    }
    return path;
}
