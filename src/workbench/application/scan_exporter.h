// What the workbench needs of the export list and the export run. They lie above it and are handed in by the program.
#pragma once

#include <string_view>

class ScanExporter {
public:
    virtual ~ScanExporter() = default;

    // At the start, once the document exists; it selects the default driver.
    virtual void LoadSettings() = 0;
    // At the exit, while the document still exists; it also unloads the driver.
    virtual void SaveSettings() = 0;

    // Reports a failure.
    virtual bool SelectDriver(std::string_view key) = 0;
    virtual bool IsInstalled(std::string_view key) const = 0;

    // Starts an export and steps it to its end. True only when the export file is complete.
    virtual bool ExportToEnd() = 0;
    virtual bool IsRunning() const = 0;
    // The document is about to be emptied: a suspended run is aborted, and what the last one found out is forgotten.
    virtual void OnDeleteContents() = 0;
};
