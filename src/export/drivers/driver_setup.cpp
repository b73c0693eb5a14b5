#include "export/drivers/driver_setup.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "base/files/file_system.h"
#include "base/files/profile.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/tokens.h"
#include "export/export_texts.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProgramSection = "VUN-Kavro";
constexpr std::string_view kDriverKey = "EXPORT";

// Missing tokens are empty.
template <std::size_t Count>
std::array<chain, Count> ReadTokens(const os::IniFile& file, std::string_view section, std::string_view key) {
    const chain value = VunProfileGetString(section, key, {}, file.Path());
    std::string_view rest = value;
    std::array<chain, Count> tokens;
    for (chain& token : tokens) {
        token = Trimmed(VunStrTokenGet(rest, false).value_or(chain()));
    }
    return tokens;
}

// One entry of the file section.
struct FileEntry {
    chain source;
    chain target;
    bool remove = false;
    bool keepExisting = false;
    bool inquire = false;
};

struct Switch {
    std::string_view off;  // the default
    std::string_view on;
    bool FileEntry::*value;
};

constexpr Switch kSwitches[] = {
    {"COPY", "REMOVE", &FileEntry::remove},
    {"ALWAYS", "NOREPLACE", &FileEntry::keepExisting},
    {"!INQUIRE", "INQUIRE", &FileEntry::inquire},
};

std::optional<FileEntry> ReadFileEntry(const os::IniFile& file, std::string_view section, std::string_view key) {
    const auto tokens = ReadTokens<2 + std::size(kSwitches)>(file, section, key);
    FileEntry entry{.source = tokens[0], .target = tokens[1].IsEmpty() ? tokens[0] : tokens[1]};
    const chain* token = &tokens[2];
    for (const Switch& option : kSwitches) {
        entry.*option.value = EqualsNoCase(*token, option.on);
        if (!(entry.*option.value) && !token->IsEmpty() && !EqualsNoCase(*token, option.off)) {
            VunMsgError(ExportMsg::InvalidParameter, *token, key, file.Path());
            return std::nullopt;
        }
        ++token;
    }
    if ((entry.remove ? entry.target : entry.source).IsEmpty()) {
        VunMsgError(ExportMsg::FileNameMissing, key, file.Path());
        return std::nullopt;
    }
    return entry;
}

// The new file is renamed into place, since the old one may be a library that is still mapped.
bool CopyFile(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    const std::optional<std::string> bytes = os::ReadFile(source);
    if (bytes && os::WriteFileSafely(target, *bytes, os::Durability::PowerCut)) {
        return true;
    }
    VunFileSetLastOsError(errno);
    VunFileErrMsg2(FileMsg::CannotCopy, source, target, true);
    return false;
}

}  // namespace

std::optional<fs::path> PathInside(const fs::path& folder, std::string_view name) {
    const fs::path relative = ListedPath(name).lexically_normal();
    const bool hasDrive = name.size() > 1 && name[1] == ':';
    if (hasDrive || !relative.is_relative()) {
        return std::nullopt;
    }
    const fs::path path = os::FindIgnoringCase(folder / relative);
    std::error_code error;
    const fs::path below =
        fs::weakly_canonical(os::FollowLinks(path), error).lexically_relative(fs::weakly_canonical(folder, error));
    if (below.empty() || below == "." || *below.begin() == "..") {
        return std::nullopt;
    }
    return path;
}

std::optional<DriverSetup> DriverSetup::Read(const fs::path& descriptionFile) {
    DriverSetup setup;
    setup.m_description = os::IniFile(descriptionFile);
    const auto tokens = ReadTokens<4>(setup.m_description, kProgramSection, kDriverKey);
    const auto& [fileSection, library, key, title] = tokens;
    setup.m_fileSection = fileSection;
    setup.m_driver = {.key = key.Left(ExportListEntry::kMaxKeyLength),
                      .library = library,
                      .title = title.Left(ExportListEntry::kMaxTitleLength)};

    // The key also names a section of the export list, and that one is taken.
    if (std::ranges::any_of(tokens, &chain::IsEmpty) || EqualsNoCase(key, ExportListFile::kSection)) {
        VunMsgError(ExportMsg::EntryIncomplete, kDriverKey, kProgramSection, descriptionFile);
        return std::nullopt;
    }
    return setup;
}

bool DriverSetup::Plan(const fs::path& driversFolder) {
    m_steps.clear();
    return std::ranges::all_of(m_description.Keys(m_fileSection),
                               [&](const std::string& key) { return PlanEntry(key, driversFolder); });
}

// False ends the installation; an entry that is only skipped does not.
bool DriverSetup::PlanEntry(std::string_view key, const fs::path& driversFolder) {
    const std::optional<FileEntry> entry = ReadFileEntry(m_description, m_fileSection, key);
    if (!entry) {
        return true;
    }
    const std::optional<fs::path> target = PathInside(driversFolder, entry->target);
    if (!target) {
        VunMsgError(ExportMsg::InvalidParameter, entry->target, key, m_description.Path());
        return true;
    }
    FileStep step{.name = entry->target, .source = {}, .target = *target};
    if (!entry->remove) {
        step.source = os::FindIgnoringCase(m_description.Path().parent_path() / ListedPath(entry->source));
        if (!VunFileTestExist(step.source)) {
            VunMsgError(ExportMsg::FileNotFound, step.source);
            return false;
        }
    }

    const bool exists = VunFileTestExist(step.target);
    if (entry->remove ? !exists : exists && entry->keepExisting) {
        return true;
    }
    YesNoCancel answer = YesNoCancel::Yes;
    if (exists && entry->inquire && !entry->keepExisting) {
        answer = entry->remove ? VunMsgYesNoCancel(ExportMsg::AskDeleteFile, step.target)
                               : VunMsgYesNoCancel(ExportMsg::AskOverwriteFile, step.target, step.source);
    }
    if (answer == YesNoCancel::Yes) {
        m_steps.push_back(std::move(step));
    }
    return answer != YesNoCancel::Cancel;
}

bool DriverSetup::Apply(const ExportListFile& list) const {
    return std::ranges::all_of(m_steps, [&](const FileStep& step) {
        // An old file that stays does not keep the new driver from working.
        if (step.source.empty()) {
            return !VunFileRemove(step.target) || list.RemoveFile(m_driver.key, step.name);
        }
        return !CopyFile(step.source, step.target) || list.AddFile(m_driver.key, step.name);
    });
}
