// The command line, the document types and the upgrade of settings.
#include <gmock/gmock.h>

#include "log/log.h"
#include "platform/os/code_page.h"
#include "support/started_app.h"
#include "workbench/application/scan_window.h"
#include "workbench/application/settings_upgrade.h"

namespace {

using testing::ElementsAre;

TEST(CommandLineParser, TellsOptionsFromPathsAndValues) {
    const CScanCommandLine parsed = CScanCommandLine::Parse(
        CommandLine{"erste.txt", "/b", "/o", "/b/Ä.d83", "-O", "ÖNORM", "-F", "-x", "-y", "/log/lv.txt", "-", "-i"});
    EXPECT_TRUE(parsed.batch);
    EXPECT_EQ(parsed.outputFile, "/b/Ä.d83");
    EXPECT_EQ(parsed.exportDriver, "ÖNORM"_ansi);
    EXPECT_EQ(parsed.format, "-x");
    EXPECT_EQ(parsed.inputFile, "/log/lv.txt");
    EXPECT_THAT(parsed.unknownOptions, ElementsAre("y", ""));
    // Behind an option that waits for its value, "-" and an option's name start that option; "/" begins a path.
    const CScanCommandLine log =
        CScanCommandLine::Parse(CommandLine{"-b", "-i", "-o", "/log", "x.d86", "-O", "-log", "L", "-F", "-b", "a.txt"});
    EXPECT_EQ(log.outputFile, "/log");
    EXPECT_EQ(log.inputFile, "a.txt");
    EXPECT_EQ(log.exportDriver, "");
    EXPECT_EQ(log.logFile, "L");
    EXPECT_EQ(log.format, "");
    EXPECT_TRUE(log.batch);
    EXPECT_THAT(log.unknownOptions, testing::IsEmpty());
    EXPECT_FALSE(CScanCommandLine::Parse(CommandLine{"-VunInitialisierung", "-b"}).IsFirstStart());
}

struct RecordingWindow final : ScanWindow {
    void OnDocumentCreated(CScanDoc&) override {}
    void OnDocumentClosing() override {}
    void OnBatchModeLeft() override {}
    std::optional<SaveTarget> AskSaveTarget(const SaveTarget& proposal) override { return proposal; }
    bool RunDataTakeover() override { return false; }
    void ShowFileTypeOptions() override {}
};

// Accepts every file and writes its key as the only line.
struct KeyImporter final : ScanImporter {
    explicit KeyImporter(std::string_view key, bool starts = true) : starts(starts) { line.SetText(key); }
    bool Init() override { return starts; }
    bool TestFile(const std::filesystem::path&) override { return true; }
    DocTypeCode GetImportType() const override { return DocTypeCode::Gaeb90; }
    bool Run(CScanDoc& document, const std::filesystem::path&, DocTypeCode) override {
        line.lineNo = 1;
        return document.AppendLine(line);
    }

