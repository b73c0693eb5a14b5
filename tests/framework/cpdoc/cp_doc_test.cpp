/*
 * Exercises compound document files and the temporary work folders their streams are extracted to.
 * The fixture's Open clears old messages and passes on the members that receive the check value
 * and the foreign flag, so a test reads both after the call. Other tests extract a storage into a
 * work site and check that its folder is gone afterwards, even when the process is aborted.
 */
#include <gtest/gtest.h>

#include "framework/cpdoc/cp_doc_file.h"
#include "framework/cpdoc/work_site.h"
#include "platform/host/progress.h"
#include "platform/host/scripted_host.h"
#include "platform/storage/compound_storage.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

constexpr TextId kForeign{64000};
// The false marks a stream that may be absent: extraction below succeeds with VORLAGE-LST alone.
constexpr CpDocStream kStreams[] = {{"VORLAGE", "LST"}, {"OPTIONEN", "INI", false}};

class CpDoc : public testing::Test {
protected:
    bool Open(CVunCpDocFile& file, StorageMode mode = StorageMode::Read) {
        m_host.messages.clear();
        return file.Open(m_path, mode, "Id", m_check, kForeign, m_isForeign);
    }

    // Adds one text to the base table; %1 receives the path of the rejected file.
    const TextTable m_texts{BaseTexts(), {{kForeign, "fremd: %1"}}};
    ScriptedHost m_host;
    test::TempDir m_dir;
    CVunFilePath m_path = m_dir / "a.doc";
    // Starts with all bits set, so bytes that a short stream leaves unwritten would show.
    std::int32_t m_check = -1;
    bool m_isForeign = false;
};

TEST_F(CpDoc, CommitsEveryStreamAndZeroesAShortCheckValue) {
    CVunCpDocFile writer;
    // The second write must replace the longer first one. Its single byte 'd' is 100; if the other
    // three bytes of m_check kept their old bits, the result would be -156.
    ASSERT_TRUE(writer.Create(m_path) && writer.WriteStream("long value", "Id") && writer.WriteStream("d", "Id"));
    // The writer is still open here, so the reader sees only what has already been committed.
    CVunCpDocFile reader;
    ASSERT_TRUE(Open(reader));
    EXPECT_EQ(m_check, 100);

    char buffer[4];
    // Writing through a file opened for reading fails without a message; the transcript holds the
    // read error alone.
    EXPECT_FALSE(reader.WriteStream("x", "new", false));
    EXPECT_FALSE(reader.ReadStream("new", buffer));
    EXPECT_EQ(m_host.Transcript(), "Beim Lesen aus der Datei \"" + m_path.string() + "\" trat ein Fehler auf.");
}

TEST_F(CpDoc, TellsAMissingFileFromAForeignOne) {
    CVunCpDocFile file;
    EXPECT_FALSE(Open(file) || m_isForeign || file.GetStorage());
    EXPECT_EQ(m_host.Transcript(), "Die Datei  \"" + m_path.string() + "\" ist nicht vorhanden.");

    test::WriteFile(m_path, "plain text");
    EXPECT_TRUE(!Open(file) && m_isForeign && !file.IsOpen());
    EXPECT_EQ(m_host.Transcript(), "fremd: " + m_path.string());

    ASSERT_TRUE(file.Create(m_path));
    // A valid compound file lacking the "Id" stream is foreign too, but stays open, unlike the
    // plain text file above.
    EXPECT_TRUE(!Open(file) && m_isForeign && file.IsOpen());
    EXPECT_EQ(m_host.Transcript(), "fremd: " + m_path.string());
}

TEST_F(CpDoc, HasOneWriterAtATime) {
    CVunCpDocFile first;
    CVunCpDocFile second;
    ASSERT_TRUE(first.Create(m_path) && first.WriteStream("d", "Id"));
    // Both attempts must fail for the condition to be false, and each leaves one message. Open
    // clears the list first, so the count is two.
    EXPECT_FALSE(Open(second, StorageMode::ReadWrite) || second.Create(m_path));
    ASSERT_EQ(m_host.messages.size(), 2u);
    for (const HostMessage& message : m_host.messages) {
        EXPECT_NE(message.text.find("an einem anderen Arbeitsplatz"), std::string::npos) << message.text;
    }
    first.Close();
    EXPECT_TRUE(Open(second, StorageMode::ReadWrite));
}

TEST_F(CpDoc, WorkSiteExtractsStreamsAndCleansUp) {
    CompoundStorage storage;
    // Kept outside the block so that the parent folder can be examined once both sites are
    // destroyed.
    fs::path folder;
    {
        CVunCpDocWorkSite site(kStreams);
        CVunCpDocWorkSite neighbour(kStreams);
        ASSERT_TRUE(site.Create() && neighbour.Create());
        folder = site.GetPath();
        EXPECT_NE(folder, fs::path(neighbour.GetPath()));
        EXPECT_FALSE(site.ExtractStorage(storage)) << "the required stream is missing";

        storage.WriteStream("VORLAGE-LST", std::string(40000, 'v'));
        Progress progress;
        ASSERT_TRUE(site.ExtractStorage(storage, true, &progress, 50));
        // The last argument is the percentage reached at the end of extraction, so progress stops
        // at 50 and not at 100.
        EXPECT_EQ(m_host.percentages, (std::vector{20, 40, 50}));
        EXPECT_EQ(test::ReadFile(folder / "VORLAGE.LST"), std::string(40000, 'v'));
        // The extracted file is write-protected, and clean-up at the end of the block must remove
        // it all the same.
        EXPECT_EQ(fs::status(folder / "VORLAGE.LST").permissions() & fs::perms::owner_write, fs::perms::none);
    }
    EXPECT_TRUE(fs::is_empty(folder.parent_path()));
}

TEST_F(CpDoc, AnAbortedRunLeavesNoWorkSite) {
    const CVunFilePath base = CVunCpDocWorkSite::MakeTempDirPath(true);
    const auto run = [] {
        CVunCpDocWorkSite site(kStreams);
        if (site.Create()) {
            test::WriteFile(site.GetPath() / "Vorlage.lst", "v");
            VunAbortProcess();
        }
    };
    // The run happens in a child process that exits with site still in scope. A process exit does
    // not unwind locals, so removing the folder cannot depend on the destructor.
    EXPECT_EXIT(run(), testing::ExitedWithCode(kExitFailure), "");
    EXPECT_TRUE(fs::is_empty(base));
}

TEST_F(CpDoc, WorkSiteReportsThatItHasNoFolder) {
    // A plain file takes the name of a folder that Create needs.
    test::WriteFile(CVunFilePath::GetCommonAppDataDir(true) / "ZD", "in the way");
    EXPECT_FALSE(CVunCpDocWorkSite(kStreams).Create());
    EXPECT_TRUE(m_host.Transcript().ends_with("Es konnte kein temporäres Verzeichnis angelegt werden."));
}

}  // namespace
