/*
 * Turns arguments into a record, and a record into one byte string and back. Parse notes -p and -m
 * as pending until a plain argument comes to serve them. ToMessage and FromMessage must agree on
 * the layout: tag, flag bytes, then the texts in the order ini, suffix, file.
 */
#include "framework/ui/companion/command_line_record.h"

#include "base/strings.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"

namespace {

constexpr std::string_view kTag = "\x25\x44\x45\x04";
constexpr std::size_t kFlagCount = 2;
constexpr std::size_t kTextCount = 3;

// Absolute paths begin with a slash too, so that one marks an option only before a single letter.
bool IsOption(std::string_view argument) {
    // So "/a" is an option and "/tmp" a path.
    return argument.starts_with('-') || (argument.size() == 2 && argument[0] == '/' && IsAsciiAlpha(argument[1]));
}

}  // namespace

MvCmdLineRecord MvCmdLineRecord::Parse(const CommandLine& arguments) {
    MvCmdLineRecord record;
    bool iniPending = false;
    bool suffixPending = false;
    for (const std::string& argument : arguments) {
        if (IsOption(argument)) {
            // A longer option, or a lone dash, gets the letter NUL: it changes nothing, yet is not
            // taken for a file.
            const char letter = argument.size() == 2 ? AnsiLower(argument[1]) : '\0';
            // The last of -a and -o wins.
            record.ansi = letter == 'a' || (record.ansi && letter != 'o');
            record.quit |= letter == 'q';
            // The value need not follow at once: "-p -q x.ini" still makes x.ini the ini file. If
            // both are pending, the ini file is served first.
            iniPending |= letter == 'p';
            suffixPending |= letter == 'm';
        } else if (argument.empty()) {
            continue;
        } else if (std::exchange(iniPending, false)) {
            record.ini = os::AbsolutePath(argument);
        } else if (std::exchange(suffixPending, false)) {
            record.suffix = argument;
        } else {
            record.file = os::AbsolutePath(argument);
        }
    }
    return record;
}

std::string MvCmdLineRecord::ToMessage() const {
    // The flags are bytes of 0 or 1, so the message can hold NULs early on and must travel with
    // its length.
    return std::string(kTag) + static_cast<char>(ansi) + static_cast<char>(quit) + ini.native() + '\0' + suffix + '\0' +
           file.native() + '\0';
}

std::optional<MvCmdLineRecord> MvCmdLineRecord::FromMessage(std::string_view message) {
    // The length is checked first because the flags are read by index below.
    if (!message.starts_with(kTag) || message.size() < kTag.size() + kFlagCount) {
        return std::nullopt;
    }
    const std::string_view flags = message.substr(kTag.size(), kFlagCount);
    const auto texts = Split(message.substr(kTag.size() + kFlagCount), '\0');
    // Three ended texts split into four parts, the last one empty. A message cut short has too few
    // parts or a rest without its NUL.
    if (texts.size() != kTextCount + 1 || !texts.back().empty() || !(texts[2].empty() || texts[2].starts_with('/'))) {
        return std::nullopt;
    }
    return MvCmdLineRecord{flags[0] != 0, flags[1] != 0, texts[0], std::string(texts[1]), texts[2]};
}
