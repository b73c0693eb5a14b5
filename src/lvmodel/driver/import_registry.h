// The numbered slots of the LV import drivers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "lvmodel/driver/import_driver.h"
#include "lvmodel/driver/import_slots.h"

// Whether a driver might claim the file: false lets a probe pass a deferred driver by without making it.
using LvProbeFilter = std::function<bool(const std::filesystem::path& path)>;

// What a registry needs from the components above it.
struct LvImportSetup {
    using Factory = std::function<std::unique_ptr<CVunLvImpDriver>(std::string_view name)>;

    // The slots of a driver without a factory stay empty.
    Factory createGaeb90;
    Factory createGaeb2000;
    Factory createGaebDaXml;
    std::filesystem::path profile;  // where the drivers keep their settings
};

// Owns the import drivers, loads their settings when they are registered and saves them at its end.
class CVunLvImportDriverManagement : public CVunLvImportDriverLink {
public:
    // Fills the twelve built-in slots.
    explicit CVunLvImportDriverManagement(LvImportSetup setup);
    CVunLvImportDriverManagement(const CVunLvImportDriverManagement&) = delete;
    CVunLvImportDriverManagement& operator=(const CVunLvImportDriverManagement&) = delete;
    ~CVunLvImportDriverManagement() override;

    // Takes the driver over into the next slot, whose number is the result; 0 when the driver is refused.
    // The name is the profile section its settings are loaded from.
    int RegisterDriver(std::unique_ptr<CVunLvImpDriver> driver, std::string_view name);
    // Gives the next slot to a driver that is made and attached only when a probe gets to it or its slot is read, so
    // that an import which never does so does not load the libraries that the driver needs. The name must outlive
    // the registry. A driver that cannot be made or attached then leaves its slot empty.
    int RegisterDeferredDriver(LvImportSetup::Factory create, std::string_view name, LvProbeFilter mayClaim = {});
    // Null for an empty slot and for a number that is no slot. Makes a deferred driver.
    CVunLvImpDriver* GetDriver(int slot);
    // Asks each driver once, in slot order; the slot that the first to claim the file names, or 0.
    int ProbeDriver(const std::filesystem::path& path);
    // The same, where the last call of the registry was a probe of this file and the file has not changed since: that
    // probe's slot, without asking the drivers again. A probe may read a large file to its end.
    int ProbeDriverAgain(const std::filesystem::path& path);
    // Saves the settings of the slot's driver and empties the slot.
    void SaveDriverSettings(int slot);

private:
    // A file as the file system knows it: changed when any of these is.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modified = 0;  // nanoseconds
        std::int64_t changed = 0;

        bool operator==(const FileStamp&) const = default;
    };
    struct Probed {
        std::filesystem::path path;
        FileStamp stamp;
        int slot;
    };

    static std::optional<FileStamp> StampOf(const std::filesystem::path& path);

    struct Deferred {
        int slot;
        LvImportSetup::Factory create;
        std::string_view name;
        LvProbeFilter mayClaim;
    };

    void CreateDrivers();
    void MakeDeferred(int slot);
    void FillBuiltInSlot(int slot);
    bool Attach(CVunLvImpDriver& driver, int slot, std::string_view name);
    bool ProbesAt(int entry, const std::filesystem::path& path);
    void DeleteDrivers();

    LvImportSetup m_setup;
    std::vector<std::unique_ptr<CVunLvImpDriver>> m_drivers;
    std::vector<CVunLvImpDriver*> m_slots;  // slot n is entry n - 1; a driver may stand in several
    std::vector<Deferred> m_deferred;       // those not made yet
    std::optional<Probed> m_probed;         // the last probe, until anything else changes the slots
};
