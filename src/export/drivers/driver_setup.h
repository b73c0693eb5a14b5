// The description file that comes with a driver, and the copying and removing of files that it asks for.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "export/drivers/export_list_file.h"

// The file of that name in or below the folder; nothing when the name, or a link on its way, leads elsewhere.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder, std::string_view name);

// Failures are reported.
class DriverSetup {
public:
    static constexpr std::string_view kFileName = "VUN-BOF.INF";

    static std::optional<DriverSetup> Read(const std::filesystem::path& descriptionFile);

    const ExportListEntry& Driver() const { return m_driver; }
    // Settles, with the user where the description says so, what is to be done. It touches no file.
    bool Plan(const std::filesystem::path& driversFolder);
    // Carries the plan out and records the files in the list. A file that cannot be copied is reported and left out,
    // and the others are installed all the same; false only when the list cannot be written.
    bool Apply(const ExportListFile& list) const;

private:
    struct FileStep {
        chain name;                    // of the target, as the description has it
        std::filesystem::path source;  // empty: the target is removed
        std::filesystem::path target;
    };

    bool PlanEntry(std::string_view key, const std::filesystem::path& driversFolder);

    os::IniFile m_description;
    chain m_fileSection;
    ExportListEntry m_driver;
    std::vector<FileStep> m_steps;
};
