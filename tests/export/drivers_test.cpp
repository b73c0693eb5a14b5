// The export list, the selection of a driver, and installing and removing one.
#include "export/drivers/management.h"
#include "export/export_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

class Drivers : public ExportFixture {
protected:
    // The listing driver in a folder with a blank and an umlaut, as desktop folders often have, quoted as a
    // hand-written list must quote it: its tokens are parted by blanks. A value that is wholly in quotes loses them as
    // any value of an ini file does, so a path without a title is quoted twice, as the program writes it.
    std::string QuotedDesktopDriver(std::string_view title = {}) {
        const fs::path copy = folder / "VUN Kävro" / "Listing Treiber.so";
        fs::create_directories(copy.parent_path());
        fs::copy_file(ListingDriver(), copy, fs::copy_options::overwrite_existing);
        const std::string path = '"' + copy.native() + '"';
        return title.empty() ? '"' + path + '"' : path + ' ' + std::string(title);
    }

    bool Install(ExportManagement& management, std::string_view files, std::string_view title = "\"Der Neue\"") {
        test::WriteFile(source / "vun-bof.inf", "[VUN-Kavro]\nEXPORT=Dateien Neu.dll NEU " + std::string(title) +
                                                    "\n[Dateien]\n" + std::string(files));
        host.messages.clear();
        return management.InstallExportDriver([&](const fs::path&) { return source; });
    }

    CScanExportList& list = exporter.List();
    fs::path source = test::WriteFile(folder / "Quelle/Neu.so", "neu").parent_path();
    fs::path drivers = test::WriteFile(folder / "Treiber/alt.txt", "alt").parent_path();
};

TEST_F(Drivers, AnEntryReadsBackAsItWasWritten) {
    const ExportListEntry written{"X", R"(\\server\a b\X.dll)", R"(Meier's "LV" \)"};
    list.File().Write(written);
    EXPECT_EQ(list.File().Find("x")->library, written.library);
    EXPECT_EQ(list.File().Find("x")->title, written.title);

    os::IniFile(list.File().Path()).Set("Export-Treiber", "HAND", R"(treiber\neu.dll "von Hand")");
    EXPECT_EQ(list.File().Find("HAND")->library, R"(treiber\neu.dll)");
}

TEST_F(Drivers, AFailedSelectionLeavesNoDriver) {
    fs::copy_file(ListingDriver(), folder / "Hier.so");
    list.File().Write({"HIER", "./Hier.so", "Im aktuellen Ordner"});
    list.File().Write({"FREMD", "libKavroRes.so", "Kein Treiber"});
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"NIX", "\"NIX\" ist nicht installiert!"}, {"HIER", "Hier.so"}, {"FREMD", "\"ScanExpInit520\" ist nicht in"}};
    for (const auto& [key, message] : cases) {
        EXPECT_TRUE(list.SelectDriver("listing"));
        EXPECT_FALSE(list.SelectDriver(key));
        EXPECT_EQ(list.GetSelectedDriver(), "");
        EXPECT_THAT(host.Transcript(), HasSubstr(message));
    }
    fs::current_path(before);
}

TEST_F(Drivers, TheSelectionIsKeptAndAListWithoutValidEntriesGetsTheDefault) {
    exporter.SaveSettings();
    test::WriteFile(list.File().Path(), "[Export-Treiber]\nLISTING=" + QuotedDesktopDriver() + "\n");
    exporter.LoadSettings();
    EXPECT_EQ(list.GetSelectedDriver(), "LISTING");
    EXPECT_THAT(list.GetKeys(), testing::ElementsAre("LISTING", "GAEB90"));
}

TEST_F(Drivers, InstallingAndRemovingStayInTheDriversFolder) {
    const fs::path outside = test::WriteFile(folder / "fremd.txt", "fremd");
    fs::create_directory_symlink(folder.Path(), drivers / "link");
    ExportManagement management(list, drivers);
    ASSERT_TRUE(Install(management,
                        "1=neu.so Neu.so\n2=Neu.so alt.txt COPY NOREPLACE\n3=Neu.so ..\\fremd.txt\n"
                        "4=Neu.so link/fremd.txt\n5=x " +
                            outside.native() + " REMOVE\n6=Neu.so b.so MOVE\n"));
    EXPECT_EQ(host.messages.size(), 6U) << host.Transcript();
    EXPECT_EQ(test::ReadFile(drivers / "Neu.so"), "neu");
    EXPECT_EQ(test::ReadFile(drivers / "alt.txt"), "alt");
    EXPECT_THAT(list.File().Files("NEU"), testing::ElementsAre("Neu.so"));
    EXPECT_EQ(management.Drivers()[management.MarkedIndex()].title, "Der Neue");

    list.File().AddFile("NEU", "../fremd.txt");
    EXPECT_TRUE(management.RemoveExportDriver());
    EXPECT_FALSE(fs::exists(drivers / "Neu.so"));
    EXPECT_FALSE(exporter.IsInstalled("NEU"));
    EXPECT_EQ(test::ReadFile(outside), "fremd");
    EXPECT_EQ(list.GetSelectedDriver(), "LISTING");
}

TEST_F(Drivers, AFailedInstallationEntersNothing) {
    ExportManagement management(list, drivers);
    const struct {
        std::string_view files;
        std::string_view title;
        std::string_view message;
    } cases[] = {
        {"1=Neu.so\n", "", "fehlt oder ist unvollständig"},
        {"1=Neu.so\n2=fehlt.so\n", "Neu", "fehlt.so\" kann nicht gefunden werden"},
    };
    for (const auto& [files, title, message] : cases) {
        EXPECT_FALSE(Install(management, files, title));
        EXPECT_THAT(host.Transcript(), testing::AllOf(HasSubstr(message), Not(HasSubstr("abgeschlossen"))));
        EXPECT_FALSE(exporter.IsInstalled("NEU") || fs::exists(drivers / "Neu.so"));
    }
}

TEST_F(Drivers, AFileThatCannotBeCopiedIsNamedAndTheRestIsInstalled) {
    ExportManagement management(list, drivers);
    // alt.txt is a file, so nothing can be copied below it.
    EXPECT_TRUE(Install(management, "1=Neu.so alt.txt/Neu.so\n2=Neu.so Neu.so\n"));
    EXPECT_THAT(host.Transcript(),
                testing::AllOf(HasSubstr("alt.txt/Neu.so\" kopiert werden"),
                               HasSubstr("Die Installation des Treibers \"Der Neue\" ist abgeschlossen")));
    EXPECT_TRUE(exporter.IsInstalled("NEU"));
    EXPECT_EQ(test::ReadFile(drivers / "Neu.so"), "neu");
    EXPECT_THAT(list.File().Files("NEU"), testing::ElementsAre("Neu.so"));
}

TEST_F(Drivers, RemovingTheDefaultSelectsTheFirstButTheLastOneStays) {
    const std::string entry = QuotedDesktopDriver("Titel") + "\n";
    test::WriteFile(list.File().Path(), "[Export-Treiber]\nKURZ=x.dll\nERSTER=" + entry + "LISTING=" + entry);
    ExportManagement management(list, drivers);
    EXPECT_THAT(host.Transcript(), HasSubstr("zuwenige Parameter"));
    EXPECT_EQ(management.DefaultIndex(), 1);

    host.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_TRUE(management.RemoveExportDriver());
    EXPECT_EQ(list.GetSelectedDriver(), "ERSTER");
    EXPECT_FALSE(management.RemoveExportDriver());
    EXPECT_THAT(host.Transcript(), HasSubstr("einzigen"));
}

}  // namespace
