/*
 * Exercises the format database and judges it mostly by the file it leaves behind, which is parsed
 * directly or opened anew. Changes stay with an open database until Commit, Close or its
 * destruction merges them into the file; so tests can open two databases at once, alter the file
 * behind an open one, or kill a process while it closes. The fixture supplies a folder of its own
 * and a scripted host that gives answers and records messages. Older versions, damage and foreign
 * changes are made by rewriting a healthy file.
 */
#include "formatdb/format_db.h"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>

#include <csignal>

#include "formatdb/import_formats.h"
#include "formatdb/scan_db.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "platform/storage/compound_file.h"
#include "scanline/form_record.h"
#include "support/files.h"
#include "support/process.h"

using namespace std::string_literals;

namespace {

using OpenResult = CKavroDbFormat::OpenResult;

// The header lines serve as a mark that tells two states of one format apart: "a1" in a listing is
// format "a" saved with one header line.
ScanFormRecord Format(std::string_view name, int headerLines = 0) {
    ScanFormRecord format{.headerLines = headerLines};
    format.name = name;
    return format;
}

class FormatDb : public testing::Test {
protected:
    // Creates a missing file without asking, so a test that needs no dialogue leaves the
    // transcript empty.
    OpenResult TryOpen(CKavroDbFormat& database) {
        return database.OpenIn(m_folder, CKavroDbFormat::WhenMissing::Create);
    }

    // A failed open is only noted, and the database is returned all the same. It lives on the heap
    // so that a test can end it early with reset().
    std::unique_ptr<CKavroDbFormat> Open() {
        auto database = std::make_unique<CKavroDbFormat>();
        EXPECT_EQ(TryOpen(*database), OpenResult::Opened) << m_host.Transcript();
        return database;
    }

    // Close is not called: the formats reach the file when the database is destroyed at the end of
    // this function.
    void Save(std::initializer_list<std::string_view> names) {
        const auto database = Open();
        for (const std::string_view name : names) {
            EXPECT_TRUE(database->SaveFormat(Format(name)));
        }
    }

    // The names in the file, each followed by its header lines.
    std::string Listing() {
        // A database of its own sees only what has reached the file, not what another open one
        // still holds back. Opening also converts an older file, and some tests call this for that
        // effect alone.
        std::string listing;
        const auto database = Open();
        ScanFormRecord format;
        // The same record goes in and out, because the next format is found from the name in the
        // record passed.
        for (bool read = database->ReadFirstFormat(format); read; read = database->ReadNextFormat(format)) {
            listing += AnsiToUtf8(format.name) + std::to_string(format.headerLines) + " ";
        }
        return listing;
    }

    // Parses the file afresh on each call; value() throws if it is not a readable compound file.
    // Changes to the result stay in memory until written.
    CompoundStorage Root() { return ParseCompoundFile(test::ReadFile(m_file)).value(); }

    // Hands `change` the root and its "Records" storage, then writes the whole file back. The file
    // must be intact beforehand. The assertion leaves only this function, so the calling test goes
    // on after a failed write.
    template <class Change>
    void Tamper(Change change) {
        CompoundStorage root = Root();
        change(root, *root.FindStorage("Records"));
        ASSERT_TRUE(WriteCompoundFile(m_file, root));
    }

    // The version is four bytes, lowest first. The records keep their bytes, and the next open
    // reads them by the rules of the version set here.
    void SetVersion(char version) {
        Tamper([&](auto& root, auto&) { root.WriteStream("VunKavro-Formate", {version, 0, 0, 0}); });
    }

    // Runs `work` as a process of its own, which answers with its exit status.
    template <class Work>
    static pid_t Start(Work work) {
        // The child works on a copy of the fixture, so only its exit status and the files tell the
        // parent anything. _exit skips the fixture's destructors, which would otherwise clear away
        // the folder the parent still uses.
        const pid_t child = fork();
        if (child == 0) {
            _exit(work() ? 0 : 1);
        }
        return child;
    }

