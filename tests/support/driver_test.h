// Runs a driver class through the steps of an export, with settings in a profile of its own.
#pragma once

#include <gmock/gmock.h>

#include "base/files/profile.h"
#include "base/texts/text_table.h"
#include "exportdriver/driver/scan_export_driver.h"
#include "platform/host/scripted_host.h"
#include "support/files.h"

namespace test {

// A test calls Set for the settings to be read, then Load, Start and Export. Unload writes the
// settings back, after which Setting can look at them.
class DriverTest : public testing::Test {
protected:
    // The LV must be a real file, as its path goes into the start record. The folder is a member
    // and so exists by now.
    DriverTest() {
        m_start.lvPath = WriteFile(m_folder / "Turnhalle Nord.txt", "LV");
        m_start.firstExport = true;
    }

    void Load(std::unique_ptr<CScanExportDriver> driver) {
        m_driver = std::move(driver);
        ScanExpInitRec init;
        init.iniPath = m_ini;
        init.driverKey = kSection;
        // A failure here leaves Load only; the test itself runs on.
        ASSERT_TRUE(m_driver->Init(init));
    }

    void Unload() {
        // Settings reach the profile only while the driver still exists.
        m_driver->WriteSettings(m_ini, kSection);
        m_driver.reset();
    }

    bool Start() {
        // Elements must be handed over before the start, so a test fills m_elements first.
        m_driver->SetElements(m_elements);
        return m_driver->Start(m_start);
    }

    // After Start: exports an LV of a preamble, a note and the position 10, each with this text, and gives the file.
    std::string Export(std::string_view text = "Text") {
        // Keeps only a view of the text, and each record points to this object, so it has to
        // outlive the loop.
        OneLine source(text);
        ScanExpOzDimRec found;
        // One level of width 2, to match the position "10".
        found.ozCount = found.levels = 1;
        found.widths[0] = 2;
        m_driver->CheckOzDim(found);
        EXPECT_EQ(found.message, "");
        m_driver->SetLevelOffset(0, m_driver->GetExportLayout().GroupLevels());
        using enum ScanExpRecKind;
        for (const ScanExpRecKind kind : {LvHead, Vorbemerkung, Hinweistext, Position, LvEnd}) {
            ScanExpPosRec record;
            record.kind = kind;
            record.text = &source;
            // The position alone carries an OZ.
            record.parts = kind == Position ? OzParts{"10"} : OzParts{};
            EXPECT_TRUE(m_driver->PosOut(record));
        }
        EXPECT_TRUE(m_driver->End(false));
        ScanExpInfoBuf info;
        // The driver decides on the name of the file, so it is asked for the path.
        m_driver->InfoGet(info, ScanExpInfoType::ExportPath);
        return ReadFile(info.exportPath);
    }

    // A key that is absent reads as "-", which keeps it apart from an empty value.
    std::string Setting(std::string_view key) const { return VunProfileGetString(kSection, key, "-", m_ini).Str(); }
    void Set(std::string_view key, std::string_view value) const { VunProfilePutString(kSection, key, value, m_ini); }

    static constexpr std::string_view kSection = "DRIVER";

    // The order matters: m_ini is built from m_folder, and m_driver stands last so that it is
    // destroyed first, while the host, the texts and the folder still exist.
    TextScope m_texts{ThisModuleTexts()};
    ScriptedHost m_host;
    TempDir m_folder;
    std::filesystem::path m_ini = m_folder / "settings.ini";
    std::vector<CScanLvElement> m_elements;
    ScanExpStartRec m_start;
    std::unique_ptr<CScanExportDriver> m_driver;

private:
    // A long text.
    class OneLine final : public ScanExpTextSource {
    public:
        explicit OneLine(std::string_view text) : m_text(text) {}
        bool ReadLine(const ScanExpTextRequest& request, bool first, chain& line) override {
            line = m_text;
            // True for the first call alone, which gives one line, and never for a short text.
            return first && request.kind != ScanExpTextKind::Short;
        }

    private:
        std::string_view m_text;
    };
};

}  // namespace test
