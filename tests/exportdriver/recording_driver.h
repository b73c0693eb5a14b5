// A driver whose format is a list of the objects it was given, and the main program's side of an export.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exportdriver/generic/generic_export_driver.h"
#include "platform/host/scripted_host.h"
#include "support/files.h"

namespace test {

class RecordingDriver : public CGenericExportDriver {
public:
    explicit RecordingDriver(std::string_view key);

    bool Start(const ScanExpStartRec& start) override { return CGenericExportDriver::Start(start) && OpenExport(); }

    using CGenericExportDriver::m_alphanumericOzAllowed;
    using CGenericExportDriver::m_omittedLevelsAllowed;
    using CGenericExportDriver::m_options;
    using CGenericExportDriver::m_registry;

    std::vector<std::unique_ptr<CVunLvObject>> objects;
    LvExportType type = LvExportType::None;

private:
    LvExportType GetExportType() const override { return type; }
};

// A record of the second pass. Texts are UTF-8, and a price or quantity that is not set was not found.
struct Item {
    ScanExpRecKind kind = ScanExpRecKind::Position;
    std::string oz;
    std::string shortText;
    std::string longText;
    LvNumber quantity;
    std::string unit = "m2";
    LvNumber unitPrice;
    LvNumber total;
    std::string pricesAmidText;
    ScanExpPosType type = ScanExpPosType::None;
    std::vector<std::string> elements;  // as tagged lines
    const CVunLvObject* imported = nullptr;
};

class ExportTest : public testing::Test {
protected:
    ExportTest();
    ~ExportTest() override;

    RecordingDriver& Driver() const { return static_cast<RecordingDriver&>(*handle); }
    ExportOptions& Options() const { return Driver().m_options; }

    // Start and the mask, for OZs of these widths.
    bool Begin(const std::vector<int>& widths, bool hasIndex = false);
    // The head, the items and the end record.
    bool Send(std::vector<Item> items, Item head = {});
    // A whole export.
    bool Export(const std::vector<int>& widths, std::vector<Item> items, Item head = {});

    template <class Object>
    const Object& At(std::size_t index) const {
        return dynamic_cast<const Object&>(*Driver().objects.at(index));
    }
    // The objects behind the header, such as "G 01|P 01.10|H2|U1|A7".
    std::string Outline() const;
    // In UTF-8.
    std::string Protocol() const;

    ScriptedHost host;
    TempDir folder;
    ScanExpHandle handle = nullptr;
    ScanExpStartRec start;
    ScanExpOzDimRec found;
};

}  // namespace test