    // Returns the raw status: 0 is an exit with 0, and other values need the W macros. Without
    // WUNTRACED a stop is reported only for a traced child.
    static int Wait(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    ScriptedHost m_host;
    test::TempDir m_dir;
    // Neither folder exists at first, so creating the database has to create both. The paths build
    // on m_dir and on each other and need this order of declaration.
    std::filesystem::path m_folder = m_dir / "new/folder";
    std::filesystem::path m_file = m_folder / "KavroFormat.vud";
};

TEST_F(FormatDb, AsksBeforeItCreatesACompleteDatabase) {
    CKavroDbFormat* database = nullptr;
    // Taken in order: the first open is declined and must leave no folder behind, the second is
    // agreed to.
    m_host.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(ScanDbFormFile(database, m_folder, ScanDbFile::Open));
    EXPECT_EQ(database, nullptr);
    EXPECT_FALSE(exists(m_folder));
    EXPECT_EQ(m_host.Transcript(), "Die Format-Datenbank \"" + m_file.string() +
                                       "\" kann nicht gefunden werden!\nSoll die Datei angelegt werden?");

    ASSERT_TRUE(ScanDbFormFile(database, m_folder, ScanDbFile::Open));
    EXPECT_EQ(Listing(), "");
    EXPECT_TRUE(ScanDbFormFile(database, m_folder, ScanDbFile::Close));
}

TEST_F(FormatDb, WritesTheLayoutThatOtherProgramsRead) {
    // The first two names give the same stream name once signs are dropped and letters made small,
    // so a number follows: "ab0" and "ab1". "! " leaves just the number, and the 25 digits are cut
    // to 20 before it.
    Save({"a:b", "A.B", "Übel"_ansi, "! ", "0123456789012345678901234"});
    const CompoundStorage root = Root();
    EXPECT_EQ(*root.FindStream("VunKavro-Formate"), "\3\0\0\0"s);
    std::string index = AnsiToUtf8(*root.FindStream("PrimaryKey"));
    // Names and streams alternate, parted by null bytes. The order is not that of saving: "A.B"
    // comes before "a:b".
    std::ranges::replace(index, '\0', '|');
    EXPECT_EQ(index, "Übel|bel0|! |0|0123456789012345678901234|012345678901234567890|A.B|ab1|a:b|ab0");

    const std::string record = *root.FindStorage("Records")->FindStream("ab0");
    // A record opens with two time stamps of 14 digits and an end byte each, equal for a new
    // format. The format follows at byte 30, then zeros: 30 + 1938 + 2128 gives the 4096 bytes
    // listed below.
    EXPECT_EQ(record.substr(0, 15), record.substr(15, 15));
    EXPECT_EQ(record.find_first_not_of("0123456789"), 14u);
    EXPECT_EQ(record.substr(30), std::string(Format("a:b").Bytes()) + std::string(2128, '\0'));

    // An independent reader of compound files lists the streams, so the check does not rest on the
    // project's own parser alone.
    const test::ProcessResult listed = test::RunProcess({"gsf", "list", m_file});
    for (const char* stream : {"PrimaryKey", "VunKavro-Formate", "4096 Records/ab1"}) {
        EXPECT_NE(listed.output.find(stream), std::string::npos) << listed.output;
    }
}

TEST_F(FormatDb, RewritesAndDeletesTheCurrentFormat) {
    Save({"a", "b", "c"});
    auto database = Open();
    // The format is a copy, so what a read returns is dropped. The calls are linked only by the
    // format that the database holds as current.
    const auto run = [&](ScanDbOp operation, ScanDbMode mode, ScanFormRecord format) {
        return ScanDbFormRec(database.get(), operation, mode, format);
    };
    // Names that differ only in case count as one, so "A" is taken by "a".
    EXPECT_FALSE(run(ScanDbOp::Add, ScanDbMode::Key, Format("A")));
    EXPECT_FALSE(run(ScanDbOp::Rewrite, ScanDbMode::Key, Format("a", 1))) << "nothing is current";
    EXPECT_TRUE(run(ScanDbOp::Read, ScanDbMode::Key, Format("A")));
    EXPECT_FALSE(run(ScanDbOp::Rewrite, ScanDbMode::Current, Format("B", 1))) << "the name is taken";
    EXPECT_TRUE(run(ScanDbOp::Read, ScanDbMode::First, {}));
    EXPECT_TRUE(run(ScanDbOp::Rewrite, ScanDbMode::Current, Format("z", 2)));
    // Next goes by the name passed: after "b" comes "c", which becomes current. The delete below
    // therefore removes "c", although "b" is passed to it.
    EXPECT_TRUE(run(ScanDbOp::Read, ScanDbMode::Next, Format("b")));
    EXPECT_TRUE(run(ScanDbOp::Delete, ScanDbMode::Current, Format("b")));
    EXPECT_FALSE(run(ScanDbOp::Delete, ScanDbMode::Key, Format("c")));
    database.reset();
    EXPECT_EQ(Listing(), "b0 z2 ");
    // A renamed format keeps its stream: "z" still lies in "a0".
    EXPECT_NE(Root().FindStorage("Records")->FindStream("a0"), nullptr);
    EXPECT_EQ(m_host.Transcript(), "");
}

TEST_F(FormatDb, WritesNothingWithoutChanges) {
    Save({"a"});
    // Replacing the file would part it from this second link, even if the new file had the same
    // bytes.
    create_hard_link(m_file, m_dir / "before");
    Listing();
    EXPECT_TRUE(equivalent(m_file, m_dir / "before"));
}

TEST_F(FormatDb, KeepsTheChangesOfTwoUsers) {
    Save({"dropped", "edited", "renamed", "revived", "rescued"});
    auto first = Open();
    ScanFormRecord renamed = Format("renamed");
    ASSERT_TRUE(first->SaveFormat(Format("X")) && first->DeleteFormat(Format("dropped")) &&
                first->SaveFormat(Format("edited", 1)) && first->DeleteFormat(Format("revived")) &&
                first->SaveFormat(Format("rescued", 1)));
    // Opened before the first user writes, so both start from the same file and the second knows
    // nothing of the other's changes.
    auto second = Open();
    EXPECT_TRUE(first->Close());
    // UpdateFormat works on the format read just before it, here "renamed". "x." needs a stream
    // name that "X" has meanwhile taken in the file.
    ASSERT_TRUE(second->SaveFormat(Format("Y")) && second->SaveFormat(Format("x.")) && second->ReadFormat(renamed) &&
                second->UpdateFormat(Format("new")) && second->SaveFormat(Format("revived", 2)) &&
                second->DeleteFormat(Format("rescued")));
    EXPECT_TRUE(second->Close());
    // A change outlives the other user's deletion in either order: "rescued" was changed first and
    // "revived" last. "dropped" stays away, as the second user did not touch it.
    EXPECT_EQ(Listing(), "edited1 new0 rescued1 revived2 X0 x.0 Y0 ");
}

TEST_F(FormatDb, LetsTheLaterOfTwoChangesWin) {
    Save({"a", "b"});
    auto database = Open();
    ASSERT_TRUE(database->SaveFormat(Format("a", 1)) && database->SaveFormat(Format("b", 1)));
    Tamper([](auto&, CompoundStorage& records) {
        // Byte 15 begins the second stamp, that of the last change. With 1999 the file's "a" is
        // older than the pending change and loses; with 2999 its "b" is newer and stays.
        for (const auto& [stream, year] : {std::pair("a0", "1999"), std::pair("b0", "2999")}) {
            records.WriteStream(stream, std::string(*records.FindStream(stream)).replace(15, 4, year));
        }
    });
    EXPECT_TRUE(database->Close());
    EXPECT_EQ(Listing(), "a1 b0 ");
}

TEST_F(FormatDb, LosesNothingWhenManyProcessesStartAtOnce) {
    std::vector<pid_t> children;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        // No file exists yet, so the children also compete to create it. Close is called for its
        // result, which becomes part of the exit status.
        children.push_back(Start([&] {
            const auto database = Open();
            return database->SaveFormat(Format(name)) && database->Close();
        }));
    }
    for (const pid_t child : children) {
        EXPECT_EQ(Wait(child), 0);
    }
    EXPECT_EQ(Listing(), "a0 b0 c0 d0 e0 f0 ");
}

TEST_F(FormatDb, IsOldOrNewAfterAKillAtAnySystemCall) {
    Save({"old"});
    const std::string before = test::ReadFile(m_file);
    // Each round lets the child run through one more system call stop than the last, then kills
    // it.
    for (int stops = 0;; ++stops) {
        test::WriteFile(m_file, before);
        const pid_t child = Start([&] {
            const auto database = Open();
            database->SaveFormat(Format("new"));
            // The child stops itself only after saving, so the stops counted are those of Close.
            // If tracing is refused it exits instead, and the test is skipped.
            return ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 && raise(SIGSTOP) == 0 && database->Close();
        });
        int status = Wait(child);
        if (!WIFSTOPPED(status)) {
            GTEST_SKIP() << "processes cannot be traced here";
        }
        for (int stop = 0; stop < stops && WIFSTOPPED(status); ++stop) {
            // Runs the child to its next entry into or return from a system call, so a kill can
            // fall on either side of the call.
            ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
            status = Wait(child);
        }
        // The child ended before using up its stops: each point of the commit has been tried, and
        // the new state must now be there.
        if (!WIFSTOPPED(status)) {
            EXPECT_EQ(Listing(), "new0 old0 ");
            return;
        }
        kill(child, SIGKILL);
        Wait(child);
        // Either the old file byte for byte or the complete new one. The listing is read only if
        // the bytes differ.
        ASSERT_TRUE(test::ReadFile(m_file) == before || Listing() == "new0 old0 ") << stops;
    }
}

TEST_F(FormatDb, ReportsADamagedFileAndLeavesItAlone) {
    Save({"a", "b"});
    const std::string whole = test::ReadFile(m_file);
    std::vector<std::string> damaged{"", whole.substr(0, whole.size() / 2), std::string(whole.size(), 'x')};
    // Starts from the whole file each time, so each sample has just one kind of damage.
    const auto add = [&](auto change) {
        test::WriteFile(m_file, whole);
        Tamper(change);
        damaged.push_back(test::ReadFile(m_file));
    };
    add([](auto& root, auto&) { root.RemoveStream("PrimaryKey"); });
    add([](auto& root, auto&) { root.WriteStream("VunKavro-Formate", "\3"); });
    // The suffix keeps the four null bytes; a plain literal would end at the first.
    add([](auto& root, auto&) { root.WriteStream("VunKavro-Formate", "\0\0\0\0"s); });
    add([](auto&, auto& records) { records.RemoveStream("a0"); });
    add([](auto&, auto& records) { records.WriteStream("a0", "short"); });
    // A sound record in the wrong place: the index says "b", the record "a".
    add([](auto&, auto& records) { records.WriteStream("b0", *records.FindStream("a0")); });

    for (const std::string& bytes : damaged) {
        test::WriteFile(m_file, bytes);
        m_host.messages.clear();
        CKavroDbFormat database;
        EXPECT_EQ(TryOpen(database), OpenResult::Failed);
        // After a failed open nothing can be saved, and Close succeeds because nothing is left to
        // write.
        EXPECT_FALSE(database.SaveFormat(Format("c")));
        EXPECT_TRUE(database.Close());
        EXPECT_EQ(m_host.Transcript(), "Die Datei \"" + m_file.string() + "\" hat nicht das richtige Datenformat.");
        EXPECT_TRUE(test::ReadFile(m_file) == bytes);
    }
}

TEST_F(FormatDb, ReportsAFailedCommitAndKeepsItsChanges) {
    auto database = Open();
    ASSERT_TRUE(database->SaveFormat(Format("a")));
    // The commit has to merge with the file as it is now, so damage after opening makes it fail.
    test::WriteFile(m_file, "garbled");
    EXPECT_FALSE(database->Commit());
    EXPECT_NE(m_host.Transcript().find("konnten nicht gespeichert werden"), std::string::npos);
    EXPECT_EQ(test::ReadFile(m_file), "garbled");

    // The failed commit kept "a" pending; with the file gone, the next one creates it anew.
    std::filesystem::remove(m_file);
    EXPECT_TRUE(database->Commit());
    EXPECT_EQ(Listing(), "a0 ");
}

TEST_F(FormatDb, ReorganisingAdoptsLostRecordsAndDropsUselessOnes) {
    Save({"a", "b"});
    Tamper([](CompoundStorage& root, CompoundStorage& records) {
        // The index loses "b", whose record stays, and ends with a name that has no stream. An
        // ordinary open passes over both.
        root.WriteStream("PrimaryKey", "a\0a0\0dangling"s);
        records.WriteStream("twin", *records.FindStream("a0"));
        records.WriteStream("short", "x");
    });
    EXPECT_EQ(Listing(), "a0 ");
    auto database = Open();
    // Written by another database while this one is open, so Reorganise must take in "c" as well.
    Save({"c"});
    EXPECT_TRUE(database->Reorganise() && database->Close());
    EXPECT_EQ(Listing(), "a0 b0 c0 ");
    // "twin" repeats format "a" and "short" is no complete record, so neither stays.
    EXPECT_EQ(Root().FindStorage("Records")->Streams().size(), 3u);
}

TEST_F(FormatDb, ConvertsOlderVersions) {
    for (const char version : {1, 2}) {
        ScanFormRecord format = Format("own");
        format.kindText[1] = "A";
        format.kindText[2] = "B";
        format.kindColumn = {0, 11, 12};
        // Saved with no header lines under the import names, so the 4 in the listing shows that
        // the conversion replaced them.
        Save({ImportFormatName(true), ImportFormatName(false)});
        // The temporary database is destroyed at the end of this statement, so the format is in
        // the file before the version is changed.
        ASSERT_TRUE(Open()->SaveFormat(format));
        SetVersion(version);

        EXPECT_EQ(Listing(), "Import Kavro mit Preisen4 Import Kavro ohne Preise4 own0 ");
        EXPECT_EQ(*Root().FindStream("VunKavro-Formate"), "\3\0\0\0"s);
        ScanFormRecord expected = version == 2 ? format : Format("own");
        // In version 1 an entry's place stood for its code: entries 1 and 2 become codes 2 and 4,
        // that is 1 << entry. They also move up over the empty entry 0.
        if (version == 1) {
            expected.kindText[0] = "A";
            expected.kindText[1] = "B";
            expected.kindColumn = {11, 12};
            expected.kindCode = {ScanPositionKind{2}, ScanPositionKind{4}};
        }
        ASSERT_TRUE(Open()->ReadFormat(format));
        EXPECT_TRUE(format == expected);
    }
}

// The two formats that read what the import drivers write, as other programs expect them in the file.
std::string ImportFormatBytes(bool withPrices) {
    // Built from offsets rather than the record's fields, so a shift in the stored layout shows.
    // Bytes not set here must be zero.
    std::string bytes(ScanFormRecord::kStoredSize, '\0');
    // Writes the lowest byte first, whatever the byte order of the machine.
    const auto put = [&](std::size_t offset, std::uint32_t value, std::size_t size = 4) {
        for (std::size_t i = 0; i < size; ++i) {
            bytes[offset + i] = static_cast<char>(value >> (8 * i));
        }
    };
    const auto text = [&](std::size_t offset, std::string_view value) { bytes.replace(offset, value.size(), value); };
    const std::pair<std::size_t, std::uint32_t> numbers[] = {
        {0, 4},   {8, 1},    {12, 20}, {16, 21}, {20, 49}, {24, 21},          {28, 49},
        {32, 21}, {36, 100}, {56, 44}, {60, 46}, {64, 46}, {244, 0x000E000E}, {248, 0x000E000E}};
    for (const auto& [offset, value] : numbers) {
        put(offset, value);
    }
    put(252, 14, 2);
    put(264, 0x0302, 2);
    put(324, 24, 2);
    const char* kinds[] = {"*** Grundposition", "*** Alternativposition", "*** Bedarfsposition ohne GB",
                           "*** Bedarfsposition mit GB", "*** Textposition"};
    for (std::size_t entry = 0; entry < std::size(kinds); ++entry) {
        text(356 + 36 * entry, kinds[entry]);
        // One bit for each kind: 1, 2, 4, 8 and 16.
        put(1918 + 2 * entry, 1u << entry, 2);
    }
    text(716, "VUN LV-Info:");
    text(330, ImportFormatName(withPrices));
    if (withPrices) {
        put(40, 50);
        put(44, 98);
        put(1796, 44);
        put(1800, 46);
        text(1804, "Ep:");
        put(1912, 32, 2);
        text(1840, "Gp:");
    }
    return bytes;
}

TEST_F(FormatDb, ConversionWritesTheImportFormatsByteForByte) {
    Save({"own"});
    SetVersion(2);
    Listing();
    const CompoundStorage root = Root();
    const CompoundStorage& records = *root.FindStorage("Records");
    for (const auto& [stream, withPrices] :
         {std::pair("importkavromitpreise0", true), {"importkavroohnepreis0", false}}) {
        const std::string* record = records.FindStream(stream);
        ASSERT_NE(record, nullptr) << stream;
        EXPECT_TRUE(record->substr(30, ScanFormRecord::kStoredSize) == ImportFormatBytes(withPrices)) << stream;
    }
}

TEST_F(FormatDb, ConversionSparesAFormatNamedLikeAnImportFormat) {
    // Differs from the import name only in case. The conversion keeps it with its 0 header lines
    // and adds no second one, while the other import format is still added.
    Save({"import kavro mit preisen"});
    SetVersion(2);
    EXPECT_EQ(Listing(), "import kavro mit preisen0 Import Kavro ohne Preise4 ");
}

}  // namespace
