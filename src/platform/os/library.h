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

// The function `symbol` of the library file, or null where the library or the function is missing. The library stays
// loaded after the handle goes, as every library that Library loads does.
template <typename Function>
Function* LoadFunction(const std::filesystem::path& file, const char* symbol) {
    Library library;
    return library.Load(file) ? reinterpret_cast<Function*>(library.Symbol(symbol)) : nullptr;
}

}  // namespace os
