// Batch runs of the built program that compete for one profile, are killed, or meet pipes in place of files.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <csignal>
#include <future>
#include <set>

#include "base/strings.h"
#include "formatdb/format_db.h"
#include "platform/os/paths.h"
#include "scanline/form_record.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;
using testing::HasSubstr;

// What a run leaves for the next one. The order of lines depends on who came first.
struct Stores {
    // Multisets drop the order but keep the number of equal lines, so a line that two runs both
    // added still shows up as a difference.
    std::multiset<std::string> profile;
    std::multiset<std::string> units;
    // Names in the order in which the database returns them. Unlike the lines of the two files,
    // these are compared in sequence.
    std::vector<std::string> formats;
};

// Splits at the line feed and trims the carriage return, so both kinds of line end compare equal.
// Blank lines are entered too and count in the comparison.
std::multiset<std::string> Lines(const fs::path& file) {
    const std::string text = test::ReadFile(file);
    std::multiset<std::string> lines;
    for (const std::string_view line : Split(text, '\n')) {
        // Left out: the files used last, and keys without a value, of which a later start removes some.
        if (line.find("/lv") == line.npos && !Trimmed(line, "\r").ends_with('=')) {
            lines.emplace(Trimmed(line, "\r"));
        }
    }
    return lines;
}

class BatchRobustness : public testing::Test {
protected:
    // Converts an LV with a unit of its own, which the run adds to the list.
    Arguments Call(const std::string& unit) const {
        chain lv(test::ReadFile(test::SourcePath("tests/app/fixtures/contract.x86")));
        // The unit is also part of the input's and the output's name, so runs at the same time
        // share the stores of the home but no document.
        VunStrReplace(lv, "<QU>m2<", "<QU>" + unit + "<");
        const fs::path input = test::WriteFile(m_folder / ("lv" + unit + ".x86"), lv);
        return {m_program, "-b", "-i", input, "-o", Output(unit), "-O", "GAEB2000"};
    }

    fs::path Output(const std::string& unit) const { return m_folder / ("lv" + unit + ".p86"); }

    void ExpectExported(const std::string& unit) const {
        // The unit shows that the content is that of this run, and the end mark that the file was
        // written to its end.
        EXPECT_THAT(test::ReadFile(Output(unit)), AllOf(HasSubstr("[ME]" + unit), HasSubstr("#end[GAEB]")));
    }

    // Leaves a fresh home behind.
    Stores TakeStores() const {
        // Both files are read before anything is deleted. The stores are taken from the home as
        // the last run left it, with no program running.
        Stores stores{Lines(m_supplement / "VunKavro.ini"), Lines(m_supplement / "Einheit.fmt")};
        CKavroDbFormat database;
        EXPECT_EQ(database.OpenIn(m_supplement / "Db", CKavroDbFormat::WhenMissing::Ask),
                  CKavroDbFormat::OpenResult::Opened);
        ScanFormRecord format;
        for (bool more = database.ReadFirstFormat(format); more; more = database.ReadNextFormat(format)) {
            stores.formats.emplace_back(std::string_view(format.name));
        }
        // m_supplement lies below the data home and goes with it. Without this, the next run of a
        // test would find the units of the runs before it, and a comparison could succeed on old
        // entries. A second call therefore needs a new run in between.
        fs::remove_all(os::DataHome());
        fs::remove_all(os::ConfigHome());
        return stores;
    }

    // The files that writes leave beside their targets in the folders of the run, which the run after a kill removes.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const fs::path& folder : {m_folder.Path(), m_supplement, m_supplement / "Db"}) {
            // With an error code, a folder that does not exist gives an empty iteration instead of
            // an exception.
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                if (entry.path().filename().string().starts_with(".~Vun")) {
                    names.push_back(entry.path().string());
                }
            }
        }
        return names;
    }

    void ExpectStores(const Stores& expected) const {
        const Stores stores = TakeStores();
        EXPECT_EQ(stores.profile, expected.profile);
        EXPECT_EQ(stores.units, expected.units);
        EXPECT_EQ(stores.formats, expected.formats);
    }

    test::TempDir m_folder;
    fs::path m_program = test::BuildPath("bin/VunKavro");
    fs::path m_supplement = os::DataHome() / "VUN/VUN-Kavro";
};

TEST_F(BatchRobustness, EightRunsAtOnceLeaveWhatEightInTurnLeave) {
    const std::string units[] = {"u1", "u2", "u3", "u4", "u5", "u6", "u7", "u8"};
    for (const std::string& unit : units) {
        ASSERT_EQ(test::RunProcess(Call(unit)).status, 0);
        // Otherwise a file from the runs in turn could pass below for the export of a run that
        // wrote nothing.
        fs::remove(Output(unit));
    }
    const Stores inTurn = TakeStores();
    // Proves that the runs do record their units; two empty stores would compare equal as well.
    ASSERT_EQ(inTurn.units.count("u8"), 1U);

    std::vector<std::future<test::ProcessResult>> runs;
    for (const std::string& unit : units) {
        // The arguments, and with them the input file, are made in this thread before the run
        // starts; only the run itself is concurrent.
        runs.push_back(std::async(std::launch::async, test::RunProcess, Call(unit)));
    }
    for (std::size_t index = 0; index < runs.size(); ++index) {
        // Waits for the run. After the loop all eight have ended, which taking and deleting the
        // stores requires.
        const test::ProcessResult result = runs[index].get();
        EXPECT_EQ(result.status, 0);
        ExpectExported(units[index]);
    }
    ExpectStores(inTurn);
}

