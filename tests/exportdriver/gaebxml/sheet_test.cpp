// The rules of the option sheet, and the version in the settings.
#include <gmock/gmock.h>

#include "base/texts/text_table.h"
#include "drivers/gaebxml/gaebxml_driver.h"
#include "platform/host/scripted_host.h"
#include "support/files.h"

namespace {

using testing::HasSubstr;

// The sheet's setters depend on each other. Phase 87 survives the change from version 33 to 31,
// but 30 does not have it, so the phase falls back to 0.
TEST(GaebXmlSheet, AVersionKeepsOnlyAPhaseThatItHas) {
    GaebXmlSheet sheet;
    sheet.lvPath = "/lv/Schule.txt";
    // 0 asks for the newest version, which the sheet holds as 33.
    sheet.ChooseVersion(0);
    sheet.ChooseDataKind(87);
    EXPECT_EQ(sheet.version, 33);
    sheet.ChooseVersion(31);
    EXPECT_EQ(sheet.dataKind, 87);
    sheet.ChooseVersion(30);
    EXPECT_EQ(sheet.dataKind, 0);
    // The name comes from lvPath with its extension replaced by "x" and the phase. Losing the
    // phase leaves the name as it was.
    EXPECT_EQ(sheet.file, "/lv/Schule.x87");
    // The other direction: the extension sets the phase, here 84 from ".D84".
    sheet.ChooseFile("/lv/Angebot.D84");
    EXPECT_EQ(sheet.dataKind, 84);
}

TEST(GaebXmlSheet, OkChecksPhaseExtensionAndIndex) {
    const struct {
        const char* file;
        int phase;
        bool longIndex;
        const char* message;
    } cases[] = {
        {"a.X83", 83, false, ""},
        {"a.x83", 0, false, "nicht alle notwendigen Felder"},
        {"a.x84", 83, false, "Die Dateiendung \"x84\" stimmt nicht"},
        {"a.x83", 83, true, "ausserhalb des GAEBDAXML-Standards"},
    };
    const TextScope scope(ThisModuleTexts(), "KavroGaebDaXml");
    const test::TempDir folder;
    for (const auto& [file, phase, longIndex, message] : cases) {
        ScriptedHost host;
        // Declines the question that a doubtful sheet raises, so such a case ends unconfirmed.
        host.answers = {MessageAnswer::No};
        GaebXmlSheet sheet;
        sheet.version = 33;
        sheet.protocolExtension = "prt";
        sheet.file = folder / file;
        sheet.dataKind = phase;
        sheet.longIndexAllowed = longIndex;
        EXPECT_EQ(ConfirmGaebSheet(sheet), *message == '\0') << message;
        // An empty message is found in any transcript, so for the valid case the result above is
        // the real check.
        EXPECT_THAT(host.Transcript(), HasSubstr(message));
    }
}

TEST(GaebXmlSettings, TheNewestVersionIsStoredAsZero) {
    const TextScope scope(ThisModuleTexts(), "KavroGaebDaXml");
    const test::TempDir folder;
    for (const auto& [before, after] : {std::pair("33", "0"), std::pair("31", "31")}) {
        // Each round has its own file, named after the version.
        const auto ini = test::WriteFile(folder / before, std::string("[X]\r\nGXML-Version=") + before + "\r\n");
        CGAEBDAXMLExportDriver driver("X", ConfirmGaebSheet);
        driver.ReadSettings(ini, "X");
        driver.WriteSettings(ini, "X");
        EXPECT_THAT(test::ReadFile(ini), HasSubstr(std::string("GXML-Version=") + after));
    }
}

}  // namespace
