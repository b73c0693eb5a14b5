// Libraries that are loaded by name.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace os {

// The file behind a library's name in the settings: "KavroGaeb90.dll", in any case, is KavroGaeb90.so in the folder
// it names or else in our library folder. Other names stay.
std::filesystem::path LibraryFile(const std::filesystem::path& name);

// Owns a loaded library.
class Library {
public:
    // Takes the name through LibraryFile.
    bool Load(const std::filesystem::path& name);
    void Free() { m_handle.reset(); }
    explicit operator bool() const { return m_handle != nullptr; }

    const std::filesystem::path& Path() const { return m_path; }
    const std::string& LoadError() const { return m_loadError; }  // Windows-1252

    // Null where the library lacks it.
    void* Symbol(const char* name) const;

private:
    struct Unload {
        void operator()(void* handle) const;
    };

    std::unique_ptr<void, Unload> m_handle;
    std::filesystem::path m_path;
    std::string m_loadError;
};

}  // namespace os
