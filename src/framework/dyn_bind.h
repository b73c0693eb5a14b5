// Binds the functions of an optional library by name, all or none.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/os/library.h"

class CVunDynBindBase {
public:
    explicit CVunDynBindBase(std::filesystem::path libraryName) : m_libraryName(std::move(libraryName)) {}
    virtual ~CVunDynBindBase() = default;

    // Shows no message. On failure every function pointer is null.
    bool Load();
    bool IsLoaded() const { return static_cast<bool>(m_library); }

protected:
    // A function pointer of the subclass and the name to bind it to.
    struct EntryPoint {
        template <class Function>
        EntryPoint(Function*& pointer, const char* entryName)
            : name(entryName), target(&pointer), assign([](void* to, void* address) {
                  *static_cast<Function**>(to) = reinterpret_cast<Function*>(address);
              }) {}

        const char* name;
        void* target;
        void (*assign)(void* target, void* address);
    };

    virtual std::vector<EntryPoint> ListEntryPoints() = 0;

private:
    std::filesystem::path m_libraryName;
    os::Library m_library;
};
