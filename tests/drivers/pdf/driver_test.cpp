// The PDF export driver through the steps of an interactive export, over the installed template.
#include <gmock/gmock.h>

#include <cstdlib>

#include "drivers/pdf/pdf_driver.h"
#include "support/driver_test.h"
#include "support/folders.h"

namespace {

namespace fs = std::filesystem;

class Line final : public ScanExpTextSource {
public:
    bool ReadLine(const ScanExpTextRequest& /*request*/, bool first, chain& line) override {
        line = "Aushub";
        return first;
    }
};

class PdfDriver : public test::DriverTest {
protected:
    PdfDriver() {
        // The desktop notes what it is asked to show.
        const fs::path opener =
            test::WriteFile(m_folder / "bin" / "xdg-open", "#!/bin/sh\nprintf %s \"$1\" >>\"$0.file\"\n");
        permissions(opener, fs::perms::owner_all);
        setenv("PATH", ((m_folder / "bin").native() + ":" + m_path).c_str(), 1);

        m_driver = std::make_unique<CLuLExportDriver>(kSection, [this](PdfSheet& sheet) {
            EXPECT_TRUE(sheet.Confirm());
            sheet.file = m_pdf;
            return true;
        });
        ScanExpInitRec init;
        init.iniPath = m_ini;
        init.driverKey = kSection;
        init.supplementDir = test::BuildPath("share/vun-kavro/supplement");
        EXPECT_TRUE(m_driver->Init(init));
    }
    ~PdfDriver() override {
        m_driver.reset();
        setenv("PATH", m_path.c_str(), 1);
    }

    bool Shown() const { return fs::exists(m_folder / "bin" / "xdg-open.file"); }

    std::string m_path = std::getenv("PATH");
    fs::path m_pdf = m_folder / "bericht.pdf";
};

// Esc during the export: the registry stops it, and the report that was begun is neither written nor shown, so the
// file of an earlier export stays as it was.
TEST_F(PdfDriver, EscapeDuringTheExportWritesAndShowsNothing) {
    test::WriteFile(m_pdf, "alt");
    ASSERT_TRUE(Start());
    ScanExpOzDimRec found;
    found.ozCount = found.levels = 1;
    found.widths[0] = 2;
    m_driver->CheckOzDim(found);
    m_driver->SetLevelOffset(0, m_driver->GetExportLayout().GroupLevels());
    Line text;
    m_host.escapeAtPoll = 2;
    ScanExpPosRec record;
    record.text = &text;
    record.kind = ScanExpRecKind::LvHead;
    EXPECT_TRUE(m_driver->PosOut(record));
    record.kind = ScanExpRecKind::Position;
    record.parts = OzParts{"10"};
    EXPECT_FALSE(m_driver->PosOut(record));
    m_driver->End(true);
    EXPECT_EQ(test::ReadFile(m_pdf), "alt");
    EXPECT_FALSE(Shown());
}

}  // namespace
