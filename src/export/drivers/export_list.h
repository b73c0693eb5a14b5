// The installed export drivers, and the one that is selected and therefore loaded.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "export/drivers/export_list_file.h"

class CScanApp;
class LoadedExportDriver;

class CScanExportList {
public:
    struct Events {
        std::function<void()> beforeUnload;
        std::function<void()> afterSelection;  // also after one that failed or changed nothing
    };

    CScanExportList(CScanApp& app, Events events);
    ~CScanExportList();

    ExportListFile File() const;
    // For the toolbar, in the order of the file.
    std::vector<chain> GetKeys() const;

    // The driver before it is unloaded first, so after a failure, which is reported, none is selected.
    bool SelectDriver(std::string_view key);
    void SelectNone();
    bool IsSelected(std::string_view key) const;
    // Empty when there is none.
    chain GetSelectedDriver() const;
    LoadedExportDriver* Driver() const { return m_driver.get(); }

private:
    void LoadExportDriver(std::string_view key);
    void Unload();

    CScanApp& m_app;
    Events m_events;
    std::unique_ptr<LoadedExportDriver> m_driver;
};
