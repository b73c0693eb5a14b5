/*
 * Turns the name of a .dll into the path of a .so file, loads that with dlopen and keeps either
 * the handle or a text that tells why loading failed.
 */
#include "platform/os/library.h"

#include <dlfcn.h>

#include <cerrno>

#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/paths.h"

namespace fs = std::filesystem;

namespace os {

fs::path LibraryFile(const fs::path& name) {
    if (!EndsWithNoCase(name.native(), ".dll")) {
        return name;
    }
    const fs::path file = SettingFileName(name).replace_extension(".so");
    if (name.has_parent_path()) {
        std::error_code error;
        // The folder in the name counts only if the file is there; the fallback below is returned
        // unchecked, and Load reports its absence.
        if (fs::path named = FindIgnoringCase(name.parent_path() / file); fs::exists(named, error)) {
            return named;
        }
    }
    return FindIgnoringCase(LibraryFolder() / file);
}

bool Library::Load(const fs::path& name) {
    m_path = LibraryFile(name);
    m_loadError.clear();
    // The code stays mapped after Free: objects made by a plug-in may outlive its use.
    m_handle.reset(m_path.empty() ? nullptr : dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!m_handle) {
        const char* reason = dlerror();
        std::error_code error;
        // There is no reason where the path was empty and dlopen never ran. A bare name is
        // searched for by the loader, so its absence here would prove nothing.
        const bool missing = !reason || (m_path.has_parent_path() && !fs::exists(m_path, error));
        m_loadError = missing ? ErrorText(ENOENT) : Utf8ToAnsi(reason);
    }
    return m_handle != nullptr;
}

void* Library::Symbol(const char* name) const {
    // With a null handle, dlsym would search the whole program instead.
    return m_handle ? dlsym(m_handle.get(), name) : nullptr;
}

void Library::Unload::operator()(void* handle) const {
    dlclose(handle);
}

}  // namespace os
