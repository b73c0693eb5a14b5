/*
 * Drives the INI store through a file on disk and the registry through its own calls. The INI
 * tests share a fixture with a temporary directory, and many compare the file's exact bytes, since
 * edits must leave foreign lines, spacing and line ends alone. Others cover batches, which hold
 * changes back until their scope ends, and several processes writing at once. The registry tests
 * check how key paths are matched and how numbers differ from texts.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/os/ini_file.h"
#include "platform/os/registry.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;

class Ini : public testing::Test {
protected:
    // Replacing a file by another gives it a new inode, which a comparison of contents would miss.
    // The status starts zeroed, so a file that does not exist gives 0.
    ino_t Inode() const {
        struct stat status {};
        stat(m_ini.Path().c_str(), &status);
        return status.st_ino;
    }

    test::TempDir m_dir;
    // Must stay below m_dir: members are initialised in order of declaration, and this path is
    // built from it.
    os::IniFile m_ini{m_dir / "a.ini"};
};

TEST_F(Ini, ChangesOnlyWhatItIsTold) {
    test::WriteFile(m_ini.Path(), "; top\n[One]\n  Key = 'x' \nodd line\nB=1\n\n; about two\n[Two]\nC=2\n[Three]\nD=3");
    // Names match in any case, and the blanks and quotes around a value are not part of it.
    EXPECT_EQ(m_ini.Get("ONE", "key"), "x");
    // C stands in [Two]; a search must stop at the end of its own section.
    EXPECT_EQ(m_ini.Get("One", "C"), std::nullopt);
    EXPECT_THAT(m_ini.Keys("one"), ElementsAre("Key", "B"));

    EXPECT_TRUE(m_ini.Set("one", "b", "2") && m_ini.Set("one", "New", "") && m_ini.RemoveKey("two", "c") &&
                m_ini.RemoveSection("three") && m_ini.Set("Four", "E", "4"));
    // New= lands before the blank line that parts the sections, [Two] stays though it is empty,
    // and untouched lines keep their spacing and quotes.
    EXPECT_EQ(test::ReadFile(m_ini.Path()),
              "; top\n[One]\n  Key = 'x' \nodd line\nB=2\nNew=\n\n; about two\n[Two]\n[Four]\nE=4\n");
}

TEST_F(Ini, ValuesComeBackAsWrittenAndCannotForgeKeys) {
    // Blanks and quotes at the ends would be lost on reading if they were written bare.
    for (const std::string value : {" a", "a ", "\"a\"", "'a'", "\"", "a=b;c", "\t", ""}) {
        ASSERT_TRUE(m_ini.Set("S", "K", value));
        EXPECT_EQ(m_ini.Get("S", "K"), value);
    }
    m_ini.Set("S", "K", "a\nEditor=evil");
    // Written out, this name would read back as a key Editor with the value "evil=".
    EXPECT_FALSE(m_ini.Set("S", "Editor=evil", ""));
    EXPECT_THAT(m_ini.Keys("S"), ElementsAre("K"));
}

TEST_F(Ini, ReadsNumbers) {
    // The fallback 7 serves only the empty text: "x" gives 0, "12px" stops at the p, and
    // 4294967295 wraps to -1.
    const std::pair<const char*, int> cases[] = {{"-12", -12}, {"12px", 12},       {"0x1F", 31},
                                                 {"x", 0},     {"4294967295", -1}, {"", 7}};
    for (const auto& [text, number] : cases) {
        m_ini.Set("S", "K", text);
        EXPECT_EQ(m_ini.GetInt("S", "K", 7), number) << text;
    }
}

TEST_F(Ini, WritesNothingWhenNothingChanges) {
    EXPECT_TRUE(m_ini.RemoveKey("S", "K"));
    EXPECT_FALSE(exists(m_ini.Path()));
    m_ini.Set("S", "K", "1");
    const ino_t before = Inode();
    m_ini.Set("S", "K", "1");
    {
        // Removal and setting cancel out by the end of the batch, so the file must not be
        // replaced.
        const os::IniBatch batch;
        m_ini.RemoveSection("S");
        m_ini.Set("S", "K", "1");
    }
    EXPECT_EQ(Inode(), before);
}

TEST_F(Ini, ABatchMergesWithWhatOthersWroteMeanwhile) {
    {
        const os::IniBatch batch;
        m_ini.Set("S", "Mine", "1");
        EXPECT_EQ(m_ini.Get("S", "Mine"), "1");
        EXPECT_FALSE(exists(m_ini.Path()));
        // Written past the store, as another program would. The batch must add its key to this
        // text, with its CRLF line ends, and not overwrite it.
        test::WriteFile(m_ini.Path(), "[S]\r\nTheirs=2\r\n");
    }
    EXPECT_EQ(test::ReadFile(m_ini.Path()), "[S]\r\nTheirs=2\r\nMine=1\r\n");
    // As long as the text before, so a change of size cannot be what tells the store to read
    // again.
    test::WriteFile(m_ini.Path(), "[S]\r\nTheirs=3\r\nMine=1\r\n");
    EXPECT_EQ(m_ini.Get("S", "Theirs"), "3");
}

TEST_F(Ini, AFailedWriteIsNotReadBack) {
    const os::IniFile ini(m_dir / "missing/a.ini");
    EXPECT_FALSE(ini.Set("S", "K", "1"));
    EXPECT_EQ(ini.Get("S", "K"), std::nullopt);
}

TEST_F(Ini, EightProcessesLoseNoKeyWhileANinthIsKilled) {
    const auto startWriter = [&](const std::string& section, int keys) {
        const pid_t child = fork();
        // The parent skips the loop, as its child is not 0. A child leaves by _exit, so it never
        // runs on into the test; a failed Set ends it early and shows up as missing keys below.
        for (int key = 0; child == 0; ++key) {
            if (key == keys || !m_ini.Set(section, std::to_string(key), "1")) {
                _exit(0);
            }
        }
        return child;
    };
    // So many keys keep it writing until the kill, which may strike in the middle of a Set; the
    // others must still finish.
    const pid_t victim = startWriter("Victim", 1'000'000);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 8; ++writer) {
        writers.push_back(startWriter(std::to_string(writer), 25));
    }
    kill(victim, SIGKILL);
    writers.push_back(victim);
    for (const pid_t writer : writers) {
        waitpid(writer, nullptr, 0);
    }
    for (int writer = 0; writer < 8; ++writer) {
        EXPECT_EQ(m_ini.Keys(std::to_string(writer)).size(), 25U);
    }
}

TEST(Registry, RemovingAKeyTakesItsSubkeysAndSparesItsNamesakes) {
    // A\B lies below A, while AB merely begins with the same letters and must survive.
    for (const char* key : {R"(Software\VUN\A)", R"(Software\VUN\A\B)", R"(Software\VUN\AB)"}) {
        ASSERT_TRUE(os::RegistrySet(key, "", "value"));
    }
    EXPECT_TRUE(os::RegistryRemoveKey(R"(SOFTWARE\vun\a)"));
    EXPECT_FALSE(os::RegistryHasKey(R"(Software\VUN\A)"));
    EXPECT_EQ(os::RegistryGet(R"(Software\VUN\AB)", ""), "value");
}

TEST(Registry, ListsSubkeysOnceAndTellsNumbersFromTexts) {
    // Kavro appears in two spellings and Tebo first through a subkey; each is listed once, and LX
    // is no part of L.
    for (const char* key : {R"(Software\VUN\L\Kavro)", R"(Software\VUN\L\Tebo\x)", R"(Software\VUN\L\kavro\y)",
                            R"(Software\VUN\LX\Other)", R"(Software\VUN\L\Tebo)"}) {
        ASSERT_TRUE(os::RegistrySet(key, "", "value"));
    }
    EXPECT_EQ(os::RegistrySubkeys(R"(software\vun\l)"), (std::vector<std::string>{"Kavro", "Tebo"}));
    EXPECT_TRUE(os::RegistrySubkeys(R"(Software\VUN\L\Kavro\y)").empty());

    ASSERT_TRUE(os::RegistrySetNumber(R"(Software\VUN\N)", "On", 0));
    ASSERT_TRUE(os::RegistrySetNumber(R"(Software\VUN\N)", "Big", 0xFFFFFFFF));
    ASSERT_TRUE(os::RegistrySet(R"(Software\VUN\N)", "Text", "0"));
    // A stored 0 must differ from a missing number, which gives nullopt, as does the text "0".
    EXPECT_EQ(os::RegistryGetNumber(R"(Software\VUN\N)", "On"), 0U);
    EXPECT_EQ(os::RegistryGetNumber(R"(Software\VUN\N)", "Big"), 0xFFFFFFFFU);
    EXPECT_EQ(os::RegistryGetNumber(R"(Software\VUN\N)", "Text"), std::nullopt);
    EXPECT_EQ(os::RegistryGetNumber(R"(Software\VUN\N)", "None"), std::nullopt);
}

}  // namespace
