// The bridge between the LV import drivers and the scanned document.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "import/scan/scan_import_driver.h"
#include "lvmodel/driver/import_registry.h"

class CGenericImport;

// A driver that knows more of the source of an LV than its header holds: the label and value of each line.
struct LvSourceDescription {
    virtual ~LvSourceDescription() = default;
    virtual std::vector<std::pair<chain, chain>> GetSourceLines() const = 0;
};

// The LV import drivers that a bridge offers.
struct LvImportDrivers {
    struct Further {
        std::string_view name;
        DocTypeCode type;
        LvImportSetup::Factory create;
        bool needsXc4Export = false;  // offered only where the export list has a driver "XC4"
        LvProbeFilter mayClaim;       // where set, the driver is made only for a file that passes
    };

    LvImportSetup gaeb;            // the bridge fills in the profile
    std::vector<Further> further;  // probed behind the GAEB drivers, in this order
};

using LvObjectList = std::vector<std::unique_ptr<CVunLvObject>>;

// Lets an LV import driver read the file, and has its receiver write every object as lines.
class CGenericImportDriver final : public CScanImportDriver {
public:
    CGenericImportDriver(std::string_view key, LvImportDrivers drivers);
    ~CGenericImportDriver() override;

    // Needs the application, in whose user profile the drivers keep their settings.
    bool Init() override;
    bool TestFile(const std::filesystem::path& path) override;
    // GAEB by its first bytes or name, the other XML formats by their root element, and UTF-16 by its mark.
    ImportRefusal ExplainRefusal(const std::filesystem::path& path) override;
    std::vector<std::string_view> ProbedNames() const override;
    chain GetName() const override;
    DocTypeCode GetImportType() const override { return CurrentFormat().type; }

    // Appends the objects of a file to the list and leaves the document alone. They outlive the bridge.
    bool ImportObjects(const std::filesystem::path& path, DocTypeCode type, LvObjectList& objects,
                       LvMessages& messages);

    // The receiver hands over every object before it writes it. False when the object is only collected.
    bool AddObject(const CVunLvObject& object);
    // For the import that is running: its lines carry no LV object, and the export builds everything from them.
    void KeepNoObjects() { m_attachObjects = false; }

private:
    struct Format {
        int slot;
        DocTypeCode type;
        std::string_view name;
    };

    bool Import(const std::filesystem::path& path) override;
    bool WriteFileTypeInfo() override;
    int GetProgress() override;

    bool WriteSourceInfo();
    const Format& CurrentFormat() const;
    int SlotForType(DocTypeCode type) const;
    ImportRefusal ExplainXmlRefusal(const std::filesystem::path& path, DocTypeCode type);

    LvImportDrivers m_drivers;
    std::vector<Format> m_formats;
    std::unique_ptr<CGenericImport> m_receiver;
    LvObjectList* m_collected = nullptr;  // during ImportObjects only
    bool m_attachObjects = true;
};
