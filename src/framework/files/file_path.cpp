#include "framework/files/file_path.h"

#include <algorithm>
#include <cstdlib>

#include "base/files/file_system.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace {

std::string WithoutTrailingSeparators(std::string text) {
    while (text.size() > 1 && text.ends_with('/')) {
        text.pop_back();
    }
    return text;
}

// The position of the extension's dot, or npos.
std::size_t FindExtension(std::string_view text) {
    const std::string_view name = text.substr(text.rfind('/') + 1);
    return name == "." || name == ".." || name.find('.') == name.npos ? text.npos : text.rfind('.');
}

CVunFilePath Resolved(const fs::path& path) {
    std::error_code error;
    return fs::weakly_canonical(fs::absolute(path, error), error);
}

}  // namespace

CVunFilePath::CVunFilePath(const Path& text) : Path(WithoutTrailingSeparators(text)) {}

CVunFilePath::CVunFilePath(const Path& directory, const Path& name) : CVunFilePath(directory) {
    AddPart(name);
}

CVunFilePath::CVunFilePath(const Path& directory, const Path& name, std::string_view extension)
    : CVunFilePath(directory, name) {
    AddExtension(extension);
}

chain CVunFilePath::ForDisplay() const {
    return PathForDisplay(*this);
}

CVunFilePath& CVunFilePath::AddPart(const Path& part) {
    return *this = empty() ? part : *this / part.relative_path();
}

CVunFilePath& CVunFilePath::Append(const Path& part) {
    const bool isExtension = part.native().starts_with('.') && *part.begin() != "." && *part.begin() != "..";
    return isExtension ? *this = native() + part.native() : AddPart(part);
}

CVunFilePath& CVunFilePath::AddExtension(std::string_view extension) {
    if (!extension.empty() && !extension.starts_with('.') && !native().ends_with('.')) {
        concat(".");
    }
    concat(extension);
    return *this;
}

CVunFilePath& CVunFilePath::SetFileName(const Path& name) {
    return *this = CVunFilePath(GetDirectory(), name);
}

CVunFilePath& CVunFilePath::SetBaseName(const Path& name) {
    return *this = CVunFilePath(GetDirectory(), name, GetExtension());
}

CVunFilePath& CVunFilePath::SetExtension(std::string_view extension) {
    return *this = GetWithoutExtension().AddExtension(extension);
}

CVunFilePath CVunFilePath::GetDirectory() const {
    return parent_path();
}

CVunFilePath CVunFilePath::GetFileName() const {
    return filename();
}

std::string CVunFilePath::GetExtension() const {
    const std::size_t dot = FindExtension(native());
    return dot == std::string::npos ? std::string() : native().substr(dot + 1);
}

bool CVunFilePath::HasExtension(std::string_view extension) const {
    return EqualsNoCase(GetExtension(), extension);
}

CVunFilePath CVunFilePath::GetWithoutExtension() const {
    // A name that is all extension leaves its folder's separator, which the next extension needs.
    CVunFilePath stem;
    stem.assign(native().substr(0, FindExtension(native())));
    return stem;
}

bool CVunFilePath::Exists() const {
    std::error_code error;
    return fs::exists(*this, error);
}

bool CVunFilePath::IsDirectory() const {
    return VunDirTestExist(*this);
}

bool CVunFilePath::IsFile() const {
    return Exists() && !IsDirectory();
}

bool CVunFilePath::IsSameFile(const Path& other) const {
    return os::IsSameFile(*this, other);
}

std::optional<PathRelation> CVunFilePath::CompareHierarchy(const Path& other) const {
    if (empty() || other.empty()) {
        return std::nullopt;
    }
    if (IsSameFile(other)) {
        return PathRelation::Same;
    }
    const CVunFilePath mine = Resolved(*this);
    const CVunFilePath theirs = Resolved(other);
    const auto [myRest, theirRest] = std::mismatch(mine.begin(), mine.end(), theirs.begin(), theirs.end());
    if (mine.empty() || theirs.empty() || (myRest != mine.end() && theirRest != theirs.end())) {
        return std::nullopt;
    }
    if (myRest != mine.end()) {
        return PathRelation::ContainedIn;
    }
    return theirRest != theirs.end() ? PathRelation::Contains : PathRelation::Same;
}

bool CVunFilePath::MakeAbsolute(const Path& base) {
    const Path start = is_absolute() || base.is_absolute() ? base : GetCurrentDir(false) / base;
    const Path whole = start / *this;
    if (!whole.is_absolute()) {
        return false;
    }
    Path result;
    for (const Path& part : whole) {
        if (part == "..") {
            if (!result.has_relative_path()) {
                return false;
            }
            result = result.parent_path();
        } else if (!part.empty() && part != ".") {
            result /= part;
        }
    }
    *this = result;
    return true;
}

bool CVunFilePath::MakeRelative(const Path& base) {
    CVunFilePath from = base;
    CVunFilePath to = *this;
    if (!from.MakeAbsolute() || !to.MakeAbsolute(from)) {
        return false;
    }
    *this = to.lexically_relative(from);
    return true;
}

bool CVunFilePath::ApplyCheckAppPath() {
    const char* setting = std::getenv("VUNCHECKAPPPATH");
    if (!setting || std::string_view(setting) != "TRUE" || Exists()) {
        return false;
    }
    const CVunFilePath moduleDir = GetModuleDir();
    CVunFilePath below = *this;
    if (moduleDir.CompareHierarchy(*this) != PathRelation::Contains || !below.MakeAbsolute() ||
        !below.MakeRelative(moduleDir)) {
        return false;
    }
    const CVunFilePath higher(moduleDir.GetDirectory(), below);
    if (!higher.Exists()) {
        return false;
    }
    *this = higher;
    return true;
}
