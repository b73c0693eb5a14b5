#include "export/drivers/export_list_file.h"

#include <algorithm>

#include "base/files/file_system.h"
#include "base/files/profile.h"
#include "base/strings.h"
#include "base/tokens.h"
#include "platform/os/code_page.h"

namespace {

// In a list that was written by hand, a backslash before any other character is part of a path.
std::string WithLoneBackslashesEscaped(std::string_view value) {
    constexpr std::string_view kEscaped = "\"'\\";
    std::string result;
    for (std::size_t index = 0; index < value.size(); ++index) {
        result += value[index];
        if (value[index] == '\\') {
            const bool isEscape = index + 1 < value.size() && kEscaped.find(value[index + 1]) != kEscaped.npos;
            result += isEscape ? value[++index] : '\\';
        }
    }
    return result;
}

ExportListEntry ParseEntry(std::string_view key, std::string_view value) {
    const std::string tokens = WithLoneBackslashesEscaped(value);
    std::string_view rest = tokens;
    const auto next = [&] { return chain(Trimmed(VunStrTokenGet(rest, true).value_or(chain()))); };
    return {.key = key, .library = next(), .title = next().Left(ExportListEntry::kMaxTitleLength)};
}

}  // namespace

std::vector<ExportListEntry> ExportListFile::Entries() const {
    std::vector<ExportListEntry> entries;
    for (const std::string& key : m_ini.Keys(kSection)) {
        entries.push_back(ParseEntry(key, VunProfileGetString(kSection, key, {}, Path())));
    }
    return entries;
}

std::optional<ExportListEntry> ExportListFile::Find(std::string_view key) const {
    for (ExportListEntry& entry : Entries()) {
        if (EqualsNoCase(entry.key, key) && !entry.library.IsEmpty()) {
            return std::move(entry);
        }
    }
    return std::nullopt;
}

bool ExportListFile::Write(const ExportListEntry& entry) const {
    chain value;
    VunStrTokenPut(entry.library, value);
    VunStrTokenPut(entry.title, value);
    return Reported(VunProfilePutString(kSection, entry.key, value, Path()));
}

bool ExportListFile::Remove(std::string_view key) const {
    return Reported(m_ini.RemoveKey(kSection, key) && m_ini.RemoveSection(key));
}

bool ExportListFile::AddFile(std::string_view key, std::string_view name) const {
    return Reported(m_ini.Set(key, name, {}));
}

bool ExportListFile::RemoveFile(std::string_view key, std::string_view name) const {
    return Reported(m_ini.RemoveKey(key, name));
}

bool ExportListFile::Reported(bool written) const {
    return written || VunFileFailed(FileMsg::CannotWrite, Path());
}

std::filesystem::path ListedPath(std::string_view name) {
    std::string path(name);
    std::ranges::replace(path, '\\', '/');
    return path;
}
