// Files and folders for tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

std::string ReadFile(const std::filesystem::path& path);

// Creates the folders on the way, and returns the path.
std::filesystem::path WriteFile(const std::filesystem::path& path, std::string_view bytes);

// A fresh folder that goes away with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace test