// Kills the program as it enters its n-th system call that changes a file. False when it makes fewer.
bool KillAtChange(Arguments arguments, int changes) {
    // One element more than there are arguments: it stays null and ends the list for execv. The
    // pointers lead into the by-value parameter, which lives until the child has its copy.
    std::vector<char*> argv(arguments.size() + 1);
    std::ranges::transform(arguments, argv.begin(), [](std::string& argument) { return argument.data(); });
    const pid_t child = fork();
    if (child == 0) {
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        // Once traced, the child stops at a successful execv, which gives the parent its first
        // stop. Where tracing is refused it exits with 1, the loop below is never entered, and the
        // function returns false.
        _exit(ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? execv(argv[0], argv.data()) : 1);
    }
    int status = 0;
    // Ends when the child has exited or died of the signal; that last waitpid also reaps it.
    while (waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
        // Marks stops at system calls as such, so that the query below can tell an entry from
        // other stops.
        ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD);
        __ptrace_syscall_info call{};
        ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof(call), &call);
        // Entries alone are counted, or a call would count twice. The decrement stands last so
        // that it runs for matching calls only: with changes at 3, the first two go through and
        // leave 2 and 1, and the third reaches 0 and is killed before it takes effect.
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY &&
            (call.entry.nr == SYS_write || call.entry.nr == SYS_linkat || call.entry.nr == SYS_rename ||
             call.entry.nr == SYS_renameat || call.entry.nr == SYS_renameat2) &&
            --changes == 0) {
            kill(child, SIGKILL);
        } else {
            // Lets the child run to its next entry or exit of a system call.
            ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        }
    }
    // With 5 asked for and 3 made, 2 remain and the result is false.
    return changes == 0;
}

TEST_F(BatchRobustness, ARunThatIsKilledAtAnyWriteHarmsNoLaterOne) {
    const Arguments call = Call("u1");
    ASSERT_EQ(test::RunProcess(call).status, 0);
    const Stores undisturbed = TakeStores();

    int changes = 1;
    // Removing the output first means that a file found afterwards comes from the killed run. In
    // the first round it removes that of the undisturbed run, later that of the run after the
    // kill. The kill moves on by one change per round until the program ends before reaching it.
    for (; fs::remove(Output("u1")) && KillAtChange(call, changes); ++changes) {
        SCOPED_TRACE(changes);
        // A killed run may leave no output, but one that bears the final name must be whole.
        if (fs::exists(Output("u1"))) {
            ExpectExported("u1");
        }
        const test::ProcessResult next = test::RunProcess(call);
        ASSERT_EQ(next.status, 0);
        // Has to come before ExpectStores, which deletes the folders that are searched here and so
        // gives the next round a fresh home.
        EXPECT_THAT(Leftovers(), testing::IsEmpty());
        ExpectStores(undisturbed);
    }
    // Not even the first change was reached, so nothing was killed and nothing tested.
    if (changes == 1) {
        GTEST_SKIP() << "processes cannot be traced here";
    }
}

TEST_F(BatchRobustness, NoPipeKeepsARunWaiting) {
    // The name that becomes a pipe, and the status expected. A pipe as the input or the output
    // makes the run fail with 3; one in place of the files beside them does not keep the export
    // from succeeding.
    const std::pair<const char*, int> cases[] = {
        {"in.txt", 3}, {"in.sce", 0}, {"out.d83", 3}, {"out.prt", 0}, {"log", 0}};
    for (const auto& [pipe, status] : cases) {
        const test::TempDir folder;
        fs::copy_file(test::SourcePath("samples/Doppelgarage.txt"), folder / "in.txt");
        // Makes room for the pipe where the name is taken, as for in.txt; for a name that does not
        // exist it does nothing.
        fs::remove(folder / pipe);
        ASSERT_EQ(mkfifo((folder / pipe).c_str(), 0600), 0);
        // Nobody opens the other end of the pipe, so a plain open of it would block without end.
        // In that case timeout stops the program and returns 124, which matches none of the
        // expected statuses.
        const test::ProcessResult result =
            test::RunProcess({"timeout", "60", m_program, "-b", "-i", folder / "in.txt", "-F", "Kavro DBD-Kalk.ansätze",
                              "-o", folder / "out.d83", "-O", "GAEB90", "-log", folder / "log"});
        EXPECT_EQ(result.status, status) << pipe;
    }
}

}  // namespace
