// The rules of the dialog "Export-Verwaltung": choosing the default driver, installing one and removing one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "export/drivers/export_list_file.h"
#include "platform/os/paths.h"

class CScanExportList;

// Every operation asks and reports by itself, and takes effect at once. Afterwards the dialog shows the state anew.
class ExportManagement {
public:
    static constexpr int kMaxDrivers = 20;
    static constexpr int kNone = -1;

    // The dialog "Treiber installieren". It is given the last answer, at first an empty one; nothing means Cancel.
    using AskFolder = std::function<std::optional<std::filesystem::path>(const std::filesystem::path& last)>;

    // Reads the list and reports invalid entries. When the selected driver is not among them, the first is selected.
    explicit ExportManagement(CScanExportList& list, std::filesystem::path driversFolder = os::LibraryFolder());

    const std::vector<ExportListEntry>& Drivers() const { return m_drivers; }
    int DefaultIndex() const { return m_default; }
    // The entry that the list is to highlight, and that the two operations below work on.
    int MarkedIndex() const { return m_marked; }
    void Mark(int index);

    void MakeDefault();
    bool RemoveExportDriver();
    bool InstallExportDriver(const AskFolder& askFolder);
    // When the dialog closes: a default driver that is not loaded is tried once more.
    void Close();

private:
    int Count() const { return static_cast<int>(m_drivers.size()); }
    int IndexOf(std::string_view key) const;
    void SelectDefault(int index);
    bool Install(const std::filesystem::path& descriptionFile);
    void RemoveFiles(const ExportListEntry& driver) const;

    CScanExportList& m_list;
    ExportListFile m_file;
    std::filesystem::path m_folder;
    std::vector<ExportListEntry> m_drivers;
    int m_default = kNone;
    int m_marked = kNone;
};
