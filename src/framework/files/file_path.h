// The suite's path value.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/chain.h"

enum class SpecialFolder { Documents = 5, AppData = 26, CommonAppData = 35, ProgramFiles = 38 };
enum class PathRelation { Contains = -1, Same = 0, ContainedIn = 1 };

// A std::filesystem::path with the suite's rules for joining and splitting, and the everyday file operations.
// Parts, names and extensions are file system bytes, never Windows-1252: see PathFromAnsi and ForDisplay.
class CVunFilePath : public std::filesystem::path {
public:
    using Path = std::filesystem::path;

    CVunFilePath() = default;
    CVunFilePath(const Path& text);
    CVunFilePath(const std::string& text) : CVunFilePath(Path(text)) {}
    CVunFilePath(const char* text) : CVunFilePath(Path(text)) {}
    CVunFilePath(const Path& directory, const Path& name);
    CVunFilePath(const Path& directory, const Path& name, std::string_view extension);

    chain ForDisplay() const;

    // Unlike operator/, a part that starts with a separator is joined too.
    CVunFilePath& AddPart(const Path& part);
    // As AddPart, but ".txt" is taken for an extension.
    CVunFilePath& Append(const Path& part);
    CVunFilePath& AddExtension(std::string_view extension);
    CVunFilePath& SetFileName(const Path& name);
    CVunFilePath& SetBaseName(const Path& name);
    CVunFilePath& SetExtension(std::string_view extension);

    CVunFilePath GetDirectory() const;
    CVunFilePath GetFileName() const;
    std::string GetExtension() const;                     // without the dot
    bool HasExtension(std::string_view extension) const;  // ignores case
    CVunFilePath GetWithoutExtension() const;

    bool Exists() const;
    bool IsDirectory() const;
    bool IsFile() const;
    bool IsSameFile(const Path& other) const;
    // Nothing where neither contains the other.
    std::optional<PathRelation> CompareHierarchy(const Path& other) const;

    // The base defaults to the current directory.
    bool MakeAbsolute(const Path& base = {});
    bool MakeRelative(const Path& base = {});
    // With VUNCHECKAPPPATH=TRUE, a missing path below the program's folder is looked for one level higher.
    bool ApplyCheckAppPath();

    // `show` decides whether a failure is shown.
    bool SetAsCurrentDir(bool show = true) const;
    bool CopyTo(const Path& target, bool show = true) const;
    bool CreateDirs(bool show = true) const;  // fails where the path exists
    bool CreateFile(bool overwrite, bool show = true) const;
    bool Delete(bool clearReadOnly = false, bool show = true) const;
    bool DeleteFiles(std::string_view mask, bool clearReadOnly = false, bool show = true) const;
    bool DeleteTree(bool clearReadOnly = false, bool show = true) const;

    // Each is empty on failure.
    static CVunFilePath GetCurrentDir(bool show = true);
    static CVunFilePath GetModulePath();
    static CVunFilePath GetModuleDir();
    static CVunFilePath GetSpecialFolder(SpecialFolder folder);
    static CVunFilePath GetCommonAppDataDir(bool create, bool show = true);  // $XDG_DATA_HOME/VUN
    static CVunFilePath GetUserAppDataDir(bool create, bool show = true);    // $XDG_CONFIG_HOME/VUN/<application>
    static CVunFilePath GetCommonFilesDir();                                 // the installed data, read-only

    // Creates an empty file with an unforeseeable name that only this user can read.
    static CVunFilePath MakeTempName(const Path& directory, std::string_view prefix, bool show = true);
    // Without `keep` the file is removed again and only its name remains.
    static CVunFilePath CreateTempFile(bool keep, const Path& directory = {}, std::string_view prefix = "Vun",
                                       bool show = true);
};