    bool starts;
    ScanLineRecord line;
};

// Refuses every file without a word, as a driver may.
struct SilentImporter final : ScanImporter {
    bool TestFile(const std::filesystem::path&) override { return true; }
    DocTypeCode GetImportType() const override { return DocTypeCode::Gaeb90; }
    bool Run(CScanDoc&, const std::filesystem::path&, DocTypeCode) override { return false; }
};

TEST(BatchMode, WithoutAWindowAnOpenThatFailsSilentlyEndsTheRun) {
    const test::TempDir folder;
    const auto run = [&folder] {
        ScanAppParts parts;
        parts.importers = {{ScanImporterKind::Generic, [](auto) { return std::make_unique<SilentImporter>(); }}};
        CScanApp app(std::move(parts));
        const std::string input = test::WriteFile(folder / "lv.d83", "roh\r\n");
        std::exit(app.RunUnattended({"-b", input, "-o", folder / "lv.x83", "-O", "GAEBDAXML"}));
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(kExitFailure),
                "lv.d83\" konnte im Batch-Modus nicht verarbeitet werden");
}

TEST(DocumentType, ChoosesTheDriverForOneOpenAndSavesAnImportAsText) {
    RecordingWindow window;
    const auto factory = [](std::string_view key) { return std::make_unique<KeyImporter>(key); };
    ScanAppParts parts;
    parts.importers = {{ScanImporterKind::Rtf, factory}, {ScanImporterKind::Generic, factory}};
    parts.window = &window;
    test::StartedApp started(parts);
    const auto file = test::WriteFile(started.folder / "lv.d83", "roh\r\n");

    EXPECT_FALSE(started.app.DocType().SelectByName("gaebdaxml"));
    for (const auto& [name, text] : {std::pair{"RTF", "RTF\n"}, {"ANSI", "roh\n"}, {"AUTO", "GENERIC\n"}}) {
        EXPECT_TRUE(started.app.DocType().SelectByName(name));
        ASSERT_TRUE(started.app.OpenDocumentFile(file));
        EXPECT_EQ(started.Text(), text);
        EXPECT_EQ(started.app.DocType().selected, DocTypeCode::Auto);
    }
    ASSERT_TRUE(started.Doc().Save());
    EXPECT_EQ(test::ReadFile(started.folder / "lv.txt"), "GENERIC\r\n");
    EXPECT_EQ(test::ReadFile(file), "roh\r\n");
    EXPECT_FALSE(started.Doc().GetDocType().IsImported());
}

TEST(DocumentType, ADriverThatCannotBeMadeIsReportedAndOneThatDoesNotStartIsSilent) {
    ScanAppParts parts;
    parts.importers = {
        {ScanImporterKind::Qvo, [](std::string_view) -> std::unique_ptr<ScanImporter> { throw std::bad_alloc(); }},
        {ScanImporterKind::Generic, [](std::string_view key) { return std::make_unique<KeyImporter>(key, false); }},
        {ScanImporterKind::Rtf, [](std::string_view key) { return std::make_unique<KeyImporter>(key); }},
    };
    test::StartedApp started(parts);
    EXPECT_EQ(started.host.Transcript(), "Der Import-Treiber QVO konnte nicht initialisiert werden!");
    ASSERT_TRUE(started.app.OpenDocumentFile(test::WriteFile(started.folder / "lv.d83", "roh\r\n")));
    EXPECT_EQ(started.Text(), "RTF\n");
}

TEST(DocumentType, FiltersAppearOnceAndFollowTheExtension) {
    EXPECT_EQ(CScanDocType::BuildFilter(false).size(), 10);
    EXPECT_EQ(CScanDocType::BuildFilter(true).size(), 7);
    EXPECT_EQ(CScanDocType::BuildSaveFilter().size(), 2);
    for (const auto& [extension, index] : {std::pair{"d83", 3}, {"ONLV", 5}, {"d8", 1}, {"", 1}}) {
        EXPECT_EQ(CScanDocType::GetFilterIndex(extension), index) << extension;
    }
}

TEST(SettingsUpgrade, RunsOnlyTheStepsAfterTheStoredRelease) {
    const test::TempDir folder;
    const os::IniFile profile(test::WriteFile(folder / "user.ini",
                                              "[Import-GAEB]\na=1\n[GAEB90]\nWaehrung=EURO\nWaehrung1=Euro\n"
                                              "[Dateien]\nDateiEditor=C:\\VUN\\VunEdit.EXE\n[VUNVIEW]\na=1\n"));
    UpgradeUserSettings("0520z", profile);
    EXPECT_EQ(profile.Get("Import-GAEB", "a"), "1");
    EXPECT_EQ(profile.Get("GAEB90", "Waehrung"), "EUR");
    EXPECT_EQ(profile.Get("GAEB90", "Waehrung1"), "Euro");
    EXPECT_FALSE(profile.Get("Dateien", "DateiEditor"));
    EXPECT_FALSE(profile.Get("VUNVIEW", "a"));
}

TEST(SettingsUpgrade, EntersOnlyTheDriversThatAreBuilt) {
    const test::TempDir folder;
    const os::IniFile profile(folder / "VunKavro.ini");
    const os::IniFile exportList(folder / "Export.lst");
    UpgradeProgramSettings("0540bb", profile, exportList);
    EXPECT_EQ(test::ReadFile(exportList.Path()),
              "[Export-Treiber]\r\nGAEBDAXML=\"\"KavroGaebDaXml.dll\" \"GAEB DA XML\"\"\r\n" +
                  std::string("ÖNORM A2063=\"\"KavroOnrmXml.dll\" \"ÖNORM A2063\"\"\r\n"_ansi));
    EXPECT_EQ(profile.Get("Sprache", "EN"), "KavroResEn.dll");

    UpgradeProgramSettings("", profile, exportList);
    EXPECT_EQ(exportList.Get("Export-Treiber", "GAEB90"), "\"KavroGaeb90.dll\" \"GAEB 90\"");
    EXPECT_TRUE(exportList.Get("Export-Treiber", "GAEB2000"));
    EXPECT_TRUE(exportList.Get("Export-Treiber", "SIA451"));
    EXPECT_TRUE(exportList.Get("Export-Treiber", "ÖNORM"_ansi));
}

}  // namespace
