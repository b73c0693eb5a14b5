// The command line of the companion programs: VunView [file] [-a | -o] [-p ini] [-m suffix] [-q]; VUNEDIT takes
// [-a | -o] file [-p ini].
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "framework/app/app.h"

struct MvCmdLineRecord {
    bool ansi = true;   // otherwise the file is in the OEM code page
    bool quit = false;  // end after the start or the hand-over
    std::filesystem::path ini;
    std::string suffix;  // viewers with different ones run side by side; UTF-8
    std::filesystem::path file;

    bool operator==(const MvCmdLineRecord&) const = default;

    // The paths are made absolute, since they may be used by a viewer that runs in another folder.
    static MvCmdLineRecord Parse(const CommandLine& arguments);

    // The message of a hand-over: a tag, the two flags, and the three texts, each ended by a NUL.
    std::string ToMessage() const;
    // Nothing for a message that is foreign or incomplete, or whose file is not an absolute path.
    static std::optional<MvCmdLineRecord> FromMessage(std::string_view message);
};
