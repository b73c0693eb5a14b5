// The optional DBD catalogue component, a library outside the suite that is bound by name on first use. It creates
// positions from DBD catalogues, whose texts, quantity and unit price the workbench then reads.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/os/library.h"

class DbdCatalogBinding {
public:
    // The component is looked for through "VunDbd.ini" in `programFolder`, the running program's folder when empty.
    explicit DbdCatalogBinding(std::filesystem::path profilePath, std::filesystem::path programFolder = {});
    ~DbdCatalogBinding();
    DbdCatalogBinding(const DbdCatalogBinding&) = delete;
    DbdCatalogBinding& operator=(const DbdCatalogBinding&) = delete;

    // Tells the user when the component is not installed; a library that lacks an entry is refused silently.
    bool Load();
    void Unload();
    bool IsLoaded() const { return m_entries != nullptr; }
    // Loads when needed. A component that says it is not installed is unloaded.
    bool IsAvailable();

    // The owner is the window that the component's own dialogs belong to, or null.
    bool CreatePosition(void* owner);
    // Nothing when the component cannot be loaded.
    std::optional<int> SelectCatalog(void* owner);

    // Of the position that CreatePosition made, in Windows-1252.
    std::string GetShortText() const;
    std::string GetIdentification() const;
    std::string GetLongText() const;
    std::string GetTextCompletions() const;
    std::string GetUnit() const;
    std::optional<double> GetQuantity() const;
    std::optional<double> GetUnitPrice() const;

    struct Entries;

private:
    // The folder that "VunDbd.ini" names; empty when it names none.
    std::filesystem::path ComponentFolder() const;
    bool Bind();

    std::filesystem::path m_profilePath;
    std::filesystem::path m_programFolder;
    os::Library m_library;
    std::unique_ptr<Entries> m_entries;
    void* m_handle = nullptr;
};
