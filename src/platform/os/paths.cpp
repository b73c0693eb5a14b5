#include "platform/os/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/ini_document.h"

namespace fs = std::filesystem;

namespace os {
namespace {

// The XDG rules have a relative path ignored.
fs::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

fs::path UserFolder(const char* variable, const char* belowHome) {
    const fs::path folder = FromEnvironment(variable);
    return folder.empty() ? HomeFolder() / belowHome : folder;
}

fs::path Prefix() {
    return ProgramFolder().parent_path();
}

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? path.lexically_normal() : resolved;
}

}  // namespace

const fs::path& ProgramPath() {
    static const fs::path path = [] {
        std::error_code error;
        return fs::read_symlink("/proc/self/exe", error);
    }();
    return path;
}

fs::path ProgramFolder() {
    return ProgramPath().parent_path();
}

fs::path LibraryFolder() {
    return Prefix() / "lib/vun-kavro";
}

fs::path DataFolder() {
    return Prefix() / "share/vun-kavro";
}

fs::path InstalledProgramsFolder() {
    return Prefix() / "bin";
}

fs::path HomeFolder() {
    if (fs::path home = FromEnvironment("HOME"); !home.empty()) {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : "/";
}

fs::path DocumentsFolder() {
    constexpr std::string_view kBelowHome = "$HOME/";
    const IniDocument folders("[folders]\n" + ReadFile(ConfigHome() / "user-dirs.dirs").value_or(""));
    const std::string_view value = folders.Get("folders", "XDG_DOCUMENTS_DIR").value_or("");
    const fs::path folder = value.starts_with(kBelowHome) ? HomeFolder() / value.substr(kBelowHome.size()) : value;
    std::error_code error;
    return folder.is_absolute() && fs::is_directory(folder, error) ? folder : HomeFolder();
}

fs::path ConfigHome() {
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

fs::path DataHome() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

fs::path TempFolder() {
    const fs::path folder = FromEnvironment("TMPDIR");
    return folder.empty() ? "/tmp" : folder;
}

fs::path AbsolutePath(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute;
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    std::error_code error;
    return fs::equivalent(a, b, error) || Resolved(a) == Resolved(b);
}

bool IsSameStoredFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !fs::is_other(a, error) && IsSameFile(a, b);
}

fs::path FollowLinks(const fs::path& path) {
    constexpr int kMostLinks = 40;
    std::error_code error;
    fs::path file = fs::absolute(path, error);
    for (int links = 0; links < kMostLinks && fs::is_symlink(file, error); ++links) {
        file = file.parent_path() / fs::read_symlink(file, error);
    }
    return file;
}

fs::path FindIgnoringCase(const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error)) {
        return path;
    }
    const std::string wanted = FoldedName(path.filename());
    fs::directory_iterator entry(path.has_parent_path() ? path.parent_path() : ".", error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (const fs::path name = entry->path().filename(); FoldedName(name) == wanted) {
            return path.parent_path() / name;
        }
    }
    return path;
}

fs::path SettingFileName(const fs::path& path) {
    return path.native().substr(path.native().find_last_of("/\\") + 1);
}

std::string FoldedName(const fs::path& name) {
    const std::string& bytes = name.native();
    std::string folded;
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t start = position;
        if (const int ansi = ExactAnsiByte(DecodeUtf8(bytes, position)); ansi >= 0) {
            AppendUtf8(folded, AnsiToUnicode(AnsiLower(static_cast<char>(ansi))));
        } else {
            folded.append(bytes, start, position - start);
        }
    }
    return folded;
}

}  // namespace os
